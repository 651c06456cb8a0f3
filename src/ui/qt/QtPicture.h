#pragma once
// A picture control: a backing image that keeps the drawing, painted with the fixed lines
// above it and the markers (child widgets) above those.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/Design.h"
#include "ui/RoundMark.h"
#include "ui/Toolkit.h"

namespace ui::qt {

class Canvas;

class QtMarker final : public QWidget, public ui::Marker {
 public:
  QtMarker(Canvas* canvas, const ControlDesign& design);
  void PlaceMarker(double left, double top) override;
  void ShowMarker(bool visible) override;
  void SetMarkerColour(Rgb colour) override;
  double Left() const override { return left_; }
  double Top() const override { return top_; }
  double Width() const override { return widthPx_; }
  double Height() const override { return heightPx_; }
  bool Visible() const override { return shown_; }
  Rgb FillColour() const override { return fill_; }
  bool Filled() const override { return filled_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  double left_, top_;
  double widthPx_, heightPx_;
  bool shown_;
  Rgb fill_;
  bool filled_;
  bool rounded_;
  Rgb border_;
};

class Canvas final : public QWidget, public ui::Picture {
 public:
  // background: the image shown under the drawing (null: white).
  Canvas(QWidget* parent, int width, int height, QImage background);
  ~Canvas() override;

  void ClearPicture() override;
  void DrawDot(double x, double y, Rgb colour) override;
  void DrawLine(double x1, double y1, double x2, double y2, Rgb colour) override;
  void SetFillColour(Rgb colour) override { fill_ = colour; }
  void DrawCircle(double x, double y, double r, Rgb colour) override;
  void DrawMarks(std::span<const Mark> marks, Rgb colour) override;
  void DrawDots(std::span<const Dot> dots, Rgb colour) override;
  void RefreshPicture() override;
  void SetToolTip(const std::string& text) override;
  std::string ToolTip() const override { return toolTip_; }
  int PictureWidth() const override { return image_.width(); }
  int PictureHeight() const override { return image_.height(); }

  // Fixed dotted or solid lines drawn above the drawing.
  void AddFixedLine(const ControlDesign& line);
  // Pointer movements, in pixels of the drawing; buttons 1 left, 2 right, 4 middle; shift
  // 1 Shift, 2 Ctrl, 4 Alt.
  std::function<void(double x, double y, int buttons, int shift)> onMouseMove;
  // The drawing as it stands with the fixed lines above it (tests, screenshots).
  QImage Snapshot();
  // The drawing alone.
  QImage Drawing();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QPainter& Painter();
  void EndPainting();
  // Pen (one pixel wide, cosmetic) and brush of the open painter, set only when they change:
  // building and setting them for every one of thousands of marks costs more than the marks.
  void UsePen(QPainter& p, Rgb colour);
  void UseBrush(QPainter& p, Rgb colour);
  void Touched();
  // Draws the discs held back (see pending_), leaving out those that cannot show.
  void FlushDiscs();
  // A disc not worth holding back: a coordinate or radius not finite, or nothing of it within
  // reach of the picture's pixels.
  bool DrawsNothing(double x, double y, double r) const;
  // image_'s pixels for the program's round marks.
  PixelBuffer Pixels() const;

  QImage background_;
  QImage image_;
  // Straight access to image_'s pixels for dots, taken when the drawing is cleared (image_ is
  // never shared: every image handed out is a copy).
  QRgb* pixels_ = nullptr;
  qsizetype pixelsPerLine_ = 0;
  int width_ = 0, height_ = 0;
  std::unique_ptr<QPainter> painter_;  // open between drawing calls, closed before painting
  std::optional<Rgb> pen_, brush_;     // what the open painter holds
  Rgb fill_{};
  // Discs of one colour (outline and fill alike) drawn one after another: held back and drawn
  // together at the next drawing of another kind, colour or picture read, so that a disc lying
  // wholly inside a larger one of the same run is not drawn at all.
  struct Disc {
    double x, y, r;
  };
  std::vector<Disc> pending_;
  Rgb pendingColour_{};
  std::string toolTip_;
  bool updatePending_ = false;
  struct FixedLine {
    QLineF line;
    QColor colour;
    bool dotted;
  };
  std::vector<FixedLine> fixedLines_;
};

}  // namespace ui::qt
