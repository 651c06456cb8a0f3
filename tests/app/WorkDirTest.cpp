// The working directory: where it is, and its seeding from the bundled data files.

#include "app/WorkDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/TempFiles.h"

namespace n4 {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Sets (or unsets) an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct LocationCase {
  const char* name;
  const char* xdg;   // nullptr: unset
  const char* home;  // nullptr: unset
  const char* expected;
};

class DefaultWorkDirTable : public ::testing::TestWithParam<LocationCase> {};

TEST_P(DefaultWorkDirTable, FollowsTheDataHome) {
  const LocationCase& c = GetParam();
  ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
  ScopedEnv home("HOME", c.home);
  EXPECT_EQ(DefaultWorkDir(), fs::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Environment, DefaultWorkDirTable,
    ::testing::Values(LocationCase{"DataHomeSet", "/data/home", "/home/u", "/data/home/n4vex"},
                      LocationCase{"DataHomeUnset", nullptr, "/home/u", "/home/u/.local/share/n4vex"},
                      LocationCase{"DataHomeEmpty", "", "/home/u", "/home/u/.local/share/n4vex"},
                      // A relative data home is not valid and is ignored.
                      LocationCase{"DataHomeRelative", "data", "/home/u", "/home/u/.local/share/n4vex"},
                      LocationCase{"NoHome", nullptr, nullptr, "/tmp/.local/share/n4vex"}),
    [](const ::testing::TestParamInfo<LocationCase>& row) { return std::string(row.param.name); });

class SeedWorkDirTest : public ::testing::Test {
 protected:
  SeedWorkDirTest() {
    bundled.Write("TLE_comp.txt", "bundled catalogue\n");
    bundled.Write("TLE.txt", "bundled presets\n");
    bundled.Write("planets2.csv", "0,0,0\n");
  }
  TempDir bundled;
  TempDir home;
};

TEST_F(SeedWorkDirTest, CreatesTheDirectoryAndCopiesEveryBundledFile) {
  const fs::path work = home.path() / "share" / "n4vex";
  std::string error;
  ASSERT_TRUE(SeedWorkDir(bundled.path(), work, error)) << error;
  EXPECT_EQ(Contents(work / "TLE_comp.txt"), "bundled catalogue\n");
  EXPECT_EQ(Contents(work / "TLE.txt"), "bundled presets\n");
  EXPECT_EQ(Contents(work / "planets2.csv"), "0,0,0\n");
}

TEST_F(SeedWorkDirTest, CopiesKeepTheModificationTimeOfTheBundledFiles) {
  // The update check dates the element data by the modification time of TLE_comp.txt; a copy
  // dated at the first run would hide that the bundled data is older than a published update.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  fs::last_write_time(bundled.path() / "TLE_comp.txt", old);
  std::string error;
  ASSERT_TRUE(SeedWorkDir(bundled.path(), home.path(), error)) << error;
  EXPECT_EQ(fs::last_write_time(home.path() / "TLE_comp.txt"), old);
}

TEST_F(SeedWorkDirTest, APartialCopyLeftByAnInterruptedRunIsReplaced) {
  home.Write("TLE.txt.part", "bundled pre");
  std::string error;
  ASSERT_TRUE(SeedWorkDir(bundled.path(), home.path(), error)) << error;
  EXPECT_EQ(Contents(home.path() / "TLE.txt"), "bundled presets\n");
  for (const auto& entry : fs::directory_iterator(home.path()))
    EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

TEST_F(SeedWorkDirTest, KeepsFilesTheWorkingDirectoryAlreadyHas) {
  const fs::path work = home.path();
  home.Write("TLE_comp.txt", "downloaded catalogue\n");
  home.Write("n4vex$20220720123456.txt", "a report\n");
  std::string error;
  ASSERT_TRUE(SeedWorkDir(bundled.path(), work, error)) << error;
  EXPECT_EQ(Contents(work / "TLE_comp.txt"), "downloaded catalogue\n");
  EXPECT_EQ(Contents(work / "n4vex$20220720123456.txt"), "a report\n");
  EXPECT_EQ(Contents(work / "TLE.txt"), "bundled presets\n");
}

TEST_F(SeedWorkDirTest, SkipsFoldersOfTheBundle) {
  fs::create_directory(bundled.path() / "images");
  std::string error;
  ASSERT_TRUE(SeedWorkDir(bundled.path(), home.path(), error)) << error;
  EXPECT_FALSE(fs::exists(home.path() / "images"));
}

TEST_F(SeedWorkDirTest, AMissingBundleFailsWithItsName) {
  std::string error;
  EXPECT_FALSE(SeedWorkDir(bundled.path() / "absent", home.path() / "work", error));
  EXPECT_NE(error.find((bundled.path() / "absent").string()), std::string::npos) << error;
}

TEST_F(SeedWorkDirTest, AWorkingDirectoryThatIsAFileFails) {
  const fs::path work = home.Write("n4vex", "a file");
  std::string error;
  EXPECT_FALSE(SeedWorkDir(bundled.path(), work, error));
  EXPECT_NE(error.find(work.string()), std::string::npos) << error;
}

// Under a file-size limit the copy fails with the system's reason for it, and leaves no part
// behind. (The program ignores SIGXFSZ, as this test does, so that the write fails instead of
// ending the process.)
TEST_F(SeedWorkDirTest, AFileSizeLimitIsToldAsSuch) {
  bundled.Write("TLE.txt", std::string(4096, 'x'));
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit limited = old;
  limited.rlim_cur = 1024;
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  std::string error;
  const bool seeded = SeedWorkDir(bundled.path(), home.path(), error);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(seeded);
  EXPECT_EQ(error, (home.path() / "TLE.txt").string() + ": File too large");
  for (const auto& entry : fs::directory_iterator(home.path()))
    EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

}  // namespace
}  // namespace n4
