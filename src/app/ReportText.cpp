/*
 * Formats clock readings with snprintf and builds a saved report by joining one of these texts to
 * a box text, whose line ends go through NormaliseLineEnds first.
 */
#include "app/ReportText.h"

#include <cstdio>

#include "app/TextFile.h"

namespace n4 {

std::string ClockText(const Instant& t) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%d/%d/%d %d:%d:%d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buffer;
}

std::string ClockStamp(const Instant& t) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buffer;
}

std::string ReportFileText(const Instant& now, std::string_view boxText) {
  std::string out = "日時  " + ClockText(now) + "\r\n\r\n";
  // A lone CR or LF in the box text becomes CR LF too.
  out.append(NormaliseLineEnds(boxText)).append("\r\n");
  return out;
}

}  // namespace n4
