#pragma once
// A picture control saved as a PNG file, as it shows on screen: the drawing, the fixed lines
// and the markers above them.

#include <QImage>
#include <filesystem>
#include <string>

namespace ui::qt {

class QtToolkit;

// The picture's drawable area as painted on screen (markers included).
QImage PictureOnScreen(QtToolkit& toolkit, const std::string& window, const std::string& control);

// Writes PictureOnScreen as PNG to file (the name's bytes as they are), through a temporary
// file renamed over it, so a failed save never leaves a half-written picture or a stray
// temporary file and keeps the file it would have replaced. On failure returns false and
// sets error to "<file>: <reason>" (the operating system's reason, e.g. "No space left on
// device").
bool SavePicturePng(QtToolkit& toolkit, const std::string& window, const std::string& control,
                    const std::filesystem::path& file, std::string& error);

}  // namespace ui::qt
