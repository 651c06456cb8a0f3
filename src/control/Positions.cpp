#include "control/Positions.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "orbit/Geographic.h"
#include "orbit/Sgp4OrbitModel.h"

namespace n4 {
namespace {

// The shortest text that reads back as the same double (up to 17 significant digits), '.' as
// the decimal point whatever the locale.
void AppendNumber(std::string& out, double value) {
  char buffer[40];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, ec == std::errc() ? end : buffer);
}

}  // namespace

std::string TrimmedName(const std::string& name) {
  const std::size_t end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string IsoUtcMillis(double jdWhole, double jdFraction) {
  // Whole days since 1970-01-01 and the milliseconds of the day, rounded.
  std::int64_t days = std::llround(jdWhole - 2440587.5);
  std::int64_t ms = std::llround(jdFraction * 86400000.0);
  days += ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  ms -= (ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000)) * 86400000;
  // Civil date from days since 1970-01-01.
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  char text[160];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%03lldZ", static_cast<long long>(y),
                static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(ms / 3600000),
                static_cast<long long>(ms / 60000 % 60), static_cast<long long>(ms / 1000 % 60),
                static_cast<long long>(ms % 1000));
  return text;
}

std::string PositionsCsv(const Catalogue& catalogue, std::span<const SatState> states, const OrbitModel& model,
                         const PreparedSky& sky) {
  std::string out =
      "index,name,catalog_number,epoch_utc,status,x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s,latitude_deg,"
      "longitude_deg,height_km\n";
  const int last = std::min<int>(catalogue.count, static_cast<int>(states.size()) - 1);
  for (int i = 1; i <= last; ++i) {
    const ElementSet& e = catalogue[i];
    const SatState& s = states[static_cast<std::size_t>(i)];
    const sgp4::Elements epoch = Sgp4ElementsOf(e);
    const OrbitModel::Inertial inertial = model.InertialState(i, s);
    // No epoch where the model could not read the element set, nor where the catalogue read one
    // that no calendar date names.
    const bool dated =
        inertial.error != sgp4::kFieldOutOfRange && std::fabs(epoch.epochJDWhole + epoch.epochJDFraction) < 1e9;
    out += std::to_string(i) + "," + CsvField(TrimmedName(e.name)) + "," + CsvField(e.catalogNumber) + "," +
           (dated ? IsoUtcMillis(epoch.epochJDWhole, epoch.epochJDFraction) : std::string()) + ",";
    if (inertial.error != 0) {
      out += "model-error-" + std::to_string(inertial.error) + ",,,,,,,,,\n";
      continue;
    }
    double latitude = s.latitude, longitude = s.longitude;
    if (s.altitude < 0) {
      // Not drawn, so no ground point was kept this cycle: the one below its position.
      double x = s.spaceX, z = s.spaceZ;
      sky.turn.Undo(x, z);
      LAT_LON_3D(x, s.spaceY, z, latitude, longitude);
    }
    out += s.altitude < 0 ? "below-surface" : "ok";
    for (double v : inertial.r) out += ',', AppendNumber(out, v);
    for (double v : inertial.v) {
      out += ',';
      if (inertial.hasVelocity) AppendNumber(out, v);
    }
    for (double v : {latitude, longitude, s.altitude}) out += ',', AppendNumber(out, v);
    out += '\n';
  }
  return out;
}

}  // namespace n4
