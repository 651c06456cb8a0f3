#pragma once
// A stand-in for the element-data server: listens on 127.0.0.1 (a port the system picks),
// answers every request with one canned HTTP response and counts the connections. It answers
// at most `limit` connections, then closes its port (a later connection is refused, so no
// request can go unseen); it also stops when it is destroyed at the end of the test. A slow
// source sends its response in pieces of `piece` bytes with `pause` between them.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace n4::testing {

// A whole HTTP/1.1 response: status line, length, body; the connection ends after it.
inline std::string HttpResponse(const std::string& status, const std::string& body = {}) {
  return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

class LoopbackServer {
 public:
  explicit LoopbackServer(std::string response, int limit = 1, std::size_t piece = 0,
                          std::chrono::milliseconds pause = {})
      : response_(std::move(response)), limit_(limit), piece_(piece), pause_(pause) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      if (listener_ >= 0) ::close(listener_);
      throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/active.txt"; }
  int Connections() const { return connections_; }

 private:
  void Serve() {
    while (!stop_ && connections_ < limit_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      ++connections_;
      Answer(client);
      ::close(client);
    }
    ::close(listener_);
  }

  // Reads the request up to the blank line after its headers (a client that sends nothing
  // for 5 s is given up), then sends the canned response.
  void Answer(int client) const {
    const timeval patience{5, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    for (std::size_t sent = 0; sent < response_.size();) {
      std::size_t length = response_.size() - sent;
      if (piece_ > 0 && length > piece_) {
        length = piece_;
        if (sent > 0) std::this_thread::sleep_for(pause_);
      }
      const ssize_t n = ::send(client, response_.data() + sent, length, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
    ::shutdown(client, SHUT_WR);
  }

  std::string response_;
  int limit_;
  std::size_t piece_;
  std::chrono::milliseconds pause_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<int> connections_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace n4::testing
