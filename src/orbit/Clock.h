#pragma once
// The computer's local clock, behind an interface so that tests can fix the time.

#include <cstdint>
#include <string>

namespace n4 {

// One reading of the local clock as its texts: date "yyyy/mm/dd", time "h:mm:ss" (24-hour),
// and the machine's offset from UT at that instant, seconds east of Greenwich.
struct ClockReading {
  std::string dateText;
  std::string timeText;
  int utcOffsetSec = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual ClockReading Now() const = 0;
};

// The machine's real clock in its local zone.
class SystemClock final : public Clock {
 public:
  ClockReading Now() const override;
};

// A clock that always reads the same instant (tests, benchmarks).
class FixedClock final : public Clock {
 public:
  explicit FixedClock(ClockReading reading) : reading_(std::move(reading)) {}
  ClockReading Now() const override { return reading_; }
  void Set(ClockReading reading) { reading_ = std::move(reading); }

 private:
  ClockReading reading_;
};

// Reads the clock: nowDate[1..3] = year, month, day and nowTime[1..3] = hour, minute, second
// of the local wall clock; utcOffsetSec receives the zone offset of the reading.
void DT_set(const Clock& clock, std::int16_t nowDate[4], std::int16_t nowTime[4], int& utcOffsetSec);

}  // namespace n4
