#pragma once
// The computer's local clock, behind an interface so that tests can fix the time.

#include <cstdint>
#include <string>

#include "orbit/Instant.h"

namespace n4 {

// A reading of the local clock written as texts: date "yyyy/mm/dd", time "h:mm:ss" (24-hour),
// and the machine's offset from UT at that instant, seconds east of Greenwich.
struct ClockReading {
  std::string dateText;
  std::string timeText;
  int utcOffsetSec = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // One reading; a cycle reads the clock once and passes the value on.
  virtual Instant Now() const = 0;
};

// The machine's real clock in its local zone.
class SystemClock final : public Clock {
 public:
  Instant Now() const override;
};

// A clock that always reads the same instant (tests, benchmarks).
class FixedClock final : public Clock {
 public:
  explicit FixedClock(Instant instant) : instant_(instant) {}
  explicit FixedClock(const ClockReading& reading);
  Instant Now() const override { return instant_; }
  void Set(Instant instant) { instant_ = instant; }
  void Set(const ClockReading& reading);

 private:
  Instant instant_;
};

// The instant a reading's texts stand for: year, month, day from the date text and hour,
// minute, second from the time text (each part read as a leading number), and its offset.
Instant DT_set(const ClockReading& reading);

}  // namespace n4
