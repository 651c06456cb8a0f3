#pragma once
// Element data in the orbit mean-elements message form, comma-separated (OMM CSV): one header
// line naming the columns, then one line per object. It is the smallest form the source
// publishes that carries every object, including catalogue numbers above 99999, which have no
// two-line element set. The companions turn it into the three-line records the program loads.
//
// Columns are found by name in the header, in any order; unknown columns are ignored. Needed:
// OBJECT_NAME, EPOCH, MEAN_MOTION, ECCENTRICITY, INCLINATION, RA_OF_ASC_NODE,
// ARG_OF_PERICENTER, MEAN_ANOMALY, NORAD_CAT_ID. Optional (blank or 0 when absent): OBJECT_ID,
// CLASSIFICATION_TYPE, EPHEMERIS_TYPE, ELEMENT_SET_NO, REV_AT_EPOCH, BSTAR, MEAN_MOTION_DOT,
// MEAN_MOTION_DDOT.
//
// The library n4_omm (this file and Omm.cpp) uses no Qt and no network library (only the
// name rules of app/ThreeLineText.h), so that the conversion can be driven directly with
// arbitrary input.

#include <cstddef>
#include <string>
#include <string_view>

namespace n4::companion {

// One object as an OMM line gives it. Angles in degrees, motions in rev/day (the derivative
// fields as the two-line form writes them: first derivative / 2, second derivative / 6).
struct OmmRecord {
  std::string name;
  std::string objectId;  // international designator "1998-067A"; may be empty
  std::string epoch;     // "2025-10-02T19:29:31.178688" (UT)
  long catalogNumber = 0;
  char classification = 'U';
  int ephemerisType = 0;
  long elementSetNo = 0;
  long revAtEpoch = 0;
  double meanMotion = 0, eccentricity = 0, inclination = 0, raan = 0, argOfPericenter = 0, meanAnomaly = 0;
  double bstar = 0, meanMotionDot = 0, meanMotionDdot = 0;
};

// True when the first line of text (after a UTF-8 byte-order mark) is an OMM CSV header: it
// holds the column names OBJECT_NAME, EPOCH and MEAN_MOTION.
bool IsOmmCsv(std::string_view text);

// The check digit of a two-line element line: the sum of its digits, each "-" counting 1,
// over the first 68 characters, modulo 10.
int CheckDigit(std::string_view line);

// The five-character catalogue-number field: 0-99999 as five digits (leading zeros);
// 100000-339999 in the alpha-5 form (a letter for the ten-thousands from A = 10 to Z = 33,
// without I and O, then four digits). Numbers above 339999 have no such field: five blanks
// are written (the program does not read the field, so the object is still shown).
std::string CatalogNumberField(long number);

// The eight-character exponent field of the two-line form (" 12345-3" = 0.12345e-3): a sign
// (blank or "-"), five mantissa digits with an implied leading point, the exponent's sign and
// one exponent digit. 0 gives " 00000-0" (the notation the source uses for zero); a value whose
// exponent is above +9 or below -9 is written as the nearest value the field can hold.
std::string ExponentField(double value);

// The two record lines (69 characters each, check digits included) and the name line for one
// object, separated and ended by CR LF. The name follows RecordName (app/ThreeLineText.h): cut
// to 24 characters, a comma a blank, a double quote an apostrophe, bytes outside printable
// ASCII "?"; an empty name becomes the catalogue number. False with a reason when a value cannot
// be written in its field (an epoch outside 1957-2056 or unreadable, a negative catalogue
// number, an angle or mean motion too large for its columns, an eccentricity outside 0-1).
bool FormatThreeLineRecord(const OmmRecord& record, std::string& out, std::string& error);

struct OmmConversion {
  std::string records;     // three-line records, CR LF line ends
  std::size_t written = 0; // records in `records`
  std::size_t beyond = 0;  // well-formed objects after the first maxRecords, not written
};

// Converts a whole OMM CSV text. Blank lines are skipped; fields may be quoted ("a, b") with
// "" for a quote. Objects past the first maxRecords are counted in `beyond` but not written.
// False with a reason naming the line ("line 12: ECCENTRICITY: not a number") at the first
// malformed line, or when the header lacks a needed column or no object follows it; the
// whole conversion is then refused (out is unspecified).
bool ConvertOmmCsv(std::string_view csv, std::size_t maxRecords, OmmConversion& out, std::string& error);

}  // namespace n4::companion
