#pragma once
// The window toolkit operations the program logic calls. Windows and controls are named as
// in their designs ("frmTrace", "picMap", "optWDT(1)"). Referring to a control of a window
// that does not exist yet creates that window from its design, hidden.
//
// Implementations: ui/qt (Qt Widgets) for the program, and a recording fake in the tests.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ui/Colour.h"

namespace ui {

// A filled round mark: centre and radius, pixels.
struct Mark {
  double x = 0, y = 0, r = 0;
};

// A single-pixel dot, pixels.
struct Dot {
  double x = 0, y = 0;
};

// A drawing surface with a persistent drawing; coordinates in pixels, origin top left, y down.
class Picture {
 public:
  virtual ~Picture() = default;
  virtual void ClearPicture() = 0;  // erase the drawing; the background image or white remains
  virtual void DrawDot(double x, double y, Rgb colour) = 0;
  virtual void DrawLine(double x1, double y1, double x2, double y2, Rgb colour) = 0;
  virtual void SetFillColour(Rgb colour) = 0;
  virtual void DrawCircle(double x, double y, double r, Rgb colour) = 0;  // outline colour, filled
  // Marks of one colour, outline and fill alike, in order: the same as SetFillColour(colour)
  // and DrawCircle for each (a picture may take the whole run at once). No marks, no change:
  // the fill colour stays as it was.
  virtual void DrawMarks(std::span<const Mark> marks, Rgb colour) {
    for (const Mark& m : marks) {
      SetFillColour(colour);
      DrawCircle(m.x, m.y, m.r, colour);
    }
  }
  // Dots of one colour, in order: the same as DrawDot of each.
  virtual void DrawDots(std::span<const Dot> dots, Rgb colour) {
    for (const Dot& d : dots) DrawDot(d.x, d.y, colour);
  }
  virtual void RefreshPicture() = 0;
  virtual void SetToolTip(const std::string& text) = 0;
  virtual std::string ToolTip() const = 0;
  virtual int PictureWidth() const = 0;   // drawable size, pixels
  virtual int PictureHeight() const = 0;
};

// A shape above a picture's drawings; place and size in pixels of its picture.
class Marker {
 public:
  virtual ~Marker() = default;
  virtual void PlaceMarker(double left, double top) = 0;
  virtual void ShowMarker(bool visible) = 0;
  virtual void SetMarkerColour(Rgb colour) = 0;
  virtual double Left() const = 0;
  virtual double Top() const = 0;
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  virtual bool Visible() const = 0;
  virtual Rgb FillColour() const = 0;
  virtual bool Filled() const = 0;
};

enum class Icon { Error, Information };
enum class WindowMode { Normal, Minimized };
enum class WindowState { Normal, Minimized, Maximized };
// Change: a scroll bar moved, or the user edited a text box. CloseBox: the user asked to close a window with its title-bar close box; the window stays
// until the program closes it. MenuChoice: an item of a window's context menu was chosen (the
// event's control is the item's name).
enum class EventKind { Click, DblClick, Change, Load, Timer, MouseMove, CloseBox, MenuChoice };

// A rectangle on the screen, twips: left and top edges, width and height.
struct Area {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Area&) const = default;
};

struct Event {
  std::string window;
  std::string control;  // empty for a window's own event (Load)
  EventKind kind = EventKind::Click;
  int button = 0, shift = 0;
  double x = 0, y = 0;  // MouseMove: pixels of the picture
};

using EventSink = std::function<void(const Event&)>;

// An item of a context menu. The items of one group are exclusive, like option buttons; the
// groups are set apart by a line, in the order their first items stand.
struct MenuItem {
  std::string name;  // the event's control when it is chosen
  std::string text;
  std::string group;
  bool checked = false;
  bool enabled = true;
  bool operator==(const MenuItem&) const = default;
};

class Toolkit {
 public:
  virtual ~Toolkit() = default;

  // Events of every window go to one sink.
  virtual void SetEventSink(EventSink sink) = 0;

  // Windows. Positions and sizes in twips (1/1440 inch).
  virtual void ShowWindow(const std::string& window) = 0;
  virtual void CloseWindow(const std::string& window) = 0;  // destroys; re-creation restores the design
  virtual bool WindowExists(const std::string& window) const = 0;
  virtual bool IsVisible(const std::string& window) = 0;
  virtual WindowState GetWindowState(const std::string& window) = 0;
  virtual void SetWindowState(const std::string& window, WindowState state) = 0;
  virtual int WindowLeft(const std::string& window) = 0;
  virtual int WindowTop(const std::string& window) = 0;
  virtual int WindowWidth(const std::string& window) = 0;
  virtual int WindowHeight(const std::string& window) = 0;
  virtual void MoveWindow(const std::string& window, int left, int top) = 0;
  virtual void ResizeWindow(const std::string& window, int width, int height) = 0;
  virtual void SetFocus(const std::string& window) = 0;
  // Brings a window above the others without giving it the focus.
  virtual void RaiseWindow(const std::string& window) = 0;
  // The area of the screen showing `window` that windows may take (the screen less its
  // panels and docks); empty when the toolkit cannot tell.
  virtual Area AvailableArea(const std::string& window) = 0;
  virtual void EndProgram() = 0;

  // Controls. An empty control name addresses the window itself (SetCaption).
  virtual void SetCaption(const std::string& window, const std::string& control, const std::string& text) = 0;
  virtual std::string Caption(const std::string& window, const std::string& control) = 0;
  virtual std::string GetText(const std::string& window, const std::string& control) = 0;
  virtual void SetText(const std::string& window, const std::string& control, const std::string& text) = 0;
  virtual int IsChecked(const std::string& window, const std::string& control) = 0;  // 1 checked, 0 not
  virtual void SetChecked(const std::string& window, const std::string& control, bool checked) = 0;
  virtual bool IsSelected(const std::string& window, const std::string& control) = 0;  // option button
  virtual void SetSelected(const std::string& window, const std::string& control) = 0;
  virtual int ScrollValue(const std::string& window, const std::string& control) = 0;
  virtual void SetScrollValue(const std::string& window, const std::string& control, int value) = 0;
  virtual void AddListItem(const std::string& window, const std::string& control, const std::string& text) = 0;
  virtual void AddListItems(const std::string& window, const std::string& control,
                            const std::vector<std::string>& texts) = 0;
  // Takes every line out of a list; none is selected then.
  virtual void ClearList(const std::string& window, const std::string& control) = 0;
  virtual int ListCount(const std::string& window, const std::string& control) = 0;
  virtual std::string ListItem(const std::string& window, const std::string& control, int index) = 0;
  virtual void SetListText(const std::string& window, const std::string& control, const std::string& text) = 0;
  virtual int SelectedIndex(const std::string& window, const std::string& control) = 0;  // -1: none
  virtual void SetSelectedIndex(const std::string& window, const std::string& control, int index) = 0;
  virtual void SetEnabled(const std::string& window, const std::string& control, bool enabled) = 0;
  virtual bool IsEnabled(const std::string& window, const std::string& control) = 0;
  virtual void SetDefaultButton(const std::string& window, const std::string& control) = 0;
  virtual std::string DefaultButton(const std::string& window) = 0;

  // Pictures and markers; the reference stays valid until the window is closed.
  virtual Picture& Pic(const std::string& window, const std::string& control) = 0;
  virtual Marker& Mark(const std::string& window, const std::string& control) = 0;

  // Timers.
  virtual void SetTimerInterval(const std::string& window, const std::string& control, int ms) = 0;
  virtual int TimerInterval(const std::string& window, const std::string& control) = 0;
  virtual void SetTimerEnabled(const std::string& window, const std::string& control, bool enabled) = 0;
  virtual bool TimerEnabled(const std::string& window, const std::string& control) = 0;

  // The menu a right click on the window (its background or its pictures) opens; replaces the
  // menu set before, and goes with the window when it is closed. Choosing an item sends a
  // MenuChoice event; the program sets the menu anew to show what the choice did.
  virtual void SetContextMenu(const std::string& window, const std::vector<MenuItem>& items) = 0;

  // Modal message box with one OK button.
  virtual void MessageBox(const std::string& text, Icon icon, const std::string& title) = 0;

  // Starts a program with its arguments (no shell) and returns at once; false when it
  // could not be started.
  virtual bool Launch(const std::string& program, const std::vector<std::string>& args, WindowMode mode) = 0;
  // Opens a document with the desktop's default viewer; false when that failed.
  virtual bool OpenDocument(const std::string& path) = 0;
};

// The program's title and version.
inline const char* AppTitle() { return "N4 VEX (衛星軌道ｼﾐｭﾚｰｼｮﾝ)"; }
struct Version {
  int major, minor, revision;
};
inline Version AppVersion() { return {2, 4, 0}; }

}  // namespace ui
