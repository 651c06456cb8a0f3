/*
 * Finds the newest epoch in a catalogue, turns it into a local calendar date no later than the
 * present, and builds the record text around that date.
 */
#include "common/UpdateDate.h"

#include <algorithm>
#include <cmath>

namespace n4::companion {
namespace {

constexpr double kUnixEpochJD = 2440587.5;  // 1970-01-01 00:00 UT
constexpr double kSecondsPerDay = 86400;

}  // namespace

double NewestEpochJD(const Catalogue& catalogue) {
  double newest = 0;
  for (int k = 1; k <= catalogue.count; ++k) newest = std::max(newest, catalogue[k].epochJD);
  return newest;
}

std::string LocalDateText(double epochJD, std::time_t now) {
  const double seconds = std::floor((epochJD - kUnixEpochJD) * kSecondsPerDay);
  // Compared as doubles before the cast, so an epoch too far ahead for time_t is replaced by now
  // and not converted. For example, 2440588.5 gives 86400, one day after the Unix epoch.
  const std::time_t instant = seconds < static_cast<double>(now) ? static_cast<std::time_t>(seconds) : now;
  std::tm local{};
  if (!localtime_r(&instant, &local)) return {};
  char text[16];
  if (std::strftime(text, sizeof text, "%Y/%m/%d", &local) == 0) return {};
  return text;
}

std::string UpdateRecord(std::string_view dateText) {
  std::string record(kElementDateKey);
  record += ',';
  record += dateText;
  record += "\r\n";
  return record;
}

}  // namespace n4::companion
