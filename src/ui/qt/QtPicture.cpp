#include "ui/qt/QtPicture.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "ui/RoundMark.h"
#include "ui/qt/QtWindow.h"

namespace ui::qt {
namespace {

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }
std::uint32_t ToPixelValue(Rgb c) { return qRgb(c.r, c.g, c.b); }

// Real pixel coordinates become whole pixels by rounding to the nearest.
bool ToPixel(double v, int limit, int& out) {
  if (!std::isfinite(v)) return false;
  const double r = std::floor(v + 0.5);
  if (r < 0 || r >= limit) return false;
  out = static_cast<int>(r);
  return true;
}

int ButtonState(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int ShiftState(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Discs of radius 0 to kCulledRadius are the program's round marks (ui/RoundMark.h), written
// into the image without the painter; larger ones, and those of negative radius, go to the
// painter. A disc up to kCulledRadius sets every pixel whose centre lies within r - kInnerSlack
// of its centre and none whose centre lies further than r + kOuterSlack (the marks' own reach
// is r + kMarkSlack, or the one nearest pixel).
constexpr double kInnerSlack = 2;
constexpr double kOuterSlack = 3;
constexpr double kCulledRadius = 400;
static_assert(kOuterSlack > kMarkSlack + 1);

bool IsMark(double r) { return r >= 0 && r <= kCulledRadius; }
// How many of the largest discs of a run are tried as hosts of the others.
constexpr int kHosts = 4;

bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v) || std::fabs(v) > 1e6) return false;
  return true;
}

}  // namespace

QtMarker::QtMarker(Canvas* canvas, const ControlDesign& design)
    : QWidget(canvas),
      left_(design.left / 15.0),
      top_(design.top / 15.0),
      widthPx_(design.width / 15.0),
      heightPx_(design.height / 15.0),
      shown_(design.visible),
      fill_(design.backColour.value_or(Rgb{})),
      filled_(design.filled),
      rounded_(design.rounded),
      border_(design.borderColour.value_or(Rgb{})) {
  setObjectName(QString::fromStdString(design.name));
  setAttribute(Qt::WA_TransparentForMouseEvents);  // the picture beneath reads the pointer
  // Shown at the windows' scale; its place and size are read back in the picture's pixels.
  const double s = DesignScale();
  setGeometry(static_cast<int>(std::lround(left_ * s)), static_cast<int>(std::lround(top_ * s)),
              std::max(1, static_cast<int>(std::lround(widthPx_ * s))), std::max(1, static_cast<int>(std::lround(heightPx_ * s))));
  setVisible(shown_);
}

void QtMarker::PlaceMarker(double left, double top) {
  left_ = left, top_ = top;
  const double s = DesignScale();
  if (Finite({left, top})) move(static_cast<int>(std::floor(left * s + 0.5)), static_cast<int>(std::floor(top * s + 0.5)));
}

void QtMarker::ShowMarker(bool visible) {
  shown_ = visible;
  setVisible(visible);
}

void QtMarker::SetMarkerColour(Rgb colour) {
  fill_ = colour;
  filled_ = true;
  update();
}

void QtMarker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, rounded_);
  p.setPen(QPen(ToQColor(border_), 1));
  p.setBrush(filled_ ? QBrush(ToQColor(fill_)) : Qt::NoBrush);
  const QRectF box(0.5, 0.5, width() - 1.0, height() - 1.0);
  if (rounded_)
    p.drawRoundedRect(box, 1.5, 1.5);
  else
    p.drawRect(box);
}

Canvas::Canvas(QWidget* parent, int width, int height, QImage background)
    : QWidget(parent), image_(width, height, QImage::Format_RGB32) {
  if (!background.isNull()) background_ = background.convertToFormat(QImage::Format_RGB32).scaled(width, height);
  // The drawing keeps the picture's own pixels; the screen shows it at the windows' scale.
  setFixedSize(static_cast<int>(std::lround(width * DesignScale())), static_cast<int>(std::lround(height * DesignScale())));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  ClearPicture();
}

Canvas::~Canvas() { EndPainting(); }

QPainter& Canvas::Painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
  }
  return *painter_;
}

void Canvas::EndPainting() {
  FlushDiscs();
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
  pen_.reset();
  brush_.reset();
}

void Canvas::UsePen(QPainter& p, Rgb colour) {
  if (pen_ && *pen_ == colour) return;
  p.setPen(QPen(ToQColor(colour), 0));
  pen_ = colour;
}

void Canvas::UseBrush(QPainter& p, Rgb colour) {
  if (brush_ && *brush_ == colour) return;
  p.setBrush(ToQColor(colour));
  brush_ = colour;
}

void Canvas::Touched() {
  if (!updatePending_) {
    updatePending_ = true;
    update();
  }
}

void Canvas::ClearPicture() {
  pending_.clear();  // whatever was drawn is covered
  EndPainting();
  if (background_.isNull())
    image_.fill(Qt::white);
  else if (image_.size() == background_.size() && image_.format() == background_.format() &&
           image_.bytesPerLine() == background_.bytesPerLine())
    // Into the same pixels: no new image, no fresh pages, for every picture of every cycle.
    std::memcpy(image_.bits(), background_.constBits(), static_cast<std::size_t>(background_.sizeInBytes()));
  else
    image_ = background_.copy();
  pixels_ = reinterpret_cast<QRgb*>(image_.bits());
  pixelsPerLine_ = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  width_ = image_.width();
  height_ = image_.height();
  Touched();
}

void Canvas::DrawDot(double x, double y, Rgb colour) {
  const Dot dot{x, y};
  DrawDots({&dot, 1}, colour);
}

void Canvas::DrawDots(std::span<const Dot> dots, Rgb colour) {
  const QRgb value = qRgb(colour.r, colour.g, colour.b);
  bool drawn = false;
  for (const Dot& d : dots) {
    int px, py;
    if (!ToPixel(d.x, width_, px) || !ToPixel(d.y, height_, py)) continue;
    if (!pending_.empty()) FlushDiscs();
    // Written straight into the backing image: the hot path for thousands of satellites.
    pixels_[py * pixelsPerLine_ + px] = value;
    drawn = true;
  }
  if (drawn) Touched();
}

void Canvas::DrawLine(double x1, double y1, double x2, double y2, Rgb colour) {
  if (!Finite({x1, y1, x2, y2})) return;
  FlushDiscs();
  QPainter& p = Painter();
  UsePen(p, colour);
  p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  Touched();
}

bool Canvas::DrawsNothing(double x, double y, double r) const {
  // As Finite, spelt out for the thousands of marks of a cycle (false for a NaN as well).
  if (!(std::fabs(x) <= 1e6 && std::fabs(y) <= 1e6 && std::fabs(r) <= 1e6)) return true;
  if (!(r >= 0 && r <= kCulledRadius)) return false;
  if (width_ < 1 || height_ < 1) return true;  // a picture without pixels
  // A disc whose reach ends short of every pixel centre of the picture draws nothing.
  const double right = width_ - 0.5, bottom = height_ - 0.5;
  if (x >= 0.5 && x <= right && y >= 0.5 && y <= bottom) return false;  // its centre among them
  const double nearX = std::clamp(x, 0.5, right), nearY = std::clamp(y, 0.5, bottom);
  const double reach = r + kOuterSlack;
  return (x - nearX) * (x - nearX) + (y - nearY) * (y - nearY) > reach * reach;
}

void Canvas::DrawMarks(std::span<const Mark> marks, Rgb colour) {
  if (marks.empty()) return;  // the fill colour stays as it was
  fill_ = colour;
  // The run joins the discs held back, as each of its discs would through DrawCircle.
  if (!pending_.empty() && !(pendingColour_ == colour)) FlushDiscs();
  pendingColour_ = colour;
  const std::size_t before = pending_.size();
  pending_.reserve(before + marks.size());
  for (const Mark& m : marks)
    if (!DrawsNothing(m.x, m.y, m.r)) pending_.push_back({m.x, m.y, m.r});
  if (pending_.size() > before) Touched();
}

void Canvas::DrawCircle(double x, double y, double r, Rgb colour) {
  if (DrawsNothing(x, y, r)) return;
  if (colour == fill_) {
    // One colour throughout: the pixels a run of such discs leaves are the union of their own,
    // whatever the order, so the run is held back and drawn as a whole.
    if (!pending_.empty() && !(pendingColour_ == colour)) FlushDiscs();
    pendingColour_ = colour;
    pending_.push_back({x, y, r});
    Touched();
    return;
  }
  FlushDiscs();
  if (IsMark(r)) {
    DrawRoundMark(Pixels(), x, y, r, ToPixelValue(colour), ToPixelValue(fill_));
  } else {
    QPainter& p = Painter();
    UsePen(p, colour);
    UseBrush(p, fill_);
    p.drawEllipse(QPointF(x, y), r, r);
  }
  Touched();
}

PixelBuffer Canvas::Pixels() const {
  return {reinterpret_cast<std::uint32_t*>(pixels_), width_, height_, static_cast<std::ptrdiff_t>(pixelsPerLine_)};
}

void Canvas::FlushDiscs() {
  if (pending_.empty()) return;
  const int count = static_cast<int>(pending_.size());
  // The largest discs of the run, largest first: the possible hosts of the others.
  std::array<int, kHosts> hosts{};
  int hostCount = 0;
  for (int i = 0; i < count; ++i) {
    const double r = pending_[static_cast<std::size_t>(i)].r;
    if (!(r > kInnerSlack + kOuterSlack && r <= kCulledRadius)) continue;
    if (hostCount < kHosts)
      hosts[static_cast<std::size_t>(hostCount++)] = i;
    else if (r > pending_[static_cast<std::size_t>(hosts[kHosts - 1])].r)
      hosts[kHosts - 1] = i;
    else
      continue;
    for (int k = hostCount - 1; k > 0; --k) {
      auto& a = hosts[static_cast<std::size_t>(k - 1)];
      auto& b = hosts[static_cast<std::size_t>(k)];
      if (!(pending_[static_cast<std::size_t>(b)].r > pending_[static_cast<std::size_t>(a)].r)) break;
      std::swap(a, b);
    }
  }
  const PixelBuffer pixels = Pixels();
  const std::uint32_t value = ToPixelValue(pendingColour_);
  const auto draw = [&](const Disc& d) {
    if (IsMark(d.r)) {
      DrawRoundMark(pixels, d.x, d.y, d.r, value, value);
      return;
    }
    QPainter& p = Painter();
    UsePen(p, pendingColour_);
    UseBrush(p, pendingColour_);
    p.drawEllipse(QPointF(d.x, d.y), d.r, d.r);
  };
  // A host that sets every pixel of the picture leaves nothing of the others to see.
  for (int k = 0; k < hostCount; ++k) {
    const Disc& h = pending_[static_cast<std::size_t>(hosts[static_cast<std::size_t>(k)])];
    const double reach = h.r - kInnerSlack;
    bool all = true;
    for (const double cx : {0.0, static_cast<double>(width_)})
      for (const double cy : {0.0, static_cast<double>(height_)})
        all = all && (cx - h.x) * (cx - h.x) + (cy - h.y) * (cy - h.y) <= reach * reach;
    if (all) {
      draw(h);
      pending_.clear();
      return;
    }
  }
  // Otherwise a disc well inside a host (every pixel it may set is one the host sets) is left
  // out; a host is always larger than what it hides, so every hidden disc has a drawn one over it.
  for (const Disc& d : pending_) {
    bool hidden = false;
    if (d.r >= 0 && d.r <= kCulledRadius) {
      for (int k = 0; k < hostCount && !hidden; ++k) {
        const Disc& h = pending_[static_cast<std::size_t>(hosts[static_cast<std::size_t>(k)])];
        const double room = h.r - kInnerSlack - (d.r + kOuterSlack);
        const double dx = d.x - h.x, dy = d.y - h.y;
        hidden = room >= 0 && dx * dx + dy * dy <= room * room;
      }
    }
    if (!hidden) draw(d);
  }
  pending_.clear();
}

void Canvas::RefreshPicture() {
  EndPainting();
  repaint();
}

void Canvas::SetToolTip(const std::string& text) {
  if (text == toolTip_) return;
  toolTip_ = text;
  setToolTip(QString::fromStdString(text));
}

void Canvas::AddFixedLine(const ControlDesign& line) {
  fixedLines_.push_back({QLineF(line.x1, line.y1, line.x2, line.y2), ToQColor(line.foreColour.value_or(Rgb{})),
                         line.dotted});
  update();
}

QImage Canvas::Drawing() {
  EndPainting();
  return image_.copy();
}

QImage Canvas::Snapshot() {
  EndPainting();
  QImage out = image_.copy();
  QPainter p(&out);
  for (const auto& l : fixedLines_) {
    p.setPen(QPen(l.colour, 0, l.dotted ? Qt::DotLine : Qt::SolidLine));
    p.drawLine(l.line);
  }
  return out;
}

void Canvas::paintEvent(QPaintEvent* event) {
  EndPainting();
  updatePending_ = false;
  QPainter p(this);
  if (const double s = DesignScale(); s != 1) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(s, s);
    p.drawImage(0, 0, image_);
  } else {
    p.drawImage(event->rect(), image_, event->rect());
  }
  for (const auto& l : fixedLines_) {
    p.setPen(QPen(l.colour, 0, l.dotted ? Qt::DotLine : Qt::SolidLine));
    p.drawLine(l.line);
  }
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
  const QPointF pos = event->position() / DesignScale();
  if (onMouseMove) onMouseMove(pos.x(), pos.y(), ButtonState(event->buttons()), ShiftState(event->modifiers()));
  // The readout follows the pointer: show the new text at once rather than after a rest.
  if (toolTip_.empty())
    QToolTip::hideText();
  else
    QToolTip::showText(event->globalPosition().toPoint(), QString::fromStdString(toolTip_), this);
}

}  // namespace ui::qt
