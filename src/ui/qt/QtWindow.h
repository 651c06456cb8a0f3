#pragma once
// One window built from its design: the widgets of every control, addressed by design name.

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "ui/Design.h"
#include "ui/Toolkit.h"

class QButtonGroup;
class QMenu;
class QTimer;

namespace ui::qt {

class Canvas;
class QtMarker;
class QtToolkit;

class QtWindow final : public QWidget {
 public:
  QtWindow(QtToolkit& toolkit, const WindowDesign& design, const std::filesystem::path& imageDir);

  struct Control {
    const ControlDesign* design = nullptr;
    QWidget* widget = nullptr;  // the control's widget (a picture's canvas for pictures)
    Canvas* canvas = nullptr;
    QtMarker* marker = nullptr;
    QTimer* timer = nullptr;
    std::string caption;  // as last set, line ends included
  };

  Control& Get(const std::string& control);
  const WindowDesign& Design() const { return design_; }
  std::string defaultButton;
  std::string caption;
  QMenu* contextMenu = nullptr;  // opened by a right click; null until one is set

  // Replaces the context menu's items (see Toolkit::SetContextMenu).
  void SetContextMenu(const std::vector<MenuItem>& items);

  // The window's outer frame (title bar and borders included), in pixels. Without a window
  // manager it is the window's own area; before the window is first shown, its own area
  // with the frame last seen on this desktop, at the position asked for.
  QRect Outer();
  // Places the outer frame's top left corner; sets the outer size (the inner area shrinks by
  // the frame, never below what the controls need).
  void PlaceOuter(QPoint topLeft);
  void ResizeOuter(QSize outer);
  // Re-reads the frame extents; when they changed, the outer size the program asked for and
  // the outer position are applied again with the new frame (unless the user has resized the
  // window meanwhile). A minimized window gets them when it is restored; one that was
  // minimized from the start gets them then in any case.
  void CheckFrame();

  // Called when the program closes the window: its timers stop and it sends no more events,
  // also while it waits for its deferred deletion (which a modal message box's event loop
  // postpones).
  void Retire();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build(const std::filesystem::path& imageDir);
  QWidget* ParentOf(const ControlDesign& c);
  QFont FontOf(const ControlDesign& c) const;
  void Emit(const std::string& control, EventKind kind);
  void Emit(const Event& event);

  QtToolkit& toolkit_;
  const WindowDesign& design_;
  std::map<std::string, Control> controls_;
  std::map<QObject*, std::string> names_;  // widget -> control name, for the event filter
  std::map<std::string, QButtonGroup*> optionGroups_;
  QSize InnerFor(QSize outer) const;
  QMargins FrameNow() const;
  void AdoptFrameGuess();
  void FollowSize();

  QSize need_;         // inner size the controls need: the least size of the window
  QSize outerWanted_;  // outer size last asked for (the design size at first)
  QSize innerSet_;     // inner size set for it; another size means the user resized
  QPoint placed_;      // outer position last asked for
  QMargins frame_;     // frame extents as last seen
  bool framed_ = false;  // frame_ is this window's own (it has been shown)
  bool shownNormal_ = false;  // it has been shown in its normal state (not only minimized)
  bool retired_ = false;
};

// Toolkit pixels per design pixel (15 twips): 1, unless the windows are drawn smaller to fit
// a small screen (then controls, fonts and pictures alike). Set before any window is made.
inline double& DesignScale() {
  static double scale = 1;
  return scale;
}
// Twips to pixels, at 15 twips a design pixel.
inline int Px(int twips) {
  const double s = DesignScale();
  return s == 1 ? (twips + 7) / 15 : static_cast<int>(std::lround(twips * s / 15));
}
// Pixels to twips.
inline int Twips(int px) {
  const double s = DesignScale();
  return s == 1 ? px * 15 : static_cast<int>(std::lround(px * 15 / s));
}
// Design points to a font's pixel size (96 design pixels to the inch).
inline int FontPx(double points) { return std::max(1, static_cast<int>(points * 96 / 72 * DesignScale() + 0.5)); }

}  // namespace ui::qt
