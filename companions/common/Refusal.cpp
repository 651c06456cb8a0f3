/*
 * Keeps the pause after a refusal in a small text file, so that it outlasts the process and holds
 * for each run in the same directory. RecordRefusal writes time and status, ActiveRefusal reads
 * them back and judges them against the time it is given, and AskAgainText words the end of the
 * same pause. Reading does not delete an expired record; it merely stops counting.
 */
#include "common/Refusal.h"

#include <cstdio>
#include <ctime>
#include <system_error>

#include "app/TextFile.h"
#include "common/ElementData.h"

namespace n4::companion {

namespace fs = std::filesystem;
using std::chrono::system_clock;

bool RecordRefusal(const fs::path& directory, const Refusal& refusal, std::string& error) {
  // Fractions of a second are dropped, so a pause read back may end up to a second earlier than
  // the one in memory.
  const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(refusal.at.time_since_epoch()).count();
  const std::string line = std::to_string(seconds) + " " + std::to_string(refusal.status) + "\n";
  if (WriteFileAtomically(directory / kRefusedFileName, line, error)) return true;
  error = std::string(kRefusedFileName) + ": " + error;
  return false;
}

std::optional<Refusal> ActiveRefusal(const fs::path& directory, system_clock::time_point now) {
  const fs::path file = directory / kRefusedFileName;
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::nullopt;

  Refusal refusal;
  std::string text, ignored;
  long long seconds = 0;
  long status = 0;
  if (ReadWholeFile(file, text, ignored) && std::sscanf(text.c_str(), "%lld %ld", &seconds, &status) == 2) {
    refusal = {system_clock::time_point(std::chrono::seconds(seconds)), status};
  } else {
    // Unreadable or damaged: the file itself still says the source refused, and when.
    const fs::file_time_type modified = fs::last_write_time(file, ec);
    if (ec) return std::nullopt;
    // The file clock may tick finer than the system clock, and such a time converts only with an
    // explicit cast.
    refusal.at = std::chrono::time_point_cast<system_clock::duration>(std::chrono::file_clock::to_sys(modified));
  }
  const auto age = now - refusal.at;
  // A refusal at 12:00:00 still holds at 13:59:59 and is over at 14:00:00. One dated more than a
  // minute ahead is ignored, so a wrong clock cannot stretch the pause.
  if (age > -std::chrono::minutes(1) && age < kRefusalPause) return refusal;
  return std::nullopt;
}

void ClearRefusal(const fs::path& directory) {
  std::error_code ignored;
  fs::remove(directory / kRefusedFileName, ignored);
}

std::string AskAgainText(const Refusal& refusal) {
  const std::time_t until = system_clock::to_time_t(refusal.at + kRefusalPause);
  std::tm local{};
  char text[64] = {};
  if (::localtime_r(&until, &local) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %Z", &local) == 0)
    return "not asking the source again for two hours";
  return std::string("not asking the source again before ") + text;
}

}  // namespace n4::companion
