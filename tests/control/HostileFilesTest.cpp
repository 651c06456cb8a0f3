// Files from outside holding whatever they hold: each of the program's input files broken in
// the ways a download, an editor or another program can break it, with the exact outcome:
// start-up ends with its one error box and shows nothing, or the program opens and tracks
// with the data it should have read. Big inputs are generated here, not kept as fixtures.

#include <unistd.h>

#include <cmath>
#include <functional>
#include <optional>

#include "control/ControlFixture.h"
#include "orbit/Constants.h"
#include "support/Garbage.h"

namespace n4::control_test {
namespace {

using n4::testing::Garbage;

// A change of the three records: the characters of line `line` (1 or 2) of record `record`
// (0..2) from column `first` (counted from 1) replaced by `text`.
struct ColumnEdit {
  int record, line;
  std::size_t first;
  std::string_view text;
};

std::string RecordsWith(std::initializer_list<ColumnEdit> edits) {
  auto lines = RecordLines();
  for (const ColumnEdit& e : edits) lines[static_cast<size_t>(e.record * 3 + e.line)].replace(e.first - 1, e.text.size(), e.text);
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// HIMAWARI-8's mean motion written as `text`, its drift (line 1 columns 34-43) as 0.
std::string MeanMotionOfEntry1(std::string_view text) {
  return RecordsWith({{0, 1, 34, " .00000000"}, {0, 2, 53, text}});
}

std::string ManyRecords(int count) {
  const auto lines = RecordLines();
  std::string text;
  text.reserve(static_cast<size_t>(count) * 160);
  for (int k = 1; k <= count; ++k) text += "SAT " + std::to_string(k) + "\n" + lines[1] + "\n" + lines[2] + "\n";
  return text;
}

// A globe model of n vertices on a circle and n faces (triangles of consecutive vertices).
std::string GlobeOf(int vertices, int faces) {
  std::string text = std::to_string(vertices) + ",0,0\n";
  for (int v = 0; v < vertices; ++v)
    text += std::to_string(100 * std::cos(v)) + ",0," + std::to_string(100 * std::sin(v)) + "\n";
  text += std::to_string(faces) + ",0,0,0,0\n";
  for (int f = 0; f < faces; ++f)
    text += "3," + std::to_string(f % vertices) + "," + std::to_string((f + 1) % vertices) + "," +
            std::to_string((f + 2) % vertices) + ",0\n";
  return text;
}

std::string CrOnly(std::string text) {
  for (char& c : text)
    if (c == '\n') c = '\r';
  return text;
}

// "ひまわりひまわり..." of 24 characters, and the same in code page 932 (ひ 82 D0, ま 82 DC,
// わ 82 ED, り 82 E8).
const std::string kKana24 = "ひまわりひまわりひまわりひまわりひまわりひまわり";
std::string Kana24Cp932() {
  std::string text;
  for (int k = 0; k < 6; ++k) text += "\x82\xd0\x82\xdc\x82\xed\x82\xe8";
  return text;
}

std::string RecordNamed(const std::string& name) {
  const auto lines = RecordLines();
  return name + "\n" + lines[1] + "\n" + lines[2] + "\n";
}

const std::string kTenMegabytes(10 * 1024 * 1024, '7');
constexpr const char* kNameLength = "TLEﾃﾞｰﾀ(0)のﾚｺｰﾄﾞ長が不正です。";
constexpr const char* kLine1Length = "TLEﾃﾞｰﾀ(1)のﾚｺｰﾄﾞ長が不正です。";
constexpr const char* kGlobeMalformed = "地球ﾓﾃﾞﾙ(planets2.csv)の形式が不正です。";

// ---- TLE_comp.txt, TLE.txt and planets2.csv: read at start-up. ----

struct StartCase {
  const char* name;
  const char* file;  // in the working directory
  std::function<void(const fs::path&)> arrange;
  const char* message;                               // the error box; nullptr: the program tracks
  std::function<void(const ProgramState&)> tracking;  // checks after start and two cycles
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class HostileStartFile : public ProgramTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(HostileStartFile, EndsWithItsMessageOrTracks) {
  const StartCase& c = GetParam();
  c.arrange(WorkFile(c.file));
  if (c.message) {
    EXPECT_FALSE(TheProgram().Start());
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, c.message);
    EXPECT_EQ(fake.messages[0].icon, ui::Icon::Error);
    EXPECT_EQ(fake.messages[0].title, "error");
    EXPECT_TRUE(VisibleWindows().empty());
    return;
  }
  StartTracking();
  Fire("frmParameter", "tmrTrace", ui::EventKind::Timer);
  clock.Set({"2022/07/20", "12:34:57", 9 * 3600});
  Fire("frmParameter", "tmrTrace", ui::EventKind::Timer);
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_TRUE(fake.IsVisible("frmTrace"));
  for (int k = 1; k <= state->catalogue.count; ++k) {
    const SatState& t = state->tracking.states[static_cast<size_t>(k)];
    ASSERT_TRUE(std::isfinite(t.latitude) && std::isfinite(t.longitude) && std::isfinite(t.altitude) &&
                std::isfinite(t.speed))
        << "entry " << k;
  }
  if (c.tracking) c.tracking(*state);
}

auto Bytes(std::string bytes) {
  return [bytes = std::move(bytes)](const fs::path& file) { WriteFile(file, bytes); };
}
auto Folder() {
  return [](const fs::path& file) {
    fs::remove(file);
    fs::create_directory(file);
  };
}
auto Counts(int catCount, int presetCount) {
  return [=](const ProgramState& s) {
    EXPECT_EQ(s.catalogue.count, catCount);
    EXPECT_EQ(s.catalogue.presetCount, presetCount);
  };
}
auto Model(int vertices, int faces) {
  return [=](const ProgramState& s) {
    EXPECT_EQ(s.globe.vertexCount, vertices);
    EXPECT_EQ(s.globe.faceCount, faces);
  };
}
// HIMAWARI-8 (entry 1) has no position: a mean motion of 0 (without drift), or one so large
// that no orbit fits, leaves it at the Earth's centre, below the surface, where nothing draws
// or finds it.
void NoPositionForEntry1(const ProgramState& s) {
  EXPECT_FALSE(std::signbit(s.catalogue.entries[1].meanMotion));
  EXPECT_EQ(s.tracking.states[1].radius, 0);
  EXPECT_EQ(s.tracking.states[1].altitude, -kEarthRadiusKm);
  EXPECT_GT(s.tracking.states[2].altitude, 35000);  // HIMAWARI-9 is unaffected
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileStartFile,
    ::testing::Values(
        // TLE_comp.txt
        // The garbage's first line is short enough for a name; the next is no line 1.
        StartCase{"CatalogueGarbage", "TLE_comp.txt", Bytes(Garbage(4096)), kLine1Length, {}},
        StartCase{"CatalogueEmpty", "TLE_comp.txt", Bytes(""), "軌道要素(TLE)がありません。", {}},
        StartCase{"CatalogueTenMegabyteLine", "TLE_comp.txt", Bytes(kTenMegabytes), kNameLength, {}},
        StartCase{"Catalogue30000Records", "TLE_comp.txt", Bytes(ManyRecords(30000)), nullptr, Counts(30000, 1)},
        StartCase{"Catalogue30001Records", "TLE_comp.txt", Bytes(ManyRecords(30000) + RecordNamed("LAST") + "x\n"),
                  nullptr,
                  [](const ProgramState& s) {
                    Counts(30000, 1)(s);
                    EXPECT_EQ(s.catalogue.entries[30000].name, "SAT 30000");
                  }},
        StartCase{"MeanMotionNan", "TLE_comp.txt", Bytes(MeanMotionOfEntry1("        nan")), nullptr,
                  NoPositionForEntry1},
        StartCase{"MeanMotionMinusZero", "TLE_comp.txt", Bytes(MeanMotionOfEntry1("         -0")), nullptr,
                  NoPositionForEntry1},
        StartCase{"MeanMotion1e308", "TLE_comp.txt", Bytes(MeanMotionOfEntry1("      1e308")), nullptr,
                  [](const ProgramState& s) {
                    EXPECT_EQ(s.catalogue.entries[1].meanMotion, 1e308);
                    NoPositionForEntry1(s);
                  }},
        StartCase{"InclinationInfIsZero", "TLE_comp.txt", Bytes(RecordsWith({{2, 2, 9, "     inf"}})), nullptr,
                  [](const ProgramState& s) {
                    EXPECT_EQ(s.catalogue.entries[3].incl, 0);
                    EXPECT_NEAR(s.tracking.states[3].latitude, 0, 1e-9);  // QZS-1R now on the equator
                  }},
        StartCase{"EpochDay1e308", "TLE_comp.txt", Bytes(RecordsWith({{0, 1, 21, "1e308       "}})), nullptr,
                  [](const ProgramState& s) {
                    EXPECT_EQ(s.catalogue.entries[1].epochJD, 1e308);
                    EXPECT_LT(s.tracking.states[1].altitude, 0);  // no orbit fits: below the surface, not drawn
                  }},
        StartCase{"CatalogueCutAfterItsFirstLine", "TLE_comp.txt", Bytes(Records(0, 1) + "HIMAWARI-8\n"),
                  "ｴﾗｰが発生しました。(ｺｰﾄﾞ 62)", {}},
        StartCase{"CatalogueIsAFolder", "TLE_comp.txt", Folder(), "ｴﾗｰが発生しました。(ｺｰﾄﾞ 75)", {}},
        StartCase{"CatalogueName24MultibyteUtf8", "TLE_comp.txt", Bytes(RecordNamed(kKana24)), nullptr,
                  [](const ProgramState& s) { EXPECT_EQ(s.catalogue.entries[1].name, kKana24); }},
        StartCase{"CatalogueName24MultibyteCp932", "TLE_comp.txt", Bytes(RecordNamed(Kana24Cp932())), nullptr,
                  [](const ProgramState& s) { EXPECT_EQ(s.catalogue.entries[1].name, kKana24); }},
        StartCase{"CatalogueName25MultibyteCp932", "TLE_comp.txt",
                  Bytes(RecordNamed(Kana24Cp932() + "\x82\xd0")), kNameLength, {}},
        StartCase{"CatalogueCrOnly", "TLE_comp.txt", Bytes(CrOnly(Records(0, 2))), nullptr,
                  [](const ProgramState& s) {
                    Counts(3, 1)(s);
                    EXPECT_TRUE(s.catalogue.entries[2].preset);  // HIMAWARI-9 still matches TLE.txt
                  }},
        // TLE.txt
        StartCase{"PresetsGarbage", "TLE.txt", Bytes(Garbage(4096)), kLine1Length, {}},
        StartCase{"PresetsEmpty", "TLE.txt", Bytes(""), nullptr, Counts(3, 0)},
        StartCase{"PresetsTenMegabyteLine", "TLE.txt", Bytes(kTenMegabytes), kNameLength, {}},
        StartCase{"Presets30001Records", "TLE.txt", Bytes(ManyRecords(30001)), nullptr, Counts(3, 30001)},
        StartCase{"PresetsCutAfterItsFirstLine", "TLE.txt", Bytes("HIMAWARI-9              \n"),
                  "ｴﾗｰが発生しました。(ｺｰﾄﾞ 62)", {}},
        StartCase{"PresetsIsAFolder", "TLE.txt", Folder(), "ｴﾗｰが発生しました。(ｺｰﾄﾞ 75)", {}},
        StartCase{"PresetsCrOnly", "TLE.txt", Bytes(CrOnly(Records(1, 2))), nullptr,
                  [](const ProgramState& s) {
                    Counts(3, 2)(s);
                    EXPECT_FALSE(s.catalogue.entries[1].preset);
                    EXPECT_TRUE(s.catalogue.entries[3].preset);
                  }},
        // planets2.csv
        StartCase{"GlobeGarbage", "planets2.csv", Bytes(Garbage(4096)), kGlobeMalformed, {}},
        StartCase{"GlobeEmpty", "planets2.csv", Bytes(""), nullptr, Model(0, 0)},
        StartCase{"GlobeTenMegabyteLine", "planets2.csv", Bytes(kTenMegabytes), kGlobeMalformed, {}},
        StartCase{"Globe700Rows", "planets2.csv", Bytes(GlobeOf(700, 700)), nullptr, Model(700, 700)},
        StartCase{"Globe701Vertices", "planets2.csv", Bytes(GlobeOf(701, 3)), kGlobeMalformed, {}},
        StartCase{"Globe701Faces", "planets2.csv", Bytes(GlobeOf(4, 701)), kGlobeMalformed, {}},
        StartCase{"GlobeNegativeVertexCount", "planets2.csv", Bytes("-1,0,0\n0,0,0\n"), kGlobeMalformed, {}},
        StartCase{"GlobeNegativeFaceCount", "planets2.csv", Bytes("1,0,0\n0,0,0\n-1,0,0,0,0\n"), kGlobeMalformed, {}},
        StartCase{"GlobeCountMinusZero", "planets2.csv", Bytes("-0,0,0\n-0,0,0,0,0\n"), nullptr, Model(0, 0)},
        StartCase{"GlobeVertexNan", "planets2.csv", Bytes("1,0,0\nnan,0,0\n0,0,0,0,0\n"), kGlobeMalformed, {}},
        StartCase{"GlobeVertexInf", "planets2.csv", Bytes("1,0,0\n0,inf,0\n0,0,0,0,0\n"), kGlobeMalformed, {}},
        StartCase{"GlobeVertex1e308", "planets2.csv", Bytes("3,0,0\n1e308,0,0\n0,1e308,0\n-0,0,-1e308\n1,0,0,0,0\n3,0,1,2,0\n"),
                  nullptr, Model(3, 1)},
        StartCase{"GlobeFaceNamesVertex9999", "planets2.csv", Bytes("3,0,0\n0,0,0\n0,0,0\n0,0,0\n1,0,0,0,0\n3,0,1,9999,0\n"),
                  kGlobeMalformed, {}},
        StartCase{"GlobeCutShort", "planets2.csv", Bytes("4,0,0\n0,100,0\n94,-33,0\n"), kGlobeMalformed, {}},
        StartCase{"GlobeIsAFolder", "planets2.csv", Folder(), "地球ﾓﾃﾞﾙ(planets2.csv)でｴﾗｰが発生しました。(ｺｰﾄﾞ 75)", {}},
        StartCase{"GlobeCrOnly", "planets2.csv", Bytes(CrOnly(std::string(kTinyGlobe))), nullptr, Model(4, 4)}),
    [](const ::testing::TestParamInfo<StartCase>& row) { return std::string(row.param.name); });

// A preset name written in code page 932 marks the catalogue entry written in UTF-8: both
// files are read as text, whatever their encoding.
TEST_F(ProgramTest, PresetNameMatchesAcrossEncodings) {
  WriteWork("TLE_comp.txt", Records(0, 0) + RecordNamed(kKana24));
  WriteWork("TLE.txt", RecordNamed(Kana24Cp932()));
  StartTracking();
  EXPECT_TRUE(state->catalogue.entries[2].preset);
  EXPECT_EQ(state->catalogue.presetCount, 1);
}

// ---- dim.csv: read by the update check at the end of the countdown. ----

struct UpdateCase {
  const char* name;
  std::function<void(const fs::path&)> arrange;
  std::vector<std::string> messages;  // in order
  bool errorIcon;                     // the first message has the error icon
};

void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }

class HostileUpdateFile : public ProgramTest, public ::testing::WithParamInterface<UpdateCase> {};

// TLE_comp.txt of the fixture was written today, so no date of the past is newer data.
TEST_P(HostileUpdateFile, ShowsItsMessagesAndOpensThePanel) {
  const UpdateCase& c = GetParam();
  ASSERT_TRUE(TheProgram().Start());
  c.arrange(WorkFile("dim.csv"));
  for (int tick = 0; tick < 10; ++tick) Fire("frmLogo", "tmrLogo", ui::EventKind::Timer);
  std::vector<std::string> texts;
  for (const auto& m : fake.messages) texts.push_back(m.text);
  EXPECT_EQ(texts, c.messages);
  if (!fake.messages.empty()) {
    EXPECT_EQ(fake.messages[0].icon, c.errorIcon ? ui::Icon::Error : ui::Icon::Information);
  }
  EXPECT_EQ(VisibleWindows(), std::vector<std::string>{"frmParameter"});
  EXPECT_FALSE(fake.ended);
}

const std::string kNoDate = "軌道要素の更新日付が検索できません。";
const std::string kBadDate = "軌道要素の更新日付が不正です。";

std::string ManyUpdateRecords(int count) {
  std::string text;
  for (int k = count; k >= 1; --k) text += "人工衛星の軌道要素(TLE)," + std::to_string(2000 + k % 20) + "/01/01\r\n";
  return text;  // the last record, 2001/01/01, wins
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileUpdateFile,
    ::testing::Values(
        UpdateCase{"Garbage", Bytes(Garbage(4096)), {kNoDate}, false},
        UpdateCase{"Empty", Bytes(""), {kNoDate}, false},
        UpdateCase{"TenMegabyteLine", Bytes("人工衛星の軌道要素(TLE)," + kTenMegabytes), {kBadDate}, false},
        UpdateCase{"TenMegabyteKey", Bytes(kTenMegabytes), {kNoDate}, false},
        UpdateCase{"Records30001", Bytes(ManyUpdateRecords(30001)), {}, false},
        UpdateCase{"DateNan", Bytes("人工衛星の軌道要素(TLE),nan/01/01\n"), {kBadDate}, false},
        UpdateCase{"DateInf", Bytes("人工衛星の軌道要素(TLE),2022/inf/01\n"), {kBadDate}, false},
        UpdateCase{"Date1e308", Bytes("人工衛星の軌道要素(TLE),1e308/01/01\n"), {kBadDate}, false},
        UpdateCase{"YearMinusZero", Bytes("人工衛星の軌道要素(TLE),-0/01/01\n"), {}, false},
        UpdateCase{"YearAbove16Bits", Bytes("人工衛星の軌道要素(TLE),32768/01/01\n"), {kBadDate}, false},
        UpdateCase{"CutAfterTheKey", Bytes("人工衛星の軌道要素(TLE)"), {kNoDate}, false},
        UpdateCase{"Folder", Folder(), {"ｴﾗｰが発生しました。(ｺｰﾄﾞ 75)"}, true},
        UpdateCase{"VersionOf24MultibyteCharacters",
                   Bytes("人工衛星の軌道(n4-vex)," + kKana24 + "\n人工衛星の軌道要素(TLE),2001/01/01\n"),
                   {"新しいﾊﾞｰｼﾞｮﾝ(" + kKana24 + ")があります。"}, false},
        UpdateCase{"VersionInCp932",
                   Bytes("\x90\x6c\x8d\x48\x89\x71\x90\xaf\x82\xcc\x8b\x4f\x93\xb9(n4-vex)," + Kana24Cp932() +
                         "\r\n"),
                   {"新しいﾊﾞｰｼﾞｮﾝ(" + kKana24 + ")があります。", kNoDate}, false},
        UpdateCase{"CrOnlyNewerData", Bytes("人工衛星の軌道(n4-vex),2.4\r人工衛星の軌道要素(TLE),2001/01/01\r"), {}, false}),
    [](const ::testing::TestParamInfo<UpdateCase>& row) { return std::string(row.param.name); });

// ---- A working directory where nothing can be written: both saves say so, tracking goes on. ----

struct SaveCase {
  const char* name;
  const char* window;  // the save button's window
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class UnwritableWorkingDirectory : public ProgramTest, public ::testing::WithParamInterface<SaveCase> {
 protected:
  void SetUp() override {
    StartUpToPanel();
    fake.SetChecked("frmParameter", "chkNeighborhood", true);
    fake.Click("frmParameter", "cmdStart");
    ASSERT_TRUE(fake.messages.empty()) << fake.messages.front().text;
  }

  void SaveAndExpectRefusal() {
    fake.Click(GetParam().window, "cmdSave");
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].icon, ui::Icon::Error);
    EXPECT_EQ(fake.messages[0].title, "error");
    EXPECT_EQ(fake.messages[0].text.rfind("ﾌｧｲﾙの保存に失敗しました。\r\n", 0), 0u) << fake.messages[0].text;
    EXPECT_FALSE(fake.ended);
    Fire("frmParameter", "tmrTrace", ui::EventKind::Timer);
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_TRUE(fake.TimerEnabled("frmParameter", "tmrTrace"));
    EXPECT_TRUE(fake.IsVisible(GetParam().window));
  }
};

// The folder's write permission taken away. Root writes regardless of permission bits, so this
// form runs only for other users.
TEST_P(UnwritableWorkingDirectory, ReadOnlyFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  fs::permissions(work.path(), fs::perms::owner_read | fs::perms::owner_exec);
  SaveAndExpectRefusal();
  fs::permissions(work.path(), fs::perms::owner_all);
  EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 3);
}

// The working directory's path now names a file (it was removed and a file written there):
// nothing can be created below it, for root too.
TEST_P(UnwritableWorkingDirectory, PathNamesAFile) {
  fs::remove_all(work.path());
  WriteFile(work.path(), "not a directory");
  SaveAndExpectRefusal();
  EXPECT_EQ(ReadFile(work.path()), "not a directory");
}

INSTANTIATE_TEST_SUITE_P(Saves, UnwritableWorkingDirectory,
                         ::testing::Values(SaveCase{"Statistics", "frmSATData"}, SaveCase{"Search", "frmSearch"}),
                         [](const ::testing::TestParamInfo<SaveCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace n4::control_test
