#include "app/UserSettings.h"

#include <fstream>
#include <system_error>

#include "app/TextFile.h"

namespace n4 {
namespace {

// Far larger than the file this program writes: anything bigger is not its file.
constexpr std::uintmax_t kLargestFile = 64 * 1024;

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Takes one key's value; false when a key of this program has a value it does not take (a key
// of another name is passed over).
bool Take(UserChoices& c, std::string_view key, std::string_view value) {
  if (key == "model") {
    if (value == "kepler") c.model = OrbitModelKind::Kepler;
    else if (value == "sgp4") c.model = OrbitModelKind::Sgp4;
    else return false;
  } else if (key == "earth-rotation") {
    if (value == "model") c.earthRotation = EarthRotation::Model;
    else if (value == "true") c.earthRotation = EarthRotation::True;
    else return false;
  } else if (key == "language") {
    c.language = ParseLanguage(value);
    if (!c.language) return false;
  } else if (key == "sky-window") {
    if (value == "open") c.skyWindowOpen = true;
    else if (value == "closed") c.skyWindowOpen = false;
    else return false;
  }
  return true;
}

}  // namespace

std::filesystem::path UserSettingsFile(const EnvironmentLookup& getenv) {
  if (const char* xdg = getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "n4vex" / "settings.ini";
  if (const char* home = getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".config" / "n4vex" / "settings.ini";
  return {};
}

UserChoices ParseUserSettings(std::string_view text) {
  UserChoices choices;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line[0] == '#' || line[0] == ';' || (line[0] == '[' && line.back() == ']')) continue;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return {};
    if (!Take(choices, Trimmed(line.substr(0, eq)), Trimmed(line.substr(eq + 1)))) return {};
  }
  return choices;
}

std::string UserSettingsText(const UserChoices& c) {
  return std::string("# N4 VEX: the orbit model, the Earth rotation and the sky window chosen in the orbit window's menu\n") +
         "model=" + (c.model == OrbitModelKind::Sgp4 ? "sgp4" : "kepler") + "\n" +
         "earth-rotation=" + (c.earthRotation == EarthRotation::True ? "true" : "model") + "\n" +
         "sky-window=" + (c.skyWindowOpen ? "open" : "closed") + "\n" +
         (c.language ? std::string("language=") + LanguageCode(*c.language) + "\n" : std::string());
}

UserChoices ReadUserSettings(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return {};
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > kLargestFile) return {};
  std::ifstream in(file, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) return {};
  return ParseUserSettings(text);
}

bool WriteUserSettings(const std::filesystem::path& file, const UserChoices& choices, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = file.parent_path().string() + ": " + ec.message();
    return false;
  }
  if (WriteFileAtomically(file, UserSettingsText(choices), error)) return true;
  error = file.string() + ": " + error;
  return false;
}

}  // namespace n4
