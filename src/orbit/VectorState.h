#pragma once
// The cycle's arithmetic uses the processor's older vector instructions (and the mathematics
// library's). Code that ran before it in the same thread (the window toolkit, a library) may
// leave the upper halves of the wide vector registers in use; on some processors every older
// vector instruction then pays a transition penalty until they are cleared. The cycle clears
// them before its arithmetic. On a processor without the wide registers, or not of the x86
// family, this does nothing.

namespace n4 {

void ClearUpperVectorState();

}  // namespace n4
