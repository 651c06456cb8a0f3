/*
 * Finds out whether newer element data is on offer and carries out the user's answer to the
 * download prompt. verchk takes the local file's date, reads the key and value pairs of dim.csv,
 * announces a differing program version and compares the two dates as whole numbers. An unusable
 * update date zeroes both sides, so that the comparison cannot report new data. After the prompt,
 * "yes" hands over to a companion program and ends this one, while "no" goes on to the panel.
 */
#include "control/UpdateCheck.h"

#include <sys/stat.h>

#include <array>
#include <ctime>
#include <system_error>

#include "app/Language.h"
#include "app/FieldReader.h"
#include "app/FileError.h"
#include "control/Splash.h"
#include "orbit/Calendar.h"
#include "ui/Names.h"

namespace n4 {
namespace {

constexpr const char* kInformation = "information";

// Last-modification time of a file as local time "yyyy/mm/dd hh:mm:ss"; empty when unknown.
std::string ModifiedText(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return {};
  std::tm local{};
  if (!localtime_r(&info.st_mtime, &local)) return {};
  // The formatted time takes 19 characters and its terminator, so it fits.
  char text[32];
  std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
  return text;
}

// Packs year, month and day so that integer order is date order: 2026, 3 and 5 give 20260305. The
// time of day takes no part.
std::int32_t DateNumber(const std::array<std::int16_t, 7>& parts) {
  return static_cast<std::int32_t>(parts[1]) * 10000 + parts[2] * 100 + parts[3];
}

}  // namespace

std::int16_t verchk(ui::Toolkit& ui, const Environment& env, const std::string& programKey) {
  std::int16_t result = 0;
  std::array<std::int16_t, 7> fileDate{};
  std::array<std::int16_t, 7> updateDate{};
  std::int16_t status = 0;

  DT_split(6, ModifiedText(env.File("TLE_comp.txt")), fileDate, status);
  if (status != 0) {
    ui.MessageBox(Tr("ﾌｧｲﾙ更新日付が不正です。"), ui::Icon::Information, kInformation);
    return 7;
  }

  std::string updateText, versionText;
  const std::filesystem::path dim = env.File("dim.csv");
  try {
    FieldReader reader = FieldReader::Open(dim);
    while (!reader.AtEnd()) {
      const std::string key(reader.Next());
      // A key without its value at the very end of the file counts as an empty value.
      const std::string value = reader.AtEnd() ? std::string() : std::string(reader.Next());
      // The data key may stand inside a longer text, but the program's key must match exactly. If
      // a key occurs twice, the later value wins.
      if (key.find("人工衛星の軌道要素(TLE)") != std::string::npos) updateText = value;
      if (key == programKey) versionText = value;
    }
    std::error_code ignored;
    // Removed once read, so that a later check cannot take this content for a new fetch.
    std::filesystem::remove(dim, ignored);
  } catch (const FileError& e) {
    // A file that is absent or may not be read does not end the check; it goes on with empty texts
    // and result 8.
    if (e.code() != filecode::kFileNotFound && e.code() != filecode::kPermissionDenied) {
      ui.MessageBox(FileCodeMessage(e.code()), ui::Icon::Error, "error");
      return 9;
    }
    ui.MessageBox(Tr("ﾀﾞｳﾝﾛｰﾄﾞｻｲﾄへのｱｸｾｽができません。\r\nﾀﾞｳﾝﾛｰﾄﾞを中止します。"), ui::Icon::Information, kInformation);
    result = 8;
  }

  const ui::Version v = ui::AppVersion();
  // The revision is left out of the comparison: version 1.2 with revision 5 is compared as "1.2".
  if (!versionText.empty() && versionText != std::to_string(v.major) + "." + std::to_string(v.minor))
    ui.MessageBox(Tr("新しいﾊﾞｰｼﾞｮﾝ(%1)があります。", {versionText}), ui::Icon::Information, kInformation);

  if (updateText.empty()) {
    ui.MessageBox(Tr("軌道要素の更新日付が検索できません。"), ui::Icon::Information, kInformation);
    fileDate.fill(0);
    updateDate.fill(0);
  } else {
    DT_split(3, updateText, updateDate, status);
    if (status != 0) {
      ui.MessageBox(Tr("軌道要素の更新日付が不正です。"), ui::Icon::Information, kInformation);
      fileDate.fill(0);
      updateDate.fill(0);
    }
  }
  // Equal dates do not count as newer. After zeroing, 0 < 0 is false and an earlier 0 or 8 stands.
  if (DateNumber(fileDate) < DateNumber(updateDate)) result = 1;
  return result;
}

// The prompt's four lines. The note that followed them named a runtime of another system that
// the download needed there; on Linux it needs nothing beyond the program, so it is left out.
void TleDownloadLoad(ui::Toolkit& ui) {
  ui.SetCaption(ui::kPromptWindow, "lblComment",
                Tr("更新されたTLEﾃﾞｰﾀがあります。\r\n"
                   "ﾀﾞｳﾝﾛｰﾄﾞしますか？\r\n"
                   "ﾀﾞｳﾝﾛｰﾄﾞする場合は、一旦ﾌﾟﾛｸﾞﾗﾑが終了します。\r\n"
                   "ﾀﾞｳﾝﾛｰﾄﾞの完了後、ﾌﾟﾛｸﾞﾗﾑが再起動されます。"));
}

void TleDownloadYes(ui::Toolkit& ui, const Environment& env) {
  // Launched before EndProgram, with this program's own path as the argument.
  ui.Launch(env.Companion("elsetget").string(), {env.programPath.string()}, ui::WindowMode::Minimized);
  ui.EndProgram();
}

void TleDownloadNo(const Catalogue& catalogue, ui::Toolkit& ui) {
  ui.CloseWindow(ui::kPromptWindow);
  OpenPanel(catalogue, ui);
}

}  // namespace n4
