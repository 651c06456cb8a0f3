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

Instant SystemClock::Now() const {
  // One instant for date, time and offset, so that a reading taken at midnight or at a
  // daylight-saving change is consistent.
  return LocalInstant(static_cast<std::int64_t>(std::time(nullptr)));
}

FixedClock::FixedClock(const ClockReading& reading) : instant_(DT_set(reading)) {}

void FixedClock::Set(const ClockReading& reading) { instant_ = DT_set(reading); }

Instant DT_set(const ClockReading& reading) {
  const ThreeParts date = SplitThree(reading.dateText, [](char c) { return c == '/' || c == '-'; });
  const ThreeParts time = SplitThree(reading.timeText, [](char c) { return c == ':'; });
  Instant at;
  at.year = PartValue(date.first);
  at.month = PartValue(date.second);
  at.day = PartValue(date.rest);
  at.hour = PartValue(time.first);
  at.minute = PartValue(time.second);
  at.second = PartValue(time.rest);
  at.utcOffsetSec = reading.utcOffsetSec;
  return at;
}

}  // namespace n4
