#pragma once
// Shared set-up of the Qt toolkit tests: one QApplication for the whole test program (created
// on first use, offscreen under CTest) and a toolkit built from the program's window designs
// whose events are recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QImage>
#include <QKeyEvent>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "control/WindowDesigns.h"
#include "ui/Toolkit.h"
#include "ui/qt/QtPicture.h"
#include "ui/qt/QtToolkit.h"

namespace qttest {

// The one application object; Qt allows a single instance per process.
inline QApplication& App() {
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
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

inline ui::Rgb At(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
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

}  // namespace qttest
