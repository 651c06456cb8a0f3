// The program on the real Qt toolkit, start to close: start-up from a small working folder,
// the splash countdown, the panel, the start of tracking with the satellites on the map, the
// statistics window, stop and resume, close, and quit.

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QMenu>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <sstream>

#include "QtFixture.h"
#include "app/UserSettings.h"
#include "control/ProgramState.h"
#include "control/Program.h"
#include "orbit/Clock.h"

namespace qttest {
namespace {

namespace fs = std::filesystem;
using ui::EventKind;

constexpr ui::Rgb kLightRed{255, 0, 0};
constexpr int kRecords = 6;  // records taken from the project's preset file

std::vector<std::string> ReadLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class ProgramQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    ASSERT_TRUE(dir.isValid());
    work = dir.path().toStdString();
    // A catalogue of the first records of the preset file; the same records as presets.
    const auto lines = ReadLines(ProjectData() / "workdir" / "TLE.txt");
    ASSERT_GE(lines.size(), static_cast<size_t>(3 * kRecords));
    std::string records;
    for (int k = 0; k < 3 * kRecords; ++k) records += lines[static_cast<size_t>(k)] + "\r\n";
    Write("TLE_comp.txt", records);
    Write("TLE.txt", records);
    fs::copy_file(ProjectData() / "workdir" / "planets2.csv", work / "planets2.csv");
    // An update file saying nothing is newer: the countdown opens the panel without a message.
    Write("dim.csv", "人工衛星の軌道要素(TLE),2000/01/01\r\n人工衛星の軌道(n4-vex),2.4\r\n");

    env.programDir = work;  // no companions here: the update fetch cannot start
    env.programPath = work / "n4vex";
    env.workDir = work;
    state = std::make_unique<n4::ProgramState>();
    kit = std::make_unique<ui::qt::QtToolkit>(n4::WindowDesigns(), ProjectImages());
    kit->onEnd = [this] { ++endCalls; };
    program = std::make_unique<n4::Program>(*state, *kit, clock, env);
    WatchForMessageBoxes();
  }

  void TearDown() override {
    watch->stop();
    delete watch;
    program.reset();
    kit.reset();
    Pump();
    EXPECT_TRUE(boxes.empty()) << "unexpected message box: " << (boxes.empty() ? "" : boxes.front());
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(work / name, std::ios::binary) << text;
  }

  // Any message box is recorded and closed, so that a failure cannot block the test.
  void WatchForMessageBoxes() {
    watch = new QTimer;
    watch->setInterval(10);
    QObject::connect(watch, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxes.push_back(box->text().toStdString());
        box->button(QMessageBox::Ok)->click();
      }
    });
    watch->start();
  }

  void Fire(const std::string& window, const std::string& control, EventKind kind) {
    program->OnEvent({window, control, kind});
  }

  // Start-up and the ten splash ticks.
  void OpenPanel() {
    ASSERT_TRUE(program->Start());
    for (int k = 0; k < 10; ++k) Fire("frmLogo", "tmrLogo", EventKind::Timer);
  }

  // The map pixel of a latitude and longitude: x = W/2 + W/2/180·lon, y = H/2 − H/2/90·lat − 2
  // with the 605 × 301 map, rounded to the nearest pixel.
  static QPoint MapPixel(double latitude, double longitude) {
    const double halfW = 605 / 2.0, halfH = 301 / 2.0;
    return {static_cast<int>(std::floor(halfW + halfW / 180 * longitude + 0.5)),
            static_cast<int>(std::floor(halfH - halfH / 90 * latitude - 2 + 0.5))};
  }

  QWidget* Find(const std::string& window, const std::string& control) { return kit->ControlWidget(window, control); }

  QImage Drawing(const std::string& window, const std::string& control) {
    return dynamic_cast<ui::qt::Canvas&>(kit->Pic(window, control)).Drawing();
  }

  QTemporaryDir dir;
  fs::path work;
  n4::Environment env;
  n4::FixedClock clock{n4::ClockReading{"2025/10/05", "12:00:00", 9 * 3600}};
  std::unique_ptr<n4::ProgramState> state;
  std::unique_ptr<ui::qt::QtToolkit> kit;
  std::unique_ptr<n4::Program> program;
  QTimer* watch = nullptr;
  std::vector<std::string> boxes;
  int endCalls = 0;
};

TEST_F(ProgramQtTest, StartUpShowsTheSplashAndMeasuresThePictures) {
  ASSERT_TRUE(program->Start());
  EXPECT_EQ(state->catalogue.count, kRecords);
  EXPECT_TRUE(kit->IsVisible("frmLogo"));
  EXPECT_TRUE(kit->TimerEnabled("frmLogo", "tmrLogo"));
  EXPECT_FALSE(kit->IsVisible("frmParameter"));
  EXPECT_FALSE(kit->IsVisible("frmTrace"));
  EXPECT_DOUBLE_EQ(state->frames.map.halfW, 302.5);
  EXPECT_DOUBLE_EQ(state->frames.map.halfH, 150.5);
  EXPECT_DOUBLE_EQ(state->frames.globe.half, 150.5);
  EXPECT_DOUBLE_EQ(state->frames.zoom.half, 98.5);
  EXPECT_DOUBLE_EQ(state->frames.searchHalf, 150.5);
  EXPECT_EQ(kit->TimerInterval("frmParameter", "tmrTrace"), 10000);
  // The design positions are the recorded start-up positions.
  EXPECT_EQ(state->layout.left[0], 285);
  EXPECT_EQ(state->layout.top[0], 945);
  EXPECT_EQ(state->layout.left[1], 5670);
  EXPECT_EQ(state->layout.top[4], 4800);
}

TEST_F(ProgramQtTest, SplashCountdownOpensThePanelWithTheNames) {
  ASSERT_TRUE(program->Start());
  ui::Marker& square = kit->Mark("frmLogo", "shaCDWN");
  for (int k = 1; k <= 9; ++k) {
    Fire("frmLogo", "tmrLogo", EventKind::Timer);
    EXPECT_DOUBLE_EQ(square.Left(), 16 + 12 * k) << "tick " << k;
  }
  EXPECT_EQ(square.FillColour(), kLightRed);
  EXPECT_TRUE(square.Filled());
  EXPECT_FALSE(kit->IsVisible("frmParameter"));
  Fire("frmLogo", "tmrLogo", EventKind::Timer);
  EXPECT_FALSE(kit->WindowExists("frmLogo"));
  EXPECT_TRUE(kit->IsVisible("frmParameter"));
  ASSERT_EQ(kit->ListCount("frmParameter", "cmbNeighborhood"), kRecords);
  for (int k = 0; k < kRecords; ++k)
    EXPECT_EQ(kit->ListItem("frmParameter", "cmbNeighborhood", k), state->catalogue.entries[static_cast<size_t>(k + 1)].name);
  EXPECT_EQ(kit->GetText("frmParameter", "cmbNeighborhood"), state->catalogue.entries[1].name);
  EXPECT_EQ(kit->SelectedIndex("frmParameter", "cmbNeighborhood"), 0);
  EXPECT_NE(state->catalogue.entries[1].name.find("HIMAWARI-8"), std::string::npos);
  EXPECT_FALSE(fs::exists(work / "dim.csv")) << "the update check deletes the update file";
}

TEST_F(ProgramQtTest, TrackingDrawsTheSatellitesAndFillsTheStatistics) {
  OpenPanel();
  QImage map(QString::fromStdString((ProjectImages() / "map.png").string()));
  map = map.convertToFormat(QImage::Format_RGB32);

  Fire("frmParameter", "cmdStart", EventKind::Click);
  EXPECT_TRUE(kit->IsVisible("frmTrace"));
  EXPECT_TRUE(kit->IsVisible("frm3DZoom"));
  EXPECT_TRUE(kit->IsVisible("frmSATData"));
  EXPECT_FALSE(kit->IsVisible("frmSearch")) << "the search is off";
  EXPECT_TRUE(kit->TimerEnabled("frmParameter", "tmrTrace"));
  EXPECT_FALSE(kit->IsEnabled("frmParameter", "cmdStart"));

  // Each satellite is a light-red pixel on the map where its latitude and longitude put it.
  const QImage drawing = Drawing("frmTrace", "picMap");
  int checked = 0;
  for (int i = 1; i <= state->catalogue.count; ++i) {
    const n4::SatState& s = state->tracking.states[static_cast<size_t>(i)];
    const std::string& name = state->catalogue[i].name;
    ASSERT_GE(s.altitude, 0) << name;
    const QPoint p = MapPixel(s.latitude, s.longitude);
    ASSERT_TRUE(drawing.rect().contains(p)) << name;
    EXPECT_EQ(At(drawing, p.x(), p.y()), kLightRed) << name << " at " << p.x() << "," << p.y();
    EXPECT_NE(At(map, p.x(), p.y()), kLightRed) << "the map itself is not light red there";
    ++checked;
  }
  EXPECT_EQ(checked, kRecords);
  // The globe views show the wireframe.
  const QImage globe = Drawing("frmTrace", "pic3D");
  int drawn = 0;
  for (int y = 0; y < globe.height(); ++y)
    for (int x = 0; x < globe.width(); ++x) drawn += At(globe, x, y) != ui::Rgb{255, 255, 255};
  EXPECT_GT(drawn, 100);
  // The landmark marker (137 E, 35 N) is centred on its map point.
  ui::Marker& landmark = kit->Mark("frmTrace", "shaMap(6)");
  EXPECT_TRUE(landmark.Visible());
  EXPECT_NEAR(landmark.Left() + 3, 302.5 + 302.5 / 180 * 137, 1e-9);
  EXPECT_NEAR(landmark.Top() + 3, 150.5 - 150.5 / 90 * 35 - 2, 1e-9);

  const std::string report = kit->GetText("frmSATData", "txtSATD");
  EXPECT_FALSE(report.empty());
  EXPECT_NE(report.find("\r\n"), std::string::npos);
  // Clock numbers are written without leading zeros.
  EXPECT_EQ(kit->Caption("frmSATData", "lblSATD"), "satellite data (at 2025/10/5 12:0:0)");
  EXPECT_EQ(kit->Caption("frmTrace", "lblDT(1)"), "2025/10/5 12:0:0");

  // A refresh tick at the same clock time draws the same map.
  Fire("frmParameter", "tmrTrace", EventKind::Timer);
  EXPECT_EQ(Drawing("frmTrace", "picMap"), drawing);
}

TEST_F(ProgramQtTest, StopResumeAndClose) {
  OpenPanel();
  Fire("frmParameter", "cmdStart", EventKind::Click);
  Fire("frmTrace", "cmdStop", EventKind::Click);
  EXPECT_FALSE(kit->TimerEnabled("frmParameter", "tmrTrace"));
  EXPECT_EQ(kit->Caption("frmTrace", "cmdStop"), "resume");
  Fire("frmTrace", "cmdStop", EventKind::Click);
  EXPECT_TRUE(kit->TimerEnabled("frmParameter", "tmrTrace"));
  EXPECT_EQ(kit->Caption("frmTrace", "cmdStop"), "stop");

  Fire("frmTrace", "cmdClose", EventKind::Click);
  for (const char* w : {"frmTrace", "frm3DZoom", "frmSATData", "frmSearch"}) EXPECT_FALSE(kit->WindowExists(w)) << w;
  EXPECT_FALSE(kit->TimerEnabled("frmParameter", "tmrTrace"));
  EXPECT_TRUE(kit->IsEnabled("frmParameter", "cmdStart"));
  EXPECT_TRUE(kit->IsVisible("frmParameter"));
  Pump();
}

// The same course by the widgets themselves: Enter in the panel starts, the buttons of the
// orbit window stop it, and its close box ends tracking.
TEST_F(ProgramQtTest, WidgetsDriveTheProgram) {
  OpenPanel();
  Key(Find("frmParameter", "txtLandmark(0)"), Qt::Key_Return, "\r");
  ASSERT_TRUE(kit->IsVisible("frmTrace"));
  EXPECT_FALSE(kit->IsEnabled("frmParameter", "cmdStart"));
  // The checked layout: the orbit window right of the panel.
  EXPECT_EQ(kit->WindowLeft("frmTrace"), 3960);
  EXPECT_EQ(kit->WindowTop("frmTrace"), 480);

  qobject_cast<QAbstractButton*>(Find("frmTrace", "cmdStop"))->click();
  EXPECT_FALSE(kit->TimerEnabled("frmParameter", "tmrTrace"));
  EXPECT_FALSE(kit->WindowWidget("frmTrace")->close());  // the close box
  EXPECT_FALSE(kit->WindowExists("frmTrace"));
  EXPECT_TRUE(kit->IsEnabled("frmParameter", "cmdStart"));
  Pump();

  // Started again, the orbit window has its design values.
  Key(Find("frmParameter", "txtLandmark(1)"), Qt::Key_Return, "\r");
  EXPECT_TRUE(kit->IsVisible("frmTrace"));
  EXPECT_EQ(kit->Caption("frmTrace", "cmdStop"), "stop");
  EXPECT_EQ(kit->IsChecked("frmTrace", "chkMonSize"), 1);
}

// A right click on the map opens the orbit window's menu; choosing SGP4 there marks the title,
// disables the rotation items and saves the choice; the Keplerian model takes the mark away.
TEST_F(ProgramQtTest, ContextMenuSwitchesTheModel) {
  env.settingsFile = work / "config" / "settings.ini";
  program = std::make_unique<n4::Program>(*state, *kit, clock, env);
  OpenPanel();
  Fire("frmParameter", "cmdStart", EventKind::Click);
  QWidget* window = kit->WindowWidget("frmTrace");
  const QString designed = window->windowTitle();
  ASSERT_EQ(designed, "N4 VEX (orbit)");
  QMenu* menu = kit->ContextMenuWidget("frmTrace");
  ASSERT_NE(menu, nullptr);
  // The models, the rotations, the sky window, the close approaches, lines between.
  EXPECT_EQ(menu->actions().size(), 9);
  ASSERT_NE(menu->findChild<QAction*>("mnuConjunction"), nullptr);
  ASSERT_NE(menu->findChild<QAction*>("mnuSky"), nullptr);
  EXPECT_EQ(menu->findChild<QAction*>("mnuSky")->text(), "天空図とﾊﾟｽ予報");
  EXPECT_FALSE(menu->findChild<QAction*>("mnuSky")->isChecked());

  QWidget* map = Find("frmTrace", "picMap");
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), map->mapToGlobal(QPoint(20, 20)));
  QCoreApplication::sendEvent(map, &click);
  EXPECT_TRUE(menu->isVisible());
  menu->hide();

  auto action = [&](const char* name) { return menu->findChild<QAction*>(name); };
  ASSERT_NE(action("mnuModelSgp4"), nullptr);
  EXPECT_EQ(action("mnuModelSgp4")->text(), "軌道ﾓﾃﾞﾙ: SGP4");
  action("mnuModelSgp4")->trigger();
  EXPECT_EQ(window->windowTitle(), designed + "  [SGP4]");
  ASSERT_NE(action("mnuRotationTrue"), nullptr);
  EXPECT_TRUE(action("mnuRotationTrue")->isChecked());
  EXPECT_FALSE(action("mnuRotationTrue")->isEnabled());
  EXPECT_TRUE(action("mnuModelSgp4")->isChecked());
  EXPECT_FALSE(action("mnuModelKepler")->isChecked());
  Pump();  // the replaced items go
  EXPECT_EQ(menu->findChildren<QAction*>("mnuModelSgp4").size(), 1);
  EXPECT_EQ(n4::ReadUserSettings(env.settingsFile).model, n4::OrbitModelKind::Sgp4);

  action("mnuModelKepler")->trigger();
  EXPECT_EQ(window->windowTitle(), designed);
  EXPECT_TRUE(action("mnuRotationModel")->isEnabled());
}

TEST_F(ProgramQtTest, QuitEndsTheProgram) {
  OpenPanel();
  Write("dim.csv", "x");
  Fire("frmParameter", "cmdQuit", EventKind::Click);
  EXPECT_EQ(endCalls, 1);
  EXPECT_FALSE(fs::exists(work / "dim.csv"));
}

}  // namespace
}  // namespace qttest
