#include "orbit/TwoLine.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace n4::sgp4 {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A decimal number (optional sign, optional digits before the point), blanks around it.
std::optional<double> Number(std::string_view field) {
  field = Trim(field);
  // std::from_chars accepts a leading minus but not a plus, so the plus is dropped first.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field must be consumed: "12 3" fails instead of reading as 12.
  if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

// Digits written without their leading "0." (the eccentricity, the day fraction): 0.digits.
std::optional<double> Fraction(std::string_view digits) {
  digits = Trim(digits);
  // Blank digits count as zero, so an epoch day may end in a bare point.
  if (digits.empty()) return 0.0;
  std::string text = "0.";
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    text += c;
  }
  return Number(text);
}

// Julian date of 0 h UT on 1 January of a Gregorian year.
double JanuaryFirstJD(int year) {
  const int y = year - 1;
  // The integer divisions count the leap days of the y full years before this one. For 2000, y is
  // 1999: 729635 + 499 - 19 + 4 days, giving 2451544.5.
  return 1721425.5 + 365.0 * y + y / 4 - y / 100 + y / 400;
}

}  // namespace

std::optional<double> ExponentField(std::string_view field) {
  if (Trim(field).empty()) return 0.0;
  if (field.size() != 8) return std::nullopt;
  const char sign = field[0];
  if (sign != ' ' && sign != '+' && sign != '-') return std::nullopt;
  const auto mantissa = Fraction(field.substr(1, 5));
  const auto exponent = Number(field.substr(6, 2));
  if (!mantissa || !exponent) return std::nullopt;
  // Fraction refuses signs, so the sign is applied afterwards: "-11606-4" is 0.11606 times 10^-4,
  // negated to -0.000011606.
  const double value = *mantissa * std::pow(10.0, *exponent);
  return sign == '-' ? -value : value;
}

std::optional<SplitJD> EpochField(std::string_view field) {
  if (field.size() < 3) return std::nullopt;
  const auto yy = Number(field.substr(0, 2));
  const std::string_view dayField = Trim(field.substr(2));
  const std::size_t point = dayField.find('.');
  const auto dayWhole = Number(dayField.substr(0, point));
  const auto dayFraction =
      point == std::string_view::npos ? std::optional<double>(0.0) : Fraction(dayField.substr(point + 1));
  // The ranges are written as negated tests so that a NaN, which std::from_chars can read from
  // text, fails too.
  if (!yy || !(*yy >= 0 && *yy < 100) || !dayWhole || !dayFraction || !(*dayWhole >= 1 && *dayWhole <= 366))
    return std::nullopt;
  const int year = static_cast<int>(*yy) + (*yy < 57 ? 2000 : 1900);
  // Day 1 is 1 January itself, hence the minus one: "24060.5" gives 2460310.5 + 59 = 2460369.5 and
  // fraction 0.5.
  return SplitJD{JanuaryFirstJD(year) + (*dayWhole - 1.0), *dayFraction};
}

std::string ParseTwoLine(std::string_view line1, std::string_view line2, Elements& elements) {
  if (line1.size() < 61 || line1[0] != '1' || line1[1] != ' ') return "line 1 does not start with \"1 \" or is too short";
  if (line2.size() < 63 || line2[0] != '2' || line2[1] != ' ') return "line 2 does not start with \"2 \" or is too short";
  if (Trim(line1.substr(2, 5)) != Trim(line2.substr(2, 5))) return "the two lines name different satellites";

  // Epoch: two-digit year (57..99 the 1900s, else the 2000s) and the day of the year, 1.0
  // being 1 January 0 h. The whole days and the fraction stay apart.
  const auto epoch = EpochField(line1.substr(18, 14));
  if (!epoch) return "bad epoch";
  elements.epochJDWhole = epoch->whole;
  elements.epochJDFraction = epoch->fraction;

  const auto nDot = Number(line1.substr(33, 10));
  const auto nDDot = ExponentField(line1.substr(44, 8));
  const auto bstar = ExponentField(line1.substr(53, 8));
  if (!nDot || !nDDot || !bstar) return "bad mean-motion derivative or drag term";
  elements.nDot = *nDot;
  elements.nDDot = *nDDot;
  elements.bstar = *bstar;

  const auto incl = Number(line2.substr(8, 8));
  const auto raan = Number(line2.substr(17, 8));
  const auto ecc = Fraction(line2.substr(26, 7));
  const auto argp = Number(line2.substr(34, 8));
  const auto meanAnomaly = Number(line2.substr(43, 8));
  const auto meanMotion = Number(line2.substr(52, 11));
  if (!incl || !raan || !ecc || !argp || !meanAnomaly || !meanMotion) return "bad orbital element in line 2";
  elements.inclDeg = *incl;
  elements.raanDeg = *raan;
  elements.ecc = *ecc;
  elements.argpDeg = *argp;
  elements.meanAnomalyDeg = *meanAnomaly;
  elements.meanMotion = *meanMotion;
  if (const char* field = OutOfRangeField(elements)) return std::string(field) + " not finite or out of range";
  return {};
}

}  // namespace n4::sgp4
