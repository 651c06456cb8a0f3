// Finding the bundled files and the companions from the program's own folder.

#include "app/BundleLocation.h"

#include <gtest/gtest.h>

#include "TempFiles.h"

namespace n4 {
namespace {

namespace fs = std::filesystem;

// Checks how LocateBundle turns the program's folder into the folders of work files, images,
// translations and companions. The table rows cover the installed layout, where a prefix is
// derived from the program's folder and the other folders hang below it. The two BuildTreeLayout
// tests use real temporary folders, because there the outcome depends on what lies beside the
// program.
struct InstalledCase {
  const char* name;
  const char* programDir;
  // Program, data and companion folders relative to the prefix, in that order; the rows with {}
  // expect bin, share and libexec.
  InstallDirs dirs;
  const char* workFiles;
  const char* images;
  const char* companions;
};

class InstalledLayout : public ::testing::TestWithParam<InstalledCase> {};

TEST_P(InstalledLayout, FollowsThePrefixOfTheProgram) {
  const auto& c = GetParam();
  const BundleLocation found = LocateBundle(c.programDir, c.dirs);
  EXPECT_EQ(found.workFiles, fs::path(c.workFiles));
  EXPECT_EQ(found.images, fs::path(c.images));
  EXPECT_EQ(found.companions, fs::path(c.companions));
  // Translations need no column of their own: they are the sibling of images, so
  // /usr/share/n4vex/images gives /usr/share/n4vex/translations.
  EXPECT_EQ(found.translations, fs::path(c.images).parent_path() / "translations");
}

// The prefix is found by dropping as many levels as the program folder setting has, whatever they
// are called: arch/bin takes two off /opt/n4/arch/bin, while the default takes one off
// /opt/n4/programs, both leaving /opt/n4. Row names become part of the test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, InstalledLayout,
    ::testing::Values(
        InstalledCase{"system", "/usr/bin", {}, "/usr/share/n4vex/workdir", "/usr/share/n4vex/images",
                      "/usr/libexec/n4vex"},
        InstalledCase{"trailing_slash", "/usr/local/bin/", {}, "/usr/local/share/n4vex/workdir",
                      "/usr/local/share/n4vex/images", "/usr/local/libexec/n4vex"},
        InstalledCase{"staging_directory", "/tmp/stage/usr/bin", {}, "/tmp/stage/usr/share/n4vex/workdir",
                      "/tmp/stage/usr/share/n4vex/images", "/tmp/stage/usr/libexec/n4vex"},
        InstalledCase{"dotted_path", "/opt/x/../n4/bin/.", {}, "/opt/n4/share/n4vex/workdir",
                      "/opt/n4/share/n4vex/images", "/opt/n4/libexec/n4vex"},
        InstalledCase{"other_folders", "/usr/games", {"games", "share", "lib"}, "/usr/share/n4vex/workdir",
                      "/usr/share/n4vex/images", "/usr/lib/n4vex"},
        InstalledCase{"two_level_bin", "/opt/n4/arch/bin", {"arch/bin", "share", "libexec"},
                      "/opt/n4/share/n4vex/workdir", "/opt/n4/share/n4vex/images", "/opt/n4/libexec/n4vex"},
        InstalledCase{"folder_not_named_bin", "/opt/n4/programs", {}, "/opt/n4/share/n4vex/workdir",
                      "/opt/n4/share/n4vex/images", "/opt/n4/libexec/n4vex"}),
    [](const ::testing::TestParamInfo<InstalledCase>& row) { return std::string(row.param.name); });

TEST(BuildTreeLayout, BundledFilesBesideTheProgramWin) {
  // A build tree that happens to sit in a folder named bin: the workdir/ beside the
  // executable decides, not the folder's name.
  testing::TempDir dir;
  const fs::path bin = dir.path() / "bin";
  // Only workdir is created; images and translations are expected beside it although they do not
  // exist.
  fs::create_directories(bin / "workdir");
  const BundleLocation found = LocateBundle(bin);
  EXPECT_EQ(found.workFiles, bin / "workdir");
  EXPECT_EQ(found.images, bin / "images");
  EXPECT_EQ(found.companions, bin);
  EXPECT_EQ(found.translations, bin / "translations");
}

TEST(BuildTreeLayout, AFileNamedWorkdirIsNotABuildTree) {
  testing::TempDir dir;
  const fs::path bin = dir.path() / "bin";
  fs::create_directories(bin);
  dir.Write("bin/workdir", "");
  // Companions tell the layouts apart: a build tree would give bin itself, the installed layout
  // gives libexec/n4vex under bin's parent.
  EXPECT_EQ(LocateBundle(bin).companions, dir.path() / "libexec" / "n4vex");
}

}  // namespace
}  // namespace n4
