#include "app/ReportText.h"

#include <cstdio>

#include "app/TextFile.h"

namespace n4 {

std::string ClockText(const SharedState& s) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%d/%d/%d %d:%d:%d", s.nowDate[1], s.nowDate[2], s.nowDate[3], s.nowTime[1],
                s.nowTime[2], s.nowTime[3]);
  return buffer;
}

std::string ClockStamp(const SharedState& s) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d%02d", s.nowDate[1], s.nowDate[2], s.nowDate[3],
                s.nowTime[1], s.nowTime[2], s.nowTime[3]);
  return buffer;
}

std::string ReportFileText(const SharedState& state, std::string_view boxText) {
  std::string out = "日時  " + ClockText(state) + "\r\n\r\n";
  out.append(NormaliseLineEnds(boxText)).append("\r\n");
  return out;
}

}  // namespace n4
