#include "orbit/Kepler.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace n4 {

double M2E_set(double& M, double e) {
  if (M < 0) {
    M = M + 360;
  }
  double E = (M >= 0 && M <= 180) ? 90.0 : 270.0;
  // Thirty Newton steps on E - e sin E = M, in radians inside each step. Each step depends only
  // on E (M and e are fixed), so once a step returns E unchanged bit for bit every later step
  // would too, and stopping there gives the thirty-step result exactly.
  const double Mr = M * kPi / 180;
  for (int step = 0; step < 30; ++step) {
    const double Er = E * kPi / 180;
    const double next = (Er - (Mr - Er + e * std::sin(Er)) / (e * std::cos(Er) - 1)) * 180 / kPi;
    if (std::bit_cast<std::uint64_t>(next) == std::bit_cast<std::uint64_t>(E)) {
      break;
    }
    E = next;
  }
  return E;
}

double Acos(const double& x) {
  if (x == 0) {
    return kPi / 2;
  }
  if (x >= 1) {
    return 0;
  }
  if (x <= -1) {
    return kPi;
  }
  if (x > 0) {
    return std::atan(std::sqrt(1 - x * x) / x);
  }
  if (x < 0) {
    return std::atan(std::sqrt(1 - x * x) / x) + kPi;
  }
  return x;  // not a number
}

}  // namespace n4
