#pragma once
// The element data both companions work on: the catalogue downloaded last, kept as
// TLE_next.txt in the working directory so that a second fetch within a short time reuses it
// instead of asking the source again (the source limits how often the active catalogue may
// be fetched).

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/SharedState.h"

namespace n4::companion {

inline constexpr std::string_view kNextFileName = "TLE_next.txt";

// How long a kept download serves instead of a new one. The source publishes new element
// sets about every two hours; fetching more often would only fetch the same data again.
inline constexpr std::chrono::seconds kCacheLifetime{2 * 3600};

// True when file exists and was last modified less than kCacheLifetime before now. A time up to
// one minute after now also counts (file times and the clock may differ by their resolution).
bool IsFresh(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

// Loads file with the program's own catalogue loader into state. Nothing on success,
// otherwise the reason (the loader's message) why the program would refuse the file.
std::optional<std::string> CheckElementData(const std::filesystem::path& file, SharedState& state);

// The element data for this run, loaded into state and returned in bytes: the kept
// TLE_next.txt of directory when it is fresh and loads, otherwise a download from source that
// must load before it is kept (atomically) as the new TLE_next.txt; failing to keep it does
// not fail the fetch. False with a one-line reason when neither gives data the program
// accepts; TLE_next.txt is then left as it was. The source is not asked at all while a
// refusal recorded in directory holds; a server's error status is recorded there, and a
// download that succeeds removes the record (see Refusal.h).
bool FetchElementData(const std::string& source, const std::filesystem::path& directory,
                      std::chrono::system_clock::time_point now, SharedState& state, std::string& bytes,
                      std::string& error);

// The whole contents of file; false with the system's reason when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes, std::string& error);

}  // namespace n4::companion
