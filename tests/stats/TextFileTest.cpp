// Report file output: code page 932 conversion and the replace-by-rename write.
// Code page 932 byte values from the JIS X 0208 / Windows-31J code chart (exact bytes).

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/TextFile.h"

namespace n4 {
namespace {

namespace fs = std::filesystem;

struct Cp932Case {
  const char* name;
  std::string utf8;
  std::string expected;
};

class ToCp932Table : public ::testing::TestWithParam<Cp932Case> {};

TEST_P(ToCp932Table, GivesCodePageBytes) {
  const Cp932Case& c = GetParam();
  const std::optional<std::string> bytes = ToCp932(c.utf8);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, c.expected);
}

const Cp932Case kCp932Cases[] = {
    {"DateHeading", "日時  ", "\x93\xFA\x8E\x9E  "},
    {"AsciiUnchanged", "abc 123\r\n", "abc 123\r\n"},
    {"Satellite", "衛星", "\x89\x71\x90\xAF"},
    {"DegreeSign", "°", "\x81\x8B"},
    {"HalfWidthKatakana", "ﾌｧｲﾙ", "\xCC\xA7\xB2\xD9"},
    {"WaveDash", "〜", "\x81\x60"},
    {"UnencodableBecomesQuestionMark", "a€b", "a?b"},
    {"InvalidByteBecomesQuestionMark", std::string("a\xFF" "b"), "a?b"},
    {"CutSequenceAtEnd", std::string("a\xE6\x97"), "a?"},
    {"Empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Texts, ToCp932Table, ::testing::ValuesIn(kCp932Cases),
                         [](const ::testing::TestParamInfo<Cp932Case>& row) { return row.param.name; });

TEST(ToCp932, LongTextCrossesConversionBuffer) {
  std::string utf8;
  std::string expected;
  for (int k = 0; k < 2000; ++k) {
    utf8 += "日€";
    expected += "\x93\xFA?";
  }
  EXPECT_EQ(ToCp932(utf8).value_or(""), expected);
}

class WriteFileAtomicallyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "n4vex-textfile-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  int EntryCount() const { return static_cast<int>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator())); }

  fs::path dir_;
};

TEST_F(WriteFileAtomicallyTest, WritesExactBytesAndNothingElse) {
  const std::string bytes("\x93\xFA\x8E\x9E\r\n\0end", 9);
  std::string error = "stale";
  ASSERT_TRUE(WriteFileAtomically(dir_ / "report.txt", bytes, error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(Read(dir_ / "report.txt"), bytes);
  EXPECT_EQ(EntryCount(), 1) << "temporary file left behind";
}

TEST_F(WriteFileAtomicallyTest, ReplacesExistingFile) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir_ / "report.txt", "a much longer first version\r\n", error));
  ASSERT_TRUE(WriteFileAtomically(dir_ / "report.txt", "second\r\n", error));
  EXPECT_EQ(Read(dir_ / "report.txt"), "second\r\n");
  EXPECT_EQ(EntryCount(), 1);
}

TEST_F(WriteFileAtomicallyTest, NewFileGetsUsualPermissions) {
  const mode_t mask = ::umask(022);
  std::string error;
  const bool written = WriteFileAtomically(dir_ / "report.txt", "x", error);
  ::umask(mask);
  ASSERT_TRUE(written) << error;
  struct stat info {};
  ASSERT_EQ(::stat((dir_ / "report.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(WriteFileAtomicallyTest, ParentIsARegularFileFails) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir_ / "plain", "x", error));
  EXPECT_FALSE(WriteFileAtomically(dir_ / "plain" / "report.txt", "data", error));
  EXPECT_NE(error, "");
  EXPECT_EQ(EntryCount(), 1);
  EXPECT_EQ(Read(dir_ / "plain"), "x");
}

TEST_F(WriteFileAtomicallyTest, MissingDirectoryFails) {
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir_ / "missing" / "report.txt", "data", error));
  EXPECT_NE(error, "");
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(WriteFileAtomicallyTest, TargetIsADirectoryFailsAndRemovesTemporary) {
  fs::create_directory(dir_ / "report.txt");
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir_ / "report.txt", "data", error));
  EXPECT_NE(error, "");
  EXPECT_TRUE(fs::is_directory(dir_ / "report.txt"));
  EXPECT_EQ(EntryCount(), 1) << "temporary file left behind";
}

TEST_F(WriteFileAtomicallyTest, ReadOnlyDirectoryFails) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir_ / "report.txt", "data", error));
  EXPECT_NE(error, "");
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(EntryCount(), 0);
}

class LongFileNames : public WriteFileAtomicallyTest, public ::testing::WithParamInterface<std::size_t> {};

// Names up to the file system's limit of 255 bytes are written (the temporary file beside
// them has a short name of its own); a longer one fails with the system's reason and
// leaves nothing.
TEST_P(LongFileNames, WrittenUpToTheLimit) {
  const std::size_t length = GetParam();
  const std::string name = std::string(length - 4, 'n') + ".txt";
  std::string error;
  const bool written = WriteFileAtomically(dir_ / name, "report\r\n", error);
  if (length <= 255) {
    EXPECT_TRUE(written) << error;
    EXPECT_EQ(Read(dir_ / name), "report\r\n");
    EXPECT_EQ(EntryCount(), 1) << "temporary file left behind";
  } else {
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "File name too long");
    EXPECT_EQ(EntryCount(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongFileNames, ::testing::Values(200, 247, 248, 250, 255, 256),
                         [](const auto& row) { return std::to_string(row.param) + "_bytes"; });

}  // namespace
}  // namespace n4
