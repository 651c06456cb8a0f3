#pragma once
// The cycle's arithmetic uses the processor's older vector instructions (and the mathematics
// library's). Code that ran before it in the same thread (the window toolkit, a library) may
// leave the upper halves of the wide vector registers in use; on some processors every older
// vector instruction then pays a transition penalty until they are cleared. The cycle clears
// them before its arithmetic. On a processor without the wide registers, or not of the x86
// family, this does nothing.
//
// Seen with the toolkit of this system (Qt 6.4): its 256-bit memory fill, which clearing an
// image (the pictures without a background, at the start of every cycle) and solid fills
// reach on processors with AVX2, returns with the upper halves still in use.

#include <optional>

namespace n4 {

void ClearUpperVectorState();

// Whether the upper halves are in use at this moment, as the processor reports it (the in-use
// bits of its extended state); nothing where the processor cannot tell.
std::optional<bool> UpperVectorStateInUse();

}  // namespace n4
