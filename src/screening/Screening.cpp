#include "screening/Screening.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <tuple>

#include "orbit/Parallel.h"

namespace n4::screening {
namespace {

constexpr double kMu = 398600.8;  // WGS-72, km^3/s^2, as SGP4's own
constexpr double kPi = 3.14159265358979323846;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kSamples = 16;    // range-rate samples per grid step
constexpr int kDepth = 24;      // halvings of a relative cubic before it counts as within reach
constexpr double kShellMarginKm = 50;
constexpr double kMaxCellsPerBox = 64;  // a box over more cells is tested against every other

struct V3 {
  double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Norm(V3 a) { return std::sqrt(Dot(a, a)); }

// A cubic path over one grid step (parameter u from 0 to 1) by its Bezier control points.
struct Cubic {
  V3 p[4];
};

// The cubic through positions (km) and velocities (km/s) at both ends of a step of h seconds.
Cubic Hermite(V3 r0, V3 v0, V3 r1, V3 v1, double h) { return {{r0, r0 + v0 * (h / 3), r1 - v1 * (h / 3), r1}}; }

V3 At(const Cubic& c, double u) {
  const double s = 1 - u;
  return c.p[0] * (s * s * s) + c.p[1] * (3 * s * s * u) + c.p[2] * (3 * s * u * u) + c.p[3] * (u * u * u);
}

// d/du of the cubic.
V3 Slope(const Cubic& c, double u) {
  const double s = 1 - u;
  return ((c.p[1] - c.p[0]) * (s * s) + (c.p[2] - c.p[1]) * (2 * s * u) + (c.p[3] - c.p[2]) * (u * u)) * 3;
}

// The same cubic over [u0, u1] of its parameter, again from 0 to 1.
Cubic Part(const Cubic& c, double u0, double u1) {
  const double w = (u1 - u0) / 3;
  const V3 a = At(c, u0), b = At(c, u1);
  return {{a, a + Slope(c, u0) * w, b - Slope(c, u1) * w, b}};
}

Cubic Difference(const Cubic& a, const Cubic& b) {
  return {{a.p[0] - b.p[0], a.p[1] - b.p[1], a.p[2] - b.p[2], a.p[3] - b.p[3]}};
}

// Distance from the origin to the box of the control points: the cubic (inside their hull)
// comes no nearer.
double BoxDistance(const Cubic& c) {
  double sum = 0;
  for (double V3::*axis : {&V3::x, &V3::y, &V3::z}) {
    const double lo = std::min({c.p[0].*axis, c.p[1].*axis, c.p[2].*axis, c.p[3].*axis});
    const double hi = std::max({c.p[0].*axis, c.p[1].*axis, c.p[2].*axis, c.p[3].*axis});
    const double gap = lo > 0 ? lo : hi < 0 ? -hi : 0;
    sum += gap * gap;
  }
  return std::sqrt(sum);
}

// Whether the cubic may come within reach of the origin: false only when it surely does not.
bool ComesWithin(const Cubic& c, double reach, int depth) {
  if (BoxDistance(c) > reach) return false;
  if (depth == 0 || Norm(c.p[0]) <= reach || Norm(c.p[3]) <= reach) return true;
  return ComesWithin(Part(c, 0, 0.5), reach, depth - 1) || ComesWithin(Part(c, 0.5, 1), reach, depth - 1);
}

// A bound (km) on how far the cubic through a step of h seconds strays from the orbit: the
// cubic's error is at most h^4/384 times the path's largest fourth derivative, a few times
// w^4 r at perigee for the angular rate w there; taken 16 times, plus 20 m for what SGP4 adds
// to the two-body path (and the half-day steps of its resonance integration).
double CubicErrorBound(const sgp4::Elements& e, double h) {
  const double n = e.meanMotion * 2 * kPi / 86400;
  if (!(n > 0)) return kInf;
  const double a = std::cbrt(kMu / (n * n));
  const double ecc = std::clamp(e.ecc, 0.0, 0.999);
  const double perigee = std::max(a * (1 - ecc) - kShellMarginKm, 6000.0);
  const double w2 = kMu * (1 + ecc) / (perigee * perigee * perigee);
  const double h2 = h * h;
  return 16 * w2 * w2 * perigee * h2 * h2 / 384 + 0.02;
}

// The radii a satellite can reach over the window: its mean orbit's perigee and apogee, with
// the semi-major axes SGP4 gives at both ends of the window (drag shrinks it), widened by
// kShellMarginKm for the short-period terms. A satellite SGP4 refuses at the end keeps every
// radius down to the ground.
struct Shell {
  double lo = 0, hi = kInf;
};
Shell ShellOf(const sgp4::Elements& e, const sgp4::Propagator& p, double jdWhole, double f0, double f1) {
  const double n = e.meanMotion * 2 * kPi / 86400;
  if (!(n > 0)) return {};
  const double ecc = std::clamp(e.ecc, 0.0, 0.999);
  double aLo = std::cbrt(kMu / (n * n)), aHi = aLo;
  for (double f : {f0, f1}) {
    const sgp4::State s = p.AtJD(jdWhole, f);
    if (s.error != sgp4::kOk) return {};
    const double r = std::sqrt(s.r[0] * s.r[0] + s.r[1] * s.r[1] + s.r[2] * s.r[2]);
    const double v2 = s.v[0] * s.v[0] + s.v[1] * s.v[1] + s.v[2] * s.v[2];
    const double inverse = 2 / r - v2 / kMu;
    if (!(inverse > 0)) return {};
    aLo = std::min(aLo, 1 / inverse), aHi = std::max(aHi, 1 / inverse);
  }
  return {aLo * (1 - ecc) - kShellMarginKm, aHi * (1 + ecc) + kShellMarginKm};
}

// Calls part(k) for k in [0, parts) on the propagation threads.
void ForEachPart(std::size_t parts, const std::function<void(std::size_t)>& part) {
  ForEachSlice(0, parts * kMinSliceEntries, [&](std::size_t first, std::size_t last) {
    for (std::size_t k = (first + kMinSliceEntries - 1) / kMinSliceEntries; k * kMinSliceEntries < last; ++k) part(k);
  });
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A stretch of one grid step where the relative cubic's range rate turns from - to +.
struct Bracket {
  std::uint32_t a = 0, b = 0;  // satellites, in the screening's order
  double t0 = 0, t1 = 0;       // seconds from the start
  double step0 = 0, step1 = 0;  // the grid step it lies in
};

struct Minimum {
  std::uint32_t a = 0, b = 0;
  std::int64_t ms = 0;  // from the start
  double missKm = 0, speedKmS = 0;
};

// What one satellite may reach in one part of a grid step: the box of its cubic's control
// points and the range of its distance from the Earth's centre, both widened by its pad.
struct Box {
  double lo[3], hi[3];
  double rLo, rHi;
};

// Whether two satellites' boxes overlap in space and in radius. Two satellites within a distance
// d of each other are within d on every axis, and their distances from the centre differ by at
// most d (the triangle inequality), so with each box widened by half the miss distance and the
// satellite's cubic error bound, a pair that comes within the miss distance overlaps in both.
bool Overlap(const Box& a, const Box& b) {
  for (int axis = 0; axis < 3; ++axis)
    if (!(a.lo[axis] <= b.hi[axis] && b.lo[axis] <= a.hi[axis])) return false;
  return a.rLo <= b.rHi && b.rLo <= a.rHi;
}

// Bounds on the cubic's distance from the origin over the whole step: |c(u)|^2 is a polynomial
// of degree 6 whose Bernstein coefficients come from the dot products of the control points
// (the product of the cubic Bernstein polynomials i and j is C(3,i) C(3,j) / C(6,i+j) times
// the sextic one i+j), and a polynomial lies between its least and greatest Bernstein
// coefficient. For an arc of a few hundred km the bounds stand within a few km of the radii.
void RadiusRange(const Cubic& c, double& lo, double& hi) {
  static constexpr double kBinomial3[4] = {1, 3, 3, 1};
  static constexpr double kBinomial6[7] = {1, 6, 15, 20, 15, 6, 1};
  double coefficient[7] = {0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) coefficient[i + j] += kBinomial3[i] * kBinomial3[j] * Dot(c.p[i], c.p[j]);
  double least = kInf, greatest = 0;
  for (int k = 0; k < 7; ++k) {
    const double v = coefficient[k] / kBinomial6[k];
    least = std::min(least, v), greatest = std::max(greatest, v);
  }
  lo = std::sqrt(std::max(0.0, least)), hi = std::sqrt(greatest);
}

// The box of a cubic's control points and its radius range, widened by pad.
Box BoxOf(const Cubic& c, double pad) {
  Box box;
  int axis = 0;
  for (double V3::*member : {&V3::x, &V3::y, &V3::z}) {
    box.lo[axis] = std::min({c.p[0].*member, c.p[1].*member, c.p[2].*member, c.p[3].*member}) - pad;
    box.hi[axis] = std::max({c.p[0].*member, c.p[1].*member, c.p[2].*member, c.p[3].*member}) + pad;
    ++axis;
  }
  RadiusRange(c, box.rLo, box.rHi);
  box.rLo -= pad, box.rHi += pad;
  return box;
}

// One box in one cell of the hash, with the box in single precision rounded outwards (a
// little wider: never a pair less) so that the pairs of a cell are found in one sweep of
// memory.
struct Entry {
  std::uint32_t sat = 0, part = 0;
  std::int32_t cell[4] = {0, 0, 0, 0};  // x, y, z and radius
  float lo[4] = {0, 0, 0, 0}, hi[4] = {0, 0, 0, 0};  // x, y, z and radius
};

// Single precision rounds to within 2^-24 of the value: moved first by 2^-20 of it, the value
// rounds outwards.
float Down(double v) { return static_cast<float>(v - std::abs(v) * 0x1p-20); }
float Up(double v) { return static_cast<float>(v + std::abs(v) * 0x1p-20); }

bool Overlap(const Entry& a, const Entry& b) {
  bool overlap = true;
  for (int axis = 0; axis < 4; ++axis) overlap &= a.lo[axis] <= b.hi[axis] && b.lo[axis] <= a.hi[axis];
  return overlap;
}

std::int32_t CellOf(double v, double inverse) { return static_cast<std::int32_t>(std::floor(v * inverse)); }

class Screening {
 public:
  Screening(std::span<const sgp4::Elements> elements, const Query& q, const Options& o)
      : elements_(elements), q_(q), o_(o) {
    span_ = q.days * 86400;
    const std::int64_t day = q.startUnixSec >= 0 ? q.startUnixSec / 86400 : -((-q.startUnixSec + 86399) / 86400);
    jdWhole_ = 2440587.5 + static_cast<double>(day);
    fraction0_ = static_cast<double>(q.startUnixSec - day * 86400) / 86400.0;
    step_ = o.gridStepSec;
    steps_ = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(span_ / step_ - 1e-9)));
    parts_ = std::max(1, o.subSteps);
  }

  Result Run() {
    Result result;
    Figures& fig = result.figures;
    if (!(span_ > 0) || !(q_.missKm > 0) || !(step_ > 0)) return result;
    Choose(fig);
    fig.gridInstants = steps_ + 1;
    if (sats_.size() < 2) return result;

    const std::size_t block = std::max<std::size_t>(1, o_.blockInstants);
    const std::size_t m = sats_.size();
    const std::size_t entries = (block + 1) * m;
    x_.resize(entries), y_.resize(entries), z_.resize(entries);
    vx_.resize(entries), vy_.resize(entries), vz_.resize(entries), error_.resize(entries);
    std::vector<Minimum> minima;
    for (std::size_t k0 = 0; k0 < steps_; k0 += block) {
      const std::size_t k1 = std::min(steps_, k0 + block);
      first_ = k0;
      auto start = std::chrono::steady_clock::now();
      std::vector<double> fractions;
      for (std::size_t k = k0; k <= k1; ++k) fractions.push_back(fraction0_ + GridTime(k) / 86400);
      o_.propagate(sats_, jdWhole_, fractions, {x_.data(), y_.data(), z_.data(), vx_.data(), vy_.data(), vz_.data(), error_.data()});
      for (std::size_t s = 0; s < m; ++s)
        for (std::size_t t = 0; t < fractions.size(); ++t) {
          const std::size_t i = t * m + s;
          if (error_[i] != sgp4::kOk || !std::isfinite(x_[i] + y_[i] + z_[i] + vx_[i] + vy_[i] + vz_[i])) {
            validUntil_[s] = std::min(validUntil_[s], GridTime(k0 + t));
            break;
          }
        }
      fig.propagateSec += Seconds(start);

      start = std::chrono::steady_clock::now();
      std::vector<std::vector<Bracket>> found(k1 - k0);
      ForEachPart(k1 - k0, [&](std::size_t i) { found[i] = ScreenStep(k0 + i); });
      std::vector<Bracket> brackets;
      for (const auto& f : found) brackets.insert(brackets.end(), f.begin(), f.end());
      fig.filterSec += Seconds(start);

      start = std::chrono::steady_clock::now();
      constexpr std::size_t kChunk = 8;
      std::vector<std::optional<Minimum>> refined(brackets.size());
      ForEachPart((brackets.size() + kChunk - 1) / kChunk, [&](std::size_t c) {
        for (std::size_t i = c * kChunk; i < std::min(brackets.size(), (c + 1) * kChunk); ++i) refined[i] = Refine(brackets[i]);
      });
      for (const auto& r : refined)
        if (r) minima.push_back(*r);
      fig.refineSec += Seconds(start);
      if (o_.progress) o_.progress(static_cast<double>(k1) / static_cast<double>(steps_));
      if (o_.stop.stop_requested() && k1 < steps_) {
        result.cancelled = true;
        break;
      }
    }
    const auto start = std::chrono::steady_clock::now();
    fig.minima = minima.size();
    Finish(minima, result.events);
    fig.refineSec += Seconds(start);
    fig.boxPairs = boxPairs_, fig.cubicPairs = cubicPairs_, fig.brackets = brackets_;
    fig.refinePropagations = refineCalls_;
    return result;
  }

 private:
  double GridTime(std::size_t k) const { return std::min(span_, static_cast<double>(k) * step_); }

  // The element sets SGP4 takes, and of them those the shells leave for one satellite's pairs
  // (that satellite first).
  void Choose(Figures& fig) {
    std::vector<sgp4::Propagator> all;
    all.reserve(elements_.size());
    for (const sgp4::Elements& e : elements_) all.emplace_back(e);
    for (const sgp4::Propagator& p : all) fig.satellites += p.InitError() == sgp4::kOk;
    auto add = [&](std::size_t i) {
      index_.push_back(i);
      sats_.push_back(all[i]);
      bound_.push_back(CubicErrorBound(elements_[i], step_));
    };
    if (q_.primary) {
      const std::size_t p = *q_.primary;
      if (p >= all.size() || all[p].InitError() != sgp4::kOk) return;
      const double f1 = fraction0_ + span_ / 86400;
      const Shell mine = ShellOf(elements_[p], all[p], jdWhole_, fraction0_, f1);
      add(p);
      for (std::size_t i = 0; i < all.size(); ++i) {
        if (i == p || all[i].InitError() != sgp4::kOk) continue;
        const Shell other = ShellOf(elements_[i], all[i], jdWhole_, fraction0_, f1);
        if (other.lo <= mine.hi + q_.missKm && mine.lo <= other.hi + q_.missKm) add(i);
      }
    } else {
      for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].InitError() == sgp4::kOk) add(i);
    }
    validUntil_.assign(sats_.size(), kInf);
    fig.screened = sats_.size();
  }

  Cubic CubicOf(std::size_t s, std::size_t k) const {
    const std::size_t m = sats_.size();
    const std::size_t i0 = (k - first_) * m + s, i1 = i0 + m;
    return Hermite({x_[i0], y_[i0], z_[i0]}, {vx_[i0], vy_[i0], vz_[i0]}, {x_[i1], y_[i1], z_[i1]},
                   {vx_[i1], vy_[i1], vz_[i1]}, GridTime(k + 1) - GridTime(k));
  }

  // Whether the relative cubic of satellites a and b over grid step k (of h seconds) surely
  // stays beyond reach: its control points d0, d0 + w0 h/3, d1 - w1 h/3 and d1 (relative
  // positions d and velocities w at the step's ends), and so the cubic inside their hull, lie
  // within |d1 - d0| + max(|w0|, |w1|) h/3 of d0. Most pairs of one satellite are thousands
  // of km apart: this spares them the cubic.
  bool FarApart(std::size_t a, std::size_t b, std::size_t k, double reach) const {
    const std::size_t m = sats_.size();
    const std::size_t a0 = (k - first_) * m + a, a1 = a0 + m, b0 = (k - first_) * m + b, b1 = b0 + m;
    const V3 d0{x_[a0] - x_[b0], y_[a0] - y_[b0], z_[a0] - z_[b0]};
    const V3 d1{x_[a1] - x_[b1], y_[a1] - y_[b1], z_[a1] - z_[b1]};
    const V3 w0{vx_[a0] - vx_[b0], vy_[a0] - vy_[b0], vz_[a0] - vz_[b0]};
    const V3 w1{vx_[a1] - vx_[b1], vy_[a1] - vy_[b1], vz_[a1] - vz_[b1]};
    const double h = GridTime(k + 1) - GridTime(k);
    const double spread = Norm(d1 - d0) + std::sqrt(std::max(Dot(w0, w0), Dot(w1, w1))) * h / 3;
    return Norm(d0) > reach + spread;
  }

  // The brackets of grid step k.
  std::vector<Bracket> ScreenStep(std::size_t k) const {
    const double t0 = GridTime(k), t1 = GridTime(k + 1);
    const std::size_t m = sats_.size();
    const auto parts = static_cast<std::size_t>(parts_);
    // Kept by each thread from step to step: the work of one step needs no allocation.
    thread_local std::vector<Cubic> cubics;
    thread_local std::vector<char> valid;
    thread_local std::vector<Box> boxes;
    thread_local std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    cubics.resize(m), valid.resize(m), boxes.resize(m * parts);
    for (std::size_t s = 0; s < m; ++s) {
      valid[s] = t1 < validUntil_[s];
      // One satellite's pairs go straight to the test of their relative cubic, which costs
      // no more than the boxes.
      if (!valid[s] || q_.primary) continue;
      cubics[s] = CubicOf(s, k);
      const double pad = q_.missKm / 2 + bound_[s];
      for (std::size_t p = 0; p < parts; ++p) {
        const double u0 = static_cast<double>(p) / static_cast<double>(parts);
        const double u1 = static_cast<double>(p + 1) / static_cast<double>(parts);
        boxes[s * parts + p] = BoxOf(parts == 1 ? cubics[s] : Part(cubics[s], u0, u1), pad);
      }
    }
    pairs.clear();
    if (q_.primary) {
      if (valid[0])
        for (std::uint32_t s = 1; s < m; ++s)
          if (valid[s]) pairs.emplace_back(0, s);
    } else {
      BoxPairs(boxes, valid, pairs);
    }
    boxPairs_ += pairs.size();

    std::vector<Bracket> out;
    std::uint64_t within = 0;
    for (const auto& [a, b] : pairs) {
      const double reach = q_.missKm + bound_[a] + bound_[b];
      if (q_.primary && FarApart(a, b, k, reach)) continue;
      const Cubic rel = q_.primary ? Difference(CubicOf(a, k), CubicOf(b, k)) : Difference(cubics[a], cubics[b]);
      if (!ComesWithin(rel, reach, kDepth)) continue;
      ++within;
      double previous = 0;
      for (int i = 0; i <= kSamples; ++i) {
        const double u = static_cast<double>(i) / kSamples;
        const double f = Dot(At(rel, u), Slope(rel, u));
        if (i > 0 && previous < 0 && f >= 0) {
          const double u0 = static_cast<double>(i - 1) / kSamples;
          if (ComesWithin(Part(rel, u0, u), reach, kDepth))
            out.push_back({a, b, t0 + u0 * (t1 - t0), t0 + u * (t1 - t0), t0, t1});
        }
        previous = f;
      }
    }
    cubicPairs_ += within;
    brackets_ += out.size();
    return out;
  }

  // The pairs whose boxes (ScreenStep's) overlap in the same part of the
  // step, in space and in radius: each box goes into every cell of a hash it touches, a cell
  // being a cube of space and a band of radius, and a pair is taken in the one cell that holds
  // the low corner of the two boxes' common part.
  void BoxPairs(const std::vector<Box>& box, const std::vector<char>& valid,
                std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) const {
    const std::size_t m = sats_.size();
    const auto parts = static_cast<std::size_t>(parts_);
    // Cells no smaller than the boxes a large miss distance makes.
    const double inverse = 1 / std::max(o_.cellKm, 4 * q_.missKm);
    const double radialInverse = 1 / std::max(o_.radialCellKm, 2 * q_.missKm);
    thread_local std::vector<Entry> entries, sorted;
    thread_local std::vector<std::uint32_t> large;  // satellite * parts + part
    thread_local std::vector<std::uint32_t> start, slotOfEntry, next;
    entries.clear();
    large.clear();
    for (std::size_t s = 0; s < m; ++s) {
      if (!valid[s]) continue;
      for (std::size_t p = 0; p < parts; ++p) {
        const Box& b = box[s * parts + p];
        // A box over many cells (a satellite fast and far, or an odd element set) is paired
        // with every box directly instead.
        Entry e{static_cast<std::uint32_t>(s), static_cast<std::uint32_t>(p)};
        for (int k = 0; k < 3; ++k) e.lo[k] = Down(b.lo[k]), e.hi[k] = Up(b.hi[k]);
        e.lo[3] = Down(b.rLo), e.hi[3] = Up(b.rHi);
        // (The cells from the rounded box, as the cell of a pair's common part below.)
        double cells = std::floor(e.hi[3] * radialInverse) - std::floor(e.lo[3] * radialInverse) + 1;
        for (int k = 0; k < 3; ++k) cells *= std::floor(e.hi[k] * inverse) - std::floor(e.lo[k] * inverse) + 1;
        if (!(cells <= kMaxCellsPerBox)) {
          large.push_back(static_cast<std::uint32_t>(s * parts + p));
          continue;
        }
        const std::int32_t x0 = CellOf(e.lo[0], inverse), x1 = CellOf(e.hi[0], inverse);
        const std::int32_t y0 = CellOf(e.lo[1], inverse), y1 = CellOf(e.hi[1], inverse);
        const std::int32_t z0 = CellOf(e.lo[2], inverse), z1 = CellOf(e.hi[2], inverse);
        const std::int32_t r0 = CellOf(e.lo[3], radialInverse), r1 = CellOf(e.hi[3], radialInverse);
        for (std::int32_t cx = x0; cx <= x1; ++cx)
          for (std::int32_t cy = y0; cy <= y1; ++cy)
            for (std::int32_t cz = z0; cz <= z1; ++cz)
              for (std::int32_t cr = r0; cr <= r1; ++cr) {
                e.cell[0] = cx, e.cell[1] = cy, e.cell[2] = cz, e.cell[3] = cr;
                entries.push_back(e);
              }
      }
    }
    // Counting sort of the entries by their cell's slot in a table about twice their number.
    std::size_t slots = 1;
    while (slots < 2 * entries.size()) slots *= 2;
    auto slotOf = [&](const Entry& e) {
      std::uint64_t h = static_cast<std::uint32_t>(e.cell[0]) * 0x9E3779B97F4A7C15ull;
      h ^= static_cast<std::uint32_t>(e.cell[1]) * 0xC2B2AE3D27D4EB4Full;
      h ^= static_cast<std::uint32_t>(e.cell[2]) * 0x165667B19E3779F9ull;
      h ^= static_cast<std::uint32_t>(e.cell[3]) * 0x85EBCA77C2B2AE63ull;
      h ^= e.part * 0x27D4EB2F165667C5ull;
      return static_cast<std::size_t>((h ^ (h >> 29)) & (slots - 1));
    };
    start.assign(slots + 1, 0);
    slotOfEntry.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) ++start[(slotOfEntry[i] = static_cast<std::uint32_t>(slotOf(entries[i]))) + 1];
    for (std::size_t i = 0; i < slots; ++i) start[i + 1] += start[i];
    sorted.resize(entries.size());
    next.assign(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < entries.size(); ++i) sorted[next[slotOfEntry[i]]++] = entries[i];
    for (std::size_t slot = 0; slot < slots; ++slot) {
      const std::uint32_t begin = start[slot], end = start[slot + 1];
      for (std::uint32_t i = begin; i + 1 < end; ++i) {
        const Entry& e = sorted[i];
        for (std::uint32_t j = i + 1; j < end; ++j) {
          const Entry& f = sorted[j];
          if (!Overlap(e, f) || f.part != e.part || f.sat == e.sat || f.cell[0] != e.cell[0] ||
              f.cell[1] != e.cell[1] || f.cell[2] != e.cell[2] || f.cell[3] != e.cell[3])
            continue;
          bool home = CellOf(std::max(e.lo[3], f.lo[3]), radialInverse) == e.cell[3];
          for (int axis = 0; axis < 3 && home; ++axis)
            home = CellOf(std::max(e.lo[axis], f.lo[axis]), inverse) == e.cell[axis];
          if (home) pairs.emplace_back(std::min(e.sat, f.sat), std::max(e.sat, f.sat));
        }
      }
    }
    for (const std::uint32_t k : large) {
      const Box& be = box[k];
      const auto sat = static_cast<std::uint32_t>(k / parts);
      const std::size_t part = k % parts;
      for (std::uint32_t s = 0; s < m; ++s) {
        if (s == sat || !valid[s]) continue;
        if (Overlap(be, box[s * parts + part])) pairs.emplace_back(std::min(sat, s), std::max(sat, s));
      }
    }
    // One pair may overlap in several parts of the step.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  }

  // The pair's SGP4 states at t seconds from the start.
  struct PairState {
    bool ok = false;
    double rangeRate = 0, distance = 0, speed = 0;
  };
  PairState PairAt(std::uint32_t a, std::uint32_t b, double t) const {
    ++refineCalls_;
    if (t >= validUntil_[a] || t >= validUntil_[b] || t < 0 || t > span_) return {};
    const double f = fraction0_ + t / 86400;
    const sgp4::State sa = sats_[a].AtJD(jdWhole_, f), sb = sats_[b].AtJD(jdWhole_, f);
    if (sa.error != sgp4::kOk || sb.error != sgp4::kOk) return {};
    const V3 d{sa.r[0] - sb.r[0], sa.r[1] - sb.r[1], sa.r[2] - sb.r[2]};
    const V3 w{sa.v[0] - sb.v[0], sa.v[1] - sb.v[1], sa.v[2] - sb.v[2]};
    return {true, Dot(d, w), Norm(d), Norm(w)};
  }

  // The bracket's minimum on SGP4: the root of the range rate by false position (Illinois),
  // then the better of the two milliseconds around it.
  std::optional<Minimum> Refine(const Bracket& br) const {
    double ta = br.t0, tb = br.t1;
    const double width = tb - ta;
    PairState sa = PairAt(br.a, br.b, ta), sb = PairAt(br.a, br.b, tb);
    // The cubic's root lies within metres of SGP4's; near a sample the sign may differ there.
    for (int k = 0; k < 2 && sa.ok && sa.rangeRate >= 0 && ta > 0; ++k) sa = PairAt(br.a, br.b, ta = std::max(0.0, ta - width));
    for (int k = 0; k < 2 && sb.ok && sb.rangeRate < 0 && tb < span_; ++k)
      sb = PairAt(br.a, br.b, tb = std::min(span_, tb + width));
    // Where the range rate is nearly flat (pairs flying together) the cubic's root may stand far
    // from SGP4's; the grid step's ends, where the cubic's range rate is SGP4's own, then
    // bracket it whenever the step holds one root.
    if (!(sa.ok && sb.ok && sa.rangeRate < 0 && sb.rangeRate >= 0)) {
      sa = PairAt(br.a, br.b, ta = br.step0);
      sb = PairAt(br.a, br.b, tb = br.step1);
    }
    if (!sa.ok || !sb.ok || !(sa.rangeRate < 0 && sb.rangeRate >= 0)) return std::nullopt;
    double ga = sa.rangeRate, gb = sb.rangeRate;
    int side = 0;
    for (int i = 0; i < 100 && tb - ta > 1e-6; ++i) {
      double t = tb - gb * (tb - ta) / (gb - ga);
      if (!(t > ta && t < tb)) t = 0.5 * (ta + tb);
      const PairState s = PairAt(br.a, br.b, t);
      if (!s.ok) return std::nullopt;
      if (s.rangeRate < 0) {
        ta = t, ga = s.rangeRate;
        if (side == -1) gb /= 2;
        side = -1;
      } else {
        tb = t, gb = s.rangeRate;
        if (side == 1) ga /= 2;
        side = 1;
      }
    }
    const auto ms = static_cast<std::int64_t>(std::floor(0.5 * (ta + tb) * 1000));
    std::optional<Minimum> best;
    for (std::int64_t k : {ms, ms + 1}) {
      const double t = static_cast<double>(k) / 1000;
      if (!(t > 0 && t < span_)) continue;
      const PairState s = PairAt(br.a, br.b, t);
      if (s.ok && (!best || s.distance < best->missKm)) best = Minimum{br.a, br.b, k, s.distance, s.speed};
    }
    return best;
  }

  // The highest distance between two minima of a pair: the range rate's root from + to - by
  // halving; +infinity when SGP4 gives no state there.
  double PeakBetween(const Minimum& m1, const Minimum& m2) const {
    double lo = static_cast<double>(m1.ms) / 1000, hi = static_cast<double>(m2.ms) / 1000;
    for (int i = 0; i < 60 && hi - lo > 1e-6; ++i) {
      const double t = 0.5 * (lo + hi);
      const PairState s = PairAt(m1.a, m1.b, t);
      if (!s.ok) return kInf;
      (s.rangeRate > 0 ? lo : hi) = t;
    }
    const PairState s = PairAt(m1.a, m1.b, 0.5 * (lo + hi));
    return s.ok ? s.distance : kInf;
  }

  // The minima below the miss distance, one for each root, shallow ones merged, as events.
  void Finish(std::vector<Minimum>& minima, std::vector<Conjunction>& events) const {
    std::erase_if(minima, [&](const Minimum& m) { return !(m.missKm < q_.missKm); });
    std::sort(minima.begin(), minima.end(), [](const Minimum& l, const Minimum& r) {
      return std::tie(l.a, l.b, l.ms, l.missKm) < std::tie(r.a, r.b, r.ms, r.missKm);
    });
    std::vector<Minimum> kept;
    for (std::size_t i = 0; i < minima.size();) {
      std::size_t j = i;
      std::vector<Minimum> chain;
      for (; j < minima.size() && minima[j].a == minima[i].a && minima[j].b == minima[i].b; ++j) {
        // Two brackets that found the same root.
        if (!chain.empty() && minima[j].ms - chain.back().ms <= 1) {
          if (minima[j].missKm < chain.back().missKm) chain.back() = minima[j];
          continue;
        }
        chain.push_back(minima[j]);
      }
      for (std::size_t k = 0; k + 1 < chain.size();) {
        const double higher = std::max(chain[k].missKm, chain[k + 1].missKm);
        if (PeakBetween(chain[k], chain[k + 1]) - higher >= kProminenceKm) {
          ++k;
          continue;
        }
        chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(chain[k + 1].missKm < chain[k].missKm ? k : k + 1));
        if (k > 0) --k;
      }
      kept.insert(kept.end(), chain.begin(), chain.end());
      i = j;
    }
    for (const Minimum& m : kept) {
      Conjunction c;
      c.first = index_[m.a], c.second = index_[m.b];
      if (c.first > c.second) std::swap(c.first, c.second);
      c.tcaUnixMs = q_.startUnixSec * 1000 + m.ms;
      c.missKm = m.missKm, c.speedKmS = m.speedKmS;
      auto age = [&](std::size_t i) {
        const sgp4::Elements& e = elements_[i];
        return (jdWhole_ - e.epochJDWhole) + (fraction0_ - e.epochJDFraction) + static_cast<double>(m.ms) / 86400000.0;
      };
      c.daysSinceEpochFirst = age(c.first), c.daysSinceEpochSecond = age(c.second);
      events.push_back(c);
    }
    std::sort(events.begin(), events.end(), [](const Conjunction& l, const Conjunction& r) {
      return std::tie(l.tcaUnixMs, l.first, l.second) < std::tie(r.tcaUnixMs, r.first, r.second);
    });
  }

  std::span<const sgp4::Elements> elements_;
  const Query& q_;
  const Options& o_;
  double span_ = 0, jdWhole_ = 0, fraction0_ = 0, step_ = 0;
  std::size_t steps_ = 0;
  int parts_ = 1;

  // The satellites screened: their element-set index, propagator, cubic error bound and the
  // first grid instant SGP4 refused them (infinity: none yet).
  std::vector<std::size_t> index_;
  std::vector<sgp4::Propagator> sats_;
  std::vector<double> bound_, validUntil_;

  // One block of the grid, time-major; first_ is its first grid step.
  std::size_t first_ = 0;
  std::vector<double> x_, y_, z_, vx_, vy_, vz_;
  std::vector<int> error_;

  mutable std::atomic<std::uint64_t> boxPairs_{0}, cubicPairs_{0}, brackets_{0}, refineCalls_{0};
};

}  // namespace

Result Screen(std::span<const sgp4::Elements> elements, const Query& query, const Options& options) {
  return Screening(elements, query, options).Run();
}

}  // namespace n4::screening
