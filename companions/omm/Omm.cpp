/*
 * Reads comma-separated element data line by line and writes each object as a name line and two
 * 69-character element lines. ConvertOmmCsv maps the header names to column indexes once, then for
 * each following line splits the fields, parses them into an OmmRecord and passes that to
 * FormatThreeLineRecord, which checks the ranges and builds the fixed columns. The helpers report
 * a bad value as an empty optional, and the two functions above turn that into a reason in words.
 * The first reason ends the whole conversion. Nothing is kept between calls: the only static data
 * are constant tables.
 */
#include "omm/Omm.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>
#include <type_traits>
#include <vector>

#include "app/ThreeLineText.h"

namespace n4::companion {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A carriage return is removed only at the end, where it can be left over from a line ending. The
// result is a view into the caller's text, so it must not outlive that text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The fields of one CSV line; nothing when a quoted field is not closed or is followed by
// anything but a comma.
std::optional<std::vector<std::string>> SplitFields(std::string_view line) {
  // A line always gives at least one field, so an empty line gives one empty field. Commas alone
  // decide the count: "a,,b" gives three fields and "a," gives two, the last one empty. The caller
  // relies on this when it compares a line's field count with the header's.
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (true) {
    std::string field;
    while (i < line.size() && line[i] == ' ') ++i;
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (true) {
        if (i >= line.size()) return std::nullopt;
        if (line[i] == '"') {
          // Two quotes in a row stand for one quote inside the field, and a single one closes it.
          // The text "a ""b""" in the file therefore becomes a "b", and a comma met before the
          // closing quote is ordinary text.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += line[i++];
      }
      while (i < line.size() && line[i] == ' ') ++i;
      if (i < line.size() && line[i] != ',') return std::nullopt;
    } else {
      // Without an opening quote the field runs to the next comma or the end of the line, and a
      // quote further inside it is kept as an ordinary character.
      const std::size_t end = std::min(line.find(',', i), line.size());
      field.assign(line.substr(i, end - i));
      i = end;
    }
    // Quoted text is trimmed too, so blanks just inside the quotes do not survive.
    fields.push_back(std::string(Trim(field)));
    if (i >= line.size()) break;
    ++i;  // the comma
  }
  return fields;
}

// The next line of text from pos (without its CR LF or LF); pos moves past it.
std::string_view NextLine(std::string_view text, std::size_t& pos) {
  const std::size_t end = std::min(text.find('\n', pos), text.size());
  std::string_view line = text.substr(pos, end - pos);
  // After a last line without a line feed, pos is one past the size of the text. A further call
  // would make substr throw, so a caller that loops must first test pos against the size.
  pos = end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::string_view FirstLine(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  std::size_t pos = 0;
  return NextLine(text, pos);
}

std::optional<double> ParseReal(std::string_view s) {
  s = Trim(s);
  // from_chars accepts a leading minus but not a plus, so the plus is taken off first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end pointer must reach the end of the text, so "12.5x" is refused rather than read as
  // 12.5. from_chars also understands "inf" and "nan"; the finite test turns those away.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long> ParseInteger(std::string_view s) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  long value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // A value too large for a long sets ec and is refused like any other bad text, and "12.0" fails
  // because parsing stops at the point.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// `value` with `decimals` decimals, right-aligned in `width` columns; nothing when it does not fit.
std::optional<std::string> Fixed(double value, int decimals, std::size_t width) {
  if (!std::isfinite(value)) return std::nullopt;
  char text[64];
  // The buffer also acts as a limit: a value such as 1e300 needs more than 64 characters, to_chars
  // reports an error, and the value counts as not fitting.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return std::nullopt;
  const std::size_t length = static_cast<std::size_t>(end - text);
  if (length > width) return std::nullopt;
  return std::string(width - length, ' ') + std::string(text, length);
}

// n (0 <= n) as `width` digits with leading zeros, or right-aligned with blanks.
std::string Digits(long long n, std::size_t width, char pad = '0') {
  // A number longer than width is returned whole, not cut. Callers must bring n into range first,
  // or all the columns after it would shift.
  std::string text = std::to_string(n);
  if (text.size() < width) text.insert(0, width - text.size(), pad);
  return text;
}

// The first derivative of the mean motion in columns 34-43: " .00002497" or "-.00002497". A
// value of 1 or more (never met in practice) keeps as many decimals as fit the ten columns.
std::optional<std::string> MeanMotionDotField(double value) {
  // Beyond nine integer digits nothing fits (and the rounding below would overflow).
  if (!std::isfinite(value) || std::fabs(value) >= 1e9) return std::nullopt;
  // Working in whole units of 1e-8 lets the rounded value choose the form: 0.00002497 gives 2497
  // and is written as .00002497, while 0.999999996 rounds to 100000000 and takes the form with an
  // integer part below.
  const long long units = std::llround(std::fabs(value) * 1e8);
  // The sign depends on the rounded units, so a tiny negative such as -1e-10 is written as a blank
  // and zeros, not as a negative zero.
  const std::string sign = value < 0 && units != 0 ? "-" : " ";
  std::string field = sign;
  if (units < 100000000) return field += "." + Digits(units, 8);
  // The most decimals that fit nine columns fill them exactly (the integer part has 1-9 digits).
  for (int decimals = 7; decimals >= 0; --decimals)
    if (auto text = Fixed(std::fabs(value), decimals, 9)) return field += *text;
  // Reached when rounding adds a tenth digit: 999999999.9 becomes 1000000000 even with no
  // decimals.
  return std::nullopt;
}

// International designator "1998-067A" as the eight columns "98067A  "; blanks for anything else.
std::string DesignatorField(std::string_view id) {
  constexpr std::string_view kDigits = "0123456789";
  // The length test comes first because the index and the substr calls after it need at least nine
  // characters. At most eleven keeps the piece to three letters, so two year digits, three launch
  // digits and the letters never exceed eight columns.
  const bool shaped = id.size() >= 9 && id.size() <= 11 && id[4] == '-' && id.find_first_not_of(kDigits) == 4 &&
                      id.substr(5, 3).find_first_not_of(kDigits) == std::string_view::npos &&
                      id.substr(8).find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos;
  if (!shaped) return std::string(8, ' ');
  std::string field(id.substr(2, 2));
  field += id.substr(5, 3);
  field += id.substr(8);
  field.resize(8, ' ');
  return field;
}

// A moment as the epoch field needs it. For example, 2025-10-02T19:29:31.178688 becomes year 2025,
// day 275 (273 days before October plus 2) and units 81216642, written as 25275.81216642.
struct DayOfYear {
  int year = 0;
  int day = 0;          // 1 = 1 January
  long long units = 0;  // fraction of the day in units of 1e-8 day
};

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// "yyyy-mm-ddThh:mm:ss[.fff...][Z]" (UT) rounded to the 1e-8 day of the two-line epoch field.
std::optional<DayOfYear> ParseEpoch(std::string_view text) {
  if (!text.empty() && text.back() == 'Z') text.remove_suffix(1);
  if (text.size() < 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
      text[13] != ':' || text[16] != ':')
    return std::nullopt;
  // The digit test comes before ParseInteger because that function would also accept blanks and a
  // sign, so a month written as "+1" or " 1" would pass.
  auto number = [&](std::size_t at, std::size_t length) -> std::optional<long> {
    const std::string_view part = text.substr(at, length);
    if (part.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    return ParseInteger(part);
  };
  const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
  const auto hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // Fraction of the second: up to nine digits are taken, in nanoseconds.
  long long nanos = 0;
  if (text.size() > 19) {
    if (text[19] != '.' || text.size() == 20) return std::nullopt;
    const std::string_view digits = text.substr(20);
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    // The first digit is worth 1e8 nanoseconds and each next one a tenth of that, so ".5" gives
    // 500000000 whatever the number of digits. Digits after the ninth are checked but add nothing.
    long long scale = 100000000;
    for (std::size_t k = 0; k < digits.size() && k < 9; ++k, scale /= 10) nanos += (digits[k] - '0') * scale;
  }
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (*month < 1 || *month > 12) return std::nullopt;
  const int monthDays = kDays[*month - 1] + (*month == 2 && IsLeap(static_cast<int>(*year)) ? 1 : 0);
  // Second 60 is let through for leap seconds. At 23:59:60 it makes a full day of units, which the
  // carry below moves to the next day.
  if (*day < 1 || *day > monthDays || *hour > 23 || *minute > 59 || *second > 60) return std::nullopt;

  DayOfYear result{static_cast<int>(*year), static_cast<int>(*day), 0};
  for (int m = 1; m < *month; ++m) result.day += kDays[m - 1] + (m == 2 && IsLeap(result.year) ? 1 : 0);
  // The LL factor makes the product 64-bit even where long has 32 bits; a day holds 8.64e13
  // nanoseconds.
  const long long dayNanos = ((*hour * 60 + *minute) * 60 + *second) * 1000000000LL + nanos;
  result.units = (dayNanos + 432000) / 864000;  // 1e-8 day = 864000 ns, rounded to nearest
  // A full day can come from second 60 or from rounding up in the last 432 microseconds of a day.
  // Without the carry the fraction would need nine digits and break the columns.
  // 2024-12-31T23:59:60 goes from day 366 to day 1 of 2025.
  if (result.units >= 100000000) {
    result.units -= 100000000;
    if (++result.day > (IsLeap(result.year) ? 366 : 365)) {
      result.day = 1;
      ++result.year;
    }
  }
  return result;
}

// The name as the program can read it; a nameless object is named by its catalogue number.
std::string NameLine(const OmmRecord& record) { return RecordName(record.name, std::to_string(record.catalogNumber)); }

// The line must already hold exactly its first 68 characters, since the digit is computed from
// them and becomes the 69th.
void FinishLine(std::string& line) { line += static_cast<char>('0' + CheckDigit(line)); }

// Position of each known column in the header, counted from 0; -1 means the header does not have
// it.
struct Columns {
  int name = -1, id = -1, epoch = -1, meanMotion = -1, ecc = -1, incl = -1, raan = -1, argp = -1, meanAnomaly = -1,
      ephemeris = -1, classification = -1, number = -1, elementSet = -1, rev = -1, bstar = -1, dot = -1, ddot = -1;
};

}  // namespace

// This only recognises the format. A header with these three names but without another needed
// column still gives true, and ConvertOmmCsv then names the missing column.
bool IsOmmCsv(std::string_view text) {
  const auto fields = SplitFields(FirstLine(text));
  if (!fields) return false;
  bool name = false, epoch = false, motion = false;
  for (const auto& f : *fields) {
    name = name || f == "OBJECT_NAME";
    epoch = epoch || f == "EPOCH";
    motion = motion || f == "MEAN_MOTION";
  }
  return name && epoch && motion;
}

// Letters, blanks, points and plus signs count as 0, so the letter of an alpha-5 catalogue number
// adds nothing to the sum.
int CheckDigit(std::string_view line) {
  int sum = 0;
  for (std::size_t k = 0; k < line.size() && k < 68; ++k) {
    if (line[k] >= '0' && line[k] <= '9') sum += line[k] - '0';
    if (line[k] == '-') sum += 1;
  }
  return sum % 10;
}

std::string CatalogNumberField(long number) {
  if (number < 0 || number > 339999) return std::string(5, ' ');
  if (number <= 99999) return Digits(number, 5);
  static constexpr std::string_view kLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ";  // 10..33, no I and O
  std::string field(1, kLetters[static_cast<std::size_t>(number / 10000 - 10)]);
  return field += Digits(number % 10000, 4);
}

std::string ExponentField(double value) {
  // Zero has to leave here because its logarithm is minus infinity, which cannot be converted to
  // an exponent.
  if (!std::isfinite(value) || value == 0) return " 00000-0";
  const char sign = value < 0 ? '-' : ' ';
  const double magnitude = std::fabs(value);
  int exponent = static_cast<int>(std::floor(std::log10(magnitude))) + 1;  // magnitude = 0.m × 10^exponent
  long long mantissa = std::llround(magnitude / std::pow(10.0, exponent) * 1e5);
  // Rounding can push the mantissa to six digits: 0.9999999 gives 100000 with exponent 0. It
  // becomes 10000 with exponent 1, the same value in five digits. This must precede the exponent
  // limits, since it can raise the exponent past 9.
  if (mantissa >= 100000) {
    mantissa = std::llround(static_cast<double>(mantissa) / 10);
    ++exponent;
  }
  if (exponent > 9) {
    mantissa = 99999;
    exponent = 9;
  }
  if (exponent < -9) {
    // Below 0.1e-9: the nearest the field holds is 0.10000e-9 or zero.
    if (magnitude < 0.5e-10) return " 00000-0";
    mantissa = 10000;
    exponent = -9;
  }
  std::string field(1, sign);
  field += Digits(mantissa, 5);
  field += exponent < 0 ? '-' : '+';
  field += static_cast<char>('0' + std::abs(exponent));
  return field;
}

bool FormatThreeLineRecord(const OmmRecord& r, std::string& out, std::string& error) {
  const auto epoch = ParseEpoch(r.epoch);
  if (!epoch) {
    error = "EPOCH: not a date and time";
    return false;
  }
  // The line holds only the last two digits of the year, and these hundred years give each pair
  // one meaning: 57-99 for 1957-1999 and 00-56 for 2000-2056. The test uses the year after
  // ParseEpoch has rounded, so an epoch that rolls over into 2057 is refused.
  if (epoch->year < 1957 || epoch->year > 2056) {
    error = "EPOCH: year outside 1957-2056";
    return false;
  }
  if (r.catalogNumber < 0) {
    error = "NORAD_CAT_ID: negative";
    return false;
  }
  // Checked before rounding: a huge value would not fit a long long.
  const bool eccentricityFits = r.eccentricity >= 0 && r.eccentricity < 1;
  // The field holds seven digits without a point, so 0.0001234 is written as 0001234. A value just
  // under 1, such as 0.99999996, rounds to 10000000 and is refused by the next test. A NaN fails
  // both comparisons above.
  const long long eccDigits = eccentricityFits ? std::llround(r.eccentricity * 1e7) : 0;
  if (!eccentricityFits || eccDigits > 9999999) {
    error = "ECCENTRICITY: outside 0-1";
    return false;
  }
  const auto incl = Fixed(r.inclination, 4, 8), raan = Fixed(r.raan, 4, 8), argp = Fixed(r.argOfPericenter, 4, 8),
             anomaly = Fixed(r.meanAnomaly, 4, 8), motion = Fixed(r.meanMotion, 8, 11);
  const auto dot = MeanMotionDotField(r.meanMotionDot);
  const char* field = !incl ? "INCLINATION" : !raan ? "RA_OF_ASC_NODE" : !argp ? "ARG_OF_PERICENTER"
                    : !anomaly ? "MEAN_ANOMALY" : !motion ? "MEAN_MOTION" : !dot ? "MEAN_MOTION_DOT" : nullptr;
  if (field) {
    error = std::string(field) + ": does not fit its columns";
    return false;
  }
  const std::string number = CatalogNumberField(r.catalogNumber);
  const char classification =
      (r.classification >= 'A' && r.classification <= 'Z') ? r.classification : 'U';

  // Each piece has a fixed width and together they make 68 characters, so no width can change
  // alone. The element set number is reduced to four digits; adding 10000 before the second
  // remainder keeps a negative one from giving a minus sign.
  std::string line1 = "1 " + number + classification + ' ' + DesignatorField(r.objectId) + ' ' +
                      Digits(epoch->year % 100, 2) + Digits(epoch->day, 3) + '.' + Digits(epoch->units, 8) + ' ' +
                      *dot + ' ' + ExponentField(r.meanMotionDdot) + ' ' + ExponentField(r.bstar) + ' ' +
                      static_cast<char>('0' + (r.ephemerisType >= 0 && r.ephemerisType <= 9 ? r.ephemerisType : 0)) +
                      ' ' + Digits(((r.elementSetNo % 10000) + 10000) % 10000, 4, ' ');
  // The revolution number follows the mean motion with no blank between them, so both must fill
  // their widths exactly. Only its last five digits are kept: 123456 is written as 23456.
  std::string line2 = "2 " + number + ' ' + *incl + ' ' + *raan + ' ' + Digits(eccDigits, 7) + ' ' + *argp + ' ' +
                      *anomaly + ' ' + *motion + Digits(((r.revAtEpoch % 100000) + 100000) % 100000, 5, ' ');
  FinishLine(line1);
  FinishLine(line2);
  // Output starts only after every check has passed, so a failed call leaves out as it was. Text
  // is appended, which lets the caller collect many records in one string.
  out += NameLine(r);
  out += "\r\n";
  out += line1;
  out += "\r\n";
  out += line2;
  out += "\r\n";
  return true;
}

bool ConvertOmmCsv(std::string_view csv, std::size_t maxRecords, OmmConversion& out, std::string& error) {
  out = {};
  // Left in place, the mark would become part of the first column name, and that column would not
  // be found.
  if (csv.substr(0, kByteOrderMark.size()) == kByteOrderMark) csv.remove_prefix(kByteOrderMark.size());
  std::size_t pos = 0;
  const auto header = SplitFields(NextLine(csv, pos));
  if (!header) {
    error = "line 1: not an OMM CSV header";
    return false;
  }
  Columns c;
  for (int k = 0; k < static_cast<int>(header->size()); ++k) {
    const std::string& n = (*header)[static_cast<std::size_t>(k)];
    int* slot = n == "OBJECT_NAME"           ? &c.name
                : n == "OBJECT_ID"           ? &c.id
                : n == "EPOCH"               ? &c.epoch
                : n == "MEAN_MOTION"         ? &c.meanMotion
                : n == "ECCENTRICITY"        ? &c.ecc
                : n == "INCLINATION"         ? &c.incl
                : n == "RA_OF_ASC_NODE"      ? &c.raan
                : n == "ARG_OF_PERICENTER"   ? &c.argp
                : n == "MEAN_ANOMALY"        ? &c.meanAnomaly
                : n == "EPHEMERIS_TYPE"      ? &c.ephemeris
                : n == "CLASSIFICATION_TYPE" ? &c.classification
                : n == "NORAD_CAT_ID"        ? &c.number
                : n == "ELEMENT_SET_NO"      ? &c.elementSet
                : n == "REV_AT_EPOCH"        ? &c.rev
                : n == "BSTAR"               ? &c.bstar
                : n == "MEAN_MOTION_DOT"     ? &c.dot
                : n == "MEAN_MOTION_DDOT"    ? &c.ddot
                                             : nullptr;
    // When a name appears twice in the header, the first column is used. Unknown names have no
    // slot but still count towards the number of fields expected on each line.
    if (slot && *slot < 0) *slot = k;
  }
  const std::pair<int, const char*> needed[] = {
      {c.name, "OBJECT_NAME"}, {c.epoch, "EPOCH"}, {c.meanMotion, "MEAN_MOTION"}, {c.ecc, "ECCENTRICITY"},
      {c.incl, "INCLINATION"}, {c.raan, "RA_OF_ASC_NODE"}, {c.argp, "ARG_OF_PERICENTER"},
      {c.meanAnomaly, "MEAN_ANOMALY"}, {c.number, "NORAD_CAT_ID"}};
  for (const auto& [column, name] : needed)
    if (column < 0) {
      error = std::string("line 1: no column ") + name;
      return false;
    }

  std::size_t lineNumber = 1;
  std::size_t objects = 0;
  while (pos < csv.size()) {
    // Lines are cut before quotes are looked at, so a quoted field cannot continue on the next
    // line.
    const std::string_view line = NextLine(csv, pos);
    ++lineNumber;
    if (Trim(line).empty()) continue;
    std::string where = "line ";
    where += std::to_string(lineNumber);
    where += ": ";
    const auto fields = SplitFields(line);
    // Equal counts also make every stored column index valid for this line, which the lookup below
    // relies on without checking.
    if (!fields || fields->size() != header->size()) {
      error = where + (fields ? "expected " + std::to_string(header->size()) + " fields, found " +
                                    std::to_string(fields->size())
                              : std::string("unclosed quote"));
      return false;
    }
    auto text = [&](int column) -> std::string_view {
      return column < 0 ? std::string_view() : std::string_view((*fields)[static_cast<std::size_t>(column)]);
    };
    OmmRecord r;
    // Holds the first reason found on this line. Once it is set, the two readers below return at
    // once, so a later bad field cannot replace it.
    std::string bad;
    // A blank optional field leaves the default of OmmRecord in place. A blank required one goes
    // to ParseReal, which refuses empty text.
    auto real = [&](int column, const char* name, bool required, double& value) {
      if (!bad.empty() || (!required && text(column).empty())) return;
      if (const auto v = ParseReal(text(column))) value = *v;
      else bad = std::string(name) + ": not a number";
    };
    auto integer = [&](int column, const char* name, bool required, auto& value) {
      if (!bad.empty() || (!required && text(column).empty())) return;
      if (const auto v = ParseInteger(text(column))) value = static_cast<std::remove_reference_t<decltype(value)>>(*v);
      else bad = std::string(name) + ": not a whole number";
    };
    r.name = text(c.name);
    r.objectId = text(c.id);
    r.epoch = text(c.epoch);
    if (!text(c.classification).empty()) r.classification = text(c.classification).front();
    real(c.meanMotion, "MEAN_MOTION", true, r.meanMotion);
    real(c.ecc, "ECCENTRICITY", true, r.eccentricity);
    real(c.incl, "INCLINATION", true, r.inclination);
    real(c.raan, "RA_OF_ASC_NODE", true, r.raan);
    real(c.argp, "ARG_OF_PERICENTER", true, r.argOfPericenter);
    real(c.meanAnomaly, "MEAN_ANOMALY", true, r.meanAnomaly);
    integer(c.number, "NORAD_CAT_ID", true, r.catalogNumber);
    integer(c.ephemeris, "EPHEMERIS_TYPE", false, r.ephemerisType);
    integer(c.elementSet, "ELEMENT_SET_NO", false, r.elementSetNo);
    integer(c.rev, "REV_AT_EPOCH", false, r.revAtEpoch);
    real(c.bstar, "BSTAR", false, r.bstar);
    real(c.dot, "MEAN_MOTION_DOT", false, r.meanMotionDot);
    real(c.ddot, "MEAN_MOTION_DDOT", false, r.meanMotionDdot);
    // Past the cap the object is still checked, so that a damaged file is refused whole.
    std::string scratch;
    // maxRecords limits what is stored, not what is read: with a cap of 2 and 5 good objects,
    // written ends at 2 and beyond at 3. A bad fourth object still fails the conversion.
    std::string& target = objects < maxRecords ? out.records : scratch;
    if (bad.empty()) FormatThreeLineRecord(r, target, bad);
    // Catches both a field that could not be parsed and a reason FormatThreeLineRecord has just
    // put into bad. Records of earlier lines are still in out at this point, so a caller must not
    // use it after false.
    if (!bad.empty()) {
      error = where + bad;
      return false;
    }
    if (objects++ < maxRecords) ++out.written;
    else ++out.beyond;
  }
  if (objects == 0) {
    error = "no object after the header";
    return false;
  }
  return true;
}

}  // namespace n4::companion
