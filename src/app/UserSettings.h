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
// passed over, and so are keys of other names; of a key given more than once the last value
// it takes counts. A line that is not key=value, or a known key with a value not its own,
// is passed over too, its key keeping the default (or an earlier line's value); problem,
// when given, is then set to the first such line ("line 3: sky-window=maybe"), else cleared.
UserChoices ParseUserSettings(std::string_view text, std::string* problem = nullptr);
// The text of a new file holding the choices.
std::string UserSettingsText(const UserChoices& choices);
// The text with the choices that differ from what it holds written in: each such key's last
// line gets the new value (a language of none removes its lines), a key without a line gets
// one at the end; every other line stays as it was, comments, other keys and lines that
// could not be read included.
std::string UpdatedUserSettingsText(std::string_view text, const UserChoices& choices);

// What reading the file gave.
struct SettingsRead {
  UserChoices choices;  // every choice it could read, the defaults for the rest
  // Empty when the file was read whole or is missing; else why not (one line): the system's
  // reason when the file could not be read at all (a folder, no permission, larger than any
  // file this program writes by far, not a plain file), or the first line that could not be.
  std::string problem;
};

// Reads the file; never waits (a named pipe in its place is not read).
SettingsRead LoadUserSettings(const std::filesystem::path& file);
// The file's choices (LoadUserSettings without the problem).
UserChoices ReadUserSettings(const std::filesystem::path& file);
// The notice for a file that could not be read whole, in the current language, lines
// separated by CR LF: what happened, then "<file>: <problem>". Empty when there is none.
std::string UnreadSettingsNotice(const std::filesystem::path& file, const SettingsRead& read);

// Writes the choices into the file (its folder made when missing) atomically: a new file
// gets UserSettingsText, an existing one UpdatedUserSettingsText of its text (nothing is
// written when that is the same). A file that could not be read is never written over:
// false, as for any failure, with a one-line reason "<file>: <reason>".
bool WriteUserSettings(const std::filesystem::path& file, const UserChoices& choices, std::string& error);

}  // namespace n4
