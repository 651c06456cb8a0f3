// OMM CSV to three-line records: each field at its limits, malformed input, and a round trip
// through the program's own loader.

#include "omm/Omm.h"

#include <gtest/gtest.h>

#include <string>

#include "OmmRoundTrip.h"

namespace n4::companion {
namespace {

TEST(Omm, CatalogNumberFieldUsesAlpha5AboveFiveDigits) {
  const std::pair<long, const char*> cases[] = {
      {0, "00000"},      {5, "00005"},      {99999, "99999"},  {100000, "A0000"}, {179999, "H9999"},
      {180000, "J0000"}, {229999, "N9999"}, {230000, "P0000"}, {270000, "T0000"}, {339999, "Z9999"},
      {340000, "     "}, {1000000, "     "}};
  for (const auto& [number, field] : cases) EXPECT_EQ(CatalogNumberField(number), field) << number;
}

// The field holds a sign, five digits with an implied leading decimal point and a signed one-digit
// power of ten: 0.0001112 is 0.11120e-3, hence 11120-3. Rounding can carry, so 0.999999 becomes
// 0.10000e1. Beyond one exponent digit the value saturates: 1e-11 would need -10 and is written as
// zero, 1e12 would need +13 and becomes 99999+9.
TEST(Omm, ExponentFieldInTwoLineNotation) {
  const std::pair<double, const char*> cases[] = {
      {0, " 00000-0"},        {0.0001112, " 11120-3"},  {-0.00012345, "-12345-3"}, {0.37082e-3, " 37082-3"},
      {1.0, " 10000+1"},      {0.999999, " 10000+1"},   {0.12345, " 12345+0"},   {1e-10, " 10000-9"},
      {1e-11, " 00000-0"},    {1e12, " 99999+9"},       {-3.1e-5, "-31000-4"}};
  for (const auto& [value, field] : cases) EXPECT_EQ(ExponentField(value), field) << value;
}

// The digit is the sum modulo 10 of the digits in the line, with each minus sign counting 1 and
// other characters 0. In the last case 1 plus five minus signs gives 6.
TEST(Omm, CheckDigitCountsDigitsAndMinusSigns) {
  EXPECT_EQ(CheckDigit("1 00005U 58002B   23282.54072583  .00000274  00000-0  37082-3 0  999"), 7);
  EXPECT_EQ(CheckDigit("2 00005  34.2426 102.8218 1844295  34.3480 336.3609 10.85092911336586"), 6);
  EXPECT_EQ(CheckDigit("1 -----"), 6);
}

// Baseline for the formatting tests, which change single fields of a fresh copy. Fields not set
// here keep the defaults of OmmRecord; they show in the expected lines as class U, ephemeris type
// 0 and a zero second derivative. Changing a value here also changes the expected texts below,
// check digits included.
OmmRecord Vanguard() {
  OmmRecord r;
  r.name = "VANGUARD 1";
  r.objectId = "1958-002B";
  // 9 October is day 282 of 2023, and 12:58:38.711712 is 46718.711712 s, which divided by 86400 is
  // 0.54072583 day; the epoch field is therefore 23282.54072583.
  r.epoch = "2023-10-09T12:58:38.711712";
  r.catalogNumber = 5;
  r.elementSetNo = 999;
  r.revAtEpoch = 33658;
  r.meanMotion = 10.85092911;
  r.eccentricity = 0.1844295;
  r.inclination = 34.2426;
  r.raan = 102.8218;
  r.argOfPericenter = 34.3480;
  r.meanAnomaly = 336.3609;
  r.bstar = 0.37082e-3;
  r.meanMotionDot = 0.274e-5;
  return r;
}

TEST(Omm, FormatsThePublishedRecord) {
  std::string out, error;
  ASSERT_TRUE(FormatThreeLineRecord(Vanguard(), out, error)) << error;
  // Adjacent numbers may touch: 10.85092911336586 is the mean motion 10.85092911, the revolution
  // 33658 and the check digit 6. Likewise 9997 is element set 999 followed by check digit 7.
  EXPECT_EQ(out,
            "VANGUARD 1\r\n"
            "1 00005U 58002B   23282.54072583  .00000274  00000-0  37082-3 0  9997\r\n"
            "2 00005  34.2426 102.8218 1844295  34.3480 336.3609 10.85092911336586\r\n");
}

// One field changed from the record above; the expected text of the line(s) concerned.
struct FieldCase {
  const char* name;
  // A plain function pointer suffices because the lambdas in the table capture nothing.
  void (*change)(OmmRecord&);
  // Index into the split record. A change may affect both element lines, as the catalogue number
  // does, but the text of just this one is compared.
  std::size_t line;  // 0 name, 1, 2
  const char* expected;
};

class OmmField : public ::testing::TestWithParam<FieldCase> {};

// Besides the expected text, both element lines must keep their 69 columns and a matching check
// digit whatever field was changed, so a value that spills out of its columns is noticed even in
// the line not compared.
TEST_P(OmmField, IsWrittenInItsColumns) {
  OmmRecord r = Vanguard();
  GetParam().change(r);
  std::string out, error;
  ASSERT_TRUE(FormatThreeLineRecord(r, out, error)) << error;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t end = out.find("\r\n", at);
    lines.push_back(out.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].size(), 69u);
  EXPECT_EQ(lines[2].size(), 69u);
  // The whole line is passed, its own check digit included; this holds because CheckDigit leaves
  // column 69 out of the sum.
  EXPECT_EQ(lines[1].back() - '0', CheckDigit(lines[1]));
  EXPECT_EQ(lines[2].back() - '0', CheckDigit(lines[2]));
  EXPECT_EQ(lines[GetParam().line], GetParam().expected);
}

// Two-digit years run from 57 (1957) to 56 (2056), which sets the epoch limits here. The epoch is
// rounded to 1e-8 day before the date is settled: 23:59:59.9999999 rounds up to a full day and
// carries into 24001. In names a comma becomes a blank, a double quote an apostrophe and each
// non-ASCII byte a question mark. A derivative of 1.5 gives up one decimal to make room for its
// leading digit.
INSTANTIATE_TEST_SUITE_P(
    Limits, OmmField,
    ::testing::Values(
        FieldCase{"name_cut_to_24", [](OmmRecord& r) { r.name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"; }, 0,
                  "ABCDEFGHIJKLMNOPQRSTUVWX"},
        FieldCase{"name_comma_quote_and_byte", [](OmmRecord& r) { r.name = " A,B \"C\" \xC3\xA9 "; }, 0,
                  "A B 'C' ??"},
        FieldCase{"empty_name_is_the_number", [](OmmRecord& r) { r.name = " "; }, 0, "5"},
        FieldCase{"alpha5_number", [](OmmRecord& r) { r.catalogNumber = 270000; }, 2,
                  "2 T0000  34.2426 102.8218 1844295  34.3480 336.3609 10.85092911336581"},
        FieldCase{"beyond_alpha5", [](OmmRecord& r) { r.catalogNumber = 340000; }, 1,
                  "1      U 58002B   23282.54072583  .00000274  00000-0  37082-3 0  9992"},
        FieldCase{"epoch_rounds_into_next_year", [](OmmRecord& r) { r.epoch = "2023-12-31T23:59:59.9999999Z"; }, 1,
                  "1 00005U 58002B   24001.00000000  .00000274  00000-0  37082-3 0  9993"},
        FieldCase{"epoch_first_year", [](OmmRecord& r) { r.epoch = "1957-01-01T00:00:00"; }, 1,
                  "1 00005U 58002B   57001.00000000  .00000274  00000-0  37082-3 0  9999"},
        FieldCase{"epoch_leap_day_end", [](OmmRecord& r) { r.epoch = "2056-12-31T12:00:00"; }, 1,
                  "1 00005U 58002B   56366.50000000  .00000274  00000-0  37082-3 0  9997"},
        FieldCase{"no_designator_negative_derivatives",
                  [](OmmRecord& r) {
                    // Without a designator its eight columns are filled with blanks, so the epoch
                    // keeps its place.
                    r.objectId.clear();
                    r.meanMotionDot = -0.99999999;
                    r.meanMotionDdot = -0.12345e-4;
                    // A nonzero value with exponent 0 gets a plus sign, -50000+0, whereas zero
                    // itself is written 00000-0.
                    r.bstar = -0.5;
                  },
                  1, "1 00005U          23282.54072583 -.99999999 -12345-4 -50000+0 0  9994"},
        // Found by fuzzing: a launch piece with other bytes than letters would lengthen the line.
        FieldCase{"designator_piece_not_letters", [](OmmRecord& r) { r.objectId = "1958-002\xC3\xA9"; }, 1,
                  "1 00005U          23282.54072583  .00000274  00000-0  37082-3 0  9992"},
        FieldCase{"derivative_above_one", [](OmmRecord& r) { r.meanMotionDot = 1.5; }, 1,
                  "1 00005U 58002B   23282.54072583  1.5000000  00000-0  37082-3 0  9990"},
        FieldCase{"largest_values",
                  [](OmmRecord& r) {
                    r.eccentricity = 0.9999999;
                    r.inclination = 180;
                    r.raan = 359.9999;
                    r.meanMotion = 99.99999999;
                    // Five columns are available, so the last five digits, 23456, are kept; the 4
                    // after them is the check digit.
                    r.revAtEpoch = 123456;
                    r.elementSetNo = 12345;
                  },
                  2, "2 00005 180.0000 359.9999 9999999  34.3480 336.3609 99.99999999234564"}),
    [](const auto& row) { return std::string(row.param.name); });

// Unlike ExponentField, which saturates, these fields have no acceptable substitute for a value
// out of range, so the whole record is refused. The first two epochs lie one second before and
// exactly at the end of the span that two-digit years can express.
TEST(Omm, RefusesValuesThatDoNotFit) {
  const std::pair<const char*, void (*)(OmmRecord&)> cases[] = {
      {"EPOCH", [](OmmRecord& r) { r.epoch = "1956-12-31T23:59:59"; }},
      {"EPOCH", [](OmmRecord& r) { r.epoch = "2057-01-01T00:00:00"; }},
      {"EPOCH", [](OmmRecord& r) { r.epoch = "2023-02-29T00:00:00"; }},
      {"EPOCH", [](OmmRecord& r) { r.epoch = "2023-10-09"; }},
      {"ECCENTRICITY", [](OmmRecord& r) { r.eccentricity = 1.0; }},
      {"ECCENTRICITY", [](OmmRecord& r) { r.eccentricity = -0.1; }},
      {"ECCENTRICITY", [](OmmRecord& r) { r.eccentricity = 3.3e33; }},  // found by fuzzing
      {"MEAN_MOTION", [](OmmRecord& r) { r.meanMotion = 100; }},
      {"INCLINATION", [](OmmRecord& r) { r.inclination = 1000; }},
      // Found by fuzzing: a derivative too large for any integer once scaled to its columns.
      {"MEAN_MOTION_DOT", [](OmmRecord& r) { r.meanMotionDot = 7.7e73; }},
      {"MEAN_MOTION_DOT", [](OmmRecord& r) { r.meanMotionDot = -1e9; }},
      {"NORAD_CAT_ID", [](OmmRecord& r) { r.catalogNumber = -1; }}};
  for (const auto& [field, change] : cases) {
    OmmRecord r = Vanguard();
    change(r);
    std::string out, error;
    EXPECT_FALSE(FormatThreeLineRecord(r, out, error)) << field;
    // Searching backwards from position 0 makes this a prefix test: the message must begin with
    // the OMM column name, and its further wording is left open.
    EXPECT_EQ(error.rfind(field, 0), 0u) << error;
    // A refused record must leave no partial lines in the output.
    EXPECT_TRUE(out.empty());
  }
}

const std::string kHeader =
    "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,MEAN_ANOMALY,"
    "EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,"
    "MEAN_MOTION_DDOT\r\n";
// One malformed case cuts this row at its first ",5,", which is the catalogue number after U. An
// earlier field equal to 5 would move that cut.
const std::string kRow =
    "VANGUARD 1,1958-002B,2023-10-09T12:58:38.711712,10.85092911,.1844295,34.2426,102.8218,34.3480,336.3609,0,U,5,"
    "999,33658,.37082E-3,.274E-5,0\r\n";

TEST(Omm, RecognisesTheHeaderWhateverItsOrder) {
  EXPECT_TRUE(IsOmmCsv(kHeader + kRow));
  // The literal is split after the byte order mark because the E of EPOCH is a hexadecimal digit
  // and would otherwise be read as part of the \xBF escape.
  EXPECT_TRUE(IsOmmCsv("\xEF\xBB\xBF" "EPOCH,MEAN_MOTION,OBJECT_NAME\n"));
  EXPECT_FALSE(IsOmmCsv("VANGUARD 1\r\n1 00005U 58002B ...\r\n"));
  // A header without MEAN_MOTION is not taken for element data.
  EXPECT_FALSE(IsOmmCsv("OBJECT_NAME,EPOCH\n"));
  EXPECT_FALSE(IsOmmCsv(""));
}

TEST(Omm, ConvertsByColumnNameAndCapsTheRecords) {
  // Columns in another order, a quoted name with a comma, a blank line, LF line ends.
  const std::string csv =
      "NORAD_CAT_ID,OBJECT_NAME,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,"
      "MEAN_ANOMALY\n"
      "5,\"VANGUARD, 1\",2023-10-09T12:58:38.711712,10.85092911,.1844295,34.2426,102.8218,34.3480,336.3609\n"
      "\n"
      "270000,TBA,2023-10-09T00:00:00,15,0,51.6,0,0,0\n"
      "11,THIRD,2023-10-09T00:00:00,15,0,51.6,0,0,0\n";
  OmmConversion out;
  std::string error;
  // The limit of 2 is below the three objects in the text. Reaching it is no error: the first two
  // are converted and the third is counted in beyond.
  ASSERT_TRUE(ConvertOmmCsv(csv, 2, out, error)) << error;
  EXPECT_EQ(out.written, 2u);
  EXPECT_EQ(out.beyond, 1u);
  // Optional columns are missing from this header, so the designator is blank and the element set
  // and revolution numbers are right-aligned zeros: "0    09" is ephemeris type 0, element set 0
  // and check digit 9.
  EXPECT_EQ(out.records,
            "VANGUARD  1\r\n"
            "1 00005U          23282.54072583  .00000000  00000-0  00000-0 0    09\r\n"
            "2 00005  34.2426 102.8218 1844295  34.3480 336.3609 10.85092911    01\r\n"
            "TBA\r\n"
            "1 T0000U          23282.00000000  .00000000  00000-0  00000-0 0    00\r\n"
            "2 T0000  51.6000   0.0000 0000000   0.0000   0.0000 15.00000000    00\r\n");
}

TEST(Omm, RefusesMalformedTextNamingTheLine) {
  const std::pair<std::string, const char*> cases[] = {
      {kHeader + kRow + "VANGUARD 1,1958-002B,2023-10-09T12:58:38,ten,.18,34,102,34,336,0,U,5,999,1,0,0,0\r\n",
       "line 3: MEAN_MOTION: not a number"},
      {kHeader + "VANGUARD 1,1958-002B\r\n", "line 2: expected 17 fields, found 2"},
      {kHeader + "\"VANGUARD 1,1958-002B\r\n", "line 2: unclosed quote"},
      {kHeader + kRow.substr(0, kRow.find(",5,")) + ",5x,999,33658,0,0,0\r\n", "line 2: NORAD_CAT_ID: not a whole number"},
      {kHeader + kRow + kRow.substr(0, 23) + "2023-13-09" + kRow.substr(33), "line 3: EPOCH: not a date and time"},
      {kHeader, "no object after the header"},
      {"OBJECT_NAME,EPOCH,MEAN_MOTION\r\n", "line 1: no column ECCENTRICITY"}};
  for (const auto& [csv, reason] : cases) {
    OmmConversion out;
    std::string error;
    EXPECT_FALSE(ConvertOmmCsv(csv, 30000, out, error)) << reason;
    EXPECT_EQ(error, reason);
  }
}

// The round trip on the catalogue the program ships with: two-line -> OMM CSV -> two-line gives
// the loader identical elements. More catalogues are taken from the folders named in
// N4VEX_CATALOGUE_DIRS (colon-separated), every *.txt file in them.
TEST(OmmRoundTrip, LoaderGetsIdenticalElements) {
  for (const auto& file : n4::testing::RoundTripCatalogues()) {
    // The assertions in CheckRoundTrip return from that function alone, so the loop goes on to the
    // next catalogue after a failure; the trace tells which file a message belongs to.
    SCOPED_TRACE(file.string());
    n4::testing::CheckRoundTrip(file);
  }
}

}  // namespace
}  // namespace n4::companion
