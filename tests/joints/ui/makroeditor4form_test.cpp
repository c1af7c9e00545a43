// The joint-macro editor on the joint of a cabinet side touched by three shelves:
// values and marks of the debugger per connection, the section list, loading a file,
// printing, search and replace, and the macro put back on close.
#include "joints/macrodebugger.h"
#include "tests/support/hardware.h"
#include "joints/makro.h"
#include "joints/sectionholder.h"
#include "joints/spoj.h"
#include "joints/ui/makroeditor4form.h"
#include "joints/ui/generalfiltereditorform.h"
#include "foundation/codeedit/ui/editorsearch.h"

#include "foundation/folders.h"
#include "foundation/tempdir.h"
#include "foundation/textcase.h"
#include "foundation/textfile.h"
#include "foundation/useralerts.h"
#include "foundation/ui/screenshot.h"
#include "catalogues/potrosnidata.h"
#include "model/tree_test_support.h"
#include "support/filedialog.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace kastro {
namespace {

using test::Board;

const std::vector<std::string> kMacro{
    "[VARIJABLE]", "D=32", "GY=D*2", "", "[GRUPA1]", "GN=grupa1", "PS1=K1", "//=note", "GX=FOO", "Y=OBJ2.Y", "",
    "[JOINT]", "AUTOON=1", "CONNECT=1"};

// Lines of kMacro, counted from 1.
int LineOf(const std::string& text)
{
    // "D=32" has index 1 and gives 2. Text that is absent gives 15, one past the last line. Calls
    // on the editor count from 0 and need one subtracted.
    return int(std::find(kMacro.begin(), kMacro.end(), text) - kMacro.begin()) + 1;
}

// When the next modal window opens, act on it. A window the act leaves open is acted
// on again at the next ticks, and closed as a failure after two seconds instead of
// holding the test forever.
void WhenModal(std::function<void(QWidget*)> act)
{
    // Call this before triggering the action that opens the window. The action then blocks in the
    // window's own event loop, and the timer ticks inside that loop.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act, tries = 0]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // The act may destroy the window. The guarded pointer turns null in that case, so the
        // check below doesn't touch a dead object.
        const QPointer<QWidget> window = modal;
        // Ticks without a modal window return earlier and don't count. 200 ticks of 10 ms make the
        // two seconds.
        if (++tries > 200) {
            ADD_FAILURE() << "A modal window did not close: " << modal->objectName().toStdString();
            modal->close();
        } else {
            act(modal);
        }
        if (!window || !window->isVisible()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

// The form is declared last and so destroyed first, while the joint and element it works on still
// exist.
class MakroEditorTest : public ::testing::Test {
protected:
    MakroEditorTest()
    {
        // The folders must point at the temporary directory before the form exists, because the
        // form's settings file and the macro files are looked for there.
        SetProgramFolders(dir.Folder());
        std::filesystem::create_directories(dir.Folder() + "System");
        std::filesystem::create_directories(dir.Folder() + "Makro");
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        // The shelves lie at heights 100, 300 and 500 and carry that number in their names. A test
        // can thus match a shelf's name with the height a macro line shows. The width 564 is the
        // cabinet's 600 less two sides of 18.
        for (int i = 0; i < 3; ++i) {
            Tdaska* shelf = Board(element, Horiz, 18, 100 + 200 * i, 0, 564, 560);
            shelf->SetNaziv("Shelf" + std::to_string(100 + 200 * i));
        }
        joint = Tspoj::CreateFromObj(&element, left, nullptr);
        // The macro gets its text and name before the form receives it, since this is the state
        // that closing without Apply has to bring back.
        joint->Makro1().LoadMakro(kMacro);
        joint->Makro1().SetNaziv("Shelves");
        form = std::make_unique<TMakroEditor4Form>();
        form->SetMakro(joint->Makro1());
        form->show();
    }

    template <class T>
    T* Child(const char* name)
    {
        // A failed EXPECT doesn't stop the test, so a wrong name or type still returns null to the
        // caller.
        T* child = form->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Triggering a disabled action does nothing in Qt, so a test that relies on the effect also
    // checks that the action is enabled.
    void Trigger(const char* action) { Child<QAction>(action)->trigger(); }
    std::string Gutter(int line) { return form->GutterText(line).toStdString(); }
    // Runs the events already queued, such as layout changes and delayed updates, before a test
    // looks at their result.
    static void Settle() { QApplication::processEvents(); }

    test::TempDir dir;
    TElement element;
    Tdaska* left = Board(element, VertBok, 0, 0, 0, 720, 560);
    Tspoj* joint = nullptr;
    std::unique_ptr<TMakroEditor4Form> form;
};

TEST_F(MakroEditorTest, DebuggerShowsValuesMarksAndEveryConnection)
{
    EXPECT_EQ(form->windowTitle(), "Shelves");
    Trigger("actDebug");
    EXPECT_EQ(Gutter(LineOf("D=32")), "32");
    // The value follows from the line above it: D is 32, so D*2 shows 64.
    EXPECT_EQ(Gutter(LineOf("GY=D*2")), "64");
    for (const char* none : {"GN=grupa1", "PS1=K1", "//=note", "[VARIJABLE]"})
        EXPECT_EQ(Gutter(LineOf(none)), "") << none;

    const int fooLine = LineOf("GX=FOO");
    // The line that fails to evaluate is marked like a breakpoint, and the message list names it
    // by its number counted from 1.
    EXPECT_TRUE(form->Debugger().IsBreakpointLine(fooLine));
    EXPECT_TRUE(form->Debugger().GetLineInfos(fooLine) & dlExecutableLine); // drawn on red
    auto* messages = Child<QListWidget>("ListBox2");
    ASSERT_GE(messages->count(), 1);
    const QString message = messages->item(0)->text();
    EXPECT_TRUE(message.startsWith(QString("Line %1: ").arg(fooLine))) << message.toStdString();
    EXPECT_TRUE(message.toUpper().contains("FOO")) << message.toStdString();

    // Clicking the message puts the caret on its line.
    emit messages->itemClicked(messages->item(0));
    int line = 0, index = 0;
    form->Editor()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, fooLine - 1);

    test::SaveScreenshot(*form, "makroeditor4form_debug");
    // Sets drop duplicates, so three entries at the end prove that each button showed a different
    // shelf and a different height.
    std::set<std::string> names, values;
    for (int i = 0; i < 3; ++i) {
        auto* button = Child<QToolButton>(("ConnectButton" + std::to_string(i)).c_str());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString(" %1 ").arg(i));
        button->click();
        EXPECT_TRUE(button->isChecked());
        const std::string panel = Child<QLabel>("PanelObj2")->text().toStdString();
        const std::string y = Gutter(LineOf("Y=OBJ2.Y"));
        // The prefix must stand at position 0, not just somewhere in the text.
        ASSERT_EQ(panel.rfind("OBJ2: ", 0), 0u) << panel;
        // The shelf named in the panel is the one whose height the line shows.
        EXPECT_NE(panel.find("Shelf" + y), std::string::npos) << panel << " / " << y;
        names.insert(panel);
        values.insert(y);
    }
    // Three shelves touch the side, so the buttons end at number 2.
    EXPECT_EQ(form->findChild<QToolButton*>("ConnectButton3"), nullptr);
    EXPECT_EQ(values, (std::set<std::string>{"100", "300", "500"}));
    EXPECT_EQ(names.size(), 3u);
    test::SaveScreenshot(*form, "makroeditor4form_connection2");

    // Debugging leaves no object set on the joint.
    EXPECT_EQ(joint->Second(), nullptr);
    EXPECT_EQ(joint->ConnectionCount(), 0);

    // An edited line shows its new value after F9.
    form->Editor()->setSelection(LineOf("D=32") - 1, 2, LineOf("D=32") - 1, 4);
    // Columns 2 to 4 of "D=32" hold the number, so the line becomes "D=40" and the dependent line
    // must move from 64 to 80.
    form->Editor()->replaceSelectedText("40");
    Trigger("ActDebugRun");
    EXPECT_EQ(Gutter(LineOf("D=32")), "40");
    EXPECT_EQ(Gutter(LineOf("GY=D*2")), "80");

    // The same action switches debugging off. The margin goes back to line numbers and the values
    // are gone.
    Trigger("actDebug");
    EXPECT_EQ(form->Editor()->marginType(0), QsciScintilla::NumberMargin);
    EXPECT_EQ(Gutter(LineOf("D=32")), "");
}

// The board names of a real cabinet are long; while debugging every command and both
// names still show, none pushed into a toolbar's overflow menu.
TEST_F(MakroEditorTest, DebuggingLongBoardNamesHidesNoCommand)
{
    element.SetNaziv("Donji 600 s ladicama i policom");
    left->SetNaziv("Bok lijevi");
    Trigger("actDebug");
    // The toolbars lay themselves out through events. Without this the visibility below would
    // describe the state before the long names arrived.
    Settle();
    std::vector<std::string> hidden;
    for (const char* name : {"ToolBarSearch", "ToolBarSections", "ToolBarFile", "ToolBarDebug"}) {
        auto* bar = Child<QToolBar>(name);
        // A toolbar hides the widget of an action that doesn't fit and moves it to the overflow
        // menu, so a hidden widget here means a command out of sight. Separators don't count.
        for (QAction* action : bar->actions())
            if (!action->isSeparator() && !bar->widgetForAction(action)->isVisible())
                hidden.push_back(action->objectName().toStdString());
    }
    // Comparing with an empty list makes a failure print the names of the hidden commands.
    EXPECT_EQ(hidden, std::vector<std::string>{});
    for (const char* name : {"PanelObj1", "PanelObj2", "ConnectButton2"})
        EXPECT_TRUE(Child<QWidget>(name)->isVisible()) << name;
    EXPECT_NE(Child<QLabel>("PanelObj1")->text().toStdString().find("Donji 600 s ladicama i policom"), std::string::npos);
    test::SaveScreenshot(*form, "makroeditor4form_longnames");
}

TEST_F(MakroEditorTest, SectionListFollowsTheTextAndClosingRestoresTheMacro)
{
    auto* sections = Child<QListWidget>("ListBox1");
    ASSERT_EQ(sections->count(), 3);
    EXPECT_EQ(sections->item(1)->text(), "GRUPA1");
    Trigger("actGrupa");
    Trigger("acPocket");
    // The section list catches up with the edited text through events, so it's read after they
    // have run.
    Settle();
    ASSERT_EQ(sections->count(), 5);
    // The new sections are numbered within their own kind. A GRUPA1 exists already, so the group
    // becomes GRUPA2, while the first pocket gets number 1.
    EXPECT_EQ(sections->item(3)->text(), "GRUPA2");
    EXPECT_EQ(sections->item(4)->text(), "POCKET1");
    emit sections->itemClicked(sections->item(1));
    int line = 0, index = 0;
    form->Editor()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, LineOf("[GRUPA1]") - 1);

    // The plug-in parsed the new sections into the macro; closing puts the old text back.
    EXPECT_EQ(joint->Makro1().Sections()->Count(), 5);
    // Destroying the form counts as closing it, and this is what puts back the three sections.
    form.reset();
    std::vector<std::string> saved;
    joint->Makro1().GetMakroSaveString(saved);
    EXPECT_EQ(joint->Makro1().Sections()->Count(), 3);
    EXPECT_TRUE(std::filesystem::exists(dir.Folder() + "System/Kmakro.ini"));
}

TEST_F(MakroEditorTest, LoadedFileReplacesTheTextAndSaveKeepsTheEditedText)
{
    const std::string file = dir.Folder() + "Makro/Tipla.KMK";
    ASSERT_TRUE(WriteTextFile(file, "[VARIJABLE]\r\nA=1\r\n[GRUPA1]\r\nGB=1\r\n", TextEncoding::Ansi));
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // A failed ASSERT leaves just this function, not the test. The dialog then stays open
        // until WhenModal gives up and closes it.
        ASSERT_NE(dialog, nullptr);
        test::SelectFileInDialog(*dialog, file);
        // The accept of QFileDialog is protected, so it's called by name through the meta-object
        // system.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    Trigger("actUcitaj");
    EXPECT_EQ(form->windowTitle(), "Tipla");
    // The file uses CR LF breaks and ends with one. The lines come back without them and without
    // an empty fifth line.
    EXPECT_EQ(form->Lines(), (std::vector<std::string>{"[VARIJABLE]", "A=1", "[GRUPA1]", "GB=1"}));
    EXPECT_EQ(Child<QListWidget>("ListBox1")->count(), 2);

    // Save with a character of the single-byte code page and one outside it.
    form->SetLines({"[VARIJABLE]", "Š=1", "[FORMULE]", "X=2 // €"});
    const std::string saved = dir.Folder() + "Makro/Saved.KMK";
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        test::SelectFileInDialog(*dialog, saved);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    Trigger("actSpremi");
    std::string text;
    ASSERT_TRUE(ReadTextFile(saved, text));
    // Entry 1 is the second line. Both characters must survive the way to the file and back.
    EXPECT_EQ(SplitLines(text)[1], "Š=1");
    EXPECT_EQ(SplitLines(text)[3], "X=2 // €");
    // Saving names the macro after the file, without its folder and extension.
    EXPECT_EQ(joint->Makro1().Naziv(), "Saved");

    // Closing without Apply: the macro gets back the text it had; the file keeps the edit.
    form.reset();
    std::vector<std::string> lines;
    joint->Makro1().GetMakroSaveString(lines);
    EXPECT_EQ(lines[1], "D=32");
    EXPECT_TRUE(std::filesystem::exists(saved));
}

TEST_F(MakroEditorTest, SaveThatCannotWriteSaysSoAndKeepsTheMacrosName)
{
    std::vector<std::string> told;
    // The handler takes the place of a message window, which would block the test, and collects
    // the text in a local list.
    SetMessageHandler([&](const std::string& message) { told.push_back(message); });
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The fixture creates no folder called Missing, so the file can't be written there.
        test::SelectFileInDialog(*dialog, "Missing/Gone.KMK");
        QMetaObject::invokeMethod(dialog, "accept");
    });
    Trigger("actSpremi");
    // The handler refers to the local list, so it's removed before that list goes out of scope.
    SetMessageHandler({});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Gone.KMK"), std::string::npos) << told[0];
    // The name changes just after a successful write, so the title, the form and the macro all
    // keep the old one.
    EXPECT_EQ(form->windowTitle(), "Shelves");
    EXPECT_EQ(form->MakroName(), "Shelves");
    EXPECT_EQ(joint->Makro1().Naziv(), "Shelves");
}

TEST_F(MakroEditorTest, ApplyKeepsTheTextAndApplyToProjectHandsItOver)
{
    form->SetLines({"[VARIJABLE]", "Q=7"});
    Trigger("actPrimjeni");
    EXPECT_EQ(form->State(), TMakroEditor4Form::edApplyed);
    form.reset();
    // The variables are held without their section heading, so "Q=7" is entry 0, not 1. It
    // survives the closing because Apply was triggered first.
    EXPECT_EQ((*joint->Makro1().Varijable())[0], "Q=7");

    std::string name;
    std::vector<std::string> handed;
    form = std::make_unique<TMakroEditor4Form>();
    // The callback receives the macro's name and its whole text, headings included, as the form
    // holds it at that moment.
    form->SetApplyMakro([&](const std::string& n, const std::vector<std::string>& t) {
        name = n;
        handed = t;
    });
    form->SetMakro(joint->Makro1());
    form->SetLines({"[VARIJABLE]", "Q=8"});
    Trigger("actApplyToProject");
    EXPECT_EQ(name, "Shelves");
    EXPECT_EQ(handed, (std::vector<std::string>{"[VARIJABLE]", "Q=8"}));
}

TEST_F(MakroEditorTest, PrintsTheMacroNameAndItsLinesToPdf)
{
    const QString pdf = QString::fromStdString(dir.Folder() + "macro.pdf");
    ASSERT_TRUE(form->PrintToPdf(pdf));
    QProcess pdftotext;
    // The dash sends the text to standard output. The pdftotext tool must be installed, as a
    // program that doesn't start makes the wait fail.
    pdftotext.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(10000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Shelves")) << text.toStdString();
    EXPECT_TRUE(text.contains("GY=D*2")) << text.toStdString();
    EXPECT_TRUE(text.contains("[JOINT]")) << text.toStdString();
}

TEST_F(MakroEditorTest, SearchReportsMissesAndReplaceAsksPerOccurrence)
{
    // The search options are shared by the whole program. They are reset here and at the end so
    // that no other test's search leaks in or out.
    EditorSearchOptions() = {};
    WhenModal([](QWidget* modal) {
        modal->findChild<QComboBox*>("SearchTextEdit")->setCurrentText("NOWHERE");
        QMetaObject::invokeMethod(modal, "accept");
    });
    Trigger("actFind");
    EXPECT_EQ(EditorSearchOptions().SearchHistory, QStringList{"NOWHERE"});
    EXPECT_EQ(Child<QStatusBar>("StatusBar1")->currentMessage(), "Text not found");
    // A search without a hit still leaves a text to repeat, so Find Next is available.
    EXPECT_TRUE(Child<QAction>("actFindNext")->isEnabled());

    form->SetLines({"A=GB", "B=GB", "C=GB", "D=GB"});
    EditorSearchOptions().SearchText = "GB";
    EditorSearchOptions().ReplaceText = "GK";
    // One answer per question: No keeps A, Yes changes B, and YesToAll changes C and then D
    // without asking. Four occurrences thus lead to three questions.
    std::vector<TEditorSearchPrompts::Answer> answers{TEditorSearchPrompts::No, TEditorSearchPrompts::Yes,
                                                     TEditorSearchPrompts::YesToAll};
    int asked = 0;
    TEditorSearchPrompts prompts;
    prompts.ReplaceOccurrence = [&](QWidget*, const QString& found) {
        EXPECT_EQ(found, "GB");
        return answers[asked++];
    };
    prompts.SearchWholeText = [](QWidget*) { return false; };
    // The first flag is true for this replacing run and false for the plain searches below.
    EXPECT_TRUE(RunEditorSearch(*form->Editor(), true, false, false, prompts));
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(form->Lines(), (std::vector<std::string>{"A=GB", "B=GK", "C=GK", "D=GK"}));

    // Selection only without a selection asks first; No stops, Yes searches everything.
    EditorSearchOptions().SelectionOnly = true;
    // Setting the caret clears any selection, which brings about the case of a selection-only
    // search with nothing selected.
    form->Editor()->setCursorPosition(0, 0);
    EXPECT_FALSE(RunEditorSearch(*form->Editor(), false, false, false, prompts));
    EXPECT_TRUE(EditorSearchOptions().SelectionOnly);
    prompts.SearchWholeText = [](QWidget*) { return true; };
    EXPECT_TRUE(RunEditorSearch(*form->Editor(), false, false, false, prompts));
    // Agreeing to search the whole text also switches the option off, whereas the refusal above
    // left it on.
    EXPECT_FALSE(EditorSearchOptions().SelectionOnly);
    EditorSearchOptions() = {};
}

TEST_F(MakroEditorTest, HardwareTemplateNamesTheArticleChosenByItsCode)
{
    PotrosniData().ClearAll();
    test::AddItem(Komadni, test::Item(Komadni, "Šarka K1", "K1"));
    test::AddItem(Komadni, test::Item(Komadni, "Ručka", "R2"));
    form->SetLines({"[VARIJABLE]", "D=32"});
    // Prepares the next window: it selects article K1 if this is the filter window, then clicks
    // the named button. It's needed before each trigger, because a timer ends with the window it
    // closed.
    auto pick = [](const char* button) {
        WhenModal([button](QWidget* modal) {
            if (auto* search = qobject_cast<TGeneralFilterEditorForm*>(modal))
                search->DoSelect("K1");
            modal->findChild<QPushButton*>(button)->click();
        });
    };

    pick("btnOdustani");
    Trigger("actPotrosni");
    // Cancelling after K1 was selected must leave the two lines alone.
    EXPECT_EQ(form->Lines().size(), 2u);
    pick("btnPrihvati");
    Trigger("actPotrosni");
    // The template goes at the end after an empty line. The article's name lands in the "//=" line
    // and its code in PS1. The other article, R2, appears nowhere.
    EXPECT_EQ(form->Lines(), (std::vector<std::string>{"[VARIJABLE]", "D=32", "", "[POTROSNI1]", "//=Šarka K1", "J=0",
                                                      "RT=0", "GB=1", "PP1=1", "PS1=K1", "PK1=1"}));
    PotrosniData().ClearAll();
}

TEST_F(MakroEditorTest, WithoutAJointTheDebuggerShowsNoNameAndOneButton)
{
    // This macro is local to the test, while the form belongs to the fixture and would otherwise
    // outlive it.
    TMakro loose(nullptr);
    loose.LoadMakro(std::vector<std::string>{"[VARIJABLE]", "D=2"});
    form = std::make_unique<TMakroEditor4Form>();
    form->SetMakro(loose);
    Trigger("actDebug");
    EXPECT_EQ(Child<QLabel>("PanelObj1")->text(), "OBJ1: NoName");
    // Without a joint there are no connections to count, yet button 0 remains, so the debugger can
    // still evaluate plain values such as D.
    EXPECT_NE(form->findChild<QToolButton*>("ConnectButton0"), nullptr);
    EXPECT_EQ(form->findChild<QToolButton*>("ConnectButton1"), nullptr);
    EXPECT_EQ(Gutter(2), "2");
    form.reset(); // before the macro it edits
}

} // namespace
} // namespace kastro
