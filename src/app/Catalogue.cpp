#include "app/Catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/Language.h"
#include "app/FieldReader.h"
#include "app/FileError.h"
#include "app/LenientNumber.h"
#include "app/TextEncoding.h"
#include "app/ThreeLineText.h"
#include "orbit/Calendar.h"

namespace n4 {

namespace {

constexpr std::size_t kNameLengthLimit = 25;  // a name must be shorter than this, characters
constexpr std::size_t kLineLength = 69;       // characters of line 1 and line 2
constexpr double kLastCenturyFrom = 57001;    // epochs yyddd from here on lie in 1957..1999

// One line of a record with its length in characters.
struct RecordLine {
  std::string_view text;
  std::size_t length;

  // Characters first..last, counted from 1.
  std::string_view Columns(std::size_t first, std::size_t last) const {
    if (length == text.size()) return text.substr(first - 1, last - first + 1);  // ASCII
    return Utf8Columns(text, first, last);
  }
};

std::string_view ReadName(FieldReader& reader) {
  const std::string_view name = reader.Next();
  if (Utf8Length(name) >= kNameLengthLimit) throw CatalogueError(Tr(catalogue_message::kNameLength));
  return name;
}

// Reads a line of the record and checks its length and its line number ("1" or "2").
RecordLine ReadNumberedLine(FieldReader& reader, std::string_view number, std::string_view lengthMessage,
                            std::string_view numberMessage) {
  const std::string_view text = reader.Next();
  const RecordLine line{text, Utf8Length(text)};
  if (line.length != kLineLength) throw CatalogueError(Tr(lengthMessage));
  if (line.Columns(1, 1) != number) throw CatalogueError(Tr(numberMessage));
  return line;
}

RecordLine ReadLine1(FieldReader& reader) {
  return ReadNumberedLine(reader, "1", catalogue_message::kLine1Length, catalogue_message::kLine1Number);
}

RecordLine ReadLine2(FieldReader& reader) {
  return ReadNumberedLine(reader, "2", catalogue_message::kLine2Length, catalogue_message::kLine2Number);
}

// A number that is passed on as a 16-bit integer: rounded to the nearest, and a value that
// does not fit fails with the overflow code.
std::int16_t ToInt16(double value) {
  const double rounded = std::nearbyint(value);
  if (!(rounded >= std::numeric_limits<std::int16_t>::min() && rounded <= std::numeric_limits<std::int16_t>::max())) {
    throw FileError(filecode::kOverflow);
  }
  return static_cast<std::int16_t>(rounded);
}

// Epoch and mean-motion derivative from line 1.
void TakeLine1(const RecordLine& line, ElementSet& entry) {
  const double epochNumber = LenientNumber(line.Columns(19, 32));  // yyddd.dddddddd
  std::string yearText = epochNumber >= kLastCenturyFrom ? "19" : "20";
  yearText += line.Columns(19, 20);
  const std::int16_t year = ToInt16(LenientNumber(yearText));
  const double dayOfYear = LenientNumber(line.Columns(21, 32));  // 1.0 = 1 January 00:00 UT
  // 1 January 09:00 at UTC+9 is 1 January 00:00 UT.
  entry.epochJD = GD2JD2(year, 1, 1, 9, 0, 0, 1) + dayOfYear - 1;
  entry.nDot = LenientNumber(line.Columns(34, 43));  // rev/day^2, as written
  entry.line1.assign(line.text);
  std::string_view number = line.Columns(3, 7);
  while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
  while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
  entry.catalogNumber.assign(number);
}

// Elements from line 2.
void TakeLine2(const RecordLine& line, ElementSet& entry) {
  entry.incl = LenientNumber(line.Columns(9, 16));
  entry.raan = LenientNumber(line.Columns(18, 25));
  entry.ecc = LenientNumber(line.Columns(27, 33)) * 1e-7;  // digits after an implied point
  entry.argp = LenientNumber(line.Columns(35, 42));
  entry.meanAnomaly = LenientNumber(line.Columns(44, 51));
  entry.meanMotion = LenientNumber(line.Columns(53, 63));
  entry.line2.assign(line.text);
}

// Runs a reading step and turns file-layer failures into the user's message.
template <typename Step>
void WithFileMessages(Step&& step) {
  try {
    step();
  } catch (const FileError& error) {
    throw CatalogueError(SatelliteFileMessage(error.code()), error.code());
  } catch (const std::bad_alloc&) {
    throw CatalogueError(SatelliteFileMessage(filecode::kOutOfMemory), filecode::kOutOfMemory);
  }
}

}  // namespace

std::string SatelliteFileMessage(int code) {
  if (code == filecode::kFileNotFound) return Tr(catalogue_message::kFileNotFound);
  return FileCodeMessage(code);
}

namespace {

void ReadRecords(FieldReader& reader, Catalogue& catalogue) {
  while (!reader.AtEnd()) {
    ElementSet entry;
    entry.name.assign(ReadName(reader));
    TakeLine1(ReadLine1(reader), entry);
    TakeLine2(ReadLine2(reader), entry);
    catalogue.entries.push_back(std::move(entry));
    if (catalogue.entries.size() == kMaxSatellites + 1) break;  // full: the rest of the file is not read
  }
}

Catalogue Counted(Catalogue catalogue) {
  catalogue.count = static_cast<int>(catalogue.entries.size()) - 1;
  if (catalogue.count == 0) throw CatalogueError(Tr(catalogue_message::kNoElements));
  return catalogue;
}

}  // namespace

Catalogue LoadCatalogue(const std::filesystem::path& path) {
  Catalogue catalogue;
  WithFileMessages([&] {
    FieldReader reader = FieldReader::Open(path);
    ReadRecords(reader, catalogue);
  });
  return Counted(std::move(catalogue));
}

Catalogue LoadNamedCatalogue(const std::filesystem::path& path) {
  Catalogue catalogue;
  RecordText records;
  int line = 0;  // of the normalised text
  try {
    WithFileMessages([&] {
      records = NormaliseThreeLineText(FieldReader::ReadText(path));
      FieldReader reader(records.text);
      try {
        ReadRecords(reader, catalogue);
      } catch (...) {
        line = reader.Line();
        throw;
      }
    });
  } catch (const CatalogueError& error) {
    const auto index = static_cast<std::size_t>(line);
    const int original = records.lines.empty() || index == 0 ? 0 : records.lines[std::min(index, records.lines.size()) - 1];
    throw CatalogueError(error.what(), error.code(), original);
  }
  return Counted(std::move(catalogue));
}

void MarkPresets(Catalogue& catalogue, const std::filesystem::path& path) {
  WithFileMessages([&] {
    FieldReader reader = FieldReader::Open(path);
    if (reader.AtEnd()) {
      catalogue.presetCount = 0;
      return;
    }
    // Catalogue entries by name; a name may stand more than once.
    std::unordered_map<std::string_view, std::vector<int>> entriesByName;
    entriesByName.reserve(static_cast<std::size_t>(catalogue.count));
    for (int k = 1; k <= catalogue.count; ++k) entriesByName[catalogue.entries[k].name].push_back(k);

    long records = 0;
    while (!reader.AtEnd()) {
      const auto found = entriesByName.find(ReadName(reader));
      if (found != entriesByName.end()) {
        for (int k : found->second) catalogue.entries[k].preset = true;
      }
      ReadLine1(reader);
      ReadLine2(reader);
      ++records;
    }
    // The count is a 16-bit value; a longer list is counted as the largest one.
    catalogue.presetCount = static_cast<int>(std::min<long>(records, std::numeric_limits<std::int16_t>::max()));
  });
}

std::optional<std::string> LoadSatelliteFiles(Catalogue& catalogue, const std::filesystem::path& directory) {
  return LoadSatelliteFiles(catalogue, directory / kCatalogueFileName, directory / kPresetFileName);
}

std::optional<std::string> LoadSatelliteFiles(Catalogue& catalogue, const std::filesystem::path& cataloguePath,
                                              const std::filesystem::path& presets, CatalogueOrigin origin) {
  Catalogue loaded;
  try {
    if (origin == CatalogueOrigin::WorkingDirectory) {
      loaded = LoadCatalogue(cataloguePath);
    } else {
      try {
        loaded = LoadNamedCatalogue(cataloguePath);
      } catch (const CatalogueError& error) {
        std::string where = cataloguePath.string();
        if (error.line() > 0) where += ": line " + std::to_string(error.line());
        return std::string(error.what()) + "\r\n" + where;
      }
    }
    MarkPresets(loaded, presets);
    catalogue = std::move(loaded);
    return std::nullopt;
  } catch (const CatalogueError& error) {
    return std::string(error.what());
  }
}

}  // namespace n4
