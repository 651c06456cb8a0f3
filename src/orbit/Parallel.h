#pragma once
// The propagation of a cycle spread over the machine's cores. Every satellite's state is worked
// out by the same code whichever thread runs it, and each thread writes only the entries of its
// own slices, so the states are the same bit for bit as with one thread; what reads them
// (drawing, counting, the search) runs afterwards on the calling thread in catalogue order.
//
// The threads are started the first time a large catalogue is propagated and kept for the
// process (joined when it ends); small catalogues run on the calling thread alone.

#include <cstddef>
#include <functional>

namespace n4 {

// How many threads propagate: 0 (the start value) for one on each core of the machine, 1 for
// the calling thread alone. Called between cycles, never during one.
void SetPropagationThreads(int threads);
// The number in use: the setting, or the machine's core count for 0.
int PropagationThreads();

// Calls body(first, last) for consecutive slices [first, last) that together cover
// [begin, end) exactly once, on the calling thread and the pool's, and returns when all are
// done. Ranges shorter than two slices of kMinSliceEntries run as one slice on the calling
// thread. Every thread clears the upper halves of the wide vector registers before its slices
// (orbit/VectorState.h). body must not throw.
inline constexpr std::size_t kMinSliceEntries = 1024;
void ForEachSlice(std::size_t begin, std::size_t end, const std::function<void(std::size_t, std::size_t)>& body);

}  // namespace n4
