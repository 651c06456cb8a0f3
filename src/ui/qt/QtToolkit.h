#pragma once
// The toolkit operations on Qt Widgets: windows built from their designs, twips mapped to
// pixels at 15 per design pixel (times the windows' scale on a small screen, DesignScale),
// Japanese design fonts mapped to the IPA fonts.

#include <QFont>
#include <QMargins>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/Design.h"
#include "ui/Toolkit.h"

class QMenu;
class QTimer;

namespace ui::qt {

class Canvas;
class QtMarker;
class QtWindow;

class QtToolkit final : public ui::Toolkit {
 public:
  // imageDir: where the pictures' background images (design "image" names) are found.
  QtToolkit(std::vector<WindowDesign> designs, std::filesystem::path imageDir);
  ~QtToolkit() override;

  // What EndProgram does (default: leave the event loop); tests replace it.
  std::function<void()> onEnd;
  // When set, message boxes go here instead of the screen (the batch mode prints them).
  std::function<void(const std::string& text, Icon icon, const std::string& title)> onMessage;
  // The window's widget (created hidden if needed) and a control's widget, for tests.
  QWidget* WindowWidget(const std::string& window);
  QWidget* ControlWidget(const std::string& window, const std::string& control);
  // A window's context menu (null: none set), for tests.
  QMenu* ContextMenuWidget(const std::string& window);
  // The drawing of a picture with its fixed lines (without markers).
  QImage PictureImage(const std::string& window, const std::string& control);

  void SetEventSink(EventSink sink) override { sink_ = std::move(sink); }
  void ShowWindow(const std::string& window) override;
  void CloseWindow(const std::string& window) override;
  bool WindowExists(const std::string& window) const override;
  bool IsVisible(const std::string& window) override;
  WindowState GetWindowState(const std::string& window) override;
  void SetWindowState(const std::string& window, WindowState state) override;
  int WindowLeft(const std::string& window) override;
  int WindowTop(const std::string& window) override;
  int WindowWidth(const std::string& window) override;
  int WindowHeight(const std::string& window) override;
  void MoveWindow(const std::string& window, int left, int top) override;
  void ResizeWindow(const std::string& window, int width, int height) override;
  void RaiseWindow(const std::string& window) override;
  Area AvailableArea(const std::string& window) override;
  void SetFocus(const std::string& window) override;
  void EndProgram() override;

  void SetCaption(const std::string& window, const std::string& control, const std::string& text) override;
  std::string Caption(const std::string& window, const std::string& control) override;
  std::string GetText(const std::string& window, const std::string& control) override;
  void SetText(const std::string& window, const std::string& control, const std::string& text) override;
  int IsChecked(const std::string& window, const std::string& control) override;
  void SetChecked(const std::string& window, const std::string& control, bool checked) override;
  bool IsSelected(const std::string& window, const std::string& control) override;
  void SetSelected(const std::string& window, const std::string& control) override;
  int ScrollValue(const std::string& window, const std::string& control) override;
  void SetScrollValue(const std::string& window, const std::string& control, int value) override;
  void AddListItem(const std::string& window, const std::string& control, const std::string& text) override;
  void AddListItems(const std::string& window, const std::string& control,
                    const std::vector<std::string>& texts) override;
  void ClearList(const std::string& window, const std::string& control) override;
  int ListCount(const std::string& window, const std::string& control) override;
  std::string ListItem(const std::string& window, const std::string& control, int index) override;
  void SetListText(const std::string& window, const std::string& control, const std::string& text) override;
  int SelectedIndex(const std::string& window, const std::string& control) override;
  void SetSelectedIndex(const std::string& window, const std::string& control, int index) override;
  void SetEnabled(const std::string& window, const std::string& control, bool enabled) override;
  bool IsEnabled(const std::string& window, const std::string& control) override;
  void SetDefaultButton(const std::string& window, const std::string& control) override;
  std::string DefaultButton(const std::string& window) override;

  Picture& Pic(const std::string& window, const std::string& control) override;
  Marker& Mark(const std::string& window, const std::string& control) override;

  void SetTimerInterval(const std::string& window, const std::string& control, int ms) override;
  int TimerInterval(const std::string& window, const std::string& control) override;
  void SetTimerEnabled(const std::string& window, const std::string& control, bool enabled) override;
  bool TimerEnabled(const std::string& window, const std::string& control) override;

  void SetContextMenu(const std::string& window, const std::vector<MenuItem>& items) override;

  void MessageBox(const std::string& text, Icon icon, const std::string& title) override;
  bool Launch(const std::string& program, const std::vector<std::string>& args, WindowMode mode) override;
  bool OpenDocument(const std::string& path) override;

  // The desktop's opener of documents, started with the document's path. When it cannot be
  // started or ends with a failure (no viewer registered), the document is shown in a
  // read-only window of the program's own instead (tests name a failing opener).
  std::string opener = "xdg-open";
  // That window for a document, once shown (for tests); null before.
  QWidget* DocumentWindow(const std::string& path);

  // The frame extents a window manager last gave a window, for windows not yet framed.
  QMargins frameGuess;

  // Design font faces mapped to installed ones.
  static QString FontFamily(const std::string& designFace);

 private:
  friend class QtWindow;
  QtWindow& Win(const std::string& window);
  QWidget* Widget(const std::string& window, const std::string& control);
  void Emit(const Event& event);
  void AwaitFrame(QtWindow& window);
  void ShowDocument(const std::string& path);
  QFont ReportFont() const;

  std::vector<WindowDesign> designs_;
  std::filesystem::path imageDir_;
  std::map<std::string, QtWindow*> windows_;
  std::map<std::string, std::unique_ptr<QWidget>> documents_;  // by path
  QObject openers_;  // parent of the openers still running: none outlives the toolkit
  EventSink sink_;
  int dispatching_ = 0;  // events whose handler is running (nested: a message box's loop)
};

}  // namespace ui::qt
