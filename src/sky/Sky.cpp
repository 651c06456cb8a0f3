#include "sky/Sky.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "orbit/Constants.h"
#include "orbit/Geographic.h"
#include "orbit/KeplerState.h"
#include "orbit/Propagator.h"
#include "orbit/SiderealTime.h"
#include "orbit/Sgp4.h"
#include "orbit/Sgp4OrbitModel.h"
#include "sky/SolarCoordinates.h"
#include "sky/SunPlace.h"

namespace n4::sky {
namespace {

constexpr double kDeg = kPi / 180;
constexpr double kUnixEpochJD = 2440587.5;
constexpr double kMuKm3PerS2 = 398600.4418;          // the Earth's gravitational parameter
constexpr double kEarthSpinRadPerS = 7.2921159e-5;   // the Earth's rotation relative to the stars

double Dot(const EarthFixed& a, const EarthFixed& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Norm(const EarthFixed& a) { return std::sqrt(Dot(a, a)); }
EarthFixed Minus(const EarthFixed& a, const EarthFixed& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// The program's axes from the usual Earth-fixed ones (X to longitude 0, Y to 90 E, Z north).
EarthFixed FromXyz(double X, double Y, double Z) { return {Y, Z, X}; }

// The fastest the satellite can move over the ground: its speed at perigee (vis-viva) plus the
// Earth's turn at apogee, for the highest mean motion the window can reach, with a margin for
// the model's perturbations of the mean elements.
double SpeedBound(double meanMotionRevPerDay, double ecc) {
  if (!(meanMotionRevPerDay > 0)) return 0;
  const double n = meanMotionRevPerDay * 2 * kPi / 86400;  // rad/s
  const double a = std::cbrt(kMuKm3PerS2 / (n * n));
  const double e = std::min(std::max(ecc, 0.0) * 1.05 + 0.01, 0.999);
  const double perigeeSpeed = std::sqrt(kMuKm3PerS2 * (1 + e) / (a * (1 - e)));
  return 1.15 * perigeeSpeed + 1.05 * kEarthSpinRadPerS * a * (1 + e);
}

double HighestMeanMotion(const ElementSet& e, double fromUnix, double toUnix) {
  const double days = std::max(std::abs(UnixToJD(fromUnix) - e.epochJD), std::abs(UnixToJD(toUnix) - e.epochJD));
  return e.meanMotion + 2 * std::abs(e.nDot) * days;
}

// The same for SGP4 from what the model itself uses, so that no field it leaves aside (the
// mean-motion derivatives) can make the bound, and with it the search's time, grow: the mean
// motion, eccentricity and semi-major axis as far as its drag terms can take them between
// the two instants. The model gives no position under the Earth's surface, so only orbits
// whose apogee is above it count (an orbit decaying within the window counts until then), and
// no speed above the escape speed there. The speed at perigee, with 2% for the short-period
// terms, plus the Earth's turn at apogee (of the eccentricity raised as for the perigee).
double Sgp4SpeedBound(const ElementSet& e, const sgp4::Propagator& propagator, double fromUnix, double toUnix) {
  constexpr double kModelEarthKm = 6378.135;  // SGP4's Earth radius (WGS-72)
  if (!(e.meanMotion > 0)) return 0;
  const sgp4::Propagator::DragReach reach = propagator.DragReachBetween(
      (UnixToJD(fromUnix) - e.epochJD) * 1440, (UnixToJD(toUnix) - e.epochJD) * 1440);
  const double n0 = e.meanMotion * 2 * kPi / 86400;  // rad/s
  const double a0 = std::cbrt(kMuKm3PerS2 / (n0 * n0));
  const double n = n0 * reach.meanMotionFactor;
  const double ecc = std::min(std::max(e.ecc + reach.eccentricityRise, 0.0) * 1.05 + 0.01, 0.999);
  const double lowestA = std::max(std::isfinite(n) ? std::cbrt(kMuKm3PerS2 / (n * n)) : 0.0, kModelEarthKm / (1 + ecc));
  const double perigeeSpeed = std::min(std::sqrt(kMuKm3PerS2 * (1 + ecc) / (lowestA * (1 - ecc))),
                                       std::sqrt(2 * kMuKm3PerS2 / kModelEarthKm));
  return 1.02 * perigeeSpeed + kEarthSpinRadPerS * a0 * reach.semiMajorFactor * (1 + ecc);
}

class Sgp4Track final : public SatelliteTrack {
 public:
  explicit Sgp4Track(const ElementSet& elements) : elements_(elements), propagator_(elements) {}

  bool EarthFixedAt(double unixSec, EarthFixed& out) const override {
    const UtcInstant t = UtcInstant::FromUnix(unixSec);
    const OrbitState s = propagator_.At(t);
    if (s.error != sgp4::kOk) return false;
    sgp4::EarthRotation(GreenwichSiderealDeg(t.JD())).ToEarthFixed(s.r, out.x, out.y, out.z);
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
  }
  double PeriodSec() const override { return elements_.meanMotion > 0 ? 86400 / elements_.meanMotion : 0; }
  double SpeedBoundKmS(double fromUnix, double toUnix) const override {
    // The search's steps, and so the last digits of its times, follow the bound: it is the
    // Keplerian model's figure (which takes in the element set's mean-motion derivative) as
    // long as that lies between SGP4's own bound and half as much again, else the nearer end.
    const double model = Sgp4SpeedBound(elements_, propagator_.Model(), fromUnix, toUnix);
    const double steps = SpeedBound(HighestMeanMotion(elements_, fromUnix, toUnix), elements_.ecc);
    return steps >= model ? std::min(steps, 1.5 * model) : model;
  }
  int ModelErrorAt(double unixSec) const override { return propagator_.At(UtcInstant::FromUnix(unixSec)).error; }

 private:
  ElementSet elements_;
  Sgp4Propagator propagator_;
};

class KeplerTrack final : public SatelliteTrack {
 public:
  KeplerTrack(const ElementSet& elements, EarthRotation rotation) : elements_(elements), rotation_(rotation) {}

  bool EarthFixedAt(double unixSec, EarthFixed& out) const override {
    const double jd = UnixToJD(unixSec);
    // The drawing's arithmetic with no turn since the start and no tilt: its space frame is
    // then the Earth-fixed one.
    const PreparedSky sky = Prepare(SkyAngles{SiderealAngleDeg(jd, rotation_), 0, 0});
    kepler::Derived d;
    if (!kepler::EntryState(kepler::CycleValuesFor(jd), sky, elements_, d) || d.below) return false;
    out = {d.spaceX, d.spaceY, d.spaceZ};
    return true;
  }
  double PeriodSec() const override { return elements_.meanMotion > 0 ? 86400 / elements_.meanMotion : 0; }
  double SpeedBoundKmS(double fromUnix, double toUnix) const override {
    return SpeedBound(HighestMeanMotion(elements_, fromUnix, toUnix), elements_.ecc);
  }

 private:
  ElementSet elements_;
  EarthRotation rotation_;
};

}  // namespace

EarthFixed ObserverPosition(const Observer& o) {
  const double lat = o.latitudeDeg * kDeg, lon = o.longitudeDeg * kDeg, h = o.heightM / 1000;
  const double e2 = kWgs84Flattening * (2 - kWgs84Flattening);
  const double sinLat = std::sin(lat), cosLat = std::cos(lat);
  const double N = kWgs84EquatorialKm / std::sqrt(1 - e2 * sinLat * sinLat);
  return FromXyz((N + h) * cosLat * std::cos(lon), (N + h) * cosLat * std::sin(lon), (N * (1 - e2) + h) * sinLat);
}

Topocentric::Topocentric(const Observer& o) : position_(ObserverPosition(o)) {
  const double lat = o.latitudeDeg * kDeg, lon = o.longitudeDeg * kDeg;
  const double sinLat = std::sin(lat), cosLat = std::cos(lat), sinLon = std::sin(lon), cosLon = std::cos(lon);
  east_ = FromXyz(-sinLon, cosLon, 0);
  north_ = FromXyz(-sinLat * cosLon, -sinLat * sinLon, cosLat);
  up_ = FromXyz(cosLat * cosLon, cosLat * sinLon, sinLat);
}

Look Topocentric::LookAt(const EarthFixed& target) const {
  const EarthFixed d = Minus(target, position_);
  Look look;
  look.rangeKm = Norm(d);
  if (look.rangeKm == 0) return look;
  look.elevationDeg = std::asin(std::clamp(Dot(d, up_) / look.rangeKm, -1.0, 1.0)) / kDeg;
  double az = std::atan2(Dot(d, east_), Dot(d, north_)) / kDeg;
  if (az < 0) az += 360;
  if (az >= 360) az -= 360;
  look.azimuthDeg = az;
  return look;
}

double Topocentric::ElevationDeg(const EarthFixed& target, double& rangeKm) const {
  const EarthFixed d = Minus(target, position_);
  rangeKm = Norm(d);
  if (rangeKm == 0) return 90;
  return std::asin(std::clamp(Dot(d, up_) / rangeKm, -1.0, 1.0)) / kDeg;
}

double Topocentric::DirectionElevationDeg(const EarthFixed& direction) const {
  const double length = Norm(direction);
  if (length == 0) return 0;
  return std::asin(std::clamp(Dot(direction, up_) / length, -1.0, 1.0)) / kDeg;
}

Look LookAt(const Observer& observer, const EarthFixed& target) { return Topocentric(observer).LookAt(target); }

double UnixToJD(double unixSec) { return kUnixEpochJD + unixSec / 86400; }

EarthFixed EarthFixedOf(const SatState& s, const PreparedSky& sky) {
  // The inverse of the turn about y in EarthFixedToSpaceAndView.
  double x = s.spaceX, z = s.spaceZ;
  sky.turn.Undo(x, z);
  return {x, s.spaceY, z};
}

std::unique_ptr<SatelliteTrack> MakeTrack(OrbitModelKind model, const ElementSet& elements, EarthRotation rotation) {
  if (model == OrbitModelKind::Sgp4) return std::make_unique<Sgp4Track>(elements);
  return std::make_unique<KeplerTrack>(elements, rotation);
}

std::unique_ptr<SatelliteTrack> MakeSkyTrack(const ElementSet& elements) { return std::make_unique<Sgp4Track>(elements); }

const char* ModelErrorText(int code) {
  switch (code) {
    case sgp4::kMeanEccentricity: return "平均離心率が 0 から 1 の範囲にありません";
    case sgp4::kMeanMotion: return "平均運動が 0 以下です";
    case sgp4::kPerturbedEccentricity: return "月と太陽の摂動を加えた離心率が 0 から 1 の範囲にありません";
    case sgp4::kSemiLatusRectum: return "半直弦が負になります";
    case sgp4::kDecayed: return "落下しています (地心距離が地球半径未満)";
    case sgp4::kFieldOutOfRange: return "軌道要素の値が2行形式で書ける範囲にありません";
    default: return "SGP4 が位置を計算できません";
  }
}

EarthFixed SunDirection(double unixSec) {
  const double jd = UnixToJD(unixSec);
  const SolarCoordinates sun = SolarCoordinatesAt(jd);
  // The sub-solar point: latitude the declination, longitude the right ascension less the
  // Greenwich sidereal time.
  const double lat = sun.declinationDeg * kDeg, lon = (sun.rightAscensionDeg - GreenwichSiderealDeg(jd)) * kDeg;
  return FromXyz(std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat));
}

bool Sunlit(const EarthFixed& r, const EarthFixed& sun) {
  const double along = Dot(r, sun);
  if (along >= 0) return true;  // on the sun's side of the Earth
  const EarthFixed across{r.x - along * sun.x, r.y - along * sun.y, r.z - along * sun.z};
  return Dot(across, across) > kWgs84EquatorialKm * kWgs84EquatorialKm;
}

GroundPoint GroundPointOf(const EarthFixed& p) {
  GroundPoint g;
  LAT_LON_3D(p.x, p.y, p.z, g.latitudeDeg, g.longitudeDeg);
  return g;
}

std::vector<TrackPoint> GroundTrack(const SatelliteTrack& track, double unixSec, double revsBack, double revsAhead,
                                    int pointsPerRev) {
  std::vector<TrackPoint> out;
  const double period = track.PeriodSec();
  if (!(period > 0) || pointsPerRev < 1) return out;
  const int first = -static_cast<int>(std::ceil(revsBack * pointsPerRev));
  const int last = static_cast<int>(std::ceil(revsAhead * pointsPerRev));
  out.reserve(static_cast<std::size_t>(last - first + 1));
  for (int k = first; k <= last; ++k) {
    TrackPoint p;
    p.unixSec = unixSec + period * k / pointsPerRev;
    EarthFixed r;
    p.has = track.EarthFixedAt(p.unixSec, r);
    if (p.has) p.ground = GroundPointOf(r);
    out.push_back(p);
  }
  return out;
}

std::vector<GroundPoint> Footprint(const EarthFixed& position, double minElevationDeg, int points) {
  std::vector<GroundPoint> out;
  const double r = Norm(position);
  const double R = kEarthRadiusKm;
  if (!(r > R) || points < 3) return out;
  // Earth-central angle from the sub-satellite point to where the satellite stands at the
  // elevation: lambda = acos(R cos(E) / r) - E.
  const double E = minElevationDeg * kDeg;
  const double lambda = std::acos(std::clamp(R * std::cos(E) / r, -1.0, 1.0)) - E;
  if (!(lambda > 0)) return out;
  const EarthFixed c{position.x / r, position.y / r, position.z / r};
  // Two unit vectors across the centre direction.
  EarthFixed u = std::abs(c.y) < 0.9 ? EarthFixed{c.z, 0, -c.x} : EarthFixed{0, -c.z, c.y};
  const double lu = Norm(u);
  u = {u.x / lu, u.y / lu, u.z / lu};
  const EarthFixed w{c.y * u.z - c.z * u.y, c.z * u.x - c.x * u.z, c.x * u.y - c.y * u.x};
  const double cl = std::cos(lambda), sl = std::sin(lambda);
  out.reserve(static_cast<std::size_t>(points) + 1);
  for (int k = 0; k <= points; ++k) {
    const double a = 2 * kPi * (k % points) / points;
    const double ca = std::cos(a), sa = std::sin(a);
    out.push_back(GroundPointOf({cl * c.x + sl * (ca * u.x + sa * w.x), cl * c.y + sl * (ca * u.y + sa * w.y),
                                 cl * c.z + sl * (ca * u.z + sa * w.z)}));
  }
  return out;
}

}  // namespace n4::sky
