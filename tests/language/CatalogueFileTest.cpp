// The compiled catalogue reader on files made here byte by byte: a good one in either byte
// order is read, and a file that is not a catalogue (a bad magic number, a short header,
// tables or strings past its end, strings sharing bytes) is refused with a reason, so that a
// crafted file of a few kilobytes cannot make the reader copy its strings over and over.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/Language.h"

namespace n4 {
namespace {

namespace fs = std::filesystem;

// A catalogue as msgfmt lays it out: the 28-byte header, the table of the originals, the table
// of the translations (length and offset of each string), then the strings, each followed by a
// NUL byte. Numbers little-endian, or big-endian when bigEndian.
struct MoFile {
  std::string bytes;
  bool bigEndian = false;

  static constexpr std::uint32_t kOriginals = 28;
  std::uint32_t Translations(std::uint32_t count) const { return kOriginals + 8 * count; }

  std::uint32_t Get(std::size_t offset) const {
    std::uint32_t value = 0;
    for (int k = 0; k < 4; ++k) {
      const auto byte = static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(bigEndian ? 3 - k : k)]);
      value |= std::uint32_t{byte} << (8 * k);
    }
    return value;
  }
  void Put(std::size_t offset, std::uint32_t value) {
    for (int k = 0; k < 4; ++k)
      bytes[offset + static_cast<std::size_t>(bigEndian ? 3 - k : k)] = static_cast<char>(value >> (8 * k) & 0xff);
  }

  static MoFile Of(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian = false) {
    MoFile mo;
    mo.bigEndian = bigEndian;
    const auto count = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t strings = mo.Translations(count) + 8 * count;
    mo.bytes.assign(strings, '\0');
    mo.Put(0, 0x950412de);
    mo.Put(8, count);
    mo.Put(12, kOriginals);
    mo.Put(16, mo.Translations(count));
    for (int side = 0; side < 2; ++side) {
      for (std::uint32_t k = 0; k < count; ++k) {
        const std::string& text = side == 0 ? entries[k].first : entries[k].second;
        const std::uint32_t entry = (side == 0 ? kOriginals : mo.Translations(count)) + 8 * k;
        mo.Put(entry, static_cast<std::uint32_t>(text.size()));
        mo.Put(entry + 4, static_cast<std::uint32_t>(mo.bytes.size()));
        mo.bytes += text;
        mo.bytes += '\0';
      }
    }
    return mo;
  }
};

class CatalogueFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "n4vex-mo-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& bytes) {
    const fs::path file = dir_ / "en.mo";
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  fs::path dir_;
};

const std::vector<std::pair<std::string, std::string>> kEntries = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"経度が不正です。", "Invalid longitude."},
    {"通過なし", "No passes"},
};

TEST_F(CatalogueFile, AGoodCatalogueIsReadInEitherByteOrder) {
  for (const bool bigEndian : {false, true}) {
    std::string error;
    const auto catalogue = ReadMessageCatalogue(Write(MoFile::Of(kEntries, bigEndian).bytes), error);
    ASSERT_TRUE(catalogue) << error;
    EXPECT_EQ(catalogue->size(), 2u) << "the header entry is left out";
    EXPECT_EQ(catalogue->at("経度が不正です。"), "Invalid longitude.");
    EXPECT_EQ(catalogue->at("通過なし"), "No passes");
  }
}

struct Broken {
  const char* name;
  std::function<void(MoFile&)> damage;
  const char* reason;
};

TEST_F(CatalogueFile, AFileThatIsNotACatalogueIsRefusedWithItsReason) {
  const std::uint32_t second = MoFile::kOriginals + 8;  // the table entry of the second original
  const Broken cases[] = {
      {"bad magic number", [](MoFile& m) { m.Put(0, 0x12345678); }, "magic number"},
      {"empty file", [](MoFile& m) { m.bytes.clear(); }, "no header"},
      {"header cut short", [](MoFile& m) { m.bytes.resize(20); }, "no header"},
      {"count larger than the file", [](MoFile& m) { m.Put(8, 0x10000000); }, "tables go past"},
      {"a table past the end", [](MoFile& m) { m.Put(16, static_cast<std::uint32_t>(m.bytes.size())); },
       "tables go past"},
      {"an offset past the end",
       [second](MoFile& m) { m.Put(second + 4, static_cast<std::uint32_t>(m.bytes.size())); }, "past its end"},
      {"a length past the end", [second](MoFile& m) { m.Put(second, 0xfffffff0); }, "past its end"},
      {"a string without its NUL", [](MoFile& m) { m.bytes.pop_back(); }, "past its end"},
      {"two strings overlapping",
       [second](MoFile& m) {
         // The third original is the second one less its first byte.
         m.Put(second + 8, m.Get(second) - 1);
         m.Put(second + 12, m.Get(second + 4) + 1);
       },
       "share bytes"},
  };
  for (const Broken& c : cases) {
    MoFile mo = MoFile::Of(kEntries);
    c.damage(mo);
    std::string error;
    EXPECT_FALSE(ReadMessageCatalogue(Write(mo.bytes), error)) << c.name;
    EXPECT_NE(error.find("not a message catalogue"), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

TEST_F(CatalogueFile, EntriesPointingAtOneLongStringAreRefused) {
  // 2000 entries, keys of every length from 1 to 2000, all within one 2000-byte string: read
  // as they point, they would copy 6 MB out of a 34 KB file (the copies grow with the square
  // of the file's size: a 64 KB file gave a gigabyte).
  constexpr std::uint32_t kCount = 2000;
  MoFile mo = MoFile::Of({});
  mo.Put(8, kCount);
  mo.Put(16, mo.Translations(kCount));
  mo.bytes.resize(mo.Translations(kCount) + 8 * kCount, '\0');
  const auto text = static_cast<std::uint32_t>(mo.bytes.size());
  mo.bytes += std::string(kCount, 'x') + '\0';
  for (std::uint32_t k = 0; k < kCount; ++k) {
    mo.Put(MoFile::kOriginals + 8 * k, k + 1);
    mo.Put(MoFile::kOriginals + 8 * k + 4, text + kCount - (k + 1));
    mo.Put(mo.Translations(kCount) + 8 * k, kCount);
    mo.Put(mo.Translations(kCount) + 8 * k + 4, text);
  }
  std::string error;
  EXPECT_FALSE(ReadMessageCatalogue(Write(mo.bytes), error));
  EXPECT_NE(error.find("share bytes"), std::string::npos) << error;
}

TEST_F(CatalogueFile, ABrokenCatalogueLeavesTheProgramJapanese) {
  MoFile mo = MoFile::Of(kEntries);
  mo.Put(8, 0x10000000);
  Write(mo.bytes);
  std::string error;
  EXPECT_FALSE(UseLanguage(Language::English, dir_, error));
  EXPECT_NE(error.find((dir_ / "en.mo").string() + ": not a message catalogue"), std::string::npos) << error;
  EXPECT_EQ(CurrentLanguage(), Language::Japanese);
  EXPECT_EQ(Tr("経度が不正です。"), "経度が不正です。");
}

}  // namespace
}  // namespace n4
