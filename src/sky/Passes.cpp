// The pass search. The elevation of a satellite changes no faster than its speed over the
// ground divided by its range: over a stretch of time h in which the range cannot fall below
// rho, by at most L h with L = v / rho. So between two samples of elevation E0 and E1, both on
// the same side of the minimum elevation Em, the satellite provably stays on that side when
// |E0 - Em| + |E1 - Em| > L h. The scan steps so that this usually holds at once and halves any
// stretch for which it does not, down to a few milliseconds; a stretch that small with a change
// of side holds a rise or a set.

#include <algorithm>
#include <cmath>
#include <limits>
#include <stop_token>
#include <utility>

#include "sky/Sky.h"

namespace n4::sky {
namespace {

constexpr double kRadPerDeg = 3.14159265358979323846 / 180;
constexpr double kFinestSec = 0.004;    // rises and sets found to this
constexpr double kPeakSec = 0.005;      // culminations found to this
constexpr double kLostSec = 0.01;       // the first instant without a position, to this
constexpr double kSunlightStepSec = 5;  // sunlight and darkness looked at this often in a pass
constexpr int kMostSunlightLooks = 4000;

struct Sample {
  double t = 0;
  double elevationDeg = 0;
  double rangeKm = 0;
  EarthFixed position;
};

class Scan {
 public:
  Scan(const SatelliteTrack& track, const Observer& observer, const PassQuery& query, std::stop_token stop)
      : track_(track),
        topo_(observer),
        minDeg_(query.minElevationDeg),
        start_(query.startUnix),
        end_(query.startUnix + query.days * 86400),
        stop_(std::move(stop)) {
    speed_ = track.SpeedBoundKmS(start_, end_);
    const double period = track.PeriodSec();
    // Inside a pass at most a hundredth of a revolution between samples, so that every local
    // highest point of the pass shows among them.
    passStep_ = period > 0 ? std::max(period / 100, 1.0) : 60;
  }

  PassSearch Run() {
    Sample cur;
    if (!(speed_ > 0) || !Eval(start_, cur)) {
      result_.outcome = PassOutcome::NoPosition;
      result_.lostUnix = start_;
      return result_;
    }
    const bool startedAbove = Above(cur);
    if (startedAbove) Open(cur, false);
    while (cur.t < end_ && !lost_) {
      if (stop_.stop_requested()) return Cancelled();
      const double b = std::min(cur.t + Step(cur), end_);
      Sample next;
      if (!Eval(b, next)) {
        // The window now ends at the last instant with a position.
        Sample last;
        if (Eval(FindLoss(cur.t, b), last) && last.t > cur.t) Walk(cur, last);
        break;
      }
      if (!Walk(cur, next)) break;
      cur = next;
    }
    if (cancelled_) return Cancelled();
    const bool wholeWindow = startedAbove && open_ && result_.passes.empty() && !lost_;
    if (open_) Close(std::nullopt);
    if (lost_) {
      result_.outcome = PassOutcome::NoPosition;
      result_.lostUnix = lostAt_;
    } else if (wholeWindow) {
      result_.outcome = PassOutcome::AlwaysAbove;
    }
    return result_;
  }

 private:
  bool Eval(double t, Sample& s) const {
    s.t = t;
    if (!track_.EarthFixedAt(t, s.position)) return false;
    s.elevationDeg = topo_.ElevationDeg(s.position, s.rangeKm);
    return std::isfinite(s.elevationDeg);
  }
  bool Above(const Sample& s) const { return s.elevationDeg >= minDeg_; }

  // Asked to stop: the passes over so far, without the one under way.
  PassSearch Cancelled() {
    result_.outcome = PassOutcome::Cancelled;
    return result_;
  }
  double Margin(const Sample& s) const { return std::abs(s.elevationDeg - minDeg_) * kRadPerDeg; }

  // A step after which the far end is likely to be provably on the same side.
  double Step(const Sample& s) const {
    double h = 1.8 * Margin(s) * s.rangeKm / speed_;
    if (open_) h = std::min(h, passStep_);
    return std::max(h, 1.0);
  }

  // True when the satellite cannot change side between a and b.
  bool Clear(const Sample& a, const Sample& b) const {
    if (Above(a) != Above(b)) return false;
    const double h = b.t - a.t;
    const double lowestRange = (a.rangeKm + b.rangeKm - speed_ * h) / 2;
    if (!(lowestRange > 0)) return false;
    return Margin(a) + Margin(b) > speed_ / lowestRange * h;
  }

  // The stretch from a (already taken in) to b: its rises and sets, and its samples for the
  // passes. False when the model gave no position inside it.
  bool Walk(const Sample& a, const Sample& b) {
    if (stop_.stop_requested()) {
      cancelled_ = true;
      return false;
    }
    if (Clear(a, b)) {
      Take(b);
      return true;
    }
    if (b.t - a.t <= kFinestSec) {
      if (Above(a) != Above(b)) Cross(a, b);
      Take(b);
      return true;
    }
    Sample mid;
    if (!Eval((a.t + b.t) / 2, mid)) {
      lost_ = true;
      lostAt_ = mid.t;
      return false;
    }
    return Walk(a, mid) && Walk(mid, b);
  }

  // The rise or set between two samples a few milliseconds apart.
  void Cross(const Sample& a, const Sample& b) {
    const double fa = a.elevationDeg - minDeg_, fb = b.elevationDeg - minDeg_;
    Sample at;
    const double t = fa == fb ? b.t : a.t + (b.t - a.t) * fa / (fa - fb);
    if (!Eval(t, at)) at = Above(b) ? b : a;
    if (Above(b)) {
      Open(at, true);
    } else {
      samples_.push_back(at);
      Close(at);
    }
  }

  void Take(const Sample& s) {
    if (open_) samples_.push_back(s);
  }

  void Open(const Sample& s, bool rise) {
    open_ = true;
    pass_ = Pass{};
    if (rise) {
      pass_.aosUnix = s.t;
      pass_.aosAzimuthDeg = topo_.LookAt(s.position).azimuthDeg;
    }
    samples_.assign(1, s);
  }

  void Close(const std::optional<Sample>& set) {
    open_ = false;
    if (set) {
      pass_.losUnix = set->t;
      pass_.losAzimuthDeg = topo_.LookAt(set->position).azimuthDeg;
    }
    Culminate();
    pass_.visible = Visible(samples_.front().t, samples_.back().t);
    result_.passes.push_back(pass_);
    samples_.clear();
  }

  // The highest point among the local highest points of the samples, each refined by a
  // golden-section search between its neighbours.
  void Culminate() {
    const std::size_t n = samples_.size();
    Sample best = samples_.front();
    for (std::size_t i = 0; i < n; ++i) {
      const double e = samples_[i].elevationDeg;
      const bool left = i == 0 || e >= samples_[i - 1].elevationDeg;
      const bool right = i + 1 == n || e >= samples_[i + 1].elevationDeg;
      if (!left || !right) continue;
      const Sample peak = Refine(samples_[i == 0 ? 0 : i - 1], samples_[i], samples_[i + 1 == n ? i : i + 1]);
      if (peak.elevationDeg > best.elevationDeg) best = peak;
    }
    const Look look = topo_.LookAt(best.position);
    pass_.culminationUnix = best.t;
    pass_.culminationElevationDeg = look.elevationDeg;
    pass_.culminationAzimuthDeg = look.azimuthDeg;
  }

  Sample Refine(const Sample& lo, const Sample& mid, const Sample& hi) const {
    constexpr double kGolden = 0.6180339887498949;
    Sample best = mid;
    double a = lo.t, b = hi.t;
    Sample x1, x2;
    auto eval = [&](double t, Sample& s) {
      if (!Eval(t, s)) s.elevationDeg = -std::numeric_limits<double>::infinity();
      if (s.elevationDeg > best.elevationDeg) best = s;
    };
    eval(b - kGolden * (b - a), x1);
    eval(a + kGolden * (b - a), x2);
    while (b - a > kPeakSec) {
      if (x1.elevationDeg < x2.elevationDeg) {
        a = x1.t;
        x1 = x2;
        eval(a + kGolden * (b - a), x2);
      } else {
        b = x2.t;
        x2 = x1;
        eval(b - kGolden * (b - a), x1);
      }
    }
    return best;
  }

  // Sunlit while the sun is below -6 deg at the landmark, at some moment of [from, to].
  bool Visible(double from, double to) const {
    const double span = to - from;
    const double step = std::max(kSunlightStepSec, span / kMostSunlightLooks);
    const int looks = static_cast<int>(std::ceil(span / step));
    for (int k = 0; k <= looks; ++k) {
      const double t = std::min(from + k * step, to);
      const EarthFixed sun = SunDirection(t);
      if (!(topo_.DirectionElevationDeg(sun) < kVisibleSunBelowDeg)) continue;
      Sample s;
      if (Eval(t, s) && Above(s) && Sunlit(s.position, sun)) return true;
    }
    return false;
  }

  // A position at `good`, none at `bad`: the first instant without one is kept, and the last
  // instant found with one is returned.
  double FindLoss(double good, double bad) {
    Sample s;
    while (bad - good > kLostSec) {
      const double mid = (good + bad) / 2;
      (Eval(mid, s) ? good : bad) = mid;
    }
    lost_ = true;
    lostAt_ = bad;
    return good;
  }

  const SatelliteTrack& track_;
  Topocentric topo_;
  double minDeg_, start_, end_;
  std::stop_token stop_;
  double speed_ = 0, passStep_ = 60;
  bool open_ = false, lost_ = false, cancelled_ = false;
  double lostAt_ = 0;
  Pass pass_;
  std::vector<Sample> samples_;
  PassSearch result_;
};

}  // namespace

PassSearch FindPasses(const SatelliteTrack& track, const Observer& observer, const PassQuery& query,
                      std::stop_token stop) {
  return Scan(track, observer, query, std::move(stop)).Run();
}

}  // namespace n4::sky
