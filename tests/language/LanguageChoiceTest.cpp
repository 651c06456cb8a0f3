// The language the locale settings choose, and the texts given in it.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/Language.h"

namespace n4 {
namespace {

// A variable missing from environment counts as unset, which is distinct from one present with an
// empty value; the rows below use both.
struct LocaleCase {
  const char* name;
  std::map<std::string, std::string> environment;
  Language expected;
};

TEST(LanguageChoice, FollowsTheLocaleSettingsAsGettextReadsThem) {
  using enum Language;
  // A locale and a LANGUAGE entry treat other languages differently: LANG=de_DE.UTF-8 alone gives
  // English, but "de" inside LANGUAGE is passed over. So "de:fr:ja:en" skips two entries and stops
  // at ja, while "de:fr" runs out and the choice falls back to LANG, here ja_JP.UTF-8. Under C,
  // LANGUAGE has no say at all.
  const LocaleCase cases[] = {
      {"nothing set", {}, Japanese},
      {"C", {{"LANG", "C"}}, Japanese},
      {"POSIX", {{"LANG", "POSIX"}}, Japanese},
      {"C.UTF-8", {{"LANG", "C.UTF-8"}}, Japanese},
      {"Japanese", {{"LANG", "ja_JP.UTF-8"}}, Japanese},
      {"Japanese, no region", {{"LANG", "ja"}}, Japanese},
      {"Japanese, EUC", {{"LANG", "ja_JP.eucJP"}}, Japanese},
      {"American", {{"LANG", "en_US.UTF-8"}}, English},
      {"British with modifier", {{"LANG", "en_GB@euro"}}, English},
      {"German", {{"LANG", "de_DE.UTF-8"}}, English},
      {"Brazilian", {{"LANG", "pt_BR"}}, English},
      {"LC_MESSAGES before LANG", {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, Japanese},
      {"LC_ALL before LC_MESSAGES", {{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, English},
      {"empty LC_ALL passed over", {{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, Japanese},
      {"LC_ALL=C over a Japanese LANG", {{"LC_ALL", "C"}, {"LANG", "ja_JP.UTF-8"}}, Japanese},
      {"LANGUAGE before the locale", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ja"}}, Japanese},
      {"LANGUAGE's first known language", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de:fr:ja:en"}}, Japanese},
      {"LANGUAGE of unknown languages only", {{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "de:fr"}}, Japanese},
      {"LANGUAGE with English first", {{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "en_GB:ja"}}, English},
      {"LANGUAGE passed over under C", {{"LANG", "C"}, {"LANGUAGE", "en"}}, Japanese},
      {"empty LANGUAGE entries", {{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "::"}}, English},
  };
  for (const LocaleCase& c : cases) {
    // Answers as getenv does, with null for an unset name, so the cases never touch the real
    // environment of the process. The returned pointer belongs to the map in c and holds as long
    // as that case does.
    const auto lookup = [&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(LanguageFromLocale(lookup), c.expected) << c.name;
  }
}

TEST(LanguageChoice, CodesOfTheCommandLineAndTheSettingsFile) {
  EXPECT_EQ(ParseLanguage("ja"), Language::Japanese);
  EXPECT_EQ(ParseLanguage("en"), Language::English);
  // Codes must match exactly: upper case, a region suffix or a full name is refused, though a
  // locale such as en_US.UTF-8 is accepted by LanguageFromLocale.
  for (const char* bad : {"", "EN", "en_US", "de", "japanese"}) EXPECT_FALSE(ParseLanguage(bad)) << bad;
  EXPECT_STREQ(LanguageCode(Language::English), "en");
  EXPECT_STREQ(LanguageCode(Language::Japanese), "ja");
}

// The language in use outlives a single test, so each test here must hand it back as Japanese.
class LanguageInUse : public ::testing::Test {
 protected:
  void TearDown() override {
    std::string error;
    UseLanguage(Language::Japanese, {}, error);
  }
};

TEST_F(LanguageInUse, EnglishTextsComeFromTheCatalogueWithTheirValuesPlaced) {
  std::string error;
  // An assertion, since without a loaded catalogue the lookups below would only return their keys.
  ASSERT_TRUE(UseLanguage(Language::English, N4VEX_TRANSLATIONS, error)) << error;
  EXPECT_EQ(CurrentLanguage(), Language::English);
  EXPECT_EQ(Tr("経度が不正です。"), "Invalid longitude.");
  // The key is looked up with %1 still in it; 2.5 goes into the translated text.
  EXPECT_EQ(Tr("新しいﾊﾞｰｼﾞｮﾝ(%1)があります。", {"2.5"}), "A new version (2.5) is available.");
  // A text the catalogue does not know stays as it is.
  EXPECT_EQ(Tr("未知の文"), "未知の文");
}

// No language is set here, so the test relies on the starting state or on the TearDown before it.
TEST_F(LanguageInUse, JapaneseTextsAreTheKeysThemselves) {
  EXPECT_EQ(CurrentLanguage(), Language::Japanese);
  EXPECT_EQ(Tr("経度が不正です。"), "経度が不正です。");
  EXPECT_EQ(Tr("%1 時 %2 分", {"6", "5"}), "6 時 5 分");
  // A percent sign not followed by a value's number stays.
  EXPECT_EQ(Tr("100% %3 %1", {"x"}), "100% %3 x");
}

TEST_F(LanguageInUse, AMissingOrBrokenCatalogueLeavesTheTextsJapanese) {
  std::string error;
  EXPECT_FALSE(UseLanguage(Language::English, "/nonexistent", error));
  EXPECT_NE(error.find("/nonexistent/en.mo"), std::string::npos) << error;
  EXPECT_EQ(CurrentLanguage(), Language::Japanese);
  EXPECT_EQ(Tr("経度が不正です。"), "経度が不正です。");
  // This file is a text source rather than a compiled catalogue, so the refusal comes from its
  // content, unlike the missing file above.
  EXPECT_FALSE(ReadMessageCatalogue(std::string(N4VEX_SOURCE_DIR) + "/po/en.po", error));
  EXPECT_NE(error.find("not a message catalogue"), std::string::npos) << error;
}

}  // namespace
}  // namespace n4
