#pragma once
// The small window elsetget shows while it works: what it is doing (connecting, downloading
// with the received size and a progress bar, checking, installing), then either the done text
// or a message box with the reason for the failure, in the program's fonts and style.

#include <QLabel>
#include <QProgressBar>
#include <QString>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/Update.h"

namespace n4::companion {

class ProgressWindow : public QWidget {
  Q_OBJECT

 public:
  // messageTimeout: a closing message box closes itself after this long, so that the program
  // is started again even when nobody answers it.
  ProgressWindow(std::string source, SourceChoice choice, std::filesystem::path directory,
                 std::chrono::milliseconds messageTimeout);

  // Shows the window, runs the update on a worker thread while the window follows it, then
  // shows the closing message where there is one (failure, records left out, or the kept
  // download installed instead of a new one) and returns.
  UpdateOutcome Run();

  QString StatusText() const { return status_->text(); }
  QString SizeText() const { return size_->text(); }
  int ProgressValue() const { return bar_->value(); }
  int ProgressMaximum() const { return bar_->maximum(); }

 private:
  void ShowStep(const char* text, bool busy);
  void ShowReceived(std::uint64_t received, std::uint64_t total);

  std::string source_;
  SourceChoice choice_;
  std::filesystem::path directory_;
  std::chrono::milliseconds messageTimeout_;
  QLabel* status_;
  QLabel* size_;
  QProgressBar* bar_;
};

}  // namespace n4::companion
