#include "skyview/PassList.h"

#include <cmath>

#include "app/Language.h"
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
  return Trimmed(name) + "  " +
         Tr("(%1日間, 最低仰角 %2)", {FormatNumber(days, days == std::floor(days) ? "#0" : "#0.0"), Degrees(minElevationDeg)}) +
         "\r\n";
}

}  // namespace

std::string PassListText(const std::string& name, const sky::PassSearch& search, double days,
                         double minElevationDeg) {
  std::string text = Heading(name, days, minElevationDeg);
  if (search.outcome == sky::PassOutcome::AlwaysAbove) return text + "always above\r\n";
  if (search.passes.empty() && search.outcome == sky::PassOutcome::Passes) text += Tr("通過なし") + "\r\n";
  int n = 0;
  for (const sky::Pass& p : search.passes) {
    text += std::to_string(++n) + ". AOS " + (p.aosUnix ? DateTimeText(*p.aosUnix) + " " + Degrees(p.aosAzimuthDeg) : Tr("(通過中)")) +
            "\r\n";
    text += "   " +
            Tr("最大 %1 仰角 %2 方位 %3", {TimeText(p.culminationUnix), Degrees(p.culminationElevationDeg),
                                           Degrees(p.culminationAzimuthDeg)}) +
            "\r\n";
    text += "   LOS " + (p.losUnix ? TimeText(*p.losUnix) + " " + Degrees(p.losAzimuthDeg) : Tr("(予報期間後)"));
    if (p.aosUnix && p.losUnix) text += "  " + Tr("%1秒", {FormatNumber(*p.losUnix - *p.aosUnix, "#0")});
    text += p.visible ? "  " + Tr("可視") + "\r\n" : "\r\n";
  }
  if (search.outcome == sky::PassOutcome::NoPosition)
    text += Tr("位置を計算できません: %1 以降", {search.lostUnix ? DateTimeText(*search.lostUnix) : std::string()}) + "\r\n";
  return text;
}

std::string PassListWaitingText(const std::string& name) { return Trimmed(name) + "\r\n" + Tr("計算中...") + "\r\n"; }

std::optional<sky::Pass> CurrentOrNextPass(const sky::PassSearch& search, double nowUnix) {
  for (const sky::Pass& p : search.passes)
    if (!p.losUnix || *p.losUnix > nowUnix) return p;
  return std::nullopt;
}

}  // namespace n4::skyview
