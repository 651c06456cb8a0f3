#pragma once
// The passes of one satellite over the landmark as a CSV table (UTF-8, LF, '.' decimals in
// every locale), one row per pass in time order:
//   satellite,aos_utc,aos_azimuth_deg,culmination_utc,culmination_elevation_deg,
//   culmination_azimuth_deg,los_utc,los_azimuth_deg,duration_s,visible
// Times ISO 8601 UTC to the tenth of a second; angles in degrees to 3 decimals; duration in
// seconds to the tenth; visible 1 or 0. A pass in progress at the start has empty AOS fields,
// one not over by the end empty LOS fields and an empty duration; a satellite above the
// minimum elevation for the whole window is one row with both empty. No pass: the header alone.

#include <string>

#include "sky/Sky.h"

namespace n4 {

std::string PassesCsv(const std::string& satelliteName, const sky::PassSearch& search);

// "2021-08-06T21:30:05.3Z": seconds since 1970-01-01 00:00 UT rounded to the tenth.
std::string IsoUtcTenths(double unixSec);

// A number with `decimals` decimals, '.' as the decimal point whatever the locale, never "-0.0".
std::string FixedDecimals(double value, int decimals);

// What the batch mode says about a search besides its rows, one line; empty when there is
// nothing to add (one or more passes, all found). modelError: SGP4's error code at the first
// instant without a position (sgp4::Error), which says why there is none.
std::string PassSearchNote(const std::string& satelliteName, const sky::PassSearch& search, const sky::PassQuery& query,
                           int modelError);

// The age of the satellite's element set at the search's start, one line: "ISS (ZARYA):
// elements 437 days old at 2026-12-14 00:00 UTC", with "; predictions beyond about two weeks
// are unreliable" when it is beyond two weeks either way.
std::string ElementAgeNote(const std::string& satelliteName, double ageDays, double atUnix);

}  // namespace n4
