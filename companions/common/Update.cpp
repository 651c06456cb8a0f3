/*
 * Runs one update from fetch to installation and words its result for the user. RunUpdate fills a
 * single UpdateOutcome on the way; the first step that fails returns it with installed still false
 * and the cause in its report. The text functions work only from the values passed to them and
 * touch no files, so a window and a terminal can show the same lines.
 */
#include "common/Update.h"

#include "app/Language.h"
#include "common/Download.h"
#include "common/Install.h"

namespace n4::companion {

UpdateOutcome RunUpdate(const std::string& source, SourceChoice choice, const std::filesystem::path& directory,
                        UpdateObserver& observer) {
  UpdateOutcome outcome;
  Catalogue catalogue;
  std::string bytes;
  if (!FetchElementData(source, choice, directory, std::chrono::system_clock::now(), catalogue, bytes, outcome.error,
                        &outcome.report, &observer))
    return outcome;
  observer.Installing();
  if (!InstallCatalogue(directory, bytes, outcome.error)) {
    // The fetch succeeded, so failure is still kNone here, and InstallCatalogue gives only a text.
    // Without this line OutcomeLines would fall to its default and blame the connection.
    outcome.report.failure = WriteFailureKind(outcome.error);
    return outcome;
  }
  outcome.installed = true;
  return outcome;
}

namespace {

// 1234567 -> "1,234,567"
std::string Grouped(std::uint64_t n) {
  const std::string digits = std::to_string(n);
  std::string grouped;
  for (std::size_t k = 0; k < digits.size(); ++k) {
    // A comma goes in wherever the digits still to come are a multiple of three. For 1234567 that
    // is at k = 1 (6 left) and k = 4 (3 left); k = 0 is excluded so that 123456 gets no leading
    // comma.
    if (k > 0 && (digits.size() - k) % 3 == 0) grouped += ',';
    grouped += digits[k];
  }
  return grouped;
}

}  // namespace

std::string ReceivedText(std::uint64_t received, std::uint64_t total) {
  // Whole kilobytes rounded up: anything received shows as at least 1 KB.
  auto kilobytes = [](std::uint64_t bytes) { return Grouped((bytes + 1023) / 1024); };
  // 1 and 1024 bytes both show as 1 KB, 1025 bytes as 2 KB, and 0 stays 0.
  std::string sizes = kilobytes(received) + " KB";
  if (total > 0) sizes += " / " + kilobytes(total) + " KB";
  return Tr("受信済み %1", {sizes});
}

std::vector<std::string> CapacityLines(const FetchReport& report) {
  if (report.beyond == 0) return {};
  return {Tr("ﾃﾞｰﾀの衛星数が上限(%1)を超えています。", {std::to_string(kMaxSatellites)}),
          Tr("超えた %1 件は登録されません。", {std::to_string(report.beyond)})};
}

std::vector<std::string> OutcomeLines(const UpdateOutcome& outcome) {
  using namespace update_text;
  std::vector<std::string> lines;
  // Set during the fetch, so this line also appears when the kept data could not be installed
  // afterwards.
  if (outcome.report.kept) lines.push_back(Tr(kKept));
  if (outcome.installed) {
    lines.push_back(Tr(kDone));
    for (auto& line : CapacityLines(outcome.report)) lines.push_back(line);
    lines.push_back(Tr(kRestarting));
    return lines;
  }
  const FetchReport& r = outcome.report;
  switch (r.failure) {
    case FetchFailure::kRefused:
      lines.push_back(Tr(kRefused));
      // A status of 0 means none is known, so no detail line is shown.
      if (r.status != 0) lines.push_back(std::string("(HTTP ") + std::to_string(r.status) + ")");
      break;
    case FetchFailure::kPaused: lines.push_back(Tr(kPaused)); break;
    case FetchFailure::kTruncated: lines.push_back(Tr(kTruncated)); break;
    case FetchFailure::kTooLarge: lines.push_back(Tr(kTooLarge)); break;
    case FetchFailure::kMalformed:
      lines.push_back(Tr(kMalformed));
      lines.push_back(std::string("(") + r.message + ")");
      break;
    case FetchFailure::kNotLoadable:
      lines.push_back(Tr(kNotLoadable));
      lines.push_back(r.message);
      break;
    case FetchFailure::kDiskFull: lines.push_back(Tr(kDiskFull)); break;
    case FetchFailure::kWriteFailed: lines.push_back(Tr(kWriteFailed)); break;
    // Takes kOther as well as kNoConnection; the exact reason is then found only in outcome.error.
    default: lines.push_back(Tr(kNoConnection)); break;
  }
  lines.push_back(Tr(kNotUpdated));
  lines.push_back(Tr(kRestarting));
  return lines;
}

}  // namespace n4::companion
