#include "skyview/PassList.h"

#include <cmath>

#include "app/NumberFormat.h"
#include "app/ReportText.h"
#include "orbit/SimulatedClock.h"

namespace n4::skyview {
namespace {

std::string Trimmed(const std::string& name) { return name.substr(0, name.find_last_not_of(' ') + 1); }

Instant Local(double unixSec) { return LocalInstant(static_cast<std::int64_t>(std::floor(unixSec + 0.5))); }

// "2022/7/20 9:5:7", and its time alone.
std::string DateTimeText(double unixSec) { return ClockText(Local(unixSec)); }
std::string TimeText(double unixSec) {
  const std::string text = DateTimeText(unixSec);
  return text.substr(text.find(' ') + 1);
}

std::string Degrees(double deg) { return FormatNumber(deg, "##0.0°"); }

std::string Heading(const std::string& name, double days, double minElevationDeg) {
  return Trimmed(name) + "  (" + FormatNumber(days, days == std::floor(days) ? "#0" : "#0.0") + "日間, 最低仰角 " + Degrees(minElevationDeg) + ")\r\n";
}

}  // namespace

std::string PassListText(const std::string& name, const sky::PassSearch& search, double days,
                         double minElevationDeg) {
  std::string text = Heading(name, days, minElevationDeg);
  if (search.outcome == sky::PassOutcome::AlwaysAbove) return text + "always above\r\n";
  if (search.passes.empty() && search.outcome == sky::PassOutcome::Passes) text += "通過なし\r\n";
  int n = 0;
  for (const sky::Pass& p : search.passes) {
    text += std::to_string(++n) + ". AOS " + (p.aosUnix ? DateTimeText(*p.aosUnix) + " " + Degrees(p.aosAzimuthDeg) : "(通過中)") +
            "\r\n";
    text += "   最大 " + TimeText(p.culminationUnix) + " 仰角 " + Degrees(p.culminationElevationDeg) + " 方位 " +
            Degrees(p.culminationAzimuthDeg) + "\r\n";
    text += "   LOS " + (p.losUnix ? TimeText(*p.losUnix) + " " + Degrees(p.losAzimuthDeg) : "(予報期間後)");
    if (p.aosUnix && p.losUnix) text += "  " + FormatNumber(*p.losUnix - *p.aosUnix, "#0秒");
    text += p.visible ? "  可視\r\n" : "\r\n";
  }
  if (search.outcome == sky::PassOutcome::NoPosition)
    text += "位置を計算できません: " + (search.lostUnix ? DateTimeText(*search.lostUnix) : std::string()) + " 以降\r\n";
  return text;
}

std::string PassListWaitingText(const std::string& name) { return Trimmed(name) + "\r\n計算中...\r\n"; }

std::optional<sky::Pass> CurrentOrNextPass(const sky::PassSearch& search, double nowUnix) {
  for (const sky::Pass& p : search.passes)
    if (!p.losUnix || *p.losUnix > nowUnix) return p;
  return std::nullopt;
}

}  // namespace n4::skyview
