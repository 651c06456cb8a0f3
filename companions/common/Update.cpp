#include "common/Update.h"

#include <memory>

#include "common/Download.h"
#include "common/Install.h"

namespace n4::companion {

UpdateOutcome RunUpdate(const std::string& source, const std::filesystem::path& directory, UpdateObserver& observer) {
  UpdateOutcome outcome;
  auto state = std::make_unique<SharedState>();  // the catalogue tables are large: not on the stack
  std::string bytes;
  if (!FetchElementData(source, directory, std::chrono::system_clock::now(), *state, bytes, outcome.error,
                        &outcome.report, &observer))
    return outcome;
  observer.Installing();
  if (!InstallCatalogue(directory, bytes, outcome.error)) {
    outcome.report.failure = WriteFailureKind(outcome.error);
    return outcome;
  }
  outcome.installed = true;
  return outcome;
}

namespace {

// 1234567 -> "1,234,567"
std::string Grouped(std::uint64_t n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

}  // namespace

std::string ReceivedText(std::uint64_t received, std::uint64_t total) {
  std::string text = "受信済み " + Grouped(received / 1024) + " KB";
  if (total > 0) text += " / " + Grouped(total / 1024) + " KB";
  return text;
}

std::vector<std::string> CapacityLines(const FetchReport& report) {
  if (report.beyond == 0) return {};
  return {"ﾃﾞｰﾀの衛星数が上限(" + std::to_string(kMaxSatellites) + ")を超えています。",
          "超えた " + std::to_string(report.beyond) + " 件は登録されません。"};
}

std::vector<std::string> OutcomeLines(const UpdateOutcome& outcome) {
  using namespace update_text;
  std::vector<std::string> lines;
  if (outcome.installed) {
    lines.push_back(kDone);
    for (auto& line : CapacityLines(outcome.report)) lines.push_back(line);
    lines.push_back(kRestarting);
    return lines;
  }
  const FetchReport& r = outcome.report;
  switch (r.failure) {
    case FetchFailure::kRefused:
      lines.push_back(kRefused);
      if (r.status != 0) lines.push_back("(HTTP " + std::to_string(r.status) + ")");
      break;
    case FetchFailure::kPaused: lines.push_back(kPaused); break;
    case FetchFailure::kTruncated: lines.push_back(kTruncated); break;
    case FetchFailure::kTooLarge: lines.push_back(kTooLarge); break;
    case FetchFailure::kMalformed:
      lines.push_back(kMalformed);
      lines.push_back("(" + r.message + ")");
      break;
    case FetchFailure::kNotLoadable:
      lines.push_back(kNotLoadable);
      lines.push_back(r.message);
      break;
    case FetchFailure::kDiskFull: lines.push_back(kDiskFull); break;
    case FetchFailure::kWriteFailed: lines.push_back(kWriteFailed); break;
    default: lines.push_back(kNoConnection); break;
  }
  lines.push_back(kNotUpdated);
  lines.push_back(kRestarting);
  return lines;
}

}  // namespace n4::companion
