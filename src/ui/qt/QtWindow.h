#pragma once
// One window built from its design: the widgets of every control, addressed by design name.

#include <QWidget>
#include <filesystem>
#include <map>
#include <string>

#include "ui/Design.h"
#include "ui/Toolkit.h"

class QTimer;
class QButtonGroup;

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

  // Window width and height in twips: the design size plus what the user added.
  int WidthTwips() const;
  int HeightTwips() const;

  // Called when the program closes the window: its timers stop and it sends no more events,
  // also while it waits for its deferred deletion (which a modal message box's event loop
  // postpones).
  void Retire();

 protected:
  void closeEvent(QCloseEvent* event) override;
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
  QSize initialClient_;
  bool retired_ = false;
};

// Twips to pixels at 15 twips a pixel.
inline int Px(int twips) { return (twips + 7) / 15; }

}  // namespace ui::qt
