#include "display/Projection.h"

#include <cmath>

namespace n4::display {

Vec3 SurfacePoint(double latitudeDeg, double longitudeDeg, double radiusKm, double pi) {
  const double phi = latitudeDeg / 180 * pi;
  const double lambda = longitudeDeg / 180 * pi;
  const double cosPhi = std::cos(phi);
  return {radiusKm * cosPhi * std::sin(lambda), radiusKm * std::sin(phi), radiusKm * cosPhi * std::cos(lambda)};
}

}  // namespace n4::display
