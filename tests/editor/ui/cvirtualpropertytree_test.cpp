// The property grid: rows grouped by category (case ignored), the value cell's texts,
// which rows open an editor, the check box toggle by its place in the cell, and the
// number filters of the in-place editors.
#include "editor/ui/cvirtualpropertytree.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// The last two members have defaults, so a plain text row needs three strings: {"A", "Mjere", "1"}
// is an editable dtString row named A in the category Mjere.
struct PropTreeRowData {
    std::string caption, category, value;
    TDataType type = dtString;
    bool readOnly = false;
};

std::unique_ptr<TPropertyDataBase> PropTreeRow(const PropTreeRowData& field)
{
    auto row = std::make_unique<TPropertyDataBase>();
    row->FpropertyName = field.caption;
    row->FCategory = field.category;
    row->Fvalue = field.value;
    row->FDataType = field.type;
    row->FReadOnly = field.readOnly;
    // Check and combo rows get a list of their own before the lines go in, so two rows do not
    // share one. The order matters: index 0 is "Ne" and index 1 is "Da", and the check box test
    // relies on it when it picks index 0 to clear the state.
    if (field.type == dtCheck || field.type == dtCombo) {
        row->SetOwnPicklist(true);
        row->PickList()->SetLines({"Ne", "Da"});
    }
    return row;
}

// Fills the grid; the rows stay reachable through the grid.
std::vector<TPropertyDataBase*> PropTreeFill(TCVirtualPropertyTree& grid, const std::vector<PropTreeRowData>& fields)
{
    // Fields is a queue: RefreshFields takes the rows out of it and leaves it empty, so the grid
    // owns them from then on. The plain pointers returned below last as long as the grid does.
    for (const auto& field : fields)
        grid.Fields.push_back(PropTreeRow(field));
    grid.RefreshFields();
    std::vector<TPropertyDataBase*> rows;
    // AllRows also lists the category headings, which are skipped here. The result follows the
    // grid's order, which matches the order of the input as long as the rows of one category stand
    // together in it.
    for (TPropertyDataBase* row : grid.AllRows())
        if (!grid.IsCategory(row))
            rows.push_back(row);
    return rows;
}

// Reads what the model shows, not Fvalue, so formatting is included: a colour row holding "255"
// comes back as "255, 0, 0".
QString PropTreeText(TCVirtualPropertyTree& grid, TPropertyDataBase* row, int column)
{
    return grid.model()->data(grid.IndexOf(row, column)).toString();
}

TEST(CVirtualPropertyTree, RowsGroupUnderCategoriesIgnoringCase)
{
    TCVirtualPropertyTree grid;
    grid.RefreshFields();
    EXPECT_EQ(grid.model()->rowCount({}), 0) << "empty Fields, empty grid";

    // "MJERE" joins the group opened by "Mjere", whose first spelling stays as the heading, so C
    // moves up behind A. Groups keep the order of their first row, and the empty category gets a
    // heading without a caption, seen below as a bare "#".
    PropTreeFill(grid, {{"A", "Mjere", "1"}, {"B", "Boje", "2"}, {"C", "MJERE", "3"}, {"D", "", "4"}});
    EXPECT_TRUE(grid.Fields.empty());
    std::vector<std::string> shape;
    for (TPropertyDataBase* row : grid.AllRows())
        shape.push_back((grid.IsCategory(row) ? "#" : "") + row->FpropertyName);
    EXPECT_EQ(shape, (std::vector<std::string>{"#Mjere", "A", "C", "#Boje", "B", "#", "D"}));
    EXPECT_TRUE(grid.isExpanded(grid.IndexOf(grid.AllRows()[0])));
}

TEST(CVirtualPropertyTree, WhichCellsEditAndWhatTheyShow)
{
    TCVirtualPropertyTree grid;
    grid.resize(300, 300);
    grid.show();
    // The two colour rows pin down the byte order. 255 is 0x0000FF and shows as 255, 0, 0, so red
    // is the low byte; 16711680 is 0xFF0000 and shows as 0, 0, 255, so blue is the high one.
    // "Nista" is not read-only and still refuses an editor, because of its type dtNone.
    const auto rows = PropTreeFill(grid, {{"Tekst", "K", "x"},
                                          {"Zaklj", "K", "y", dtString, true},
                                          {"Nista", "K", "z", dtNone},
                                          {"Boja", "K", "255", dtColor},
                                          {"Crvena", "K", "16711680", dtColor}});
    TPropertyDataBase* category = grid.AllRows()[0];
    const struct {
        TPropertyDataBase* row;
        bool edits;
        QString shown;
    } cases[] = {{rows[0], true, "x"},          {rows[1], false, "y"},
                 {rows[2], false, "z"},         {rows[3], true, "255, 0, 0"},
                 {rows[4], true, "0, 0, 255"},  {category, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row->FpropertyName);
        // The same answer has to come from four places: the grid's own rule, the model's item
        // flags, the editor that follows the focus, and a direct call of EditRow.
        EXPECT_EQ(grid.CanEdit(c.row), c.edits);
        EXPECT_EQ(bool(grid.model()->flags(grid.IndexOf(c.row, 1)) & Qt::ItemIsEditable), c.edits);
        EXPECT_EQ(PropTreeText(grid, c.row, 1), c.shown);
        grid.FocusRow(c.row);
        QApplication::processEvents(); // the start-edit message
        EXPECT_EQ(grid.IsEditing(), c.edits);
        EXPECT_EQ(grid.EditRow(c.row), c.edits);
    }
}

TEST(CVirtualPropertyTree, CheckBoxTogglesOnlyAtItsPlace)
{
    TCVirtualPropertyTree grid;
    grid.resize(300, 200);
    grid.show();
    const auto rows = PropTreeFill(grid, {{"Da/ne", "K", "Ne", dtCheck}});
    TPropertyDataBase* check = rows[0];
    int clicks = 0;
    grid.OnCheckClick = [&](TCVirtualPropertyTree&, TPropertyDataBase&) { ++clicks; };
    // The offsets below count from the cell's left edge. The drop-down starts at 20, so a click at
    // 10 lands on the box and one at 30 lands beside it.
    const QRect cell = grid.CellRect(check, 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(10, cell.height() / 2));
    EXPECT_TRUE(check->fCheckValue);
    EXPECT_EQ(check->Fvalue, "Da");
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(30, cell.height() / 2));
    EXPECT_TRUE(check->fCheckValue) << "a click right of the box only selects";
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(grid.FocusedRow(), check);

    // The drop-down of the check row sets the state by its index.
    QApplication::processEvents();
    // The click gave the row the focus, but its editor opens from a queued message, so it can be
    // found only after the events have run.
    auto* list = grid.findChild<QComboBox*>("CellEdit");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->geometry().left(), cell.left() + 20);
    // Index 0 is "Ne". Choosing it clears the state and reports through OnCheckClick as a click on
    // the box does, hence the second count.
    grid.ChooseInList(*check, 0);
    EXPECT_FALSE(check->fCheckValue);
    EXPECT_EQ(clicks, 2);
}

TEST(CVirtualPropertyTree, NumberCellsFilterTheirKeys)
{
    // Typed keys are filtered one by one. A comma becomes a point, a second point is dropped
    // ("1.5.2" gives 1.52), an integer drops the point ("-12.5" gives -125), and a minus counts
    // only in front ("3-4" gives 34). Text rows keep what was typed.
    const struct {
        TDataType type;
        const char* typed;
        const char* result;
    } cases[] = {{dtExtended, "1,5", "1.5"}, {dtExtended, "1.5.2", "1.52"}, {dtExtended, "-2a", "-2"},
                 {dtInteger, "-12.5", "-125"}, {dtInteger, "3-4", "34"}, {dtString, "1,5", "1,5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TCVirtualPropertyTree grid;
        grid.resize(300, 200);
        grid.show();
        const auto rows = PropTreeFill(grid, {{"N", "K", "", c.type}});
        // A start value no case produces, so a commit that never arrived is told apart from one
        // with other text.
        std::string stored = "none";
        grid.OnNewText = [&](TPropertyDataBase&, int column, const std::string& text) {
            EXPECT_EQ(column, 1);
            stored = text;
        };
        ASSERT_TRUE(grid.EditRow(rows[0]));
        auto* edit = grid.findChild<QLineEdit*>("CellEdit");
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents(); // the editor commits after the key
        EXPECT_EQ(stored, c.result);
        EXPECT_EQ(rows[0]->Fvalue, "") << "the owner stores the text, not the grid";
    }
}

// A paste keeps to the keys' rules: it is taken as typed or refused whole; a drop or a
// context menu cannot bring text in.
TEST(CVirtualPropertyTree, NumberCellsTakeAPasteOnlyAsTheKeysWouldHave)
{
    // The row starts with "7", so a refused paste commits "7" again. Typing into an integer cell
    // drops the point, but a pasted "1.5" is refused as a whole and does not turn into 15.
    const struct {
        TDataType type;
        const char* pasted;
        const char* result;
    } cases[] = {{dtExtended, "12,5", "12.5"}, {dtExtended, "abc", "7"},   {dtExtended, "1e300", "7"},
                 {dtExtended, "-3.25", "-3.25"}, {dtExtended, "1.2.3", "7"}, {dtInteger, "1.5", "7"},
                 {dtInteger, "-40", "-40"},     {dtColor, "255x", "7"},     {dtString, "abc", "abc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        TCVirtualPropertyTree grid;
        grid.resize(300, 200);
        grid.show();
        const auto rows = PropTreeFill(grid, {{"N", "K", "7", c.type}});
        std::string stored = "none";
        grid.OnNewText = [&](TPropertyDataBase&, int, const std::string& text) { stored = text; };
        ASSERT_TRUE(grid.EditRow(rows[0]));
        auto* edit = grid.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        if (c.type != dtString) {
            EXPECT_FALSE(edit->acceptDrops());
            EXPECT_EQ(edit->contextMenuPolicy(), Qt::NoContextMenu);
        }
        // With the old text selected, an accepted paste replaces the 7 and does not join it. A
        // refused one must leave the 7 standing for Return to commit.
        edit->selectAll();
        QApplication::clipboard()->setText(c.pasted);
        QTest::keySequence(edit, QKeySequence::Paste);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(stored, c.result);
    }
}

TEST(CVirtualPropertyTree, OwnPickListCopiesAForeignOneIsShared)
{
    StringList shared;
    shared.SetLines({"a", "b"});
    TPropertyDataBase refers, owns;
    // Without a list of its own the row keeps the pointer it is given, so that list has to outlive
    // the row. With one, the lines are copied and the pointer differs, as the second half shows.
    refers.SetPickList(&shared);
    EXPECT_EQ(refers.PickList(), &shared);
    owns.SetOwnPicklist(true);
    owns.SetPickList(&shared);
    EXPECT_NE(owns.PickList(), &shared);
    EXPECT_EQ(owns.PickList()->Lines(), shared.Lines());
}

TEST(CVirtualPropertyTree, Screenshot)
{
    TCVirtualPropertyTree grid;
    grid.setObjectName("VTS");
    grid.resize(320, 220);
    grid.setColumnWidth(0, 140);
    const auto rows = PropTreeFill(grid, {{"Visina", "Mjere", "720", dtExtended},
                                          {"Naziv", "Mjere", "Element", dtString, true},
                                          {"Boja", "Izgled", "255", dtColor},
                                          {"Vidljivo", "Izgled", "Da", dtCheck},
                                          {"Vrsta", "Izgled", "Ne", dtCombo}});
    rows[1]->Frequired = true;
    rows[3]->fCheckValue = true;
    grid.show();
    // This row is read-only, so focusing it opens no in-place editor over the cells in the
    // picture.
    grid.FocusRow(rows[1]);
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(grid, "propertytree.png"));
}

} // namespace
} // namespace kastro
