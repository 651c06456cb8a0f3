// Documents (the help file, the satellite overview) open with the desktop's viewer; when the
// desktop has none for them, in a read-only window of the program's own.

#include <QTextEdit>

#include "QtFixture.h"

namespace qttest {
namespace {

class Documents : public QtToolkitTest {
 protected:
  QTemporaryDir dir;
  std::string Write(const char* name, const std::string& bytes) {
    const std::string path = dir.filePath(name).toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

struct OpenerRow {
  const char* name;
  const char* opener;
  bool ownWindow;  // the program shows the document itself
};

class DocumentOpeners : public Documents, public ::testing::WithParamInterface<OpenerRow> {};

TEST_P(DocumentOpeners, AFailingOpenerLeavesTheDocumentToTheProgramsOwnWindow) {
  const std::string help = Write("N4_vex.txt", "ひまわり\r\n" + std::string(200, 'x') + "\r\nlast line\r\n");
  kit->opener = GetParam().opener;
  ASSERT_TRUE(kit->OpenDocument(help));
  if (!GetParam().ownWindow) {
    RunFor(300);  // time for the opener to end
    EXPECT_EQ(kit->DocumentWindow(help), nullptr);
    return;
  }
  ASSERT_TRUE(RunUntil([&] { return kit->DocumentWindow(help) && kit->DocumentWindow(help)->isVisible(); }));
  auto* view = qobject_cast<QTextEdit*>(kit->DocumentWindow(help));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isReadOnly());
  EXPECT_EQ(view->toPlainText().toStdString(), "ひまわり\n" + std::string(200, 'x') + "\nlast line\n");
  EXPECT_EQ(view->windowTitle(), "N4_vex.txt");
  // The font of the report boxes; a line longer than the window scrolls.
  const QFont report = kit->ControlWidget("frmSATData", "txtSATD")->font();
  EXPECT_EQ(view->font().family(), report.family());
  EXPECT_EQ(view->font().pixelSize(), report.pixelSize());
  EXPECT_EQ(view->lineWrapMode(), QTextEdit::NoWrap);
}

INSTANTIATE_TEST_SUITE_P(Openers, DocumentOpeners,
                         ::testing::Values(OpenerRow{"viewer_found", "true", false},
                                           OpenerRow{"no_viewer_registered", "false", true},
                                           OpenerRow{"no_opener_installed", "/nonexistent/xdg-open", true}),
                         [](const auto& row) { return std::string(row.param.name); });

// The satellite overview is a page: shown rendered, not as its markup.
TEST_F(Documents, AnOverviewPageIsShownAsText) {
  const std::string page = Write("satellite.html", "<html><body><h1>HIMAWARI-8</h1><p>weather</p></body></html>");
  kit->opener = "false";
  kit->OpenDocument(page);
  ASSERT_TRUE(RunUntil([&] { return kit->DocumentWindow(page) != nullptr; }));
  const QString text = qobject_cast<QTextEdit*>(kit->DocumentWindow(page))->toPlainText();
  EXPECT_TRUE(text.contains("HIMAWARI-8"));
  EXPECT_FALSE(text.contains("<h1>"));
}

}  // namespace
}  // namespace qttest
