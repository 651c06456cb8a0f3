#include "app/TextFile.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace n4 {

namespace {

std::string Reason(int err) { return std::strerror(err); }

// Writes all of bytes to fd, resuming after partial writes and signals.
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

mode_t NewFileMode(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
  const mode_t mask = ::umask(0);  // read the umask; the program has one thread
  ::umask(mask);
  return 0666 & ~mask;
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

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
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
