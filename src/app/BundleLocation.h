#pragma once
// Where the program finds what travels with it: the bundled working files (seeded into the
// user's working directory), the pictures, and the two companion programs. Found relative to
// the program's own folder, so the same executable works from the build tree and from any
// install prefix (/usr, /usr/local, a staging directory) without a path fixed at build time.

#include <filesystem>
#include <string>

namespace n4 {

// Folders of an installation, relative to its prefix (bin, share, libexec by default).
struct InstallDirs {
  std::filesystem::path bin = "bin";
  std::filesystem::path data = "share";
  std::filesystem::path libexec = "libexec";
};

struct BundleLocation {
  std::filesystem::path workFiles;   // bundled working files (TLE_comp.txt, TLE.txt, planets2.csv, ...)
  std::filesystem::path images;      // map.png, satellite.png, icon.png
  std::filesystem::path companions;  // netget and elsetget
  std::filesystem::path translations;  // the compiled catalogues of the languages (en.mo)
};

// programDir is the folder of the running executable.
//  - Build tree: the executable has workdir/ beside it; everything is beside it:
//      <dir>/workdir, <dir>/images, <dir>/translations, companions in <dir>.
//  - Installed: the executable is in <prefix>/<dirs.bin>:
//      <prefix>/<dirs.data>/n4vex/workdir, <prefix>/<dirs.data>/n4vex/images,
//      <prefix>/<dirs.data>/n4vex/translations,
//      companions in <prefix>/<dirs.libexec>/n4vex.
//    A folder that does not end in dirs.bin is taken as one level below the prefix.
BundleLocation LocateBundle(const std::filesystem::path& programDir, const InstallDirs& dirs = {});

}  // namespace n4
