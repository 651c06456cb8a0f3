// Windows, timers, message boxes and launching with the Qt toolkit: creation from the design
// (hidden, with a Load event), destruction and re-creation, the close box, timer ticks, the
// modal message box and starting programs without a shell.

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <map>
#include <vector>

#include "QtFixture.h"

namespace qttest {
namespace {

using ui::EventKind;

TEST_F(QtToolkitTest, ShowWindowCreatesItOnceWithALoadEvent) {
  EXPECT_FALSE(kit->WindowExists("frmTLEDL"));
  kit->ShowWindow("frmTLEDL");
  EXPECT_TRUE(kit->WindowExists("frmTLEDL"));
  EXPECT_TRUE(kit->IsVisible("frmTLEDL"));
  EXPECT_EQ(Count("frmTLEDL", "", EventKind::Load), 1);
  kit->ShowWindow("frmTLEDL");
  kit->SetCaption("frmTLEDL", "lblComment", "x");
  EXPECT_EQ(Count("frmTLEDL", "", EventKind::Load), 1);
}

// The Load event comes after the window's controls exist: the handler may fill them.
TEST_F(QtToolkitTest, LoadHandlerCanUseTheControls) {
  kit->SetEventSink([this](const ui::Event& e) {
    events.push_back(e);
    if (e.kind == EventKind::Load && e.window == "frmTLEDL") kit->SetCaption("frmTLEDL", "lblComment", "filled");
  });
  kit->ShowWindow("frmTLEDL");
  EXPECT_EQ(kit->Caption("frmTLEDL", "lblComment"), "filled");
  EXPECT_EQ(Count("frmTLEDL", "", EventKind::Load), 1);
}

TEST_F(QtToolkitTest, ReferringToAControlCreatesTheWindowHidden) {
  kit->SetCaption("frmSATData", "lblSATD", "satellite data");
  EXPECT_TRUE(kit->WindowExists("frmSATData"));
  EXPECT_FALSE(kit->IsVisible("frmSATData"));
  EXPECT_EQ(Count("frmSATData", "", EventKind::Load), 1);
  kit->Pic("frmSearch", "picSearch");
  EXPECT_TRUE(kit->WindowExists("frmSearch"));
  EXPECT_FALSE(kit->IsVisible("frmSearch"));
}

TEST_F(QtToolkitTest, UnknownNamesAreRefused) {
  EXPECT_THROW(kit->ShowWindow("frmNothing"), std::out_of_range);
  EXPECT_THROW(kit->GetText("frmParameter", "txtNothing"), std::out_of_range);
  EXPECT_THROW(kit->Pic("frmParameter", "cmdStart"), std::out_of_range);
  EXPECT_THROW(kit->Mark("frmTrace", "picMap"), std::out_of_range);
}

TEST_F(QtToolkitTest, ClosedWindowComesBackWithItsDesignValues) {
  kit->ShowWindow("frmTrace");
  kit->SetChecked("frmTrace", "chkMonSize", false);
  kit->SetCaption("frmTrace", "cmdStop", "resume");
  kit->Pic("frmTrace", "pic3D").DrawDot(3, 3, {255, 0, 0});
  kit->Mark("frmTrace", "shaMap(8)").ShowMarker(true);
  QPointer<QWidget> old = kit->WindowWidget("frmTrace");
  kit->CloseWindow("frmTrace");
  EXPECT_FALSE(kit->WindowExists("frmTrace"));
  EXPECT_FALSE(kit->IsVisible("frmTrace"));
  Pump();
  EXPECT_TRUE(old.isNull()) << "destroyed";

  EXPECT_EQ(kit->IsChecked("frmTrace", "chkMonSize"), 1);
  EXPECT_EQ(kit->Caption("frmTrace", "cmdStop"), "stop");
  EXPECT_EQ(At(Drawing("frmTrace", "pic3D"), 3, 3), (ui::Rgb{255, 255, 255}));
  EXPECT_FALSE(kit->Mark("frmTrace", "shaMap(8)").Visible());
  EXPECT_FALSE(kit->IsVisible("frmTrace")) << "re-created hidden";
  EXPECT_EQ(Count("frmTrace", "", EventKind::Load), 2);
  kit->CloseWindow("frmNothingOpen");  // closing a window that is not there does nothing
}

// A button of a window may close its own window.
TEST_F(QtToolkitTest, WindowClosedFromItsOwnButton) {
  kit->SetEventSink([this](const ui::Event& e) {
    events.push_back(e);
    if (e.kind == EventKind::Click && e.control == "cmdClose") kit->CloseWindow(e.window);
  });
  kit->ShowWindow("frmSearch");
  Find<QAbstractButton>("frmSearch", "cmdClose")->click();
  EXPECT_FALSE(kit->WindowExists("frmSearch"));
  Pump();
  EXPECT_FALSE(kit->WindowExists("frmSearch"));
}

TEST_F(QtToolkitTest, CloseBoxSendsAnEventAndTheWindowStays) {
  kit->ShowWindow("frmTrace");
  QWidget* window = kit->WindowWidget("frmTrace");
  EXPECT_FALSE(window->close());
  Pump();
  EXPECT_EQ(Count("frmTrace", "", EventKind::CloseBox), 1);
  EXPECT_TRUE(kit->WindowExists("frmTrace"));
  EXPECT_TRUE(kit->IsVisible("frmTrace"));
}

struct PlaceRow {
  const char* window;
  int left, top, width, height;  // twips, the window designs
};

TEST_F(QtToolkitTest, WindowPlacesInTwips) {
  const PlaceRow rows[] = {{"frmParameter", 285, 945, 3615, 6630}, {"frmTrace", 5670, 480, 9375, 9615},
                           {"frm3DZoom", 11115, 5940, 3255, 3255}, {"frmSearch", 2415, 1425, 4830, 8415},
                           {"frmSATData", 435, 4800, 7095, 6135},  {"frmTLEDL", 6030, 5940, 4575, 2265},
                           {"frmLogo", 2385, 2700, 3735, 3255}};
  for (const PlaceRow& r : rows) {
    EXPECT_EQ(kit->WindowLeft(r.window), r.left) << r.window;
    EXPECT_EQ(kit->WindowTop(r.window), r.top) << r.window;
    EXPECT_EQ(kit->WindowWidth(r.window), r.width) << r.window;
    EXPECT_EQ(kit->WindowHeight(r.window), r.height) << r.window;
  }
  kit->MoveWindow("frmTrace", 3960, 480);
  EXPECT_EQ(kit->WindowLeft("frmTrace"), 3960);
  EXPECT_EQ(kit->WindowTop("frmTrace"), 480);
  kit->ResizeWindow("frmParameter", 3615 + 300, 6630);
  EXPECT_EQ(kit->WindowWidth("frmParameter"), 3915);
  EXPECT_EQ(kit->WindowHeight("frmParameter"), 6630);
}

// A shown window is measured and placed by its outer frame (the platform's title bar and
// borders included) and keeps its design size outside; the user may enlarge it, never make it
// smaller than its controls need (the panel's reach 225 x 425 pixels).
TEST_F(QtToolkitTest, ShownWindowIsMeasuredByItsOuterFrameAndCanBeEnlarged) {
  kit->ShowWindow("frmParameter");
  Pump();
  QWidget* w = kit->WindowWidget("frmParameter");
  const QRect outer = w->frameGeometry();
  EXPECT_EQ(kit->WindowLeft("frmParameter"), outer.x() * 15);
  EXPECT_EQ(kit->WindowTop("frmParameter"), outer.y() * 15);
  EXPECT_EQ(kit->WindowLeft("frmParameter"), 285);
  EXPECT_EQ(kit->WindowTop("frmParameter"), 945);
  EXPECT_EQ(kit->WindowWidth("frmParameter"), 3615);
  EXPECT_EQ(kit->WindowWidth("frmParameter"), outer.width() * 15);
  EXPECT_EQ(kit->WindowHeight("frmParameter"), outer.height() * 15);

  kit->MoveWindow("frmParameter", 1500, 600);
  EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(100, 40));

  w->resize(w->width() + 20, w->height() + 10);  // the user drags the corner
  Pump();
  EXPECT_EQ(kit->WindowWidth("frmParameter"), 3615 + 300);
  EXPECT_EQ(kit->WindowHeight("frmParameter"), outer.height() * 15 + 150);

  w->resize(40, 40);
  Pump();
  EXPECT_GE(w->width(), 225);
  EXPECT_GE(w->height(), 425);
}

struct GrowRow {
  const char* window;
  const char* box;                      // the report box
  std::vector<const char*> far;         // held by the right and bottom edges
  std::vector<const char*> nearBottom;  // held by the left and bottom edges
  const char* picture;                  // null: none
};

// The user enlarges the statistics and search windows: the report box grows by as much, the
// buttons keep their distance to the right and bottom edges, the check boxes and the date
// label theirs to the left and bottom edges, and the picture keeps its size and place. Back at
// the start size, every control is where its design puts it.
TEST_F(QtToolkitTest, EnlargedReportWindowsGiveTheRoomToTheirReportBoxes) {
  const GrowRow rows[] = {{"frmSATData", "txtSATD", {"cmdSave"}, {}, nullptr},
                          {"frmSearch", "txtSearch", {"cmdSave", "cmdClose"}, {"chkFarNeer", "chkVierwStyle", "lblDT"},
                           "picSearch"}};
  const int dx = 300, dy = 120;  // pixels
  for (const GrowRow& r : rows) {
    SCOPED_TRACE(r.window);
    kit->ShowWindow(r.window);
    Pump();
    QWidget* w = kit->WindowWidget(r.window);
    const QSize start = w->size();
    auto at = [&](const char* control) { return kit->ControlWidget(r.window, control)->geometry(); };
    auto picture = [&] {
      QWidget* canvas = kit->ControlWidget(r.window, r.picture);
      return QRect(canvas->mapTo(w, QPoint(0, 0)), canvas->size());
    };
    std::map<std::string, QRect> before;
    for (const char* c : r.far) before[c] = at(c);
    for (const char* c : r.nearBottom) before[c] = at(c);
    const QRect box = at(r.box);
    const QRect pic = r.picture ? picture() : QRect();

    w->resize(start.width() + dx, start.height() + dy);  // the user drags the corner
    Pump();
    ASSERT_EQ(w->size(), QSize(start.width() + dx, start.height() + dy));
    EXPECT_EQ(at(r.box), QRect(box.topLeft(), box.size() + QSize(dx, dy)));
    for (const char* c : r.far) EXPECT_EQ(at(c), before[c].translated(dx, dy)) << c;
    for (const char* c : r.nearBottom) EXPECT_EQ(at(c), before[c].translated(0, dy)) << c;
    if (r.picture) EXPECT_EQ(picture(), pic);

    w->resize(start);
    Pump();
    EXPECT_EQ(at(r.box), box);
    for (const char* c : r.far) EXPECT_EQ(at(c), before[c]) << c;
  }
  // The design places, in twips at 15 a pixel: the statistics window's report box at (120,
  // 600), 6855 x 4815, its save button at (5640, 5520).
  kit->CloseWindow("frmSATData");
  kit->ShowWindow("frmSATData");
  Pump();
  EXPECT_EQ(kit->ControlWidget("frmSATData", "txtSATD")->geometry(), QRect(8, 40, 457, 321));
  EXPECT_EQ(kit->ControlWidget("frmSATData", "cmdSave")->geometry(), QRect(376, 368, 81, 25));
}

TEST_F(QtToolkitTest, WindowState) {
  kit->ShowWindow("frm3DZoom");
  EXPECT_EQ(kit->GetWindowState("frm3DZoom"), ui::WindowState::Normal);
  kit->SetWindowState("frm3DZoom", ui::WindowState::Minimized);
  EXPECT_EQ(kit->GetWindowState("frm3DZoom"), ui::WindowState::Minimized);
  kit->SetWindowState("frm3DZoom", ui::WindowState::Normal);
  EXPECT_EQ(kit->GetWindowState("frm3DZoom"), ui::WindowState::Normal);
}

TEST_F(QtToolkitTest, EndProgram) {
  kit->EndProgram();
  EXPECT_EQ(endCalls, 1);
}

// Ticks come while the timer is enabled, no sooner than its interval apart (a coarse timer
// may fire up to 5 % early: the bound allows 10 %).
TEST_F(QtToolkitTest, EnabledTimerTicksAtItsInterval) {
  EXPECT_EQ(kit->TimerInterval("frmLogo", "tmrLogo"), 1000);
  EXPECT_FALSE(kit->TimerEnabled("frmLogo", "tmrLogo")) << "disabled in the design";
  kit->SetTimerInterval("frmLogo", "tmrLogo", 50);
  EXPECT_EQ(kit->TimerInterval("frmLogo", "tmrLogo"), 50);
  QElapsedTimer clock;
  clock.start();
  kit->SetTimerEnabled("frmLogo", "tmrLogo", true);
  EXPECT_TRUE(kit->TimerEnabled("frmLogo", "tmrLogo"));
  ASSERT_TRUE(RunUntil([&] { return Count("frmLogo", "tmrLogo", EventKind::Timer) >= 4; }));
  EXPECT_GE(clock.elapsed(), 4 * 50 * 9 / 10);
  kit->SetTimerEnabled("frmLogo", "tmrLogo", false);
  EXPECT_FALSE(kit->TimerEnabled("frmLogo", "tmrLogo"));
  const int ticks = Count("frmLogo", "tmrLogo", EventKind::Timer);
  RunFor(150);
  EXPECT_EQ(Count("frmLogo", "tmrLogo", EventKind::Timer), ticks) << "no tick after disabling";
}

TEST_F(QtToolkitTest, DisabledTimerNeverTicks) {
  kit->SetTimerInterval("frmParameter", "tmrTrace", 10);
  RunFor(150);
  EXPECT_EQ(Count("frmParameter", "tmrTrace", EventKind::Timer), 0);
}

// A window closed by an event handler may outlive the handler while a message box's event
// loop runs; its timers stop at once, and it sends no event (which would re-create it).
TEST_F(QtToolkitTest, ClosedWindowsTimerStopsAtOnce) {
  kit->SetTimerInterval("frmLogo", "tmrLogo", 10);
  kit->SetTimerEnabled("frmLogo", "tmrLogo", true);
  QEventLoop outer;
  QTimer::singleShot(0, &outer, [&] {
    kit->CloseWindow("frmLogo");
    const int ticks = Count("frmLogo", "tmrLogo", EventKind::Timer);
    RunFor(150);  // a nested loop, as under a modal message box
    EXPECT_EQ(Count("frmLogo", "tmrLogo", EventKind::Timer), ticks);
    outer.quit();
  });
  outer.exec();
  EXPECT_FALSE(kit->WindowExists("frmLogo"));
}

// What a message box showed, recorded by the closer below.
struct BoxSeen {
  bool seen = false;
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  bool modal = false;
  int textWidth = 0;  // width the box's text needs, pixels
  int plainWidth = 0; // width of the text as written, in the box's font
};

// Waits for the next modal message box, records it and presses its OK button.
void CloseNextBox(BoxSeen& seen, int afterMs = 0) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  auto* clock = new QElapsedTimer;
  clock->start();
  QObject::connect(poll, &QTimer::timeout, [poll, clock, &seen, afterMs] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || clock->elapsed() < afterMs) return;
    seen.seen = true;
    seen.text = box->text();
    seen.title = box->windowTitle();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    seen.modal = box->isModal();
    if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) {
      seen.textWidth = label->sizeHint().width();
      seen.plainWidth = label->fontMetrics().horizontalAdvance(box->text());
    }
    poll->stop();
    poll->deleteLater();
    delete clock;
    box->button(QMessageBox::Ok)->click();
  });
  poll->start();
}

struct BoxRow {
  const char* name;
  std::string text;
  ui::Icon icon;
  std::string title;
  QString shownText;
  QMessageBox::Icon shownIcon;
};

// Rows print by name (the default printer would dump their bytes).
void PrintTo(const BoxRow& row, std::ostream* os) { *os << row.name; }

class MessageBoxTest : public QtToolkitTest, public ::testing::WithParamInterface<BoxRow> {};

TEST_P(MessageBoxTest, ModalWithTextIconTitleAndOneOkButton) {
  const BoxRow& row = GetParam();
  BoxSeen seen;
  CloseNextBox(seen);
  kit->MessageBox(row.text, row.icon, row.title);  // returns when OK is pressed
  ASSERT_TRUE(seen.seen);
  EXPECT_EQ(seen.text, row.shownText);
  EXPECT_EQ(seen.title, QString::fromStdString(row.title));
  EXPECT_EQ(seen.icon, row.shownIcon);
  EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_TRUE(seen.modal);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxTest,
    ::testing::Values(BoxRow{"error", "経度が不正です。", ui::Icon::Error, "error", QString::fromUtf8("経度が不正です。"),
                             QMessageBox::Critical},
                      BoxRow{"information_two_lines", "ﾀﾞｳﾝﾛｰﾄﾞｻｲﾄへのｱｸｾｽができません。\r\nﾀﾞｳﾝﾛｰﾄﾞを中止します。",
                             ui::Icon::Information, "information",
                             QString::fromUtf8("ﾀﾞｳﾝﾛｰﾄﾞｻｲﾄへのｱｸｾｽができません。\nﾀﾞｳﾝﾛｰﾄﾞを中止します。"),
                             QMessageBox::Information}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(QtToolkitTest, MessageBoxShowsMarkupAsWritten) {
  BoxSeen seen;
  CloseNextBox(seen);
  kit->MessageBox("<b>n4vex$.txt</b>", ui::Icon::Error, "error");
  ASSERT_TRUE(seen.seen);
  EXPECT_EQ(seen.text, QStringLiteral("<b>n4vex$.txt</b>"));
  ASSERT_GT(seen.plainWidth, 0) << "the box's text label was not found";
  EXPECT_GE(seen.textWidth, seen.plainWidth) << "the tags are shown, not interpreted";
}

// Events never overlap: a timer tick that falls while a handler shows a message box is
// dropped, and the ticks resume once the box is closed.
TEST_F(QtToolkitTest, NoTimerTickWhileAHandlerShowsAMessageBox) {
  bool inBox = false;
  int ticksInBox = 0;
  kit->SetEventSink([&](const ui::Event& e) {
    events.push_back(e);
    if (e.kind == EventKind::Timer && inBox) ++ticksInBox;
    if (e.kind == EventKind::Click && e.control == "cmdVersion") {
      inBox = true;
      kit->MessageBox("version", ui::Icon::Information, "version");
      inBox = false;
    }
  });
  kit->SetTimerInterval("frmParameter", "tmrTrace", 10);
  kit->SetTimerEnabled("frmParameter", "tmrTrace", true);
  BoxSeen seen;
  CloseNextBox(seen, 150);  // the box stays open for many intervals
  Find<QAbstractButton>("frmParameter", "cmdVersion")->click();
  ASSERT_TRUE(seen.seen);
  EXPECT_EQ(ticksInBox, 0);
  const int ticks = Count("frmParameter", "tmrTrace", EventKind::Timer);
  EXPECT_TRUE(RunUntil([&] { return Count("frmParameter", "tmrTrace", EventKind::Timer) > ticks; }));
}

// Launch passes each argument as it is, with no shell between: spaces, semicolons, quotes,
// substitutions and wildcards arrive unchanged as one argument each.
TEST_F(QtToolkitTest, LaunchPassesArgumentsWithoutAShell) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString script = QDir(dir.path()).filePath("record.sh");
  {
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nout=\"$1\"; shift\nfor a in \"$@\"; do printf '<%s>\\n' \"$a\"; done > \"$out.part\"\n"
            "mv \"$out.part\" \"$out\"\n");
  }
  QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const std::string d = dir.path().toStdString();
  const std::string out = d + "/argv.txt";
  const std::vector<std::string> args = {out,
                                         "two words; touch " + d + "/semicolon",
                                         "$(touch " + d + "/substitution)",
                                         "'quoted' \"double\"",
                                         "*",
                                         "dim.csv"};
  EXPECT_TRUE(kit->Launch(script.toStdString(), args, ui::WindowMode::Minimized));
  ASSERT_TRUE(RunUntil([&] { return QFile::exists(QString::fromStdString(out)); }, 10000));
  QFile f(QString::fromStdString(out));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const std::string seen = f.readAll().toStdString();
  EXPECT_EQ(seen, "<two words; touch " + d + "/semicolon>\n<$(touch " + d +
                      "/substitution)>\n<'quoted' \"double\">\n<*>\n<dim.csv>\n");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(d + "/semicolon")));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(d + "/substitution")));
}

TEST_F(QtToolkitTest, LaunchOfAMissingProgramReturnsFalse) {
  QTemporaryDir dir;
  EXPECT_FALSE(kit->Launch((dir.path() + "/netget").toStdString(), {"dim.csv"}, ui::WindowMode::Minimized));
  EXPECT_FALSE(kit->Launch("", {}, ui::WindowMode::Normal));
}

}  // namespace
}  // namespace qttest
