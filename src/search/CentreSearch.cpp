#include "search/CentreSearch.h"

#include <algorithm>
#include <string>

#include "app/Language.h"
#include "app/TextEncoding.h"
#include "ui/Names.h"

namespace n4 {

namespace {

constexpr const char* kBadText = "検索文字列が不正です。";
constexpr const char* kNotFound = "該当衛星は見つかりません。";

char FoldedCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// True when name contains text. UTF-8 is self-synchronising, so a byte search finds exactly
// the character matches; bytes of ASCII letters never stand inside a multi-byte character, so
// folding them leaves every other character as it is.
bool Contains(const std::string& name, const std::string& text, NameCase match) {
  if (match == NameCase::Exact) return name.find(text) != std::string::npos;
  return std::search(name.begin(), name.end(), text.begin(), text.end(),
                     [](char a, char b) { return FoldedCase(a) == FoldedCase(b); }) != name.end();
}

// Catalogue entries first..last whose name contains text, the first one; 0 when none.
int FirstMatch(const Catalogue& catalogue, const std::string& text, int first, int last, NameCase match) {
  for (int i = std::max(first, 1); i <= last; ++i)
    if (Contains(catalogue[i].name, text, match)) return i;
  return 0;
}

}  // namespace

void SearchBoxClick(ui::Toolkit& ui) { NameBoxClick(ui, ui::kPanel, ui::kNameSearchText, ui::kNameSearchButton); }

int FindByName(const Catalogue& catalogue, const std::string& text, int after, std::string& message,
               NameCase match) {
  if (text.empty() || Utf8Length(text) > kSearchTextMaxChars) {
    message = kBadText;
    return 0;
  }
  // The entry after the given one up to the end, then from entry 1.
  int found = FirstMatch(catalogue, text, after + 1, catalogue.count, match);
  if (found == 0) found = FirstMatch(catalogue, text, 1, catalogue.count, match);
  if (found == 0) message = kNotFound;
  return found;
}

void SearchButtonClick(const Catalogue& catalogue, ui::Toolkit& ui) {
  NameSearchClick(catalogue, ui, ui::kPanel, ui::kNameSearchText, ui::kCentreList);
}

void NameBoxClick(ui::Toolkit& ui, const char* window, const char* textBox, const char* button) {
  ui.SetText(window, textBox, "");
  ui.SetDefaultButton(window, button);
}

void NameSearchClick(const Catalogue& catalogue, ui::Toolkit& ui, const char* window, const char* textBox,
                     const char* list, NameCase match) {
  const std::string text = ui.GetText(window, textBox);
  const int selected = std::max(ui.SelectedIndex(window, list), -1);
  std::string message;
  // Item k of the list is entry k + 1.
  const int found = FindByName(catalogue, text, selected + 1, message, match);
  if (found == 0) {
    ui.MessageBox(Tr(message), message == kBadText ? ui::Icon::Error : ui::Icon::Information,
                  message == kBadText ? "error" : "information");
    return;
  }
  ui.SetSelectedIndex(window, list, found - 1);
}

}  // namespace n4
