/*
 * Carries out the program's window, control, timer and document calls on Qt widgets, finding
 * windows and controls by name. Calls that go through Win() build a window from its design on
 * first use and then raise its Load event, so even a read such as Caption() can create one. Events
 * go out through Emit(), which hands them to sink_ and counts the handlers now running in
 * dispatching_, so that timer ticks can be dropped meanwhile. Control calls pick their action by
 * the widget's Qt class, and many do nothing or return a neutral value when the class does not
 * fit. Places and sizes of windows are taken and given in twips and turned into pixels here.
 */
#include "ui/qt/QtToolkit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QGroupBox>
#include <QStringList>
#include <QTextEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QWindow>
#include <fstream>
#include <iterator>

#include "app/TextEncoding.h"
#include "ui/Names.h"
#include "ui/qt/QtPicture.h"
#include "ui/qt/QtWindow.h"

namespace ui::qt {
namespace {

// Turns CR LF into the bare LF that Qt widgets break lines at: "a\r\nb" is shown from "a\nb". A CR
// without an LF after it is left in place.
QString Displayed(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace("\r\n", "\n");
  return s;
}

// Text boxes hold CR LF line ends, whatever the widget uses inside.
std::string Stored(QString text) {
  // Folding to LF first keeps line ends that are already CR LF from growing: without this step
  // "a\r\nb" would come out as "a\r\r\nb".
  text.replace("\r\n", "\n");
  text.replace("\n", "\r\n");
  return text.toStdString();
}

}  // namespace

// Builds no window: the designs are kept because Win() searches them whenever a name is asked for
// that has no window.
QtToolkit::QtToolkit(std::vector<WindowDesign> designs, std::filesystem::path imageDir)
    : designs_(std::move(designs)), imageDir_(std::move(imageDir)) {}

// The windows in the map are owned here as raw pointers. One that CloseWindow() took out is no
// longer in the map and is left to its deleteLater(), so it is not deleted twice.
QtToolkit::~QtToolkit() {
  for (auto& [name, window] : windows_) delete window;
}

// Replaces one fixed-width design face by a fixed-width font; any other name, the empty one
// included, gets the proportional font.
QString QtToolkit::FontFamily(const std::string& designFace) {
  if (designFace == "ＭＳ ゴシック") return QStringLiteral("IPAGothic");
  return QStringLiteral("IPAPGothic");
}

void QtToolkit::Emit(const Event& event) {
  if (!sink_) return;
  // Events never overlap: a timer tick that comes while another event's handler still runs
  // (inside the event loop of a modal message box) is dropped; the timer ticks again one
  // interval later.
  if (event.kind == EventKind::Timer && dispatching_ > 0) return;
  // Counts down in its destructor, so the depth is right again even when the handler leaves by an
  // exception; a count left above zero would stop timer events for good. Other kinds of event do
  // nest: a Load raised by Win() inside a click handler takes the depth from 1 to 2 and back.
  struct Depth {
    int& n;
    explicit Depth(int& count) : n(count) { ++n; }
    ~Depth() { --n; }
  } depth(dispatching_);
  sink_(event);
}

// Finds the window or builds it from the first design of that name; a name with neither throws
// std::out_of_range. A closed window counts as not there, so asking for it again builds a fresh
// one with its own Load.
QtWindow& QtToolkit::Win(const std::string& window) {
  auto it = windows_.find(window);
  if (it != windows_.end()) return *it->second;
  for (const auto& d : designs_) {
    if (d.name != window) continue;
    auto* w = new QtWindow(*this, d, imageDir_);
    // Entered in the map before Load goes out: the Load handler will name this window in its own
    // calls, and without the entry each such call would build another window and raise Load again.
    windows_[window] = w;
    Emit({window, "", EventKind::Load});
    return *w;
  }
  throw std::out_of_range("no window " + window);
}

QWidget* QtToolkit::Widget(const std::string& window, const std::string& control) {
  return Win(window).Get(control).widget;
}

QWidget* QtToolkit::WindowWidget(const std::string& window) { return &Win(window); }
QWidget* QtToolkit::ControlWidget(const std::string& window, const std::string& control) {
  return Widget(window, control);
}
QMenu* QtToolkit::ContextMenuWidget(const std::string& window) { return Win(window).contextMenu; }
void QtToolkit::SetContextMenu(const std::string& window, const std::vector<MenuItem>& items) {
  Win(window).SetContextMenu(items);
}
QImage QtToolkit::PictureImage(const std::string& window, const std::string& control) {
  return Win(window).Get(control).canvas->Snapshot();
}

void QtToolkit::ShowWindow(const std::string& window) {
  QtWindow& w = Win(window);
  // Read before show(), which makes it true. A window already visible is just raised, without the
  // wait for its frame.
  const bool shown = w.isVisible();
  w.show();
  w.raise();
  if (!shown) AwaitFrame(w);
}

// A window manager frames a window when it maps it; once the window is exposed its frame
// extents are known, so the outer sizes read right after showing it are the real ones.
// Waits at most two seconds; user input waits, timer ticks meanwhile are dropped.
void QtToolkit::AwaitFrame(QtWindow& window) {
  QWindow* handle = window.windowHandle();
  // A widget has no window handle until its native window exists, and then there is nothing to
  // wait for.
  if (!handle) return;
  QElapsedTimer waited;
  waited.start();
  QTimer wake;  // wakes the wait below at least every 20 ms
  wake.start(20);
  // Counts as a running handler, which makes Emit() drop the timer ticks that processEvents()
  // delivers in this loop. Other events still reach the sink, so a handler may run before
  // ShowWindow() returns.
  ++dispatching_;
  while (!handle->isExposed() && waited.elapsed() < 2000)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
  --dispatching_;
  window.CheckFrame();
}

// Closing a window that does not exist does nothing; the map is searched directly because Win()
// would build the window just to close it.
void QtToolkit::CloseWindow(const std::string& window) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  QtWindow* w = it->second;
  // Taken out of the map first, so that from here on WindowExists() says false and Win() builds a
  // new window instead of finding the one about to go.
  windows_.erase(it);
  w->Retire();
  w->hide();
  w->deleteLater();  // the close may come from an event of the window itself
}

bool QtToolkit::WindowExists(const std::string& window) const { return windows_.count(window) != 0; }

// Looks in the map without Win(), so asking does not create the window or raise Load; a window not
// yet built is simply not visible.
bool QtToolkit::IsVisible(const std::string& window) {
  auto it = windows_.find(window);
  return it != windows_.end() && it->second->isVisible();
}

WindowState QtToolkit::GetWindowState(const std::string& window) {
  const Qt::WindowStates s = Win(window).windowState();
  // The state is a set of flags, and a window minimized from its maximized state can carry both.
  // Testing this one first reports it as Minimized.
  if (s & Qt::WindowMinimized) return WindowState::Minimized;
  if (s & Qt::WindowMaximized) return WindowState::Maximized;
  return WindowState::Normal;
}

void QtToolkit::SetWindowState(const std::string& window, WindowState state) {
  QtWindow& w = Win(window);
  w.setWindowState(state == WindowState::Minimized   ? Qt::WindowMinimized
                   : state == WindowState::Maximized ? Qt::WindowMaximized
                                                     : Qt::WindowNoState);
}

// Left, top, width and height are those of the outer frame, title bar and borders included.
int QtToolkit::WindowLeft(const std::string& window) { return Twips(Win(window).Outer().x()); }
int QtToolkit::WindowTop(const std::string& window) { return Twips(Win(window).Outer().y()); }
int QtToolkit::WindowWidth(const std::string& window) { return Twips(Win(window).Outer().width()); }
int QtToolkit::WindowHeight(const std::string& window) { return Twips(Win(window).Outer().height()); }
void QtToolkit::MoveWindow(const std::string& window, int left, int top) {
  Win(window).PlaceOuter(QPoint(Px(left), Px(top)));
}
// The size is that of the outer frame, as WindowWidth() and WindowHeight() report it. Px() works
// in whole pixels, so a size read back can differ a little from the one set.
void QtToolkit::ResizeWindow(const std::string& window, int width, int height) {
  Win(window).ResizeOuter(QSize(Px(width), Px(height)));
}

void QtToolkit::RaiseWindow(const std::string& window) { Win(window).raise(); }

// In the toolkit's pixels (device-independent ones at a scale factor), as window places are.
Area QtToolkit::AvailableArea(const std::string& window) {
  // The available geometry leaves out room the desktop keeps for itself, such as a task bar. Its
  // left and top need not be 0, for instance on a second screen.
  const QScreen* screen = Win(window).screen();
  if (!screen) return {};
  const QRect r = screen->availableGeometry();
  return {Twips(r.x()), Twips(r.y()), Twips(r.width()), Twips(r.height())};
}

void QtToolkit::SetFocus(const std::string& window) {
  QtWindow& w = Win(window);
  w.raise();
  w.activateWindow();
}

// A set onEnd takes the place of the exit. Otherwise exit() only tells the event loop to stop, so
// control comes back to the caller and the rest of its handler still runs.
void QtToolkit::EndProgram() {
  if (onEnd)
    onEnd();
  else
    QCoreApplication::exit(0);
}

// An empty control name means the window's own title. The text is also stored as given, because
// Caption() answers from that copy: line ends come back unchanged although the widget shows them
// as LF, and a control of another class still remembers its caption.
void QtToolkit::SetCaption(const std::string& window, const std::string& control, const std::string& text) {
  QtWindow& w = Win(window);
  if (control.empty()) {
    w.caption = text;
    w.setWindowTitle(QString::fromStdString(text));
    return;
  }
  QtWindow::Control& c = w.Get(control);
  c.caption = text;
  if (auto* l = qobject_cast<QLabel*>(c.widget))
    l->setText(Displayed(text));
  else if (auto* b = qobject_cast<QAbstractButton*>(c.widget))
    b->setText(Displayed(text));
  else if (auto* g = qobject_cast<QGroupBox*>(c.widget))
    g->setTitle(Displayed(text));
}

std::string QtToolkit::Caption(const std::string& window, const std::string& control) {
  QtWindow& w = Win(window);
  return control.empty() ? w.caption : w.Get(control).caption;
}

// Text box contents come back with CR LF line ends. A control that holds no editable text answers
// with its caption, the counterpart of the last branch in SetText().
std::string QtToolkit::GetText(const std::string& window, const std::string& control) {
  QWidget* w = Widget(window, control);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return Stored(t->toPlainText());
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
  return Caption(window, control);
}

void QtToolkit::SetText(const std::string& window, const std::string& control, const std::string& text) {
  QWidget* w = Widget(window, control);
  if (auto* e = qobject_cast<QLineEdit*>(w))
    e->setText(QString::fromStdString(text));
  else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
    t->setPlainText(Displayed(text));
  else if (auto* c = qobject_cast<QComboBox*>(w))
    c->setEditText(QString::fromStdString(text));
  else
    SetCaption(window, control, text);
}

int QtToolkit::IsChecked(const std::string& window, const std::string& control) {
  auto* b = qobject_cast<QAbstractButton*>(Widget(window, control));
  return b && b->isChecked() ? 1 : 0;
}

void QtToolkit::SetChecked(const std::string& window, const std::string& control, bool checked) {
  if (auto* b = qobject_cast<QAbstractButton*>(Widget(window, control))) b->setChecked(checked);
}

bool QtToolkit::IsSelected(const std::string& window, const std::string& control) {
  return IsChecked(window, control) == 1;
}

// Can only select. Radio buttons under one parent are exclusive by default in Qt, so the one
// selected before is then cleared by Qt itself.
void QtToolkit::SetSelected(const std::string& window, const std::string& control) {
  SetChecked(window, control, true);
}

int QtToolkit::ScrollValue(const std::string& window, const std::string& control) {
  QWidget* w = Widget(window, control);
  if (auto* bar = qobject_cast<QProgressBar*>(w)) return bar->value();
  auto* s = qobject_cast<QScrollBar*>(w);
  return s ? s->value() : 0;
}

// The two classes treat a value out of range differently: with a range of 0 to 100, setting 120
// leaves a progress bar at its old value but moves a scroll bar to 100.
void QtToolkit::SetScrollValue(const std::string& window, const std::string& control, int value) {
  QWidget* w = Widget(window, control);
  if (auto* bar = qobject_cast<QProgressBar*>(w)) return bar->setValue(value);
  if (auto* s = qobject_cast<QScrollBar*>(w)) s->setValue(value);
}

void QtToolkit::AddListItem(const std::string& window, const std::string& control, const std::string& text) {
  AddListItems(window, control, {text});
}

void QtToolkit::AddListItems(const std::string& window, const std::string& control,
                             const std::vector<std::string>& texts) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(texts.size()));
  for (const auto& t : texts) list.push_back(QString::fromStdString(t));
  if (auto* l = qobject_cast<QListWidget*>(Widget(window, control))) {
    // Keeps the list's own signals from going out, so a change made by the program is not taken
    // for one made by the user.
    const QSignalBlocker quiet(l);
    l->addItems(list);
    return;
  }
  auto* c = qobject_cast<QComboBox*>(Widget(window, control));
  if (!c) return;
  // Adding lines changes neither the selection nor the edit text (the box selects its first
  // line by itself when it was empty).
  const int index = c->currentIndex();
  const QString edit = c->currentText();
  c->addItems(list);
  // The index goes back before the text, since setting an index rewrites the edit text; the other
  // way round the typed "abc" would be lost.
  if (c->currentIndex() != index) c->setCurrentIndex(index);
  if (c->currentText() != edit) c->setEditText(edit);
}

void QtToolkit::ClearList(const std::string& window, const std::string& control) {
  QWidget* w = Widget(window, control);
  if (auto* l = qobject_cast<QListWidget*>(w)) {
    const QSignalBlocker quiet(l);
    l->clear();
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    c->clear();
  }
}

int QtToolkit::ListCount(const std::string& window, const std::string& control) {
  if (auto* l = qobject_cast<QListWidget*>(Widget(window, control))) return l->count();
  auto* c = qobject_cast<QComboBox*>(Widget(window, control));
  return c ? c->count() : 0;
}

// An index outside the list gives an empty string for both classes: item() returns null there, and
// itemText() an empty text.
std::string QtToolkit::ListItem(const std::string& window, const std::string& control, int index) {
  if (auto* l = qobject_cast<QListWidget*>(Widget(window, control)))
    return l->item(index) ? l->item(index)->text().toStdString() : std::string();
  auto* c = qobject_cast<QComboBox*>(Widget(window, control));
  return c ? c->itemText(index).toStdString() : std::string();
}

void QtToolkit::SetListText(const std::string& window, const std::string& control, const std::string& text) {
  auto* c = qobject_cast<QComboBox*>(Widget(window, control));
  if (!c) return;
  const QString t = QString::fromStdString(text);
  // Of several equal lines the first is taken. With no match the index stays where it was and just
  // the edit text changes: lines "A" and "B" with "A" current, given "C", keep index 0, and
  // SelectedIndex() then answers -1 because "A" differs from "C".
  const int index = c->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) c->setCurrentIndex(index);
  c->setEditText(t);
}

int QtToolkit::SelectedIndex(const std::string& window, const std::string& control) {
  if (auto* l = qobject_cast<QListWidget*>(Widget(window, control))) return l->currentRow();
  auto* c = qobject_cast<QComboBox*>(Widget(window, control));
  if (!c) return -1;
  const int index = c->currentIndex();
  // Typing into the box leaves no line selected.
  if (index < 0 || c->itemText(index) != c->currentText()) return -1;
  return index;
}

void QtToolkit::SetSelectedIndex(const std::string& window, const std::string& control, int index) {
  if (auto* l = qobject_cast<QListWidget*>(Widget(window, control))) {
    const QSignalBlocker quiet(l);
    l->setCurrentRow(index);
    // An index such as -1 leaves no current item, so there is nothing to scroll to.
    if (l->currentItem()) l->scrollToItem(l->currentItem());
    return;
  }
  if (auto* c = qobject_cast<QComboBox*>(Widget(window, control))) {
    c->setCurrentIndex(index);
    // SelectedIndex() reports a line only while the edit text equals it, so the two are made to
    // agree here.
    if (index >= 0) c->setEditText(c->itemText(index));
  }
}

void QtToolkit::SetEnabled(const std::string& window, const std::string& control, bool enabled) {
  Widget(window, control)->setEnabled(enabled);
}

bool QtToolkit::IsEnabled(const std::string& window, const std::string& control) {
  return Widget(window, control)->isEnabled();
}

void QtToolkit::SetDefaultButton(const std::string& window, const std::string& control) {
  QtWindow& w = Win(window);
  // The window's record is the only trace of the former default button, so its mark is removed
  // before the name is overwritten. Naming the same button again clears and sets it, which leaves
  // it the default.
  if (!w.defaultButton.empty())
    if (auto* old = qobject_cast<QPushButton*>(w.Get(w.defaultButton).widget)) old->setDefault(false);
  w.defaultButton = control;
  if (auto* b = qobject_cast<QPushButton*>(w.Get(control).widget)) b->setDefault(true);
}

std::string QtToolkit::DefaultButton(const std::string& window) { return Win(window).defaultButton; }

// Throws std::out_of_range for a control that has no canvas, so the caller always gets a usable
// reference.
Picture& QtToolkit::Pic(const std::string& window, const std::string& control) {
  Canvas* c = Win(window).Get(control).canvas;
  if (!c) throw std::out_of_range(control + " is not a picture");
  return *c;
}

Marker& QtToolkit::Mark(const std::string& window, const std::string& control) {
  QtMarker* m = Win(window).Get(control).marker;
  if (!m) throw std::out_of_range(control + " is not a marker");
  return *m;
}

void QtToolkit::SetTimerInterval(const std::string& window, const std::string& control, int ms) {
  QTimer* t = Win(window).Get(control).timer;
  const bool running = t->isActive();
  t->setInterval(ms);
  if (running) t->start();  // a new interval counts from now
}

int QtToolkit::TimerInterval(const std::string& window, const std::string& control) {
  return Win(window).Get(control).timer->interval();
}

void QtToolkit::SetTimerEnabled(const std::string& window, const std::string& control, bool enabled) {
  QTimer* t = Win(window).Get(control).timer;
  // start() on a running timer would begin its interval anew. With this test, enabling a 1000 ms
  // timer again after 900 ms still lets it tick at 1000 and not at 1900.
  if (enabled && !t->isActive())
    t->start();
  else if (!enabled)
    t->stop();
}

bool QtToolkit::TimerEnabled(const std::string& window, const std::string& control) {
  return Win(window).Get(control).timer->isActive();
}

void QtToolkit::MessageBox(const std::string& text, Icon icon, const std::string& title) {
  // A set onMessage replaces the box altogether, so no modal event loop runs and the call returns
  // as soon as the callback does.
  if (onMessage) return onMessage(text, icon, title);
  QMessageBox box(icon == Icon::Error ? QMessageBox::Critical : QMessageBox::Information,
                  QString::fromStdString(title), Displayed(text), QMessageBox::Ok, QApplication::activeWindow());
  // By default Qt guesses the format and would render text that looks like HTML as markup; this
  // shows it literally.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool QtToolkit::Launch(const std::string& program, const std::vector<std::string>& args, WindowMode) {
  // Started directly with an argument vector: nothing passes through a shell.
  QStringList list;
  for (const auto& a : args) list.push_back(QString::fromStdString(a));
  // The started program is independent of this one and goes on after it ends. The result tells
  // whether it could be started, not how it ended.
  return QProcess::startDetached(QString::fromStdString(program), list);
}

// Returns true before the outcome is known. If the opener cannot start, crashes or exits with a
// code other than 0, ShowDocument() later shows the file in a window of the program. The callbacks
// hold their own copy of the path, as they run after this call has returned.
bool QtToolkit::OpenDocument(const std::string& path) {
  // The opener's exit status tells whether a viewer took the document; it is awaited without
  // blocking the program, which goes on meanwhile.
  auto* process = new QProcess(&openers_);
  QObject::connect(process, &QProcess::finished, process, [this, process, path](int code, QProcess::ExitStatus status) {
    if (status != QProcess::NormalExit || code != 0) ShowDocument(path);
    process->deleteLater();
  });
  QObject::connect(process, &QProcess::errorOccurred, process, [this, process, path](QProcess::ProcessError error) {
    // An opener that fails to start sends no finished signal, so it is dealt with here. A crash
    // sends both signals and is left to the handler above; handling it twice would show the
    // document twice.
    if (error != QProcess::FailedToStart) return;
    ShowDocument(path);
    process->deleteLater();
  });
  // Started after both handlers are connected, so that an early failure is not missed.
  process->start(QString::fromStdString(opener), {QString::fromStdString(path)});
  return true;
}

// The font of the report boxes: the statistics window's text box as designed.
QFont QtToolkit::ReportFont() const {
  // Goes from general to particular: the default font, then that of the statistics window, then
  // that of its text box if the design gives one.
  ui::Font design;
  for (const auto& d : designs_) {
    if (d.name != kStatsWindow) continue;
    design = d.font;
    if (const ControlDesign* c = d.Find(kStatsText); c && c->font) design = *c->font;
  }
  QFont f(FontFamily(design.face));
  // Set in pixels, so Qt does not scale the size again by the screen's resolution as it would with
  // points.
  f.setPixelSize(FontPx(design.points));
  f.setBold(design.bold);
  return f;
}

// Gives null for a path never shown. The key is the path text as passed, so two spellings of one
// file have separate windows.
QWidget* QtToolkit::DocumentWindow(const std::string& path) {
  auto it = documents_.find(path);
  return it == documents_.end() ? nullptr : it->second.get();
}

// A plain read-only window with the document's text (an HTML page rendered as rich text),
// scrollable, in the report boxes' font; shown again, it is read afresh.
void QtToolkit::ShowDocument(const std::string& path) {
  // Creates an empty entry for a new path, filled just below. Closing such a window only hides it,
  // so the next call for the path finds it here and reuses it with its size.
  std::unique_ptr<QWidget>& window = documents_[path];
  if (!window) {
    auto* view = new QTextEdit();
    view->setReadOnly(true);
    view->setLineWrapMode(QTextEdit::NoWrap);
    view->setFont(ReportFont());
    // An open document window must not keep the program running once its other windows are closed.
    view->setAttribute(Qt::WA_QuitOnClose, false);
    view->setWindowTitle(QString::fromStdString(std::filesystem::path(path).filename().string()));
    view->resize(720, 540);
    window.reset(view);
  }
  // The cast holds because the block above is where entries get their widget, and it puts in a
  // QTextEdit.
  auto* view = static_cast<QTextEdit*>(window.get());
  // Binary mode hands the decoder the file's bytes unchanged. A file that cannot be opened reads
  // as no bytes at all, and the window is shown all the same.
  std::ifstream in(path, std::ios::binary);
  const QString text = QString::fromStdString(
      n4::DecodeFileText(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())));
  const std::string extension = std::filesystem::path(path).extension().string();
  if (extension == ".html" || extension == ".htm")
    view->setHtml(text);
  else
    view->setPlainText(text);
  view->show();
  view->raise();
  view->activateWindow();
}

}  // namespace ui::qt
