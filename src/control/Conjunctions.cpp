/*
 * Feeds the catalogue's element sets to the screening and turns the approaches it finds into CSV
 * text, with a name lookup beside them. Catalogue entries count from 1 and the screening's indexes
 * from 0, so ScreenCatalogue subtracts one on the way in and ConjunctionsCsv adds it back on the
 * way out. Nothing is kept between calls.
 */
#include "control/Conjunctions.h"

#include <cctype>

#include "control/Passes.h"
#include "control/Positions.h"
#include "orbit/Sgp4OrbitModel.h"

namespace n4 {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string IsoUtcOfMillis(std::int64_t ms) {
  // Division rounded down, so that instants before 1970 fall in the day they belong to: -1 ms
  // gives day -1 and leaves 86399999 ms, which is 23:59:59.999 on 1969-12-31.
  const std::int64_t day = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  return IsoUtcMillis(2440587.5 + static_cast<double>(day), static_cast<double>(ms - day * 86400000) / 86400000.0);
}

screening::Result ScreenCatalogue(const Catalogue& catalogue, std::int64_t startUnixSec, double days, double missKm,
                                  std::optional<int> primary, const std::function<void(double)>& progress,
                                  std::stop_token stop) {
  std::vector<sgp4::Elements> elements;
  elements.reserve(static_cast<std::size_t>(catalogue.count));
  // Entry i must land at position i - 1, since the approaches name their objects by position
  // alone.
  for (int i = 1; i <= catalogue.count; ++i) elements.push_back(Sgp4ElementsOf(catalogue[i]));
  screening::Query query{startUnixSec, days, missKm, std::nullopt};
  if (primary) query.primary = static_cast<std::size_t>(*primary - 1);
  screening::Options options;
  options.progress = progress;
  options.stop = std::move(stop);
  return screening::Screen(elements, query, options);
}

std::string ConjunctionsCsv(const Catalogue& catalogue, const std::vector<screening::Conjunction>& events) {
  std::string out =
      "index_1,name_1,catalog_number_1,index_2,name_2,catalog_number_2,tca_utc,miss_km,relative_speed_km_s,"
      "days_since_epoch_1,days_since_epoch_2\n";
  auto satellite = [&](std::size_t index) {
    const ElementSet& e = catalogue[static_cast<int>(index) + 1];
    return std::to_string(index + 1) + "," + CsvField(TrimmedName(e.name)) + "," + CsvField(e.catalogNumber) +
           ",";
  };
  for (const screening::Conjunction& c : events) {
    out += satellite(c.first) + satellite(c.second) + IsoUtcOfMillis(c.tcaUnixMs) + "," + FixedDecimals(c.missKm, 6) +
           "," + FixedDecimals(c.speedKmS, 6) + "," + FixedDecimals(c.daysSinceEpochFirst, 3) + "," +
           FixedDecimals(c.daysSinceEpochSecond, 3) + "\n";
  }
  return out;
}

// Trailing blanks and letter case are ignored on both sides; of several entries with the same name
// the lowest index wins.
int FindByExactName(const Catalogue& catalogue, const std::string& name) {
  const std::string wanted = Lower(TrimmedName(name));
  for (int i = 1; i <= catalogue.count; ++i)
    if (Lower(TrimmedName(catalogue[i].name)) == wanted) return i;
  return 0;
}

}  // namespace n4
