#include "ui/qt/PictureFile.h"

#include <QBuffer>
#include <QPainter>
#include <QPixmap>
#include <string_view>

#include "app/TextFile.h"

#include "ui/qt/QtPicture.h"
#include "ui/qt/QtToolkit.h"
#include "ui/qt/QtWindow.h"

namespace ui::qt {

QImage PictureOnScreen(QtToolkit& toolkit, const std::string& window, const std::string& control) {
  auto* canvas = dynamic_cast<Canvas*>(&toolkit.Pic(window, control));
  if (canvas == nullptr) return {};
  // Rendered the way the screen paints it, at one device pixel per pixel whatever the
  // screen's scale and the windows' scale, so the file holds the drawable area pixel for pixel.
  const double s = DesignScale();
  if (s == 1) {
    QImage out(canvas->size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    canvas->render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
    return out;
  }
  QImage out(canvas->PictureWidth(), canvas->PictureHeight(), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter painter(&out);
  painter.scale(1 / s, 1 / s);
  canvas->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  return out;
}

bool SavePicturePng(QtToolkit& toolkit, const std::string& window, const std::string& control,
                    const std::filesystem::path& file, std::string& error) {
  // Encoded in memory first: the image writer does not report a write that fails when its
  // file is closed (a full disk), and it takes the name as text, which cannot hold every
  // byte a file name may have. The file itself is written with the program's own atomic
  // writer, which reports every failure and keeps the old file when one occurs.
  const QImage image = PictureOnScreen(toolkit, window, control);
  QByteArray png;
  QBuffer buffer(&png);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    error = file.string() + ": cannot be written";
    return false;
  }
  std::string reason;
  if (!n4::WriteFileAtomically(file, std::string_view(png.constData(), static_cast<std::size_t>(png.size())), reason)) {
    error = file.string() + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace ui::qt
