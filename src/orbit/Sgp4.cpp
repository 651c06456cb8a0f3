// SGP4: preparation of an element set and the near-Earth propagation (secular gravity and
// drag, long-period J3 terms, Kepler's equation, short-period J2 terms). The deep-space
// additions are in Sdp4DeepSpace.cpp.
#include "orbit/Sgp4.h"

#include <cmath>
#include <initializer_list>

#include "orbit/SiderealTime.h"
#include "orbit/Sgp4Model.h"

namespace n4::sgp4 {

using namespace detail;

namespace {

constexpr double kDeepSpacePeriodMin = 225.0;  // orbits this long or longer get SDP4
constexpr double kSimpleDragPerigeeKm = 220.0; // below this perigee height only C1 drag terms

// The epochs a two-digit year names: 0 h of 1 January 1957 to 0 h of day 366 of 2056, as
// Julian dates.
constexpr double kFirstEpochJD = 2435839.5;
constexpr double kLastEpochJD = 2471998.5 + 365.0;

// Density function parameters of the drag model: s (km above the surface, the reference
// height 78 km) and (q0 - s)^4 with q0 = 120 km, in earth radii.
constexpr double kDensityS = 78.0 / kEarthRadiusKm + 1.0;
const double kDensityQ0MinusS4 = std::pow((120.0 - 78.0) / kEarthRadiusKm, 4);

// J3 long-period coefficient of the mean longitude, -J3/J2 sin i (3 + 5 cos i) / (4 (1 + cos i)),
// with the division kept finite for i = 180 deg.
double LongitudeJ3Cof(double sinI, double cosI) {
  const double onePlusCos = std::fabs(cosI + 1.0) > 1.5e-12 ? cosI + 1.0 : 1.5e-12;
  return -0.25 * kJ3OverJ2 * sinI * (3.0 + 5.0 * cosI) / onePlusCos;
}

// (s, c) = (sin a, cos a) turned into (sin(a + d), cos(a + d)) by the Taylor series of sin d
// and cos d to d^6, which for |d| <= 0.01 is exact to double precision; a larger d is refused
// (false, s and c unchanged), for the caller to evaluate directly. The short-period terms and
// the last Newton steps of Kepler's equation are such small turns, and this saves their sine
// and cosine.
bool TurnBySmallAngle(double d, double& s, double& c) {
  if (!(std::fabs(d) <= 0.01)) return false;
  const double d2 = d * d;
  const double sinD = d * (1.0 - d2 / 6.0 * (1.0 - d2 / 20.0));
  const double cosD = 1.0 - d2 / 2.0 * (1.0 - d2 / 12.0 * (1.0 - d2 / 30.0));
  const double turned = s * cosD + c * sinD;
  c = c * cosD - s * sinD;
  s = turned;
  return true;
}

bool Within(double value, double low, double high) { return value >= low && value <= high; }

// The rule of OutOfRangeField for every field but the eccentricity and the mean motion, which
// have error codes of their own.
const char* OrientationOrTimeOutOfRange(const Elements& e) {
  if (!Within(e.epochJDWhole, kFirstEpochJD, kLastEpochJD) || e.epochJDWhole - 0.5 != std::floor(e.epochJDWhole) ||
      !(e.epochJDFraction >= 0 && e.epochJDFraction < 1))
    return "epoch";
  if (!(std::fabs(e.nDot) < 1)) return "mean-motion derivative";
  if (!(std::fabs(e.nDDot) < 1e9)) return "second derivative of the mean motion";
  if (!(std::fabs(e.bstar) < 1e9)) return "drag term";
  if (!Within(e.inclDeg, 0, 180)) return "inclination";
  if (!Within(e.raanDeg, 0, 360)) return "node";
  if (!Within(e.argpDeg, 0, 360)) return "argument of perigee";
  if (!Within(e.meanAnomalyDeg, 0, 360)) return "mean anomaly";
  return nullptr;
}

}  // namespace

const char* OutOfRangeField(const Elements& e) {
  if (const char* field = OrientationOrTimeOutOfRange(e)) return field;
  if (!(e.ecc >= 0 && e.ecc < 1)) return "eccentricity";
  if (!(e.meanMotion > 0 && e.meanMotion < 100)) return "mean motion";
  return nullptr;
}

Propagator::Propagator(const Elements& el) : epochJDWhole_(el.epochJDWhole), epochJDFraction_(el.epochJDFraction) {
  bstar_ = el.bstar;
  ecc0_ = el.ecc;
  incl0_ = el.inclDeg * kDegToRad;
  node0_ = el.raanDeg * kDegToRad;
  argp0_ = el.argpDeg * kDegToRad;
  meanAnomaly0_ = el.meanAnomalyDeg * kDegToRad;
  if (OrientationOrTimeOutOfRange(el)) {
    initError_ = kFieldOutOfRange;
    return;
  }
  if (!(el.meanMotion > 0) || !std::isfinite(el.meanMotion)) {
    initError_ = kMeanMotion;
    return;
  }
  if (!(el.ecc >= 0 && el.ecc < 1)) {
    initError_ = kMeanEccentricity;
    return;
  }
  if (OutOfRangeField(el)) {  // a mean motion of 100 rev/day or more
    initError_ = kFieldOutOfRange;
    return;
  }
  const double kozaiMotion = el.meanMotion / (kMinutesPerDay / kTwoPi);  // rad/min

  // The element sets' mean motion is Kozai's, which carries the J2 secular change of the
  // period; Brouwer's mean motion follows by one iteration on the semi-major axis.
  cosIncl0_ = std::cos(incl0_);
  sinIncl0_ = std::sin(incl0_);
  const double cosI2 = cosIncl0_ * cosIncl0_;
  const double eccSq = ecc0_ * ecc0_;
  const double betaSq = 1.0 - eccSq;  // 1 - e^2
  const double beta = std::sqrt(betaSq);
  {
    const double a1 = std::pow(kXke / kozaiMotion, kTwoThirds);
    const double d1 = 0.75 * kJ2 * (3.0 * cosI2 - 1.0) / (beta * betaSq);
    double delta = d1 / (a1 * a1);
    const double a0 = a1 * (1.0 - delta * delta - delta * (1.0 / 3.0 + 134.0 * delta * delta / 81.0));
    delta = d1 / (a0 * a0);
    meanMotion_ = kozaiMotion / (1.0 + delta);
  }
  const double n0 = meanMotion_;
  const double a0 = std::pow(kXke / n0, kTwoThirds);
  semiMajor0_ = a0;
  const double con42 = 1.0 - 5.0 * cosI2;
  con41_ = -con42 - cosI2 - cosI2;  // 3 cos^2 i - 1
  x1mth2_ = 1.0 - cosI2;
  x7thm1_ = 7.0 * cosI2 - 1.0;
  const double p0 = a0 * betaSq;  // semi-latus rectum
  const double perigeeRadius = a0 * (1.0 - ecc0_);
  const bool deepSpace = kTwoPi / n0 >= kDeepSpacePeriodMin;

  // Drag model's density parameter s: lowered for perigees under 156 km (and fixed at 20 km
  // under 98 km), with (q0 - s)^4 to match.
  double s = kDensityS;
  double q0MinusS4 = kDensityQ0MinusS4;
  const double perigeeKm = (perigeeRadius - 1.0) * kEarthRadiusKm;
  if (perigeeKm < 156.0) {
    double sKm = perigeeKm - 78.0;
    if (perigeeKm < 98.0) sKm = 20.0;
    q0MinusS4 = std::pow((120.0 - sKm) / kEarthRadiusKm, 4);
    s = sKm / kEarthRadiusKm + 1.0;
  }

  const double pInvSq = 1.0 / (p0 * p0);
  const double xi = 1.0 / (a0 - s);
  eta_ = a0 * ecc0_ * xi;
  const double etaSq = eta_ * eta_;
  const double eEta = ecc0_ * eta_;
  const double psiSq = std::fabs(1.0 - etaSq);
  const double coef = q0MinusS4 * std::pow(xi, 4);
  const double coef1 = coef / std::pow(psiSq, 3.5);

  // Drag coefficients C1..C5 of the secular decay of a, e, M and the perigee.
  const double c2 = coef1 * n0 *
                    (a0 * (1.0 + 1.5 * etaSq + eEta * (4.0 + etaSq)) +
                     0.375 * kJ2 * xi / psiSq * con41_ * (8.0 + 3.0 * etaSq * (8.0 + etaSq)));
  c1_ = bstar_ * c2;
  double c3 = 0.0;
  if (ecc0_ > 1.0e-4) c3 = -2.0 * coef * xi * kJ3OverJ2 * n0 * sinIncl0_ / ecc0_;
  c4_ = 2.0 * n0 * coef1 * a0 * betaSq *
        (eta_ * (2.0 + 0.5 * etaSq) + ecc0_ * (0.5 + 2.0 * etaSq) -
         kJ2 * xi / (a0 * psiSq) *
             (-3.0 * con41_ * (1.0 - 2.0 * eEta + etaSq * (1.5 - 0.5 * eEta)) +
              0.75 * x1mth2_ * (2.0 * etaSq - eEta * (1.0 + etaSq)) * std::cos(2.0 * argp0_)));
  c5_ = 2.0 * coef1 * a0 * betaSq * (1.0 + 2.75 * (etaSq + eEta) + eEta * etaSq);

  // Secular rates of M, argument of perigee and node from J2 (first and second order) and J4.
  const double cosI4 = cosI2 * cosI2;
  const double temp1 = 1.5 * kJ2 * pInvSq * n0;
  const double temp2 = 0.5 * temp1 * kJ2 * pInvSq;
  const double temp3 = -0.46875 * kJ4 * pInvSq * pInvSq * n0;
  meanAnomalyDot_ = n0 + 0.5 * temp1 * beta * con41_ + 0.0625 * temp2 * beta * (13.0 - 78.0 * cosI2 + 137.0 * cosI4);
  argpDot_ = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7.0 - 114.0 * cosI2 + 395.0 * cosI4) +
             temp3 * (3.0 - 36.0 * cosI2 + 49.0 * cosI4);
  const double nodeDot1 = -temp1 * cosIncl0_;
  nodeDot_ = nodeDot1 + (0.5 * temp2 * (4.0 - 19.0 * cosI2) + 2.0 * temp3 * (3.0 - 7.0 * cosI2)) * cosIncl0_;

  omgCof_ = bstar_ * c3 * std::cos(argp0_);
  xmCof_ = 0.0;
  if (ecc0_ > 1.0e-4) xmCof_ = -kTwoThirds * coef * bstar_ / eEta;
  nodeCof_ = 3.5 * betaSq * nodeDot1 * c1_;
  t2cof_ = 1.5 * c1_;
  xlCof_ = LongitudeJ3Cof(sinIncl0_, cosIncl0_);
  ayCof_ = -0.5 * kJ3OverJ2 * sinIncl0_;
  const double delM0Root = 1.0 + eta_ * std::cos(meanAnomaly0_);
  delM0_ = delM0Root * delM0Root * delM0Root;
  sinM0_ = std::sin(meanAnomaly0_);

  simpleDrag_ = perigeeRadius < kSimpleDragPerigeeKm / kEarthRadiusKm + 1.0 || deepSpace;
  if (deepSpace) {
    NearEarthRates epoch{};
    epoch.epochDays1950 = epochJDWhole_ + epochJDFraction_ - 2433281.5;
    epoch.siderealAtEpoch = GreenwichSiderealDeg(epochJDWhole_ + epochJDFraction_) * kDegToRad;
    epoch.ecc = ecc0_;
    epoch.incl = incl0_;
    epoch.node = node0_;
    epoch.argp = argp0_;
    epoch.meanAnomaly = meanAnomaly0_;
    epoch.meanMotion = n0;
    epoch.meanAnomalyDot = meanAnomalyDot_;
    epoch.argpDot = argpDot_;
    epoch.nodeDot = nodeDot_;
    deep_ = std::make_shared<const DeepSpace>(epoch);
  }
  if (!simpleDrag_) {
    // Higher powers of time in the drag decay of a and the mean longitude.
    const double c1Sq = c1_ * c1_;
    d2_ = 4.0 * a0 * xi * c1Sq;
    const double temp = d2_ * xi * c1_ / 3.0;
    d3_ = (17.0 * a0 + s) * temp;
    d4_ = 0.5 * temp * a0 * xi * (221.0 * a0 + 31.0 * s) * c1_;
    t3cof_ = d2_ + 2.0 * c1Sq;
    t4cof_ = 0.25 * (3.0 * d3_ + c1_ * (12.0 * d2_ + 10.0 * c1Sq));
    t5cof_ = 0.2 * (3.0 * d4_ + 12.0 * c1_ * d3_ + 6.0 * d2_ * d2_ + 15.0 * c1Sq * (2.0 * d2_ + c1Sq));
  }

  // The epoch itself must propagate: a set that fails there fails everywhere.
  initError_ = Evaluate(0.0).error;
}

State Propagator::At(double minutesSinceEpoch) const {
  if (initError_ != kOk || !std::isfinite(minutesSinceEpoch)) {
    State failed;
    failed.error = initError_ != kOk ? initError_ : kFieldOutOfRange;
    return failed;
  }
  return Evaluate(minutesSinceEpoch);
}

State Propagator::AtJD(double jdWhole, double jdFraction) const {
  return At((jdWhole - epochJDWhole_) * kMinutesPerDay + (jdFraction - epochJDFraction_) * kMinutesPerDay);
}

State Propagator::Evaluate(double t) const {
  State out;

  // Secular gravity and drag.
  const double t2 = t * t;
  const double meanAnomalyGravity = meanAnomaly0_ + meanAnomalyDot_ * t;
  const double argpGravity = argp0_ + argpDot_ * t;
  MeanElements m{ecc0_, incl0_, argpGravity, node0_ + nodeDot_ * t + nodeCof_ * t2, meanAnomalyGravity, meanMotion_};
  double tempA = 1.0 - c1_ * t;      // semi-major axis decay factor (squared below)
  double tempE = bstar_ * c4_ * t;   // eccentricity decay
  double tempL = t2cof_ * t2;        // mean longitude gain, per unit mean motion
  if (!simpleDrag_) {
    const double delOmega = omgCof_ * t;
    const double sinMG = std::sin(meanAnomalyGravity), cosMG = std::cos(meanAnomalyGravity);
    const double delMRoot = 1.0 + eta_ * cosMG;
    const double delM = xmCof_ * (delMRoot * delMRoot * delMRoot - delM0_);
    const double shift = delOmega + delM;
    m.meanAnomaly = meanAnomalyGravity + shift;
    m.argp = argpGravity - shift;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    tempA = tempA - d2_ * t2 - d3_ * t3 - d4_ * t4;
    double sinM = sinMG, cosM = cosMG;
    if (!TurnBySmallAngle(shift, sinM, cosM)) sinM = std::sin(m.meanAnomaly);
    tempE = tempE + bstar_ * c5_ * (sinM - sinM0_);
    tempL = tempL + t3cof_ * t3 + t4 * (t4cof_ + t * t5cof_);
  }

  double a;  // semi-major axis, earth radii
  if (deep_) {
    deep_->AddSecular(t, m);
    if (m.meanMotion <= 0.0) {
      out.error = kMeanMotion;
      return out;
    }
    a = std::pow(kXke / m.meanMotion, kTwoThirds) * tempA * tempA;
  } else {
    a = semiMajor0_ * tempA * tempA;
  }
  const double n = kXke / (a * std::sqrt(a));
  double ecc = m.ecc - tempE;
  if (ecc >= 1.0 || ecc < -0.001) {
    out.error = kMeanEccentricity;
    return out;
  }
  if (ecc < 1.0e-6) ecc = 1.0e-6;
  PeriodicElements p{ecc, m.incl, m.node, m.argp, m.meanAnomaly + meanMotion_ * tempL};

  double sinI = sinIncl0_, cosI = cosIncl0_;
  double xlCof = xlCof_, ayCof = ayCof_, con41 = con41_, x1mth2 = x1mth2_, x7thm1 = x7thm1_;
  if (deep_) {
    // The low-inclination lunar-solar terms compare node angles: reduce the angles to one turn,
    // through the mean longitude.
    const double meanLongitude = std::fmod(p.meanAnomaly + p.argp + p.node, kTwoPi);
    p.node = std::fmod(p.node, kTwoPi);
    p.argp = std::fmod(p.argp, kTwoPi);
    p.meanAnomaly = std::fmod(meanLongitude - p.argp - p.node, kTwoPi);
    deep_->AddPeriodics(t, p);
    if (p.incl < 0.0) {
      p.incl = -p.incl;
      p.node += kTwoPi / 2;
      p.argp -= kTwoPi / 2;
    }
    if (p.ecc < 0.0 || p.ecc > 1.0) {
      out.error = kPerturbedEccentricity;
      return out;
    }
    // The inclination functions follow the perturbed inclination.
    sinI = std::sin(p.incl);
    cosI = std::cos(p.incl);
    ayCof = -0.5 * kJ3OverJ2 * sinI;
    xlCof = LongitudeJ3Cof(sinI, cosI);
    const double cosI2 = cosI * cosI;
    con41 = 3.0 * cosI2 - 1.0;
    x1mth2 = 1.0 - cosI2;
    x7thm1 = 7.0 * cosI2 - 1.0;
  }

  // Long-period J3 terms, in the eccentricity vector (axN, ayN) and the mean longitude.
  const double sinArgp = std::sin(p.argp), cosArgp = std::cos(p.argp);
  const double axN = p.ecc * cosArgp;
  double temp = 1.0 / (a * (1.0 - p.ecc * p.ecc));
  const double ayN = p.ecc * sinArgp + temp * ayCof;
  const double longitude = p.meanAnomaly + p.argp + p.node + temp * xlCof * axN;

  // Kepler's equation in the eccentric longitude E + argp, by up to ten Newton steps limited to
  // 0.95 rad, until a step is under 1e-12 rad; sinE and cosE are those the last step was
  // computed with. The mean longitude u less the node is first brought to within a turn by
  // whole turns (as exactly as its own rounding; the iteration needs no exact range).
  const double uTurns = (longitude - p.node) / kTwoPi;
  const double u = (uTurns - std::floor(uTurns)) * kTwoPi;
  double eo1 = u;
  double sinE = std::sin(eo1), cosE = std::cos(eo1);
  for (int k = 0; k < 10; ++k) {
    double step = (u - ayN * cosE + axN * sinE - eo1) / (1.0 - cosE * axN - sinE * ayN);
    if (std::fabs(step) >= 0.95) step = step > 0 ? 0.95 : -0.95;
    eo1 += step;
    if (std::fabs(step) < 1.0e-12 || k == 9) break;
    if (!TurnBySmallAngle(step, sinE, cosE)) {
      sinE = std::sin(eo1);
      cosE = std::cos(eo1);
    }
  }

  // Osculating radius, its rate and the transverse velocity term, and the argument of latitude
  // (as its sine and cosine) from E; then their short-period J2 terms, and those of the node
  // and the inclination.
  const double eCosE = axN * cosE + ayN * sinE;
  const double eSinE = axN * sinE - ayN * cosE;
  const double el2 = axN * axN + ayN * ayN;
  const double pl = a * (1.0 - el2);
  if (pl < 0.0) {
    out.error = kSemiLatusRectum;
    return out;
  }
  const double rl = a * (1.0 - eCosE);
  const double rDotL = std::sqrt(a) * eSinE / rl;
  const double rvDotL = std::sqrt(pl) / rl;
  const double betaL = std::sqrt(1.0 - el2);
  temp = eSinE / (1.0 + betaL);
  const double sinU = a / rl * (sinE - ayN - axN * temp);
  const double cosU = a / rl * (cosE - axN + ayN * temp);
  const double sin2u = (cosU + cosU) * sinU;
  const double cos2u = 1.0 - 2.0 * sinU * sinU;
  temp = 1.0 / pl;
  const double temp1 = 0.5 * kJ2 * temp;
  const double temp2 = temp1 * temp;

  const double radius = rl * (1.0 - 1.5 * temp2 * betaL * con41) + 0.5 * temp1 * x1mth2 * cos2u;
  const double suShift = -0.25 * temp2 * x7thm1 * sin2u;  // argument of latitude
  const double node = p.node + 1.5 * temp2 * cosI * sin2u;
  const double inclShift = 1.5 * temp2 * cosI * sinI * cos2u;
  const double radialVelocity = rDotL - n * temp1 * x1mth2 * sin2u / kXke;
  const double transverseVelocity = rvDotL + n * temp1 * (x1mth2 * cos2u + 1.5 * con41) / kXke;

  // Orientation: unit vectors along the radius (u) and across it in the orbit plane (v).
  // (sinU, cosU) is the unit vector of the argument of latitude, which the short-period term
  // turns; likewise the inclination.
  double sinSu = sinU, cosSu = cosU;
  if (!TurnBySmallAngle(suShift, sinSu, cosSu)) {
    const double su = std::atan2(sinU, cosU) + suShift;
    sinSu = std::sin(su);
    cosSu = std::cos(su);
  }
  double sinIncl = sinI, cosIncl = cosI;
  if (!TurnBySmallAngle(inclShift, sinIncl, cosIncl)) {
    sinIncl = std::sin(p.incl + inclShift);
    cosIncl = std::cos(p.incl + inclShift);
  }
  const double sinNode = std::sin(node), cosNode = std::cos(node);
  const double xmx = -sinNode * cosIncl;
  const double xmy = cosNode * cosIncl;
  const double ux = xmx * sinSu + cosNode * cosSu;
  const double uy = xmy * sinSu + sinNode * cosSu;
  const double uz = sinIncl * sinSu;
  const double vx = xmx * cosSu - cosNode * sinSu;
  const double vy = xmy * cosSu - sinNode * sinSu;
  const double vz = sinIncl * cosSu;

  out.r[0] = radius * ux * kEarthRadiusKm;
  out.r[1] = radius * uy * kEarthRadiusKm;
  out.r[2] = radius * uz * kEarthRadiusKm;
  out.v[0] = (radialVelocity * ux + transverseVelocity * vx) * kKmPerSecond;
  out.v[1] = (radialVelocity * uy + transverseVelocity * vy) * kKmPerSecond;
  out.v[2] = (radialVelocity * uz + transverseVelocity * vz) * kKmPerSecond;
  // Mean elements the drag terms have carried out of the Earth's reach, or arithmetic that has
  // left the finite numbers, give no position.
  bool bound = a < kMaxSemiMajor;
  for (int i = 0; i < 3; ++i) bound = bound && std::isfinite(out.r[i]) && std::isfinite(out.v[i]);
  if (!bound) {
    State none;
    none.error = kMeanEccentricity;
    return none;
  }
  if (radius < 1.0) out.error = kDecayed;
  return out;
}

namespace {

// The range of c t^k for t in [from, to].
struct Range {
  double low = 0, high = 0;
};
Range TermRange(double c, int k, double from, double to) {
  const double a = std::pow(from, k), b = std::pow(to, k);
  Range powers{std::fmin(a, b), std::fmax(a, b)};
  if (k % 2 == 0 && from < 0 && to > 0) powers.low = 0;
  return c >= 0 ? Range{c * powers.low, c * powers.high} : Range{c * powers.high, c * powers.low};
}

// The range of the sum of c[k] t^(k+1) for t in [from, to] (each term's range added).
Range PowerSeriesRange(std::initializer_list<double> c, double from, double to) {
  Range sum;
  int k = 1;
  for (const double ck : c) {
    const Range term = TermRange(ck, k++, from, to);
    sum.low += term.low;
    sum.high += term.high;
  }
  return sum;
}

}  // namespace

Propagator::DragReach Propagator::DragReachBetween(double fromMinutes, double toMinutes) const {
  DragReach reach;
  if (initError_ != kOk) return reach;
  const double from = std::fmin(fromMinutes, toMinutes), to = std::fmax(fromMinutes, toMinutes);
  // a = a0 tempA^2 and n = n0 / tempA^3, tempA = 1 - (C1 t + D2 t^2 + D3 t^3 + D4 t^4).
  const Range loss = PowerSeriesRange({c1_, d2_, d3_, d4_}, from, to);
  const double lowestA = 1 - loss.high, highestA = 1 - loss.low;
  // The mean longitude gains n0 (T2 t^2 + ... + T5 t^5): its rate, over the secular mean anomaly's.
  const Range gain = PowerSeriesRange({2 * t2cof_, 3 * t3cof_, 4 * t4cof_, 5 * t5cof_}, from, to);
  const double longitudeFactor = 1 + std::fmax(gain.high, 0.0) * meanMotion_ / std::fabs(meanAnomalyDot_);
  const double motionFactor = lowestA > 0 ? 1 / (lowestA * lowestA * lowestA) : HUGE_VAL;
  reach.meanMotionFactor = std::isfinite(longitudeFactor) ? std::fmax(motionFactor, longitudeFactor) : HUGE_VAL;
  // Past the instant tempA reaches zero the satellite is down: only the side before counts.
  reach.semiMajorFactor = highestA > 0 ? highestA * highestA : 0;
  // e = e0 - B* C4 t - B* C5 (sin M - sin M0).
  const double farthest = std::fmax(std::fabs(from), std::fabs(to));
  reach.eccentricityRise = std::fabs(bstar_ * c4_) * farthest + (simpleDrag_ ? 0.0 : 2 * std::fabs(bstar_ * c5_));
  return reach;
}

EarthRotation::EarthRotation(double gmstDeg) {
  const double theta = gmstDeg * kDegToRad;
  turn_ = {std::sin(theta), std::cos(theta)};
}

void TemeToEarthFixed(const double teme[3], double gmstDeg, double& x, double& y, double& z) {
  EarthRotation(gmstDeg).ToEarthFixed(teme, x, y, z);
}

}  // namespace n4::sgp4
