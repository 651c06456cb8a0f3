#include "ui/qt/PictureFile.h"

#include <QPixmap>
#include <system_error>

#include "ui/qt/QtPicture.h"
#include "ui/qt/QtToolkit.h"

namespace ui::qt {

QImage PictureOnScreen(QtToolkit& toolkit, const std::string& window, const std::string& control) {
  auto* canvas = dynamic_cast<Canvas*>(&toolkit.Pic(window, control));
  if (canvas == nullptr) return {};
  // Rendered the way the screen paints it, at one device pixel per pixel whatever the
  // screen's scale, so the file holds the drawable area pixel for pixel.
  QImage out(canvas->size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  canvas->render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
  return out;
}

bool SavePicturePng(QtToolkit& toolkit, const std::string& window, const std::string& control,
                    const std::filesystem::path& file, std::string& error) {
  const QImage image = PictureOnScreen(toolkit, window, control);
  std::filesystem::path temp = file;
  temp += ".part";
  if (image.isNull() || !image.save(QString::fromStdString(temp.string()), "PNG")) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    error = file.string() + ": cannot be written";
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    error = file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace ui::qt
