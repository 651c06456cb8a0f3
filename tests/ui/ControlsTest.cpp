// Controls of the Qt toolkit: captions, text boxes, check and option buttons, the scroll bar,
// the editable combo box, the list and the progress bar, enabling, and the default button that
// Enter presses.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "QtFixture.h"

namespace qttest {
namespace {

using ui::EventKind;

// Drives the window controls through the toolkit's string-keyed calls, where a window name and a
// control name pick the target, and checks the result both through the toolkit and on the Qt
// widget behind it. User actions are played on the widget itself, by key or mouse events or by
// calls such as click(), and Count then tells how many events of a kind that control has reported.
// Counts add up within a test, so later expectations include the earlier steps. Many first
// expectations, and the default button the Enter tests begin with, are the state the controls have
// before the test changes anything.
TEST_F(QtToolkitTest, CaptionLineEndsAreShownAsLineBreaksAndReadBackAsSet) {
  const std::string text = "更新されたTLEﾃﾞｰﾀがあります。\r\nﾀﾞｳﾝﾛｰﾄﾞしますか？";
  kit->SetCaption("frmTLEDL", "lblComment", text);
  EXPECT_EQ(kit->Caption("frmTLEDL", "lblComment"), text);
  auto* label = Find<QLabel>("frmTLEDL", "lblComment");
  ASSERT_NE(label, nullptr);
  // The widget holds a bare line feed where the caption was set with CR LF, yet Caption gave the
  // CR LF back above, so the widget's text alone is not what the program reads.
  EXPECT_EQ(label->text(), QString::fromUtf8("更新されたTLEﾃﾞｰﾀがあります。\nﾀﾞｳﾝﾛｰﾄﾞしますか？"));

  kit->SetCaption("frmTrace", "cmdStop", "resume");
  EXPECT_EQ(kit->Caption("frmTrace", "cmdStop"), "resume");
  EXPECT_EQ(Find<QPushButton>("frmTrace", "cmdStop")->text(), QStringLiteral("resume"));

  // An empty control name means the window itself, so its caption is the window title.
  EXPECT_EQ(kit->Caption("frmParameter", ""), "N4 VEX");
  kit->SetCaption("frmParameter", "", "N4 VEX (パネル)");
  EXPECT_EQ(kit->Caption("frmParameter", ""), "N4 VEX (パネル)");
  EXPECT_EQ(kit->WindowWidget("frmParameter")->windowTitle(), QString::fromUtf8("N4 VEX (パネル)"));
}

// A caption that looks like markup is shown as written: as plain text it is wider than the
// single rendered character it would become as markup.
TEST_F(QtToolkitTest, CaptionThatLooksLikeMarkupIsShownAsWritten) {
  auto* label = Find<QLabel>("frmSATData", "lblSATD");
  kit->SetCaption("frmSATData", "lblSATD", "x");
  const int plainWidth = label->sizeHint().width();
  kit->SetCaption("frmSATData", "lblSATD", "<b>x</b>");
  // As written the caption has eight characters against the one measured before; a factor of three
  // leaves room for narrow letters and for the fixed margins in the size hint.
  EXPECT_GT(label->sizeHint().width(), 3 * plainWidth);
}

TEST_F(QtToolkitTest, MultiLineTextBoxReturnsCrLfLineEnds) {
  kit->SetText("frmSATData", "txtSATD", "line 1\r\nline 2\r\n\r\nline 4");
  // Each CR LF becomes one line feed in the widget, the blank line included, and GetText has to
  // put the carriage returns back.
  EXPECT_EQ(Find<QPlainTextEdit>("frmSATData", "txtSATD")->toPlainText(),
            QStringLiteral("line 1\nline 2\n\nline 4"));
  EXPECT_EQ(kit->GetText("frmSATData", "txtSATD"), "line 1\r\nline 2\r\n\r\nline 4");
}

// Enter in a multi-line box starts a new line; it does not press the window's default button.
TEST_F(QtToolkitTest, EnterInMultiLineBoxTypesALineBreak) {
  // Without a default button the zero clicks expected at the end would prove nothing, so its
  // presence is asserted first.
  ASSERT_EQ(kit->DefaultButton("frmSearch"), "cmdClose");
  auto* box = Find<QPlainTextEdit>("frmSearch", "txtSearch");
  Type(box, "ab");
  Key(box, Qt::Key_Return, "\r");
  Type(box, "cd");
  // The key event carried only a carriage return; the break still reads back as CR LF, like text
  // set by the program.
  EXPECT_EQ(kit->GetText("frmSearch", "txtSearch"), "ab\r\ncd");
  EXPECT_EQ(Count("frmSearch", "cmdClose", EventKind::Click), 0);
}

TEST_F(QtToolkitTest, SingleLineTextBoxHasItsDesignTextAndTakesTyping) {
  EXPECT_EQ(kit->GetText("frmParameter", "txtLandmark(0)"), "137.0");
  EXPECT_EQ(kit->GetText("frmParameter", "txtNeighborhood"), "500.0");
  EXPECT_EQ(kit->GetText("frmParameter", "txtSearch"), "検索衛星名(20文字以内)");
  // Typing goes in at the cursor and would join any text already there, so the box is emptied
  // first.
  kit->SetText("frmParameter", "txtLandmark(1)", "");
  Type(Find<QLineEdit>("frmParameter", "txtLandmark(1)"), "-12.5");
  EXPECT_EQ(kit->GetText("frmParameter", "txtLandmark(1)"), "-12.5");
}

TEST_F(QtToolkitTest, ClickInTextBoxIsAnEvent) {
  auto* box = Find<QLineEdit>("frmParameter", "txtSearch");
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &press);
  // The buttons argument is the state after the event: the left button is still down in the press
  // above and no button is down here. Press and release together count as one Click.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &release);
  EXPECT_EQ(Count("frmParameter", "txtSearch", EventKind::Click), 1);
}

TEST_F(QtToolkitTest, CheckBoxes) {
  // IsChecked answers with the number 0 or 1, and the three boxes do not all start alike.
  EXPECT_EQ(kit->IsChecked("frmParameter", "chkNeighborhood"), 0);
  EXPECT_EQ(kit->IsChecked("frmTrace", "chkMonSize"), 1);
  EXPECT_EQ(kit->IsChecked("frmSearch", "chkFarNeer"), 1);
  kit->SetChecked("frmParameter", "chkNeighborhood", true);
  EXPECT_EQ(kit->IsChecked("frmParameter", "chkNeighborhood"), 1);
  // click() toggles the box and emits the widget's clicked signal, so the value goes from 1 to 0
  // and one Click is reported.
  Find<QAbstractButton>("frmTrace", "chkMonSize")->click();  // the user
  EXPECT_EQ(kit->IsChecked("frmTrace", "chkMonSize"), 0);
  EXPECT_EQ(Count("frmTrace", "chkMonSize", EventKind::Click), 1);
}

TEST_F(QtToolkitTest, OptionsInOneFrameAreOneGroup) {
  EXPECT_TRUE(kit->IsSelected("frmParameter", "optWDT(2)"));
  EXPECT_TRUE(kit->IsSelected("frmParameter", "optTLE(1)"));
  EXPECT_FALSE(kit->IsSelected("frmParameter", "optTLE(0)"));
  // There is no call to deselect an option: choosing optWDT(0) has to clear optWDT(2), which was
  // selected at the start, and leave the optTLE pair alone.
  kit->SetSelected("frmParameter", "optWDT(0)");
  EXPECT_TRUE(kit->IsSelected("frmParameter", "optWDT(0)"));
  EXPECT_FALSE(kit->IsSelected("frmParameter", "optWDT(2)"));
  EXPECT_TRUE(kit->IsSelected("frmParameter", "optTLE(1)")) << "another frame, another group";

  Find<QRadioButton>("frmParameter", "optWDT(1)")->click();
  EXPECT_EQ(Count("frmParameter", "optWDT(1)", EventKind::Click), 1);
  EXPECT_TRUE(kit->IsSelected("frmParameter", "optWDT(1)"));
  EXPECT_FALSE(kit->IsSelected("frmParameter", "optWDT(0)"));
  // The same check from the other frame: a user's choice among the optTLE buttons must not disturb
  // optWDT(1).
  Find<QRadioButton>("frmParameter", "optTLE(0)")->click();
  EXPECT_TRUE(kit->IsSelected("frmParameter", "optTLE(0)"));
  EXPECT_FALSE(kit->IsSelected("frmParameter", "optTLE(1)"));
  EXPECT_TRUE(kit->IsSelected("frmParameter", "optWDT(1)"));
}

TEST_F(QtToolkitTest, ScrollBarRangeValueAndChange) {
  auto* bar = Find<QScrollBar>("frmParameter", "scrAV");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->minimum(), -90);
  EXPECT_EQ(bar->maximum(), 90);
  EXPECT_EQ(bar->singleStep(), 5);
  EXPECT_EQ(bar->pageStep(), 30);
  EXPECT_EQ(kit->ScrollValue("frmParameter", "scrAV"), 30);
  // Unlike a list, a scroll bar reports the program's own change as well, provided the value
  // really moves.
  kit->SetScrollValue("frmParameter", "scrAV", -45);
  EXPECT_EQ(kit->ScrollValue("frmParameter", "scrAV"), -45);
  EXPECT_EQ(Count("frmParameter", "scrAV", EventKind::Change), 1);
  kit->SetScrollValue("frmParameter", "scrAV", -45);
  EXPECT_EQ(Count("frmParameter", "scrAV", EventKind::Change), 1) << "no change, no event";
  // One single step of 5 takes -45 to -40; the page step of 30 below then takes it to -70.
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // the user clicks the right arrow
  EXPECT_EQ(kit->ScrollValue("frmParameter", "scrAV"), -40);
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(kit->ScrollValue("frmParameter", "scrAV"), -70);
  // The three changes are the program's move to -45 and the two user steps; setting -45 a second
  // time added none.
  EXPECT_EQ(Count("frmParameter", "scrAV", EventKind::Change), 3);
  kit->SetScrollValue("frmParameter", "scrAV", 500);
  EXPECT_EQ(kit->ScrollValue("frmParameter", "scrAV"), 90) << "held to the range";
}

// The program's own changes to a list send nothing; the user's choice of a line is a Click.
TEST_F(QtToolkitTest, AListTellsOnlyTheUsersChoice) {
  const char* w = "frmConjunction";
  const char* list = "lstConjunction";
  kit->AddListItems(w, list, {"a", "b", "c"});
  kit->SetSelectedIndex(w, list, 2);
  EXPECT_EQ(kit->ListCount(w, list), 3);
  // Line numbers count from zero, so index 1 is the second line.
  EXPECT_EQ(kit->ListItem(w, list, 1), "b");
  EXPECT_EQ(kit->SelectedIndex(w, list), 2);
  kit->ClearList(w, list);
  EXPECT_EQ(kit->ListCount(w, list), 0);
  EXPECT_EQ(kit->SelectedIndex(w, list), -1);
  // The zero covers everything so far: adding, selecting and clearing through the toolkit.
  EXPECT_EQ(Count(w, list, EventKind::Click), 0);
  kit->AddListItems(w, list, {"a", "b"});
  // This is called on the widget, past the toolkit. The toolkit's own SetSelectedIndex also moved
  // the row and reported nothing, so the route taken is what tells the program from the user.
  Find<QListWidget>(w, list)->setCurrentRow(1);  // as a click or an arrow key does
  EXPECT_EQ(Count(w, list, EventKind::Click), 1);
  EXPECT_EQ(kit->SelectedIndex(w, list), 1);

  // The progress bar shares the scroll bar's value calls. A QProgressBar ranges from 0 to 100 by
  // default and ignores values outside its range, so 400 holds only if the bar was given a wider
  // one.
  kit->SetScrollValue(w, "prgConjunction", 400);
  EXPECT_EQ(kit->ScrollValue(w, "prgConjunction"), 400);
  EXPECT_EQ(Find<QProgressBar>(w, "prgConjunction")->value(), 400);
}

// Names the one editable combo box that the tests below work on, so that each starts from the same
// window and control.
class ComboTest : public QtToolkitTest {
 protected:
  static constexpr const char* kPanel = "frmParameter";
  static constexpr const char* kCombo = "cmbNeighborhood";
  QComboBox* Box() { return Find<QComboBox>(kPanel, kCombo); }
};

TEST_F(ComboTest, AddingLinesSelectsNothing) {
  EXPECT_EQ(kit->ListCount(kPanel, kCombo), 0);
  EXPECT_EQ(kit->SelectedIndex(kPanel, kCombo), -1);
  kit->AddListItem(kPanel, kCombo, "HIMAWARI-8");
  EXPECT_EQ(kit->ListCount(kPanel, kCombo), 1);
  // A QComboBox left to itself makes the first line added to an empty box current; here the
  // selection must stay at -1 and the text empty.
  EXPECT_EQ(kit->SelectedIndex(kPanel, kCombo), -1);
  EXPECT_EQ(kit->GetText(kPanel, kCombo), "");
  kit->AddListItems(kPanel, kCombo, {"HIMAWARI-9", "QZS-1R", "QZS-2"});
  EXPECT_EQ(kit->ListCount(kPanel, kCombo), 4);
  EXPECT_EQ(kit->ListItem(kPanel, kCombo, 0), "HIMAWARI-8");
  EXPECT_EQ(kit->ListItem(kPanel, kCombo, 3), "QZS-2");
  EXPECT_EQ(kit->SelectedIndex(kPanel, kCombo), -1);
  EXPECT_EQ(kit->GetText(kPanel, kCombo), "");
}

TEST_F(ComboTest, AddingLinesKeepsSelectionAndText) {
  kit->AddListItems(kPanel, kCombo, {"A", "B", "C"});
  kit->SetSelectedIndex(kPanel, kCombo, 1);
  kit->AddListItem(kPanel, kCombo, "D");
  EXPECT_EQ(kit->SelectedIndex(kPanel, kCombo), 1);
  EXPECT_EQ(kit->GetText(kPanel, kCombo), "B");
  // Text that matches no line drops the selection of "B"; the line added next must neither replace
  // that text nor become selected.
  kit->SetListText(kPanel, kCombo, "typed");
  kit->AddListItems(kPanel, kCombo, {"E"});
  EXPECT_EQ(kit->GetText(kPanel, kCombo), "typed");
  EXPECT_EQ(kit->SelectedIndex(kPanel, kCombo), -1);
}

TEST_F(ComboTest, SetListTextSelectsTheMatchingLine) {
  kit->AddListItems(kPanel, kCombo, {"HIMAWARI-8", "HIMAWARI-9", "QZS-1R"});
  kit->SetListText(kPanel, kCombo, "HIMAWARI-9");
  EXPECT_EQ(kit->SelectedIndex(kPanel, kCombo), 1);
  EXPECT_EQ(kit->GetText(kPanel, kCombo), "HIMAWARI-9");
  kit->SetListText(kPanel, kCombo, "himawari-9");  // exact comparison
  EXPECT_EQ(kit->SelectedIndex(kPanel, kCombo), -1);
  EXPECT_EQ(kit->GetText(kPanel, kCombo), "himawari-9");
}

TEST_F(ComboTest, SetSelectedIndexShowsTheLine) {
  kit->AddListItems(kPanel, kCombo, {"A", "B", "C"});
  kit->SetSelectedIndex(kPanel, kCombo, 2);
  EXPECT_EQ(kit->SelectedIndex(kPanel, kCombo), 2);
  EXPECT_EQ(kit->GetText(kPanel, kCombo), "C");
  // An index of -1 is valid input and takes the selection away.
  kit->SetSelectedIndex(kPanel, kCombo, -1);
  EXPECT_EQ(kit->SelectedIndex(kPanel, kCombo), -1);
}

TEST_F(ComboTest, TypingTextOfNoLineLeavesNoSelection) {
  kit->AddListItems(kPanel, kCombo, {"HIMAWARI-8", "HIMAWARI-9", "QZS-1R"});
  // Starting from a selected line makes the final -1 the result of the typing and not of the
  // initial state.
  kit->SetSelectedIndex(kPanel, kCombo, 1);
  Box()->lineEdit()->clear();
  Type(Box(), "XYZ");
  EXPECT_EQ(kit->GetText(kPanel, kCombo), "XYZ");
  // QComboBox keeps its current index while its edit line is being changed, so that index alone
  // would still say 1 here.
  EXPECT_EQ(kit->SelectedIndex(kPanel, kCombo), -1);
}

TEST_F(QtToolkitTest, DisabledControl) {
  EXPECT_TRUE(kit->IsEnabled("frmParameter", "cmdStart"));
  kit->SetEnabled("frmParameter", "cmdStart", false);
  EXPECT_FALSE(kit->IsEnabled("frmParameter", "cmdStart"));
  // The widget is asked too, since it is the widget's state that keeps the user's input out.
  EXPECT_FALSE(Find<QWidget>("frmParameter", "cmdStart")->isEnabled());
  kit->SetEnabled("frmParameter", "cmdStart", true);
  EXPECT_TRUE(kit->IsEnabled("frmParameter", "cmdStart"));
}

TEST_F(QtToolkitTest, EnterPressesTheDefaultButton) {
  EXPECT_EQ(kit->DefaultButton("frmParameter"), "cmdStart");
  Key(Find<QLineEdit>("frmParameter", "txtLandmark(0)"), Qt::Key_Return, "\r");
  EXPECT_EQ(Count("frmParameter", "cmdStart", EventKind::Click), 1);
  // Qt gives the keypad key a code of its own, Key_Enter, apart from Key_Return, so both have to
  // be handled.
  Key(Find<QLineEdit>("frmParameter", "txtNeighborhood"), Qt::Key_Enter, "\r");  // keypad Enter
  EXPECT_EQ(Count("frmParameter", "cmdStart", EventKind::Click), 2);

  kit->SetDefaultButton("frmParameter", "cmdSearch");
  EXPECT_EQ(kit->DefaultButton("frmParameter"), "cmdSearch");
  EXPECT_TRUE(Find<QPushButton>("frmParameter", "cmdSearch")->isDefault());
  // The former default button must lose its mark, or two buttons of the window would claim Enter.
  EXPECT_FALSE(Find<QPushButton>("frmParameter", "cmdStart")->isDefault());
  Key(Find<QLineEdit>("frmParameter", "txtSearch"), Qt::Key_Return, "\r");
  EXPECT_EQ(Count("frmParameter", "cmdSearch", EventKind::Click), 1);
  // Still the two presses from before the change: the third Enter went to cmdSearch alone.
  EXPECT_EQ(Count("frmParameter", "cmdStart", EventKind::Click), 2);
}

TEST_F(QtToolkitTest, EnterInTheComboBoxPressesTheDefaultButton) {
  kit->AddListItems("frmParameter", "cmbNeighborhood", {"A", "B"});
  auto* combo = Find<QComboBox>("frmParameter", "cmbNeighborhood");
  Key(combo, Qt::Key_Return, "\r");
  EXPECT_EQ(Count("frmParameter", "cmdStart", EventKind::Click), 1);
  kit->SetDefaultButton("frmParameter", "cmdSearch");
  // The same box now presses another button, so the default must be looked up at the time of the
  // key press.
  Key(combo, Qt::Key_Return, "\r");
  EXPECT_EQ(Count("frmParameter", "cmdSearch", EventKind::Click), 1);
  EXPECT_EQ(kit->ListCount("frmParameter", "cmbNeighborhood"), 2) << "Enter adds no line";
}

TEST_F(QtToolkitTest, EnterDoesNotPressADisabledDefaultButton) {
  // cmdStart is this window's default button, as the tests above show, so disabling it is enough
  // to leave Enter without effect on it.
  kit->SetEnabled("frmParameter", "cmdStart", false);
  Key(Find<QLineEdit>("frmParameter", "txtLandmark(0)"), Qt::Key_Return, "\r");
  EXPECT_EQ(Count("frmParameter", "cmdStart", EventKind::Click), 0);
}

TEST_F(QtToolkitTest, EnterOnAFocusedButtonPressesThatButton) {
  // The key goes to a button that is not the default. One click here and none on cmdStart show
  // that the key is used once and not passed on to the default button too.
  Key(Find<QPushButton>("frmParameter", "cmdVersion"), Qt::Key_Return, "\r");
  EXPECT_EQ(Count("frmParameter", "cmdVersion", EventKind::Click), 1);
  EXPECT_EQ(Count("frmParameter", "cmdStart", EventKind::Click), 0);
}

}  // namespace
}  // namespace qttest
