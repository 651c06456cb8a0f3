#pragma once
// A recording toolkit for tests: windows start from their designs, every drawing call and
// message box is recorded, and events can be fired through the program's sink.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/Design.h"
#include "ui/Toolkit.h"

namespace fake {

// One recorded drawing call. FakePicture fills it by position, so reordering or inserting fields
// would silently shift coordinates into the wrong places.
struct DrawOp {
  enum Kind { Dot, Line, Circle, Clear } kind = Dot;
  // A dot uses x and y, a line runs from x, y to x2, y2, and a circle has its centre at x, y and
  // radius r. Coordinates a kind does not use stay 0.
  double x = 0, y = 0, x2 = 0, y2 = 0, r = 0;
  ui::Rgb colour;
  ui::Rgb fill;  // fill colour in force at a circle
};

// Paints nothing: each call becomes a DrawOp that tests compare by kind, position and colour.
class FakePicture final : public ui::Picture {
 public:
  FakePicture(int width, int height) : width_(width), height_(height) {}
  void ClearPicture() override;
  void DrawDot(double x, double y, ui::Rgb colour) override;
  void DrawLine(double x1, double y1, double x2, double y2, ui::Rgb colour) override;
  // Affects operations recorded from now on; ClearPicture does not reset it.
  void SetFillColour(ui::Rgb colour) override { fill_ = colour; }
  void DrawCircle(double x, double y, double r, ui::Rgb colour) override;
  // Counted only; a refresh adds nothing to ops or history.
  void RefreshPicture() override { ++refreshes; }
  void SetToolTip(const std::string& text) override { toolTip_ = text; }
  std::string ToolTip() const override { return toolTip_; }
  int PictureWidth() const override { return width_; }
  int PictureHeight() const override { return height_; }

  // Drawing since the last ClearPicture, and every call ever made (clears included).
  std::vector<DrawOp> ops;
  // Grows for the picture's whole life, so a test can see drawing that a later clear removed from
  // ops.
  std::vector<DrawOp> history;
  int clears = 0;
  int refreshes = 0;
  std::vector<DrawOp> OpsOfKind(DrawOp::Kind kind) const;

 private:
  int width_, height_;
  ui::Rgb fill_{};
  std::string toolTip_;
};

// Holds the last position, visibility and colour it was given and keeps no history. Its size is
// fixed at construction.
class FakeMarker final : public ui::Marker {
 public:
  // A marker starts hidden at 0, 0 until it is placed and shown.
  FakeMarker(double width, double height, ui::Rgb fill, bool filled)
      : width_(width), height_(height), fill_(fill), filled_(filled) {}
  void PlaceMarker(double left, double top) override { left_ = left, top_ = top; }
  void ShowMarker(bool visible) override { visible_ = visible; }
  // Giving a colour also makes the marker filled, even if its design was not.
  void SetMarkerColour(ui::Rgb colour) override { fill_ = colour, filled_ = true; }
  double Left() const override { return left_; }
  double Top() const override { return top_; }
  double Width() const override { return width_; }
  double Height() const override { return height_; }
  bool Visible() const override { return visible_; }
  ui::Rgb FillColour() const override { return fill_; }
  bool Filled() const override { return filled_; }

 private:
  double left_ = 0, top_ = 0, width_, height_;
  bool visible_ = false;
  ui::Rgb fill_;
  bool filled_;
};

// One MessageBox call, with its arguments in the order MessageBox appends them.
struct Message {
  std::string text;
  ui::Icon icon;
  std::string title;
};

// One Launch call; it is recorded whether or not the launch was made to succeed.
struct Launched {
  std::string program;
  std::vector<std::string> args;
  ui::WindowMode mode;
};

// Implements the toolkit interface on maps and lists. Windows come into being on first use, and
// names are the only handles.
class FakeToolkit final : public ui::Toolkit {
 public:
  // Without designs any window and control name is accepted and starts from default values; with
  // them, control names on the designed windows are checked.
  explicit FakeToolkit(std::vector<ui::WindowDesign> designs = {});

  // Test controls.
  void Fire(const ui::Event& event);  // deliver an event through the program's sink
  // Same as Fire with a Click event for that control.
  void Click(const std::string& window, const std::string& control);
  std::vector<Message> messages;
  std::vector<Launched> launched;
  std::vector<std::string> opened;  // documents
  // Window names in call order, repeats included. Asking for focus does not create the window.
  std::vector<std::string> focusLog;
  std::vector<std::string> raiseLog;  // RaiseWindow calls
  ui::Area availableArea;             // what AvailableArea answers; empty: it cannot tell
  // Set by EndProgram, which returns to its caller like any other call; the process goes on.
  bool ended = false;
  // Set to false before the call to make both Launch and OpenDocument report failure.
  bool launchSucceeds = true;
  // Counts creations, not open windows: a window that is opened, closed and opened again adds 2.
  int windowsCreated = 0;
  // The same object Pic returns, typed so that its recordings can be read. The reference ends when
  // the window closes.
  FakePicture& FakePic(const std::string& window, const std::string& control);
  FakeMarker& FakeMark(const std::string& window, const std::string& control);
  // The context menu last set on a window (none: empty).
  std::vector<ui::MenuItem> Menu(const std::string& window);
  // The user chooses an item of a window's context menu; false (and no event) when the menu
  // has no such item or it is disabled.
  bool Choose(const std::string& window, const std::string& item);

  // Replaces any earlier sink. Windows that already exist do not send Load to the new one.
  void SetEventSink(ui::EventSink sink) override { sink_ = std::move(sink); }
  void ShowWindow(const std::string& window) override;
  void CloseWindow(const std::string& window) override;
  // Looks in the map directly, so unlike most calls it never creates the window it asks about.
  bool WindowExists(const std::string& window) const override { return windows_.count(window) != 0; }
  bool IsVisible(const std::string& window) override;
  ui::WindowState GetWindowState(const std::string& window) override;
  void SetWindowState(const std::string& window, ui::WindowState state) override;
  int WindowLeft(const std::string& window) override;
  int WindowTop(const std::string& window) override;
  int WindowWidth(const std::string& window) override;
  int WindowHeight(const std::string& window) override;
  void MoveWindow(const std::string& window, int left, int top) override;
  void ResizeWindow(const std::string& window, int width, int height) override;
  void SetFocus(const std::string& window) override { focusLog.push_back(window); }
  void RaiseWindow(const std::string& window) override { raiseLog.push_back(window); }
  // The window name is ignored: every window gets the same answer.
  ui::Area AvailableArea(const std::string&) override { return availableArea; }
  void EndProgram() override { ended = true; }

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

  ui::Picture& Pic(const std::string& window, const std::string& control) override;
  ui::Marker& Mark(const std::string& window, const std::string& control) override;

  void SetTimerInterval(const std::string& window, const std::string& control, int ms) override;
  int TimerInterval(const std::string& window, const std::string& control) override;
  void SetTimerEnabled(const std::string& window, const std::string& control, bool enabled) override;
  bool TimerEnabled(const std::string& window, const std::string& control) override;

  // Replaces the whole menu, so an empty list removes it. Goes through Win and so creates the
  // window if needed.
  void SetContextMenu(const std::string& window, const std::vector<ui::MenuItem>& items) override {
    Win(window).menu = items;
  }

  void MessageBox(const std::string& text, ui::Icon icon, const std::string& title) override;
  bool Launch(const std::string& program, const std::vector<std::string>& args, ui::WindowMode mode) override;
  bool OpenDocument(const std::string& path) override;

 private:
  // One record serves controls of every kind; fields that do not apply keep their defaults. The
  // unique_ptr members make it movable but not copyable.
  struct Control {
    std::string caption, text, listText;
    bool checked = false, enabled = true;
    // A selected of -1 means that no list item is chosen.
    int value = 0, interval = 0, selected = -1;
    // A timer's running state, kept apart from enabled. From a design it is true only for a timer
    // that is enabled there.
    bool timerEnabled = false;
    std::vector<std::string> items;
    // Null until the design or the first Pic call supplies one.
    std::unique_ptr<FakePicture> picture;
    std::unique_ptr<FakeMarker> marker;
  };
  // Everything known about one open window; it exists exactly as long as its entry in windows_.
  struct Window {
    std::string caption, defaultButton;
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = false;
    ui::WindowState state = ui::WindowState::Normal;
    // A std::map keeps references to its elements valid when others are inserted, which the
    // references returned by Ctl, and those held while creating controls, rely on.
    std::map<std::string, Control> controls;
    std::vector<ui::MenuItem> menu;
  };
  // May create the window and run the program's Load handler before returning.
  Window& Win(const std::string& window);
  Control& Ctl(const std::string& window, const std::string& control);
  const ui::WindowDesign* Design(const std::string& window) const;

  std::vector<ui::WindowDesign> designs_;
  // Open windows by name, hidden ones included. Handlers may add windows while a caller holds a
  // Window reference; inserting into a std::map does not disturb it.
  std::map<std::string, Window> windows_;
  // Tested before each use, so events sent with no sink set are dropped.
  ui::EventSink sink_;
};

}  // namespace fake
