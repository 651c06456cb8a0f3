#pragma once
// Choice of the centre satellite on the control panel: the name search that steps the
// selection of cmbNeighborhood through the catalogue entries whose name contains a text.

#include <cstddef>
#include <string>

#include "app/Catalogue.h"
#include "ui/Toolkit.h"

namespace n4 {

// Longest search text, in characters (code points, not bytes).
constexpr std::size_t kSearchTextMaxChars = 20;

// How a name contains the text: character for character (the panel's search), or with the
// letters A-Z and a-z taken for each other (the sky window's and the batch passes').
enum class NameCase { Exact, Any };

// Click on txtSearch of frmParameter: empties the box (every click, also one that only
// places the caret) and makes cmdSearch the panel's default button for good.
void SearchBoxClick(ui::Toolkit& ui);

// The name search itself: the first catalogue entry after entry `after` (0: from the start)
// whose name contains text, going round to entry 1 after the last; 0 with the message the
// panel shows ("検索文字列が不正です。" or "該当衛星は見つかりません。") when there is none.
int FindByName(const Catalogue& catalogue, const std::string& text, int after, std::string& message,
               NameCase match = NameCase::Exact);

// Click on cmdSearch of frmParameter: selects in cmbNeighborhood the next catalogue entry
// after the selected one whose name contains the text of txtSearch (exact characters: case,
// full and half width all count), going round to entry 1 after the last. The selected entry
// itself is found again when it is the only match.
// Message boxes, selection unchanged: "検索文字列が不正です。" (error) for an empty text or one
// longer than 20 characters; "該当衛星は見つかりません。" (information) when no name contains it.
void SearchButtonClick(const Catalogue& catalogue, ui::Toolkit& ui);

// The same search on another window's text box and list of the catalogue's names (the sky
// window's, in capitals or not): the box emptied on a click, the list's selection stepped by
// the button.
void NameBoxClick(ui::Toolkit& ui, const char* window, const char* text, const char* button);
void NameSearchClick(const Catalogue& catalogue, ui::Toolkit& ui, const char* window, const char* text,
                     const char* list, NameCase match = NameCase::Exact);

}  // namespace n4
