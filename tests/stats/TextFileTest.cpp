// Report file output: code page 932 conversion and the replace-by-rename write.
// Code page 932 byte values from the JIS X 0208 / Windows-31J code chart (exact bytes).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/TextFile.h"

namespace n4 {
namespace {

namespace fs = std::filesystem;

// The texts are std::string and not character pointers, so that a row can also hold bytes that are
// not valid UTF-8.
struct Cp932Case {
  const char* name;
  std::string utf8;
  std::string expected;
};

class ToCp932Table : public ::testing::TestWithParam<Cp932Case> {};

// The result is optional, and reading an empty one would be undefined, so the ASSERT has to stop
// the test before the comparison.
TEST_P(ToCp932Table, GivesCodePageBytes) {
  const Cp932Case& c = GetParam();
  const std::optional<std::string> bytes = ToCp932(c.utf8);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, c.expected);
}

// The literal "a\xFF" "b" is split because b is a hexadecimal digit and would otherwise be read as
// part of the escape. \xE6\x97 are the first two of the three bytes of 日; the cut character gives
// one question mark, not one per byte.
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

// Each round adds 6 bytes of UTF-8 and expects 3 bytes back: two for 日 and a question mark for the
// euro sign. That makes 12000 bytes in and 6000 out, so multi-byte characters and replacements
// also meet the edges of a conversion done in pieces.
TEST(ToCp932, LongTextCrossesConversionBuffer) {
  std::string utf8;
  std::string expected;
  for (int k = 0; k < 2000; ++k) {
    utf8 += "日€";
    expected += "\x93\xFA?";
  }
  // A failed conversion turns into an empty text here and shows as a mismatch.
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
    // ReadOnlyDirectoryFails takes away the write permission. If it stops before giving it back,
    // the files in the directory could not be removed without this line.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Directory iteration leaves out "." and "..", so an untouched directory counts 0.
  int EntryCount() const { return static_cast<int>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator())); }

  fs::path dir_;
};

TEST_F(WriteFileAtomicallyTest, WritesExactBytesAndNothingElse) {
  // The explicit length keeps the zero byte, at which a string built from the bare literal would
  // end.
  const std::string bytes("\x93\xFA\x8E\x9E\r\n\0end", 9);
  // A successful write has to empty the text left by an earlier failure, which the check for ""
  // shows.
  std::string error = "stale";
  ASSERT_TRUE(WriteFileAtomically(dir_ / "report.txt", bytes, error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(Read(dir_ / "report.txt"), bytes);
  EXPECT_EQ(EntryCount(), 1) << "temporary file left behind";
}

// The first version is longer, so writing over it without cutting it off would leave its tail
// behind.
TEST_F(WriteFileAtomicallyTest, ReplacesExistingFile) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir_ / "report.txt", "a much longer first version\r\n", error));
  ASSERT_TRUE(WriteFileAtomically(dir_ / "report.txt", "second\r\n", error));
  EXPECT_EQ(Read(dir_ / "report.txt"), "second\r\n");
  EXPECT_EQ(EntryCount(), 1);
}

TEST_F(WriteFileAtomicallyTest, NewFileGetsUsualPermissions) {
  // The usual mode is 0666 less the umask, here 0644. A file made by mkstemp starts as 0600, so a
  // writer using it has to widen the mode. The umask belongs to the whole process; it is put back
  // before the first ASSERT, which could leave the test early.
  const mode_t mask = ::umask(022);
  std::string error;
  const bool written = WriteFileAtomically(dir_ / "report.txt", "x", error);
  ::umask(mask);
  ASSERT_TRUE(written) << error;
  struct stat info {};
  ASSERT_EQ(::stat((dir_ / "report.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// A path that runs through a regular file cannot be opened. The one remaining entry is "plain",
// with its content unchanged.
TEST_F(WriteFileAtomicallyTest, ParentIsARegularFileFails) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir_ / "plain", "x", error));
  EXPECT_FALSE(WriteFileAtomically(dir_ / "plain" / "report.txt", "data", error));
  EXPECT_NE(error, "");
  EXPECT_EQ(EntryCount(), 1);
  EXPECT_EQ(Read(dir_ / "plain"), "x");
}

// Missing folders are not created on the way to the target.
TEST_F(WriteFileAtomicallyTest, MissingDirectoryFails) {
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir_ / "missing" / "report.txt", "data", error));
  EXPECT_NE(error, "");
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// A file cannot be renamed over a directory, so the failure may come after the bytes are written.
// The count of 1 is the directory itself and shows that no temporary file stayed.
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
  // Read and execute still allow listing and entering the directory, but no new entry can be made
  // in it.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir_ / "report.txt", "data", error));
  EXPECT_NE(error, "");
  // Permission is given back before the count, and TearDown then has nothing left to repair.
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(EntryCount(), 0);
}

// What a save's name stands for keeps its kind: the row's setup makes the target in dir and
// returns the name to save to; check looks at what the save left.
struct TargetRow {
  const char* name;
  // Runs after old.txt has been written and may move or link it. The returned name is the one
  // handed to WriteFileAtomically.
  std::function<fs::path(const fs::path& dir)> setup;
  bool saved;
  // Compared exactly, and empty for rows that succeed, so a successful save must also leave no
  // error text.
  const char* reason;  // the error of a save that is refused
  // Runs for refused saves too, to show that the target kept its kind and that no extra name
  // appeared.
  std::function<void(const fs::path& dir)> check;
};

// GoogleTest finds this by argument lookup and prints the row's name; otherwise it would dump the
// bytes of the struct and its function objects.
void PrintTo(const TargetRow& row, std::ostream* os) { *os << row.name; }

// lstat describes a link itself where stat would follow it, and that is how the rows tell a kept
// link from one replaced by a file. The word struct is needed because a function has the same
// name.
struct stat Lstat(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

// A free function because the lambdas of the table are not members of the fixture and cannot reach
// its protected Read.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names left in dir, sorted (a temporary file left behind shows here).
std::vector<std::string> Names(const fs::path& dir) {
  // Directory order is not specified, so the names are sorted to compare with a fixed list.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

using Strings = std::vector<std::string>;

// The base fixture already derives from Test, so just the parameter interface is added;
// TestWithParam would bring in Test a second time.
class SaveTargets : public WriteFileAtomicallyTest, public ::testing::WithParamInterface<TargetRow> {};

TEST_P(SaveTargets, KeepTheirKind) {
  const TargetRow& row = GetParam();
  std::ofstream(dir_ / "old.txt") << "old\r\n";
  const fs::path name = row.setup(dir_);
  std::string error;
  EXPECT_EQ(WriteFileAtomically(name, "new\r\n", error), row.saved) << error;
  EXPECT_EQ(error, row.reason);
  // The refused rows leave old.txt where it was, and its content must be untouched. Successful
  // rows may have moved or rewritten it and look at it in their own check.
  if (!row.saved) {
    EXPECT_EQ(ReadAll(dir_ / "old.txt"), "old\r\n");
  }
  row.check(dir_);
}

const TargetRow kTargetRows[] = {
    {"RegularFile", [](const fs::path& d) { return d / "old.txt"; }, true, "",
     [](const fs::path& d) {
       EXPECT_EQ(ReadAll(d / "old.txt"), "new\r\n");
       EXPECT_EQ(Names(d), (Strings{"old.txt"}));
     }},
    {"LinkToAFile",
     [](const fs::path& d) {
       fs::create_directory(d / "real");
       fs::rename(d / "old.txt", d / "real" / "old.txt");
       // A relative link target is resolved from the folder of the link, not from the working
       // directory. The new file has to arrive in real/, and neither folder may keep a temporary
       // file.
       fs::create_symlink("real/old.txt", d / "link.txt");
       return d / "link.txt";
     },
     true, "",
     [](const fs::path& d) {
       EXPECT_TRUE(S_ISLNK(Lstat(d / "link.txt").st_mode));
       EXPECT_EQ(fs::read_symlink(d / "link.txt"), "real/old.txt");
       EXPECT_EQ(ReadAll(d / "real" / "old.txt"), "new\r\n");
       EXPECT_EQ(Names(d), (Strings{"link.txt", "real"}));
       EXPECT_EQ(Names(d / "real"), (Strings{"old.txt"}));
     }},
    {"ChainOfLinksKeepsTheFilesMode",
     [](const fs::path& d) {
       // 0600 differs from the 0644 that a new file gets under a umask of 022, so the check
       // notices a replacement that does not take over the old mode. The chain mixes an absolute
       // and a relative link.
       fs::permissions(d / "old.txt", fs::perms(0600));
       fs::create_symlink(d / "old.txt", d / "first");
       fs::create_symlink("first", d / "second");
       return d / "second";
     },
     true, "",
     [](const fs::path& d) {
       EXPECT_TRUE(S_ISLNK(Lstat(d / "first").st_mode));
       EXPECT_TRUE(S_ISLNK(Lstat(d / "second").st_mode));
       EXPECT_EQ(ReadAll(d / "old.txt"), "new\r\n");
       EXPECT_EQ(Lstat(d / "old.txt").st_mode & 07777, 0600u);
     }},
    {"LinkToNothingYetMakesItsFile",
     [](const fs::path& d) {
       // The target does not exist yet: the save creates made.txt beside the link and leaves the
       // link in place.
       fs::create_symlink("made.txt", d / "link.txt");
       return d / "link.txt";
     },
     true, "",
     [](const fs::path& d) {
       EXPECT_TRUE(S_ISLNK(Lstat(d / "link.txt").st_mode));
       EXPECT_EQ(ReadAll(d / "made.txt"), "new\r\n");
       EXPECT_EQ(Names(d), (Strings{"link.txt", "made.txt", "old.txt"}));
     }},
    {"LinkIntoAMissingFolderFails",
     [](const fs::path& d) {
       // Here the folder of the link's target is missing, so nothing can be created and the link
       // stays dangling.
       fs::create_symlink("missing/made.txt", d / "link.txt");
       return d / "link.txt";
     },
     false, "No such file or directory",
     [](const fs::path& d) {
       EXPECT_TRUE(S_ISLNK(Lstat(d / "link.txt").st_mode));
       EXPECT_EQ(Names(d), (Strings{"link.txt", "old.txt"}));
     }},
    {"LinkLoopFails",
     [](const fs::path& d) {
       // a and b point at each other, so following them never reaches a file and the system's
       // limit on links ends the search.
       fs::create_symlink("b", d / "a");
       fs::create_symlink("a", d / "b");
       return d / "a";
     },
     false, "Too many levels of symbolic links",
     [](const fs::path& d) { EXPECT_EQ(Names(d), (Strings{"a", "b", "old.txt"})); }},
    {"DirectoryIsRefused",
     [](const fs::path& d) {
       fs::create_directory(d / "folder");
       return d / "folder";
     },
     false, "Is a directory",
     [](const fs::path& d) {
       EXPECT_TRUE(fs::is_directory(d / "folder"));
       EXPECT_EQ(Names(d), (Strings{"folder", "old.txt"}));
     }},
    {"LinkToADirectoryIsRefused",
     [](const fs::path& d) {
       fs::create_directory(d / "folder");
       // The save has to follow the link to see that it leads to a directory. The check also looks
       // inside the folder, so a file dropped there would be noticed.
       fs::create_directory_symlink("folder", d / "link");
       return d / "link";
     },
     false, "Is a directory",
     [](const fs::path& d) {
       EXPECT_TRUE(fs::is_empty(d / "folder"));
       EXPECT_EQ(Names(d), (Strings{"folder", "link", "old.txt"}));
     }},
    {"SocketIsRefused",
     [](const fs::path& d) {
       const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
       sockaddr_un address{};
       address.sun_family = AF_UNIX;
       const std::string path = (d / "socket").string();
       // sun_path is a short fixed array; snprintf cuts a longer path and still ends it with a
       // zero byte.
       std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
       // Binding creates the socket's name in the file system, and that name remains after the
       // descriptor is closed.
       EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
       ::close(fd);
       return d / "socket";
     },
     false, "not a file, a pipe or a character device",
     [](const fs::path& d) {
       EXPECT_TRUE(S_ISSOCK(Lstat(d / "socket").st_mode));
       EXPECT_EQ(Names(d), (Strings{"old.txt", "socket"}));
     }},
    // /dev/null itself where the test may not make a device (a user cannot replace it
    // either); the superuser makes one of its own, so that a wrong save harms nothing.
    {"CharacterDevice",
     [](const fs::path& d) {
       if (::geteuid() != 0) return fs::path("/dev/null");
       EXPECT_EQ(::mknod((d / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
       return d / "null";
     },
     true, "",
     [](const fs::path& d) {
       // Repeats the choice made in setup, because check receives just the directory.
       const fs::path device = ::geteuid() == 0 ? d / "null" : fs::path("/dev/null");
       const struct stat info = Lstat(device);
       EXPECT_TRUE(S_ISCHR(info.st_mode));
       EXPECT_EQ(info.st_rdev, ::makedev(1, 3));
       EXPECT_EQ(ReadAll(device), "");
       // The superuser's own device stands beside old.txt and makes 2 names; with /dev/null there
       // is just old.txt.
       EXPECT_EQ(Names(d).size(), ::geteuid() == 0 ? 2u : 1u);
     }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, SaveTargets, ::testing::ValuesIn(kTargetRows),
                         [](const ::testing::TestParamInfo<TargetRow>& row) { return row.param.name; });

// A named pipe with a reader thread. A second name of the pipe, in a folder of its own, lets
// the test end a reader left waiting by a save that did not open the pipe.
class NamedPipeTest : public WriteFileAtomicallyTest {
 protected:
  void SetUp() override {
    // The base has to run first because it creates dir_, in which the pipe is made.
    WriteFileAtomicallyTest::SetUp();
    pipe_ = dir_ / "passes.csv";
    fs::create_directory(dir_ / "keep");
    ASSERT_EQ(::mkfifo(pipe_.c_str(), 0600), 0);
    // A hard link names the same pipe, so it still leads to the waiting reader if a save replaces
    // the first name.
    fs::create_hard_link(pipe_, dir_ / "keep" / "pipe");
  }
  // Opening a pipe for reading waits for a writer, so this runs in a thread of its own. It stops
  // once it has at least most bytes, or at the end of data when the last writer has closed. A
  // single read can bring up to 4096 bytes, so more than most may arrive.
  void Read(std::size_t most) {
    reader_ = std::thread([this, most] {
      const int fd = ::open(pipe_.c_str(), O_RDONLY);
      char buffer[4096];
      ssize_t n = 0;
      while (received_.size() < most && (n = ::read(fd, buffer, sizeof buffer)) > 0)
        received_.append(buffer, static_cast<std::size_t>(n));
      ::close(fd);
    });
  }
  void Join() {
    // Opening and closing the write side gives a reader that is still waiting an end of data. With
    // O_NONBLOCK the open fails instead of hanging when no reader is left, and then there is just
    // the thread to join.
    const int unblock = ::open((dir_ / "keep" / "pipe").c_str(), O_WRONLY | O_NONBLOCK);
    if (unblock >= 0) ::close(unblock);
    reader_.join();
  }
  fs::path pipe_;
  std::thread reader_;
  // Filled by the reader thread without a lock, so a test may look at it just after Join.
  std::string received_;
};

// The bytes go through the pipe to its reader; it stays a pipe and no temporary file appears.
TEST_F(NamedPipeTest, IsWrittenIntoForItsReader) {
  // No limit: the reader goes on until the save closes the pipe. If the save left it open, Join
  // would not return.
  Read(SIZE_MAX);
  std::string error;
  const std::string bytes(200000, 'x');  // more than a pipe holds
  // An EXPECT and not an ASSERT, because Join has to run in either case: destroying a thread that
  // was not joined ends the program.
  EXPECT_TRUE(WriteFileAtomically(pipe_, bytes, error)) << error;
  Join();
  EXPECT_EQ(received_, bytes);
  EXPECT_TRUE(S_ISFIFO(Lstat(pipe_).st_mode));
  EXPECT_EQ(Names(dir_), (Strings{"keep", "passes.csv"}));
}

// A reader that goes away makes the save fail with the reason, and the process lives on.
TEST_F(NamedPipeTest, WhoseReaderLeavesFails) {
  // The reader leaves after its first 16 bytes or more, while the save still has most of its
  // 1048576 bytes to write, more than a pipe usually holds.
  Read(16);
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(pipe_, std::string(1 << 20, 'x'), error));
  Join();
  EXPECT_EQ(error, "Broken pipe");
  sigset_t pending;
  ::sigpending(&pending);
  // Writing to a pipe without a reader raises SIGPIPE. Blocking the signal is not enough: one left
  // pending would strike as soon as it is unblocked.
  EXPECT_FALSE(::sigismember(&pending, SIGPIPE));
  EXPECT_TRUE(S_ISFIFO(Lstat(pipe_).st_mode));
}

// /dev/stdout and its kind name a descriptor of the process: the bytes go into it where it
// stands, so a file opened for appending keeps what it had and the pipe gets them.
TEST_F(WriteFileAtomicallyTest, OwnDescriptorsAreWrittenIntoAsOpened) {
  const fs::path log = dir_ / "log.txt";
  {
    // The inner block closes the stream, so its text is in the file before the descriptor is
    // opened.
    std::ofstream(log) << "earlier\n";
  }
  // O_APPEND belongs to this open descriptor, so bytes written into it land behind "earlier".
  // Replacing the file by rename would lose that line.
  const int appending = ::open(log.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(appending, 0);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // A link in the test directory that leads to a descriptor: the save has to follow it and still
  // write into the pipe, leaving the link as it is.
  fs::create_symlink("/dev/fd/" + std::to_string(ends[1]), dir_ / "to-pipe");
  std::string error;
  EXPECT_TRUE(WriteFileAtomically("/dev/fd/" + std::to_string(appending), "new\r\n", error)) << error;
  EXPECT_TRUE(WriteFileAtomically("/proc/self/fd/" + std::to_string(appending), "more\r\n", error)) << error;
  // Seven bytes fit into the pipe's buffer, so no reader thread is needed and the text is read
  // back afterwards.
  EXPECT_TRUE(WriteFileAtomically(dir_ / "to-pipe", "piped\r\n", error)) << error;
  ::close(appending);
  ::close(ends[1]);
  EXPECT_EQ(ReadAll(log), "earlier\nnew\r\nmore\r\n");
  // Sixteen zero bytes for seven of text, so the array always ends in a zero when it becomes a
  // string.
  char got[16] = {};
  EXPECT_EQ(::read(ends[0], got, sizeof got), 7);
  EXPECT_EQ(std::string(got), "piped\r\n");
  ::close(ends[0]);
  EXPECT_TRUE(S_ISLNK(Lstat(dir_ / "to-pipe").st_mode));
  EXPECT_EQ(Names(dir_), (Strings{"log.txt", "to-pipe"}));
}

class LongFileNames : public WriteFileAtomicallyTest, public ::testing::WithParamInterface<std::size_t> {};

// Names up to the file system's limit of 255 bytes are written (the temporary file beside
// them has a short name of its own); a longer one fails with the system's reason and
// leaves nothing.
TEST_P(LongFileNames, WrittenUpToTheLimit) {
  const std::size_t length = GetParam();
  // The extension takes 4 of the bytes, so the whole name has exactly the wanted length: 251
  // letters and ".txt" make 255.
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
    // Even the temporary file must be gone, or never made, when the final name is refused.
    EXPECT_EQ(EntryCount(), 0);
  }
}

// At 255 there is no room for even one more byte, so a temporary name built by adding to the
// target's name would fail there; 256 is the first length that is refused.
INSTANTIATE_TEST_SUITE_P(Lengths, LongFileNames, ::testing::Values(200, 247, 248, 250, 255, 256),
                         [](const auto& row) { return std::to_string(row.param) + "_bytes"; });

}  // namespace
}  // namespace n4
