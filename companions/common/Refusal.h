#pragma once
// The pause after the source refused a download. A server that answers with an error status
// (for example 403 or 429) expects its clients to stop asking for a while, and blocks
// addresses that keep asking. The refusal is recorded as netget.refused in the working
// directory; while it is younger than kRefusalPause neither companion asks the source.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace n4::companion {

inline constexpr std::string_view kRefusedFileName = "netget.refused";

// How long no request goes to the source after it refused one.
inline constexpr std::chrono::seconds kRefusalPause{2 * 3600};

struct Refusal {
  std::chrono::system_clock::time_point at;  // when the source refused
  long status = 0;                           // its HTTP status; 0 when the record gives none
};

// Writes the refusal atomically as directory/netget.refused, one line:
// "<seconds since 1970-01-01 00:00 UT> <HTTP status>". False with a one-line reason on failure.
bool RecordRefusal(const std::filesystem::path& directory, const Refusal& refusal, std::string& error);

// The refusal recorded in directory while it still holds at now: recorded less than
// kRefusalPause before now (up to one minute after now also counts: a clock that stepped
// back a little). A record whose line cannot be read is dated by the file's modification
// time, with status 0. Nothing when there is no record or it has expired.
std::optional<Refusal> ActiveRefusal(const std::filesystem::path& directory,
                                     std::chrono::system_clock::time_point now);

// Removes the record (after a download succeeded); a missing record is no error.
void ClearRefusal(const std::filesystem::path& directory);

// "not asking the source again before 2025-10-02 21:29:40 JST": the end of the pause in the
// local time of this machine.
std::string AskAgainText(const Refusal& refusal);

}  // namespace n4::companion
