#include "app/WorkDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "app/TextFile.h"

namespace n4 {

std::filesystem::path DefaultWorkDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "n4vex";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "share" / "n4vex";
}

namespace {

// Copies one file under a temporary name and renames it into place, so that a copy cut short
// never stands in the working directory as if it were whole (it would be kept on every later
// run). The copy keeps the source's modification time: the update check dates the element
// data by the modification time of TLE_comp.txt. The copy is made with read and write, each
// failure reported with the system's own reason (a write past the file-size limit is "File
// too large", where the library's copy said "Input/output error").
bool CopyWhole(const std::filesystem::path& source, const std::filesystem::path& target, std::string& error) {
  const std::filesystem::path part = target.string() + ".part";
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    error = source.string() + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(in, &info) != 0) {
    error = source.string() + ": " + std::strerror(errno);
    ::close(in);
    return false;
  }
  const int out = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, info.st_mode & 0777);
  if (out < 0) {
    error = target.string() + ": " + std::strerror(errno);
    ::close(in);
    return false;
  }
  int readErr = 0, writeErr = 0;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readErr = errno;
    if (n <= 0) break;
    if (!WriteAll(out, std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
      writeErr = errno;
      break;
    }
  }
  ::close(in);
  // A copy dated now is still a usable copy: a failure to date it is passed over.
  const timespec times[2] = {info.st_atim, info.st_mtim};
  if (readErr == 0 && writeErr == 0) ::futimens(out, times);
  if (::close(out) != 0 && writeErr == 0 && errno != EINTR) writeErr = errno;
  if (readErr == 0 && writeErr == 0 && ::rename(part.c_str(), target.c_str()) != 0) writeErr = errno;
  if (readErr != 0 || writeErr != 0) {
    error = readErr != 0 ? source.string() + ": " + std::strerror(readErr) : target.string() + ": " + std::strerror(writeErr);
    ::unlink(part.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool SeedWorkDir(const std::filesystem::path& bundled, const std::filesystem::path& workDir, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(workDir, ec);
  if (ec) {
    error = workDir.string() + ": " + ec.message();
    return false;
  }
  for (const auto& entry : fs::directory_iterator(bundled, ec)) {
    if (!entry.is_regular_file()) continue;
    const fs::path target = workDir / entry.path().filename();
    if (fs::exists(target, ec)) continue;
    if (!CopyWhole(entry.path(), target, error)) return false;
  }
  if (ec) {
    error = bundled.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace n4
