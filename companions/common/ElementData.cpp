/*
 * Supplies the element text for one run, taken from the copy kept in the working directory or from
 * a download. Downloaded bytes are first brought into three-line form and cut to capacity in
 * memory, then written under a scratch name, loaded from there, and finally renamed over the kept
 * copy. The caller therefore receives the same bytes the loader has accepted, together with the
 * catalogue loaded from them. For the default source, a recorded refusal ends the run before any
 * request; an error status writes that record and a completed download removes it.
 */
#include "common/ElementData.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <exception>
#include <fstream>
#include <system_error>

#include "app/Catalogue.h"
#include "app/TextFile.h"
#include "app/ThreeLineText.h"
#include "common/Download.h"
#include "common/Refusal.h"
#include "omm/Omm.h"

namespace n4::companion {

namespace fs = std::filesystem;

// The file's time is converted to the system clock before subtracting, because the file clock may
// count from another epoch. A file that vanishes between the two queries sets ec and counts as not
// fresh.
bool IsFresh(const fs::path& file, std::chrono::system_clock::time_point now) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  const fs::file_time_type modified = fs::last_write_time(file, ec);
  if (ec) return false;
  const auto age = now - std::chrono::file_clock::to_sys(modified);
  return age > -std::chrono::minutes(1) && age < kCacheLifetime;
}

std::optional<std::string> CheckElementData(const fs::path& file, Catalogue& catalogue) {
  try {
    catalogue = LoadCatalogue(file);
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

// The kind is recovered from the text alone: the reason is searched for the strerror wording of
// each code. A file name in front does no harm, but a reason that drops or rewords the system's
// text becomes kWriteFailed.
FetchFailure WriteFailureKind(const std::string& reason) {
  for (const int code : {ENOSPC, EDQUOT, EFBIG})
    if (reason.find(std::strerror(code)) != std::string::npos) return FetchFailure::kDiskFull;
  return FetchFailure::kWriteFailed;
}

bool PrepareElementData(std::string& bytes, FetchReport& report, std::string& error) {
  const auto capacity = static_cast<std::size_t>(kMaxSatellites);
  if (IsOmmCsv(bytes)) {
    OmmConversion converted;
    if (!ConvertOmmCsv(bytes, capacity, converted, error)) {
      // The bare reason goes into the report before error gets its prefix, so the user's detail
      // line stays free of it.
      report.failure = FetchFailure::kMalformed;
      report.message = error;
      error = std::string("OMM CSV refused: ") + error;
      return false;
    }
    bytes = std::move(converted.records);
    report.beyond = converted.beyond;
    return true;
  }
  // Three-line records in any common form, normalised as the program's named catalogues are
  // ("0 " name prefixes dropped, names cut to 24 characters, ...); whatever follows the first
  // kMaxSatellites records is cut off, the program would ignore it anyway.
  RecordText records = NormaliseThreeLineText(bytes);
  const std::size_t lines = records.lines.size();
  report.beyond = 0;
  if (lines > 3 * capacity) {
    // Rounded up, so an incomplete last record counts as one. With a capacity of 2 and 10 lines, 4
    // lines are over and (10 - 6 + 2) / 3 gives 2.
    report.beyond = (lines - 3 * capacity + 2) / 3;
    std::size_t end = 0;
    // Each turn moves end just past one more newline, so the text is cut after exactly 3 *
    // capacity lines. This relies on records.lines matching the lines of the text: a search that
    // found nothing would return npos, and adding 1 would wrap end to 0.
    for (std::size_t k = 0; k < 3 * capacity; ++k) end = records.text.find('\n', end) + 1;
    records.text.resize(end);
  }
  bytes = std::move(records.text);
  return true;
}

namespace {

// The records left out of the kept download (0 when nothing was left out or nothing is known).
std::size_t KeptBeyond(const fs::path& directory) {
  std::string text, ignored;
  std::size_t beyond = 0;
  if (!ReadWholeFile(directory / kNextBeyondFileName, text, ignored)) return 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), beyond);
  // The number must fill the whole file; anything after the digits, even a line end, makes the
  // count 0. FetchElementData accordingly writes the bare digits.
  return ec == std::errc() && end == text.data() + text.size() ? beyond : 0;
}

}  // namespace

bool FetchElementData(const std::string& source, SourceChoice choice, const fs::path& directory,
                      std::chrono::system_clock::time_point now,
                      Catalogue& catalogue, std::string& bytes, std::string& error, FetchReport* report,
                      FetchObserver* observer) {
  FetchReport ignoredReport;
  FetchReport& r = report ? *report : ignoredReport;
  FetchObserver silent;
  FetchObserver& o = observer ? *observer : silent;
  r = {};
  const bool named = choice == SourceChoice::Named;
  const fs::path kept = directory / kNextFileName;
  // The tests run from cheap to costly and stop at the first that fails. CheckElementData returns
  // a reason on failure, so the negation means the file loaded and catalogue is filled. If a test
  // fails, control falls through to the refusal check and the download.
  if (!named && IsFresh(kept, now) && !CheckElementData(kept, catalogue) && ReadWholeFile(kept, bytes, error)) {
    r.kept = true;
    r.records = catalogue.count;
    r.beyond = KeptBeyond(directory);
    o.Kept();
    return true;
  }

  // After a refusal the source is not asked again until the pause is over.
  if (const auto refused = named ? std::nullopt : ActiveRefusal(directory, now)) {
    error = "the source refused the last download";
    if (refused->status != 0) error += " (HTTP " + std::to_string(refused->status) + ")";
    error += "; " + AskAgainText(*refused);
    r.failure = FetchFailure::kPaused;
    r.status = refused->status;
    r.message = AskAgainText(*refused);
    return false;
  }
  o.Connecting();
  long refusal = 0;
  DownloadFailure kind = DownloadFailure::kNone;
  const DownloadProgress progress = [&](std::uint64_t received, std::uint64_t total) {
    // Updated while bytes arrive, so a transfer that breaks off still reports how much came.
    r.received = received;
    o.Received(received, total);
  };
  if (!Download(source, bytes, error, refusal, progress, &kind)) {
    r.failure = kind == DownloadFailure::kNoConnection ? FetchFailure::kNoConnection
                : kind == DownloadFailure::kRefused    ? FetchFailure::kRefused
                : kind == DownloadFailure::kTruncated  ? FetchFailure::kTruncated
                : kind == DownloadFailure::kTooLarge   ? FetchFailure::kTooLarge
                                                       : FetchFailure::kOther;
    r.status = refusal;
    error = "download failed: " + error;
    // Only an HTTP error status starts a pause. A lost connection or a local file error leaves
    // refusal at 0, and the next run may ask again at once.
    if (refusal != 0 && !named) {
      const Refusal record{now, refusal};
      std::string why;
      error += "; " + (RecordRefusal(directory, record, why) ? AskAgainText(record) : "cannot record the refusal: " + why);
    }
    return false;
  }
  // Done before the data are checked: the source has answered, so the pause ends even if the
  // content is rejected below.
  if (!named) ClearRefusal(directory);
  // Taken before PrepareElementData replaces bytes, so it counts what was downloaded and not the
  // size after conversion.
  r.received = bytes.size();
  o.Checking();
  if (!PrepareElementData(bytes, r, error)) return false;
  // Checked under a scratch name first, so that TLE_next.txt only ever holds data that loads.
  const fs::path scratch = directory / (std::string(kNextFileName) + ".new");
  // The scratch file lies in the same directory as the kept one, so the rename below stays within
  // one file system and replaces the old copy in one step.
  if (!WriteFileAtomically(scratch, bytes, error)) {
    r.failure = WriteFailureKind(error);
    error = scratch.filename().string() + ": " + error;
    return false;
  }
  std::error_code ignored;
  // This load also fills the catalogue handed to the caller; it is not repeated after the rename.
  if (auto reason = CheckElementData(scratch, catalogue)) {
    fs::remove(scratch, ignored);
    r.failure = FetchFailure::kNotLoadable;
    r.message = *reason;
    error = "downloaded data rejected: " + *reason;
    return false;
  }
  r.records = catalogue.count;
  // Keeping the data only spares a later fetch: failing to keep it does not fail this one.
  std::error_code ec;
  fs::rename(scratch, kept, ec);
  if (ec) fs::remove(scratch, ignored);
  const fs::path beyondFile = directory / kNextBeyondFileName;
  std::string ignoredError;
  // A count from an earlier download must not be read as belonging to this one, so the file goes
  // when there is nothing to count or the new count cannot be written. A missing file reads back
  // as 0.
  if (ec || r.beyond == 0 || !WriteFileAtomically(beyondFile, std::to_string(r.beyond), ignoredError))
    fs::remove(beyondFile, ignored);
  return true;
}

}  // namespace n4::companion
