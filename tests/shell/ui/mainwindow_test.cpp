// The main window over a project window: making, filling, saving, closing and
// reopening a project, the close questions, mouse editing in the 3D view, the
// property and room panels and the help menu.
#include "mainwindowfixture.h"

#include "costing/ui/catalogueandcostingwindows.h"
#include "costing/ui/opisprojekta.h"
#include "drafting/ui/wallhandler.h"
#include "drafting/ui/walllistform.h"
#include "foundation/messagetexts.h"
#include "foundation/nametables.h"
#include "foundation/stringlist.h"
#include "foundation/translator.h"
#include "foundation/varmultinames.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/workspacestreams.h"
#include "shell/ui/draftingregistration.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QDrag>
#include <QToolButton>
#include <bit>
#include <fstream>

namespace kastro {
namespace {

// Size, position and board formulas are copied out before the save and compared after reopening,
// because closing the project ends the life of the element they came from. The window checks, the
// save and the close each leave the state the next part starts from, so the order of the blocks
// matters.
TEST_F(MainWindow, MakesFillsSavesClosesAndReopensAProject)
{
    std::filesystem::create_directories(folder);
    for (const char* name : {"ToolBar3", "ToolBar1", "stool", "TreeView1", "ebox", "InfoCalcPanel", "StatusBar1"})
        EXPECT_TRUE(form->findChild<QObject*>(name)) << name;
    for (const char* name : {"New1", "Open1", "open2", "Uitaj1", "Spremi1", "Spremikao1", "Zatvori1", "NoviElement1"})
        EXPECT_TRUE(Command(name)) << name;
    EXPECT_EQ(form->windowTitle(), "Kastro Main") << "translated under Main";
    // The ampersand marks the menu mnemonic and is part of the action's text, so a translation
    // that loses it fails here.
    EXPECT_EQ(Command("New1")->text(), "&New project");
    // No project: its commands are off.
    for (const char* name : {"Spremi1", "Spremikao1", "Zatvori1", "NoviElement1", "Izbrisi1"})
        EXPECT_FALSE(Command(name)->isEnabled()) << name;
    EXPECT_TRUE(Command("Open1")->isEnabled());
    EXPECT_FALSE(Command("open2")->isEnabled()) << "the element browser has not registered";
    Shot("mainwin_1_start");

    Command("New1")->trigger();
    ASSERT_TRUE(Window());
    EXPECT_EQ(ActiveProjectWindow, Window());
    EXPECT_EQ(ActiveHolder, &Holder());
    EXPECT_EQ(Window()->StaticText2->text(), "Perspective") << "translated under DrawSurf";
    for (const char* name : {"Panel1", "Panel3", "Panel4", "Panel5", "Panel6", "StaticText2", "PopupMenu1"})
        EXPECT_TRUE(Window()->findChild<QObject*>(name)) << name;
    EXPECT_TRUE(Command("NoviElement1")->isEnabled());
    const bool gl = Window()->Panel1->GetIsRenderingContextAvailable();
    // Without a rendering context there is nothing to read back, so an empty image stands in and
    // the drawing comparison further down is skipped instead of failing.
    const QImage empty = gl ? Window()->getBufferBitmap() : QImage();
    Shot("mainwin_2_new");

    TElement* element = NewElement();
    ASSERT_TRUE(element);
    EXPECT_EQ(element->Naziv(), "Podni");
    EXPECT_EQ(element->TipElementa, PC);
    EXPECT_EQ(element->Visina(), 820);
    EXPECT_EQ(element->Sirina(), 800);
    EXPECT_EQ(element->Dubina(), 600);
    EXPECT_EQ(element->ZPos(), 600) << "it stands with its back against the chosen wall";
    // Boards are counted by name, so a doubled board shows as 2. Asking the map for a name it
    // lacks yields 0, which turns a missing board into a failed expectation and not a crash.
    std::map<std::string, int> boards;
    for (int i = 0; i < element->ChildDaska().Count(); ++i)
        ++boards[element->ChildDaska().GetDaska(i)->Naziv()];
    for (const char* name : {"LE", "BL", "BD", "Podnica", "P_O", "S_O"})
        EXPECT_EQ(boards[name], 1) << name;
    // The sum runs over every name with the NOG_ prefix, so it does not matter whether the four
    // legs share one name or carry four different ones.
    int legs = 0;
    for (const auto& [name, count] : boards)
        legs += name.starts_with("NOG_") ? count : 0;
    EXPECT_EQ(legs, 4);
    EXPECT_EQ(form->TreeView1->findItems("Podni", Qt::MatchRecursive | Qt::MatchContains).size(), 1);
    if (gl) {
        EXPECT_NE(Window()->getBufferBitmap(), empty) << "the cabinet is drawn";
    }
    Shot("mainwin_3_element");

    // What the reopened project must give back.
    const Vec3f position{float(element->XPos()), float(element->YPos()), float(element->ZPos())};
    // Formulas are grouped under the board's name, nine to a board. Boards with the same name
    // append to the same list, so a change in their relative order would also show as a
    // difference.
    std::map<std::string, std::vector<std::string>> formulas;
    for (int i = 0; i < element->ChildDaska().Count(); ++i) {
        Tdaska* board = element->ChildDaska().GetDaska(i);
        for (int f = 0; f < 9; ++f)
            formulas[board->Naziv()].push_back(board->GetFormula(f));
    }

    // The name is given without an extension on purpose: the save command has to add ".S3D"
    // itself, which the existence check and the window title both confirm.
    const std::string file = folder + "/kuhinja";
    AnswerFileDialog(file);
    Command("Spremikao1")->trigger();
    EXPECT_TRUE(std::filesystem::exists(file + ".S3D"));
    EXPECT_TRUE(Holder().Saved);
    EXPECT_EQ(Window()->windowTitle().toStdString(), file + ".S3D");
    Shot("mainwin_4_saved");

    // The answer is armed although no question is expected. Should one appear, it is answered with
    // "Vrati" and counted, so the test fails on the count instead of hanging in a modal dialog.
    int asked = 0;
    AnswerQuestion("BitBtn3", &asked);
    Command("Zatvori1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(asked, 0) << "a saved project closes without a question";
    EXPECT_FALSE(Window());
    EXPECT_FALSE(Command("Spremi1")->isEnabled());

    AnswerFileDialog(file + ".S3D");
    Command("Open1")->trigger();
    ASSERT_TRUE(Window());
    // Reading starts only after the recalculation list has finished, otherwise sizes and formulas
    // could be read while they are still being worked out.
    RecalcList.WaitFor();
    // This has to stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(Holder().Elements().size(), 1u);
    TElement* read = Holder().Elements().front();
    EXPECT_EQ(read->Naziv(), "Podni");
    EXPECT_EQ(read->TipElementa, PC);
    EXPECT_EQ(read->Visina(), 820);
    EXPECT_EQ(read->Sirina(), 800);
    EXPECT_EQ(read->Dubina(), 600);
    EXPECT_EQ(read->XPos(), position.x);
    EXPECT_EQ(read->YPos(), position.y);
    EXPECT_EQ(read->ZPos(), position.z);
    // Gathered in the same way and order as before the save, so one comparison of the maps covers
    // the board names, the number of boards under each name and every formula text.
    std::map<std::string, std::vector<std::string>> readFormulas;
    for (int i = 0; i < read->ChildDaska().Count(); ++i) {
        Tdaska* board = read->ChildDaska().GetDaska(i);
        for (int f = 0; f < 9; ++f)
            readFormulas[board->Naziv()].push_back(board->GetFormula(f));
    }
    EXPECT_EQ(readFormulas, formulas);
    EXPECT_EQ(Window()->Filename, file + ".S3D");
    EXPECT_TRUE(Holder().Saved);
    Shot("mainwin_5_reopened");
}

// The answers run from those that keep the project to the one that drops it: each step but the
// last must leave the window open, since the next step closes the same project again.
TEST_F(MainWindow, CloseQuestionsKeepWhatTheAnswerKeeps)
{
    Command("New1")->trigger();
    ASSERT_TRUE(Window());
    // The flag is cleared by hand so that the close has something to ask about without any real
    // editing.
    Holder().Saved = false;
    // "&Da" without a save handler stays.
    Window()->OnSaveProject = nullptr;
    AnswerQuestion("BitBtn1");
    Window()->close();
    QApplication::processEvents();
    ASSERT_TRUE(Window());
    // "Vrati" on the main window keeps both.
    AnswerQuestion("BitBtn3");
    // Here the main window itself is closed. The question comes from the project inside it, and
    // its refusal has to stop the outer close as well, so both windows are checked.
    form->close();
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    ASSERT_TRUE(Window());
    // "Zatvori" asks about unsaved work too.
    int asked = 0;
    AnswerQuestion("BitBtn3", &asked);
    Command("Zatvori1")->trigger();
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(Window());
    // "&Ne" lets the project go and everything that pointed at it.
    AnswerQuestion("BitBtn2");
    Command("Zatvori1")->trigger();
    // The window is gone, so the global pointers to the holder, the project window and the render
    // surface must be null too; any one left set would point at destroyed objects.
    EXPECT_FALSE(Window());
    EXPECT_FALSE(ActiveHolder);
    EXPECT_FALSE(ActiveProjectWindow);
    EXPECT_FALSE(CurrentRenderSurface);
    EXPECT_FALSE(Command("NoviElement1")->isEnabled());
}

// A workspace opened through "UČITAJ PROJEKT" keeps its name; "Spremi" writes it back
// as a workspace, which opens again with what was added.
TEST_F(MainWindow, AWorkspaceSavedUnderItsNameOpensAgain)
{
    std::filesystem::create_directories(folder);
    Command("New1")->trigger();
    ASSERT_TRUE(NewElement());
    const std::string project = folder + "/radni";
    // The project's name goes in without its extension. The reopened project is still open
    // afterwards and has to be closed before the workspace made from the same file is opened.
    ASSERT_TRUE(SaveCloseAndReopen(project));
    // Binary mode keeps the line ends as they were written, so the project text is wrapped into
    // the workspace byte for byte.
    std::ifstream in(project + ".S3D", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string workspace = folder + "/radni.WCS";
    // The stream is a temporary and closes at the end of the statement, so the whole workspace is
    // on disk before the open command reads it.
    std::ofstream(workspace, std::ios::binary) << WorkspaceText(bytes);
    Command("Zatvori1")->trigger();
    QApplication::processEvents();

    AnswerFileDialog(workspace);
    Command("Open1")->trigger();
    ASSERT_TRUE(Window());
    EXPECT_EQ(Window()->Filename, workspace);
    ASSERT_TRUE(NewElement());
    // "Spremi" shows no file dialog here: it writes to the window's Filename, which is the .WCS
    // path, and must choose the workspace form for it.
    Command("Spremi1")->trigger();
    Command("Zatvori1")->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(Window());
    AnswerFileDialog(workspace);
    Command("Open1")->trigger();
    ASSERT_TRUE(Window());
    RecalcList.WaitFor();
    // One cabinet came from the wrapped project and one was added after opening, so two proves
    // that the second save could be read back and had the addition in it.
    EXPECT_EQ(Holder().Elements().size(), 2u);
}

// OpenProjectFile is called directly, without the file dialog. A window must still appear for the
// damaged file, but with no file name, so a later save has no path to overwrite.
TEST_F(MainWindow, ABrokenProjectShowsWhyAndKeepsNoFileName)
{
    std::filesystem::create_directories(folder);
    const std::string broken = folder + "/broken.S3D";
    // The text starts with a byte order mark and a version header and then breaks off inside the
    // ELEMENT tag, so the reader gets past the beginning and fails in the middle of the content.
    std::ofstream(broken) << "\xEF\xBB\xBF<!-- Ver=16-->\r\n<PROJECTFILE VER=\"16\"><ELEMENT";
    form->OpenProjectFile(broken);
    ASSERT_TRUE(Window());
    ASSERT_FALSE(messages.empty());
    // rfind with position 0 matches only at the very start, so this is a prefix test. The size
    // check after it demands that some reason follows the fixed sentence.
    EXPECT_EQ(messages.back().rfind("Nemogu otvoriti cijeli projekt !!!\n", 0), 0u) << messages.back();
    EXPECT_GT(messages.back().size(), std::string("Nemogu otvoriti cijeli projekt !!!\n").size());
    EXPECT_TRUE(Window()->Filename.empty()) << "saving must not write over the file";
    EXPECT_TRUE(Holder().Saved) << "nobody changed the project: closing asks nothing";
}

// The undo count taken near the start is the yardstick throughout: turning the camera and clicking
// leave it alone, the drag on the axis arrow makes it one more and the drag on the element itself
// two more.
TEST_F(MainWindow, MouseTurnsTheCameraMovesTheSelectionAndRecordsOneUndoStep)
{
    Command("New1")->trigger();
    TElement* element = NewElement();
    ASSERT_TRUE(element);
    TForm2& window = *Window();
    TUndo& undo = *Holder().Undo();
    int x = 0, y = 0;
    // FindOnScreen gives the pixel at which the element is hit, and x and y stay valid only while
    // neither the camera nor the element moves.
    ASSERT_TRUE(FindOnScreen(element, x, y));

    // A drag that starts on an unselected element turns the camera.
    const int steps = undo.GetCount();  // adding the element is a step of its own
    const float turn = window.Scene().Camera.aa;
    window.Panel1MouseDown(Qt::LeftButton, {}, x, y, false);
    EXPECT_EQ(MouseMode, MouseMovesCamera);
    window.FormMouseMove(Qt::LeftButton, {}, x + 20, y);
    window.FormMouseUp(Qt::LeftButton, {}, x + 20, y, false);
    EXPECT_NE(window.Scene().Camera.aa, turn);
    EXPECT_EQ(undo.GetCount(), steps);
    EXPECT_EQ(Holder().SelectedCount(), 0);
    // The camera goes back to its old angle because x and y were found for that view; from the
    // turned view the next press could miss the element.
    window.Scene().Camera.aa = turn;

    // A click selects it, and records nothing.
    window.Panel1MouseDown(Qt::LeftButton, {}, x, y, false);
    window.FormMouseUp(Qt::LeftButton, {}, x, y, false);
    ASSERT_EQ(Holder().SelectedCount(), 1);
    EXPECT_EQ(form->esel, element);
    // This second click lands on an element that is already selected, where a press readies a
    // move. With no mouse movement between press and release, no step may be recorded.
    window.Panel1MouseDown(Qt::LeftButton, {}, x, y, false);
    window.FormMouseUp(Qt::LeftButton, {}, x, y, false);
    EXPECT_EQ(undo.GetCount(), steps);

    // The X arrow moves along X alone, by the cursor's step on the moving plane in
    // whole hundredths of a millimetre (placed freely: a wall row rounds moves to its
    // move step); each step paints the view once although it also tells every other
    // view.
    element->SetZidIndex(kFreePlacementWall);
    ActiveWall = kFreePlacementWall;
    // The handle stands at half the element's height; its X arrow's cone ends 0.56 m along.
    TscenaGL& scene = window.Scene();
    // Positions in the scene are in metres and Visina is in millimetres, so dividing by 2000
    // converts and halves at once: a height of 820 gives 0.41 m.
    const Vec3f anchor = element->AbsoluteAffinePosition() + Vec3f{0, float(element->Visina()) / 2000, 0};
    // The point aimed at lies 0.47 m along X, short of the cone's tip, so rounding to whole pixels
    // still leaves the press on the arrow.
    const Vec3f cone = scene.WorldToScreen(anchor + Vec3f{0.47f, 0, 0});
    // WorldToScreen counts rows from the bottom and the mouse handlers from the top, hence the
    // subtraction from the scene's height.
    const int ax = int(std::lround(cone.x)), ay = scene.Height() - int(std::lround(cone.y));
    // Comparing the bit patterns is stricter than comparing the numbers: it also notices a change
    // from 0 to -0, which == treats as equal.
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    const std::uint64_t y0 = bits(element->YPos()), z0 = bits(element->ZPos());
    window.Panel1MouseDown(Qt::LeftButton, {}, ax, ay, false);
    ASSERT_EQ(PickedAxisCode, kPickAxisX);
    int paints = 0;
    // The original handler is kept and called by the counting one, so the view still draws as
    // usual. It is put back later because the counting handler refers to local variables of this
    // test.
    auto draw = window.Panel1->OnDraw;
    window.Panel1->OnDraw = [&](TOPanel& p) {
        ++paints;
        draw(p);
    };
    // The offsets are measured from the press point and not from the previous move, so the cursor
    // goes 7, 12 and 7 pixels sideways. The differing vertical offsets show that up and down
    // movement does not leak into Y or Z.
    for (const auto& [dx, dy] : {std::pair{7, 0}, {19, 3}, {26, -2}}) {
        const double x0 = element->XPos();
        // The last cursor position on the moving plane must be read before the move, because the
        // move handler replaces it with the new one.
        const Vec4f from = window.LastmousePOs;
        paints = 0;
        window.FormMouseMove(Qt::LeftButton, {}, ax + dx, ay + dy);
        EXPECT_EQ(paints, 1);
        // The cursor's path in metres is turned into millimetres and rounded to hundredths. For
        // example 0.0123456 m is 12.3456 mm, times 100 is 1234.56, rounded 1235, which gives 12.35
        // mm.
        const double step = std::round(double((window.LastmousePOs.x - from.x) * 1000) * 100) / 100;
        // A step of zero would let an element that never moved pass the next check.
        ASSERT_NE(step, 0);
        // The expected step is narrowed to float as the move itself works in floats. From 32 mm
        // upwards that narrowing alone can shift a value by more than the tolerance of 1e-6.
        EXPECT_NEAR(element->XPos() - x0, float(step), 1e-6) << dx;
        EXPECT_EQ(bits(element->YPos()), y0);
        EXPECT_EQ(bits(element->ZPos()), z0);
    }
    window.Panel1->OnDraw = draw;
    window.FormMouseUp(Qt::LeftButton, {}, ax + 26, ay - 2, false);
    EXPECT_EQ(undo.GetCount(), steps + 1);

    // Dragging the selected element: one undo step, at the first step.
    ActiveWall = kFreePlacementWall;
    // The arrow drag has moved the element, so the pixel found earlier no longer belongs to it and
    // has to be searched for again.
    ASSERT_TRUE(FindOnScreen(element, x, y));
    const double startX = element->XPos(), startZ = element->ZPos();
    window.Panel1MouseDown(Qt::LeftButton, {}, x, y, false);
    EXPECT_EQ(MouseMode, MouseMovesObjects);
    window.FormMouseMove(Qt::LeftButton, {}, x + 15, y);
    // The step appears with the first movement, not with the press, and the second movement of the
    // same drag must not add another.
    EXPECT_EQ(undo.GetCount(), steps + 2);
    window.FormMouseMove(Qt::LeftButton, {}, x + 30, y + 5);
    window.FormMouseUp(Qt::LeftButton, {}, x + 30, y + 5, false);
    EXPECT_EQ(undo.GetCount(), steps + 2);
    // Either coordinate will do, since it depends on the view which of them a sideways drag
    // changes.
    EXPECT_TRUE(element->XPos() != startX || element->ZPos() != startZ);
    Shot("mainwin_6_dragged");

    // A redraw the window sends itself paints once; one from elsewhere paints once too.
    paints = 0;
    window.Panel1->OnDraw = [&](TOPanel& p) {
        ++paints;
        draw(p);
    };
    window.RedrawAll();
    EXPECT_EQ(paints, 1);
    // Only the address of this variable is used: it stands for a sender that is not the window, so
    // the message arrives as one from another view.
    int other = 0;
    GetMessageManager().Send(&other, TSceneMessage{TSceneMessageKind::RedrawAll, {}});
    EXPECT_EQ(paints, 2);
    window.Panel1->OnDraw = draw;
}

// One edit in the panel is applied to the whole selection. The element that cannot take the value
// keeps its own, while the others still change under a single undo step.
TEST_F(MainWindow, PropertyPanelChangesEverySelectedElementUnderOneUndoStep)
{
    Command("New1")->trigger();
    TElement* a = NewElement();
    TElement* b = NewElement();
    TElement* refusing = NewElement();
    ASSERT_TRUE(a && b && refusing);
    // The limit lies below the element's present width of 800, so the 900 typed later is out of
    // its range but within that of the other two.
    refusing->MaxSirina = 700;
    const int steps = Holder().Undo()->GetCount();
    Holder().SelectAll();
    form->setedata(a);
    form->sedite->setText("900");
    // setText clears the edit's modified flag, as it does on any QLineEdit, so the flag is set by
    // hand to make the text count as typed by a user.
    form->sedite->setModified(true);
    form->imeeChange(form->sedite);
    EXPECT_EQ(a->Sirina(), 900);
    EXPECT_EQ(b->Sirina(), 900);
    EXPECT_EQ(refusing->Sirina(), 800);
    EXPECT_EQ(Holder().Undo()->GetCount(), steps + 1);
    // One alert for the one element that refused; the two that accepted the width raise none.
    EXPECT_EQ(alerts.size(), 1u);
    // Leaving an edit that did not change applies nothing.
    form->imeeChange(form->sedite);
    EXPECT_EQ(Holder().Undo()->GetCount(), steps + 1);
    // A size no project file keeps changes nothing, and the edit shows the size again.
    for (const char* typed : {"-100", "250000"}) {
        // One value is negative and the other far too large, so both ends of the range are tried.
        // Width, shown text and undo count must all stay at what the accepted 900 left behind.
        form->sedite->setText(typed);
        form->sedite->setModified(true);
        form->imeeChange(form->sedite);
        EXPECT_EQ(a->Sirina(), 900) << typed;
        EXPECT_EQ(form->sedite->text(), "900") << typed;
        EXPECT_EQ(Holder().Undo()->GetCount(), steps + 1) << typed;
    }
}

// A "Spremi projekt kao ..." that cannot write keeps the project's own file: "Spremi"
// then writes there, as the caption says.
TEST_F(MainWindow, AFailedSaveAsKeepsTheProjectsFile)
{
    Command("New1")->trigger();
    ASSERT_TRUE(NewElement());
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/prvi.S3D";
    AnswerFileDialog(file);
    Command("Spremikao1")->trigger();
    ASSERT_TRUE(std::filesystem::exists(file));

    // A name longer than a file name may be: nothing can be written there. The dialog
    // itself would refuse it, so it is closed past its own checks.
    const std::size_t shown = messages.size();
    // The handler is set before the command is triggered, because the dialog runs modally and the
    // trigger does not return until it is closed.
    uitest::OnNextModal([this](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        // With its extension the name is 304 characters long, beyond the 255 that common file
        // systems allow for one name.
        test::SelectFileInDialog(*dialog, folder + "/" + std::string(300, 'd') + ".S3D");
        // The qualified call skips the file dialog's own override of accept and ends the dialog
        // directly, so the refused name reaches the saving code.
        dialog->QDialog::accept();
    });
    Command("Spremikao1")->trigger();
    EXPECT_EQ(messages.size(), shown + 1) << "the failure is told";
    EXPECT_EQ(Window()->Filename, file);

    // The first save left this file behind. Removing it means that its existence afterwards can
    // only come from the "Spremi" that follows.
    std::filesystem::remove(file);
    Command("Spremi1")->trigger();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(messages.size(), shown + 1);
}

// The name edit takes only letters, digits, blanks, "." and "_"; the size edits' hints
// list the sizes the shown element allows.
TEST_F(MainWindow, PropertyPanelTakesOnlyNameKeysAndHintsTheAllowedSizes)
{
    Command("New1")->trigger();
    TElement* element = NewElement();
    ASSERT_TRUE(element);
    element->MinSirina = 300;
    element->MaxSirina = 900;
    // With stepping on, the widths run from the minimum up to the maximum by this step: 300, 500,
    // 700, 900. For the heights stepping is off, so their hint comes from the list set below.
    element->KorakS = 200;
    element->SKorakOn = true;
    element->VKorakOn = false;
    element->SetVString("600 720 900");
    // The limits are set before the element is shown, because showing it is what fills the edits
    // and their hints.
    form->SelectElement(false, element);
    EXPECT_EQ(form->sedite->toolTip(), "300,500,700,900");
    EXPECT_EQ(form->vedite->toolTip(), "600,720,900");

    form->imee->clear();
    for (QChar key : QString("Ab/c-d č_1.x*")) {
        // The key code is 0 and only the text carries the character, so a letter such as č, for
        // which there is no simple key, travels the same way as the others.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
        QApplication::sendEvent(form->imee, &press);
    }
    // Of the characters sent, "/", "-" and "*" are dropped; the blank and the č stay.
    EXPECT_EQ(form->imee->text(), "Abcd č_1.x");
    SaveScreenshot(*form->ebox, "mainwin_property_panel_name.png");
    // Backspace must get past the key filter although it is not an allowed character. It removes
    // the final x, and Return then applies the shorter name to the element.
    QTest::keyClick(form->imee, Qt::Key_Backspace);
    QTest::keyClick(form->imee, Qt::Key_Return);
    EXPECT_EQ(element->Naziv(), "Abcd č_1.");

    // Showing no element must also clear the hints, or the sizes of the previous one would remain
    // on offer.
    form->setedata(nullptr);
    EXPECT_TRUE(form->sedite->toolTip().isEmpty());
}

// Delete in the element tree deletes the selection under one undo step.
TEST_F(MainWindow, DeleteInTheTreeDeletesTheSelection)
{
    Command("New1")->trigger();
    TElement* kept = NewElement();
    TElement* deleted = NewElement();
    ASSERT_TRUE(kept && deleted);
    const int steps = Holder().Undo()->GetCount();
    form->SelectElement(false, deleted);
    // The key goes to the tree widget itself, so the test covers its key handling and not just the
    // delete command in the menu.
    QTest::keyClick(form->TreeView1, Qt::Key_Delete);
    EXPECT_EQ(Holder().Elements(), std::vector<TElement*>{kept});
    EXPECT_EQ(Holder().Undo()->GetCount(), steps + 1);
}

// The point of a tree node's check box, or of its label.
QPoint TreeNodePoint(QTreeWidget& tree, QTreeWidgetItem& node, bool checkBox)
{
    // The rectangle is in the viewport's coordinates, so the point returned is meant for clicks
    // sent to the viewport and not to the tree widget.
    const QRect row = tree.visualItemRect(&node);
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    option.rect = row;
    // The style leaves room for a check box only when the option says there is one, so the
    // features have to match what the tree draws for the node.
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = node.text(0);
    const QRect box = tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &tree);
    // The label is hit 20 pixels to the right of the box, at the middle of the row, clear of the
    // box itself.
    return checkBox ? box.center() : QPoint(box.right() + 20, row.center().y());
}

// The tree draws every selected cabinet bold in the selection colour; a click on a
// node's check box hides or shows its cabinet without selecting it, a click on its
// label selects it, and a hidden cabinet stays hidden through save and reopen.
TEST_F(MainWindow, TreeShowsTheSelectionAndItsCheckBoxesHideAndShowCabinets)
{
    std::filesystem::create_directories(folder);
    Command("New1")->trigger();
    TElement* a = NewElement();
    TElement* b = NewElement();
    TElement* c = NewElement();
    ASSERT_TRUE(a && b && c);
    // SelectOne starts a new selection and AddToList extends it, so a and c are selected and b
    // between them is not.
    Holder().Selekcija()->SelectOne(a, Holder().Stablo());
    Holder().Selekcija()->AddToList(c, Holder().Stablo());
    QTreeWidget& tree = *form->TreeView1;
    // The node is found by the cabinet's index in the project, which relies on the tree listing
    // cabinets in that order. It is looked up on every call, so a tree rebuilt in between does not
    // leave an old node pointer in use.
    const auto node = [this](TElement* e) {
        const std::vector<TElement*>& all = Holder().Elements();
        return form->TreeView1->topLevelItem(0)->child(int(std::find(all.begin(), all.end(), e) - all.begin()));
    };
    for (TElement* e : {a, b, c}) {
        const bool selected = e != b;
        EXPECT_EQ(node(e)->font(0).bold(), selected);
        // The colour comparison is itself compared with the expected state, so the unselected
        // cabinet is also checked for not having the selection colour.
        EXPECT_EQ(node(e)->foreground(0).color() == QColor(67, 140, 202), selected);
        EXPECT_EQ(node(e)->checkState(0), Qt::Checked);
    }
    Shot("mainwin_tree_selection");
    SaveScreenshot(*form->stool, "mainwin_tree_panel.png");

    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, TreeNodePoint(tree, *node(b), true));
    EXPECT_FALSE(b->Visible());
    EXPECT_EQ(node(b)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(Holder().SelectedCount(), 2) << "the check box does not select";
    // Visibility is stored with the project, so hiding a cabinet counts as a change that needs
    // saving.
    EXPECT_FALSE(Holder().Saved);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, TreeNodePoint(tree, *node(b), true));
    EXPECT_TRUE(b->Visible());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, TreeNodePoint(tree, *node(b), false));
    EXPECT_TRUE(b->Visible()) << "the label selects only";
    ASSERT_EQ(Holder().SelectedCount(), 1);
    EXPECT_EQ(Holder().GetSelected(0), b);
    EXPECT_TRUE(node(b)->font(0).bold());
    EXPECT_FALSE(node(a)->font(0).bold());

    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, TreeNodePoint(tree, *node(c), true));
    ASSERT_FALSE(c->Visible());
    SaveScreenshot(*form->stool, "mainwin_tree_hidden.png");
    const std::string file = folder + "/skriveni";
    ASSERT_TRUE(SaveCloseAndReopen(file));
    ASSERT_EQ(Holder().Elements().size(), 3u);
    // After reopening, the old pointers no longer refer to anything, so cabinets are told apart by
    // index: c was added third and is the hidden one at index 2.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Holder().Elements()[i]->Visible(), i != 2) << i;
        EXPECT_EQ(node(Holder().Elements()[i])->checkState(0), i != 2 ? Qt::Checked : Qt::Unchecked) << i;
    }
}

// The four buttons above the tree move the selected cabinets in the project's order,
// never past either end; the tree follows and the order is saved.
TEST_F(MainWindow, TreeToolbarMovesTheSelectionInTheProjectOrder)
{
    std::filesystem::create_directories(folder);
    Command("New1")->trigger();
    TElement* a = NewElement();
    TElement* b = NewElement();
    TElement* c = NewElement();
    ASSERT_TRUE(a && b && c);
    for (const char* name : {"StabloNaVrh", "StabloGore", "StabloDolje", "StabloNaDno"}) {
        auto* button = form->findChild<QToolButton*>(name);
        ASSERT_TRUE(button) << name;
        EXPECT_FALSE(button->toolTip().isEmpty()) << name;
        EXPECT_TRUE(button->isEnabled()) << name;
    }
    // The rows build on one another, each starting from the order the row before left. The second
    // and fourth push a cabinet that is already at its end and expect no change. In the seventh c
    // is selected before b, yet b, c results: a moved group keeps its project order, not the order
    // of selecting.
    const struct {
        const char* button;
        std::vector<TElement*> selected;
        std::vector<TElement*> order;
    } steps[] = {{"StabloNaVrh", {c}, {c, a, b}},   {"StabloGore", {c}, {c, a, b}},     {"StabloDolje", {a}, {c, b, a}},
                 {"StabloDolje", {a}, {c, b, a}},   {"StabloNaDno", {c}, {b, a, c}},    {"StabloGore", {a}, {a, b, c}},
                 {"StabloNaVrh", {c, b}, {b, c, a}}, {"StabloDolje", {b, c}, {a, b, c}}, {"StabloGore", {b, c}, {b, c, a}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        Holder().DeSelect();
        for (TElement* e : step.selected)
            Holder().Selekcija()->AddToList(e, Holder().Stablo());
        // Set before each click so the check after the loop speaks for a move. It sees only the
        // last row, which does change the order.
        Holder().Saved = true;
        QTest::mouseClick(form->findChild<QToolButton*>(step.button), Qt::LeftButton);
        EXPECT_EQ(Holder().Elements(), step.order);
        std::vector<QString> shown, expected;
        QTreeWidgetItem* root = form->TreeView1->topLevelItem(0);
        ASSERT_TRUE(root);
        for (int i = 0; i < root->childCount(); ++i)
            shown.push_back(root->child(i)->text(0));
        for (TElement* e : step.order)
            expected.push_back(QString::fromStdString(e->Naziv()));
        EXPECT_EQ(shown, expected);
        // Nodes still stand for their cabinets: selected ones show bold.
        for (int i = 0; i < root->childCount(); ++i)
            EXPECT_EQ(root->child(i)->font(0).bold(), step.order[i]->Selected()) << i;
    }
    EXPECT_FALSE(Holder().Saved);
    SaveScreenshot(*form->stool, "mainwin_tree_moved.png");

    // The order read back: the cabinets told apart by their places along the wall.
    std::vector<double> places;
    for (TElement* e : Holder().Elements())
        places.push_back(e->XPos());
    const std::string file = folder + "/redoslijed";
    ASSERT_TRUE(SaveCloseAndReopen(file));
    std::vector<double> read;
    for (TElement* e : Holder().Elements())
        read.push_back(e->XPos());
    EXPECT_EQ(read, places);
}

// With the settings the program ships, adding (Alt+E), moving (the property panel) and
// deleting (Uredi > Izbriši) a cabinet are each taken back by Uredi > Vrati, which is
// enabled exactly while there is a step to take back; a deleted cabinet comes back to
// its place in its wall row.
TEST_F(MainWindow, VratiTakesBackAddingMovingAndDeletingACabinet)
{
    // The settings are moved out on construction, which leaves WConfig empty until the new ones
    // are made. The destructor puts them back even when an ASSERT leaves the test early.
    struct SettingsBack {
        std::unique_ptr<TKastroSettings> saved = std::move(WConfig);
        ~SettingsBack() { WConfig = std::move(saved); }
    } back;
    WConfig = std::make_unique<TKastroSettings>("Kastro.ini", std::string(KASTRO_DATA_DIR) + "/System/");
    WConfig->ReadIniFile();
    // Everything below counts undo steps, so the test stops here if the settings file turns undo
    // off.
    ASSERT_FALSE(WConfig->DisableUndo);
    Command("New1")->trigger();
    QAction* vrati = Command("Vrati1");
    EXPECT_FALSE(vrati->isEnabled());
    TElement* first = NewElement();
    EXPECT_TRUE(vrati->isEnabled());
    TElement* second = NewElement();
    TElement* third = NewElement();
    ASSERT_TRUE(first && second && third);
    const double width = first->Sirina();
    // Cabinets line up from the start of the wall, each beginning where the one before ends, so
    // the third starts two widths along: 1600 for a width of 800.
    ASSERT_EQ(third->XPos(), 2 * width);
    const int added = Holder().Undo()->GetCount();
    EXPECT_EQ(added, 3);
    // Both calls are needed: the delete command works on the selection, while the property panel
    // applies its edits through the element it shows.
    const auto select = [this](TElement* e) {
        Holder().Selekcija()->SelectOne(e, Holder().Stablo());
        form->setedata(e);
    };

    select(second);
    Command("Izbrisi1")->trigger();
    ASSERT_EQ(Holder().Elements().size(), 2u);
    EXPECT_EQ(third->XPos(), width) << "the row closes up";
    EXPECT_EQ(Holder().Undo()->GetCount(), added + 1);
    vrati->trigger();
    ASSERT_EQ(Holder().Elements().size(), 3u);
    // The same pointer is used after the deletion and its undo, so the undo step has to keep the
    // deleted cabinet and put that very object back, not build a new one.
    EXPECT_EQ(second->GetIndexOnWall(), 1);
    EXPECT_EQ(second->XPos(), width);
    EXPECT_EQ(third->XPos(), 2 * width);
    EXPECT_TRUE(vrati->isEnabled());

    select(third);
    form->YFedite->setText("150");
    form->YFedite->setModified(true);
    form->imeeChange(form->YFedite);
    EXPECT_EQ(third->YPos(), 150);
    // The deletion was the fourth step and has been taken back, so the move becomes the fourth
    // again and the count matches the one after deleting.
    EXPECT_EQ(Holder().Undo()->GetCount(), added + 1);
    vrati->trigger();
    EXPECT_EQ(third->YPos(), 0);
    EXPECT_EQ(third->XPos(), 2 * width);

    // Only the three additions are left on the stack. Each undo removes one cabinet, and the
    // command must turn itself off after the last.
    for (std::size_t left : {2u, 1u, 0u}) {
        EXPECT_TRUE(vrati->isEnabled()) << left;
        vrati->trigger();
        EXPECT_EQ(Holder().Elements().size(), left);
    }
    EXPECT_FALSE(vrati->isEnabled());
}

// "Opis projekta" (Ctrl+I) takes the free text as typed, commas and quotes too, and
// the reopened project gives the customer and the text back.
TEST_F(MainWindow, OpisProjektaKeepsWhatIsTypedThroughSaveAndReopen)
{
    // The services are global and the registration below replaces some of them, so a copy is kept
    // and restored however the test ends.
    struct ServicesBack {
        TMainWindowServices saved = MainWindowServices();
        ~ServicesBack() { MainWindowServices() = saved; }
    } back;
    RegisterCatalogueAndCostingWindows();
    Command("New1")->trigger();
    ASSERT_TRUE(NewElement());
    const QString typed = "Mala kuhinja, test \"A\"";
    // The record is fetched afresh on each use because the project is closed and reopened in
    // between; a reference kept from before would dangle. The cast to a reference throws if the
    // holder keeps some other kind of description.
    const auto description = [this]() -> TProjectOpisData& {
        return dynamic_cast<TProjectDescription&>(*Holder().ProjectOpisData()).Record();
    };
    // The field editor edits the description's own fields.
    description().SetKupacNaziv("Ivan Horvat");
    // If no dialog opened, the checks inside the handler would never run, so this flag shows that
    // they did.
    bool shown = false;
    OnNextModal([&](QWidget* modal) {
        auto* form = qobject_cast<TOpisProjekta*>(modal);
        ASSERT_TRUE(form);
        shown = true;
        form->Opis->clear();
        form->Opis->setFocus();
        // The text is typed key by key and not set at once, so it passes through the edit's own
        // key handling, comma and quotes included.
        QTest::keyClicks(form->Opis, typed);
        SaveScreenshot(*form, "opisprojekta_typed.png");
        form->BitBtn2->click();
    });
    Command("OpisProjekta1")->trigger();
    ASSERT_TRUE(shown);
    // The description is stored as comma text. A comma or quote stored without quoting would split
    // the text or lose characters, so exactly one entry equal to the typed text is expected.
    EXPECT_EQ(SplitCommaText(description().Opis), std::vector<std::string>{typed.toStdString()});

    std::filesystem::create_directories(folder);
    const std::string file = folder + "/opis";
    AnswerFileDialog(file);
    Command("Spremikao1")->trigger();
    EXPECT_TRUE(Holder().Saved);
    int asked = 0;
    AnswerQuestion("BitBtn3", &asked);
    Command("Zatvori1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(asked, 0);
    ASSERT_FALSE(Window());
    AnswerFileDialog(file + ".S3D");
    Command("Open1")->trigger();
    ASSERT_TRUE(Window());
    EXPECT_EQ(description().KupacNaziv(), "Ivan Horvat");
    EXPECT_EQ(SplitCommaText(description().Opis), std::vector<std::string>{typed.toStdString()});
}

// The same command is run with the default off and then on. Counting calls of the service shows
// that it is not called in the first case, which the absence of a dialog alone would not prove.
TEST_F(MainWindow, NoviOpensTheProjectDescriptionWhenTheDefaultsSaySo)
{
    struct ServicesBack {
        TMainWindowServices saved = MainWindowServices();
        ~ServicesBack() { MainWindowServices() = saved; }
    } back;
    RegisterCatalogueAndCostingWindows();
    int opened = 0;
    // The real handler is copied into the closure before the assignment replaces it, so the
    // counting handler passes the call on and does not call itself.
    MainWindowServices().ProjectDescription = [&opened, open = MainWindowServices().ProjectDescription](
                                                  TElementHolder& holder) {
        ++opened;
        open(holder);
    };
    ProgramDefaults.DefProjekt.OPP = false;
    Command("New1")->trigger();
    ASSERT_TRUE(Window());
    EXPECT_EQ(opened, 0);

    ProgramDefaults.DefProjekt.OPP = true;
    bool shown = false;
    OnNextModal([&](QWidget* modal) {
        auto* description = qobject_cast<TOpisProjekta*>(modal);
        ASSERT_TRUE(description);
        shown = true;
        // The dialog must be closed here, since the command that opened it returns only after it
        // ends.
        description->reject();
    });
    Command("New1")->trigger();
    ASSERT_TRUE(Window());
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(shown) << "the new project's description opens";
}

// The main window with the wall picker and the wall list as the program registers them.
struct WallFramesRegistered {
    // The frames must be registered before a main window is built, as it looks for them while it
    // is being made.
    WallFramesRegistered() { RegisterWallFrames(); }
    ~WallFramesRegistered()
    {
        // The tools are global, so they are cleared again to keep windows of other tests from
        // getting these frames.
        MainWindowTools().WallPanel = nullptr;
        MainWindowTools().WallList = nullptr;
    }
};
// Bases are constructed in the order listed and destroyed in reverse, so the registration is in
// place before the fixture starts and is withdrawn after the fixture has gone. Swapping the two
// would break that.
class MainWindowWithWallFrames : public WallFramesRegistered, public MainWindow {};

// A project saved lined up along the walls (0) or placed freely (1) comes back in its
// mode, whatever mode a new project would start in.
TEST_F(MainWindowWithWallFrames, AReopenedProjectShowsTheArrangementItWasSavedIn)
{
    struct SettingsBack {
        std::unique_ptr<TKastroSettings> saved = std::move(WConfig);
        ~SettingsBack() { WConfig = std::move(saved); }
    } back;
    WConfig = std::make_unique<TKastroSettings>("", "");
    auto* picker = form->findChild<TWallHandler*>();
    auto* list = form->findChild<TWallListForm*>();
    ASSERT_TRUE(picker && list);
    // A widget reports itself visible only while its parents are shown too, so the tab is brought
    // forward before visibility is checked below.
    form->findChild<QTabWidget*>("StabloTabs")->setCurrentIndex(1);
    std::filesystem::create_directories(folder);
    // Reads the mode straight from the saved text, independently of the loading code. The searched
    // text is 7 characters long, so at + 7 is the first character of the value: SLAG="1" gives
    // "1". A file without the attribute gives "none", which matches neither mode.
    const auto storedMode = [](const std::string& file) {
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find(" SLAG=\"");
        return at == std::string::npos ? std::string("none") : text.substr(at + 7, 1);
    };
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "lined up" : "free");
        WConfig->Vrstaslaganja = mode;
        Command("New1")->trigger();
        ASSERT_TRUE(Window());
        EXPECT_EQ(Holder().Slaganje, mode);
        ASSERT_TRUE(NewElement());
        const std::string file = folder + "/slaganje" + std::to_string(mode);
        AnswerFileDialog(file);
        Command("Spremikao1")->trigger();
        EXPECT_EQ(storedMode(file + ".S3D"), std::to_string(mode));
        Command("Zatvori1")->trigger();
        QApplication::processEvents();
        ASSERT_FALSE(Window());

        // A new project would start in the other mode.
        WConfig->Vrstaslaganja = 1 - mode;
        AnswerFileDialog(file + ".S3D");
        Command("Open1")->trigger();
        ASSERT_TRUE(Window());
        RecalcList.WaitFor();
        QApplication::processEvents();
        EXPECT_EQ(Holder().Slaganje, mode);
        EXPECT_EQ(picker->Slaganje(), mode);
        EXPECT_EQ(picker->tbNacinSlaganja->isChecked(), mode == 0) << "the toggle is down when lined up";
        EXPECT_EQ(list->Label1->isVisible(), mode == 0) << "\"Preostalo:\" only along a wall";
        EXPECT_EQ(list->DragEnabled(), mode == 0) << "Ctrl drags rows only along a wall";
        // The list shows the element's row: its wall, or the free list.
        ASSERT_EQ(list->StringGrid1->rowCount(), 1);
        EXPECT_EQ(list->StringGrid1->item(0, 0)->text(), "Podni");
        Shot(std::string("mainwin_arrangement_") + (mode == 0 ? "lined" : "free"));

        // Saving once more catches the case where the mode is shown correctly but the settings'
        // mode is written back.
        Command("Spremi1")->trigger();
        EXPECT_EQ(storedMode(file + ".S3D"), std::to_string(mode)) << "saved again as it was read";
        Command("Zatvori1")->trigger();
        QApplication::processEvents();
    }
}

// Dragging in the tree with Ctrl held starts a drag the wall panel takes; without Ctrl
// the tree starts none.
TEST_F(MainWindowWithWallFrames, CtrlDragInTheTreeStartsADragTheWallPanelTakes)
{
    auto* picker = form->findChild<TWallHandler*>();
    ASSERT_TRUE(picker);
    Command("New1")->trigger();
    TElement* element = NewElement();
    ASSERT_TRUE(element);
    Holder().Selekcija()->SelectOne(element, Holder().Stablo());
    QApplication::processEvents();
    QWidget* viewport = form->TreeView1->viewport();
    const QPoint from = form->TreeView1->visualItemRect(form->TreeView1->topLevelItem(0)->child(0)).center();
    for (const Qt::KeyboardModifiers held : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        SCOPED_TRACE(held ? "Ctrl" : "no Ctrl");
        QObject* source = nullptr;
        // A drag runs its own event loop and holds up the mouse move that starts it, so the timer
        // is armed beforehand and fires inside that loop. It notes the source and cancels the
        // drag, or the test would wait for a drop. With no drag it finds nothing and source stays
        // null.
        QTimer::singleShot(0, form.get(), [&] {
            if (auto* drag = form->TreeView1->findChild<QDrag*>()) {
                source = drag->source();
                QDrag::cancel();
            }
        });
        QTest::mousePress(viewport, Qt::LeftButton, held, from);
        // Three times the start distance is well past the threshold below which Qt treats the
        // movement as part of a click.
        const QPoint to = from + QPoint(0, 3 * QApplication::startDragDistance());
        // The event is built by hand because QTest's mouseMove cannot carry held modifiers, and
        // Ctrl during the move is what is being tested.
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, held);
        QApplication::sendEvent(viewport, &move);
        QApplication::processEvents();
        QTest::mouseRelease(viewport, Qt::LeftButton, held, to);
        EXPECT_EQ(source != nullptr, held == Qt::ControlModifier);
        if (source) {
            EXPECT_TRUE(picker->AcceptsDragFrom(source));
        }
    }
}

// The edits show whole millimetres and the room holds metres, so 2500 becomes 2.5.
TEST_F(MainWindow, RoomEditsSetTheRoomInMetresWithinTheirRange)
{
    Command("New1")->trigger();
    Tsoba& room = Window()->Scene().Soba;
    form->Edit2->setText("2500");
    form->Edit2->setModified(true);
    // Setting text from code does not send this signal, so it is emitted as if the user had left
    // the edit.
    emit form->Edit2->editingFinished();
    EXPECT_FLOAT_EQ(room.FWidth, 2.5f);
    // A loaded room wider than the edit allows is brought into its range.
    room.FWidth = 60;
    // 60 m would be 60000 in the edit, above its limit of 50000. UpdateTab writes the limited
    // value back, so the room itself becomes 50 m wide and agrees with what is shown.
    form->UpdateTab();
    EXPECT_EQ(form->Edit2->text(), "50000");
    EXPECT_FLOAT_EQ(room.FWidth, 50);
}

// None of the sizes is a whole number of millimetres, so every edit shows a rounded value. Writing
// that back would change the room: 2.4994 m shows as 2499 and would return as 2.499.
TEST_F(MainWindow, ShowingTheRoomLeavesItsSizesAsTheyAre)
{
    Command("New1")->trigger();
    Tsoba& room = Window()->Scene().Soba;
    room.FHeight = 2.4994f;
    room.FHLow = 0.8996f;
    room.FWidth = 3.0004f;
    room.Fduzina = 2.2006f;
    form->UpdateTab();
    // The second call checks that showing the values again does not feed the rounded ones back
    // into the room.
    form->UpdateTab();
    for (TIntegerEdit* edit : {form->IntegerEdit1, form->Edit15, form->Edit2, form->Edit3})
        emit edit->editingFinished();  // left without a change
    EXPECT_EQ(form->IntegerEdit1->text(), "2499");
    EXPECT_EQ(form->Edit15->text(), "900");
    EXPECT_EQ(form->Edit2->text(), "3000");
    EXPECT_EQ(form->Edit3->text(), "2201");
    // These comparisons are exact on purpose; a tolerance of a millimetre would hide the very loss
    // being looked for.
    EXPECT_EQ(room.FHeight, 2.4994f);
    EXPECT_EQ(room.FHLow, 0.8996f);
    EXPECT_EQ(room.FWidth, 3.0004f);
    EXPECT_EQ(room.Fduzina, 2.2006f);
    // A value the user changes is the room's.
    form->IntegerEdit1->setText("2500");
    // The modified flag is not set this time, so a text that differs from the shown value has to
    // be enough. The width is checked afterwards to see that changing one size does not write back
    // the others.
    emit form->IntegerEdit1->editingFinished();
    EXPECT_FLOAT_EQ(room.FHeight, 2.5f);
    EXPECT_EQ(room.FWidth, 3.0004f);
}

// The forms are built inside inner blocks so that each is destroyed before the help lines change
// or the old settings return.
TEST(MainWindowHelp, HelpLinesFillTheirMenus)
{
    std::unique_ptr<TKastroSettings> saved = std::move(WConfig);
    WConfig = std::make_unique<TKastroSettings>("", "");
    WConfig->ReadIniFile();
    WConfig->HelpWeblink = "http://kastro.example/help/";
    // Each line is a caption and a target. The expected menus show the sorting: the .pdf goes to
    // the PDF and Web menus, the web address and the program go to the help menu, and "-=" becomes
    // a separator.
    for (const char* line : {"Upute=upute.pdf", "-=", "Stranice=http://kastro.example", "Podrska=Support.exe"})
        WConfig->HelpFiles.Add(line);
    {
        TForm1 form;
        const auto captions = [](QMenu* menu) {
            QStringList list;
            for (QAction* action : menu->actions())
                list << (action->isSeparator() ? "-" : action->text());
            return list;
        };
        EXPECT_EQ(captions(form.PDF), QStringList{"Upute"});
        EXPECT_EQ(captions(form.Web), QStringList{"Upute"});
        // The first entry of the help menu does not come from these lines, so mid(1) leaves it out
        // of the comparison.
        EXPECT_EQ(captions(form.Pomoc).mid(1), (QStringList{"-", "Stranice", "Podrska"}));
        EXPECT_TRUE(form.PomocSub->menuAction()->isVisible());
    }
    WConfig->HelpFiles.Clear();
    {
        // The menus are filled while the form is being built, so the emptied list needs a new form
        // to take effect.
        TForm1 form;
        EXPECT_FALSE(form.PDF->menuAction()->isVisible());
        EXPECT_FALSE(form.Web->menuAction()->isVisible());
        EXPECT_FALSE(form.PomocSub->menuAction()->isVisible());
    }
    WConfig = std::move(saved);
}

// Texts built in code come from the language's word list from the start, and choosing
// another language in "Jezik" takes its word lists, messages and system variable
// names as well.
TEST(MainWindowLanguage, TheChosenLanguagesFilesReplaceTheTextsCodeShows)
{
    namespace fs = std::filesystem;
    uitest::TranslatedForms forms;
    // Language texts are global state. Members keep the old settings, view names and variable
    // file, the constructor copies each message text, and the destructor writes all of it back
    // even after a failed ASSERT.
    struct Restore {
        std::unique_ptr<TKastroSettings> settings = std::move(WConfig);
        std::vector<std::string> messages;
        std::array<std::string, 6> views = ViewNames;
        std::string sysVar = SystemVarNames().FileName();
        Restore()
        {
            for (const MessageText& message : MessageTexts())
                messages.push_back(*message.text);
        }
        ~Restore()
        {
            // Texts are put back by position, which relies on MessageTexts listing them in the
            // same order as when they were copied.
            for (std::size_t i = 0; i < messages.size(); ++i)
                *MessageTexts()[i].text = messages[i];
            ViewNames = views;
            SystemVarNames().ReadFile(sysVar);
            WConfig = std::move(settings);
        }
    } restore;
    const auto write = [](const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    };
    // The language folders are written before the form exists, because its "Jezik" menu is
    // expected to list them by folder name.
    const fs::path languages = SystemFolder + "LNG";
    write(languages / "Test" / "Text.lng", "Kuhinja=Cuisine\n");
    write(languages / "Drugi" / "Text.lng", "Kuhinja=Kitchen\n");
    write(languages / "Drugi" / "Message.lng", "M_NOCP=Cannot open the whole project\n");
    write(languages / "Drugi" / "SysVar.ini", "[VISINA]\n1=HEIGHT\n");
    WConfig = std::make_unique<TKastroSettings>("", "");
    // The first language is chosen before the form is built, so the first translation check covers
    // start-up and not a change of language.
    WConfig->CurrentLang.Set("Test");

    TForm1 form;
    EXPECT_EQ(TranslateText("Kuhinja"), "Cuisine");
    // The entry is searched for by its text, and the test stops if it is missing, as the next step
    // triggers it.
    QAction* drugi = nullptr;
    for (QAction* entry : form.Jezik->actions())
        if (entry->text() == "Drugi")
            drugi = entry;
    ASSERT_TRUE(drugi);
    drugi->trigger();
    EXPECT_EQ(WConfig->CurrentLang.Get(), "Drugi");
    EXPECT_EQ(TranslateText("Kuhinja"), "Kitchen");
    EXPECT_EQ(M_NOCP, "Cannot open the whole project");
    EXPECT_EQ(SystemVarNames().GetFirstName("VISINA"), "HEIGHT");
}

// Three conditions are taken in turn: no limit and no library, then a limit with one kind already
// fitted, then a library that returns the wrong sort of element.
TEST_F(MainWindow, ContextMenuInstallsASinkOfAKindTheElementLacks)
{
    std::unique_ptr<TKastroSettings> saved = std::move(WConfig);
    WConfig = std::make_unique<TKastroSettings>("", "");
    WConfig->ReadIniFile();
    WConfig->LimitSink = true;
    Command("New1")->trigger();
    TElement* element = NewElement();
    ASSERT_TRUE(element);
    Holder().Selekcija()->SelectOne(element, nullptr);
    TForm2& window = *Window();
    const auto install = [&window](const char* name) { return window.PopupMenu1->findChild<QAction*>(name); };

    // Without INSERTLIMIT, and without a library to choose from, nothing can be installed.
    window.PopupMenu1Popup();
    EXPECT_EQ(window.ERClick, element);
    EXPECT_FALSE(install("Sudoper1")->isEnabled());

    // A sink of kind 5 is fitted inside the cabinet. With INSERTLIMIT naming 5 and 6, only 6 is
    // left to offer, which is what the request must carry.
    auto* sink = new TElement(element);
    sink->TipElementa = Esudoper;
    sink->SetVrsta(5);
    element->AddNewVar("INSERTLIMIT=5,6");
    std::vector<TLibraryPickRequest> asked;
    // The picker records each request and deliberately returns an appliance in place of a sink, so
    // the refusal after choosing is tested as well.
    LibraryElementPicker() = [&asked](const TLibraryPickRequest& request) {
        asked.push_back(request);
        auto chosen = std::make_unique<TElement>();
        chosen->TipElementa = CAparat;
        return chosen;
    };
    window.PopupMenu1Popup();
    ASSERT_TRUE(install("Sudoper1")->isEnabled());
    install("Sudoper1")->trigger();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].ElementKind, int(Esudoper));
    EXPECT_EQ(asked[0].AllowedModels, "6") << "kind 5 is already there";
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Element nije sudoper !!!") << "an appliance is no sink";
    EXPECT_EQ(HobRefusal(""), "Element nije aparat !!!");

    // The picker refers to the local list of requests, so it has to be removed before the test
    // returns.
    LibraryElementPicker() = nullptr;
    WConfig = std::move(saved);
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

TEST_F(MainWindow, ViewModesCheckOneOfTheirEntriesAndSetTheFilling)
{
    Command("New1")->trigger();
    // "Linije1" sets the same filling as "ZicaniModel1" but expects none of the three entries
    // checked, so the check marks cannot be worked out from the filling alone. The rows run in
    // sequence, so each also tests that the mark before it is cleared.
    const struct {
        const char* entry;
        TFillingSet filling;
        const char* checked;
    } cases[] = {{"ZicaniModel1", fmLines, "ZicaniModel1"},
                 {"Plohe1", fmFill, "Plohe1"},
                 {"Teksture1", fmUsetex | fmFill, "Teksture1"},
                 {"Linije1", fmLines, ""}};
    for (const auto& c : cases) {
        Command(c.entry)->trigger();
        EXPECT_EQ(Window()->Scene().Renderer()->FillingSet, c.filling) << c.entry;
        for (const char* entry : {"ZicaniModel1", "Plohe1", "Teksture1"})
            EXPECT_EQ(Command(entry)->isChecked(), std::string(entry) == c.checked) << c.entry << " " << entry;
    }
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

// The refusal is tested first, while the project holds one cabinet, so an unchanged count of 1
// shows that nothing was added before the worktop makes it 2.
TEST_F(MainWindow, WorkSurfaceCommandsAddAWorktopOverTheProjectAndRefuseAPanelWithoutASelection)
{
    RegisterWorkSurfaces();
    Command("New1")->trigger();
    ASSERT_TRUE(Window());
    EXPECT_TRUE(Command("RadnaPloha1")->isEnabled());
    ASSERT_TRUE(NewElement());
    // Adding a cabinet may leave it selected, and the refusal depends on an empty selection, so it
    // is cleared explicitly.
    Holder().DeSelect();
    Command("StropnaPloha1")->trigger();
    // Waiting before counting makes sure that anything the command had set going would have
    // arrived by then.
    RecalcList.WaitFor();
    EXPECT_EQ(Holder().Elements().size(), 1u) << "no panel without a selection";

    Command("RadnaPloha1")->trigger();
    RecalcList.WaitFor();
    ASSERT_EQ(Holder().Elements().size(), 2u);
    EXPECT_EQ(Holder().Elements().back()->TipElementa, RP);
    // The service is global, so it is withdrawn to keep it from reaching windows of other tests.
    MainWindowServices().WorkSurface = nullptr;
}

} // namespace
} // namespace kastro
