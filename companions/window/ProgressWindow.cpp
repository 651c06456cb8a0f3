/*
 * Runs an update on a worker thread while a nested event loop keeps the window painting. The
 * worker reports to a Relay, which queues steps and sizes as events for the window's thread, where
 * ShowStep and ShowReceived change the widgets. When the update returns, the worker queues the end
 * of the loop; Run then joins it, delivers events still waiting and only then reads the outcome to
 * choose the closing text and the message box.
 */
#include "window/ProgressWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>

#include <thread>

#include "app/Language.h"

namespace n4::companion {
namespace {

// The font of the program's windows and message boxes: 9 points at 96 dpi.
QFont ProgramFont() {
  QFont font(QStringLiteral("IPAPGothic"));
  // 9 * 96 / 72 = 12; a size in pixels does not follow the screen's dpi.
  font.setPixelSize(12);
  return font;
}

QString Lines(const std::vector<std::string>& lines) {
  QString text;
  for (const auto& line : lines) {
    if (!text.isEmpty()) text += '\n';
    text += QString::fromStdString(line);
  }
  return text;
}

// Passes the steps of the update, which runs on another thread, to the window's thread.
// Received sizes are passed at most every 16 KiB (and at the end), not for every packet.
class Relay : public UpdateObserver {
 public:
  Relay(QObject* window, std::function<void(const char*, bool)> step,
        std::function<void(std::uint64_t, std::uint64_t)> received)
      : window_(window), step_(std::move(step)), received_(std::move(received)) {}

  void Kept() override { Step(update_text::kKept, true); }
  void Connecting() override { Step(update_text::kConnecting, true); }
  void Checking() override { Step(update_text::kChecking, true); }
  void Installing() override { Step(update_text::kInstalling, true); }
  void Received(std::uint64_t received, std::uint64_t total) override {
    if (received == 0 && total == 0) return;  // connected, nothing known yet
    // The first size goes with the "downloading" step in one event, so the window never
    // shows that step without a size under it.
    const bool first = !downloading_;
    downloading_ = true;
    // With posted_ at 10000 and an unchanged total, 26383 is dropped and 26384 passes. The first
    // size, the complete size and a changed total pass at once.
    if (!first && received < posted_ + 16384 && !(total > 0 && received == total) && total == total_) return;
    posted_ = received;
    total_ = total;
    QMetaObject::invokeMethod(
        window_,
        [this, first, received, total] {
          if (first) step_(update_text::kDownloading, false);
          received_(received, total);
        },
        Qt::QueuedConnection);
  }

 private:
  void Step(const char* text, bool busy) {
    // Only the pointer is queued, so text must outlive this call; the callers pass update_text
    // constants.
    QMetaObject::invokeMethod(window_, [this, text, busy] { step_(text, busy); }, Qt::QueuedConnection);
  }

  QObject* window_;
  std::function<void(const char*, bool)> step_;
  std::function<void(std::uint64_t, std::uint64_t)> received_;
  bool downloading_ = false;
  std::uint64_t posted_ = 0, total_ = 0;
};

}  // namespace

ProgressWindow::ProgressWindow(std::string source, SourceChoice choice, std::filesystem::path directory,
                               std::chrono::milliseconds messageTimeout)
    : source_(std::move(source)),
      choice_(choice),
      directory_(std::move(directory)),
      messageTimeout_(messageTimeout),
      status_(new QLabel(this)),
      size_(new QLabel(this)),
      bar_(new QProgressBar(this)) {
  setWindowTitle(QString::fromStdString(n4::Tr(update_text::kTitle)));
  setFont(ProgramFont());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(status_);
  layout->addWidget(bar_);
  layout->addWidget(size_);
  bar_->setTextVisible(false);
  bar_->setRange(0, 0);  // busy until the size of the download is known
  setFixedWidth(360);
}

void ProgressWindow::ShowStep(const char* text, bool busy) {
  status_->setText(QString::fromStdString(n4::Tr(text)));
  // When not busy the range is left alone, as the size that comes in the same event sets it.
  if (busy) bar_->setRange(0, 0);
}

void ProgressWindow::ShowReceived(std::uint64_t received, std::uint64_t total) {
  size_->setText(QString::fromStdString(ReceivedText(received, total)));
  if (total > 0) {
    // Counted in KiB to keep the numbers small enough for the bar's int: 1048576 bytes give the
    // range 0..1024.
    bar_->setRange(0, static_cast<int>(total / 1024));
    bar_->setValue(static_cast<int>(received / 1024));
  } else {
    bar_->setRange(0, 0);
  }
}

UpdateOutcome ProgressWindow::Run() {
  show();
  QEventLoop loop;
  UpdateOutcome outcome;
  Relay relay(
      this, [this](const char* text, bool busy) { ShowStep(text, busy); },
      [this](std::uint64_t received, std::uint64_t total) { ShowReceived(received, total); });
  std::thread worker([&] {
    outcome = RunUpdate(source_, choice_, directory_, relay);
    // Queued, because a direct quit() from an update that ends before exec() starts would be lost
    // and the loop would never end.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  // The worker writes outcome and uses relay, both locals here, so it must have ended before
  // either is read or destroyed.
  worker.join();
  // These events hold a pointer to relay, so they must run before Run returns; run here, they also
  // cannot overwrite the closing text set below.
  QCoreApplication::sendPostedEvents(this);  // the last steps the worker posted

  const bool message = !outcome.installed || outcome.report.beyond > 0 || outcome.report.kept;
  if (outcome.installed) {
    status_->setText(QString::fromStdString(n4::Tr(update_text::kDone)));
    // Leaves the busy state or a partial value behind and shows a full bar.
    bar_->setRange(0, 1);
    bar_->setValue(1);
  } else {
    status_->setText(QString::fromStdString(n4::Tr(update_text::kNotUpdated)));
  }
  if (message) {
    QMessageBox box(outcome.installed ? QMessageBox::Information : QMessageBox::Critical,
                    outcome.installed ? QStringLiteral("information") : QStringLiteral("error"),
                    Lines(OutcomeLines(outcome)), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.setFont(ProgramFont());
    // With the box as context, the timer is dropped if the user answers first and the box is
    // destroyed.
    QTimer::singleShot(messageTimeout_, &box, &QMessageBox::accept);
    box.exec();
  }
  hide();
  return outcome;
}

}  // namespace n4::companion
