#pragma once
// The choices the user makes in the running program and finds again at the next start: the
// orbit model, the Earth's rotation and whether the sky window was open, kept in a small INI
// file of the user's configuration folder ($XDG_CONFIG_HOME/n4vex/settings.ini), and the
// language of the windows when the user wants another than the locale's:
//
//   model=kepler|sgp4
//   earth-rotation=model|true
//   sky-window=open|closed
//   language=ja|en
//
// Only the window mode reads and writes it; the batch mode depends on its options alone.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/Language.h"
#include "app/Settings.h"
#include "app/WindowSystem.h"

namespace n4 {

struct UserChoices {
  OrbitModelKind model = OrbitModelKind::Kepler;
  EarthRotation earthRotation = EarthRotation::Model;
  std::optional<Language> language;  // none: the locale's
  bool skyWindowOpen = false;
  bool operator==(const UserChoices&) const = default;
};

// $XDG_CONFIG_HOME/n4vex/settings.ini (an absolute XDG_CONFIG_HOME only), else
// $HOME/.config/n4vex/settings.ini; empty when neither tells where (nothing is kept then).
std::filesystem::path UserSettingsFile(const EnvironmentLookup& getenv);

// The choices a file's text holds. Blank lines, comments (# or ;) and [section] lines are
// passed over, and so are keys of other names; a line that is not key=value, or a known key
// with a value not its own, makes the whole text malformed: the defaults, as if there were
// no file.
UserChoices ParseUserSettings(std::string_view text);
std::string UserSettingsText(const UserChoices& choices);

// The file's choices; the defaults when it is missing, unreadable, not a plain file, larger
// than any file this program writes by far, or malformed.
UserChoices ReadUserSettings(const std::filesystem::path& file);
// Writes the file (its folder made when missing) atomically; false with a one-line reason.
bool WriteUserSettings(const std::filesystem::path& file, const UserChoices& choices, std::string& error);

}  // namespace n4
