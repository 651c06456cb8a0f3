// Every Japanese text of the program has its English translation in the catalogue: the
// program's sources are read for their string literals, and each one with Japanese in it
// must be a key of the compiled English catalogue (po/en.po), unless it is one of the texts
// that stay Japanese in every language (below). A failure lists the texts to add, as lines
// for po/en.po.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Language.h"
#include "support/JapaneseText.h"

namespace n4 {
namespace {

namespace fs = std::filesystem;

// Files whose Japanese texts are the saved reports' (a file format people and scripts read):
// they stay Japanese under every language.
const char* const kJapaneseFiles[] = {"src/search/SearchReport.cpp", "src/app/ReportText.cpp"};

// Texts that are not shown as words: the design's font names, and the keys of the update
// record the companions write and the program reads.
const char* const kJapaneseTexts[] = {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "人工衛星の軌道要素(TLE)", "人工衛星の軌道(n4-vex)"};

struct Literal {
  std::string text;   // as the program holds it (escapes resolved, adjacent literals joined)
  std::string where;  // file:line
};

char Unescaped(char c) {
  switch (c) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case '0': return '\0';
    default: return c;  // \\ \" \'
  }
}

// The string literals of a C++ source, comments and character literals passed over.
std::vector<Literal> Literals(const std::string& src, const std::string& file) {
  std::vector<Literal> out;
  int line = 1;
  bool joining = false;  // the last token was a literal: the next one continues it
  for (std::size_t k = 0; k < src.size(); ++k) {
    const char c = src[k];
    if (c == '\n') ++line;
    if (c == '/' && k + 1 < src.size() && src[k + 1] == '/') {
      while (k < src.size() && src[k] != '\n') ++k;
      ++line;
      continue;
    }
    if (c == '/' && k + 1 < src.size() && src[k + 1] == '*') {
      const auto end = src.find("*/", k + 2);
      line += static_cast<int>(std::count(src.begin() + static_cast<long>(k), src.begin() + static_cast<long>(end), '\n'));
      k = end + 1;
      continue;
    }
    if (c == '\'' && !(k > 0 && std::isalnum(static_cast<unsigned char>(src[k - 1])))) {
      for (++k; k < src.size() && src[k] != '\''; ++k)
        if (src[k] == '\\') ++k;
      joining = false;
      continue;
    }
    if (c == '"') {
      std::string text;
      const int startLine = line;
      if (k > 0 && src[k - 1] == 'R') {
        const auto open = src.find('(', k);
        std::string close = ")";
        close.append(src, k + 1, open - k - 1).append("\"");
        const auto end = src.find(close, open);
        text = src.substr(open + 1, end - open - 1);
        line += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        k = end + close.size() - 1;
      } else {
        for (++k; k < src.size() && src[k] != '"'; ++k) text += src[k] == '\\' ? Unescaped(src[++k]) : src[k];
      }
      if (joining) out.back().text += text;
      else out.push_back({text, file + ":" + std::to_string(startLine)});
      joining = true;
      continue;
    }
    if (!std::isspace(static_cast<unsigned char>(c))) joining = false;
  }
  return out;
}

// Any text beyond ASCII is taken as one to translate: a sign such as "°" or "●" in a text is
// passed on by its translation.
bool BeyondAscii(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// A text as a .po string: "..." with its escapes.
std::string PoString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '"' || c == '\\') out += std::string("\\") + c;
    else out += c;
  }
  return out + "\"";
}

// The Japanese texts the program can show, with where each stands.
std::map<std::string, std::string> ProgramTexts() {
  const fs::path root = N4VEX_SOURCE_DIR;
  std::map<std::string, std::string> texts;
  for (const char* folder : {"src", "companions"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string file = entry.path().lexically_relative(root).string();
      if (std::find(std::begin(kJapaneseFiles), std::end(kJapaneseFiles), file) != std::end(kJapaneseFiles)) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      for (const Literal& literal : Literals(bytes.str(), file)) {
        if (!BeyondAscii(literal.text)) continue;
        if (std::find(std::begin(kJapaneseTexts), std::end(kJapaneseTexts), literal.text) != std::end(kJapaneseTexts))
          continue;
        texts.emplace(literal.text, literal.where);
      }
    }
  }
  return texts;
}

MessageCatalogue English() {
  std::string error;
  auto catalogue = ReadMessageCatalogue(fs::path(N4VEX_TRANSLATIONS) / "en.mo", error);
  if (!catalogue) ADD_FAILURE() << error;
  return catalogue.value_or(MessageCatalogue{});
}

// The %1, %2, ... of a text.
std::multiset<std::string> Placeholders(const std::string& text) {
  std::multiset<std::string> found;
  for (std::size_t k = 0; k + 1 < text.size(); ++k)
    if (text[k] == '%' && text[k + 1] >= '1' && text[k + 1] <= '9') found.insert(text.substr(k, 2));
  return found;
}

TEST(EnglishCatalogue, TranslatesEveryJapaneseTextOfTheProgram) {
  const auto texts = ProgramTexts();
  ASSERT_GT(texts.size(), 50u) << "the sources were not found";
  const MessageCatalogue english = English();
  std::string missing;
  for (const auto& [text, where] : texts) {
    const auto found = english.find(text);
    if (found == english.end() || found->second.empty())
      missing += "#: " + where + "\nmsgid " + PoString(text) + "\nmsgstr \"\"\n\n";
  }
  EXPECT_TRUE(missing.empty()) << "texts without an English translation; add them to po/en.po:\n\n" << missing;
}

TEST(EnglishCatalogue, HoldsOnlyTheProgramsTextsWithTheirValues) {
  const auto texts = ProgramTexts();
  for (const auto& [key, english] : English()) {
    EXPECT_TRUE(texts.count(key)) << "po/en.po: " << PoString(key) << " is no longer a text of the program";
    EXPECT_EQ(Placeholders(key), Placeholders(english)) << "po/en.po: " << PoString(key) << " -> " << PoString(english);
    EXPECT_FALSE(test::HasJapanese(english)) << "po/en.po: " << PoString(english) << " is not English";
  }
}

TEST(EnglishCatalogue, TheSourceReaderFindsTextsAsTheCompilerJoinsThem) {
  const std::string src =
      "// \"コメント\"\n/* \"注\" */ char q = '\"'; f(\"一\\r\\n\"\n  \"二\"); g(R\"x(生\"の)x\"); h(\"x\");";
  const auto found = Literals(src, "f.cpp");
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].text, "一\r\n二");
  EXPECT_EQ(found[0].where, "f.cpp:2");
  EXPECT_EQ(found[1].text, "生\"の");
  EXPECT_EQ(found[2].text, "x");
}

}  // namespace
}  // namespace n4
