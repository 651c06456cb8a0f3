/*
 * Keeps windows and their controls as plain data in a map, so a program can be run and inspected
 * without a screen. Nearly every call names a window and goes through Win, which builds the window
 * on first use from its design and sends a Load event to the sink; Ctl then finds the control
 * inside it. State set by one call is read back by its counterpart, while drawing, messages and
 * launches are appended to lists for a test to examine. Setters send no event of their own: apart
 * from Load, events go out only when a test calls Fire, Click or Choose.
 */
#include "support/FakeToolkit.h"

#include <stdexcept>

namespace fake {

// Empties ops but keeps history, where the clear itself is entered as an operation. After a dot, a
// clear and a line, ops holds just the line, while history holds all three in order.
void FakePicture::ClearPicture() {
  ops.clear();
  ++clears;
  DrawOp op;
  op.kind = DrawOp::Clear;
  history.push_back(op);
}

// The fill colour is copied into the operation, so a later SetFillColour does not alter what is
// already recorded. The positional zeros stand for x2, y2 and r, which a dot does not use.
void FakePicture::DrawDot(double x, double y, ui::Rgb colour) {
  DrawOp op{DrawOp::Dot, x, y, 0, 0, 0, colour, fill_};
  ops.push_back(op);
  history.push_back(op);
}

void FakePicture::DrawLine(double x1, double y1, double x2, double y2, ui::Rgb colour) {
  DrawOp op{DrawOp::Line, x1, y1, x2, y2, 0, colour, fill_};
  ops.push_back(op);
  history.push_back(op);
}

// The two zeros fill x2 and y2, so that the radius lands in r; the initialiser depends on the
// field order of DrawOp.
void FakePicture::DrawCircle(double x, double y, double r, ui::Rgb colour) {
  DrawOp op{DrawOp::Circle, x, y, 0, 0, r, colour, fill_};
  ops.push_back(op);
  history.push_back(op);
}

// Searches ops, not history, so drawing from before the last clear is not found. Asking for Clear
// gives an empty list, because ClearPicture enters its operation in history alone.
std::vector<DrawOp> FakePicture::OpsOfKind(DrawOp::Kind kind) const {
  std::vector<DrawOp> out;
  for (const auto& op : ops)
    if (op.kind == kind) out.push_back(op);
  return out;
}

FakeToolkit::FakeToolkit(std::vector<ui::WindowDesign> designs) : designs_(std::move(designs)) {}

// Returns the first design of that name, or null when there is none. The pointer goes into
// designs_, which is not changed after construction, so it stays valid for the toolkit's life.
const ui::WindowDesign* FakeToolkit::Design(const std::string& window) const {
  for (const auto& d : designs_)
    if (d.name == window) return &d;
  return nullptr;
}

// Finds a window or creates it. Creation has side effects, the count and the Load event, so even a
// getter that comes through here can open a window; methods that must not do so look in windows_
// first.
FakeToolkit::Window& FakeToolkit::Win(const std::string& window) {
  auto it = windows_.find(window);
  if (it != windows_.end()) return it->second;
  // The entry is in the map before Load is sent. A Load handler that calls back about this window
  // therefore finds it filled in, instead of creating it again without end.
  Window& w = windows_[window];
  ++windowsCreated;
  if (const auto* d = Design(window)) {
    w.caption = d->caption;
    w.left = d->left, w.top = d->top, w.width = d->width, w.height = d->height;
    for (const auto& c : d->controls) {
      Control& ctl = w.controls[c.name];
      ctl.caption = c.caption;
      // A control's text starts out equal to its design caption; afterwards SetText and SetCaption
      // change the two separately.
      ctl.text = c.caption;
      ctl.checked = c.checked;
      ctl.enabled = c.enabled;
      ctl.value = c.value;
      ctl.interval = c.interval;
      ctl.timerEnabled = c.kind == ui::Kind::Timer && c.enabled;  // a timer's "enabled" is its running state
      // If several controls are marked as default, the last one in the design wins.
      if (c.isDefault) w.defaultButton = c.name;
      if (c.kind == ui::Kind::Picture) ctl.picture = std::make_unique<FakePicture>(c.drawableWidth, c.drawableHeight);
      // Dividing by 15.0 rather than 15 keeps fractions: a design width of 105 gives 7.0, and 100
      // gives about 6.67.
      if (c.kind == ui::Kind::Marker)
        ctl.marker = std::make_unique<FakeMarker>(c.width / 15.0, c.height / 15.0,
                                                  c.backColour.value_or(ui::Rgb{}), c.filled);
    }
  }
  // The empty control name means the window itself. A window created before a sink is set gets no
  // Load event, then or later.
  if (sink_) sink_({window, "", ui::EventKind::Load});
  // The window is looked up again rather than returned as w, since a Load handler that closes it
  // erases the entry w refers to.
  return windows_[window];
}

// On a window with a design, an unknown control name throws, so a misspelt name fails the test at
// once. On a window without a design, the control is created with default values on first use.
FakeToolkit::Control& FakeToolkit::Ctl(const std::string& window, const std::string& control) {
  Window& w = Win(window);
  auto it = w.controls.find(control);
  if (it == w.controls.end()) {
    if (Design(window)) throw std::runtime_error("no control " + control + " on " + window);
    return w.controls[control];
  }
  return it->second;
}

void FakeToolkit::Fire(const ui::Event& event) {
  if (sink_) sink_(event);
}

// Sends the event directly, without looking at the control's enabled state and without creating
// the window.
void FakeToolkit::Click(const std::string& window, const std::string& control) {
  Fire({window, control, ui::EventKind::Click});
}

// Checks for the window first, because Win would create it and send Load merely for asking.
std::vector<ui::MenuItem> FakeToolkit::Menu(const std::string& window) {
  return WindowExists(window) ? Win(window).menu : std::vector<ui::MenuItem>{};
}

// Menu returns a copy, so the handler run by Fire may replace the menu or close the window while m
// is still in use. The first item with the name decides the result.
bool FakeToolkit::Choose(const std::string& window, const std::string& item) {
  for (const ui::MenuItem& m : Menu(window))
    if (m.name == item) {
      if (!m.enabled) return false;
      Fire({window, item, ui::EventKind::MenuChoice});
      return true;
    }
  return false;
}

// The downcast holds because Control stores its picture as a FakePicture, and Pic returns nothing
// else.
FakePicture& FakeToolkit::FakePic(const std::string& window, const std::string& control) {
  return static_cast<FakePicture&>(Pic(window, control));
}

FakeMarker& FakeToolkit::FakeMark(const std::string& window, const std::string& control) {
  return static_cast<FakeMarker&>(Mark(window, control));
}

// Win returns after the Load handlers have run, so the window is still hidden while they work.
void FakeToolkit::ShowWindow(const std::string& window) { Win(window).visible = true; }
// Erasing drops the window's controls, pictures and markers, so references obtained from Pic or
// Mark end here. The next use of the name starts afresh from the design and sends Load again. An
// unknown name is ignored.
void FakeToolkit::CloseWindow(const std::string& window) { windows_.erase(window); }
// Uses find instead of Win, so asking about a window that does not exist answers false and does
// not open it.
bool FakeToolkit::IsVisible(const std::string& window) {
  auto it = windows_.find(window);
  return it != windows_.end() && it->second.visible;
}
ui::WindowState FakeToolkit::GetWindowState(const std::string& window) { return Win(window).state; }
void FakeToolkit::SetWindowState(const std::string& window, ui::WindowState state) { Win(window).state = state; }
int FakeToolkit::WindowLeft(const std::string& window) { return Win(window).left; }
int FakeToolkit::WindowTop(const std::string& window) { return Win(window).top; }
int FakeToolkit::WindowWidth(const std::string& window) { return Win(window).width; }
int FakeToolkit::WindowHeight(const std::string& window) { return Win(window).height; }
void FakeToolkit::MoveWindow(const std::string& window, int left, int top) {
  Window& w = Win(window);
  w.left = left, w.top = top;
}
void FakeToolkit::ResizeWindow(const std::string& window, int width, int height) {
  Window& w = Win(window);
  w.width = width, w.height = height;
}

void FakeToolkit::SetCaption(const std::string& window, const std::string& control, const std::string& text) {
  if (control.empty())
    Win(window).caption = text;
  else
    Ctl(window, control).caption = text;
}
std::string FakeToolkit::Caption(const std::string& window, const std::string& control) {
  return control.empty() ? Win(window).caption : Ctl(window, control).caption;
}
std::string FakeToolkit::GetText(const std::string& window, const std::string& control) {
  return Ctl(window, control).text;
}
void FakeToolkit::SetText(const std::string& window, const std::string& control, const std::string& text) {
  Ctl(window, control).text = text;
}
int FakeToolkit::IsChecked(const std::string& window, const std::string& control) {
  return Ctl(window, control).checked ? 1 : 0;
}
void FakeToolkit::SetChecked(const std::string& window, const std::string& control, bool checked) {
  Ctl(window, control).checked = checked;
}
bool FakeToolkit::IsSelected(const std::string& window, const std::string& control) {
  return Ctl(window, control).checked;
}
// Chosen and checked share one flag, so IsChecked agrees with IsSelected. On a window without a
// design no siblings are known, and only the named control is set.
void FakeToolkit::SetSelected(const std::string& window, const std::string& control) {
  // Option buttons in the same container form one group.
  std::string parent;
  if (const auto* d = Design(window))
    if (const auto* c = d->Find(control)) parent = c->parent;
  // This also clears the chosen button, which is why it is set after the loop and not before.
  if (const auto* d = Design(window))
    for (const auto& c : d->controls)
      if (c.kind == ui::Kind::Option && c.parent == parent) Ctl(window, c.name).checked = false;
  Ctl(window, control).checked = true;
}
int FakeToolkit::ScrollValue(const std::string& window, const std::string& control) {
  return Ctl(window, control).value;
}
void FakeToolkit::SetScrollValue(const std::string& window, const std::string& control, int value) {
  Ctl(window, control).value = value;
}
void FakeToolkit::AddListItem(const std::string& window, const std::string& control, const std::string& text) {
  Ctl(window, control).items.push_back(text);
}
void FakeToolkit::AddListItems(const std::string& window, const std::string& control,
                               const std::vector<std::string>& texts) {
  auto& items = Ctl(window, control).items;
  items.insert(items.end(), texts.begin(), texts.end());
}
// The selection goes back to -1 because the old index would point at nothing; the control's text
// stays as it was.
void FakeToolkit::ClearList(const std::string& window, const std::string& control) {
  Control& c = Ctl(window, control);
  c.items.clear();
  c.selected = -1;
}
int FakeToolkit::ListCount(const std::string& window, const std::string& control) {
  return static_cast<int>(Ctl(window, control).items.size());
}
// An index outside the list throws std::out_of_range. That covers negative ones too, since -1
// becomes a huge size_t.
std::string FakeToolkit::ListItem(const std::string& window, const std::string& control, int index) {
  return Ctl(window, control).items.at(static_cast<size_t>(index));
}
// The text is kept even when no item matches, with the selection at -1. With items a, b, b the
// text b selects index 1, the first match.
void FakeToolkit::SetListText(const std::string& window, const std::string& control, const std::string& text) {
  Control& c = Ctl(window, control);
  c.listText = text;
  c.text = text;
  c.selected = -1;
  for (size_t k = 0; k < c.items.size(); ++k)
    if (c.items[k] == text) {
      c.selected = static_cast<int>(k);
      break;
    }
}
int FakeToolkit::SelectedIndex(const std::string& window, const std::string& control) {
  return Ctl(window, control).selected;
}
// Stores the index as given, but copies an item's text only when the index is inside the list.
// Passing -1 therefore deselects and leaves the text alone.
void FakeToolkit::SetSelectedIndex(const std::string& window, const std::string& control, int index) {
  Control& c = Ctl(window, control);
  c.selected = index;
  if (index >= 0 && index < static_cast<int>(c.items.size())) c.text = c.items[static_cast<size_t>(index)];
}
void FakeToolkit::SetEnabled(const std::string& window, const std::string& control, bool enabled) {
  Ctl(window, control).enabled = enabled;
}
bool FakeToolkit::IsEnabled(const std::string& window, const std::string& control) {
  return Ctl(window, control).enabled;
}
void FakeToolkit::SetDefaultButton(const std::string& window, const std::string& control) {
  Win(window).defaultButton = control;
}
std::string FakeToolkit::DefaultButton(const std::string& window) { return Win(window).defaultButton; }

// A control whose design is not a picture, or that has no design, gets a 0 by 0 one on first
// request. Later calls return the same object, so its recordings accumulate until the window
// closes.
ui::Picture& FakeToolkit::Pic(const std::string& window, const std::string& control) {
  Control& c = Ctl(window, control);
  if (!c.picture) c.picture = std::make_unique<FakePicture>(0, 0);
  return *c.picture;
}
// Without a marker from the design, a filled 7 by 7 one in the default colour is made once and
// then reused.
ui::Marker& FakeToolkit::Mark(const std::string& window, const std::string& control) {
  Control& c = Ctl(window, control);
  if (!c.marker) c.marker = std::make_unique<FakeMarker>(7, 7, ui::Rgb{}, true);
  return *c.marker;
}

void FakeToolkit::SetTimerInterval(const std::string& window, const std::string& control, int ms) {
  Ctl(window, control).interval = ms;
}
int FakeToolkit::TimerInterval(const std::string& window, const std::string& control) {
  return Ctl(window, control).interval;
}
// Only the running flag changes, separate from the one SetEnabled sets. No clock runs here: a tick
// happens when a test fires a Timer event.
void FakeToolkit::SetTimerEnabled(const std::string& window, const std::string& control, bool enabled) {
  Ctl(window, control).timerEnabled = enabled;
}
bool FakeToolkit::TimerEnabled(const std::string& window, const std::string& control) {
  return Ctl(window, control).timerEnabled;
}

// Returns at once, so a test is not held up waiting for an answer.
void FakeToolkit::MessageBox(const std::string& text, ui::Icon icon, const std::string& title) {
  messages.push_back({text, icon, title});
}
// The attempt is recorded whatever the outcome; launchSucceeds decides only the answer, here and
// in OpenDocument.
bool FakeToolkit::Launch(const std::string& program, const std::vector<std::string>& args, ui::WindowMode mode) {
  launched.push_back({program, args, mode});
  return launchSucceeds;
}
bool FakeToolkit::OpenDocument(const std::string& path) {
  opened.push_back(path);
  return launchSucceeds;
}

}  // namespace fake
