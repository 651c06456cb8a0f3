// The windows under English: every text the program shows is English (the satellites' names
// and the report boxes aside), and the help button opens the English help text.

#include "app/Language.h"
#include "control/ControlFixture.h"
#include "support/JapaneseText.h"
#include "ui/Names.h"

namespace n4::control_test {
namespace {

// English for the whole test, from before the windows are made; Japanese again after it.
struct EnglishInUse {
  EnglishInUse() {
    std::string error;
    // A constructor cannot use the fatal ASSERT macros, so a failed load is thrown. The destructor
    // does not run then, and the language is not set back.
    if (!UseLanguage(Language::English, N4VEX_TRANSLATIONS, error)) throw std::runtime_error(error);
  }
  ~EnglishInUse() {
    std::string error;
    // The error is dropped, since an exception leaving a destructor would end the whole test run.
    UseLanguage(Language::Japanese, {}, error);
  }
};

// The order of the bases matters: EnglishInUse is built first, so English is in force when
// ProgramTest's member fake calls WindowDesigns(), and it is destroyed last.
class EnglishInterfaceTest : public EnglishInUse, public ProgramTest {};

TEST_F(EnglishInterfaceTest, TheWindowDesignsHaveNoJapaneseText) {
  for (const ui::WindowDesign& window : WindowDesigns()) {
    EXPECT_FALSE(test::HasJapanese(window.caption)) << window.name;
    for (const ui::ControlDesign& c : window.controls) {
      EXPECT_FALSE(test::HasJapanese(c.caption)) << window.name << "." << c.name << ": " << c.caption;
      EXPECT_FALSE(test::HasJapanese(c.toolTip)) << window.name << "." << c.name << ": " << c.toolTip;
    }
  }
  // An empty caption would pass the checks above too, so one is compared with its exact English
  // text.
  EXPECT_EQ(fake.Caption(ui::kPanel, "fraWDT"), "Refresh interval");
}

TEST_F(EnglishInterfaceTest, TrackingShowsEnglishCaptionsTipsAndMenus) {
  StartUpToPanel();
  // Ticked before the start, as the search window's date label is read below.
  fake.SetChecked(ui::kPanel, ui::kSearchCheck, true);
  fake.Click(ui::kPanel, ui::kStartButton);
  ASSERT_TRUE(fake.messages.empty()) << fake.messages.front().text;
  Fire(ui::kPanel, ui::kTraceTimer, ui::EventKind::Timer);
  for (int k = 0; k < 5; ++k) {
    const std::string label = "lblInformation(" + std::to_string(k) + ")";
    EXPECT_FALSE(test::HasJapanese(fake.Caption(ui::kOrbitWindow, label))) << fake.Caption(ui::kOrbitWindow, label);
  }
  // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
  // value after it open.
  EXPECT_EQ(fake.Caption(ui::kOrbitWindow, "lblInformation(0)").rfind("Equinox lon.: ", 0), 0u);
  // The fixed clock's 2022/07/20 is shown without the month's leading zero.
  EXPECT_EQ(fake.Caption(ui::kSearchWindow, "lblDT"), "Date/time  2022/7/20 12:34:56");
  fake.Fire({ui::kOrbitWindow, ui::kMapPicture, ui::EventKind::MouseMove, 0, 0, 1, 1});  // no satellite, no marker
  EXPECT_EQ(fake.Pic(ui::kOrbitWindow, ui::kMapPicture).ToolTip(), "The red (blue) dotted line is the day-night boundary");
  for (const ui::MenuItem& item : fake.Menu(ui::kOrbitWindow)) EXPECT_FALSE(test::HasJapanese(item.text)) << item.text;
}

TEST_F(EnglishInterfaceTest, RefusalsAndHelpAreEnglish) {
  StartUpToPanel();
  // A comma stands where the decimal point belongs, so the start is refused.
  fake.SetText(ui::kPanel, ui::kLandmarkLonText, "137,5");
  fake.Click(ui::kPanel, ui::kStartButton);
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, "Invalid longitude.");
  EXPECT_EQ(fake.messages[0].title, "error");
  fake.Click(ui::kPanel, "cmdHelp");
  // Comparing the whole list also shows that nothing else was opened.
  EXPECT_EQ(fake.opened, std::vector<std::string>{WorkFile("N4_vex_en.txt").string()});
}

}  // namespace
}  // namespace n4::control_test
