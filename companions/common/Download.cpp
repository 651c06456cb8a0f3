/*
 * Fetches one URL into a string with libcurl, under time, redirect and size limits. Download sets
 * up the handle, and during the transfer libcurl calls Append and Progress, which share one Sink
 * on Download's stack. A failure comes back as a text, a kind from KindOf and, for an HTTP error
 * status, the refusal number.
 */
#include "common/Download.h"

#include <curl/curl.h>

#include <cstddef>
#include <memory>

namespace n4::companion {
namespace {

constexpr long kConnectTimeoutSec = 15;
constexpr long kTransferTimeoutSec = 120;
constexpr long kMaxRedirects = 5;

struct Sink {
  std::string* body;
  bool tooLarge = false;
  const DownloadProgress* progress = nullptr;
};

// libcurl passes a total of 0 while the size is unknown, so the callback must not divide by it.
// Returning anything but 0 would normally abort the transfer.
int Progress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
  auto* sink = static_cast<Sink*>(user);
  if (*sink->progress) (*sink->progress)(static_cast<std::uint64_t>(received), static_cast<std::uint64_t>(total));
  return 0;
}

DownloadFailure KindOf(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
      return DownloadFailure::kNoConnection;
    case CURLE_HTTP_RETURNED_ERROR:
      return DownloadFailure::kRefused;
    case CURLE_PARTIAL_FILE:
      return DownloadFailure::kTruncated;
    case CURLE_FILESIZE_EXCEEDED:
      return DownloadFailure::kTooLarge;
    default:
      return DownloadFailure::kOther;
  }
}

std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t bytes = size * count;
  // Tested before appending, so the body never exceeds the limit. These are bytes after
  // decompression, which can far outnumber the size a server announces.
  if (sink->body->size() + bytes > kMaxBodyBytes) {
    sink->tooLarge = true;
    return 0;  // anything but `bytes` makes libcurl stop with CURLE_WRITE_ERROR
  }
  sink->body->append(data, bytes);
  return bytes;
}

}  // namespace

bool Download(const std::string& url, std::string& body, std::string& error, long& refusal,
              const DownloadProgress& progress, DownloadFailure* kind) {
  body.clear();
  refusal = 0;
  DownloadFailure ignored;
  // Lets the rest of the function write through kind even when the caller passes none.
  if (!kind) kind = &ignored;
  *kind = DownloadFailure::kOther;
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    error = "cannot initialise libcurl";
    return false;
  }
  Sink sink{&body, false, &progress};
  char reason[CURL_ERROR_SIZE] = {};
  CURL* h = curl.get();
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, reason);
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A file URL can be given directly, but a redirect cannot lead to one.
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSec);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, kTransferTimeoutSec);
  curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");  // any compression libcurl can undo: less to transfer
  curl_easy_setopt(h, CURLOPT_USERAGENT, "n4vex/" N4VEX_VERSION);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  // A server that announces more than the limit is refused before the body is read.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
  if (progress) {
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &sink);
    // libcurl leaves progress reports off by default, so the callback would not run without this.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  }

  const CURLcode code = curl_easy_perform(h);
  // The flag must be checked before the general case: a stop by Append arrives as
  // CURLE_WRITE_ERROR, which KindOf would report as kOther.
  if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    error = "download larger than " + std::to_string(kMaxBodyBytes >> 20) + " MiB";
    *kind = DownloadFailure::kTooLarge;
    return false;
  }
  if (code != CURLE_OK) {
    // With CURLOPT_FAILONERROR an HTTP status of 400 or more ends the transfer with this code;
    // the status is that of the last response (after any redirects).
    long status = 0;
    if (code == CURLE_HTTP_RETURNED_ERROR && curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK &&
        status >= 400 && status <= 599)
      refusal = status;
    // The error buffer holds the more detailed message but may be empty. The body can hold part of
    // the data at this point, so callers must go by the return value.
    error = reason[0] != '\0' ? reason : curl_easy_strerror(code);
    *kind = KindOf(code);
    return false;
  }
  *kind = DownloadFailure::kNone;
  return true;
}

}  // namespace n4::companion
