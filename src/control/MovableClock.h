#pragma once
// The program's clock, which the user can move to another instant: from then on it reads that
// instant plus what the clock beneath it has run since. Not moved, it reads as the clock
// beneath it.

#include <cstdint>

#include "orbit/Clock.h"
#include "orbit/SimulatedClock.h"

namespace n4 {

class MovableClock final : public Clock {
 public:
  explicit MovableClock(const Clock& beneath) : beneath_(beneath) {}
  Instant Now() const override {
    const Instant now = beneath_.Now();
    return shiftSec_ == 0 ? now : LocalInstant(now.UnixSec() + shiftSec_);
  }
  // The next reading is unixSec (seconds since 1970 UT) and the clock runs on from there.
  void MoveTo(std::int64_t unixSec) { shiftSec_ = unixSec - beneath_.Now().UnixSec(); }

 private:
  const Clock& beneath_;
  std::int64_t shiftSec_ = 0;
};

}  // namespace n4
