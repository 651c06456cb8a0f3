/*
 * Works out element ages as differences of Julian dates, and a catalogue's median epoch by partly
 * sorting a copy, which leaves the catalogue's order alone.
 */
#include "sky/ElementAge.h"

#include <algorithm>
#include <vector>

#include "sky/Sky.h"

namespace n4::sky {

double ElementAgeDays(const ElementSet& elements, double unixSec) { return UnixToJD(unixSec) - elements.epochJD; }

std::optional<double> MedianEpochJD(std::span<const ElementSet> entries) {
  if (entries.size() < 2) return std::nullopt;
  std::vector<double> epochs;
  epochs.reserve(entries.size() - 1);
  for (std::size_t i = 1; i < entries.size(); ++i) epochs.push_back(entries[i].epochJD);
  const auto middle = epochs.begin() + static_cast<std::ptrdiff_t>(epochs.size() / 2);
  std::nth_element(epochs.begin(), middle, epochs.end());
  if (epochs.size() % 2 == 1) return *middle;
  // An even count: the mean of the two middle epochs.
  const double upper = *middle;
  // nth_element puts nothing larger before middle, so the largest there is the lower middle epoch:
  // 1, 2, 3, 4 give (2 + 3) / 2 = 2.5.
  const double lower = *std::max_element(epochs.begin(), middle);
  return (lower + upper) / 2;
}

}  // namespace n4::sky
