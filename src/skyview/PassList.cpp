/*
 * Turns a finished pass search into the text people read, and picks the pass that is running or
 * comes next. The list starts with a heading that gives the window, the minimum elevation and the
 * age of the elements, followed by three lines per pass and, when the model lost the satellite,
 * the reason. Times all go through one formatter that rounds them and names the local zone.
 */
#include "skyview/PassList.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/Language.h"
#include "app/NumberFormat.h"
#include "sky/ElementAge.h"

namespace n4::skyview {
namespace {

// For a name of spaces only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the result
// is empty.
std::string Trimmed(const std::string& name) { return name.substr(0, name.find_last_not_of(' ') + 1); }

std::string Degrees(double deg) { return FormatNumber(deg, "##0.0°"); }

std::string Heading(const std::string& name, const PassListHead& head) {
  const double days = head.days;
  std::string text = Trimmed(name) + "  " +
                     Tr("(%1日間, 最低仰角 %2)", {FormatNumber(days, days == std::floor(days) ? "#0" : "#0.0"),
                                                 Degrees(head.minElevationDeg)}) +
                     "\r\n";
  text += "SGP4, " + ElementAgeText(head.elementAgeDays) + " (" +
          LocalTimeText(head.startUnix, TimeForm::DateAndMinute) + ")\r\n";
  if (sky::AgeUnreliable(head.elementAgeDays)) text += Tr("元期から2週間を超える予報は信頼できません") + "\r\n";
  return text;
}

}  // namespace

std::string ElementAgeText(double ageDays) {
  // The sign only chooses the wording, before or after the epoch: -1.5 prints as 1.5 with the
  // "after" text.
  const double days = std::abs(ageDays);
  const std::string count = FormatNumber(days, days >= 10 ? "#0" : "#0.0");
  return ageDays >= 0 ? Tr("軌道要素 %1日前", {count}) : Tr("軌道要素 %1日後", {count});
}

std::string LocalTimeText(double unixSec, TimeForm form) {
  const double step = form == TimeForm::DateAndMinute ? 60 : 1;
  // Rounds to the nearest step before the split into fields, so a carry reaches the hour and date:
  // with a step of 60, 89 s becomes 60 and 90 s becomes 120.
  const std::time_t t = static_cast<std::time_t>(std::floor(unixSec / step + 0.5) * step);
  std::tm local{};
  // If the local conversion fails, the time is given in UTC, and the offset and zone name are set
  // to match.
  if (localtime_r(&t, &local) == nullptr) {
    gmtime_r(&t, &local);
    local.tm_gmtoff = 0;
    local.tm_zone = "UTC";
  }
  std::string zone = local.tm_zone != nullptr ? local.tm_zone : "";
  bool letters = !zone.empty();
  for (const char c : zone) letters = letters && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
  // A zone name that is empty or not purely letters, such as "+03", is replaced by the numeric
  // offset.
  if (!letters) {
    // The sign is printed separately, so the offset is split as a positive number: -12600 s is 210
    // minutes and gives UTC-03:30.
    const long minutes = std::labs(local.tm_gmtoff) / 60;
    char offset[32];
    std::snprintf(offset, sizeof offset, "UTC%c%02ld:%02ld", local.tm_gmtoff < 0 ? '-' : '+', minutes / 60,
                  minutes % 60);
    zone = offset;
  }
  char text[96];
  switch (form) {
    case TimeForm::DateAndTime:
      std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d %s", local.tm_year + 1900, local.tm_mon + 1,
                    local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, zone.c_str());
      break;
    case TimeForm::TimeOnly:
      std::snprintf(text, sizeof text, "%02d:%02d:%02d %s", local.tm_hour, local.tm_min, local.tm_sec, zone.c_str());
      break;
    case TimeForm::DateAndMinute:
      std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d %s", local.tm_year + 1900, local.tm_mon + 1,
                    local.tm_mday, local.tm_hour, local.tm_min, zone.c_str());
      break;
  }
  return text;
}

std::string PassListText(const std::string& name, const sky::PassSearch& search, const PassListHead& head,
                         int modelError) {
  std::string text = Heading(name, head);
  if (search.outcome == sky::PassOutcome::AlwaysAbove) return text + "always above\r\n";
  // Only a search that ran to its end can say there are no passes; a cancelled one with none
  // leaves just the heading.
  if (search.passes.empty() && search.outcome == sky::PassOutcome::Passes) text += Tr("通過なし") + "\r\n";
  int n = 0;
  for (const sky::Pass& p : search.passes) {
    text += std::to_string(++n) + ". AOS " +
            (p.aosUnix ? LocalTimeText(*p.aosUnix) + " " + Degrees(p.aosAzimuthDeg) : Tr("(通過中)")) + "\r\n";
    text += "   " +
            Tr("最大 %1 仰角 %2 方位 %3", {LocalTimeText(p.culminationUnix, TimeForm::TimeOnly), Degrees(p.culminationElevationDeg),
                                           Degrees(p.culminationAzimuthDeg)}) +
            "\r\n";
    text += "   LOS " + (p.losUnix ? LocalTimeText(*p.losUnix, TimeForm::TimeOnly) + " " + Degrees(p.losAzimuthDeg) : Tr("(予報期間後)"));
    // A duration needs both ends, so a pass cut off by the window gets none.
    if (p.aosUnix && p.losUnix) text += "  " + Tr("%1秒", {FormatNumber(*p.losUnix - *p.aosUnix, "#0")});
    text += p.visible ? "  " + Tr("可視") + "\r\n" : "\r\n";
  }
  if (search.outcome == sky::PassOutcome::NoPosition) {
    const std::string reason = Tr(sky::ModelErrorText(modelError));
    // A position missing from the very start gets the reason alone; otherwise the text also gives
    // the instant from which positions stop, after the passes already listed.
    if (search.passes.empty() && search.lostUnix && *search.lostUnix <= head.startUnix)
      text += Tr("SGP4 で位置を計算できません: %1", {reason}) + "\r\n";
    else
      text += Tr("位置を計算できません: %1 以降", {search.lostUnix ? LocalTimeText(*search.lostUnix) : std::string()}) +
              "\r\n" + reason + "\r\n";
  }
  return text;
}

std::string PassListWaitingText(const std::string& name) { return Trimmed(name) + "\r\n" + Tr("計算中...") + "\r\n"; }

std::optional<sky::Pass> CurrentOrNextPass(const sky::PassSearch& search, double nowUnix) {
  // The passes are in time order, so the first one not yet over is the answer. One without a LOS
  // counts as still running, and one whose LOS equals nowUnix is over.
  for (const sky::Pass& p : search.passes)
    if (!p.losUnix || *p.losUnix > nowUnix) return p;
  return std::nullopt;
}

}  // namespace n4::skyview
