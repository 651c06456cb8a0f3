#pragma once
// The language of the program's texts. The Japanese texts are the program's own: each is
// written in Japanese where it is made and passed through Tr, which gives it in the language
// in use. The other languages come from gettext message catalogues (po/<code>.po, compiled by
// msgfmt to <translations>/<code>.mo) whose keys are the Japanese texts, so the code that
// makes a text needs no toolkit and the Japanese interface is the texts themselves.
//
// A text with values in it takes them as %1, %2, ... ("新しいﾊﾞｰｼﾞｮﾝ(%1)があります。"), so that a
// translation may place them where its own wording needs them.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/WindowSystem.h"

namespace n4 {

enum class Language { Japanese, English };

// "ja" or "en"; nothing for any other text.
std::optional<Language> ParseLanguage(std::string_view code);
const char* LanguageCode(Language language);

// The language the locale settings choose, read as gettext reads them: the messages locale is
// the first non-empty of LC_ALL, LC_MESSAGES and LANG; none, C and POSIX (C.UTF-8 too) are
// Japanese, the program's own language. Otherwise the entries of LANGUAGE (a colon-separated
// list) and then the locale's name are taken in turn: the first that is Japanese ("ja",
// "ja_JP", ...) or English decides; any other language is English.
Language LanguageFromLocale(const EnvironmentLookup& getenv);

// Japanese texts and their translations.
using MessageCatalogue = std::unordered_map<std::string, std::string>;

// Reads a compiled gettext catalogue (.mo, either byte order). The entry with the empty key
// (the catalogue's header) is left out. Nothing, with a one-line reason, when the file cannot
// be read or is not a catalogue: one over 16 MB, a short header, tables or strings (with their
// NUL byte) past the end, or two strings sharing bytes; the strings it keeps thus add up to
// less than the file.
std::optional<MessageCatalogue> ReadMessageCatalogue(const std::filesystem::path& file, std::string& error);

// The catalogue file of a language in the folder of the translations; empty for Japanese.
std::filesystem::path CatalogueFile(const std::filesystem::path& translations, Language language);

// Makes language the one Tr gives its texts in, its catalogue read from the folder of the
// translations. When the catalogue cannot be read the texts stay Japanese and error says why.
// Called once at start-up, before any text is made (tests switch back to Japanese).
bool UseLanguage(Language language, const std::filesystem::path& translations, std::string& error);
Language CurrentLanguage();

// The text in the language in use: the translation of the Japanese text, or the Japanese text
// itself (under Japanese, or when the catalogue has no translation of it).
std::string Tr(std::string_view japanese);
// The same with %1, %2, ... replaced by the values, in order.
std::string Tr(std::string_view japanese, std::initializer_list<std::string_view> values);

}  // namespace n4
