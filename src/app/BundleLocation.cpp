/*
 * Derives the bundle's folders from the executable's folder by path arithmetic; the only look at
 * the disk is the test for workdir, which decides between the two layouts.
 */
#include "app/BundleLocation.h"

#include <system_error>

namespace n4 {

namespace {

// The prefix whose <bin> folder is dir: dir less the trailing components of bin when they
// match, otherwise dir's parent.
std::filesystem::path PrefixOf(const std::filesystem::path& dir, const std::filesystem::path& bin) {
  std::filesystem::path clean = dir.lexically_normal();
  if (!clean.has_filename()) clean = clean.parent_path();  // "/usr/bin/" -> "/usr/bin"
  std::filesystem::path prefix = clean;
  const std::filesystem::path tail = bin.lexically_normal();
  // Compares from the last component backwards: with bin "lib/tools", "/opt/lib/tools" loses
  // "tools", then "lib", and gives "/opt".
  auto binPart = tail.end();
  bool matches = !tail.empty() && tail.is_relative();
  while (matches && binPart != tail.begin()) {
    --binPart;
    if (binPart->empty()) continue;
    if (prefix.filename() != *binPart) matches = false;
    else prefix = prefix.parent_path();
  }
  // A partial match may already have shortened prefix, so the fallback starts again from clean.
  return matches ? prefix : clean.parent_path();
}

}  // namespace

BundleLocation LocateBundle(const std::filesystem::path& programDir, const InstallDirs& dirs) {
  std::error_code ec;
  // With ec, a failed query counts as no folder instead of throwing, and the installed layout is
  // used.
  if (std::filesystem::is_directory(programDir / "workdir", ec))
    return {programDir / "workdir", programDir / "images", programDir, programDir / "translations"};
  const std::filesystem::path prefix = PrefixOf(programDir, dirs.bin);
  const std::filesystem::path share = prefix / dirs.data / "n4vex";
  return {share / "workdir", share / "images", prefix / dirs.libexec / "n4vex", share / "translations"};
}

}  // namespace n4
