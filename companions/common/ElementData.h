#pragma once
// The element data both companions work on: the catalogue downloaded last, kept as
// TLE_next.txt in the working directory so that a second fetch within a short time reuses it
// instead of asking the source again (the source limits how often the active catalogue may
// be fetched).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/Catalogue.h"
#include "common/Download.h"

namespace n4::companion {

inline constexpr std::string_view kNextFileName = "TLE_next.txt";
// Beside the kept download: how many records past the catalogue's capacity were left out of
// it (decimal text), so that a later run that reuses it can still tell the user.
inline constexpr std::string_view kNextBeyondFileName = "TLE_next.beyond";

// How long a kept download serves instead of a new one. The source publishes new element
// sets about every two hours; fetching more often would only fetch the same data again.
inline constexpr std::chrono::seconds kCacheLifetime{2 * 3600};

// True when file exists and was last modified less than kCacheLifetime before now. A time up to
// one minute after now also counts (file times and the clock may differ by their resolution).
bool IsFresh(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

// Loads file with the program's own catalogue loader into state. Nothing on success,
// otherwise the reason (the loader's message) why the program would refuse the file.
std::optional<std::string> CheckElementData(const std::filesystem::path& file, Catalogue& catalogue);

// Why no element data could be had, as the user is told.
enum class FetchFailure {
  kNone,
  kPaused,        // the source refused earlier and is not asked yet (status: its HTTP status)
  kNoConnection,  // no answer from the source
  kRefused,       // the source answered with an error status (status)
  kTruncated,     // the answer ended early
  kTooLarge,      // more than kMaxBodyBytes
  kMalformed,     // OMM CSV that cannot be read (message: the line and the reason)
  kNotLoadable,   // three-line data the program refuses (message: the loader's own message)
  kDiskFull,      // no room to write a file (or the file-size limit of the process)
  kWriteFailed,   // a file could not be written for another reason
  kOther,
};

// What a fetch did, for the user.
struct FetchReport {
  FetchFailure failure = FetchFailure::kNone;
  long status = 0;          // HTTP status for kRefused and kPaused (0: not known)
  std::string message;      // see FetchFailure
  bool kept = false;        // the data came from TLE_next.txt, the source was not asked
  std::uint64_t received = 0;  // bytes downloaded
  int records = 0;          // records of the data that the program will load
  std::size_t beyond = 0;   // records past the catalogue's capacity, left out
};

// Told of the steps of a fetch as they happen (from the thread that runs the fetch).
class FetchObserver {
 public:
  virtual ~FetchObserver() = default;
  virtual void Kept() {}  // the kept download serves; the source is not asked
  virtual void Connecting() {}
  virtual void Received(std::uint64_t /*received*/, std::uint64_t /*total*/) {}
  virtual void Checking() {}
};

// The kind of a failed write from its one-line reason: kDiskFull for no space, a quota or
// the file-size limit, kWriteFailed otherwise.
FetchFailure WriteFailureKind(const std::string& reason);

// Turns downloaded data into the three-line records the program loads: OMM CSV (recognised by
// its header line) is converted; anything else is taken as three-line records and normalised
// as the program normalises a catalogue the user names (NormaliseThreeLineText). Either way at
// most kMaxSatellites records are kept; report.beyond counts the rest. False with a reason
// (report.failure kMalformed) when the OMM CSV cannot be read.
bool PrepareElementData(std::string& bytes, FetchReport& report, std::string& error);

// The element data for this run, loaded into state and returned in bytes: the kept
// TLE_next.txt of directory when it is fresh and loads, otherwise a download from source that
// must load before it is kept (atomically) as the new TLE_next.txt; failing to keep it does
// not fail the fetch. False with a one-line reason when neither gives data the program
// accepts; TLE_next.txt is then left as it was. The source is not asked at all while a
// refusal recorded in directory holds; a server's error status is recorded there, and a
// download that succeeds removes the record (see Refusal.h). A source the user named
// (SourceChoice::Named) is always asked: neither the kept TLE_next.txt nor a recorded refusal
// stands in its way, and its answer leaves the record of a refusal as it is. A download in
// OMM CSV is kept and returned converted (PrepareElementData). report and observer may be
// null.
bool FetchElementData(const std::string& source, SourceChoice choice, const std::filesystem::path& directory,
                      std::chrono::system_clock::time_point now, Catalogue& catalogue, std::string& bytes,
                      std::string& error, FetchReport* report = nullptr, FetchObserver* observer = nullptr);

// The whole contents of file; false with the system's reason when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes, std::string& error);

}  // namespace n4::companion
