#include "orbit/Clock.h"

#include <ctime>
#include <string_view>

#include "orbit/NumberText.h"
#include "orbit/SimulatedClock.h"

namespace n4 {
namespace {

// The three parts of a clock text: before the first separator, up to the next separator, and
// the rest up to the end of the text. A missing part is empty.
struct ThreeParts {
  std::string_view first, second, rest;
};

template <typename IsSeparator>
ThreeParts SplitThree(std::string_view text, IsSeparator isSeparator) {
  ThreeParts parts;
  std::size_t pos = 0;
  while (pos < text.size() && !isSeparator(text[pos])) {
    ++pos;
  }
  parts.first = text.substr(0, pos);
  if (pos == text.size()) {
    return parts;
  }
  const std::size_t secondStart = pos + 1;
  pos = secondStart;
  while (pos < text.size() && !isSeparator(text[pos])) {
    ++pos;
  }
  parts.second = text.substr(secondStart, pos - secondStart);
  if (pos == text.size()) {
    return parts;
  }
  parts.rest = text.substr(pos + 1);
  return parts;
}

std::int16_t PartValue(std::string_view part) {
  return detail::RoundToInt16Saturated(detail::LeadingNumber(part));
}

}  // namespace

ClockReading SystemClock::Now() const {
  // One instant for date, time and offset, so that a reading taken at midnight or at a
  // daylight-saving change is consistent.
  return LocalReading(static_cast<std::int64_t>(std::time(nullptr)));
}

void DT_set(const Clock& clock, std::int16_t nowDate[4], std::int16_t nowTime[4], int& utcOffsetSec) {
  const ClockReading reading = clock.Now();
  const ThreeParts date = SplitThree(reading.dateText, [](char c) { return c == '/' || c == '-'; });
  const ThreeParts time = SplitThree(reading.timeText, [](char c) { return c == ':'; });
  nowDate[1] = PartValue(date.first);
  nowDate[2] = PartValue(date.second);
  nowDate[3] = PartValue(date.rest);
  nowTime[1] = PartValue(time.first);
  nowTime[2] = PartValue(time.second);
  nowTime[3] = PartValue(time.rest);
  utcOffsetSec = reading.utcOffsetSec;
}

}  // namespace n4
