#include "app/WorkDir.h"

#include <cstdlib>
#include <system_error>

namespace n4 {

std::filesystem::path DefaultWorkDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "n4vex";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "share" / "n4vex";
}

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
    fs::copy_file(entry.path(), target, ec);
    if (ec) {
      error = target.string() + ": " + ec.message();
      return false;
    }
  }
  if (ec) {
    error = bundled.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace n4
