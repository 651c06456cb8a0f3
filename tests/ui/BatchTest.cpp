// The batch mode against the windows: the same settings and clock give the same report files
// byte for byte and the same pictures pixel for pixel; refused settings and unreadable files
// give the program's messages and exit statuses.
#include <QScrollBar>
#include <functional>
#include <sstream>

#include "control/Batch.h"
#include "orbit/SimulatedClock.h"
#include "control/Program.h"
#include "ui/QtFixture.h"
#include "ui/qt/PictureFile.h"

namespace qttest {
namespace {

namespace fs = std::filesystem;

// 2025-10-05 03:00:00 UT, near the epochs of the project's preset element sets.
constexpr std::int64_t kStart = 1759633200;

struct Settings {
  const char* name;
  int satellites;    // records of the preset file taken as the catalogue
  int presetStride;  // every n-th of them also a preset
  bool presetOnly = false;
  std::optional<int> tilt{};
  std::optional<std::string> lon{}, lat{};
  int interval = 10;
  std::optional<int> searchIndex{};
  std::optional<std::string> searchName{}, searchKm{};
  bool farNear = true, viewStyle = true;
  int ticks = 0;
};

void PrintTo(const Settings& settings, std::ostream* os) { *os << settings.name; }

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The one file of the working folder whose name starts with prefix.
fs::path Saved(const fs::path& dir, const std::string& prefix) {
  fs::path found;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind(prefix, 0) == 0) {
      EXPECT_TRUE(found.empty()) << "two files start with " << prefix;
      found = e.path();
    }
  return found;
}

const char* const kPictures[][2] = {
    {"frmTrace", "picMap"}, {"frmTrace", "pic3D"}, {"frm3DZoom", "pic3DZoom"}, {"frmSearch", "picSearch"}};

class BatchAgainstWindows : public ProgramOnQt, public testing::WithParamInterface<Settings> {
 protected:
  bool Search() const {
    const Settings& p = GetParam();
    return p.searchIndex || p.searchName || p.searchKm;
  }

  // The user's course through the windows; returns the two report files' bytes and the
  // pictures as the screen shows them.
  void RunWindows() {
    const Settings& p = GetParam();
    WriteSatellites(p.satellites, p.presetStride);
    OpenPanel();
    clock.Set(n4::LocalInstant(kStart));
    Click("frmParameter", p.interval == 1 ? "optWDT(0)" : p.interval == 5 ? "optWDT(1)" : "optWDT(2)");
    if (p.presetOnly) Click("frmParameter", "optTLE(0)");
    if (p.tilt) Control<QScrollBar>("frmParameter", "scrAV")->setValue(*p.tilt);
    if (p.lon) kit->SetText("frmParameter", "txtLandmark(0)", *p.lon);
    if (p.lat) kit->SetText("frmParameter", "txtLandmark(1)", *p.lat);
    if (Search()) {
      Click("frmParameter", "chkNeighborhood");
      if (p.searchKm) kit->SetText("frmParameter", "txtNeighborhood", *p.searchKm);
      if (p.searchIndex) kit->SetSelectedIndex("frmParameter", "cmbNeighborhood", *p.searchIndex - 1);
      if (p.searchName) {
        kit->SetSelectedIndex("frmParameter", "cmbNeighborhood", -1);
        kit->SetText("frmParameter", "txtSearch", *p.searchName);
        Click("frmParameter", "cmdSearch");
      }
    }
    Click("frmParameter", "cmdStart");
    ASSERT_TRUE(kit->TimerEnabled("frmParameter", "tmrTrace"));
    if (Search()) {
      if (!p.farNear) Click("frmSearch", "chkFarNeer");
      if (!p.viewStyle) Click("frmSearch", "chkVierwStyle");
    }
    for (int k = 1; k <= p.ticks; ++k) {
      clock.Set(n4::LocalInstant(kStart + static_cast<std::int64_t>(k) * p.interval));
      Fire("frmParameter", "tmrTrace", ui::EventKind::Timer);
    }
    Click("frmSATData", "cmdSave");
    windowsStats = Bytes(Saved(work, "n4vex$"));
    if (Search()) {
      Click("frmSearch", "cmdSave");
      windowsSearch = Bytes(Saved(work, "n4vex#"));
    }
    for (const auto& pic : kPictures) {
      if (!Search() && std::string(pic[0]) == "frmSearch") continue;
      auto& canvas = dynamic_cast<ui::qt::Canvas&>(kit->Pic(pic[0], pic[1]));
      windowsPictures.push_back(canvas.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
  }

  // The same settings on the command line; returns the exit status.
  int RunBatchMode() {
    const Settings& p = GetParam();
    n4::CommandLine cl;
    cl.batch = true;
    cl.atUnixSec = kStart;
    cl.presetOnly = p.presetOnly;
    cl.tiltDeg = p.tilt;
    cl.landmarkLon = p.lon;
    cl.landmarkLat = p.lat;
    cl.intervalSec = p.interval;
    cl.search = Search();
    cl.searchIndex = p.searchIndex;
    cl.searchName = p.searchName;
    cl.searchKm = p.searchKm;
    cl.farNear = p.farNear;
    cl.viewStyle = p.viewStyle;
    cl.ticks = p.ticks;
    const fs::path out = batchDir.path().toStdString();
    cl.catalogue = (work / "TLE_comp.txt").string();
    cl.presets = (work / "TLE.txt").string();
    cl.saveStats = (out / "stats.txt").string();
    if (Search()) cl.saveSearch = (out / "search.txt").string();
    cl.saveMap = (out / "map.png").string();
    cl.saveGlobe = (out / "globe.png").string();
    cl.saveZoom = (out / "zoom.png").string();
    if (Search()) cl.saveSearchView = (out / "view.png").string();

    n4::Environment batchEnv = env;
    n4::ProgramState batchState;
    ui::qt::QtToolkit batchKit(n4::WindowDesigns(), ProjectImages());
    std::vector<std::string> messages;
    batchKit.onMessage = [&](const std::string& text, ui::Icon, const std::string&) { messages.push_back(text); };
    n4::BatchIo io;
    io.savePicture = [&](const std::string& w, const std::string& c, const fs::path& f, std::string& e) {
      return ui::qt::SavePicturePng(batchKit, w, c, f, e);
    };
    io.messages = &messages;
    io.err = &err;
    const int status = n4::RunBatch(cl, batchState, batchKit, batchEnv, io);
    Pump();
    return status;
  }

  std::string windowsStats, windowsSearch;
  std::vector<QImage> windowsPictures;
  QTemporaryDir batchDir;
  std::ostringstream err;
};

TEST_P(BatchAgainstWindows, SameReportsAndPictures) {
  RunWindows();
  ASSERT_EQ(RunBatchMode(), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  const fs::path out = batchDir.path().toStdString();
  EXPECT_EQ(Bytes(out / "stats.txt"), windowsStats);
  if (Search()) {
    EXPECT_EQ(Bytes(out / "search.txt"), windowsSearch);
    if (GetParam().ticks > 0) {
      EXPECT_NE(windowsSearch.find("\r\n\r\n"), std::string::npos);
    }
  }
  const char* files[] = {"map.png", "globe.png", "zoom.png", "view.png"};
  for (std::size_t k = 0; k < windowsPictures.size(); ++k) {
    const QImage batch = QImage(QString::fromStdString((out / files[k]).string())).convertToFormat(QImage::Format_RGB32);
    // On a scaled screen the window shows the picture at more device pixels than the file
    // holds: the file keeps the drawable area at one pixel per pixel, and only sizes compare.
    const double ratio = windowsPictures[k].devicePixelRatio();
    EXPECT_EQ(batch.size(), windowsPictures[k].size() / ratio) << files[k];
    if (ratio == 1.0) {
      EXPECT_TRUE(batch == windowsPictures[k]) << files[k] << " differs from the window's picture";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BatchAgainstWindows,
    testing::Values(Settings{.name = "complete_defaults", .satellites = 6, .presetStride = 1},
                    Settings{.name = "preset_tilt_landmark_ticks",
                             .satellites = 40,
                             .presetStride = 3,
                             .presetOnly = true,
                             .tilt = -20,
                             .lon = " 139.7",
                             .lat = "35.7e0",
                             .interval = 1,
                             .ticks = 2},
                    Settings{.name = "search_by_position",
                             .satellites = 40,
                             .presetStride = 1,
                             .interval = 5,
                             .searchIndex = 23,
                             .searchKm = "5000",
                             .ticks = 2},
                    Settings{.name = "search_by_name_plain_view",
                             .satellites = 40,
                             .presetStride = 2,
                             .presetOnly = true,
                             .searchName = "JCSAT",
                             .searchKm = "4000",
                             .farNear = false,
                             .viewStyle = false,
                             .ticks = 1},
                    Settings{.name = "search_before_first_tick", .satellites = 6, .presetStride = 1, .searchIndex = 2}),
    [](const testing::TestParamInfo<Settings>& row) { return std::string(row.param.name); });

// Refused settings and files that cannot be read or written: the program's own message on
// standard error, the exit status, and no report written.
struct FaultRow {
  const char* name;
  std::function<void(n4::CommandLine&, const fs::path& work)> set;
  const char* message;  // the whole of standard error; "{work}" stands for the scratch folder
  int status;
};

void PrintTo(const FaultRow& row, std::ostream* os) { *os << row.name; }

class BatchFaults : public ProgramOnQt, public testing::WithParamInterface<FaultRow> {};

TEST_P(BatchFaults, MessageAndStatus) {
  n4::CommandLine cl;
  cl.batch = true;
  cl.atUnixSec = kStart;
  cl.ticks = 1;
  cl.saveStats = (work / "stats.txt").string();
  GetParam().set(cl, work);
  n4::ProgramState batchState;
  ui::qt::QtToolkit batchKit(n4::WindowDesigns(), ProjectImages());
  std::vector<std::string> messages;
  batchKit.onMessage = [&](const std::string& text, ui::Icon, const std::string&) { messages.push_back(text); };
  std::ostringstream err;
  n4::BatchIo io;
  io.savePicture = [&](const std::string& w, const std::string& c, const fs::path& f, std::string& e) {
    return ui::qt::SavePicturePng(batchKit, w, c, f, e);
  };
  io.messages = &messages;
  io.err = &err;
  EXPECT_EQ(n4::RunBatch(cl, batchState, batchKit, env, io), GetParam().status);
  if (GetParam().message) {
    std::string expected = GetParam().message;
    if (const auto at = expected.find("{work}"); at != std::string::npos) expected.replace(at, 6, work.string());
    EXPECT_EQ(err.str(), expected);
  }
  else
    EXPECT_EQ(err.str().rfind("ﾌｧｲﾙの保存に失敗しました。 " + (work / "no-folder").string(), 0), 0u) << err.str();
  if (GetParam().status == 2) {
    EXPECT_FALSE(fs::exists(work / "stats.txt"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BatchFaults,
    testing::Values(
        FaultRow{"longitude_text", [](n4::CommandLine& cl, const fs::path&) { cl.landmarkLon = "abc", cl.landmarkLat = "100"; },
                 "経度が不正です。\n", 2},
        FaultRow{"latitude_range", [](n4::CommandLine& cl, const fs::path&) { cl.landmarkLat = "90.5"; },
                 "緯度が不正です。\n", 2},
        FaultRow{"search_distance",
                 [](n4::CommandLine& cl, const fs::path&) { cl.search = true, cl.searchKm = "5000.5"; },
                 "中心衛星からの距離が不正です。\n", 2},
        FaultRow{"name_not_found",
                 [](n4::CommandLine& cl, const fs::path&) { cl.search = true, cl.searchName = "NO SUCH SATELLITE"; },
                 "該当衛星は見つかりません。\n", 2},
        FaultRow{"name_too_long",
                 [](n4::CommandLine& cl, const fs::path&) {
                   cl.search = true, cl.searchName = "ABCDEFGHIJKLMNOPQRSTU";
                 },
                 "検索文字列が不正です。\n", 2},
        FaultRow{"position_past_the_list",
                 [](n4::CommandLine& cl, const fs::path&) { cl.search = true, cl.searchIndex = 7; },
                 "n4vex: --search-index: 7 is past the end of the list (6 satellites)\n", 2},
        FaultRow{"catalogue_missing",
                 [](n4::CommandLine& cl, const fs::path& work) { cl.catalogue = (work / "none.txt").string(); },
                 "軌道要素(TLE)ﾌｧｲﾙが見つかりません。 {work}/none.txt\n", 1},
        // A named catalogue's long name is cut; its short first element line is refused, and
        // the file and the line follow the loader's message.
        FaultRow{"catalogue_bad_record",
                 [](n4::CommandLine& cl, const fs::path& work) {
                   std::ofstream(work / "bad.txt") << "A NAME LONGER THAN TWENTY-FIVE CHARACTERS\n1 x\n2 x\n";
                   cl.catalogue = (work / "bad.txt").string();
                 },
                 "TLEﾃﾞｰﾀ(1)のﾚｺｰﾄﾞ長が不正です。 {work}/bad.txt: line 2\n", 1},
        FaultRow{"report_folder_missing",
                 [](n4::CommandLine& cl, const fs::path& work) {
                   cl.saveStats = (work / "no-folder" / "stats.txt").string();
                 },
                 nullptr, 1}),
    [](const testing::TestParamInfo<FaultRow>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace qttest

namespace qttest {
namespace {

// The windows on a simulated clock: the orbit window's title carries the mark after its own
// title at every start, and each tick propagates to the simulated instant, rate seconds per
// real second of the (injected) real-time source.
class SimulatedClockWindows : public ProgramOnQt {};

// The caption of a local wall-clock instant: "2025/10/5 12:40:0", no leading zeros.
std::string LocalCaption(std::int64_t unixSec) {
  const std::time_t t = static_cast<std::time_t>(unixSec);
  std::tm local{};
  localtime_r(&t, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%d/%d/%d %d:%d:%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

TEST_F(SimulatedClockWindows, TitleMarkAndPropagationFollowTheSimulatedClock) {
  double real = 50;
  n4::SimulatedClock simulated(kStart, 600, [&real] { return real; });
  program = std::make_unique<n4::Program>(*state, *kit, simulated, env);
  program->SetOrbitTitleMark(n4::SimulatedClockMark(600));
  OpenPanel();
  const std::string title = kit->Caption("frmTrace", "");
  Click("frmParameter", "cmdStart");
  EXPECT_EQ(kit->WindowWidget("frmTrace")->windowTitle().toStdString(), title + "  [simulated clock x600]");
  const double startJD = state->tracking.cycle.nowJD;
  EXPECT_NEAR((startJD - 2440587.5) * 86400, static_cast<double>(kStart), 1e-3);

  real += 10;  // ten real seconds: 6000 simulated seconds
  Fire("frmParameter", "tmrTrace", ui::EventKind::Timer);
  EXPECT_NEAR((state->tracking.cycle.nowJD - startJD) * 86400, 6000, 1e-3);
  EXPECT_EQ(kit->Caption("frmTrace", "lblDT(1)"), LocalCaption(kStart + 6000));

  // After close and a new start the window is new; it carries the mark once.
  Click("frmTrace", "cmdClose");
  Pump();
  Click("frmParameter", "cmdStart");
  EXPECT_EQ(kit->WindowWidget("frmTrace")->windowTitle().toStdString(), title + "  [simulated clock x600]");
}

}  // namespace
}  // namespace qttest
