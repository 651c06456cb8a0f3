#include "app/Language.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace n4 {
namespace {

// The catalogue in use; empty under Japanese.
struct InUse {
  Language language = Language::Japanese;
  MessageCatalogue catalogue;
};

InUse& Current() {
  static InUse inUse;
  return inUse;
}

// The language of a locale or LANGUAGE entry: "ja_JP.UTF-8" -> "ja", "en@quot" -> "en".
std::string_view LanguagePart(std::string_view name) { return name.substr(0, name.find_first_of("_.@")); }

bool IsCLocale(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.") || name.starts_with("POSIX.");
}

// The magic number of a compiled catalogue, as read in the file's own byte order.
constexpr std::uint32_t kMoMagic = 0x950412de;
constexpr std::uint32_t kMoMagicSwapped = 0xde120495;
// Magic, revision, count, the offsets of the two tables, the hash table's size and offset.
constexpr std::size_t kMoHeaderBytes = 28;
// Far larger than any catalogue of this program: a bigger file is not one.
constexpr std::uintmax_t kLargestCatalogue = 16 * 1024 * 1024;

}  // namespace

std::optional<Language> ParseLanguage(std::string_view code) {
  if (code == "ja") return Language::Japanese;
  if (code == "en") return Language::English;
  return std::nullopt;
}

const char* LanguageCode(Language language) { return language == Language::English ? "en" : "ja"; }

Language LanguageFromLocale(const EnvironmentLookup& getenv) {
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(name);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  if (IsCLocale(locale)) return Language::Japanese;
  const char* list = getenv("LANGUAGE");
  std::string_view entries = list ? list : "";
  while (true) {
    const auto colon = entries.find(':');
    const std::string_view entry = entries.substr(0, colon);
    if (const auto language = ParseLanguage(LanguagePart(entry))) return *language;
    if (colon == std::string_view::npos) break;
    entries.remove_prefix(colon + 1);
  }
  return ParseLanguage(LanguagePart(locale)).value_or(Language::English);
}

std::optional<MessageCatalogue> ReadMessageCatalogue(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > kLargestCatalogue) {
    error = file.string() + ": " + (ec ? ec.message() : "not a message catalogue");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  bool swapped = false;
  // A 32-bit number of the file at offset; false past its end.
  auto word = [&](std::uint64_t offset, std::uint32_t& value) {
    if (offset + 4 > bytes.size()) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
    value = swapped ? (std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3])
                    : (std::uint32_t{b[3]} << 24 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[1]} << 8 | b[0]);
    return true;
  };
  auto malformed = [&](const char* why) {
    error = file.string() + ": not a message catalogue (" + why + ")";
    return std::nullopt;
  };
  std::uint32_t magic = 0, count = 0, originals = 0, translations = 0;
  if (!word(0, magic)) return malformed("no header");
  if (magic == kMoMagicSwapped) swapped = true;
  else if (magic != kMoMagic) return malformed("no catalogue's magic number");
  if (bytes.size() < kMoHeaderBytes || !word(8, count) || !word(12, originals) || !word(16, translations))
    return malformed("no header");
  // Both tables of count (length, offset) pairs lie within the file.
  for (const std::uint32_t table : {originals, translations})
    if (std::uint64_t{table} + 8ull * count > bytes.size()) return malformed("its tables go past its end");
  // Every string, with the NUL byte after it, lies within the file, and no two strings share a
  // byte (msgfmt writes each one once): the copies taken below add up to less than the file,
  // however the tables point.
  struct Span {
    std::uint64_t offset = 0, end = 0;
  };
  std::vector<Span> spans;
  spans.reserve(2 * std::size_t{count});
  for (const std::uint32_t table : {originals, translations}) {
    for (std::uint32_t k = 0; k < count; ++k) {
      std::uint32_t length = 0, offset = 0;
      word(std::uint64_t{table} + 8ull * k, length);
      word(std::uint64_t{table} + 8ull * k + 4, offset);
      const std::uint64_t end = std::uint64_t{offset} + length + 1;
      if (end > bytes.size() || bytes[end - 1] != '\0') return malformed("a string goes past its end");
      spans.push_back({offset, end});
    }
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.offset < b.offset; });
  for (std::size_t k = 1; k < spans.size(); ++k)
    if (spans[k].offset < spans[k - 1].end) return malformed("two of its strings share bytes");
  // The string of table entry k (already checked).
  auto text = [&](std::uint32_t table, std::uint32_t k) {
    std::uint32_t length = 0, offset = 0;
    word(std::uint64_t{table} + 8ull * k, length);
    word(std::uint64_t{table} + 8ull * k + 4, offset);
    return std::string(bytes, offset, length);
  };
  MessageCatalogue catalogue;
  for (std::uint32_t k = 0; k < count; ++k) {
    std::string key = text(originals, k);
    if (!key.empty()) catalogue.emplace(std::move(key), text(translations, k));
  }
  return catalogue;
}

std::filesystem::path CatalogueFile(const std::filesystem::path& translations, Language language) {
  if (language == Language::Japanese) return {};
  return translations / (std::string(LanguageCode(language)) + ".mo");
}

bool UseLanguage(Language language, const std::filesystem::path& translations, std::string& error) {
  InUse next;
  if (language != Language::Japanese) {
    auto catalogue = ReadMessageCatalogue(CatalogueFile(translations, language), error);
    if (!catalogue) {
      Current() = InUse{};
      return false;
    }
    next.language = language;
    next.catalogue = std::move(*catalogue);
  }
  Current() = std::move(next);
  return true;
}

Language CurrentLanguage() { return Current().language; }

std::string Tr(std::string_view japanese) {
  const MessageCatalogue& catalogue = Current().catalogue;
  if (catalogue.empty()) return std::string(japanese);
  const auto found = catalogue.find(std::string(japanese));
  return found == catalogue.end() || found->second.empty() ? std::string(japanese) : found->second;
}

std::string Tr(std::string_view japanese, std::initializer_list<std::string_view> values) {
  const std::string text = Tr(japanese);
  std::string out;
  out.reserve(text.size());
  for (std::size_t k = 0; k < text.size(); ++k) {
    const std::size_t n = k + 1 < text.size() ? static_cast<std::size_t>(text[k + 1] - '1') : values.size();
    if (text[k] == '%' && n < values.size()) {
      out.append(*(values.begin() + n));
      ++k;
    } else {
      out += text[k];
    }
  }
  return out;
}

}  // namespace n4
