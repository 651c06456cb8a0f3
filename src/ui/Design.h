#pragma once
// Window designs as plain data: every window, control, caption, initial value, colour and
// place. The toolkit builds windows from these (and rebuilds them on re-creation), and the
// fake toolkit in the tests starts from the same values.

#include <optional>
#include <string>
#include <vector>

#include "ui/Colour.h"

namespace ui {

enum class Kind {
  Frame,      // group box holding the controls listed after it
  Option,     // option (radio) button; options in one container form a group
  Check,      // check box
  Button,     // push button
  Text,       // text box
  Label,      // static caption
  Picture,    // drawing surface (pixel coordinates)
  Marker,     // shape above a picture's drawings
  Line,       // fixed line over a picture
  ScrollBar,  // horizontal scroll bar
  Combo,      // editable combo box
  Timer,      // invisible timer
  List,       // list of lines, one chosen at a time (the list calls of the toolkit)
  Progress,   // progress bar: its value from minimum to maximum (the scroll value calls)
};

enum class Align { Left, Right, Centre };

// Which edges of its window a control keeps its distance to, in one direction, when the user
// makes the window larger than its start size: the near one (left or top), the far one (right
// or bottom), or both, so that the control grows with the window.
enum class Hold { Near, Far, Both };

// A control's place and size in its window (any one unit).
struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Box&) const = default;
};

// The place and size of a control designed at `design`, holding `x` across and `y` down, in a
// window `grownX` wider and `grownY` taller than its start size. A window not larger than
// that in a direction (negative or zero) leaves the control as designed in it.
inline Box HeldBox(Box design, Hold x, Hold y, int grownX, int grownY) {
  auto follow = [](int& start, int& size, Hold hold, int grown) {
    if (grown <= 0 || hold == Hold::Near) return;
    if (hold == Hold::Far) start += grown;
    if (hold == Hold::Both) size += grown;
  };
  follow(design.left, design.width, x, grownX);
  follow(design.top, design.height, y, grownY);
  return design;
}

struct Font {
  std::string face;  // design face name ("ＭＳ Ｐゴシック", "ＭＳ ゴシック")
  double points = 9;
  bool bold = true;
};

struct ControlDesign {
  std::string name;    // "cmdStart", "optTLE(0)", "picMap"
  Kind kind = Kind::Label;
  std::string parent;  // containing frame or picture; empty: the window itself
  int left = 0, top = 0, width = 0, height = 0;  // twips, relative to the parent
  std::string caption;   // caption, or the initial text of a text box
  std::string toolTip;
  bool checked = false;   // check box checked / option selected
  bool enabled = true;    // a timer: whether it runs
  bool visible = true;
  bool isDefault = false; // the window's default button
  std::string shortcut;   // a button: a key that clicks it from any of the program's windows ("F2")
  Align align = Align::Left;
  Hold holdX = Hold::Near, holdY = Hold::Near;  // controls of the window itself only
  bool transparent = false;
  bool multiLine = false;
  bool scrollBars = false;
  std::optional<Rgb> foreColour;
  std::optional<Rgb> backColour;
  std::optional<Font> font;  // default: the window's font
  // Scroll bar.
  int minimum = 0, maximum = 0, smallChange = 1, largeChange = 1, value = 0;
  // Timer.
  int interval = 0;
  // Picture: drawable size in pixels and the background image (resource name, empty: none).
  int drawableWidth = 0, drawableHeight = 0;
  std::string image;
  // Marker: fill colour, border colour, whether filled, whether rounded.
  bool filled = true;
  bool rounded = true;
  std::optional<Rgb> borderColour;
  // Line: end points in pixels of the parent picture, dotted or solid.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool dotted = false;
};

struct WindowDesign {
  std::string name;  // "frmParameter"
  std::string caption;
  int left = 0, top = 0, width = 0, height = 0;  // twips
  Font font{"ＭＳ Ｐゴシック", 9, true};
  std::vector<ControlDesign> controls;

  const ControlDesign* Find(const std::string& control) const {
    for (const auto& c : controls)
      if (c.name == control) return &c;
    return nullptr;
  }
};

}  // namespace ui
