// The formula strip: titles and formula indexes of the properties, the dot rule of
// dimension words, evaluation with the parser's error, "Odustani" writing nothing and
// "Prihvati" writing the formula back.
#include "editor/formulatitles.h"
#include "editor/ui/form11.h"

#include "model/daska.h"
#include "model/element.h"

#include "foundation/folders.h"
#include "foundation/tempdir.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Checks the formula strip from its lookup tables up to the widget. FormulaTitleFor turns a
// property index into a title and a formula index, SetFOrmula loads that formula into the strip,
// and every change of the text is evaluated at once. Only accepting writes the text to the board,
// while JaviParentu tells the owner about opening and closing. The widget tests share a bench with
// one board whose formula 3 is "700".
TEST(Form11, TitlesAndFormulaIndexesOfTheProperties)
{
    // Property and formula indexes differ, and they depend on the kind of object: index 28 of a
    // board and index 35 of an element both lead to formula 8. A property without a formula, such
    // as 7 of a board, gives the bare name as title and -1 as index.
    const struct {
        bool board;
        int index;
        const char* title;
        int formula;
    } cases[] = {{true, 0, "D1 X =", 0},         {true, 3, "D1 Visina =", 3},  {true, 5, "D1 Dubina =", 5},
                 {true, 14, "D1 Y Kut =", 7},    {true, 28, "D1 Z Kut =", 8},  {true, 29, "D1 X Kut =", 6},
                 {false, 2, "D1 Širina =", 4},   {false, 6, "D1 Z =", 2},      {false, 34, "D1 X Kut =", 6},
                 {false, 35, "D1 Z Kut =", 8},   {true, 7, "D1", -1}};
    for (const auto& c : cases) {
        const TFormulaTitle title = FormulaTitleFor(c.board, "D1", c.index);
        EXPECT_EQ(title.title, c.title) << c.index;
        EXPECT_EQ(title.formula, c.formula) << c.index;
    }
    // Orientations 0 and 2 use the same three words with the first two swapped, while orientation
    // 7 brings in word 2 instead of 3.
    EXPECT_EQ(SizeWordsForOrientation(0), (std::array<int, 3>{3, 0, 1}));
    EXPECT_EQ(SizeWordsForOrientation(2), (std::array<int, 3>{0, 3, 1}));
    EXPECT_EQ(SizeWordsForOrientation(7), (std::array<int, 3>{1, 0, 2}));
}

// The strip is a child of the panel and is deleted with it. The panel is declared after the
// element, so the strip goes before the board it edits.
struct Form11Bench {
    Form11Bench()
    {
        element.SetNaziv("Ormar");
        board = Tdaska::CreateDaska(&element, 10, 20, 30, 720, 560, 18);
        board->SetNaziv("D1");
        // The formula differs from the built height of 720, so a "700" in the strip can be told
        // from the size given at creation.
        board->SetFormulaText(3, "700");
        panel.resize(560, 190);
        strip = new TForm11(&panel);
        // Keeps each call in order, so a test can compare the whole sequence at the end.
        strip->JaviParentu = [this](bool shown, TKastroObject* object) { told.push_back({shown, object}); };
        panel.show();
    }
    QLineEdit* Edit() { return strip->findChild<QLineEdit*>("Edit1"); }
    void Click(const char* label)
    {
        QTest::mouseClick(strip->findChild<QLabel*>(label), Qt::LeftButton);
    }

    TElement element;
    Tdaska* board = nullptr;
    QWidget panel;
    TForm11* strip = nullptr;
    std::vector<std::pair<bool, TKastroObject*>> told;
};

TEST(Form11, DimensionWordsJoinTheNameBeforeTheCaret)
{
    Form11Bench bench;
    bench.strip->SetFOrmula(bench.board, 3);
    // A dimension word gets a dot only when a name stands before the caret: "D1" becomes
    // "D1.Visina". After a bracket, an operator or nothing the word goes in bare, and an operator
    // such as the plus never takes a dot.
    const struct {
        const char* typed;
        const char* label;
        const char* result;
    } cases[] = {{"D1", "LabelVisina", "D1.Visina"}, {"(", "LabelVisina", "(Visina"},
                 {"", "LabelX", "X"},                {"2*", "LabelSirina", "2*Širina"},
                 {"D1", "LabelPlus", "D1+"}};
    for (const auto& c : cases) {
        bench.Edit()->setText(c.typed);
        // The dot rule looks at what lies before the caret, so the caret's place is part of each
        // case.
        bench.Edit()->setCursorPosition(bench.Edit()->text().size());
        bench.Click(c.label);
        EXPECT_EQ(bench.Edit()->text(), QString(c.result));
    }
    bench.Edit()->setText("D1");
    bench.Edit()->setCursorPosition(0);
    bench.Click("LabelVisina");
    EXPECT_EQ(bench.Edit()->text(), "VisinaD1") << "no dot at the start";
}

TEST(Form11, EvaluatesEveryKeystrokeAndWritesBackOnlyOnAccept)
{
    Form11Bench bench;
    bench.strip->SetFOrmula(bench.board, 3);
    EXPECT_TRUE(bench.strip->isVisible());
    // The strip fills the panel's width and leaves one pixel above and one below: 190 - 2 = 188.
    EXPECT_EQ(bench.strip->geometry(), QRect(0, 1, 560, 188));
    EXPECT_EQ(bench.strip->findChild<QLabel*>("Label16")->text(), "D1 Visina =");
    EXPECT_EQ(bench.Edit()->text(), "700");
    EXPECT_EQ(bench.strip->findChild<QLabel*>("labResult")->text(), "700.00");
    EXPECT_EQ(bench.strip->findChild<QLabel*>("SizeName1")->text(), "Visina =");

    // This cannot be parsed. Setting the text is enough to have it evaluated, with no button in
    // between.
    bench.Edit()->setText("1+*");
    EXPECT_TRUE(bench.strip->HasError());
    EXPECT_FALSE(bench.strip->findChild<QLabel*>("labError")->text().isEmpty());
    EXPECT_TRUE(bench.Edit()->styleSheet().contains("red"));
    // A valid text must take the error state away again.
    bench.Edit()->setText("650");
    EXPECT_FALSE(bench.strip->HasError());
    EXPECT_EQ(bench.strip->findChild<QLabel*>("labResult")->text(), "650.00");

    bench.strip->findChild<QPushButton*>("btnOdustani")->click();
    EXPECT_FALSE(bench.strip->isVisible());
    // The edit held "650" when it was cancelled, so the old "700" shows that nothing was written.
    EXPECT_EQ(bench.board->GetFormula(3), "700");

    bench.strip->SetFOrmula(bench.board, 3);
    // The text goes in at the caret, which stands at the end after loading, and no dot is added
    // before it.
    bench.strip->OnVariableClick("+SIRINA");
    EXPECT_EQ(bench.Edit()->text(), "700+SIRINA");
    bench.Edit()->setText("650");
    bench.strip->findChild<QPushButton*>("btnPrihvati")->click();
    EXPECT_EQ(bench.board->GetFormula(3), "650");
    using Told = std::vector<std::pair<bool, TKastroObject*>>;
    // Two rounds of opening and closing give four calls. Opening passes true and no object,
    // closing passes false and the board, and the owner hears the same for cancelling as for
    // accepting.
    EXPECT_EQ(bench.told, (Told{{true, nullptr}, {false, bench.board}, {true, nullptr}, {false, bench.board}}));
}

TEST(Form11, HelpShowsTheLanguageFoldersFormulaHelp)
{
    test::TempDir dir;
    SetProgramFolders(dir.Folder());
    SetLanguageFolderName("Croatian");
    // The folder exists but is still empty, so the first click on help finds no file.
    std::filesystem::create_directories(LanguageFolder());
    Form11Bench bench;
    bench.strip->SetFOrmula(bench.board, 3);
    auto* help = bench.strip->findChild<QPushButton*>("btnHelp");
    bool opened = false;
    // If a window does open it is closed here, so that a failure is reported and the test does not
    // hang. The lambda holds a reference to a local variable and has to run before the test ends.
    QTimer::singleShot(0, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    help->click();
    // With no dialog there is no inner event loop, so the timer gets its turn only here.
    QApplication::processEvents();
    EXPECT_FALSE(opened) << "no file, no message";
    test::WriteBytes(LanguageFolder() + "formulahelp.txt", "SIN(x) sinus\r\nCOS(x) kosinus\r\n");
    QString shown;
    // This time the click blocks in the message box, and the timer reads and closes it. If no box
    // is found, the assertion leaves only the lambda, and the text stays empty for the checks
    // below.
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->accept();
    });
    help->click();
    // The two lines are looked for separately, so the test does not depend on how the line ends
    // are shown.
    EXPECT_TRUE(shown.contains("SIN(x) sinus"));
    EXPECT_TRUE(shown.contains("COS(x) kosinus"));
}

TEST(Form11, Screenshot)
{
    Form11Bench bench;
    bench.strip->SetFOrmula(bench.board, 3);
    // The text ends in a bare plus, so the picture shows the strip with an unfinished formula.
    bench.Edit()->setText("D1.Visina+");
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(bench.panel, "form11.png"));
}

} // namespace
} // namespace kastro
