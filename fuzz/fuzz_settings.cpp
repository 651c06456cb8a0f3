// The user's settings file: the text read, a choice written into it and the file read back.
// The first byte picks the choices written (model, rotation, sky window, language); the rest
// is the file's text. What must hold: a text keeps its bytes when the choices it holds are
// written again; after a write it holds exactly the choices written, and every line not of a
// key that changed is still there, in order; the problem named is one line.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFiles.h"
#include "app/UserSettings.h"

namespace {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    lines.push_back(text.substr(0, lf));
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
  }
  return lines;
}

// Whether the line is one of key (as the reader sees it: spaces around the key allowed).
bool OfKey(std::string_view line, std::string_view key) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos || line.substr(first, key.size()) != key) return false;
  const std::size_t after = line.find_first_not_of(" \t\r", first + key.size());
  return after != std::string_view::npos && line[after] == '=';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace n4;
  if (size == 0) return 0;
  const std::uint8_t pick = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::string problem;
  const UserChoices held = ParseUserSettings(text, &problem);
  if (problem.find('\n') != std::string::npos) std::abort();
  if (UpdatedUserSettingsText(text, held) != text) std::abort();  // nothing to change: the same bytes

  UserChoices wanted;
  wanted.model = pick & 1 ? OrbitModelKind::Sgp4 : OrbitModelKind::Kepler;
  wanted.earthRotation = pick & 2 ? EarthRotation::True : EarthRotation::Model;
  wanted.skyWindowOpen = (pick & 4) != 0;
  if ((pick & 24) == 8) wanted.language = Language::Japanese;
  if ((pick & 24) == 16) wanted.language = Language::English;
  if ((pick & 24) == 24) wanted.language = held.language;
  const std::string updated = UpdatedUserSettingsText(text, wanted);
  if (!(ParseUserSettings(updated) == wanted)) std::abort();

  // Every line that is not of a key whose value changed stays, in order.
  std::vector<std::string_view> changed;
  if (wanted.model != held.model) changed.push_back("model");
  if (wanted.earthRotation != held.earthRotation) changed.push_back("earth-rotation");
  if (wanted.skyWindowOpen != held.skyWindowOpen) changed.push_back("sky-window");
  if (wanted.language != held.language) changed.push_back("language");
  const std::vector<std::string_view> after = SplitLines(updated);
  std::size_t at = 0;
  for (const std::string_view line : SplitLines(text)) {
    bool ofChanged = false;
    for (const std::string_view key : changed) ofChanged = ofChanged || OfKey(line, key);
    if (ofChanged) continue;
    while (at < after.size() && after[at] != line) ++at;
    if (at == after.size()) std::abort();
    ++at;
  }

  // Through a file: read as the text says, written and read back as the choices.
  const std::filesystem::path file = fuzz::WriteScratch("settings.ini", text);
  const SettingsRead read = LoadUserSettings(file);
  if (text.size() <= 64 * 1024 && !(read.choices == held)) std::abort();
  std::string error;
  if (!WriteUserSettings(file, wanted, error)) std::abort();
  if (!(ReadUserSettings(file) == wanted)) std::abort();
  return 0;
}
