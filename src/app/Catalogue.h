#pragma once
// Loading of the satellite catalogue (TLE_comp.txt) and marking of the preset satellites
// named in TLE.txt. Both files hold three-line element records read with FieldReader:
//   name line  the satellite's name, shorter than 25 characters (kept as read, trailing blanks included)
//   line 1     69 characters, "1" first: epoch yyddd.dddddddd in columns 19-32, the
//              mean-motion derivative (rev/day^2, taken as written) in columns 34-43
//   line 2     69 characters, "2" first: inclination 9-16, node 18-25, eccentricity digits
//              27-33 (implied leading point), argument of perigee 35-42, mean anomaly 44-51,
//              mean motion 53-63 (rev/day)
// Columns count characters from 1; numbers are read with LenientNumber. No other column is
// read or verified. The end of a file is tested only before a name line, so a file that ends
// inside a record fails with file-layer code 62.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <vector>

#include "orbit/ElementSet.h"

namespace n4 {

constexpr std::string_view kCatalogueFileName = "TLE_comp.txt";
constexpr std::string_view kPresetFileName = "TLE.txt";

namespace catalogue_message {
constexpr std::string_view kNameLength = "TLEﾃﾞｰﾀ(0)のﾚｺｰﾄﾞ長が不正です。";
constexpr std::string_view kLine1Length = "TLEﾃﾞｰﾀ(1)のﾚｺｰﾄﾞ長が不正です。";
constexpr std::string_view kLine1Number = "TLEﾃﾞｰﾀ(1)の行番号が不正です。";
constexpr std::string_view kLine2Length = "TLEﾃﾞｰﾀ(2)のﾚｺｰﾄﾞ長が不正です。";
constexpr std::string_view kLine2Number = "TLEﾃﾞｰﾀ(2)の行番号が不正です。";
constexpr std::string_view kNoElements = "軌道要素(TLE)がありません。";
constexpr std::string_view kFileNotFound = "軌道要素(TLE)ﾌｧｲﾙが見つかりません。";
}  // namespace catalogue_message

constexpr int kMaxSatellites = 30000;  // catalogue capacity

// The satellites of the catalogue file, entries 1..count in file order (entry 0 is not a
// satellite), and the number of records in the preset file.
struct Catalogue {
  std::vector<ElementSet> entries = std::vector<ElementSet>(1);
  int count = 0;
  int presetCount = 0;  // records in TLE.txt (found in the catalogue or not; at most 32767)

  const ElementSet& operator[](int i) const { return entries[static_cast<std::size_t>(i)]; }
};

// A failure while reading a satellite file. what() is the message the user sees; code() is
// the file-layer code behind it (see FileError.h), or 0 for a record check; line() the line of
// the file where it failed, from 1 (0: not known, or not a matter of one line).
class CatalogueError : public std::runtime_error {
 public:
  explicit CatalogueError(std::string_view message, int code = 0, int line = 0)
      : std::runtime_error(std::string(message)), code_(code), line_(line) {}
  int code() const { return code_; }
  int line() const { return line_; }

 private:
  int code_;
  int line_;
};

// Where a catalogue comes from. The working directory's own TLE_comp.txt is read as it is;
// a catalogue the user names (on the command line) may be in any common three-line form and
// is first normalised (NormaliseThreeLineText), and a refusal names the file and its line.
enum class CatalogueOrigin { WorkingDirectory, Named };

// The message for a file-layer code met while reading a satellite file: code 53 has its own,
// every other code gives "ｴﾗｰが発生しました。(ｺｰﾄﾞ n)".
std::string SatelliteFileMessage(int code);

// Reads the catalogue file: entries 1..count in file order, none of them marked as preset. At
// most 30000 records are read; the rest of a longer file is ignored. Throws CatalogueError at
// the first failing check, and when the file holds no record.
Catalogue LoadCatalogue(const std::filesystem::path& path);

// Reads a catalogue the user names: the file's text normalised (see ThreeLineText.h), then
// loaded as LoadCatalogue loads it; a CatalogueError carries the line of the file.
Catalogue LoadNamedCatalogue(const std::filesystem::path& path);

// Marks as preset every catalogue entry whose name equals (exactly) the name of a record of
// the preset file, checks every record as the catalogue does, and sets presetCount to the
// number of records in the file. Throws CatalogueError.
void MarkPresets(Catalogue& catalogue, const std::filesystem::path& path);

// The catalogue and the preset marks from TLE_comp.txt and TLE.txt in `directory`, into
// `catalogue` on success. Returns the message to show when start-up must stop, nothing on
// success (then `catalogue` is left as it was).
std::optional<std::string> LoadSatelliteFiles(Catalogue& catalogue, const std::filesystem::path& directory);

// The same from a catalogue file and a preset file given by their paths. A named catalogue
// that is refused gives the loader's message followed, on a line of its own, by the file and
// the line: "<file>: line <n>".
std::optional<std::string> LoadSatelliteFiles(Catalogue& catalogue, const std::filesystem::path& cataloguePath,
                                              const std::filesystem::path& presets,
                                              CatalogueOrigin origin = CatalogueOrigin::WorkingDirectory);

}  // namespace n4
