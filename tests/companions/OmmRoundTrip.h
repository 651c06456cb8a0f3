#pragma once
// Round trip of a real catalogue: its three-line records are written as OMM CSV by this
// test's own writer (from the text of the columns, as the source would publish them), turned
// back into three-line records by the companions' converter, and both texts are loaded with
// the program's loader; every element must come out identical.
//
// Some catalogues write name lines with a "0 " prefix, which makes long names 25 characters or
// more and the loader refuses them: the prefix is removed before both loads (it is not part of
// the name; the source's OMM OBJECT_NAME does not carry it either). A name still longer than 24
// characters (one in the real catalogues, spelt with an HTML entity) is cut to 24 on both
// sides, as the converter cuts it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Companions.h"
#include "app/Catalogue.h"
#include "app/Catalogue.h"
#include "omm/Omm.h"

namespace n4::testing {

struct TextRecord {
  std::string name, line1, line2;
};

inline std::vector<TextRecord> ReadRecords(const std::filesystem::path& file) {
  std::istringstream in(ReadFile(file).value_or(""));
  std::vector<TextRecord> records;
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  for (std::size_t k = 0; k + 2 < lines.size(); k += 3) {
    TextRecord r{lines[k], lines[k + 1], lines[k + 2]};
    if (r.name.rfind("0 ", 0) == 0) r.name.erase(0, 2);
    if (r.name.size() > 24) r.name.resize(24);
    records.push_back(r);
  }
  return records;
}

inline std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

// Columns first..last (from 1) of line, without surrounding blanks.
inline std::string Col(const std::string& line, std::size_t first, std::size_t last) {
  return Trimmed(line.substr(first - 1, last - first + 1));
}

// " 37082-3" -> "0.37082E-3"; blank -> "0".
inline std::string ExponentText(const std::string& field) {
  const std::string f = Trimmed(field);
  if (f.size() < 3) return "0";
  std::string sign, digits = f;
  if (digits[0] == '-' || digits[0] == '+') sign = digits[0] == '-' ? "-" : "", digits.erase(0, 1);
  const std::string mantissa = digits.substr(0, digits.size() - 2), exponent = digits.substr(digits.size() - 2);
  return sign + "0." + mantissa + "E" + exponent;
}

inline long CatalogNumber(const std::string& field) {
  const std::string f = Trimmed(field);
  if (!f.empty() && f[0] >= 'A' && f[0] <= 'Z') {
    const std::string letters = "ABCDEFGHJKLMNPQRSTUVWXYZ";
    return (10 + static_cast<long>(letters.find(f[0]))) * 10000 + std::stol(f.substr(1));
  }
  return std::stol(f);
}

// Two-line epoch yyddd.dddddddd as "yyyy-mm-ddThh:mm:ss.ffffff" (1e-8 day = 864 microseconds).
inline std::string EpochText(const std::string& line1) {
  const int yy = std::stoi(line1.substr(18, 2));
  const int year = yy < 57 ? 2000 + yy : 1900 + yy;
  int day = std::stoi(line1.substr(20, 3));
  const long long micros = std::stoll(line1.substr(24, 8)) * 864;
  const int lengths[] = {31, (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28, 31, 30, 31, 30,
                         31, 31, 30, 31, 30, 31};
  int month = 1;
  while (day > lengths[month - 1]) day -= lengths[month++ - 1];
  const long long seconds = micros / 1000000;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02lld:%02lld:%02lld.%06lld", year, month, day, seconds / 3600,
                seconds / 60 % 60, seconds % 60, micros % 1000000);
  return text;
}

inline std::string Quoted(const std::string& s) {
  if (s.find_first_of(",\"") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

// The records as the source's OMM CSV (its column order), CR LF line ends.
inline std::string WriteOmmCsv(const std::vector<TextRecord>& records) {
  std::string csv =
      "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,MEAN_ANOMALY,"
      "EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,"
      "MEAN_MOTION_DDOT\r\n";
  for (const auto& r : records) {
    const std::string designator = Col(r.line1, 10, 17);
    std::string id;
    if (designator.size() >= 5) {
      const int yy = std::stoi(designator.substr(0, 2));
      id = std::to_string(yy < 57 ? 2000 + yy : 1900 + yy) + "-" + designator.substr(2, 3) + designator.substr(5);
    }
    std::string dot = Col(r.line1, 34, 43);
    csv += Quoted(Trimmed(r.name)) + "," + id + "," + EpochText(r.line1) + "," + Col(r.line2, 53, 63) + ",." +
           r.line2.substr(26, 7) + "," + Col(r.line2, 9, 16) + "," + Col(r.line2, 18, 25) + "," +
           Col(r.line2, 35, 42) + "," + Col(r.line2, 44, 51) + "," + Col(r.line1, 63, 63) + "," +
           Col(r.line1, 8, 8) + "," + std::to_string(CatalogNumber(r.line1.substr(2, 5))) + "," +
           Col(r.line1, 65, 68) + "," + Col(r.line2, 64, 68) + "," + ExponentText(r.line1.substr(53, 8)) + "," + dot +
           "," + ExponentText(r.line1.substr(44, 8)) + "\r\n";
  }
  return csv;
}

inline std::string ThreeLineText(const std::vector<TextRecord>& records) {
  std::string text;
  for (const auto& r : records) text += r.name + "\r\n" + r.line1 + "\r\n" + r.line2 + "\r\n";
  return text;
}

// Loads text with the program's loader; the message on failure.
inline std::unique_ptr<Catalogue> Load(const TempDir& dir, const std::string& name, const std::string& text) {
  auto state = std::make_unique<Catalogue>();
  try {
    *state = LoadCatalogue(dir.Write(name, text));
  } catch (const std::exception& e) {
    ADD_FAILURE() << name << ": " << e.what();
  }
  return state;
}

inline void CheckRoundTrip(const std::filesystem::path& file) {
  const auto records = ReadRecords(file);
  ASSERT_FALSE(records.empty());
  constexpr std::size_t kChunk = 30000;  // what the loader holds at once
  for (std::size_t first = 0; first < records.size(); first += kChunk) {
    const std::vector<TextRecord> chunk(records.begin() + static_cast<long>(first),
                                        records.begin() + static_cast<long>(std::min(records.size(), first + kChunk)));
    companion::OmmConversion converted;
    std::string error;
    ASSERT_TRUE(companion::ConvertOmmCsv(WriteOmmCsv(chunk), kChunk, converted, error)) << error;
    ASSERT_EQ(converted.written, chunk.size());
    TempDir dir;
    const auto original = Load(dir, "original.txt", ThreeLineText(chunk));
    const auto back = Load(dir, "converted.txt", converted.records);
    ASSERT_EQ(original->count, static_cast<int>(chunk.size()));
    ASSERT_EQ(back->count, original->count);
    int mismatches = 0;
    for (int k = 1; k <= original->count && mismatches < 5; ++k) {
      const ElementSet& a = (*original)[k];
      const ElementSet& b = (*back)[k];
      const bool same = Trimmed(a.name) == b.name && a.epochJD == b.epochJD && a.nDot == b.nDot &&
                        a.incl == b.incl && a.raan == b.raan && a.ecc == b.ecc && a.argp == b.argp &&
                        a.meanAnomaly == b.meanAnomaly && a.meanMotion == b.meanMotion;
      if (!same) {
        ++mismatches;
        ADD_FAILURE() << "record " << first + static_cast<std::size_t>(k) << " differs: " << a.name << "\n"
                      << chunk[static_cast<std::size_t>(k - 1)].line1 << "\n"
                      << chunk[static_cast<std::size_t>(k - 1)].line2;
      }
    }
  }
}

// True when the second line of file begins a line 1 (other text files share the folders).
inline bool IsThreeLineFile(const std::filesystem::path& file) {
  std::istringstream in(ReadFile(file).value_or(""));
  std::string line;
  return std::getline(in, line) && std::getline(in, line) && line.rfind("1 ", 0) == 0;
}

// The catalogue the program ships with, and every *.txt in the folders of N4VEX_CATALOGUE_DIRS.
inline std::vector<std::filesystem::path> RoundTripCatalogues() {
  std::vector<std::filesystem::path> files{std::filesystem::path(N4VEX_SOURCE_DIR) / "data/workdir/TLE_comp.txt"};
  if (const char* dirs = std::getenv("N4VEX_CATALOGUE_DIRS")) {
    std::istringstream list(dirs);
    std::string dir;
    while (std::getline(list, dir, ':')) {
      if (dir.empty()) continue;
      std::vector<std::filesystem::path> found;
      for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".txt" && IsThreeLineFile(entry.path())) found.push_back(entry.path());
      std::sort(found.begin(), found.end());
      files.insert(files.end(), found.begin(), found.end());
    }
  }
  return files;
}

}  // namespace n4::testing
