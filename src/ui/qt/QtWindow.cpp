#include "ui/qt/QtWindow.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <stdexcept>

#include "ui/qt/QtPicture.h"
#include "ui/qt/QtToolkit.h"

namespace ui::qt {
namespace {

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

Qt::Alignment AlignOf(Align a) {
  switch (a) {
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

QString Displayed(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace("\r\n", "\n");
  return s;
}

}  // namespace

QtWindow::QtWindow(QtToolkit& toolkit, const WindowDesign& design, const std::filesystem::path& imageDir)
    : QWidget(nullptr), toolkit_(toolkit), design_(design) {
  caption = design.caption;
  setObjectName(QString::fromStdString(design.name));
  setWindowTitle(QString::fromStdString(design.caption));
  setAttribute(Qt::WA_QuitOnClose, false);
  QFont f(QtToolkit::FontFamily(design.font.face));
  f.setPixelSize(FontPx(design.font.points));
  f.setBold(design.font.bold);
  setFont(f);
  Build(imageDir);
  installEventFilter(this);
  // The design size is the outer size: the inner area is what is left inside the frame (the
  // frame last seen on this desktop until this window's own is known), never less than the
  // controls need. The user may enlarge the window, not shrink it below that.
  int w = 0, h = 0;
  for (const auto& c : design.controls) {
    if (!c.parent.empty() || c.kind == Kind::Timer) continue;
    w = std::max(w, Px(c.left + c.width));
    h = std::max(h, Px(c.top + c.height));
  }
  need_ = QSize(w, h);
  setMinimumSize(need_);
  frame_ = toolkit_.frameGuess;
  outerWanted_ = QSize(Px(design.width), Px(design.height));
  innerSet_ = InnerFor(outerWanted_);
  resize(innerSet_);
  PlaceOuter(QPoint(Px(design.left), Px(design.top)));
}

QSize QtWindow::InnerFor(QSize outer) const {
  return QSize(std::max(need_.width(), outer.width() - frame_.left() - frame_.right()),
               std::max(need_.height(), outer.height() - frame_.top() - frame_.bottom()));
}

QMargins QtWindow::FrameNow() const {
  const QRect outer = frameGeometry(), inner = geometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                  outer.bottom() - inner.bottom());
}

QRect QtWindow::Outer() {
  if (framed_) return frameGeometry();
  AdoptFrameGuess();
  return QRect(placed_, size().grownBy(frame_));
}

// A window not yet shown expects the frame other windows have got meanwhile.
void QtWindow::AdoptFrameGuess() {
  if (framed_ || frame_ == toolkit_.frameGuess) return;
  frame_ = toolkit_.frameGuess;
  if (size() == innerSet_) {
    innerSet_ = InnerFor(outerWanted_);
    resize(innerSet_);
    FollowSize();
  }
}

void QtWindow::PlaceOuter(QPoint topLeft) {
  placed_ = topLeft;
  move(topLeft);  // a window's position is that of its frame
}

void QtWindow::ResizeOuter(QSize outer) {
  AdoptFrameGuess();
  outerWanted_ = outer;
  innerSet_ = InnerFor(outer);
  resize(innerSet_);
  FollowSize();
}

void QtWindow::CheckFrame() {
  if (!isVisible() || !windowHandle() || !windowHandle()->isExposed()) return;
  framed_ = true;
  const QMargins now = FrameNow();
  if (now.left() < 0 || now.top() < 0 || now.right() < 0 || now.bottom() < 0) return;
  if (now != frame_) toolkit_.frameGuess = now;
  // A minimized window keeps what the window manager gave it: its frame is taken, and its
  // size and place applied, once it shows in its normal state. The first time (a window the
  // window manager minimized as it opened) they are applied whatever its size: the user
  // cannot have resized a window never shown.
  if (windowState() != Qt::WindowNoState) return;
  const bool first = !shownNormal_;
  shownNormal_ = true;
  if (now == frame_ && !first) return;
  frame_ = now;
  if (first || size() == innerSet_) {
    innerSet_ = InnerFor(outerWanted_);
    if (size() != innerSet_) resize(innerSet_);
    FollowSize();
  }
  if (frameGeometry().topLeft() != placed_) move(placed_);
}

// The controls that hold the far edges of the window follow it beyond the size the program set
// (its start size); at that size or below it, every control is where its design puts it.
void QtWindow::FollowSize() {
  const int grownX = width() - innerSet_.width(), grownY = height() - innerSet_.height();
  for (const auto& c : design_.controls) {
    if (!c.parent.empty() || (c.holdX == Hold::Near && c.holdY == Hold::Near)) continue;
    const Box box = HeldBox({Px(c.left), Px(c.top), Px(c.width), Px(c.height)}, c.holdX, c.holdY, grownX, grownY);
    Get(c.name).widget->setGeometry(box.left, box.top, box.width, box.height);
  }
}

bool QtWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Resize:
      // Without a window manager nothing holds the least size for a resize from outside.
      if (windowState() == Qt::WindowNoState && (width() < need_.width() || height() < need_.height())) {
        resize(size().expandedTo(need_));
        break;
      }
      CheckFrame();
      FollowSize();
      break;
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::WindowStateChange:
    case QEvent::Paint:  // a restored window is exposed (and painted) after its state changes
      CheckFrame();
      break;
    default:
      break;
  }
  return handled;
}

QFont QtWindow::FontOf(const ControlDesign& c) const {
  if (!c.font) return font();
  QFont f(QtToolkit::FontFamily(c.font->face));
  f.setPixelSize(FontPx(c.font->points));
  f.setBold(c.font->bold);
  return f;
}

QWidget* QtWindow::ParentOf(const ControlDesign& c) {
  if (c.parent.empty()) return this;
  return Get(c.parent).widget;
}

void QtWindow::Build(const std::filesystem::path& imageDir) {
  for (const auto& c : design_.controls) {
    Control ctl;
    ctl.design = &c;
    ctl.caption = c.caption;
    QWidget* parent = c.kind == Kind::Timer ? nullptr : ParentOf(c);
    const QRect geometry(Px(c.left), Px(c.top), Px(c.width), Px(c.height));
    QWidget* w = nullptr;
    switch (c.kind) {
      case Kind::Frame: {
        auto* box = new QGroupBox(QString::fromStdString(c.caption), parent);
        w = box;
        break;
      }
      case Kind::Option: {
        auto* b = new QRadioButton(QString::fromStdString(c.caption), parent);
        auto*& group = optionGroups_[c.parent];
        if (!group) group = new QButtonGroup(this);
        group->addButton(b);
        b->setChecked(c.checked);
        connect(b, &QRadioButton::clicked, this, [this, n = c.name] { Emit(n, EventKind::Click); });
        w = b;
        break;
      }
      case Kind::Check: {
        auto* b = new QCheckBox(QString::fromStdString(c.caption), parent);
        b->setChecked(c.checked);
        connect(b, &QCheckBox::clicked, this, [this, n = c.name] { Emit(n, EventKind::Click); });
        w = b;
        break;
      }
      case Kind::Button: {
        auto* b = new QPushButton(QString::fromStdString(c.caption), parent);
        b->setAutoDefault(false);
        if (c.isDefault) {
          defaultButton = c.name;
          b->setDefault(true);
        }
        connect(b, &QPushButton::clicked, this, [this, n = c.name] { Emit(n, EventKind::Click); });
        if (!c.shortcut.empty()) {
          // Heard in every window of the program while the button is shown and enabled.
          auto* key = new QShortcut(QKeySequence(QString::fromStdString(c.shortcut)), b);
          key->setContext(Qt::ApplicationShortcut);
          connect(key, &QShortcut::activated, this, [this, n = c.name] { Emit(n, EventKind::Click); });
        }
        w = b;
        break;
      }
      case Kind::Text: {
        if (c.multiLine) {
          auto* t = new QPlainTextEdit(parent);
          t->setPlainText(Displayed(c.caption));
          t->setLineWrapMode(QPlainTextEdit::NoWrap);
          t->setHorizontalScrollBarPolicy(c.scrollBars ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
          t->setVerticalScrollBarPolicy(c.scrollBars ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
          w = t;
        } else {
          auto* t = new QLineEdit(QString::fromStdString(c.caption), parent);
          t->setAlignment(AlignOf(c.align));
          // The user's edits (not the program's) are a Change.
          connect(t, &QLineEdit::textEdited, this, [this, n = c.name] { Emit(n, EventKind::Change); });
          w = t;
        }
        break;
      }
      case Kind::Label: {
        auto* l = new QLabel(Displayed(c.caption), parent);
        l->setTextFormat(Qt::PlainText);  // captions are shown as written, never as markup
        l->setAlignment(c.align == Align::Left ? (Qt::AlignLeft | Qt::AlignTop) : AlignOf(c.align));
        w = l;
        break;
      }
      case Kind::Picture: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(2);
        frame->setGeometry(geometry);
        QImage background;
        if (!c.image.empty()) background.load(QString::fromStdString((imageDir / c.image).string()));
        auto* canvas = new Canvas(frame, c.drawableWidth, c.drawableHeight, background);
        canvas->setObjectName(QString::fromStdString(c.name));
        canvas->move(2, 2);
        canvas->setFont(FontOf(c));
        canvas->onMouseMove = [this, n = c.name](double x, double y, int buttons, int shift) {
          Emit(Event{design_.name, n, EventKind::MouseMove, buttons, shift, x, y});
        };
        ctl.canvas = canvas;
        ctl.widget = canvas;
        if (!c.toolTip.empty()) canvas->SetToolTip(c.toolTip);
        controls_[c.name] = ctl;
        names_[canvas] = c.name;
        continue;
      }
      case Kind::Marker: {
        Canvas* canvas = Get(c.parent).canvas;
        ctl.marker = new QtMarker(canvas, c);
        ctl.widget = ctl.marker;
        controls_[c.name] = ctl;
        continue;
      }
      case Kind::Line: {
        Get(c.parent).canvas->AddFixedLine(c);
        controls_[c.name] = ctl;
        continue;
      }
      case Kind::ScrollBar: {
        auto* s = new QScrollBar(Qt::Horizontal, parent);
        s->setRange(c.minimum, c.maximum);
        s->setSingleStep(c.smallChange);
        s->setPageStep(c.largeChange);
        s->setValue(c.value);
        connect(s, &QScrollBar::valueChanged, this, [this, n = c.name] { Emit(n, EventKind::Change); });
        w = s;
        break;
      }
      case Kind::Combo: {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);  // typing selects nothing by itself
        box->setMaxVisibleItems(20);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        w = box;
        break;
      }
      case Kind::List: {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->setUniformItemSizes(true);
        // The user's choice of a line (by mouse or keys; the program's own changes are made
        // with the list's signals blocked) is a Click.
        connect(list, &QListWidget::currentRowChanged, this, [this, n = c.name] { Emit(n, EventKind::Click); });
        w = list;
        break;
      }
      case Kind::Progress: {
        auto* bar = new QProgressBar(parent);
        bar->setRange(c.minimum, c.maximum);
        bar->setValue(c.value);
        bar->setTextVisible(false);
        w = bar;
        break;
      }
      case Kind::Timer: {
        auto* t = new QTimer(this);
        t->setInterval(c.interval);
        if (c.enabled) t->start();
        connect(t, &QTimer::timeout, this, [this, n = c.name] { Emit(n, EventKind::Timer); });
        ctl.timer = t;
        controls_[c.name] = ctl;
        continue;
      }
    }
    w->setObjectName(QString::fromStdString(c.name));
    w->setGeometry(geometry);
    w->setFont(FontOf(c));
    if (!c.toolTip.empty()) w->setToolTip(QString::fromStdString(c.toolTip));
    if (c.kind != Kind::Frame && c.kind != Kind::Label) w->setEnabled(c.enabled);
    QPalette pal = w->palette();
    if (c.foreColour) {
      pal.setColor(QPalette::WindowText, ToQColor(*c.foreColour));
      pal.setColor(QPalette::Text, ToQColor(*c.foreColour));
    }
    if (c.backColour) pal.setColor(QPalette::Base, ToQColor(*c.backColour));
    w->setPalette(pal);
    if (c.transparent) w->setAttribute(Qt::WA_TranslucentBackground);
    w->installEventFilter(this);
    ctl.widget = w;
    controls_[c.name] = ctl;
    names_[w] = c.name;
  }
}

QtWindow::Control& QtWindow::Get(const std::string& control) {
  auto it = controls_.find(control);
  if (it == controls_.end()) throw std::out_of_range("no control " + control + " on " + design_.name);
  return it->second;
}

void QtWindow::Emit(const std::string& control, EventKind kind) { Emit(Event{design_.name, control, kind}); }

void QtWindow::Emit(const Event& event) {
  if (!retired_) toolkit_.Emit(event);
}

void QtWindow::Retire() {
  retired_ = true;
  for (auto& [name, c] : controls_)
    if (c.timer) c.timer->stop();
}

void QtWindow::SetContextMenu(const std::vector<MenuItem>& items) {
  if (!contextMenu) contextMenu = new QMenu(this);
  // The items replaced may be the one whose choice is being handled: they go once that is
  // over, and out of the menu's children at once, so that its new items are the only ones
  // found by their names.
  for (QObject* old : contextMenu->children()) {
    if (!qobject_cast<QAction*>(old) && !qobject_cast<QActionGroup*>(old)) continue;
    old->setParent(nullptr);
    old->deleteLater();
  }
  contextMenu->clear();
  std::map<std::string, QActionGroup*> groups;
  for (const MenuItem& item : items) {
    auto*& group = groups[item.group];
    if (!group) {
      if (!contextMenu->actions().isEmpty()) contextMenu->addSeparator();
      group = new QActionGroup(contextMenu);
      group->setExclusive(true);
    }
    auto* action = new QAction(QString::fromStdString(item.text), contextMenu);
    action->setObjectName(QString::fromStdString(item.name));
    action->setCheckable(true);
    action->setChecked(item.checked);
    action->setEnabled(item.enabled);
    group->addAction(action);
    contextMenu->addAction(action);
    connect(action, &QAction::triggered, this, [this, n = item.name] { Emit(n, EventKind::MenuChoice); });
  }
}

void QtWindow::contextMenuEvent(QContextMenuEvent* event) {
  if (!contextMenu || contextMenu->isEmpty()) return QWidget::contextMenuEvent(event);
  // Not modal: the display goes on refreshing while the menu is open.
  contextMenu->popup(event->globalPos());
}

void QtWindow::closeEvent(QCloseEvent* event) {
  // The program decides what a close box means; the window stays until it is closed.
  event->ignore();
  Emit("", EventKind::CloseBox);
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !qobject_cast<QPlainTextEdit*>(watched)) {
      // Enter presses the button that has the focus, otherwise the window's default button.
      if (auto* focused = qobject_cast<QPushButton*>(watched); focused && names_.count(watched)) {
        if (focused->isEnabled()) Emit(names_.at(watched), EventKind::Click);
        return true;
      }
      if (defaultButton.empty()) return false;
      QWidget* button = Get(defaultButton).widget;
      if (button && button->isEnabled()) Emit(defaultButton, EventKind::Click);
      return true;
    }
    return false;
  }
  auto it = names_.find(watched);
  if (it == names_.end()) return false;
  const std::string name = it->second;
  switch (event->type()) {
    case QEvent::MouseButtonRelease:
      if (qobject_cast<QLineEdit*>(watched)) Emit(name, EventKind::Click);
      break;
    case QEvent::MouseButtonDblClick:
      if (qobject_cast<QGroupBox*>(watched)) {
        Emit(name, EventKind::DblClick);
        return true;
      }
      break;
    default:
      break;
  }
  return false;
}

}  // namespace ui::qt
