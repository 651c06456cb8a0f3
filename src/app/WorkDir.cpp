#include "app/WorkDir.h"

#include <cstdlib>
#include <system_error>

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
// data by the modification time of TLE_comp.txt.
bool CopyWhole(const std::filesystem::path& source, const std::filesystem::path& target, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path part = target.string() + ".part";
  fs::copy_file(source, part, fs::copy_options::overwrite_existing, ec);
  if (!ec) {
    const auto modified = fs::last_write_time(source, ec);
    if (!ec) fs::last_write_time(part, modified, ec);
    ec.clear();  // a copy dated now is still a usable copy
    fs::rename(part, target, ec);
  }
  if (ec) {
    error = target.string() + ": " + ec.message();
    std::error_code ignored;
    fs::remove(part, ignored);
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
