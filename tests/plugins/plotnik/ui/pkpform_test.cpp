/*
 * Tests two dialogs through their public methods and their child widgets, which are looked up by
 * object name: the page set-up form and the small form for moving and deleting pages. The set-up
 * form is given a paper, numbering or frame by a Show method, is changed through calls or its
 * fields, and hands the edited values back through its getters. Definition sets are saved to and
 * loaded from files in a temporary folder. User messages are caught by PlotMessages, so that a
 * test can count and compare them.
 */
#include "plugins/plotnik/ui/pkpform.h"

#include "../plotmessages.h"
#include "foundation/ui/integeredit.h"
#include "plugins/plotnik/plotdefaults.h"
#include "plugins/plotnik/ui/newprintobject.h"
#include "support/screenshot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kastro {
namespace {

struct PkpFormFixture : ::testing::Test {
    PkpFormFixture()
    {
        ResetPlotDefaults();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setFullPage(true);
    }
    ~PkpFormFixture() override { ResetPlotDefaults(); }
    test::PlotMessages messages; // the missing tool images are reported here
    QPrinter printer{QPrinter::HighResolution};
};

TEST_F(PkpFormFixture, PaperSizeFollowsOrientationAndLimitsMargins)
{
    TPKP_form form;
    EXPECT_EQ(messages.shown.size(), 1u); // no "PKP_postava.bmp" here
    TNewPrintObject print(&printer);
    TPagedef def;
    // InitPagedef gives the other fields their values; the paper is set after it so that it is not
    // overwritten.
    InitPagedef(def);
    def.Papir.APaper = {"A4", 9, 2100, 2970};
    form.ShowPaper(def, &print);
    auto* papers = form.findChild<QComboBox*>("PaperList");
    ASSERT_NE(papers, nullptr);
    EXPECT_EQ(papers->currentText(), "A4"); // no printer here: the standard papers
    papers->setCurrentIndex(papers->findText("A3"));
    // The choice is applied by an explicit call after the combo box is moved. A3 is 4200 tenths of
    // a millimetre high, which gives 420.
    form.ChoosePaper(papers->currentIndex());
    EXPECT_EQ(form.papir().Papir.visina, 420);
    form.ChoosePaper(papers->findText("A4"));
    form.SetOrientation(0);
    EXPECT_EQ(form.papir().Papir.sirina, 210);
    EXPECT_EQ(form.papir().Papir.visina, 297);
    auto* left = form.findChild<TIntegerEdit*>("Ljevo");
    ASSERT_NE(left, nullptr);
    // A side margin may take up to half the sheet's width: 210 / 2 = 105. Turning the sheet makes
    // the width 297, so the limit has to be worked out again.
    EXPECT_EQ(left->Max(), 105);
    EXPECT_TRUE(form.findChild<QRadioButton*>("Portret")->isChecked());
    form.SetOrientation(1);
    EXPECT_EQ(form.papir().Papir.sirina, 297);
    EXPECT_EQ(form.papir().Papir.visina, 210);
    EXPECT_EQ(left->Max(), 148); // 148.5 to even
    form.show();
    EXPECT_TRUE(SaveScreenshot(form, "pkpform.png"));
}

TEST_F(PkpFormFixture, NumberingSampleAndPlaceholders)
{
    // The sample always stands for page 2 of 12.
    EXPECT_EQ(PkpSampleText("Strana %bs% od %us%"), "Strana 2 od 12");
    EXPECT_EQ(PkpSampleText("%us%/%bs%"), "12/2");
    // An unfinished placeholder stays as text, and the complete one right after it is still
    // replaced.
    EXPECT_EQ(PkpSampleText("%b%us%"), "%b12");

    TPKP_form form;
    TNumeracija numbering = DefaultNumeracija;
    numbering.Formula = "Strana ";
    form.ShowNumbering(numbering);
    auto* format = form.findChild<QLineEdit*>("Format");
    // Position 7 is the end of "Strana ", so the placeholder is appended there. Placeholder 1 is
    // the total and 0 the page number.
    format->setCursorPosition(7);
    form.InsertPlaceholder(1);
    EXPECT_EQ(form.Numeracija().Formula, "Strana %us%");
    // The selection covers the six letters but not the space, so the new placeholder replaces the
    // word and the space remains between the two.
    format->setSelection(0, 6);
    form.InsertPlaceholder(0);
    EXPECT_EQ(form.Numeracija().Formula, "%bs% %us%");
}

TEST_F(PkpFormFixture, FrameSidesToggleAndOnlyListedPagesShow)
{
    TPKP_form form;
    TCoordinates frame = DefaultCoordinates;
    frame.FFrame = FrAll;
    form.ShowFrame(frame);
    // Side 0 is the left one. Toggling flips that single flag, so a second call restores the full
    // frame.
    form.ToggleSide(0);
    EXPECT_EQ(form.koord().FFrame, FrAll & ~FrLeft);
    form.ToggleSide(0);
    EXPECT_EQ(form.koord().FFrame, FrAll);

    form.ShowOnly({3, 2});
    auto* pages = form.findChild<QTabWidget*>("Pages");
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->widget(0)->objectName(), "Numeracija");
    EXPECT_EQ(pages->currentIndex(), 0);
}

TEST_F(PkpFormFixture, DefinitionSetRoundTrips)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("set.pkd").toStdString();
    TPKP_form form;
    TCoordinates frame = DefaultCoordinates;
    frame.LineWidth = 7;
    form.ShowFrame(frame);
    ASSERT_TRUE(form.SaveDefinition(file));
    // Going back to the built-in values between saving and loading proves that the 7 is read from
    // the file.
    form.VratiNaIzvorne();
    EXPECT_EQ(form.koord().LineWidth, 2);
    form.LoadDefinition(file);
    EXPECT_EQ(form.koord().LineWidth, 7);
}

// "Spremi postavke" to a place that cannot take the file tells the user, as "Primijeni"
// does for the start-up set, instead of closing as if it had been saved.
TEST_F(PkpFormFixture, ADefinitionSetThatIsNotWrittenIsTold)
{
    QTemporaryDir dir;
    TPKP_form form;
    // Making the form already reported its missing image, so that message is dropped before the
    // one under test.
    messages.shown.clear();
    EXPECT_FALSE(form.SaveDefinition(dir.filePath("no-such-folder/set.pkd").toStdString()));
    // The message gives the file's name without its folder.
    EXPECT_EQ(messages.shown, std::vector<std::string>{"nije zapisano: set.pkd"});
}

TEST(UrediForm, EachOperationStartsOnItsOptionWithItsLimits)
{
    TUrediForm move;
    move.Prepare(TUMovePage, {0, 1, 5});
    EXPECT_TRUE(move.findChild<QRadioButton*>("NaKraj")->isChecked());
    // With 5 as the last number passed to Prepare, the page to move behind can be 4 at most.
    EXPECT_EQ(move.findChild<TIntegerEdit*>("IE_IzaStranice")->Max(), 4);
    EXPECT_FALSE(move.findChild<QRadioButton*>("OdStranice")->isEnabled());
    EXPECT_EQ(move.Result().Tip, 4);

    TUrediForm remove;
    remove.Prepare(TUDelPage, {0, 2, 5});
    auto* from = remove.findChild<TIntegerEdit*>("IE_OdStranice");
    auto* to = remove.findChild<TIntegerEdit*>("IE_DoStranice");
    EXPECT_FALSE(remove.findChild<QRadioButton*>("NaKraj")->isEnabled());
    // Raising the first page to 4 takes the last page along, so the result is the one-page range
    // from 4 to 4 and not a reversed one.
    from->SetValue(4);
    EXPECT_EQ(to->Value(), 4);
    const TUredi_Rezultat result = remove.Result();
    EXPECT_EQ(result.Tip, 3);
    EXPECT_EQ(result.Poc, 4);
    EXPECT_EQ(result.Kraj, 4);
    remove.show();
    EXPECT_TRUE(SaveScreenshot(remove, "urediform.png"));
}

} // namespace
} // namespace kastro
