/*
 * Drives the table editor form on a small table of seven cells. Begin ties the form to the table,
 * and the commands then change that table directly, so the tests look at the table's rows, cells
 * and sizes for the result. Most commands work on the cell whose edit has the focus, which is why
 * FocusCell comes before them, again after each one. Odustani is the way back to the state at
 * Begin.
 */
#include "plugins/plotnik/ui/sasteditform.h"

#include "plugins/plotnik/pagedata.h"
#include "plugins/plotnik/plotdefaults.h"
#include "plugins/plotnik/sastavnica.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QSplitter>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// A table 150 wide of two rows of 3 cells (50 each) and one row of one cell, 30 high each.
struct SastEditFixture : ::testing::Test {
    SastEditFixture()
    {
        // The defaults are shared by the whole program, so they are reset before the rows below
        // take their values from them.
        ResetPlotDefaults();
        table.SetWidth(150);
        for (int r = 0; r < 3; ++r) {
            TSastRed& row = table.NewRed(-1);
            row.SetHeight(30);
            const int cells = r < 2 ? 3 : 1;
            for (int c = 0; c < cells; ++c) {
                Ttext& cell = row.NewText(-1);
                cell.SetWidth(50);
                cell.SetText("r" + std::to_string(r) + "c" + std::to_string(c));
            }
        }
        // A height of 0 lets the rows decide: 3 * 30 + 1 = 91.
        table.SetHeight(0);
    }
    // Cells are numbered through all rows: 0 to 2, 3 to 5, then 6. The form has to be shown and
    // active before an edit can take the focus. A failed ASSERT here leaves only this helper, and
    // the calling test goes on.
    void FocusCell(int number)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        QLineEdit* edit = form.CellEdit(number);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QApplication::processEvents();
    }
    TPageSList document;
    TpageData& page = document.NewPage(-1);
    Tsastavnica table{&page};
    // Declared after the table, so the form is destroyed before the table it edits.
    TSastEditForm form;
};

TEST_F(SastEditFixture, ShowsTheTableAtOneAndAHalfTimes)
{
    form.Begin(table);
    EXPECT_EQ(table.Height(), 91);
    // 150 * 1.5 = 225, and 91 * 1.5 = 136.5 is cut to 136. The panel and 10 more come on top.
    EXPECT_EQ(form.ClientSize(), QSize(225, 136 + form.BottomPanelHeight() + 10));
    EXPECT_EQ(form.CellText(4)->Text(), "r1c1");
    EXPECT_EQ(form.CellText(7), nullptr);
    form.show();
    // The splitter has its real sizes only once the shown form has been laid out; a row of 30 then
    // measures 45.
    QApplication::processEvents();
    auto rows = form.findChild<QSplitter*>("Rows");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->count(), 3);
    EXPECT_EQ(rows->sizes().front(), 45);
    EXPECT_TRUE(SaveScreenshot(form, "sasteditform.png"));
}

TEST_F(SastEditFixture, ColumnAddedWidensTheTableAndCancelGivesRowsBack)
{
    form.Begin(table);
    FocusCell(1);
    form.KolonaDodaj(0);
    // The new column brings its own 50, so the table grows from 150 to 200 and the cells keep
    // their widths. The first row's height reads 15 afterwards, no longer 30.
    EXPECT_EQ(table.Width(), 200);
    EXPECT_EQ(table.GetRed(0)->Count(), 4);
    EXPECT_EQ(table.GetRed(0)->Height(), 15);

    // Each removal takes the row of the focused cell, so cell 0 is focused anew for the next first
    // row.
    FocusCell(0);
    form.RedUkloni();
    FocusCell(0);
    form.RedUkloni();
    EXPECT_EQ(table.Count(), 1);
    form.Odustani();
    // Cancelling undoes the added column as well as both removals; the count must hold before the
    // rows are indexed below.
    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(table.Width(), 150);
    EXPECT_EQ(table.GetRed(0)->Count(), 3);
    EXPECT_EQ(table.GetRed(1)->GetText(2)->Text(), "r1c2");
}

TEST_F(SastEditFixture, RowCommandsWithAndWithoutAFocusedCell)
{
    form.Begin(table);
    // Without a focused cell the cell commands do nothing; "Ubaci" goes to position 1.
    form.KolonaUkloni();
    form.Pomakni(1);
    EXPECT_EQ(table.GetRed(0)->GetText(0)->Text(), "r0c0");
    form.RedDodaj(1);
    ASSERT_EQ(table.Count(), 4);
    EXPECT_EQ(table.GetRed(1)->Count(), 1);
    EXPECT_EQ(table.GetRed(1)->Height(), 15);

    FocusCell(0);
    form.Pomakni(0); // the first row stays first
    EXPECT_EQ(table.GetRed(0)->GetText(0)->Text(), "r0c0");
    FocusCell(0);
    // Argument 3 moves the focused cell one place to the right, so r0c0 goes from index 0 to 1.
    form.Pomakni(3);
    EXPECT_EQ(table.GetRed(0)->GetText(1)->Text(), "r0c0");
    FocusCell(0);
    form.RedDupliciraj();
    ASSERT_EQ(table.Count(), 5);
    EXPECT_EQ(table.GetRed(0)->GetText(1)->Text(), "r0c0");
    EXPECT_EQ(table.GetRed(1)->GetText(1)->Text(), "r0c0");
    // Equal texts in different objects: the duplicate is a real copy, and editing one row leaves
    // the other alone.
    EXPECT_NE(table.GetRed(0)->GetText(1), table.GetRed(1)->GetText(1));
}

} // namespace
} // namespace kastro
