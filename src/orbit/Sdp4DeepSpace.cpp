// SDP4: the deep-space terms of orbits of 225 minutes or more. The Sun and the Moon, each
// on a fixed mean orbit, add secular rates and long-period periodics to the mean elements;
// orbits near the one-day and half-day periods resonate with the Earth's tesseral harmonics,
// integrated from the epoch in half-day steps (from kept checkpoints, see Sgp4Model.h).
#include <algorithm>
#include <cmath>

#include "orbit/Sgp4Model.h"

namespace n4::sgp4::detail {

namespace {

constexpr double kPi = kTwoPi / 2;

// The Sun's apparent orbit: eccentricity, mean motion (rad/min), strength (n_s^2 / n-scale)
// and its fixed orientation (ecliptic inclination, argument of perigee).
constexpr double kSunEcc = 0.01675;
constexpr double kSunMeanMotion = 1.19459e-5;
constexpr double kSunStrength = 2.9864797e-6;
constexpr double kSunSinIncl = 0.39785416, kSunCosIncl = 0.91744867;
constexpr double kSunSinArgp = -0.98088458, kSunCosArgp = 0.1945905;
// The Moon's orbit; its orientation follows the regression of its node (below).
constexpr double kMoonEcc = 0.05490;
constexpr double kMoonMeanMotion = 1.5835218e-4;
constexpr double kMoonStrength = 4.7968065e-7;

constexpr double kEarthRotation = 4.37526908801129966e-3;  // rad/min, sidereal
constexpr double kNoNodeTermsIncl = 5.2359877e-2;  // 3 deg: no lunar-solar node rate this near the equator

// Resonance integration: step (min), its square over two, and the phase constants of the
// tesseral harmonics (rad): one-day (2,2), (3,1), (3,3) and half-day (2,2), (3,2), (4,4),
// (5,2), (5,4).
constexpr double kStep = 720.0;
constexpr double kStepSqHalf = 259200.0;
constexpr double kFasx2 = 0.13130908, kFasx4 = 2.8843198, kFasx6 = 0.37448087;
constexpr double kG22 = 5.7686396, kG32 = 0.95240898, kG44 = 1.8014998, kG52 = 1.0508330, kG54 = 4.4108898;
// Tesseral harmonic coefficients (resonance strengths).
constexpr double kQ22 = 1.7891679e-6, kQ31 = 2.1460748e-6, kQ33 = 2.2123015e-7;
constexpr double kRoot22 = 1.7891679e-6, kRoot32 = 3.7393792e-7, kRoot44 = 7.3636953e-9;
constexpr double kRoot52 = 1.1428639e-7, kRoot54 = 2.1765803e-9;

// Half-day resonance eccentricity functions: G = c0 + c1 e + c2 e^2 + c3 e^3.
struct Cubic {
  double c0, c1, c2, c3;
};
struct HalfDayG {
  Cubic g211, g310, g322, g410, g422;
};
struct HalfDayG5 {
  Cubic g521, g532, g533;
};
// e <= 0.65 and above.
constexpr HalfDayG kHalfDayGLowE{{3.616, -13.2470, 16.2900, 0.0},
                                 {-19.302, 117.3900, -228.4190, 156.5910},
                                 {-18.9068, 109.7927, -214.6334, 146.5816},
                                 {-41.122, 242.6940, -471.0940, 313.9530},
                                 {-146.407, 841.8800, -1629.014, 1083.4350}};
constexpr HalfDayG kHalfDayGHighE{{-72.099, 331.819, -508.738, 266.724},
                                  {-346.844, 1582.851, -2415.925, 1246.113},
                                  {-342.585, 1554.908, -2366.899, 1215.972},
                                  {-1052.797, 4758.686, -7193.992, 3651.957},
                                  {-3581.690, 16178.110, -24462.770, 12422.520}};
// G520 over e <= 0.65, 0.65 < e <= 0.715 and e > 0.715.
constexpr Cubic kG520LowE{-532.114, 3017.977, -5740.032, 3708.2760};
constexpr Cubic kG520HighE{1464.74, -4664.75, 3763.64, 0.0};
constexpr Cubic kG520VeryHighE{-5149.66, 29936.92, -54087.36, 31324.56};
// G521, G532, G533 over e < 0.7 and above.
constexpr HalfDayG5 kHalfDayG5LowE{{-822.71072, 4568.6173, -8491.4146, 5337.524},
                                   {-853.66600, 4690.2500, -8624.7700, 5341.4},
                                   {-919.22770, 4988.6100, -9064.7700, 5542.21}};
constexpr HalfDayG5 kHalfDayG5HighE{{-51752.104, 218913.95, -309468.16, 146349.42},
                                    {-40023.880, 170470.89, -242699.48, 115605.82},
                                    {-37995.780, 161616.52, -229838.20, 109377.94}};

// A perturbing body's orbit seen from the satellite's: cos and sin of its argument of perigee
// (g), inclination to the equator (i) and of the satellite's node less the body's (h).
struct BodyOrbit {
  double cosG, sinG, cosI, sinI, cosH, sinH;
  double strength;
};

// The satellite's epoch orbit as the lunar-solar terms take it.
struct SatelliteOrbit {
  double cosI, sinI, cosArgp, sinArgp;
  double ecc, eccSq, beta, betaSq;  // beta = sqrt(1 - e^2)
  double meanMotion;                // rad/min
};

// The direction cosines (a), their rotations (x) and the Z and S functions of the lunar-solar
// expansion for one body.
struct BodyTerms {
  double s1, s2, s3, s4, s5, s6, s7;
  double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
};

BodyTerms Expand(const BodyOrbit& b, const SatelliteOrbit& sat) {
  const double a1 = b.cosG * b.cosH + b.sinG * b.cosI * b.sinH;
  const double a3 = -b.sinG * b.cosH + b.cosG * b.cosI * b.sinH;
  const double a7 = -b.cosG * b.sinH + b.sinG * b.cosI * b.cosH;
  const double a8 = b.sinG * b.sinI;
  const double a9 = b.sinG * b.sinH + b.cosG * b.cosI * b.cosH;
  const double a10 = b.cosG * b.sinI;
  const double a2 = sat.cosI * a7 + sat.sinI * a8;
  const double a4 = sat.cosI * a9 + sat.sinI * a10;
  const double a5 = -sat.sinI * a7 + sat.cosI * a8;
  const double a6 = -sat.sinI * a9 + sat.cosI * a10;

  const double x1 = a1 * sat.cosArgp + a2 * sat.sinArgp;
  const double x2 = a3 * sat.cosArgp + a4 * sat.sinArgp;
  const double x3 = -a1 * sat.sinArgp + a2 * sat.cosArgp;
  const double x4 = -a3 * sat.sinArgp + a4 * sat.cosArgp;
  const double x5 = a5 * sat.sinArgp;
  const double x6 = a6 * sat.sinArgp;
  const double x7 = a5 * sat.cosArgp;
  const double x8 = a6 * sat.cosArgp;

  const double eSq = sat.eccSq;
  BodyTerms z{};
  z.z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
  z.z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
  z.z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
  z.z1 = 3.0 * (a1 * a1 + a2 * a2) + z.z31 * eSq;
  z.z2 = 6.0 * (a1 * a3 + a2 * a4) + z.z32 * eSq;
  z.z3 = 3.0 * (a3 * a3 + a4 * a4) + z.z33 * eSq;
  z.z11 = -6.0 * a1 * a5 + eSq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
  z.z12 = -6.0 * (a1 * a6 + a3 * a5) + eSq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
  z.z13 = -6.0 * a3 * a6 + eSq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
  z.z21 = 6.0 * a2 * a5 + eSq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
  z.z22 = 6.0 * (a4 * a5 + a2 * a6) + eSq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
  z.z23 = 6.0 * a4 * a6 + eSq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
  z.z1 = z.z1 + z.z1 + sat.betaSq * z.z31;
  z.z2 = z.z2 + z.z2 + sat.betaSq * z.z32;
  z.z3 = z.z3 + z.z3 + sat.betaSq * z.z33;
  z.s3 = b.strength / sat.meanMotion;
  z.s2 = -0.5 * z.s3 / sat.beta;
  z.s4 = z.s3 * sat.beta;
  z.s1 = -15.0 * sat.ecc * z.s4;
  z.s5 = x1 * x3 + x2 * x4;
  z.s6 = x2 * x3 + x1 * x4;
  z.s7 = x2 * x4 - x1 * x3;
  return z;
}

// Coefficients of the body's long-period terms.
BodyPeriodics Periodics(const BodyTerms& z, double eccSq, double bodyEcc) {
  BodyPeriodics p{};
  p.e2 = 2.0 * z.s1 * z.s6;
  p.e3 = 2.0 * z.s1 * z.s7;
  p.i2 = 2.0 * z.s2 * z.z12;
  p.i3 = 2.0 * z.s2 * (z.z13 - z.z11);
  p.l2 = -2.0 * z.s3 * z.z2;
  p.l3 = -2.0 * z.s3 * (z.z3 - z.z1);
  p.l4 = -2.0 * z.s3 * (-21.0 - 9.0 * eccSq) * bodyEcc;
  p.gh2 = 2.0 * z.s4 * z.z32;
  p.gh3 = 2.0 * z.s4 * (z.z33 - z.z31);
  p.gh4 = -18.0 * z.s4 * bodyEcc;
  p.h2 = -2.0 * z.s2 * z.z22;
  p.h3 = -2.0 * z.s2 * (z.z23 - z.z21);
  p.ecc = bodyEcc;
  return p;
}

// Secular rates one body gives (per minute): eccentricity, inclination, mean anomaly,
// perigee (with the node's part still in it) and node (still times sin i).
struct BodyRates {
  double e, i, m, gh, h;
};

BodyRates Rates(const BodyTerms& z, double eccSq, double bodyMeanMotion, double incl) {
  BodyRates r{};
  r.e = z.s1 * bodyMeanMotion * z.s5;
  r.i = z.s2 * bodyMeanMotion * (z.z11 + z.z13);
  r.m = -bodyMeanMotion * z.s3 * (z.z1 + z.z3 - 14.0 - 6.0 * eccSq);
  r.gh = z.s4 * bodyMeanMotion * (z.z31 + z.z33 - 6.0);
  r.h = -bodyMeanMotion * z.s2 * (z.z21 + z.z23);
  if (incl < kNoNodeTermsIncl || incl > kPi - kNoNodeTermsIncl) r.h = 0.0;
  return r;
}

// One body's periodic deltas at t minutes: sum into the five outputs.
struct PeriodicDeltas {
  double e = 0, i = 0, l = 0, gh = 0, h = 0;
};

void AddBody(const BodyPeriodics& b, double t, PeriodicDeltas& d) {
  const double zm = b.meanAnomaly0 + b.meanMotion * t;
  const double zf = zm + 2.0 * b.ecc * std::sin(zm);  // true anomaly to first order in e
  const double sinZf = std::sin(zf);
  const double f2 = 0.5 * sinZf * sinZf - 0.25;
  const double f3 = -0.5 * sinZf * std::cos(zf);
  d.e += b.e2 * f2 + b.e3 * f3;
  d.i += b.i2 * f2 + b.i3 * f3;
  d.l += b.l2 * f2 + b.l3 * f3 + b.l4 * sinZf;
  d.gh += b.gh2 * f2 + b.gh3 * f3 + b.gh4 * sinZf;
  d.h += b.h2 * f2 + b.h3 * f3;
}

}  // namespace

DeepSpace::DeepSpace(const NearEarthRates& epoch) {
  SatelliteOrbit sat{};
  sat.cosI = std::cos(epoch.incl);
  sat.sinI = std::sin(epoch.incl);
  sat.cosArgp = std::cos(epoch.argp);
  sat.sinArgp = std::sin(epoch.argp);
  sat.ecc = epoch.ecc;
  sat.eccSq = epoch.ecc * epoch.ecc;
  sat.betaSq = 1.0 - sat.eccSq;
  sat.beta = std::sqrt(sat.betaSq);
  sat.meanMotion = epoch.meanMotion;
  const double cosNode = std::cos(epoch.node);
  const double sinNode = std::sin(epoch.node);

  // The Moon's orbit at the epoch: its node regresses once in 18.6 years; from it the
  // Moon's inclination to the equator, node and argument of perigee.
  const double day = epoch.epochDays1950 + 18261.5;  // days since 1900 Jan 0.5
  const double moonNode = std::fmod(4.5236020 - 9.2422029e-4 * day, kTwoPi);
  const double sinMoonNode = std::sin(moonNode), cosMoonNode = std::cos(moonNode);
  const double moonCosI = 0.91375164 - 0.03568096 * cosMoonNode;
  const double moonSinI = std::sqrt(1.0 - moonCosI * moonCosI);
  const double moonSinH = 0.089683511 * sinMoonNode / moonSinI;
  const double moonCosH = std::sqrt(1.0 - moonSinH * moonSinH);
  const double moonPerigeeLongitude = 5.8351514 + 0.0019443680 * day;
  double moonArgp = std::atan2(0.39785416 * sinMoonNode / moonSinI,
                               moonCosH * cosMoonNode + 0.91744867 * moonSinH * sinMoonNode);
  moonArgp = moonPerigeeLongitude + moonArgp - moonNode;

  const BodyOrbit sunOrbit{kSunCosArgp, kSunSinArgp, kSunCosIncl, kSunSinIncl, cosNode, sinNode, kSunStrength};
  const BodyOrbit moonOrbit{std::cos(moonArgp),
                            std::sin(moonArgp),
                            moonCosI,
                            moonSinI,
                            moonCosH * cosNode + moonSinH * sinNode,
                            sinNode * moonCosH - cosNode * moonSinH,
                            kMoonStrength};
  const BodyTerms sun = Expand(sunOrbit, sat);
  const BodyTerms moon = Expand(moonOrbit, sat);

  body[0] = Periodics(sun, sat.eccSq, kSunEcc);
  body[0].meanAnomaly0 = std::fmod(6.2565837 + 0.017201977 * day, kTwoPi);
  body[0].meanMotion = kSunMeanMotion;
  body[1] = Periodics(moon, sat.eccSq, kMoonEcc);
  body[1].meanAnomaly0 = std::fmod(4.7199672 + 0.22997150 * day - moonPerigeeLongitude, kTwoPi);
  body[1].meanMotion = kMoonMeanMotion;

  // Secular rates: the node's rate divided by sin i, and the perigee's less cos i times it.
  const BodyRates sunRates = Rates(sun, sat.eccSq, kSunMeanMotion, epoch.incl);
  const BodyRates moonRates = Rates(moon, sat.eccSq, kMoonMeanMotion, epoch.incl);
  double sunNodeRate = sunRates.h;
  if (sat.sinI != 0.0) sunNodeRate = sunNodeRate / sat.sinI;
  eccDot = sunRates.e + moonRates.e;
  inclDot = sunRates.i + moonRates.i;
  meanAnomalyDot = sunRates.m + moonRates.m;
  argpDot = sunRates.gh - sat.cosI * sunNodeRate + moonRates.gh;
  nodeDot = sunNodeRate;
  if (sat.sinI != 0.0) {
    argpDot = argpDot - sat.cosI / sat.sinI * moonRates.h;
    nodeDot = nodeDot + moonRates.h / sat.sinI;
  }

  // Resonance with the Earth's tesseral harmonics.
  const double n = epoch.meanMotion;
  if (n > 0.0034906585 && n < 0.0052359877) {
    resonance = 1;  // about one revolution a day
  } else if (n >= 8.26e-3 && n <= 9.24e-3 && epoch.ecc >= 0.5) {
    resonance = 2;  // about two a day, eccentric
  }
  if (resonance == 0) return;

  checkpoints = std::make_shared<ResonanceCheckpoints>();
  siderealAtEpoch = epoch.siderealAtEpoch;
  meanMotion0 = n;
  argp0 = epoch.argp;
  argpDotGravity = epoch.argpDot;
  const double invA = std::pow(n / kXke, kTwoThirds);  // 1 / semi-major axis, 1/earth radii
  const double cosI = sat.cosI, sinI = sat.sinI;
  const double cosISq = cosI * cosI;
  const double e = sat.ecc, eSq = sat.eccSq;
  if (resonance == 2) {
    // Eccentricity functions G(e) of the half-day terms, cubic fits over ranges of e.
    const double eCube = e * eSq;
    const auto g = [&](const Cubic& c) { return c.c0 + c.c1 * e + c.c2 * eSq + c.c3 * eCube; };
    const double g201 = -0.306 - (e - 0.64) * 0.440;
    const HalfDayG& fit = e <= 0.65 ? kHalfDayGLowE : kHalfDayGHighE;
    const double g211 = g(fit.g211), g310 = g(fit.g310), g322 = g(fit.g322), g410 = g(fit.g410),
                 g422 = g(fit.g422);
    const double g520 = g(e <= 0.65 ? kG520LowE : e > 0.715 ? kG520VeryHighE : kG520HighE);
    const HalfDayG5& fifth = e < 0.7 ? kHalfDayG5LowE : kHalfDayG5HighE;
    const double g521 = g(fifth.g521), g532 = g(fifth.g532), g533 = g(fifth.g533);
    // Inclination functions F(i).
    const double sinISq = sinI * sinI;
    const double f220 = 0.75 * (1.0 + 2.0 * cosI + cosISq);
    const double f221 = 1.5 * sinISq;
    const double f321 = 1.875 * sinI * (1.0 - 2.0 * cosI - 3.0 * cosISq);
    const double f322 = -1.875 * sinI * (1.0 + 2.0 * cosI - 3.0 * cosISq);
    const double f441 = 35.0 * sinISq * f220;
    const double f442 = 39.3750 * sinISq * sinISq;
    const double f522 = 9.84375 * sinI *
                        (sinISq * (1.0 - 2.0 * cosI - 5.0 * cosISq) + 0.33333333 * (-2.0 + 4.0 * cosI + 6.0 * cosISq));
    const double f523 = sinI * (4.92187512 * sinISq * (-2.0 - 4.0 * cosI + 10.0 * cosISq) +
                                6.56250012 * (1.0 + 2.0 * cosI - 3.0 * cosISq));
    const double f542 = 29.53125 * sinI * (2.0 - 8.0 * cosI + cosISq * (-12.0 + 8.0 * cosI + 10.0 * cosISq));
    const double f543 = 29.53125 * sinI * (-2.0 - 8.0 * cosI + cosISq * (12.0 + 8.0 * cosI - 10.0 * cosISq));

    // Amplitudes: 3 n^2 a^-l (l the degree) times the harmonic's coefficient, F and G.
    double scale = 3.0 * (n * n) * (invA * invA);
    double temp = scale * kRoot22;
    d2201 = temp * f220 * g201;
    d2211 = temp * f221 * g211;
    scale = scale * invA;
    temp = scale * kRoot32;
    d3210 = temp * f321 * g310;
    d3222 = temp * f322 * g322;
    scale = scale * invA;
    temp = 2.0 * scale * kRoot44;
    d4410 = temp * f441 * g410;
    d4422 = temp * f442 * g422;
    scale = scale * invA;
    temp = scale * kRoot52;
    d5220 = temp * f522 * g520;
    d5232 = temp * f523 * g532;
    temp = 2.0 * scale * kRoot54;
    d5421 = temp * f542 * g521;
    d5433 = temp * f543 * g533;
    lambda0 = std::fmod(epoch.meanAnomaly + epoch.node + epoch.node - siderealAtEpoch - siderealAtEpoch, kTwoPi);
    lambdaRate0 = epoch.meanAnomalyDot + meanAnomalyDot + 2.0 * (epoch.nodeDot + nodeDot - kEarthRotation) - n;
  } else {
    // One-day terms: eccentricity functions G and inclination functions F of the (2,2),
    // (3,1) and (3,3) harmonics.
    const double g200 = 1.0 + eSq * (-2.5 + 0.8125 * eSq);
    const double g310 = 1.0 + 2.0 * eSq;
    const double g300 = 1.0 + eSq * (-6.0 + 6.60937 * eSq);
    const double f220 = 0.75 * (1.0 + cosI) * (1.0 + cosI);
    const double f311 = 0.9375 * sinI * sinI * (1.0 + 3.0 * cosI) - 0.75 * (1.0 + cosI);
    double f330 = 1.0 + cosI;
    f330 = 1.875 * f330 * f330 * f330;
    del1 = 3.0 * n * n * invA * invA;
    del2 = 2.0 * del1 * f220 * g200 * kQ22;
    del3 = 3.0 * del1 * f330 * g300 * kQ33 * invA;
    del1 = del1 * f311 * g310 * kQ31 * invA;
    lambda0 = std::fmod(epoch.meanAnomaly + epoch.node + epoch.argp - siderealAtEpoch, kTwoPi);
    lambdaRate0 = epoch.meanAnomalyDot + (epoch.argpDot + epoch.nodeDot) - kEarthRotation + meanAnomalyDot +
                  argpDot + nodeDot - n;
  }
}

namespace {

// The resonance's rates at one state: of the mean motion (nDot), of the resonant angle
// (lambdaDot) and the mean motion's second derivative (nDDot).
struct ResonanceRates {
  double nDot, lambdaDot, nDDot;
};

ResonanceRates RatesAt(const DeepSpace& d, const ResonancePoint& p, double time) {
  const double lambda = p.lambda;
  ResonanceRates r{};
  if (d.resonance == 1) {
    r.nDot = d.del1 * std::sin(lambda - kFasx2) + d.del2 * std::sin(2.0 * (lambda - kFasx4)) +
             d.del3 * std::sin(3.0 * (lambda - kFasx6));
    r.lambdaDot = p.meanMotion + d.lambdaRate0;
    r.nDDot = d.del1 * std::cos(lambda - kFasx2) + 2.0 * d.del2 * std::cos(2.0 * (lambda - kFasx4)) +
              3.0 * d.del3 * std::cos(3.0 * (lambda - kFasx6));
    r.nDDot = r.nDDot * r.lambdaDot;
  } else {
    const double w = d.argp0 + d.argpDotGravity * time;  // perigee moves with gravity only here
    const double w2 = w + w;
    const double l2 = lambda + lambda;
    r.nDot = d.d2201 * std::sin(w2 + lambda - kG22) + d.d2211 * std::sin(lambda - kG22) +
             d.d3210 * std::sin(w + lambda - kG32) + d.d3222 * std::sin(-w + lambda - kG32) +
             d.d4410 * std::sin(w2 + l2 - kG44) + d.d4422 * std::sin(l2 - kG44) +
             d.d5220 * std::sin(w + lambda - kG52) + d.d5232 * std::sin(-w + lambda - kG52) +
             d.d5421 * std::sin(w + l2 - kG54) + d.d5433 * std::sin(-w + l2 - kG54);
    r.lambdaDot = p.meanMotion + d.lambdaRate0;
    r.nDDot = d.d2201 * std::cos(w2 + lambda - kG22) + d.d2211 * std::cos(lambda - kG22) +
              d.d3210 * std::cos(w + lambda - kG32) + d.d3222 * std::cos(-w + lambda - kG32) +
              d.d5220 * std::cos(w + lambda - kG52) + d.d5232 * std::cos(-w + lambda - kG52) +
              2.0 * (d.d4410 * std::cos(w2 + l2 - kG44) + d.d4422 * std::cos(l2 - kG44) +
                     d.d5421 * std::cos(w + l2 - kG54) + d.d5433 * std::cos(-w + l2 - kG54));
    r.nDDot = r.nDDot * r.lambdaDot;
  }
  return r;
}

// Whether the integration towards t passes the state after `steps` steps: from the epoch it
// stops at the first step count k with |t - k step| under a step, and that distance shrinks as
// k grows, so it passes `steps` when it did not stop one step before.
bool Passes(double t, double step, long steps) {
  return steps == 0 || std::fabs(t - static_cast<double>(steps - 1) * step) >= kStep;
}

}  // namespace

void DeepSpace::AddSecular(double t, MeanElements& m) const {
  m.ecc += eccDot * t;
  m.incl += inclDot * t;
  m.argp += argpDot * t;
  m.node += nodeDot * t;
  m.meanAnomaly += meanAnomalyDot * t;
  if (resonance == 0) return;

  // Resonant angle lambda and mean motion n, integrated from the epoch by Euler-Maclaurin
  // steps of half a day (second-order Taylor in the step), the last part of a step by the
  // same Taylor series. The integration starts from the checkpoint nearest t that it passes.
  using Checkpoints = ResonanceCheckpoints;
  const double theta = std::fmod(siderealAtEpoch + t * kEarthRotation, kTwoPi);
  const int direction = t > 0.0 ? 0 : 1;
  const double step = direction == 0 ? kStep : -kStep;
  Checkpoints& kept = *checkpoints;
  const std::lock_guard<std::mutex> lock(kept.mutex);
  std::vector<ResonancePoint>& coarse = kept.coarse[direction];
  if (coarse.empty()) coarse.push_back({lambda0, meanMotion0});

  const double stepsToT = std::fabs(t) / kStep;  // about the steps the integration takes
  long interval = static_cast<long>(
      std::min(static_cast<double>(coarse.size() - 1), std::floor(stepsToT / Checkpoints::kCoarseSteps)));
  while (interval > 0 && !Passes(t, step, interval * Checkpoints::kCoarseSteps)) --interval;
  long steps = interval * Checkpoints::kCoarseSteps;
  ResonancePoint point = coarse[static_cast<std::size_t>(interval)];
  const bool fineHere = kept.fineDirection == direction && kept.fineInterval == interval && !kept.fine.empty();
  if (fineHere) {
    long i = static_cast<long>(std::min(static_cast<double>(kept.fine.size() - 1),
                                        std::floor((stepsToT - static_cast<double>(steps)) / Checkpoints::kFineSteps)));
    i = std::max(i, 0L);
    while (i > 0 && !Passes(t, step, steps + i * Checkpoints::kFineSteps)) --i;
    steps += i * Checkpoints::kFineSteps;
    point = kept.fine[static_cast<std::size_t>(i)];
  } else {
    kept.fineDirection = direction;
    kept.fineInterval = interval;
    kept.fine.assign(1, point);
  }

  double time = static_cast<double>(steps) * step;
  ResonanceRates r{};
  for (;;) {
    r = RatesAt(*this, point, time);
    if (std::fabs(t - time) < kStep) break;
    point.lambda = point.lambda + r.lambdaDot * step + r.nDot * kStepSqHalf;
    point.meanMotion = point.meanMotion + r.nDot * step + r.nDDot * kStepSqHalf;
    time += step;
    ++steps;
    // Keep the states passed: a new coarse interval starts its fine states afresh.
    if (steps % Checkpoints::kFineSteps != 0) continue;
    if (steps % Checkpoints::kCoarseSteps == 0) {
      const auto j = static_cast<std::size_t>(steps / Checkpoints::kCoarseSteps);
      if (j == coarse.size()) coarse.push_back(point);
      kept.fineInterval = static_cast<long>(j);
      kept.fine.assign(1, point);
    } else if (kept.fine.size() == static_cast<std::size_t>((steps % Checkpoints::kCoarseSteps) / Checkpoints::kFineSteps)) {
      kept.fine.push_back(point);
    }
  }
  const double ft = t - time;
  const double nNow = point.meanMotion + r.nDot * ft + r.nDDot * ft * ft * 0.5;
  const double lambdaNow = point.lambda + r.lambdaDot * ft + r.nDot * ft * ft * 0.5;
  if (resonance == 2) {
    m.meanAnomaly = lambdaNow - 2.0 * m.node + 2.0 * theta;
  } else {
    m.meanAnomaly = lambdaNow - m.node - m.argp + theta;
  }
  const double nChange = nNow - meanMotion0;
  m.meanMotion = meanMotion0 + nChange;
}

void DeepSpace::AddPeriodics(double t, PeriodicElements& p) const {
  PeriodicDeltas d;
  AddBody(body[0], t, d);
  AddBody(body[1], t, d);
  p.incl += d.i;
  p.ecc += d.e;
  const double sinI = std::sin(p.incl);
  const double cosI = std::cos(p.incl);
  if (p.incl >= 0.2) {
    // Node and perigee directly: the node's term divided by sin i.
    const double dh = d.h / sinI;
    p.argp += d.gh - cosI * dh;
    p.node += dh;
    p.meanAnomaly += d.l;
    return;
  }
  // Low inclination (Lyddane): add the terms to the components sin i sin(node),
  // sin i cos(node) and to the longitude, which stay regular as sin i -> 0.
  const double sinNode = std::sin(p.node);
  const double cosNode = std::cos(p.node);
  const double alpha = sinI * sinNode + (d.h * cosNode + d.i * cosI * sinNode);
  const double beta = sinI * cosNode + (-d.h * sinNode + d.i * cosI * cosNode);
  const double longitude = p.meanAnomaly + p.argp + cosI * p.node + (d.l + d.gh - d.i * p.node * sinI);
  const double oldNode = p.node;
  p.node = std::atan2(alpha, beta);
  // Keep the node on the same turn as before.
  if (std::fabs(oldNode - p.node) > kPi) {
    p.node = p.node < oldNode ? p.node + kTwoPi : p.node - kTwoPi;
  }
  p.meanAnomaly += d.l;
  p.argp = longitude - p.meanAnomaly - cosI * p.node;
}

}  // namespace n4::sgp4::detail
