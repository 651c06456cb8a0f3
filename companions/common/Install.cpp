/*
 * Puts new catalogue bytes in place with a backup of the old ones, and launches a program detached
 * from this process. Installing stops at the first failed step, so an existing catalogue that
 * cannot be read or copied is not overwritten. Launching is independent of that: StartDetached
 * does not check the path itself, which is what IsExecutableFile is for.
 */
#include "common/Install.h"

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cstring>
#include <system_error>

#include "app/Catalogue.h"
#include "app/TextFile.h"
#include "common/ElementData.h"

extern char** environ;

namespace n4::companion {

namespace fs = std::filesystem;

bool InstallCatalogue(const fs::path& directory, std::string_view bytes, std::string& error) {
  const fs::path catalogue = directory / kCatalogueFileName;
  const fs::path backup = directory / (std::string(kCatalogueFileName) + ".bak");
  std::error_code ec;
  // On a first installation there is nothing to save, and a backup already there is left alone.
  if (fs::exists(catalogue, ec)) {
    std::string old;
    if (!ReadWholeFile(catalogue, old, error)) return false;
    if (!WriteFileAtomically(backup, old, error)) {
      error = backup.filename().string() + ": " + error;
      return false;
    }
  }
  if (!WriteFileAtomically(catalogue, bytes, error)) {
    error = catalogue.filename().string() + ": " + error;
    return false;
  }
  return true;
}

bool IsExecutableFile(const fs::path& path) {
  std::error_code ec;
  return path.is_absolute() && fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

bool StartDetached(const fs::path& program, std::string& error) {
  posix_spawnattr_t attributes;
  if (int err = posix_spawnattr_init(&attributes); err != 0) {
    error = std::strerror(err);
    return false;
  }
  // A new session: the program no longer belongs to whatever started this companion. It
  // starts with no blocked signals and with SIGPIPE and SIGXFSZ at their default actions.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  // Ignored signals stay ignored across exec, and elsetget ignores SIGXFSZ; without this reset the
  // new program would inherit that.
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // The mask and the default set take effect only when their flags are given here.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  // argv needs writable characters, so the path is copied into a local string that outlives the
  // spawn call.
  std::string path = program.string();
  char* argv[] = {path.data(), nullptr};
  pid_t pid = 0;
  const int err = posix_spawn(&pid, path.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (err != 0) {
    error = program.string() + ": " + std::strerror(err);
    return false;
  }
  return true;
}

}  // namespace n4::companion
