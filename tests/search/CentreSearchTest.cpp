// Name search on the control panel: which combo item ends up selected, and which message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/CentreSearch.h"
#include "search/SearchFixture.h"

namespace n4::testing_search {
namespace {

// Checks the name search through its two entrances: the search button, which takes text and
// selection from the panel and answers with a new selection or one message, and FindByName, which
// works on the catalogue and returns an entry number. The fixture fills catalogue and combo box
// from one list, so a result in one numbering can be compared with the other. Two tables cover
// single searches; the tests after them cover what carries over from click to click and what a
// click on the text box does.
const char* const kInitialText = "検索衛星名(20文字以内)";
const char* const kBadText = "検索文字列が不正です。";
const char* const kNotFound = "該当衛星は見つかりません。";

// Catalogue: item k of the combo box is entry k + 1.
const std::vector<std::string> kNames = {
    "HIMAWARI 8",                              // item 0
    "NOAA 19",                                 // item 1
    "ABCDEFGHIJKLMNOPQRSTUVW",                 // item 2, 23 characters
    "HIMAWARI 9",                              // item 3
    "みちびきみちびきみちびきみちびきみちびき",  // item 4, 20 characters, 60 bytes
    "ISS (ZARYA)",                             // item 5, the last
};

class CentreSearchTest : public SearchTest {
 protected:
  CentreSearchTest() {
    // Catalogue and combo box must be filled from the same list in the same order. A name added to
    // only one of them would shift item against entry and make the expected rows wrong.
    for (const std::string& name : kNames) {
      ElementSet sat;
      sat.name = name;
      Add(sat, SatState{});
    }
    ui.AddListItems("frmParameter", "cmbNeighborhood", kNames);
  }
  // Sets the selection first because the search starts from it; -1 stands for no selection.
  // Messages are not cleared here, so the count checks hold for one search per test.
  void Search(const std::string& text, int selected) {
    ui.SetSelectedIndex("frmParameter", "cmbNeighborhood", selected);
    ui.SetText("frmParameter", "txtSearch", text);
    SearchButtonClick(s.catalogue, ui);
  }
  int Selected() { return ui.SelectedIndex("frmParameter", "cmbNeighborhood"); }
};

struct SearchRow {
  const char* name;
  std::string text;
  int selectedBefore;
  // Equals selectedBefore in every row with a message: a refused or fruitless search leaves the
  // selection alone.
  int selectedAfter;
  const char* message;  // nullptr: no message box
};

class SearchTable : public CentreSearchTest, public ::testing::WithParamInterface<SearchRow> {};

// For example, HIMAWARI with item 3 selected finds nothing in items 4 and 5, then wraps and stops
// at item 0. NOAA with item 1 selected comes back to item 1 itself, which counts as found and
// gives no message.
TEST_P(SearchTable, SelectsAndReports) {
  const SearchRow& row = GetParam();
  Search(row.text, row.selectedBefore);
  EXPECT_EQ(Selected(), row.selectedAfter);
  if (row.message == nullptr) {
    EXPECT_TRUE(ui.messages.empty());
  } else {
    // Must stop the test on failure, since the next lines read messages[0].
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, row.message);
    // Converted to std::string so that the characters are compared, not the addresses.
    const bool refused = std::string(row.message) == kBadText;
    EXPECT_EQ(ui.messages[0].icon, refused ? ui::Icon::Error : ui::Icon::Information);
    EXPECT_EQ(ui.messages[0].title, refused ? "error" : "information");
  }
}

// Expected selections follow from the list above: the forward pass starts at the item after
// the selected one, the wrap-around pass at item 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, SearchTable,
    ::testing::Values(
        SearchRow{"NoSelectionStartsAtFirst", "HIMAWARI", -1, 0, nullptr},
        SearchRow{"StepsToNextMatch", "HIMAWARI", 0, 3, nullptr},
        SearchRow{"LastSelectedWrapsAround", "HIMAWARI", 5, 0, nullptr},
        SearchRow{"AfterLastMatchWrapsAround", "HIMAWARI", 3, 0, nullptr},
        SearchRow{"OnlyMatchSelectedAgain", "NOAA", 1, 1, nullptr},
        SearchRow{"MatchAnywhereInName", "(ZARYA)", 0, 5, nullptr},
        SearchRow{"SpacesCount", "A 1", -1, 1, nullptr},
        SearchRow{"Exactly20Characters", "ABCDEFGHIJKLMNOPQRST", -1, 2, nullptr},
        SearchRow{"Exactly20CharactersOf3Bytes", "みちびきみちびきみちびきみちびきみちびき", -1, 4, nullptr},
        SearchRow{"TwentyOneCharactersRefused", "ABCDEFGHIJKLMNOPQRSTU", -1, -1, kBadText},
        SearchRow{"TwentyOneCharactersOf3BytesRefused", "みちびきみちびきみちびきみちびきみちびきみ", 2, 2, kBadText},
        SearchRow{"TwentyOneSpacesRefused", std::string(21, ' '), 0, 0, kBadText},
        SearchRow{"EmptyRefused", "", 3, 3, kBadText},
        SearchRow{"LowerCaseDoesNotFindCapitals", "himawari", 0, 0, kNotFound},
        SearchRow{"FullWidthDoesNotFindHalfWidth", "ＮＯＡＡ", -1, -1, kNotFound},
        SearchRow{"InitialTextSearchedAsItIs", kInitialText, 4, 4, kNotFound}),
    RowName<SearchRow>);

// The sky window's and the batch passes' search: letters in either case find each other; every
// other character as the panel's search takes it.
struct AnyCaseRow {
  const char* name;
  std::string text;
  int after;  // entry searched after (0: from the start)
  // One more than the combo index: ISS (ZARYA) is item 5 in the table above and entry 6 here,
  // which leaves 0 free for "none".
  int found;  // entry, 0: none
};

class AnyCaseTable : public CentreSearchTest, public ::testing::WithParamInterface<AnyCaseRow> {};

TEST_P(AnyCaseTable, FindsTheEntry) {
  std::string message;
  EXPECT_EQ(FindByName(s.catalogue, GetParam().text, GetParam().after, message, NameCase::Any), GetParam().found);
  // A successful search must leave the message empty.
  EXPECT_EQ(message, GetParam().found == 0 ? kNotFound : "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AnyCaseTable,
    ::testing::Values(AnyCaseRow{"LowerCaseFindsCapitals", "iss (zarya)", 0, 6},
                      AnyCaseRow{"MixedCase", "Himawari 9", 0, 4},
                      AnyCaseRow{"StepsOnFromTheEntryAfter", "himawari", 1, 4},
                      AnyCaseRow{"CapitalsStillFound", "NOAA", 0, 2},
                      AnyCaseRow{"FullWidthStillNotHalfWidth", "ｎｏａａ", 0, 0},
                      AnyCaseRow{"MultiByteNamesUntouched", "みちびき", 0, 5},
                      AnyCaseRow{"NotInAnyName", "goes", 0, 0}),
    RowName<AnyCaseRow>);

// The selection is deliberately not reset between clicks, as Search() would do: each click starts
// after the previous result. Four clicks show both the wrap from item 3 to 0 and the step onward
// after it.
TEST_F(CentreSearchTest, RepeatedSearchStepsThroughEveryMatchAndStartsAgain) {
  ui.SetText("frmParameter", "txtSearch", "HIMAWARI");
  std::vector<int> visited;
  for (int k = 0; k < 4; ++k) {
    SearchButtonClick(s.catalogue, ui);
    visited.push_back(Selected());
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 3, 0, 3}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CentreSearchTest, SearchWithoutClickingTheBoxSearchesTheInitialText) {
  // The text comes from the fixture's panel, not from this test. It has 13 characters, though 31
  // bytes in UTF-8, so it passes the limit of 20 and ends as not found rather than refused.
  ASSERT_EQ(ui.GetText("frmParameter", "txtSearch"), kInitialText);
  SearchButtonClick(s.catalogue, ui);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, kNotFound);
}

TEST_F(CentreSearchTest, ClickOnTheBoxEmptiesItAndMakesSearchTheDefaultButton) {
  // Pins the state before the click, so that the change to cmdSearch below can only come from it.
  ASSERT_EQ(ui.DefaultButton("frmParameter"), "cmdStart");
  ui.SetText("frmParameter", "txtSearch", "NOAA");
  SearchBoxClick(ui);
  EXPECT_EQ(ui.GetText("frmParameter", "txtSearch"), "");
  EXPECT_EQ(ui.DefaultButton("frmParameter"), "cmdSearch");
  // A second click (after typing) empties the box again.
  ui.SetText("frmParameter", "txtSearch", "NO");
  SearchBoxClick(ui);
  EXPECT_EQ(ui.GetText("frmParameter", "txtSearch"), "");
}

}  // namespace
}  // namespace n4::testing_search
