#pragma once
// Close approaches over the catalogue as a CSV table (UTF-8, LF, '.' decimals in every locale),
// one row per approach:
//   index_1,name_1,catalog_number_1,index_2,name_2,catalog_number_2,tca_utc,miss_km,
//   relative_speed_km_s,days_since_epoch_1,days_since_epoch_2
// Indexes are the 1-based catalogue records, index_1 < index_2; names without their padding
// blanks; catalogue numbers as written (alpha-5 kept); the time of closest approach ISO 8601
// UTC to the millisecond; miss distance (km) and relative speed (km/s) with 6 decimals; each
// element set's age at the TCA in days with 3. Rows by TCA, then index_1, then index_2. No
// approach: the header alone.

#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "app/Catalogue.h"
#include "screening/Screening.h"

namespace n4 {

// The screening of the catalogue's element sets with SGP4/SDP4; primary, when given, is the
// catalogue entry (1-based) whose pairs alone are screened. progress and stop as
// screening::Options.
screening::Result ScreenCatalogue(const Catalogue& catalogue, std::int64_t startUnixSec, double days, double missKm,
                                  std::optional<int> primary, const std::function<void(double)>& progress = {},
                                  std::stop_token stop = {});

// "2023-10-09T12:34:56.789Z" for UTC milliseconds since 1970.
std::string IsoUtcOfMillis(std::int64_t ms);

std::string ConjunctionsCsv(const Catalogue& catalogue, const std::vector<screening::Conjunction>& events);

// The catalogue entry (1-based) whose name, without its padding blanks, is `name` in any case;
// 0 when none is.
int FindByExactName(const Catalogue& catalogue, const std::string& name);

}  // namespace n4
