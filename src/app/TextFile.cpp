#include "app/TextFile.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

namespace n4 {

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

namespace {

// Not an errno: a name that stands for something a save does not write into (a socket, a
// block device).
constexpr int kNotWritten = -1;

std::string Reason(int err) {
  if (err == kNotWritten) return "not a file, a pipe or a character device";
  return std::strerror(err);
}

mode_t NewFileMode(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
  const mode_t mask = ::umask(0);  // read the umask; the program has one thread
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes to a pipe whose reader has gone fail with EPIPE instead of ending the process:
// SIGPIPE is held back in this thread while the bytes are written, and one it raised is taken
// before it is let through again.
bool WriteAllNoSigpipe(int fd, std::string_view bytes) {
  sigset_t pipe, old;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipe, &old);
  const bool written = WriteAll(fd, bytes);
  const int err = errno;
  if (!written && err == EPIPE) {
    const timespec none{0, 0};
    ::sigtimedwait(&pipe, nullptr, &none);
  }
  ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = err;
  return written;
}

// What a save's name stands for, its symbolic links followed.
struct Target {
  enum class Kind {
    Replace,     // a regular file, or none yet: replaced or made through a temporary file
    Device,      // a named pipe or a character device: opened and written into
    Descriptor,  // one of the process's own descriptors: written into as it stands
  };
  Kind kind = Kind::Replace;
  std::filesystem::path path;  // where the chain of links ends
  int descriptor = -1;
};

// The descriptor that path names when it is an entry of this process's /proc/<pid>/fd
// (also reached as /dev/fd/N or /proc/self/fd/N): those links point at what a descriptor
// holds (a pipe, a socket, a file maybe renamed or deleted since), not at a name to follow.
std::optional<int> OwnDescriptor(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  char resolved[PATH_MAX];
  if (::realpath(folder.c_str(), resolved) == nullptr) return std::nullopt;
  if (std::string(resolved) != "/proc/" + std::to_string(::getpid()) + "/fd") return std::nullopt;
  const std::string name = path.filename().string();
  int fd = -1;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), fd);
  if (ec != std::errc() || end != name.data() + name.size() || fd < 0) return std::nullopt;
  return fd;
}

// Follows file's symbolic links to what they end at; nothing (err set) for what is not
// saved into.
std::optional<Target> Resolve(const std::filesystem::path& file, int& err) {
  constexpr int kMostLinks = 40;  // as the kernel allows in one name
  std::filesystem::path path = file;
  for (int links = 0;; ++links) {
    if (const auto fd = OwnDescriptor(path)) return Target{Target::Kind::Descriptor, path, *fd};
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno != ENOENT) {
        err = errno;
        return std::nullopt;
      }
      return Target{Target::Kind::Replace, path};  // made new (a missing folder fails then)
    }
    if (S_ISREG(info.st_mode)) return Target{Target::Kind::Replace, path};
    if (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode)) return Target{Target::Kind::Device, path};
    if (!S_ISLNK(info.st_mode)) {
      err = S_ISDIR(info.st_mode) ? EISDIR : kNotWritten;
      return std::nullopt;
    }
    if (links == kMostLinks) {
      err = ELOOP;
      return std::nullopt;
    }
    std::string text(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
    if (length < 0) {
      err = errno;
      return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(length));
    const std::filesystem::path next(text);
    path = next.is_absolute() || !path.has_parent_path() ? next : path.parent_path() / next;
  }
}

// Writes into a pipe, a device or an open descriptor: no temporary file, nothing renamed.
bool WriteInto(const Target& target, std::string_view bytes, std::string& error) {
  if (target.kind == Target::Kind::Descriptor) {
    if (WriteAllNoSigpipe(target.descriptor, bytes)) return true;
    error = Reason(errno);
    return false;
  }
  // A pipe without a reader waits here for one.
  const int fd = ::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = Reason(errno);
    return false;
  }
  struct stat info {};
  int err = 0;
  if (::fstat(fd, &info) != 0) err = errno;
  else if (!S_ISFIFO(info.st_mode) && !S_ISCHR(info.st_mode)) err = kNotWritten;  // changed since it was looked at
  else if (!WriteAllNoSigpipe(fd, bytes)) err = errno;
  if (::close(fd) != 0 && err == 0 && errno != EINTR) err = errno;
  if (err != 0) {
    error = Reason(err);
    return false;
  }
  return true;
}

// Length of the UTF-8 sequence starting at p (at most left bytes), 0 when it is not valid.
std::size_t Utf8SequenceLength(const unsigned char* p, std::size_t left) {
  const unsigned char c = p[0];
  std::size_t length = 0;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) length = 2;
  else if (c >= 0xE0 && c <= 0xEF) length = 3;
  else if (c >= 0xF0 && c <= 0xF4) length = 4;
  else return 0;
  if (left < length) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((p[k] & 0xC0) != 0x80) return 0;
  return length;
}

// Replaces (or makes) the regular file through a temporary file beside it.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  const std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const std::string name = file.filename().string();
  if (name.empty()) {
    error = "no file name";
    return false;
  }
  // A short name of its own: the target's name with anything added could pass the file
  // system's limit on a name's length where the target's own does not.
  std::string temp = (directory / ".n4vex-XXXXXX").string();
  std::vector<char> templ(temp.begin(), temp.end());
  templ.push_back('\0');
  const int fd = ::mkstemp(templ.data());
  if (fd < 0) {
    error = Reason(errno);
    return false;
  }
  temp.assign(templ.data());

  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    error = Reason(err);
    return false;
  };
  if (::fchmod(fd, NewFileMode(file)) != 0) return fail(errno);
  if (!WriteAll(fd, bytes)) return fail(errno);
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    error = Reason(err);
    return false;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    error = Reason(err);
    return false;
  }
  // Make the new directory entry durable too; the file itself is already complete.
  const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  error.clear();
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& name, std::string_view bytes, std::string& error) {
  int err = 0;
  const std::optional<Target> target = Resolve(name, err);
  if (!target) {
    error = Reason(err);
    return false;
  }
  if (target->kind != Target::Kind::Replace) {
    if (!WriteInto(*target, bytes, error)) return false;
    error.clear();
    return true;
  }
  return ReplaceFile(target->path, bytes, error);
}

std::optional<std::string> ToCp932(std::string_view utf8) {
  iconv_t converter = ::iconv_open("CP932", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;

  std::string out;
  out.reserve(utf8.size() + 16);
  char buffer[1024];
  char* in = const_cast<char*>(utf8.data());  // iconv's interface is not const-correct
  std::size_t inLeft = utf8.size();
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = ::iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (result != static_cast<std::size_t>(-1)) continue;
    const int err = errno;
    if (err == E2BIG) continue;
    out.push_back('?');
    if (err == EINVAL) break;  // a sequence cut off at the end of the text: one "?"
    // EILSEQ: no such character in code page 932, or a byte that is not UTF-8; write "?"
    // for that one character (or byte) and go on.
    const std::size_t length = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(in), inLeft);
    const std::size_t skip = length == 0 ? 1 : length;
    in += skip;
    inLeft -= skip;
    ::iconv(converter, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
  }
  // Flush any pending shift state (none for code page 932, but the interface asks for it).
  char* outPtr = buffer;
  std::size_t outLeft = sizeof buffer;
  ::iconv(converter, nullptr, nullptr, &outPtr, &outLeft);
  out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
  ::iconv_close(converter);
  return out;
}

std::string NormaliseLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32 + 2);
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char ch = text[k];
    if (ch == '\r') {
      out.append("\r\n");
      if (k + 1 < text.size() && text[k + 1] == '\n') ++k;
    } else if (ch == '\n') {
      out.append("\r\n");
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

bool SaveReport(const std::filesystem::path& directory, const std::string& name, std::string_view utf8Text,
                std::string& error) {
  const std::optional<std::string> bytes = ToCp932(utf8Text);
  if (!bytes) {
    error = name + ": no converter for code page 932";
    return false;
  }
  std::string reason;
  if (!WriteFileAtomically(directory / name, *bytes, reason)) {
    error = name + ": " + reason;
    return false;
  }
  error.clear();
  return true;
}

}  // namespace n4
