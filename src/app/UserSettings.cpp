#include "app/UserSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "app/TextFile.h"

namespace n4 {
namespace {

// Far larger than the file this program writes: anything bigger is not its file.
constexpr std::size_t kLargestFile = 64 * 1024;

// The keys of this program, in the order a new file has them.
constexpr std::string_view kKeys[] = {"model", "earth-rotation", "sky-window", "language"};

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// One line of the text: what it says (without its line end) and where it stands.
struct Line {
  std::string_view text;   // without the LF (a CR before it stays)
  std::size_t begin, end;  // offsets in the whole text, end past the LF when there is one
};

std::vector<Line> Lines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t lf = text.find('\n', at);
    const std::size_t stop = lf == std::string_view::npos ? text.size() : lf;
    lines.push_back({text.substr(at, stop - at), at, lf == std::string_view::npos ? stop : lf + 1});
    at = lines.back().end;
  }
  return lines;
}

// A line's key, when it is a key=value line; nothing for blank, comment and section lines,
// and an empty key for a line that is none of these.
std::optional<std::string_view> KeyOf(std::string_view raw) {
  const std::string_view line = Trimmed(raw);
  if (line.empty() || line[0] == '#' || line[0] == ';' || (line[0] == '[' && line.back() == ']')) return std::nullopt;
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::string_view();
  const std::string_view key = Trimmed(line.substr(0, eq));
  // A key is a word of letters, digits, '-', '_' and '.': anything else (binary bytes) is
  // no key at all, and the line one that cannot be read.
  for (const char c : key) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    if (!word) return std::string_view();
  }
  return key;
}

// Takes one key's value; false when a key of this program has a value it does not take (a key
// of another name is passed over). c is left as it was then.
bool Take(UserChoices& c, std::string_view key, std::string_view value) {
  if (key == "model") {
    const std::optional<OrbitModelKind> model = ParseOrbitModel(value);
    if (!model) return false;
    c.model = *model;
  } else if (key == "earth-rotation") {
    if (value == "model") c.earthRotation = EarthRotation::Model;
    else if (value == "true") c.earthRotation = EarthRotation::True;
    else return false;
  } else if (key == "language") {
    const std::optional<Language> language = ParseLanguage(value);
    if (!language) return false;
    c.language = language;
  } else if (key == "sky-window") {
    if (value == "open") c.skyWindowOpen = true;
    else if (value == "closed") c.skyWindowOpen = false;
    else return false;
  }
  return true;
}

// The value of key the choices hold, as the file writes it; nothing for a language of none.
std::optional<std::string> ValueText(const UserChoices& c, std::string_view key) {
  if (key == "model") return std::string(OrbitModelName(c.model));
  if (key == "earth-rotation") return c.earthRotation == EarthRotation::True ? "true" : "model";
  if (key == "sky-window") return c.skyWindowOpen ? "open" : "closed";
  if (c.language) return LanguageCode(*c.language);
  return std::nullopt;
}

// A line as a message shows it: at most 60 bytes (cut at a character's start), control
// characters as '?'.
std::string Shown(std::string_view line) {
  constexpr std::size_t kMost = 60;
  std::string shown;
  for (std::size_t k = 0; k < line.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(line[k]);
    if (k >= kMost && (c & 0xC0) != 0x80) return shown + "...";
    shown.push_back(c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c));
  }
  return shown;
}

enum class FileState { Missing, Read, Unreadable };

// The file's text. Unreadable with the reason in problem when it is there but its text cannot
// be had whole: a folder or anything else that is not a plain file, no permission, a failed
// read, larger than kLargestFile.
FileState ReadText(const std::filesystem::path& file, std::string& text, std::string& problem) {
  // O_NONBLOCK: a named pipe in the file's place is not waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return FileState::Missing;
    problem = std::strerror(errno);
    return FileState::Unreadable;
  }
  struct stat info {};
  int err = 0;
  if (::fstat(fd, &info) != 0) err = errno;
  else if (S_ISDIR(info.st_mode)) err = EISDIR;
  else if (!S_ISREG(info.st_mode)) problem = "not a plain file";
  else if (static_cast<std::uintmax_t>(info.st_size) > kLargestFile) err = EFBIG;
  text.clear();
  char buffer[4096];
  while (err == 0 && problem.empty()) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > kLargestFile) err = EFBIG;  // grown since it was looked at
  }
  ::close(fd);
  if (err != 0) problem = std::strerror(err);
  if (!problem.empty()) {
    text.clear();
    return FileState::Unreadable;
  }
  return FileState::Read;
}

}  // namespace

std::filesystem::path UserSettingsFile(const EnvironmentLookup& getenv) {
  if (const char* xdg = getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "n4vex" / "settings.ini";
  if (const char* home = getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".config" / "n4vex" / "settings.ini";
  return {};
}

UserChoices ParseUserSettings(std::string_view text, std::string* problem) {
  UserChoices choices;
  if (problem) problem->clear();
  int number = 0;
  for (const Line& line : Lines(text)) {
    ++number;
    const std::optional<std::string_view> key = KeyOf(line.text);
    if (!key) continue;
    const std::string_view trimmed = Trimmed(line.text);
    const bool taken = !key->empty() && Take(choices, *key, Trimmed(trimmed.substr(trimmed.find('=') + 1)));
    if (!taken && problem && problem->empty()) *problem = "line " + std::to_string(number) + ": " + Shown(trimmed);
  }
  return choices;
}

std::string UserSettingsText(const UserChoices& c) {
  std::string text = "# N4 VEX: the orbit model, the Earth rotation and the sky window chosen in the orbit window's menu\n";
  for (const std::string_view key : kKeys)
    if (const auto value = ValueText(c, key)) text += std::string(key) + "=" + *value + "\n";
  return text;
}

std::string UpdatedUserSettingsText(std::string_view text, const UserChoices& choices) {
  const UserChoices held = ParseUserSettings(text);
  std::string out(text);
  for (const std::string_view key : kKeys) {
    const std::optional<std::string> value = ValueText(choices, key);
    if (value == ValueText(held, key)) continue;
    // The key's lines in the text as it now stands, the last one last.
    std::vector<Line> own;
    for (const Line& line : Lines(out))
      if (KeyOf(line.text) == key) own.push_back(line);
    if (!value) {
      for (auto line = own.rbegin(); line != own.rend(); ++line) out.erase(line->begin, line->end - line->begin);
    } else if (own.empty()) {
      if (!out.empty() && out.back() != '\n') out += '\n';
      out += std::string(key) + "=" + *value + "\n";
    } else {
      const Line& last = own.back();
      const bool cr = last.text.ends_with('\r');
      out.replace(last.begin, last.text.size(), std::string(key) + "=" + *value + (cr ? "\r" : ""));
    }
  }
  return out;
}

SettingsRead LoadUserSettings(const std::filesystem::path& file) {
  SettingsRead read;
  if (file.empty()) return read;
  std::string text;
  if (ReadText(file, text, read.problem) == FileState::Read) read.choices = ParseUserSettings(text, &read.problem);
  return read;
}

UserChoices ReadUserSettings(const std::filesystem::path& file) { return LoadUserSettings(file).choices; }

std::string UnreadSettingsNotice(const std::filesystem::path& file, const SettingsRead& read) {
  if (read.problem.empty()) return {};
  return Tr("設定ﾌｧｲﾙを読み込めませんでした。読み込めない設定には既定値を使います。") + "\r\n" + file.string() + ": " +
         read.problem;
}

bool WriteUserSettings(const std::filesystem::path& file, const UserChoices& choices, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = file.parent_path().string() + ": " + ec.message();
    return false;
  }
  std::string text, problem;
  const FileState state = ReadText(file, text, problem);
  if (state == FileState::Unreadable) {
    error = file.string() + ": " + problem;
    return false;
  }
  const std::string updated = state == FileState::Missing ? UserSettingsText(choices) : UpdatedUserSettingsText(text, choices);
  if (state == FileState::Read && updated == text) return true;
  if (WriteFileAtomically(file, updated, error)) return true;
  error = file.string() + ": " + error;
  return false;
}

}  // namespace n4
