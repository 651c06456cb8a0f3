#pragma once
// Shared set-up of the Qt toolkit tests: one QApplication for the whole test program (created
// on first use, offscreen under CTest) and a toolkit built from the program's window designs
// whose events are recorded.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/Environment.h"
#include "control/ProgramState.h"
#include "control/Program.h"
#include "control/WindowDesigns.h"
#include "orbit/Clock.h"
#include "ui/Toolkit.h"
#include "ui/qt/QtPicture.h"
#include "ui/qt/QtToolkit.h"
#include "support/FileTimes.h"

namespace qttest {

// The one application object; Qt allows a single instance per process.
inline QApplication& App() {
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    // The offscreen platform's own screen (800 x 800 pixels) is smaller than the windows'
    // layout, which would then be fitted to it: these tests run on a screen that holds the
    // layout, also at scale factor 2 (twice 1280 x 1024 pixels).
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
      qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" N4VEX_TEST_DATA "/ui/offscreen-screen.json");
    auto* a = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return a;
  }();
  return *app;
}

// The project's own data folder (tests/data sits two levels below the source root).
inline std::filesystem::path ProjectData() {
  return std::filesystem::path(N4VEX_TEST_DATA).parent_path().parent_path() / "data";
}
inline std::filesystem::path ProjectImages() { return ProjectData() / "images"; }

// Runs posted events (deferred deletes included).
inline void Pump() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the event loop until `done` holds or `ms` milliseconds have passed; returns `done()`.
template <typename Done>
bool RunUntil(Done done, int ms = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) {
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return done();
}

// Runs the event loop for `ms` milliseconds.
inline void RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// A key pressed and released on a widget, as the keyboard delivers it (event filters included).
inline void Key(QWidget* widget, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(widget, &release);
}

// Typing: printable ASCII characters one key at a time.
inline void Type(QWidget* widget, const QString& text) {
  for (QChar ch : text) Key(widget, ch.toUpper().unicode(), QString(ch));
}

// The pixel at (x, y) in logical pixels; a widget grabbed on a scaled screen has several
// device pixels to each.
inline ui::Rgb At(const QImage& image, int x, int y) {
  const double ratio = image.devicePixelRatio();
  const QRgb p = image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
  return {static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
          static_cast<std::uint8_t>(qBlue(p))};
}

class QtToolkitTest : public ::testing::Test {
 protected:
  QtToolkitTest() {
    App();
    kit = std::make_unique<ui::qt::QtToolkit>(n4::WindowDesigns(), ProjectImages());
    kit->onEnd = [this] { ++endCalls; };
    kit->SetEventSink([this](const ui::Event& e) { events.push_back(e); });
  }
  ~QtToolkitTest() override {
    kit.reset();
    Pump();
  }

  // Events recorded so far for one control and kind.
  int Count(const std::string& window, const std::string& control, ui::EventKind kind) const {
    int n = 0;
    for (const auto& e : events)
      if (e.window == window && e.control == control && e.kind == kind) ++n;
    return n;
  }

  // The drawing of a picture without its fixed lines and markers.
  QImage Drawing(const std::string& window, const std::string& control) {
    return dynamic_cast<ui::qt::Canvas&>(kit->Pic(window, control)).Drawing();
  }
  template <typename W>
  W* Find(const std::string& window, const std::string& name) {
    return kit->WindowWidget(window)->findChild<W*>(QString::fromStdString(name));
  }

  std::unique_ptr<ui::qt::QtToolkit> kit;
  std::vector<ui::Event> events;
  int endCalls = 0;
};

// Palette16(12), light red: the colour of the satellites.
inline constexpr ui::Rgb kSatelliteRed{255, 0, 0};

// A message box as the user saw it: its text (line ends as shown), icon and title.
struct SeenBox {
  std::string text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  std::string title;
  bool operator==(const SeenBox&) const = default;
};
inline void PrintTo(const SeenBox& b, std::ostream* os) {
  *os << "{\"" << b.text << "\", icon " << static_cast<int>(b.icon) << ", \"" << b.title << "\"}";
}
inline SeenBox InformationBox(std::string text) { return {std::move(text), QMessageBox::Information, "information"}; }
inline SeenBox ErrorBox(std::string text) { return {std::move(text), QMessageBox::Critical, "error"}; }

// Records every modal message box that opens and presses its OK button, so that a course of
// the program that shows messages runs on without a person (a real box blocks in its own loop).
class BoxWatcher {
 public:
  BoxWatcher() {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen.push_back({box->text().toStdString(), box->icon(), box->windowTitle().toStdString()});
        box->button(QMessageBox::Ok)->click();
      }
    });
    poll_.start();
  }
  // The boxes seen so far; the record is emptied.
  std::vector<SeenBox> Take() { return std::exchange(seen, {}); }

  std::vector<SeenBox> seen;

 private:
  QTimer poll_;
};


// The whole program on the real Qt toolkit in a temporary working folder: a catalogue taken
// from the project's preset file, the globe model, an update file that announces nothing
// newer, and a fixed clock (2025-10-05 12:00:00 at UTC+9 unless a test sets another).
// Every message box is recorded; a test that expects boxes takes them, and any box left
// over fails the test.
class ProgramOnQt : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    ASSERT_TRUE(dir.isValid());
    work = dir.path().toStdString();
    WriteSatellites(6, 1);
    std::filesystem::copy_file(ProjectData() / "workdir" / "planets2.csv", work / "planets2.csv");
    Write("dim.csv", "人工衛星の軌道要素(TLE),2000/01/01\r\n人工衛星の軌道(n4-vex),2.4\r\n");
    env.programDir = work;  // no companions here unless a test writes one
    env.programPath = work / "n4vex";
    env.workDir = work;
    state = std::make_unique<n4::ProgramState>();
    kit = std::make_unique<ui::qt::QtToolkit>(n4::WindowDesigns(), ProjectImages());
    kit->onEnd = [this] { ++endCalls; };
    program = std::make_unique<n4::Program>(*state, *kit, clock, env);
    boxes = std::make_unique<BoxWatcher>();
  }

  void TearDown() override {
    const std::vector<SeenBox> left = boxes->Take();
    boxes.reset();
    program.reset();
    kit.reset();
    Pump();
    EXPECT_TRUE(left.empty()) << "unexpected message box: " << (left.empty() ? "" : left.front().text);
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(work / name, std::ios::binary) << text;
  }

  // The first `count` records of the project's preset file as the catalogue TLE_comp.txt;
  // every `presetStride`-th of them (counted from the first) also in TLE.txt, the presets.
  void WriteSatellites(int count, int presetStride) {
    std::ifstream in(ProjectData() / "workdir" / "TLE.txt", std::ios::binary);
    std::string catalogue, presets;
    std::string line;
    for (int k = 0; k < 3 * count; ++k) {
      if (!std::getline(in, line)) throw std::runtime_error("the preset file has too few records");
      if (!line.empty() && line.back() == '\r') line.pop_back();
      catalogue += line + "\r\n";
      if ((k / 3) % presetStride == 0) presets += line + "\r\n";
    }
    Write("TLE_comp.txt", catalogue);
    Write("TLE.txt", presets);
  }

  void Fire(const std::string& window, const std::string& control, ui::EventKind kind) {
    program->OnEvent({window, control, kind});
  }

  // Start-up and the ten splash ticks: the panel is open.
  void OpenPanel() {
    ASSERT_TRUE(program->Start());
    for (int k = 0; k < 10; ++k) Fire("frmLogo", "tmrLogo", ui::EventKind::Timer);
    ASSERT_TRUE(kit->IsVisible("frmParameter"));
  }

  // A control's own widget.
  template <typename W>
  W* Control(const std::string& window, const std::string& control) {
    W* w = qobject_cast<W*>(kit->ControlWidget(window, control));
    if (!w) throw std::runtime_error(window + "." + control + " is not of the widget kind asked for");
    return w;
  }
  void Click(const std::string& window, const std::string& control) {
    Control<QAbstractButton>(window, control)->click();
  }

  QImage Drawing(const std::string& window, const std::string& control) {
    return dynamic_cast<ui::qt::Canvas&>(kit->Pic(window, control)).Drawing();
  }

  QTemporaryDir dir;
  std::filesystem::path work;
  n4::Environment env;
  n4::FixedClock clock{n4::ClockReading{"2025/10/05", "12:00:00", 9 * 3600}};
  std::unique_ptr<n4::ProgramState> state;
  std::unique_ptr<ui::qt::QtToolkit> kit;
  std::unique_ptr<n4::Program> program;
  std::unique_ptr<BoxWatcher> boxes;
  int endCalls = 0;
};

}  // namespace qttest
