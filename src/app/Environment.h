#pragma once
// Where the program runs: the folder of its companion programs, the working directory that
// holds the data files and receives the reports, and the file of the user's saved choices.

#include <filesystem>
#include <string>

namespace n4 {

struct Environment {
  std::filesystem::path programDir;   // folder of the companions (beside the executable in a build tree)
  std::filesystem::path programPath;  // the executable itself (restarted after a download)
  std::filesystem::path workDir;      // TLE_comp.txt, TLE.txt, planets2.csv, dim.csv, reports
  std::filesystem::path settingsFile;  // the user's saved choices (UserSettings); empty: none kept

  std::filesystem::path Companion(const std::string& name) const { return programDir / name; }
  std::filesystem::path File(const std::string& name) const { return workDir / name; }
};

}  // namespace n4
