#pragma once
// The satellites' positions of the last cycle as a CSV table (UTF-8, LF, '.' decimals in every
// locale), one row per catalogue entry in catalogue order:
//   index,name,catalog_number,epoch_utc,status,x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s,
//   latitude_deg,longitude_deg,height_km
// epoch_utc is empty where the model could not read the element set (model-error-7) or for an
// epoch no date can name; status is ok, below-surface (drawn nowhere, counted as debris) or
// model-error-N (the orbit model's error code N; the value fields are then empty). Position
// and velocity are the model's inertial ones (TEME for SGP4; the space frame and no velocity
// for the Keplerian model); latitude (geocentric), longitude (-180, 180] and height above the
// sphere are those the windows draw.

#include <span>
#include <string>

#include "app/Catalogue.h"
#include "orbit/Frames.h"
#include "orbit/OrbitModel.h"
#include "orbit/SatState.h"

namespace n4 {

std::string PositionsCsv(const Catalogue& catalogue, std::span<const SatState> states, const OrbitModel& model,
                         const PreparedSky& sky);

// A CSV field: as it is, or in double quotes (quotes doubled) when it holds a comma, a quote or
// a line break.
std::string CsvField(std::string_view text);

// A satellite's name without the blanks that pad it.
std::string TrimmedName(const std::string& name);

// "2021-08-06T12:30:00.000Z" for a Julian date (UTC) in whole days and a fraction, to the
// millisecond.
std::string IsoUtcMillis(double jdWhole, double jdFraction);

}  // namespace n4
