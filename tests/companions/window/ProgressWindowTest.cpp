// The progress window of elsetget, inspected while it follows an update from a source on
// 127.0.0.1 (offscreen platform).

#include "window/ProgressWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "companions/Companions.h"
#include "companions/LoopbackServer.h"
#include "companions/OmmRoundTrip.h"

namespace n4::testing {
namespace {

namespace fs = std::filesystem;
namespace text = companion::update_text;
using namespace std::chrono_literals;

QApplication& App() {
  static int argc = 1;
  static char name[] = "companion_window_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* a = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return a;
  }();
  return *app;
}

struct Sample {
  QString status, size;
  int value, maximum;
};

struct Observed {
  std::vector<Sample> samples;
  bool boxSeen = false;
  QString boxTitle, boxText;
  QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
  companion::UpdateOutcome outcome;
};

// Runs the window on url in dir, noting its state every 5 ms; a closing message box is noted
// and, when answer holds, answered with OK.
Observed RunWindow(const std::string& url, const fs::path& dir, bool answer = true,
                   std::chrono::milliseconds timeout = 20s,
                   companion::SourceChoice choice = companion::SourceChoice::Default) {
  App();
  companion::ProgressWindow window(url, choice, dir, timeout);
  Observed seen;
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    seen.samples.push_back({window.StatusText(), window.SizeText(), window.ProgressValue(), window.ProgressMaximum()});
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    if (!seen.boxSeen) {
      seen.boxSeen = true;
      seen.boxTitle = box->windowTitle();
      seen.boxText = box->text();
      seen.boxIcon = box->icon();
    }
    if (answer) box->accept();
  });
  timer.start();
  seen.outcome = window.Run();
  seen.samples.push_back({window.StatusText(), window.SizeText(), window.ProgressValue(), window.ProgressMaximum()});
  return seen;
}

QString Joined(const std::vector<std::string>& lines) {
  QString joined;
  for (const auto& line : lines) joined += (joined.isEmpty() ? "" : "\n") + QString::fromStdString(line);
  return joined;
}

const std::string kOldCatalogue = "the catalogue in place\r\n";

// About 170 KB of OMM CSV, sent 8 KiB every 25 ms: the download takes about half a second.
TEST(ProgressWindow, FollowsASlowDownloadThenSaysDone) {
  TempDir work;
  work.Write("TLE_comp.txt", kOldCatalogue);
  std::vector<TextRecord> records;
  for (int k = 0; k < 350; ++k)
    for (auto r : ReadRecords(TestData("companions/active.txt"))) records.push_back(r);
  const std::string csv = WriteOmmCsv(records);
  LoopbackServer server(HttpResponse("200 OK", csv), 1, 8192, 25ms);

  const Observed seen = RunWindow(server.Url(), work.path());

  ASSERT_TRUE(seen.outcome.installed) << seen.outcome.error;
  EXPECT_FALSE(seen.boxSeen);
  const int totalKb = static_cast<int>(csv.size() / 1024);
  std::set<int> values;
  for (const auto& s : seen.samples)
    if (s.status == text::kDownloading) {
      EXPECT_EQ(s.maximum, totalKb);
      EXPECT_TRUE(s.size.startsWith(QString::fromUtf8("受信済み "))) << s.size.toStdString();
      values.insert(s.value);
    }
  // The bar moved through several values on its way (not only empty and full).
  EXPECT_GE(std::count_if(values.begin(), values.end(), [&](int v) { return v > 0 && v < totalKb; }), 3);
  EXPECT_EQ(seen.samples.back().status, text::kDone);
  EXPECT_EQ(seen.samples.back().size, QString::fromStdString(companion::ReceivedText(csv.size(), csv.size())));
  EXPECT_NE(ReadFile(work.path() / "TLE_comp.txt"), kOldCatalogue);
}

TEST(ProgressWindow, FailureEndsWithTheReasonInAnErrorBox) {
  TempDir work;
  work.Write("TLE_comp.txt", kOldCatalogue);
  LoopbackServer server(HttpResponse("404 Not Found", "no such group\n"));

  const Observed seen = RunWindow(server.Url(), work.path());

  EXPECT_FALSE(seen.outcome.installed);
  ASSERT_TRUE(seen.boxSeen);
  EXPECT_EQ(seen.boxTitle, "error");
  EXPECT_EQ(seen.boxIcon, QMessageBox::Critical);
  EXPECT_EQ(seen.boxText, Joined({text::kRefused, "(HTTP 404)", text::kNotUpdated, text::kRestarting}));
  EXPECT_EQ(ReadFile(work.path() / "TLE_comp.txt"), kOldCatalogue);
}

// Nobody answers: the box closes itself and the run ends, so the program is started again.
TEST(ProgressWindow, UnansweredBoxClosesItself) {
  TempDir work;
  work.Write("TLE_comp.txt", kOldCatalogue);
  const LoopbackServer closed(HttpResponse("200 OK"), 0);
  const auto start = std::chrono::steady_clock::now();

  const Observed seen = RunWindow(closed.Url(), work.path(), false, 300ms);

  EXPECT_TRUE(seen.boxSeen);
  EXPECT_EQ(seen.boxText, Joined({text::kNoConnection, text::kNotUpdated, text::kRestarting}));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

// A fresh kept download serves the default source: the window says so in its closing box, and
// the source is not asked. A source the user names is asked all the same.
TEST(ProgressWindow, KeptDownloadIsAnnouncedNamedSourceIsAsked) {
  TempDir work;
  work.Write("TLE_comp.txt", kOldCatalogue);
  work.Write("TLE_next.txt", ActiveCatalogue());
  LoopbackServer server(HttpResponse("200 OK", ActiveCatalogue()), 2);

  const Observed kept = RunWindow(server.Url(), work.path());

  ASSERT_TRUE(kept.outcome.installed) << kept.outcome.error;
  EXPECT_EQ(server.Connections(), 0);
  ASSERT_TRUE(kept.boxSeen);
  EXPECT_EQ(kept.boxTitle, "information");
  EXPECT_EQ(kept.boxText, Joined({text::kKept, text::kDone, text::kRestarting}));

  const Observed named = RunWindow(server.Url(), work.path(), true, 20s, companion::SourceChoice::Named);

  ASSERT_TRUE(named.outcome.installed) << named.outcome.error;
  EXPECT_EQ(server.Connections(), 1);
  EXPECT_FALSE(named.boxSeen);
  EXPECT_EQ(named.samples.back().status, text::kDone);
}

}  // namespace
}  // namespace n4::testing
