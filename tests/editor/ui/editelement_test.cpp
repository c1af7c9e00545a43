// The element editor window: its controls, opening, cancelling and accepting through
// EditElement with the project's undo list, the read-only opening, formula-pick mode,
// and the edge cases of its tree and property panels.
#include "editor/ui/editelement.h"
#include "editor/ui/editordialogs.h"
#include "editor/ui/editorhooks.h"
#include "editor/ui/editpotrosnog.h"
#include "editor/ui/form11.h"
#include "editor/ui/kantiranjeedit.h"
#include "editor/edgebands.h"
#include "editor/ui/popupmenuform.h"
#include "editor/ui/sidedobjectedit.h"

#include "catalogues/mattex.h"
#include "catalogues/mattexlist.h"
#include "catalogues/potrosnidata.h"
#include "foundation/activewall.h"
#include "foundation/defaultdata.h"
#include "foundation/nametables.h"
#include "foundation/settings.h"
#include "foundation/textnumbers.h"
#include "foundation/undo.h"
#include "foundation/useralerts.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementcollisions.h"
#include "model/elementevents.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "model/scenedrawswitches.h"
#include "model/basecurve.h"
#include "model/curvepick.h"
#include "model/rubnetocke.h"
#include "model/selection.h"
#include "model/tocka.h"
#include "model/tockesystem.h"
#include "render/boxobjects.h"
#include "render/originmarkers.h"
#include "scene/camerasetups.h"
#include "scene/mouse3d.h"
#include "render/ui/glpanel12.h"
#include "model/activeproject.h"
#include "model/mainwindowservices.h"
#include "support/hardware.h"
#include "support/kitchen.h"
#include "support/modalwindows.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// A project holding one cabinet of two side boards and a bottom, with a child element.
class EditElementFixture : public testing::Test {
protected:
    // Builds a cabinet 600 wide, 720 high and 560 deep from boards 18 thick. The sides stand at 0
    // and at 582 (600 - 18), and the bottom fills the 564 between them (600 - 2 x 18). The tests
    // use these numbers directly.
    EditElementFixture()
    {
        // The number format and the board type list are shared by the whole program, so both are
        // saved before they are changed and put back in the destructor. Two decimals are what lets
        // a field show 703.55 in the number tests.
        savedDecimals = ProgramDefaults.DefProjekt.BrojDecimala;
        ProgramDefaults.DefProjekt.BrojDecimala = 2;
        savedBoardTypes = BoardTypeList;
        BoardTypeList.Clear();
        // These two names take the board types 100 and 101, which are the last two rows, 19 and
        // 20, of the editor's type list.
        BoardTypeList.Add("Tip sto");
        BoardTypeList.Add("Tip sto jedan");
        // Alerts are collected so that a test can compare their exact text. The handler captures
        // this fixture, so the destructor has to take it out again.
        SetMessageHandler([this](const std::string& message) { messages.push_back(message); });
        CurrentHolder = &holder;
        element = std::make_unique<TElement>();
        element->Initialize(0, 0, 0, 720, 600, 560, 18);
        element->SetNaziv("Ormaric");
        // The cabinet is linked to the holder but not added to it: the unique_ptr below stays its
        // owner. The link is how the editor finds the project's undo list.
        element->ParentHolder = &holder;
        left = Tdaska::CreateDaska(element.get(), 0, 0, 0, 720, 560, 18);
        left->SetNaziv("BL");
        right = Tdaska::CreateDaska(element.get(), 582, 0, 0, 720, 560, 18);
        right->SetNaziv("BD");
        bottom = Tdaska::CreateDaska(element.get(), 18, 0, 0, 564, 560, 18);
        bottom->SetNaziv("Podnica");
        bottom->SetSmjer(Horiz);
        child = new TElement(element.get());
        child->Initialize(100, 300, 0, 200, 300, 400, 18);
        child->SetNaziv("Kutija");
        for (Tdaska* board : {left, right})
            board->SetSmjer(VertBok);
    }
    ~EditElementFixture() override
    {
        // The cabinet goes while CurrentHolder and the holder still exist, and the globals that
        // point into this fixture are cleared after it.
        element.reset();
        CurrentHolder = nullptr;
        SetMessageHandler(nullptr);
        BoardTypeList = savedBoardTypes;
        ProgramDefaults.DefProjekt.BrojDecimala = savedDecimals;
    }

    // Runs the check on the editor window once EditElement runs it modally, then
    // closes the window when the check left it open.
    void WhenOpen(std::function<void(Teditelement&)> check)
    {
        // EditElement does not return until its window closes, so the check has to be armed
        // beforehand and run from the window's own event loop. The timer lives on the heap because
        // this function returns before it first fires.
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, check] {
            // Ticks are ignored until the active modal window is an element editor. A check that
            // must have run should leave a mark outside itself, as the open flag does in the
            // Escape test.
            auto* editor = qobject_cast<Teditelement*>(QApplication::activeModalWidget());
            if (!editor)
                return;
            // Stopped before the check runs, because a check may process events itself and the
            // next tick would start it a second time. The deletion is deferred since this code is
            // running inside the timer's own signal.
            poll->stop();
            poll->deleteLater();
            check(*editor);
            // Closing the window cancels the edit. A check that pressed the accept button has
            // already closed it and skips this.
            if (editor->isVisible())
                editor->close();
        });
        poll->start();
    }

    // Looks a control up by object name and type together, and gives null when either does not
    // match. Many callers use the result at once, so a renamed control has to be renamed here too.
    template <class T>
    static T* Child(const QWidget& window, const char* name)
    {
        return window.findChild<T*>(name);
    }

    // Types the text over the field's value and presses Enter, as a user does.
    static void TypeInto(QLineEdit* field, const char* text)
    {
        // Real key presses are used so that the field's key filter takes part; setText would go
        // round it. Selecting first makes the new text replace the old value.
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Declared before the element, so it is destroyed after it. The element keeps a pointer to
    // this holder.
    TElementHolder holder{nullptr};
    std::unique_ptr<TElement> element;
    // Plain pointers into the cabinet's tree. Restoring an undo step may put other objects in
    // their place, so the tests that undo look the boards up again through the element.
    Tdaska *left = nullptr, *right = nullptr, *bottom = nullptr;
    TElement* child = nullptr;
    std::vector<std::string> messages;
    int savedDecimals = 0;
    StringList savedBoardTypes;
};

using ElementEditorWindow = EditElementFixture;

TEST_F(ElementEditorWindow, ShowsItsTreePanelsAndPages)
{
    // Opened with OpenOn and show, without the modal loop of EditElement, so the test can go on
    // working with the window in plain sequence.
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.resize(1100, 760);
    editor.show();
    for (const char* name : {"GLPanel121", "TreeView1", "ebox", "dbox", "Rbox", "efektbox", "PageControl1"})
        EXPECT_TRUE(editor.findChild<QWidget*>(name)) << name;
    auto* pages = Child<QTabWidget>(editor, "PageControl1");
    ASSERT_EQ(pages->count(), 5);
    const char* titles[] = {"Osnovni", "Dodavanje", "Pogledi", "Uređivanje", "Kote i oznake"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pages->tabText(i), QString::fromUtf8(titles[i]));
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(Child<QToolButton>(editor, "SpeedButton4")->text(), "Prihvati Izmjene");
    EXPECT_EQ(editor.windowTitle(), "Ormaric");
    auto* tree = Child<QTreeWidget>(editor, "TreeView1");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 4) << "three boards and the child element";
    // While the editor is open, the program-wide selection is the editor's own and the element
    // list holds just the edited cabinet. Code that works on the current selection therefore acts
    // inside the editor, not on the project.
    EXPECT_EQ(CurrentSelection, &editor.Selection()) << "the editor's context is active";
    ASSERT_TRUE(CurrentElementList);
    EXPECT_EQ(*CurrentElementList, std::vector<TElement*>{element.get()});

    // False as the first argument replaces the selection, true would add to it. The kind of object
    // decides the panel: dbox for a board, ebox for an element.
    editor.Select(false, left);
    EXPECT_TRUE(Child<QGroupBox>(editor, "dbox")->isVisible());
    EXPECT_FALSE(Child<QGroupBox>(editor, "ebox")->isVisible());
    EXPECT_EQ(editor.Field("imed")->text(), "BL");
    QApplication::processEvents();
    // The offscreen platform never sizes the GL panel's own surface, so its picture
    // is taken in the run under a window system (ctest: editor_ui_gl_panels).
    if (QGuiApplication::platformName() == "offscreen")
        return;
    QImage shot = editor.grab().toImage();
    auto* panel = Child<TGLPanel12>(editor, "GLPanel121");
    const QImage view = panel->CreateSnapShotBitmap();
    // The panel's picture is taken on its own and painted into the window's at the panel's place.
    // An empty one is left out, and the window is saved without it.
    if (!view.isNull()) {
        QPainter painter(&shot);
        painter.drawImage(panel->mapTo(&editor, QPoint(0, 0)), view);
    }
    EXPECT_TRUE(SaveScreenshot(shot, "editelement.png"));
}

TEST_F(ElementEditorWindow, CancelRestoresTheElementAndLeavesTheProjectUndoAsItWas)
{
    // The saved text covers the cabinet with its boards and child, so comparing it later catches a
    // leftover change in parts the test does not look at one by one.
    const std::string before = element->SaveToString();
    const int steps = holder.Undo()->GetCount();
    Tselection* selection = CurrentSelection;
    const bool wireframe = SceneDrawSwitches().WireFrameView;
    WhenOpen([&](Teditelement& editor) {
        EXPECT_EQ(holder.Undo()->GetCount(), steps + 1) << "one project step while the editor is open";
        TElement& edited = *editor.Edited();
        // Three kinds of change are made to be thrown away: a new board, a moved board and a
        // drawing switch that does not belong to the element at all.
        Tdaska::CreateDaska(&edited, 18, 300, 0, 564, 540, 18)->SetNaziv("Polica");
        editor.Select(false, right);
        editor.Selection().Movaj(nullptr, 25, 0, 0);
        SceneDrawSwitches().WireFrameView = !wireframe;
        // The shelf was added directly to the model, so the tree has to be filled again by hand.
        editor.settree(&edited);
    });
    // The check armed above runs inside this call. When it returns, the window has been closed
    // without accepting, and the lines below look at what is left.
    EditElement(element.get());
    EXPECT_EQ(element->SaveToString(), before);
    EXPECT_EQ(element->ChildDaska().Count(), 3);
    EXPECT_EQ(holder.Undo()->GetCount(), steps);
    EXPECT_EQ(CurrentSelection, selection) << "the context is put back";
    EXPECT_EQ(SceneDrawSwitches().WireFrameView, wireframe);
}

TEST_F(ElementEditorWindow, AcceptKeepsTheEditsInOneProjectStepThatRestoresTheOpening)
{
    const std::string before = element->SaveToString();
    const int steps = holder.Undo()->GetCount();
    WhenOpen([&](Teditelement& editor) {
        editor.Select(false, left);
        // The three numbers are offsets along x, y and z: the board rises by 40 from 0, which is
        // the YPos of 40 expected below.
        editor.Selection().Movaj(nullptr, 0, 40, 0);
        Child<QToolButton>(editor, "SpeedButton4")->click();
    });
    EditElement(element.get());
    EXPECT_EQ(left->YPos(), 40);
    EXPECT_TRUE(element->Changed());
    // Stops here when the step is missing, since the Restore that follows needs one. The step
    // holds the cabinet as it was at opening, so a single Restore has to give back the saved text.
    ASSERT_EQ(holder.Undo()->GetCount(), steps + 1);
    holder.Undo()->Restore();
    EXPECT_EQ(element->SaveToString(), before);
}

// A cabinet made wider and accepted pushes the next one of its wall row along before
// the editor returns: the row the user sees is the row that is saved.
TEST_F(ElementEditorWindow, AWiderCabinetAcceptedPushesItsWallRowAlong)
{
    std::vector<TElement*> row;
    for (int i = 0; i < 2; ++i) {
        auto* cabinet = new TElement();
        cabinet->Initialize(0, 0, 0, 720, 600, 560, 18);
        cabinet->SetZidIndex(kFirstWallCode);
        // The holder places the cabinet in its wall row: the first stands at 0 and the second at
        // 600, right behind it. The fixture's own cabinet was never added and takes no room.
        holder.DodajElement(cabinet, true);
        row.push_back(cabinet);
    }
    ASSERT_EQ(row[1]->XPos(), 600);
    WhenOpen([&](Teditelement& editor) {
        // The first cabinet grows from 600 to 700, so its neighbour has to move by the same 100,
        // from 600 to 700. No recalculation is asked for in the test: the move must be done when
        // EditElement returns.
        editor.Edited()->SetSirina(700);
        Child<QToolButton>(editor, "SpeedButton4")->click();
    });
    EditElement(row[0]);
    EXPECT_EQ(row[0]->Sirina(), 700);
    EXPECT_EQ(row[1]->XPos(), 700);
}

TEST_F(ElementEditorWindow, TheProjectsToolWindowsStepAsideWhileItIsOpen)
{
    TMainWindowServices& services = MainWindowServices();
    // The services are one set of functions for the whole program. A copy is kept because the
    // lambdas below capture locals of this test and must not stay installed after it.
    const TMainWindowServices saved = services;
    std::vector<std::string> calls;
    services.ArrangeMaterialsWindow = [&](int mode) { calls.push_back("arrange " + std::to_string(mode)); };
    services.HideMaterialsWindow = [&] { calls.push_back("hide materials"); };
    services.HideAlignTool = [&] { calls.push_back("hide align"); };
    std::vector<std::string> whileOpen;
    // The list goes on growing when the editor closes, so its state while the window is open is
    // copied here. The later "arrange 0" is checked on the full list.
    WhenOpen([&](Teditelement&) { whileOpen = calls; });
    EditElement(element.get());
    services = saved;
    EXPECT_EQ(whileOpen, (std::vector<std::string>{"arrange 1", "hide align", "hide materials"}));
    EXPECT_EQ(calls.back(), "arrange 0") << "the materials window is arranged for the project again";
}

TEST_F(ElementEditorWindow, NoElementOpensNothing)
{
    int opened = 0;
    // Fires as soon as an event loop runs, either that of a window opened by mistake or the
    // processEvents below, so the count would show a window in both cases.
    QTimer::singleShot(0, [&] { opened += QApplication::activeModalWidget() != nullptr; });
    getPopupMenuForm().DoEditCommand(nullptr);
    // A board is an object but not an element, so the edit command must ignore it as it ignores
    // null.
    getPopupMenuForm().DoEditCommand(left);
    EditElement(nullptr);
    QApplication::processEvents();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(holder.Undo()->GetCount(), 0);
}

TEST_F(ElementEditorWindow, ARefusedPasswordLeavesOnlyTheTreeAndTheView)
{
    Teditelement editor;
    // The second argument tells whether changes are allowed. False gives one alert, takes away the
    // pages and panels, and leaves the accept button disabled, so nothing can be taken over into
    // the project.
    editor.OpenOn(element.get(), false);
    editor.show();
    EXPECT_EQ(messages, std::vector<std::string>{"Kriva lozinka, Izmjene onemogučene!!!"});
    for (const char* name : {"PageControl1", "Panel3", "Panel2"})
        EXPECT_FALSE(editor.findChild<QWidget*>(name)->isVisible()) << name;
    EXPECT_FALSE(Child<QToolButton>(editor, "SpeedButton4")->isEnabled());
    EXPECT_TRUE(Child<QTreeWidget>(editor, "TreeView1")->isVisible());
}

TEST_F(ElementEditorWindow, FormulaPickModeRefusesTheClose)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.show();
    // True starts the picking and locks the tree. Until the matching call with false, close() is
    // refused and returns false; that second call also hands over the object picked, which becomes
    // the selection.
    editor.JaviParentu(true, nullptr);
    EXPECT_FALSE(Child<QTreeWidget>(editor, "TreeView1")->isEnabled());
    EXPECT_FALSE(editor.close());
    EXPECT_TRUE(editor.isVisible());
    editor.JaviParentu(false, left);
    EXPECT_EQ(editor.Selection().Items(), std::vector<TKastroObject*>{left}) << "the picked object is selected";
    EXPECT_TRUE(editor.close());
}

// Escape, wherever the focus is, leaves the modal editor open with what was edited;
// only the window's close cancels.
TEST_F(ElementEditorWindow, EscapeLeavesTheEditorOpenWithItsEdits)
{
    // Both are set inside the check and tested after EditElement has returned. If the check ends
    // early, open stays false and the test fails instead of passing unnoticed.
    bool open = false;
    int boards = 0;
    WhenOpen([&](Teditelement& editor) {
        Tdaska::CreateDaska(editor.Edited(), 18, 300, 0, 564, 540, 18)->SetNaziv("Polica");
        editor.settree(editor.Edited());
        editor.Select(false, left);
        ASSERT_TRUE(test::TakeKeyboard(editor));
        // Three kinds of focus are tried, since each may treat Escape in its own way: the 3D view,
        // the tree and a text field.
        for (const char* name : {"GLPanel121", "TreeView1", "imed"}) {
            auto* focus = Child<QWidget>(editor, name);
            focus->setFocus();
            // The key goes to the widget that really has the focus, which need not be the one
            // named. The named one is the fallback when the application reports none.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : focus, Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_TRUE(editor.isVisible()) << "Escape with the focus on " << name;
        }
        open = editor.isVisible();
        boards = editor.Edited()->ChildDaska().Count();
        Child<QToolButton>(editor, "SpeedButton4")->click();
    });
    EditElement(element.get());
    EXPECT_TRUE(open);
    EXPECT_EQ(boards, 4) << "the added shelf was still there";
    EXPECT_EQ(element->ChildDaska().Count(), 4) << "and is kept on accepting";
}

TEST_F(ElementEditorWindow, ANestedCancelRemovesNoProjectStep)
{
    // Stands for the step an outer caller has added. The nested editor is opened without
    // EditElement and adds none, so its cancel must not take this one away.
    holder.Undo()->Add(element.get(), element.get());
    {
        Teditelement nested;
        nested.OpenOn(child, true);
        nested.show();
        nested.close();
    }
    EXPECT_EQ(holder.Undo()->GetCount(), 1) << "the step of the opener stays";
}

// The collision display hands the colliding boards to the open editor, never onto the
// boards; a nested editor takes it over and gives it back, the display's button turns
// it off and on, and a closed editor leaves nothing behind that a later test would call.
TEST_F(ElementEditorWindow, TheCollisionMarksAreTheOpenEditorsAndEndWithIt)
{
    // The display's on/off state lives in the program settings, so the test brings its own object
    // with the switch turned on.
    WConfig = std::make_unique<TKastroSettings>("unused.ini", "./");
    WConfig->ShowCollisionBox = true;
    // The shelf reaches from 16 to 582 (16 + 566): it cuts into the left side, which ends at 18,
    // and just touches the right one, which begins at 582. The expected marks therefore name just
    // the left side and the shelf.
    Tdaska* shelf = Tdaska::CreateDaska(element.get(), 16, 300, -20, 566, 540, 18);  // 2 mm into the left side
    shelf->SetSmjer(Horiz);
    // The comparison is by order as well: the left side was created first and comes first.
    const std::vector<const Tdaska*> colliding{left, shelf};
    {
        Teditelement editor;
        editor.OpenOn(element.get(), true);
        EXPECT_EQ(editor.CollisionMarks(), colliding);
        for (Tdaska* board : {left, shelf})
            EXPECT_FALSE(board->SelectionBox().Visible()) << "the project's views see no mark";
        {
            Teditelement nested;
            nested.OpenOn(child, true);
        }
        // The nested editor has gone at this point. The check is run anew before the marks are
        // read, and its result has to arrive at the outer editor.
        element->CollisionCheck();
        element->DoCollisionCheck();
        EXPECT_EQ(editor.CollisionMarks(), colliding) << "the outer editor shows the marks again";
        auto* display = editor.findChild<QToolButton*>("btnCollision");
        // One click writes the setting and empties the marks at once; the next has to bring them
        // back without another call from the test.
        display->click();
        EXPECT_FALSE(WConfig->ShowCollisionBox);
        EXPECT_TRUE(editor.CollisionMarks().empty());
        display->click();
        EXPECT_EQ(editor.CollisionMarks(), colliding);
    }
    EXPECT_FALSE(ElementCollisionView()) << "the closed editor left no collision view";
    WConfig.reset();
}

TEST_F(ElementEditorWindow, DoCommandRotateTurnsTheProjectSelection)
{
    auto* top = new TElement();
    top->Initialize(0, 0, 0, 720, 600, 560, 18);
    holder.DodajElement(top, true);
    holder.Selekcija()->SelectOne(top, nullptr);
    // The turns add up from 0 to 270. A command that set the angle instead of adding to it would
    // leave 90.
    for (int i = 0; i < 3; ++i)
        getPopupMenuForm().DoCommandRotate(90);
    EXPECT_EQ(top->Kut(), 270);
}

using ElementEditorPanels = EditElementFixture;

TEST_F(ElementEditorPanels, BoardTypeRowsAndTheUnusedRows)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    auto* types = Child<QComboBox>(editor, "tipd");
    // The two types of the fixture come last, after 19 other rows: type 100 is row 19 and type 101
    // is row 20.
    ASSERT_EQ(types->count(), 21);
    left->SetTipDaske(100);
    editor.Select(false, left);
    EXPECT_EQ(types->currentIndex(), 19);
    // activated is the signal of a choice made by the user. Setting the index from code does not
    // send it, so the test sends it itself.
    emit types->activated(20);
    EXPECT_EQ(left->TipDaske(), 101);
    EXPECT_EQ(editor.Undo().GetCount(), 1);
    // Row 6 is made current first, as a real choice would do. The editor has to refuse it and also
    // turn the list back to row 20, the type the board still has, without adding a step.
    types->setCurrentIndex(6);
    emit types->activated(6);
    EXPECT_EQ(left->TipDaske(), 101) << "ne koristi se";
    EXPECT_EQ(types->currentIndex(), 20);
    EXPECT_EQ(types->count(), 21);
    EXPECT_EQ(editor.Undo().GetCount(), 1);
}

// A board loaded from a project holds its material's catalogue key (the UID); the
// panel shows the material's name.
TEST_F(ElementEditorPanels, TheBoardPanelShowsTheMaterialsName)
{
    const std::string uid = "6bacdb356cab4f0e9d2e5b6c7a8f9e01";
    Materijali().Clear();
    // Takes index 0, so the oak added next is at index 1, the one the left board is given.
    Materijali().Add(new TMatTex(""));
    auto* oak = new TMatTex("");
    oak->Materijal().Naziv = "Hrast prirodni";
    oak->SetUID(uid);
    Materijali().Add(oak);
    left->SetTexIndex(1);
    left->MatName = uid;
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.Select(false, left);
    EXPECT_EQ(Child<QLabel>(editor, "Label42")->text().toStdString(), "Hrast prirodni");
    // Index 5 lies beyond the two entries of the catalogue. The panel then has no name to look up
    // and shows the text expected below.
    right->SetTexIndex(5);
    editor.Select(false, right);
    EXPECT_EQ(Child<QLabel>(editor, "Label42")->text().toStdString(), "F101") << "a material not in the catalogue";
    Materijali().Clear();
}

TEST_F(ElementEditorPanels, OrientationChangeClearsTheFormulasInOneStep)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    // Two formulas are set, on the x position and on the height, to see that one change of
    // orientation clears both and still counts as a single step.
    left->SetFormulaText(fiX, "10");
    left->SetFormulaText(fiH, "VIS");
    editor.Select(false, left);
    auto* orientation = Child<QComboBox>(editor, "smd");
    EXPECT_EQ(orientation->currentIndex(), 0) << "V. Bok";
    EXPECT_TRUE(editor.Field("xeditd")->isReadOnly()) << "a position with a formula";
    EXPECT_EQ(editor.Field("xeditd")->toolTip(), "10") << "the formula it follows";
    EXPECT_EQ(editor.Field("yeditd")->toolTip(), "");
    // Row 2 is the horizontal orientation and row 0 the standing side. As with the type list, the
    // signal is sent by hand.
    emit orientation->activated(2);
    EXPECT_EQ(left->Smjer(), Horiz);
    EXPECT_FALSE(left->HasFormula(fiX));
    EXPECT_FALSE(left->HasFormula(fiH));
    EXPECT_EQ(editor.Undo().GetCount(), 1);
    emit orientation->activated(2);
    EXPECT_EQ(editor.Undo().GetCount(), 1) << "the same orientation adds no step";
}

TEST_F(ElementEditorPanels, NumberFieldsTakeCommaOrPointAndRefuseText)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.show();
    editor.Select(false, left);
    QLineEdit* height = editor.Field("veditd");
    const struct {
        const char* typed;
        const char* shown;
        // In the third case the second point is swallowed as it is typed, so "703.5.5" becomes
        // 703.55. The two decimals of the fixture keep both digits.
        double value;
    } cases[] = {{"701,5", "701.5", 701.5}, {"702.5", "702.5", 702.5}, {"703.5.5", "703.55", 703.55}};
    for (const auto& c : cases) {
        height->selectAll();
        QTest::keyClicks(height, c.typed);
        EXPECT_EQ(height->text(), c.shown) << c.typed;
        QTest::keyClick(height, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(left->Visina(), c.value) << c.typed;
    }
    // Text that is no number leaves the board where it is and shows its value again.
    QLineEdit* x = editor.Field("xeditd");
    // setText passes by the key filter and clears the field's modified flag. The flag is set by
    // hand so that the handler sees an edit, as it would after typing.
    x->setText("abc");
    x->setModified(true);
    editor.imeeChange(x);
    EXPECT_EQ(left->XPos(), 0);
    EXPECT_EQ(x->text(), "0");
}

// A paste into a number field is taken as its keys would have been, or not at all.
TEST_F(ElementEditorPanels, APasteIntoANumberFieldKeepsToItsKeys)
{
    // Set before the board is selected, so the panel shows X as a read-only field. The last part
    // of the test depends on that.
    left->SetFormulaText(0, "0");
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.show();
    editor.Select(false, left);
    QLineEdit* thickness = editor.Field("Ddebedit");
    const struct {
        const char* pasted;
        const char* shown;
        // The cases build on one another: the first two leave 18, "19,5" sets 19.5, and the
        // refused "1.2.3" must keep that 19.5, not the 18 of the start.
        double value;
    } cases[] = {{"1e300", "18", 18}, {"abc", "18", 18}, {"19,5", "19.5", 19.5}, {"1.2.3", "19.5", 19.5}};
    for (const auto& c : cases) {
        thickness->setFocus();
        thickness->selectAll();
        QApplication::clipboard()->setText(c.pasted);
        QTest::keySequence(thickness, QKeySequence::Paste);
        EXPECT_EQ(thickness->text(), c.shown) << c.pasted;
        QTest::keyClick(thickness, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(left->GetDebljina(), c.value) << c.pasted;
    }
    EXPECT_FALSE(thickness->acceptDrops());
    EXPECT_TRUE(editor.Field("imed")->acceptDrops()) << "names take drops";
    // X follows its formula: its field takes no paste.
    QLineEdit* x = editor.Field("xeditd");
    ASSERT_TRUE(x->isReadOnly());
    x->setFocus();
    x->selectAll();
    QApplication::clipboard()->setText("25");
    QTest::keySequence(x, QKeySequence::Paste);
    EXPECT_EQ(x->text(), "0");
    // An unmodified field has nothing to commit, so the refused paste cannot reach the board later
    // either.
    EXPECT_FALSE(x->isModified());
}

// A size typed for a board is one a project file keeps and a board can have: a length,
// width or thickness above 0 and at most the largest size, a designed thickness of 0
// (none) up to it. Any other is refused with no step, and the field shows the kept size.
TEST_F(ElementEditorPanels, TypedSizesAreSizesAFileKeeps)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.show();
    editor.Select(false, left);
    // Reads the size from the board itself, so a field that shows the right text over a wrong
    // value does not pass.
    const auto sizeIn = [this](const std::string& field) {
        return field == "veditd" ? left->Visina()
               : field == "seditd" ? left->Sirina()
               : field == "Ddebedit" ? left->GetDebljina()
                                     : left->FprojektiranaDebljina;
    };
    const struct {
        const char* field;
        const char* typed;
        double kept;
        // The limits are tried from both sides: 100000 is taken, 100001 is refused. A 0 is refused
        // as a thickness but taken in Edit10, where it means none. The cases run on one board, so
        // "19" in Edit10 has to come before the "0" that changes it back.
        bool step;
    } cases[] = {{"Ddebedit", "-100", 18, false},   {"Ddebedit", "0", 18, false},    {"Ddebedit", "100001", 18, false},
                 {"seditd", "-560", 560, false},    {"seditd", "0", 560, false},     {"veditd", "250000", 720, false},
                 {"Edit10", "-5", 0, false},        {"Edit10", "999999", 0, false},  {"veditd", "100000", 100000, true},
                 {"seditd", "0,5", 0.5, true},      {"Ddebedit", "25", 25, true},    {"Edit10", "19", 19, true},
                 {"Edit10", "0", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        QLineEdit* field = editor.Field(c.field);
        const int steps = editor.Undo().GetCount();
        TypeInto(field, c.typed);
        EXPECT_DOUBLE_EQ(sizeIn(c.field), c.kept);
        // The field must show the kept size in the program's number format: "0,5" is shown with a
        // point, and a refused "-100" turns back to 18.
        EXPECT_EQ(field->text().toStdString(), FormatNumber(c.kept));
        EXPECT_EQ(editor.Undo().GetCount(), steps + (c.step ? 1 : 0));
    }
    editor.FitToScreen({0, 0, 1366, 768});
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(editor.findChild<QWidget*>("dbox")->isVisible());
    // The largest size is shown whole, in the first column of fields too.
    for (const char* name : {"veditd", "xeditd", "Kutdaske", "Edit10"}) {
        QLineEdit* field = editor.Field(name);
        // "100000.00" is the largest size written with two decimals. The 8 pixels leave room for
        // the field's frame and margins beside the text.
        EXPECT_LE(field->fontMetrics().horizontalAdvance("100000.00") + 8, field->width()) << name;
    }
    EXPECT_TRUE(SaveScreenshot(editor, "editelement-typed-board-sizes.png"));
    // The element's own sizes keep to the same sizes a file keeps.
    editor.Select(false, element.get());
    QLineEdit* height = editor.Field("Vedite");
    const int steps = editor.Undo().GetCount();
    for (const char* typed : {"250000", "-720"}) {
        TypeInto(height, typed);
        EXPECT_EQ(element->Visina(), 720) << typed;
        EXPECT_EQ(height->text(), "720") << typed;
        EXPECT_EQ(editor.Undo().GetCount(), steps) << typed;
    }
}

// "Prihvati" of the formula strip is a change like any other: "Vrati" takes back the
// formula alone, not the change made before it.
TEST_F(ElementEditorPanels, AnAcceptedFormulaIsAStepOfItsOwn)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.show();
    editor.Select(false, left);
    QLineEdit* thickness = editor.Field("Ddebedit");
    // The first of two changes. The formula comes second, and the undo further down must take back
    // that one and leave the 25.
    TypeInto(thickness, "25");
    ASSERT_EQ(editor.Undo().GetCount(), 1);
    TForm11* strip = editor.FormulaForm();
    auto* accept = strip->findChild<QPushButton*>("btnPrihvati");
    strip->SetFOrmula(left, 3);
    strip->findChild<QLineEdit*>("Edit1")->setText("VIS-100");
    accept->click();
    EXPECT_EQ(left->GetFormula(3), "VIS-100");
    EXPECT_EQ(editor.Undo().GetCount(), 2);
    // The strip is opened again on the same formula and accepted with nothing changed. The count
    // has to stay at 2, or the undo below would take back an empty step.
    strip->SetFOrmula(left, 3);
    accept->click();
    EXPECT_EQ(editor.Undo().GetCount(), 2) << "the same formula again changes nothing";
    Child<QToolButton>(editor, "ToolButton11")->click();
    // Taking back a step can leave calculations in the queue, so the test waits for them before it
    // reads the board.
    RecalcList.WaitFor();
    const Tdaska* board = nullptr;
    // The board is found by name, because the undo may have replaced the object that left points
    // to.
    for (int i = 0; i < element->ChildDaska().Count(); ++i)
        if (element->ChildDaska().Item(i)->Naziv() == "BL")
            board = element->ChildDaska().GetDaska(i);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->GetFormula(3), "");
    EXPECT_DOUBLE_EQ(board->GetDebljina(), 25) << "the thickness typed before the formula";
    EXPECT_EQ(editor.Undo().GetCount(), 1);
}

// While the formula strip is open on a board, the 3D panel's Delete and paste keys
// leave the element alone, as its disabled tree and buttons do: the strip would
// write the formula into a board that is gone.
TEST_F(ElementEditorPanels, TheFormulaStripsBoardStaysWhileTheStripIsOpen)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.show();
    editor.Select(false, left);
    TForm11* strip = editor.FormulaForm();
    strip->SetFOrmula(left, 3);
    const int boards = element->ChildDaska().Count();
    // Delete would remove the board the strip is writing to, and Ctrl+V would add others. Both are
    // sent straight to the 3D panel, so disabled buttons alone do not stop them.
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Delete), Qt::ControlModifier | Qt::Key_V}) {
        QTest::keyClick(editor.Panel(), key.key(), key.keyboardModifiers());
        EXPECT_EQ(element->ChildDaska().Count(), boards);
        EXPECT_EQ(editor.Undo().GetCount(), 0);
    }
    strip->findChild<QLineEdit*>("Edit1")->setText("650");
    strip->findChild<QPushButton*>("btnPrihvati")->click();
    EXPECT_EQ(left->GetFormula(3), "650");
    // Accepting gives the board back as the selection. The Delete that follows acts on that
    // selection, which is why one board fewer is expected; left is not used after it.
    EXPECT_EQ(editor.Selection().Items(), std::vector<TKastroObject*>{left});
    QTest::keyClick(editor.Panel(), Qt::Key_Delete);
    EXPECT_EQ(element->ChildDaska().Count(), boards - 1) << "Delete works again once the strip is closed";
}

// A band switched in the edge-banding panel is a change of its own too.
TEST_F(ElementEditorPanels, ABandSwitchedInThePanelIsAStepOfItsOwn)
{
    // Registers the program's panels, so that the editor finds an edge-banding panel to show. It
    // has to come before the editor is made.
    RegisterEditorDialogs();
    PotrosniData().ClearAll();
    const TPotDataRef band = test::AddItem(Duzni, test::Item(Duzni, "ABS", "A2"));
    {
        Teditelement editor;
        editor.OpenOn(element.get(), true);
        editor.show();
        editor.Select(false, left);
        QLineEdit* thickness = editor.Field("Ddebedit");
        TypeInto(thickness, "25");
        ASSERT_EQ(editor.Undo().GetCount(), 1);
        auto* panel = editor.findChild<TKantiranjeEdit*>();
        ASSERT_TRUE(panel);
        // The left side of a standing side board is below.
        panel->chkArray[bpBelow]->click();
        EXPECT_TRUE(BandSideOn(*left->Potrosni(), 0));
        EXPECT_EQ(editor.Undo().GetCount(), 2);
        Child<QToolButton>(editor, "ToolButton11")->click();
        RecalcList.WaitFor();
        // Read through the cabinet, since the undo may have made a new board. The name check below
        // makes sure that the first child is still the same side.
        const Tdaska* board = element->ChildDaska().GetDaska(0);
        ASSERT_EQ(board->Naziv(), "BL");
        EXPECT_FALSE(BandSideOn(*board->Potrosni(), 0));
        EXPECT_DOUBLE_EQ(board->GetDebljina(), 25) << "the thickness typed before the band";
    }
    PotrosniData().ClearAll();
}

TEST_F(ElementEditorPanels, NamesStartingWithADigitOrEmptyAreRefused)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.Select(false, left);
    QLineEdit* name = editor.Field("imed");
    for (const char* refused : {"1A", ""}) {
        name->setText(refused);
        name->setModified(true);
        // The handler is the one the number fields use too; it tells them apart by the field it is
        // given. A refused name must leave the board alone and put the old name back in the field.
        editor.imeeChange(name);
        EXPECT_EQ(left->Naziv(), "BL") << refused;
        EXPECT_EQ(name->text(), "BL") << refused;
    }
    name->setText("Lijevi");
    name->setModified(true);
    editor.imeeChange(name);
    EXPECT_EQ(left->Naziv(), "Lijevi");
}

TEST_F(ElementEditorPanels, AnOnSelectEventTakesThePlaceOfThePanelUnlessTheSelectionGrows)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.show();
    // A child with an event of its own for being selected runs that event in place of showing its
    // panel, so ebox stays hidden after the single selection.
    child->Events().SetEvent(EonSelectEvent, "odabir.kss");
    auto* box = Child<QGroupBox>(editor, "ebox");
    editor.Select(false, child);
    EXPECT_FALSE(box->isVisible());
    // True adds to the selection. Once it grows, the event no longer replaces the panel, and the
    // object selected last, the child, fills it.
    editor.Select(true, left);
    editor.Select(true, child);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(editor.Field("imee")->text(), "Kutija");
}

TEST_F(ElementEditorPanels, TheTreeIconHidesABoardWithTheOverlay)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.show();
    auto* tree = Child<QTreeWidget>(editor, "TreeView1");
    QTreeWidgetItem* node = tree->topLevelItem(0)->child(0);
    ASSERT_EQ(node->text(0), "BL");
    const QRect rect = tree->visualItemRect(node);
    // The place within the row decides: 6 pixels from the left is the icon, which hides the board,
    // and 40 pixels is the label, which selects it. The number read below is the overlay the tree
    // draws for a hidden board.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 6, rect.center().y()));
    EXPECT_FALSE(left->Visible());
    EXPECT_EQ(node->data(0, Qt::UserRole + 2).toInt(), 1);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 40, rect.center().y()));
    EXPECT_EQ(editor.Selection().Items(), std::vector<TKastroObject*>{left}) << "a click on the label selects";
}


// The entries of the editor's window: its size on the screen, the right clicks on its
// fields, the pop-ups and windows its buttons open, and the 3D mouse.
using ElementEditorEntries = EditElementFixture;

TEST_F(ElementEditorEntries, FitsTheScreenItOpensOnWithTheAcceptButtonInView)
{
    // The program's panels, the edge-banding panel beside the board's fields among them.
    RegisterEditorDialogs();
    WConfig = std::make_unique<TKastroSettings>("unused.ini", "./");
    // Used as a scope guard: it resets the settings on every way out of the test, a failed ASSERT
    // included. The editors are made inside the loop and are gone by then.
    const std::unique_ptr<void, void (*)(void*)> settingsGo(&WConfig, [](void*) { WConfig.reset(); });
    WConfig->EditorFullscr = false;
    // The stored size is smaller than both screens, so the window could open as wished. What is
    // tested is whether the panels widen it later.
    WConfig->Editorw = 1000;
    WConfig->EditorH = 700;
    const QRect screens[] = {{0, 0, 1366, 768}, {0, 0, 1600, 1000}};
    for (const QRect& screen : screens) {
        Teditelement editor;
        editor.OpenOn(element.get(), true);
        editor.show();
        editor.FitToScreen(screen);
        QApplication::processEvents();
        const std::string size = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
        auto* accept = Child<QToolButton>(editor, "SpeedButton4");
        const int openedWidth = editor.width();
        // The whole frame and "Prihvati Izmjene" stay on the screen whatever the panels
        // show: their content scrolls rather than widen the window.
        const auto onScreen = [&](const char* after) {
            // The panels' row lays itself out first, then the window around it.
            QApplication::processEvents();
            QApplication::processEvents();
            EXPECT_EQ(editor.width(), openedWidth) << size << " after " << after;
            EXPECT_TRUE(screen.contains(editor.frameGeometry()))
                << size << " after " << after << ": the frame at " << editor.frameGeometry().x() << ","
                << editor.frameGeometry().y() << " " << editor.frameGeometry().width() << " x "
                << editor.frameGeometry().height();
            ASSERT_TRUE(accept->isVisible()) << size;
            // Two rectangles are compared in the coordinates of the screen. Further down the
            // button is mapped to the window instead, to see that it is not cut off by the
            // window's edge.
            const QRect at(accept->mapToGlobal(QPoint(0, 0)), accept->size());
            EXPECT_TRUE(screen.contains(at)) << size << " after " << after << ": \"Prihvati Izmjene\" on the screen";
        };
        onScreen("opening");
        editor.Select(false, element.get());
        onScreen("selecting the cabinet");
        EXPECT_TRUE(SaveScreenshot(editor, QString("editelement-%1-cabinet.png").arg(QString::fromStdString(size))));
        editor.Select(false, left);
        onScreen("selecting a board");
        EXPECT_TRUE(SaveScreenshot(editor, QString("editelement-%1-board.png").arg(QString::fromStdString(size))));
        editor.Select(false, element.get());
        // Back to the first panel: a width forced by the board's panel would still show here.
        onScreen("selecting the cabinet again");
        // Even asked for more than the screen, the window stays within it.
        editor.resize(2400, 1400);
        EXPECT_LE(editor.width(), screen.width()) << size;
        EXPECT_LE(editor.height(), screen.height()) << size;
        editor.setGeometry(screen);
        QApplication::processEvents();
        const QRect inside(accept->mapTo(&editor, QPoint(0, 0)), accept->size());
        EXPECT_TRUE(editor.rect().contains(inside)) << size << ": \"Prihvati Izmjene\" lies inside the window";
        EXPECT_TRUE(SaveScreenshot(editor, QString("editelement-%1.png").arg(QString::fromStdString(size))));
    }
}

TEST_F(ElementEditorEntries, ARightClickOnACodeFieldOpensTheCodeEditor)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.show();
    const struct {
        const char* field;
        TKastroObject* selected;
    } cases[] = {{"Edit11", child}, {"Edit12", left}};
    for (const auto& c : cases) {
        editor.Select(false, c.selected);
        // The first function opens the window and is held there by its modal loop; the second is
        // given the window and rejects it, which lets the click return.
        const test::TModalRun run = test::DriveModal(
            [&] { QTest::mouseClick(editor.Field(c.field), Qt::RightButton); },
            [](QWidget& window) { static_cast<QDialog&>(window).reject(); });
        EXPECT_EQ(run.name, "EditProgramForm") << c.field;
        EXPECT_FALSE(run.stuck) << c.field;
    }
}

TEST_F(ElementEditorEntries, TheHardwareTreeClosesByItsButtonAndByEscape)
{
    for (test::TCloseBy how : {test::TCloseBy::Escape, test::TCloseBy::Button}) {
        const test::TModalRun run =
            test::DriveModal([&] { TEditPotrosnog::ShowFormSolo(element.get()); }, [how](QWidget& window) {
                // Escape reaches it also while its tree, which takes no keys, has the focus.
                if (auto* tree = window.findChild<QTreeWidget*>("TreeView1"))
                    tree->setFocus();
                if (how == test::TCloseBy::Button)
                    SaveScreenshot(window, "hardwaretree-close.png");
                test::CloseWindowBy(window, how);
            });
        EXPECT_EQ(run.name, "EditPotrosnogDialog");
        EXPECT_FALSE(run.stuck) << test::CloseByName(how);
    }
}

TEST_F(ElementEditorEntries, TheStartUpRegistrationOpensTheCollisionSetUpAndTheFittingsEditor)
{
    // The hooks are shared by the program and registration overwrites them. They are put back
    // after the inner block, when the editor that uses them is gone.
    const TElementEditorHooks saved = ElementEditorHooks();
    RegisterEditorDialogs();
    EXPECT_TRUE(ElementEditorHooks().CollisionSetup);
    {
        Teditelement editor;
        editor.OpenOn(element.get(), true);
        editor.show();
        auto* collision = Child<QToolButton>(editor, "btnCollision");
        collision->menu()->findChild<QAction*>("miCollisionSetup")->trigger();
        auto* popup = editor.findChild<QWidget*>("CollisionSetupForm");
        ASSERT_TRUE(popup) << "\"Postavke kolizije\" opens the set-up as the editor's pop-up";
        EXPECT_TRUE(popup->isVisible());
        popup->close();

        // A side marker picked in the view goes to the sided-object editor.
        TSideRenderingObject marker(left);
        marker.SetName("Okov");
        editor.EditorSelect(&marker, ssLeft);
        auto* sided = editor.findChild<TSidedObjectEdit*>();
        ASSERT_TRUE(sided);
        EXPECT_TRUE(sided->isVisible());
        EXPECT_EQ(sided->SideRenderingObject(), &marker);
        editor.Select(false, left);
        EXPECT_FALSE(sided->isVisible()) << "any other object hides it";
    }
    ElementEditorHooks() = saved;
}

TEST_F(ElementEditorEntries, FrontAndLampButtonsFollowTheirObjects)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.show();
    auto* front = Child<QToolButton>(editor, "acFrontaForm");
    auto* lamps = Child<QToolButton>(editor, "acElementLight");
    EXPECT_FALSE(lamps->isEnabled()) << "no lamp in the cabinet";
    editor.Select(false, left);
    EXPECT_FALSE(front->isEnabled()) << "a side is no front";
    left->SetTipDaske(1);
    // Selected again because the buttons are set when an object is selected; changing the type
    // alone tells the editor nothing. Type 1 is the one that makes the board a front.
    editor.Select(false, left);
    EXPECT_TRUE(front->isEnabled());
    child->TipElementa = LAM;
    editor.Select(false, child);
    EXPECT_TRUE(lamps->isEnabled()) << "a lamp among the child elements";
}

TEST_F(ElementEditorEntries, TheMoveStepIsAskedAndKeptWhenTheAnswerIsZero)
{
    const int saved = MoveStep;
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.show();
    auto* button = Child<QToolButton>(editor, "acPromjeniPomak");
    // Opens the step window, enters the value and ends it either way. The step goes to 25 first;
    // after that a cancelled 40 and an accepted 0 must both leave the 25.
    auto answer = [&](int value, bool accept) {
        return test::DriveModal([&] { button->click(); }, [&](QWidget& window) {
            window.findChild<QSpinBox*>("SpinEdit1")->setValue(value);
            accept ? static_cast<QDialog&>(window).accept() : static_cast<QDialog&>(window).reject();
        });
    };
    EXPECT_EQ(answer(25, true).name, "Form9");
    EXPECT_EQ(MoveStep, 25);
    answer(40, false);
    EXPECT_EQ(MoveStep, 25) << "a cancelled window keeps the step";
    answer(0, true);
    EXPECT_EQ(MoveStep, 25) << "so does a step of 0";
    MoveStep = saved;
}

TEST_F(ElementEditorEntries, EditingTheSelectedChildIsOneUndoStep)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.show();
    editor.Select(false, child);
    // The nested editor is closed without accepting, and the outer list still holds exactly one
    // step for the visit.
    const test::TModalRun run =
        test::DriveModal([&] { Child<QToolButton>(editor, "ToolButton65")->click(); },
                         [](QWidget& window) { window.close(); });
    EXPECT_EQ(run.name, "editelement");
    EXPECT_FALSE(run.stuck);
    EXPECT_EQ(editor.Undo().GetCount(), 1);
}

TEST_F(ElementEditorEntries, TheThreeDMouseSwitchesViewsOnKeyUpAndTheCaptionFollows)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.show();
    auto* caption = Child<QLabel>(editor, "StaticText1");
    EXPECT_EQ(caption->text(), "Perspektiva");
    // The second argument tells whether the key goes down or up. Acting on the release alone gives
    // one change of view for each press. The test names no editor in the call: the mouse has to
    // reach the open one by itself.
    Mis3D().KeyInput(3, true);
    EXPECT_EQ(editor.ViewSetups().ItemIndex(), 0) << "a key going down does nothing";
    Mis3D().KeyInput(3, false);
    EXPECT_EQ(editor.ViewSetups().ItemIndex(), 1);
    EXPECT_EQ(caption->text(), "Tlocrt");
    Mis3D().KeyInput(5, false);
    EXPECT_EQ(caption->text(), "Bokocrt");
}

TEST_F(ElementEditorEntries, AClickOnASnapPointSwitchesIt)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.show();
    // The grip comes from the board's own selection box. Picking it switches its Active flag and a
    // second pick switches it back, so the test does not depend on the state it starts in.
    TGLElementObjectPoint* grip = left->SelectionBox().getSelectionObject(0);
    const bool before = grip->Active;
    editor.EditorSelect(grip, ssLeft);
    EXPECT_NE(grip->Active, before);
    editor.EditorSelect(grip, ssLeft);
    EXPECT_EQ(grip->Active, before);
}


TEST_F(ElementEditorEntries, DraggingAPickedOutlineMovesTheBoardsSelectedCurve)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.show();
    testkitchen::AddCutOut(*left, 0.1f, 0.1f);
    // The cut-out just added is the last curve of the board.
    TBaseCurve* curve = left->TockeIRupe().Curve(left->TockeIRupe().CurveCount() - 1);
    editor.Select(false, left);
    TCurvePickTarget picked;
    picked.Curve = curve;
    // Uses the curve's first point as a probe for its position. The cast holds because the curve
    // comes from AddCutOut above.
    auto at = [&] { return static_cast<TrubneTocke*>(curve)->GetTocka(0)->GetOrg(); };
    const Vec3f before = at();
    // A picked outline is not enough: the board's own selected curve decides what moves. With none
    // selected, the first drag must change nothing, and the same drag works after
    // SetSelectedCurve.
    editor.EditorVectorMouseMove(&picked, ssLeft, {0.01f, 0, 0, 0});
    EXPECT_EQ(at().x + at().y + at().z, before.x + before.y + before.z) << "no curve of the board is selected";
    left->TockeIRupe().SetSelectedCurve(curve);
    editor.EditorVectorMouseMove(&picked, ssLeft, {0.01f, 0, 0, 0});
    const Vec3f after = at();
    // The view's x may be another axis of the curve, so the changes along the three axes are added
    // up: together they have to make the 0.01 of the drag.
    EXPECT_NEAR(std::abs(after.x - before.x) + std::abs(after.y - before.y) + std::abs(after.z - before.z), 0.01f,
                1e-4f)
        << "the whole curve follows the mouse";
}

} // namespace
} // namespace kastro
