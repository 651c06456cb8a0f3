#pragma once
// The working directory: the user's data folder, seeded from the bundled files on first run
// so that reports and downloads never land in the program's own folder.

#include <filesystem>
#include <string>

namespace n4 {

// $XDG_DATA_HOME/n4vex, or ~/.local/share/n4vex.
std::filesystem::path DefaultWorkDir();

// Copies every bundled file that the working directory does not have yet; files already
// there (a newer catalogue, the user's reports) are kept. False with a reason on failure.
bool SeedWorkDir(const std::filesystem::path& bundled, const std::filesystem::path& workDir, std::string& error);

}  // namespace n4
