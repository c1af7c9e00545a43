// The element editor's commands through its window: keys on the panel and in the
// fields, a locked element, explode with "Zajedno", undo, the tree-order bar, the
// front actions, the click commands, the messages of commands that cannot run, and
// saved pictures checked by an outside reader.
#include "editor/ui/editelement.h"

#include "construction/carcass/fronts.h"
#include "foundation/defaultdata.h"
#include "foundation/messagebus.h"
#include "foundation/tempdir.h"
#include "foundation/undo.h"
#include "foundation/useralerts.h"
#include "model/childelement.h"
#include "model/daska.h"
#include "model/efekt.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "model/selection.h"
#include "render/glhelpers.h"
#include "render/ui/glpanel12.h"
#include "scene/camerasetups.h"
#include "scene/scenetools.h"
#include "scene/ui/simpleglscene.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QSlider>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// A 720 x 600 x 560 floor unit with sides "BL" and "BD" and a bottom "Podnica".
class EditorCommandWindow : public testing::Test {
protected:
    // The copy of ProgramDefaults is taken in the initializer list, before the body overwrites any
    // of it, so the destructor can put back the values that stood before the test. The tests
    // change global state, and each one has to start from the same settings.
    EditorCommandWindow() : savedDefaults(ProgramDefaults)
    {
        RegisterFrontClasses();
        ProgramDefaults.DefPolice.poldeb = 18;
        ProgramDefaults.DefVrata.l = 2;
        ProgramDefaults.DefVrata.d = 3;
        ProgramDefaults.DefVrata.g = 4;
        ProgramDefaults.DefOstalo.debda = 18;
        // Messages are collected in a vector, so a test can check both their text and that none
        // were sent. The lambda captures this, which is why the destructor must take the handler
        // away again.
        SetMessageHandler([this](const std::string& message) { messages.push_back(message); });
        CurrentHolder = &holder;
        element = std::make_unique<TElement>();
        element->Initialize(0, 0, 0, 720, 600, 560, 18);
        element->SetNaziv("Ormaric");
        element->TipElementa = PC;
        element->ParentHolder = &holder;
        // The sides are 18 thick, so the right one starts at 600 - 18 = 582. The order of these
        // three calls is the child order that the tree-order test expects: "BL BD Podnica ".
        left = Board("BL", VertBok, 0, 0);
        right = Board("BD", VertBok, 582, 0);
        bottom = Board("Podnica", Horiz, 18, 0);
        // Board() gives every board a length of 720. The bottom has to fit between the two sides,
        // so its length becomes 600 - 2 * 18 = 564, starting at x = 18.
        bottom->SetVisina(564);
        // Both switches are global and the display tests change them, so they are set here for
        // each test instead of relying on what the last one left.
        DrawFilled = true;
        DrawTextures = true;
    }
    ~EditorCommandWindow() override
    {
        // Recalculation still in the queue is waited for before the element is destroyed, so that
        // it does not run on a freed element.
        RecalcList.WaitFor();
        // The command state is global too. A click command left waiting by one test would
        // otherwise still be set when the next test opens its editor.
        EditCommandState = 0;
        element.reset();
        CurrentHolder = nullptr;
        SetMessageHandler(nullptr);
        ProgramDefaults = savedDefaults;
    }
    // Makes a board, places it at x and y with its depth running from -560, and hands it to the
    // element. The fixture keeps the plain pointer for the tests and never deletes a board itself.
    Tdaska* Board(const char* name, TSmjerDaske orientation, double x, double y)
    {
        Tdaska* board = Tdaska::CreateDaska(element.get(), x, y, -560, 720, 560, 18);
        board->SetSmjer(orientation);
        board->SetNaziv(name);
        element->AddDaska(board);
        return board;
    }
    // Finds a button by its object name anywhere below the window, including on tab pages that are
    // not showing. The result is null when no button has that name.
    static QToolButton* Button(const QWidget& window, const char* name) { return window.findChild<QToolButton*>(name); }
    // Joins the board names in child order, each followed by a space, so expected strings end in a
    // space as well.
    std::string BoardOrder() const
    {
        std::string names;
        for (int i = 0; i < element->ChildDaska().Count(); ++i)
            names += element->ChildDaska().Item(i)->Naziv() + " ";
        return names;
    }

    Tdefaultdata savedDefaults;
    // Declared before the element, because the element points to it through ParentHolder and
    // members are destroyed in reverse order.
    TElementHolder holder{nullptr};
    std::unique_ptr<TElement> element;
    Tdaska *left = nullptr, *right = nullptr, *bottom = nullptr;
    std::vector<std::string> messages;
};

TEST_F(EditorCommandWindow, PagesCarryTheirCommands)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.resize(1400, 600);
    auto* pages = editor.findChild<QTabWidget*>("PageControl1");
    // The outer index is the tab page. Page 2 has an empty list and the loop below passes over it,
    // since the cast to a scroll area is asserted for each visited page.
    const std::vector<std::vector<const char*>> buttons = {
        {"ToolButton11", "ToolButton14", "ToolButton34", "ToolButton50", "ToolButton52", "ToolButton53",
         "ToolButton27", "ToolButton28", "ToolButton9", "ToolButton31", "acElementLight"},
        {"DodajBtn1", "DodajBtn2", "DodajBtn3", "DodajBtn4", "DodajBtn5", "DodajBtn6", "DodajBtn7", "DodajBtn8",
         "DodajBtn9", "DodajBtn10", "DodajBtn11", "ToolButton21", "LoadBut"},
        {},
        {"ToolButton33", "ToolButton65", "ToolButton61", "ToolButton66", "ToolButton49", "ToolButton62",
         "ToolButton85", "ToolButton3", "ToolButton70", "ToolButton73", "ToolButton76", "SpeedButton2",
         "SpeedButton8"}};
    for (int page : {0, 1, 3}) {
        // A page's row of buttons scrolls inside its page.
        auto* scroller = qobject_cast<QScrollArea*>(pages->widget(page));
        ASSERT_TRUE(scroller) << page;
        // The parent must be the scroll area's inner widget, not the page itself. A missing button
        // gives null here and so fails with its name instead of crashing the test.
        for (const char* name : buttons[std::size_t(page)])
            EXPECT_EQ(Button(editor, name) ? Button(editor, name)->parentWidget() : nullptr, scroller->widget())
                << name;
        // The page has to be current, shown and given a round of events before the picture is
        // taken, so that it is laid out and painted.
        pages->setCurrentIndex(page);
        editor.show();
        QApplication::processEvents();
        EXPECT_TRUE(SaveScreenshot(*pages, QString("editelement-page%1.png").arg(page)));
    }
    for (const char* name : {"tbMoveToTop", "tbUpOne", "tbMakeCopy", "tbDelete", "tbDownOne", "tbMoveToBottom"})
        EXPECT_EQ(Button(editor, name)->parentWidget()->objectName(), "ToolBar9") << name;
    for (const char* name : {"acClearDaskaFormula", "acFrontaForm", "ToolButton36", "acAnchorForm"})
        EXPECT_EQ(Button(editor, name)->parentWidget()->objectName(), "DaskaToolBar") << name;
}

TEST_F(EditorCommandWindow, KeysActOnTheViewOnlyFromThePanel)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    ASSERT_EQ(editor.ViewSetups().ItemIndex(), 0);
    // In a number field T is refused by the field and the view stays.
    QTest::keyClick(editor.Field("xedite"), Qt::Key_T);
    EXPECT_EQ(editor.ViewSetups().ItemIndex(), 0);
    // On the panel T switches to "Tlocrt", P back to the perspective.
    QTest::keyClick(editor.Panel(), Qt::Key_T);
    EXPECT_EQ(editor.ViewSetups().ItemIndex(), 1);
    EXPECT_EQ(editor.ViewSetups().ActiveView()->Name, "Tlocrt");
    QTest::keyClick(editor.Panel(), Qt::Key_P);
    EXPECT_EQ(editor.ViewSetups().ItemIndex(), 0);
    // W twice: the wire model, then "Teksture" again.
    QTest::keyClick(editor.Panel(), Qt::Key_W);
    EXPECT_FALSE(DrawFilled);
    EXPECT_TRUE(Button(editor, "ToolButton53")->isChecked());
    QTest::keyClick(editor.Panel(), Qt::Key_W);
    EXPECT_TRUE(DrawFilled);
    EXPECT_TRUE(DrawTextures);
    EXPECT_TRUE(Button(editor, "ToolButton28")->isChecked());
    // The display modes set the switches as their tags say.
    editor.ToolButton53Click(4);
    EXPECT_TRUE(DrawFilled);
    EXPECT_FALSE(DrawTextures);
    editor.ToolButton53Click(3);
}

TEST_F(EditorCommandWindow, LockedElementKeepsItsBoardsWhileArrowsStillMoveTheView)
{
    element->Locked = true;
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    // The selection gives Delete and Ctrl+C a board to act on, so an unchanged count shows that
    // the lock stopped them and not that there was nothing to delete.
    editor.Select(false, left);
    const int boards = element->ChildDaska().Count();
    QTest::keyClick(editor.Panel(), Qt::Key_Delete);
    QTest::keyClick(editor.Panel(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(editor.Panel(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(element->ChildDaska().Count(), boards);
    // A refused command must not leave an undo step behind either.
    EXPECT_EQ(editor.Undo().GetCount(), 0);
    const Vec3f before = editor.Scene().Camera().Position().Vektor();
    QTest::keyClick(editor.Panel(), Qt::Key_Left);
    EXPECT_NE(editor.Scene().Camera().Position().Vektor().x, before.x);

    // The lock is lifted while the editor stays open, and the same Delete key now works. This
    // shows the command reads the flag when it runs.
    element->Locked = false;
    editor.Select(false, left);
    QTest::keyClick(editor.Panel(), Qt::Key_Delete);
    EXPECT_EQ(element->ChildDaska().Count(), boards - 1);
    EXPECT_EQ(editor.Undo().GetCount(), 1);
    // V keeps an undo step too, with Ctrl (a paste) or without.
    QTest::keyClick(editor.Panel(), Qt::Key_V);
    EXPECT_EQ(editor.Undo().GetCount(), 2);
}

// With nothing selected, the edge effect chosen in the tree is what Delete takes away.
TEST_F(EditorCommandWindow, DeleteTakesTheEdgeEffectChosenInTheTree)
{
    Tefekt::Create(*left);
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    // The window must be shown: the click below needs item positions, and isVisible() is true only
    // when the parents are visible too.
    editor.show();
    editor.Select(false, nullptr);
    auto* tree = editor.findChild<QTreeWidget*>("TreeView1");
    // The search is repeated on every call because deleting the effect can rebuild the tree, so an
    // item pointer from before should not be used afterwards.
    const auto effectNodes = [tree] { return tree->findItems("Efekt", Qt::MatchRecursive | Qt::MatchExactly); };
    ASSERT_EQ(effectNodes().size(), 1);
    QTreeWidgetItem* node = effectNodes().front();
    tree->scrollToItem(node);
    // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to
    // the tree widget. The item is scrolled into view first so that its centre can be hit.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    ASSERT_TRUE(editor.findChild<QWidget*>("efektbox")->isVisible()) << "the effect is shown";
    QTest::keyClick(editor.Panel(), Qt::Key_Delete);
    EXPECT_TRUE(left->Efekti().empty());
    EXPECT_TRUE(effectNodes().isEmpty());
    EXPECT_EQ(element->ChildDaska().Count(), 3) << "no board went";
    EXPECT_EQ(editor.Undo().GetCount(), 1);
    EXPECT_FALSE(editor.findChild<QWidget*>("efektbox")->isVisible());
    // Once more, nothing is chosen and nothing goes.
    QTest::keyClick(editor.Panel(), Qt::Key_Delete);
    EXPECT_EQ(element->ChildDaska().Count(), 3);
}

TEST_F(EditorCommandWindow, UndoOnAnEmptyListDoesNothing)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    QToolButton* undo = Button(editor, "ToolButton11");
    EXPECT_FALSE(undo->isEnabled());
    // The handler is called directly because click() on a disabled button does nothing, and the
    // empty undo list would then never be tried.
    editor.ToolButton11Click();
    EXPECT_EQ(element->ChildDaska().Count(), 3);
    EXPECT_TRUE(messages.empty());
    // Deleting tells the other windows (message 4024) and makes undo possible.
    std::vector<unsigned> heard;
    TBusReceiver otherWindow([&heard](const TBusMessage& m) { heard.push_back(m.Msg); });
    editor.Select(false, right);
    editor.ToolButton49Click();
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(element->ChildDaska().Count(), 2);
    EXPECT_EQ(heard, std::vector<unsigned>{4024});
    editor.ToolButton11Click();
    EXPECT_EQ(element->ChildDaska().Count(), 3);
    EXPECT_FALSE(undo->isEnabled());
    // Undo sends a message as well, so the other windows hear of the board's return: one for the
    // delete and one for the undo.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(EditorCommandWindow, ZajednoMakesTheZSliderAloneDoNothing)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    Button(editor, "SpeedButton2")->click();
    ASSERT_TRUE(editor.Exploded());
    ASSERT_TRUE(Button(editor, "SpeedButton8")->isChecked());
    auto* x = editor.findChild<QSlider*>("RastaviX");
    auto* z = editor.findChild<QSlider*>("RastaviZ");
    EXPECT_FALSE(z->isEnabled());
    // setValue() works on a disabled slider too, so this tests what the editor does with the new
    // value. No board may move.
    z->setValue(500);
    EXPECT_EQ(left->ExplodeDaska().x, 0);
    EXPECT_EQ(left->ExplodeDaska().z, 0);
    x->setValue(500);
    EXPECT_EQ(z->value(), 500);
    EXPECT_NE(left->ExplodeDaska().x, 0);
    // Nothing can be added or undone while exploded.
    EXPECT_FALSE(Button(editor, "DodajBtn1")->isEnabled());
    Button(editor, "SpeedButton2")->click();
    EXPECT_FALSE(editor.Exploded());
    // Only x was moved to 500 while the sliders were linked, yet all three strengths are 500, and
    // they stay with the element after the exploded view is left.
    EXPECT_EQ(element->ExplodeStrength, (std::array<int, 3>{500, 500, 500}));
    EXPECT_FALSE(left->ShowExploded());
}

TEST_F(EditorCommandWindow, TreeOrderCopyAndDeleteTakeOneUndoStepMovesNone)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.Select(false, left);
    // The left side is already first and the bottom already last, so the first two moves must
    // leave the order alone instead of wrapping round.
    Button(editor, "tbUpOne")->click();
    EXPECT_EQ(BoardOrder(), "BL BD Podnica ");
    editor.Select(false, bottom);
    Button(editor, "tbDownOne")->click();
    EXPECT_EQ(BoardOrder(), "BL BD Podnica ");
    Button(editor, "tbMoveToTop")->click();
    EXPECT_EQ(BoardOrder(), "Podnica BL BD ");
    EXPECT_EQ(editor.Undo().GetCount(), 0);
    editor.Select(false, left);
    Button(editor, "tbMakeCopy")->click();
    EXPECT_EQ(editor.Undo().GetCount(), 1);
    EXPECT_EQ(element->ChildDaska().Count(), 4);
    // Selecting again makes the target of the delete certain, whatever the copy left selected. The
    // count goes from 3 to 4 and back to 3.
    editor.Select(false, left);
    Button(editor, "tbDelete")->click();
    EXPECT_EQ(editor.Undo().GetCount(), 2);
    EXPECT_EQ(element->ChildDaska().Count(), 3);
}

TEST_F(EditorCommandWindow, CommandsThatCannotRunSaySo)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    const std::pair<const char*, const char*> cases[] = {
        {"DodajBtn7", "Neznam kud da stavim vrata !!!\nOdaberi daske koje zatvaraju svjetli otvor !!!"},
        {"DodajBtn11", "Neznam kud da stavim ladice !!!\nOdaberi daske koje zatvaraju svjetli otvor !!!"},
        {"ToolButton85", "Prvo odaberi objekt !!!"},
        {"LoadBut", "Nema ništa za zamjenu"},
    };
    for (const auto& [button, message] : cases) {
        // Cleared on each round, so that exactly one message must come from each button.
        messages.clear();
        Button(editor, button)->click();
        ASSERT_EQ(messages.size(), 1u) << button;
        EXPECT_EQ(messages.front(), message);
    }
    EXPECT_EQ(editor.Undo().GetCount(), 0);
    messages.clear();
    editor.FrontAction("acZamjeniRuckice")->trigger();
    EXPECT_EQ(messages, std::vector<std::string>{"Nema ništa za zamjenu"});
}

TEST_F(EditorCommandWindow, PartitionButtonRepeatsTheSingleBoardCommand)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    QToolButton* partitions = Button(editor, "DodajBtn2");
    partitions->menu()->actions().at(1)->trigger();  // "Jedna pregrada"
    EXPECT_EQ(EditCommandState, 20);
    // Reset by hand, so the 20 checked next can only come from the click on the button itself,
    // which repeats the menu entry chosen before.
    EditCommandState = 0;
    partitions->click();
    EXPECT_EQ(EditCommandState, 20);
    Button(editor, "DodajBtn3")->menu()->actions().at(1)->trigger();  // "Jedna polica"
    EXPECT_EQ(EditCommandState, 21);
    EXPECT_EQ(editor.findChild<QLabel*>("StatusPanel1")->text(), "Klik = polica, ALT+Klik = Fiksna");
}

TEST_F(EditorCommandWindow, InsertBetweenBoundsPicksTheKindsBounds)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.Select(false, bottom);
    Button(editor, "ToolButton70")->click();  // tag 102: the bottom bound only
    EXPECT_EQ(EditCommandState, 27);
    editor.PickBound(bottom);  // the object to insert is no bound
    EXPECT_EQ(EditCommandState, 27);
    // The fixture's destructor clears this as well, but only after the editor, a local of the
    // test, is gone.
    EditCommandState = 0;
}

TEST_F(EditorCommandWindow, ShelfClickAddsSelectsAndListsTheShelf)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.Select(false, left);
    // Command 21 is the one the "Jedna polica" menu entry sets. It is run here directly, without a
    // mouse, at a point between the sides (18 < 100 < 582) and above the bottom.
    editor.RunClickCommand(21, *left, 0, {100, 300, 0});
    ASSERT_EQ(element->ChildDaska().Count(), 4);
    Tdaska* shelf = element->ChildDaska().GetDaska(3);
    EXPECT_EQ(shelf->Naziv(), "POL");
    // The width is kept as a formula on the neighbours, so it can follow them. With this unit's
    // numbers it gives 582 - 18 - 0 = 564, the same as the bottom.
    EXPECT_EQ(shelf->GetFormula(fiH), "BD.x-BL." + std::string("DEBLJINA") + "-BL.x");
    ASSERT_EQ(editor.Selection().Count(), 1);
    EXPECT_EQ(editor.Selection().Items().front(), shelf);
    auto* tree = editor.findChild<QTreeWidget*>("TreeView1");
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 4);
}

TEST_F(EditorCommandWindow, FrontActionsFollowTheEditedElement)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    EXPECT_TRUE(editor.FrontAction("acDodajFrontu")->isEnabled());
    // The handle actions need a front to work on. They are off here and become available below,
    // once the new front is added and selected.
    EXPECT_FALSE(editor.FrontAction("acAddFrontalnaRuckica")->isEnabled());
    EXPECT_FALSE(editor.FrontAction("acSetupRuckice")->isEnabled());
    editor.FrontAction("acDodajFrontu")->trigger();
    ASSERT_EQ(element->ElmList().Count(), 1);
    auto* front = dynamic_cast<TfrontaElement*>(element->ElmList().GetElement(0));
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->RuckicaNaFronti().GetCurrentPolozaj(), 2);
    EXPECT_EQ(editor.Undo().GetCount(), 1);
    EXPECT_EQ(editor.Selection().Items(), std::vector<TKastroObject*>{front});
    EXPECT_TRUE(editor.FrontAction("acAddFrontalnaRuckica")->isEnabled());
    EXPECT_TRUE(editor.FrontAction("acOtvaranjeFronte")->isEnabled());

    // A second editor opens on the front itself while the first is still open. A front cannot be
    // added inside a front, but a handle can.
    Teditelement nested;
    nested.OpenOn(front, true);
    EXPECT_FALSE(nested.FrontAction("acDodajFrontu")->isEnabled());
    EXPECT_FALSE(nested.FrontAction("acDodajDupluFrontu")->isEnabled());
    EXPECT_TRUE(nested.FrontAction("acAddNasadnaRuckica")->isEnabled());
}

TEST_F(EditorCommandWindow, SavedPicturesByExtension)
{
    Teditelement editor;
    QImage picture(64, 48, QImage::Format_RGB888);
    picture.fill(QColor(200, 120, 40));
    const test::TempDir scratch;
    const QString dir = QString::fromStdString(scratch.Folder());
    // The capital letters in "JPG" check that the extension is matched without regard to case.
    const QString jpeg = dir + "element.JPG", bitmap = dir + "element.bmp", png = dir + "element.png";
    // Removed beforehand, so a png found after the refused save could only have been written by
    // it.
    QFile::remove(png);
    EXPECT_TRUE(editor.SaveEditorPictureTo(picture, jpeg));
    EXPECT_TRUE(editor.SaveEditorPictureTo(picture, bitmap));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(editor.SaveEditorPictureTo(picture, png));
    EXPECT_FALSE(QFile::exists(png));
    ASSERT_EQ(messages.size(), 1u);

    QProcess identify;
    // identify is ImageMagick's command and must be installed, otherwise the wait fails and the
    // test with it. %m prints the format and %Q the quality, so the JPEG must have been saved at
    // 95.
    identify.start("identify", {"-format", "%m %Q", jpeg});
    ASSERT_TRUE(identify.waitForFinished(20000));
    EXPECT_EQ(identify.readAllStandardOutput().trimmed(), "JPEG 95");
    identify.start("identify", {"-format", "%m %w %h", bitmap});
    ASSERT_TRUE(identify.waitForFinished(20000));
    const QString bmp = identify.readAllStandardOutput().trimmed();
    // Only the start of the format name is compared, so a name with a suffix such as BMP3 passes
    // too. The size must match the 64 x 48 picture.
    EXPECT_TRUE(bmp.startsWith("BMP") && bmp.endsWith(" 64 48")) << bmp.toStdString();
}

} // namespace
} // namespace kastro
