#include "common/ElementData.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <system_error>

#include "app/Catalogue.h"
#include "app/TextFile.h"
#include "common/Download.h"
#include "common/Refusal.h"

namespace n4::companion {

namespace fs = std::filesystem;

bool IsFresh(const fs::path& file, std::chrono::system_clock::time_point now) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  const fs::file_time_type modified = fs::last_write_time(file, ec);
  if (ec) return false;
  const auto age = now - std::chrono::file_clock::to_sys(modified);
  return age > -std::chrono::minutes(1) && age < kCacheLifetime;
}

std::optional<std::string> CheckElementData(const fs::path& file, SharedState& state) {
  try {
    LoadCatalogue(state, file);
    return std::nullopt;
  } catch (const CatalogueError& e) {
    return std::string(e.what());
  } catch (const std::exception& e) {  // file-layer failures, memory
    return std::string(e.what());
  }
}

bool ReadWholeFile(const fs::path& file, std::string& bytes, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.filename().string() + ": " + std::strerror(errno);
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = file.filename().string() + ": read failed";
    return false;
  }
  return true;
}

bool FetchElementData(const std::string& source, const fs::path& directory, std::chrono::system_clock::time_point now,
                      SharedState& state, std::string& bytes, std::string& error) {
  const fs::path kept = directory / kNextFileName;
  if (IsFresh(kept, now) && !CheckElementData(kept, state) && ReadWholeFile(kept, bytes, error)) return true;

  // After a refusal the source is not asked again until the pause is over.
  if (const auto refused = ActiveRefusal(directory, now)) {
    error = "the source refused the last download";
    if (refused->status != 0) error += " (HTTP " + std::to_string(refused->status) + ")";
    error += "; " + AskAgainText(*refused);
    return false;
  }
  long refusal = 0;
  if (!Download(source, bytes, error, refusal)) {
    error = "download failed: " + error;
    if (refusal != 0) {
      const Refusal record{now, refusal};
      std::string why;
      error += "; " + (RecordRefusal(directory, record, why) ? AskAgainText(record) : "cannot record the refusal: " + why);
    }
    return false;
  }
  ClearRefusal(directory);
  // Checked under a scratch name first, so that TLE_next.txt only ever holds data that loads.
  const fs::path scratch = directory / (std::string(kNextFileName) + ".new");
  if (!WriteFileAtomically(scratch, bytes, error)) {
    error = scratch.filename().string() + ": " + error;
    return false;
  }
  std::error_code ignored;
  if (auto reason = CheckElementData(scratch, state)) {
    fs::remove(scratch, ignored);
    error = "downloaded data rejected: " + *reason;
    return false;
  }
  // Keeping the data only spares a later fetch: failing to keep it does not fail this one.
  std::error_code ec;
  fs::rename(scratch, kept, ec);
  if (ec) fs::remove(scratch, ignored);
  return true;
}

}  // namespace n4::companion
