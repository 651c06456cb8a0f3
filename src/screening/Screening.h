#pragma once
// Close approaches between element sets: for a start instant, a number of days and a miss
// distance, every local minimum of the SGP4/SDP4 distance between two satellites that falls
// below the miss distance, for every pair or for the pairs of one satellite.
//
// What counts as a minimum. The distance d(t) of a pair has a local minimum where its range
// rate (the relative position dotted with the relative velocity) turns from negative to
// positive, inside the window (an instant where the distance is still falling at the end, or
// already rising at the start, is not one). Pairs that fly together have a distance that
// wanders slowly, with minima as shallow as the model's own ripples; a minimum is kept only
// when the distance rises at least kProminenceKm above it on both sides before it falls to
// another minimum of the same pair (the window's ends count as such a rise): of two minima
// with a smaller rise between them, the deeper stays (the earlier when equal). A pair below
// the miss distance for days so gives one event per swing of its relative orbit, not one per
// ripple.
//
// Each event's time of closest approach is the millisecond (UTC) where the SGP4 distance is
// least, and its miss distance and relative speed are SGP4's at that millisecond. An element
// set SGP4 refuses (at preparation, or at some instant of the window, decay included) takes
// part in no approach from the first instant of the screening grid at which it is refused.
//
// The method. SGP4 runs on a time grid (gridStepSec) in blocks of instants, never the whole
// window at once. Between two grid instants each satellite's path is the cubic through its
// positions and velocities there; a bound on that cubic's error (from the orbit's perigee
// radius and speed) widens every test below, so no minimum under the miss distance is lost:
//  1. one satellite's pairs: only satellites whose perigee-apogee shell comes within the miss
//     distance (and 50 km of short-period and drag change) of the satellite's are propagated;
//  2. every pair: the box each satellite sweeps in each part of a grid step (subSteps parts),
//     with the range of its distance from the Earth's centre there, goes into a hash of cells
//     (cubes of space cut into bands of that distance); pairs whose boxes overlap in space
//     and in that distance are the candidates (two satellites near each other are at nearly
//     the same distance from the centre, which sets apart the many that share a cube of
//     space at other heights);
//  3. the relative cubic of a candidate, cut in halves until decided, comes within the miss
//     distance plus both error bounds, or the pair is dropped for that step;
//  4. the range rate of the relative cubic, sampled 16 times a step, changes sign from - to +
//     with the cubic within reach: a bracket;
//  5. each bracket's root is found on SGP4's own range rate (false position), then the best
//     millisecond next to it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

#include "orbit/Sgp4.h"
#include "screening/StatePropagation.h"

namespace n4::screening {

// The rise (km) that separates two minima of one pair.
inline constexpr double kProminenceKm = 0.001;

struct Query {
  std::int64_t startUnixSec = 0;  // the window's start (UTC seconds since 1970)
  double days = 7;                // its length, > 0
  double missKm = 5;              // minima strictly below this are reported, > 0
  // Pairs with this element set only (its index); every pair without.
  std::optional<std::size_t> primary;
};

struct Conjunction {
  std::size_t first = 0, second = 0;  // indexes of the two element sets, first < second
  std::int64_t tcaUnixMs = 0;         // time of closest approach, UTC milliseconds since 1970
  double missKm = 0;                  // SGP4 distance at the TCA
  double speedKmS = 0;                // SGP4 relative speed at the TCA
  double daysSinceEpochFirst = 0, daysSinceEpochSecond = 0;  // each element set's age at the TCA
};

// How much each stage kept, and the time it took (wall seconds).
struct Figures {
  std::size_t satellites = 0;       // element sets SGP4 prepares
  std::size_t screened = 0;         // of them, propagated over the window (after the shells)
  std::size_t gridInstants = 0;
  std::uint64_t boxPairs = 0;       // pair-steps whose swept boxes overlap, radius too (or every pair-step of one satellite)
  std::uint64_t cubicPairs = 0;     // pair-steps whose relative cubic comes within reach
  std::uint64_t brackets = 0;       // range-rate sign changes within reach
  std::uint64_t minima = 0;         // minima found on SGP4 (any distance)
  std::uint64_t refinePropagations = 0;
  double propagateSec = 0, filterSec = 0, refineSec = 0;
};

struct Options {
  double gridStepSec = 60;
  int subSteps = 1;       // boxes per grid step in the cell hash
  double cellKm = 800;    // cell edge of the hash
  double radialCellKm = 20;  // the depth of its cells in distance from the Earth's centre
  std::size_t blockInstants = 32;  // grid steps propagated at once
  PropagateStates propagate = PropagateBatch{};
  // Called on the calling thread after each block with the share of the window done.
  std::function<void(double)> progress;
  // Looked at after each block: when a stop is asked for, the screening ends there, its result
  // marked cancelled and its events those found so far (whole minima only).
  std::stop_token stop;
};

struct Result {
  std::vector<Conjunction> events;  // by TCA, then first, then second
  Figures figures;
  bool cancelled = false;  // stopped before the window's end (Options::stop)
};

Result Screen(std::span<const sgp4::Elements> elements, const Query& query, const Options& options = {});

}  // namespace n4::screening
