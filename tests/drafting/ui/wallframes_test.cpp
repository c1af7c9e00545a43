// The wall picker and the wall list: their controls, picking rows and the direction
// button's rule, the placement toggle and "FreeMove", drops, typing and committing
// widths and offsets, moving rows and selecting by name.
#include "drafting/ui/wallhandler.h"
#include "drafting/ui/walllistform.h"
#include "foundation/activewall.h"
#include "foundation/settings.h"
#include "foundation/useralerts.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/walllist.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Gives each test a current project with a 4000 by 3000 room in lined-up placement (Slaganje 0)
// and collects the alerts in messages. The windows under test work through globals, so the
// settings value, the active wall and the current holder are put back or cleared afterwards, and
// one test cannot affect the next.
class WallFramesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings that already exist are used as they are and only the changed value is restored;
        // settings made here are removed again in TearDown.
        if (!WConfig) {
            ownSettings = true;
            WConfig = std::make_unique<TKastroSettings>("unused.ini", "./");
        }
        savedFreeMove = WConfig->Vrstaslaganja;
        savedWall = ActiveWall;
        holder = std::make_unique<TElementHolder>(nullptr);
        // The windows are never handed the holder; they find the project through the current
        // holder.
        holder->MakeCurrent();
        holder->Slaganje = 0;
        holder->ListaZidova().SetSirinaSobe(4000);
        holder->ListaZidova().SetDubinaSobe(3000);
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it has to go before the fixture does.
        SetMessageHandler(nullptr);
        holder.reset();
        // Cleared right after the holder is destroyed, so that the global does not point to a dead
        // project.
        CurrentHolder = nullptr;
        ActiveWall = savedWall;
        WConfig->Vrstaslaganja = savedFreeMove;
        if (ownSettings)
            WConfig.reset();
    }
    // Adds an element to the project and returns it for later checks; the tests never delete it.
    // Just the name, the width and the wall vary. Wall numbers start at 10000, which is the front
    // wall's lower row and the default, and 10008 is the floor.
    TElement* Cabinet(const char* name, double width, int wall = 10000)
    {
        auto* e = new TElement();
        e->Initialize(0, 0, 0, 720, width, 560, 18);
        e->SetNaziv(name);
        e->SetZidIndex(wall);
        holder->DodajElement(e);
        return e;
    }

    std::unique_ptr<TElementHolder> holder;
    std::vector<std::string> messages;
    bool ownSettings = false;
    int savedFreeMove = 0, savedWall = 0;
};

using WallHandlerTest = WallFramesFixture;

TEST_F(WallHandlerTest, PickingTargetsSetsTheActiveWallAndTheDirectionButtonFollows)
{
    TWallHandler picker;
    picker.SetArrangementVisible(true);
    picker.resize(140, 175);
    picker.show();
    for (int i = 1; i <= 9; ++i)
        EXPECT_NE(picker.findChild<TWallTarget*>(QString("Shape%1").arg(i)), nullptr) << i;
    for (const char* name : {"tbSmjerSlaganja", "tbNacinSlaganja"})
        ASSERT_NE(picker.findChild<QToolButton*>(name), nullptr) << name;
    std::vector<int> clicked, shown;
    int notified = 0;
    // Each callback records its calls, so both the values and their order can be compared after
    // the clicks.
    picker.FonWallClick = [&](int wall) { clicked.push_back(wall); };
    picker.FChangeNotify = [&] { ++notified; };
    picker.OnShowRow = [&](int wall) { shown.push_back(wall); };

    // Shape7 is the floor, Shape2 the front wall's lower row, Shape9 the right upper.
    const struct {
        const char* target;
        int wall;
        bool direction;
    } picks[] = {{"Shape7", 10008, false}, {"Shape2", 10000, true}, {"Shape9", 10007, true}, {"Shape4", 10005, true}};
    for (const auto& pick : picks) {
        QTest::mouseClick(picker.findChild<TWallTarget*>(pick.target), Qt::LeftButton);
        EXPECT_EQ(ActiveWall, pick.wall) << pick.target;
        EXPECT_EQ(picker.tbSmjerSlaganja->isEnabled(), pick.direction) << pick.target;
        // Exactly one target may be red. Its index is the wall number less 10000, which is not the
        // digit in its name: the floor, 10008, is Shape(8) but is called Shape7.
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(picker.Shape(i)->Brush(), i == pick.wall - 10000 ? QColor(Qt::red) : QColor(Qt::white));
        EXPECT_EQ(shown.back(), pick.wall) << "the list shows the picked row";
    }
    EXPECT_EQ(clicked, (std::vector<int>{10008, 10000, 10007, 10005}));
    // Four picks give four notices, one for each click.
    EXPECT_EQ(notified, 4);
    // Picked again after the counts are checked, so that the picture shows the floor selected.
    QTest::mouseClick(picker.findChild<TWallTarget*>("Shape7"), Qt::LeftButton);
    EXPECT_TRUE(SaveScreenshot(picker, "wallhandler.png"));

    // In free placement the list shows the free list whatever was picked, and the
    // direction cannot be reversed.
    holder->Slaganje = 1;
    QTest::mouseClick(picker.findChild<TWallTarget*>("Shape2"), Qt::LeftButton);
    // Shape2 was clicked, which would show row 10000 in lined-up placement.
    EXPECT_EQ(shown.back(), 10008);
    EXPECT_FALSE(picker.tbSmjerSlaganja->isEnabled());
    // Without a project the targets still colour and fire, the row is none.
    holder->Slaganje = 0;
    // Only the global is cleared; the fixture still owns the holder and destroys it in TearDown.
    CurrentHolder = nullptr;
    QTest::mouseClick(picker.findChild<TWallTarget*>("Shape3"), Qt::LeftButton);
    EXPECT_EQ(ActiveWall, 10004);
    EXPECT_EQ(shown.back(), 0);
    EXPECT_FALSE(picker.tbSmjerSlaganja->isEnabled());
}

TEST_F(WallHandlerTest, TheDirectionButtonReversesTheActiveRow)
{
    TWallHandler picker;
    int notified = 0;
    picker.FChangeNotify = [&] { ++notified; };
    // The wall is set behind the picker's back, so NewWall has to be called for the picker to take
    // it up.
    ActiveWall = 10002;
    picker.NewWall();
    const int before = holder->ListaZidova().GetSmjerNaZidu(2);
    picker.acPromjeniSmjer->trigger();
    // A direction is a signed number, and reversing it flips the sign. Wall 10002 is row 2 in the
    // wall list.
    EXPECT_EQ(holder->ListaZidova().GetSmjerNaZidu(2), -before);
    EXPECT_EQ(notified, 1);
}

TEST_F(WallHandlerTest, ThePlacementToggleSwitchesOnlyAnEmptyProjectAndRemembersTheMode)
{
    TWallHandler picker;
    picker.SetArrangementVisible(true);
    std::vector<int> modes;
    // Stands in for the owner of the picker: the mode reaches the project only because this
    // callback writes it there.
    picker.FChangeMode = [&](int mode) {
        modes.push_back(mode);
        holder->Slaganje = mode;
    };
    picker.SetSlaganje(0);
    EXPECT_TRUE(picker.acSlaganje->isChecked()) << "down when lined up";
    ASSERT_TRUE(picker.acSlaganje->isEnabled());
    picker.acSlaganje->trigger();
    EXPECT_EQ(picker.Slaganje(), 1);
    EXPECT_FALSE(picker.acSlaganje->isChecked()) << "up in free placement";
    EXPECT_EQ(WConfig->Vrstaslaganja, 1) << "the next new project starts free";
    // The 0 comes from the SetSlaganje call and the 1 from the button, so setting the mode in code
    // is reported as well.
    EXPECT_EQ(modes, (std::vector<int>{0, 1}));
    picker.acSlaganje->trigger();
    EXPECT_EQ(WConfig->Vrstaslaganja, 0);

    Cabinet("A", 600);
    // Adding an element does not go through the picker, so the enabled state is refreshed by hand
    // before it is read.
    picker.UpdateActions();
    EXPECT_FALSE(picker.acSlaganje->isEnabled()) << "a project with elements keeps its mode";
}

TEST_F(WallHandlerTest, OnlyGridRowsAndTreeNodesDropOnATarget)
{
    TWallHandler picker;
    QTableWidget grid;
    QTreeView tree;
    QLineEdit edit;
    // Even a grid is refused until FonAceptDrag is set.
    EXPECT_FALSE(picker.AcceptsDragFrom(&grid)) << "nobody takes drops yet";
    std::vector<int> dropped;
    picker.FonAceptDrag = [&](int wall) { dropped.push_back(wall); };
    EXPECT_TRUE(picker.AcceptsDragFrom(&grid));
    EXPECT_TRUE(picker.AcceptsDragFrom(&tree));
    EXPECT_FALSE(picker.AcceptsDragFrom(&edit));
    EXPECT_FALSE(picker.AcceptsDragFrom(nullptr));
    picker.DropOn(&tree, 10004);
    // DropOn has to check the source itself and not rely on an earlier AcceptsDragFrom: this drop
    // from an edit box leaves no trace in the result.
    picker.DropOn(&edit, 10006);
    EXPECT_EQ(dropped, std::vector<int>{10004});
}

using WallListTest = WallFramesFixture;

TEST_F(WallListTest, ShowsTheRowAndCommitsTypedWidthsAndOffsets)
{
    TElement* a = Cabinet("Donji 60", 600);
    TElement* b = Cabinet("Donji 40", 400);
    TWallListForm list;
    list.resize(200, 120);
    list.show();
    ASSERT_NE(list.findChild<QTableWidget*>("StringGrid1"), nullptr);
    ASSERT_NE(list.findChild<QLabel*>("Label2"), nullptr);
    std::vector<TKastroObject*> changed;
    list.FChangeNotify = [&](TKastroObject* sender) { changed.push_back(sender); };
    // Fills the grid with the elements of the wall in their order: the name in column 0, the width
    // in column 1 and the offset in column 2.
    list.SetSellWall(10000);
    ASSERT_EQ(list.StringGrid1->rowCount(), 2);
    EXPECT_EQ(list.StringGrid1->item(0, 0)->text(), "Donji 60");
    EXPECT_EQ(list.StringGrid1->item(1, 1)->text(), "400");
    const TEnaZidu& row = *holder->ListaZidova().GetSelWall(10000);
    // The label shows the length left on the wall, rounded to a whole number.
    EXPECT_EQ(list.Label2->text(), QString::number(std::lround(row.Fostalo)));

    // The arguments are row, column and typed text, so this sets the width of the second element,
    // and the next commit sets the offset of the first. Offsets may be negative.
    EXPECT_TRUE(list.CommitCell(1, 1, "450"));
    EXPECT_DOUBLE_EQ(b->Sirina(), 450);
    EXPECT_TRUE(list.CommitCell(0, 2, "-20"));
    EXPECT_FLOAT_EQ(a->SirinaOfset, -20);
    // The notice carries the element that was changed, in the order of the commits.
    EXPECT_EQ(changed, (std::vector<TKastroObject*>{b, a}));
    // An empty text and a lone minus are not numbers. Each is refused with one alert and leaves
    // the width at 450, which makes the two messages counted below.
    for (const char* bad : {"", "-"}) {
        EXPECT_FALSE(list.CommitCell(1, 1, bad)) << bad;
        EXPECT_DOUBLE_EQ(b->Sirina(), 450);
    }
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_FALSE(list.CommitCell(5, 1, "10")) << "Enter on an empty row";
    // The refused commits sent no notice, so the count stays at the two good ones.
    EXPECT_EQ(changed.size(), 2u);

    // The editor is always shown: typed into and committed with Enter.
    list.StringGrid1->setCurrentCell(0, 1);
    // Lets Qt handle the pending events, so that the editor for the new current cell is in place
    // before it is looked up.
    QApplication::processEvents();
    QLineEdit* editor = nullptr;
    // The grid may hold more than one line edit, so the visible one is taken.
    for (auto* edit : list.StringGrid1->findChildren<QLineEdit*>())
        if (edit->isVisible())
            editor = edit;
    ASSERT_NE(editor, nullptr);
    // With the old text selected, the first key replaces it; the refused "x" then leaves 7 and 0,
    // which gives a width of 70.
    editor->selectAll();
    QTest::keyClicks(editor, "7x0");  // "x" is refused
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(a->Sirina(), 70);
    EXPECT_TRUE(SaveScreenshot(list, "walllist.png"));

    // An uncommitted value goes when the grid is left.
    list.StringGrid1->item(1, 1)->setText("999");
    // Setting the item's text bypasses CommitCell, so the element still has 450, and leaving the
    // grid must bring that value back.
    list.StringGrid1Exit();
    EXPECT_EQ(list.StringGrid1->item(1, 1)->text(), "450");
    // Wall 0 means no row, the same value the picker sends when there is no project.
    list.SetSellWall(0);
    EXPECT_EQ(list.StringGrid1->rowCount(), 0);
}

// KeyAllowed judges a single key by the wall shown and the column. On a wall row, widths take
// digits, Backspace and Enter, and offsets take a minus too; a decimal point is refused. On the
// floor row widths stay editable, but the offset column refuses even Enter.
TEST_F(WallListTest, KeysPassByRowKindAndColumn)
{
    Cabinet("A", 600);
    Cabinet("F", 600, 10008);
    TWallListForm list;
    EXPECT_FALSE(list.KeyAllowed(1, '5')) << "no row shown";
    const struct {
        int wall, column;
        QChar key;
        bool passes;
    } cases[] = {
        {10000, 1, '5', true},  {10000, 1, '-', false}, {10000, 1, '\b', true}, {10000, 1, '\r', true},
        {10000, 1, 'a', false}, {10000, 2, '-', true},  {10000, 2, '9', true},  {10000, 2, '.', false},
        {10008, 1, '5', true},  {10008, 1, '-', false}, {10008, 2, '5', false}, {10008, 2, '\r', false},
    };
    for (const auto& c : cases) {
        // The answer depends on the row being shown, so the wall is set again for each case.
        list.SetSellWall(c.wall);
        EXPECT_EQ(list.KeyAllowed(c.column, c.key), c.passes) << c.wall << " " << c.column << " " << int(c.key.unicode());
    }
}

TEST_F(WallListTest, NamesMoveRowsAndSelectOnlyWhenClickedInPlace)
{
    TElement* a = Cabinet("A", 600);
    TElement* b = Cabinet("B", 400);
    TWallListForm list;
    list.resize(200, 120);
    list.show();
    list.SetSellWall(10000);
    std::vector<std::pair<bool, TKastroObject*>> picked;
    // The first argument tells whether Shift was held, which asks to add to the selection and not
    // replace it.
    list.FSelectElement = [&](bool more, TKastroObject* e) { picked.emplace_back(more, e); };
    // An item view receives its mouse events on the viewport, so clicks and cell positions are
    // both given in its coordinates.
    QWidget* cells = list.StringGrid1->viewport();
    const auto centre = [&](int row, int column) {
        return list.StringGrid1->visualRect(list.StringGrid1->model()->index(row, column)).center();
    };
    QTest::mouseClick(cells, Qt::LeftButton, Qt::ShiftModifier, centre(1, 0));
    QTest::mouseClick(cells, Qt::LeftButton, {}, centre(0, 0));
    QTest::mouseClick(cells, Qt::LeftButton, {}, centre(0, 1));
    ASSERT_EQ(picked.size(), 2u) << "columns 1 and 2 select nothing";
    // The elements are cast to the base pointer because make_pair must yield the same pair type as
    // the recorded one.
    EXPECT_EQ(picked[0], std::make_pair(true, static_cast<TKastroObject*>(b)));
    EXPECT_EQ(picked[1], std::make_pair(false, static_cast<TKastroObject*>(a)));

    // Dragging a name onto another row reorders the wall; that release selects nothing.
    QTest::mousePress(cells, Qt::LeftButton, {}, centre(0, 0));
    // The move event is built by hand so that it reports the left button as held. As usual for a
    // move, the button that caused it is NoButton.
    QMouseEvent move(QEvent::MouseMove, centre(1, 0), cells->mapToGlobal(centre(1, 0)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cells, &move);
    QTest::mouseRelease(cells, Qt::LeftButton, {}, centre(1, 0));
    // A was dropped on the row of B, so the order in the wall itself turns from A, B into B, A,
    // and the grid must show it at once.
    EXPECT_EQ(holder->ListaZidova().Row(10000), (std::vector<TElement*>{b, a}));
    EXPECT_EQ(list.StringGrid1->item(0, 0)->text(), "B");
    EXPECT_EQ(picked.size(), 2u);
}

TEST_F(WallListTest, FreePlacementHidesTheFreeLengthAndStopsDrags)
{
    TWallListForm list;
    // A child of a hidden window reports itself as not visible, so the list has to be shown before
    // the labels are checked.
    list.show();
    list.SetModSlaganja(0);
    EXPECT_TRUE(list.DragEnabled());
    EXPECT_TRUE(list.Label2->isVisible());
    // Mode 1 is free placement, where both labels disappear and rows can no longer be dragged.
    list.SetModSlaganja(1);
    EXPECT_FALSE(list.DragEnabled());
    EXPECT_FALSE(list.Label1->isVisible());
    EXPECT_FALSE(list.Label2->isVisible());
}

} // namespace
} // namespace kastro
