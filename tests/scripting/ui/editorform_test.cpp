// The script editor: untitled numbers, recent files, the save question, saving
// byte for byte or in the file's own encoding, a save the disk refuses, the active
// line, value hints and what the search commands allow.
#include "scripting/ui/editorform.h"

#include "foundation/codeedit/ui/editorsearch.h"
#include "foundation/textfile.h"
#include "foundation/useralerts.h"
#include "shell/tempfolder.h"
#include "support/screenshot.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>

namespace kastro {
namespace {

// The tests share one set of editor commands and one editor factory, both reached through global
// functions, so each test starts from the hooks set in the constructor and hands the factory back
// in the destructor. The tab widget, the question log and the chosen answer belong to the single
// test.
class ScriptEditorForms : public ::testing::Test {
protected:
    // The hook answers the save question in place of a message box, so no test waits for a user.
    // It reads answer at the moment of the call, which lets a test switch from Cancel to Yes
    // between two questions. The recent list outlives a test and is emptied here.
    ScriptEditorForms()
    {
        EditorCommands().AskYesNoCancel = [this](const QString& caption, const QString& text) {
            questions.push_back(text.toStdString());
            return answer;
        };
        EditorCommands().RecentFiles.clear();
    }
    // The body runs before the members are destroyed, so the factory is released while the tab
    // widget still exists. The value hook is emptied first, because one test installs its own and
    // the next must begin without it.
    ~ScriptEditorForms() override
    {
        GI_EditorFactory().SetScriptVarValue({});
        ReleaseEditorFactory();
    }
    // The cast is unchecked and holds only as long as the factory creates TEditor objects. It
    // gives the tests access to the form and its text control, which the IEditor interface is not
    // used for here.
    static TEditor& Of(const std::shared_ptr<IEditor>& editor) { return static_cast<TEditor&>(*editor); }

    QTabWidget pages;
    std::vector<std::string> questions;
    int answer = QMessageBox::Yes;
};

TEST_F(ScriptEditorForms, UntitledEditorsTakeTheLowestFreeNumber)
{
    IEditorFactory& factory = GI_EditorFactory();
    auto first = factory.CreateTabSheet(&pages);
    auto second = factory.CreateTabSheet(&pages);
    EXPECT_EQ(first->GetFileTitle(), "Untitled1");
    EXPECT_EQ(second->GetFileTitle(), "Untitled2");
    EXPECT_EQ(pages.tabText(1), "Untitled2");
    first->Close();
    QApplication::processEvents();
    // Outside a running event loop processEvents does not carry out deferred deletions, so they
    // are sent explicitly. Without this the closed sheet could still be counted in the tab widget
    // below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(factory.GetEditorCount(), 1);
    EXPECT_EQ(pages.count(), 1) << "the closed editor's sheet went";
    // The shared pointer keeps the editor object alive after its form is gone. Such an editor must
    // still answer calls, with -1 for both parts of the caret position.
    EXPECT_FALSE(first->HasForm());
    EXPECT_EQ(first->GetCaretPos(), std::make_pair(-1, -1));
    // Untitled2 is still open and number 1 is free again, so the new editor takes 1. A plain
    // running counter would give 3 here.
    auto third = factory.CreateTabSheet(&pages);
    EXPECT_EQ(third->GetFileTitle(), "Untitled1");
}

TEST_F(ScriptEditorForms, RecentFilesKeepFiveNamesNewestFirstWithoutTwins)
{
    TEditorCommands& commands = EditorCommands();
    // After the first three names the list is c, b, a. A.KPS removes a.kps as its twin and goes to
    // the front with its own spelling, giving A, c, b. Then d and e fill the five places, and f
    // pushes out b, the oldest.
    for (const char* name : {"a.kps", "b.kps", "c.kps", "A.KPS", "d.kps", "e.kps", "f.kps"})
        commands.AddRecentFile(name);
    EXPECT_EQ(commands.RecentFiles, (QStringList{"f.kps", "e.kps", "d.kps", "A.KPS", "c.kps"}));
}

TEST_F(ScriptEditorForms, AnUnchangedFileSavesByteForByteAndAChangedOneAsksFirst)
{
    testing::TempFolder folder;
    // The text has CRLF line ends, a letter of two UTF-8 bytes and no line break at its end, so a
    // save that normalised any of these would change the bytes.
    const std::string bytes = "begin\r\n  Writeln('\xC4\x8D');\r\nend.";
    folder.Write("skripta.kps", bytes);
    auto editor = GI_EditorFactory().CreateTabSheet(&pages);
    editor->OpenFile(QString::fromStdString(folder / "skripta.kps"));
    EXPECT_EQ(pages.tabText(0), "skripta.kps");
    auto* files = dynamic_cast<IFileCommands*>(editor.get());
    EXPECT_FALSE(files->CanSave());
    // With nothing to save ExecSave still reports success, which callers can take as leave to go
    // on.
    EXPECT_TRUE(files->ExecSave());
    EXPECT_EQ(folder.Read("skripta.kps"), bytes);

    Of(editor).Form()->SynEditor->append("\r\n// dodano");
    EXPECT_TRUE(files->CanSave());
    // Cancel makes AskSaveChanges return false and leaves the text modified, so the same change
    // can be asked about again below and then saved with Yes.
    answer = QMessageBox::Cancel;
    EXPECT_FALSE(editor->AskSaveChanges());
    EXPECT_THAT(questions, ::testing::ElementsAre("The text in the \"skripta.kps\" file has changed.\r\n\r\n"
                                                  "Do you want to save the modifications?"));
    answer = QMessageBox::Yes;
    EXPECT_TRUE(editor->AskSaveChanges());
    EXPECT_EQ(folder.Read("skripta.kps"), bytes + "\r\n// dodano");
    EXPECT_FALSE(editor->GetModified());
}

TEST_F(ScriptEditorForms, ScriptsOfEveryEncodingKeepTheirLettersWhenChangedAndSaved)
{
    testing::TempFolder folder;
    const std::string line = "Writeln('\xC4\x8D\xC4\x87\xC5\xBE\xC5\xA1\xC4\x91');";  // čćžšđ
    const std::string added = "\r\n// \xC5\xBE";                                       // ž
    // A null addedText stands for the common added text. Only the last row has savedAs different
    // from encoding, because its letter does not fit the encoding the file came in.
    const struct {
        const char* file;
        TextEncoding encoding;
        const char* addedText;
        TextEncoding savedAs;
    } cases[] = {
        {"ansi.kps", TextEncoding::Ansi, nullptr, TextEncoding::Ansi},
        {"utf16.kps", TextEncoding::Utf16LE, nullptr, TextEncoding::Utf16LE},
        {"bom.kps", TextEncoding::Utf8Bom, nullptr, TextEncoding::Utf8Bom},
        // Windows-1250 has no place for these: the file becomes UTF-8.
        {"ansi_cjk.kps", TextEncoding::Ansi, "\r\n// \xE6\x97\xA5", TextEncoding::Utf8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The same line is written in the encoding of the row, so after opening the editor must
        // show equal text whichever bytes were on disk.
        folder.Write(c.file, EncodeText(line, c.encoding));
        auto editor = GI_EditorFactory().CreateTabSheet(&pages);
        editor->OpenFile(QString::fromStdString(folder / c.file));
        TEditorForm& form = *Of(editor).Form();
        EXPECT_EQ(form.SynEditor->text().toStdString(), line);
        const std::string more = c.addedText ? c.addedText : added;
        form.SynEditor->append(QString::fromStdString(more));
        ASSERT_TRUE(dynamic_cast<IFileCommands*>(editor.get())->ExecSave());
        EXPECT_EQ(folder.Read(c.file), EncodeText(line + more, c.savedAs));
        // Opening the file again in the same editor checks that the saved bytes are recognised as
        // well as written. For ansi_cjk.kps this means the file is now read as UTF-8, although it
        // was Windows-1250 when first opened.
        editor->OpenFile(QString::fromStdString(folder / c.file));
        EXPECT_EQ(form.SynEditor->text().toStdString(), line + more) << "reopened";
    }
    pages.resize(400, 200);
    // Each pass of the loop added a tab, so index 0 is the editor of ansi.kps.
    pages.setCurrentIndex(0);
    pages.show();
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(pages, "scripteditor_ansi.png"));
}

TEST_F(ScriptEditorForms, ASaveTheDiskRefusesIsShownAndTheTextStaysModified)
{
    std::vector<std::string> shown;
    // The handler holds a reference to the local list, so it has to be removed before this test
    // returns.
    SetMessageHandler([&shown](const std::string& m) { shown.push_back(m); });
    auto editor = GI_EditorFactory().CreateTabSheet(&pages);
    Of(editor).Form()->SynEditor->setText("begin\r\nend.");
    // /dev/full takes the file open and refuses the bytes when they are written out.
    const auto dialog = std::exchange(EditorCommands().SaveDialog, [](const QString&) { return QString("/dev/full"); });
    EXPECT_FALSE(dynamic_cast<IFileCommands*>(editor.get())->ExecSaveAs());
    // The dialog hook is shared by all editors. The one that std::exchange handed back is restored
    // here, so that later tests do not save to /dev/full.
    EditorCommands().SaveDialog = dialog;
    SetMessageHandler({});
    EXPECT_TRUE(editor->GetModified());
    EXPECT_THAT(shown, ::testing::ElementsAre(::testing::HasSubstr("/dev/full")));
}

TEST_F(ScriptEditorForms, TheActiveLineScrollsOnlyWhenNearTheEdgeAndHintsShowKnownValues)
{
    auto editor = GI_EditorFactory().CreateTabSheet(&pages);
    pages.resize(500, 300);
    pages.show();
    QString text;
    for (int i = 1; i <= 200; ++i)
        text += QString("i := %1;\n").arg(i);
    TEditorForm& form = *Of(editor).Form();
    form.SynEditor->setText(text);
    // The window must be shown and laid out before scrolling is measured, since the number of
    // lines on screen depends on its real size.
    QApplication::processEvents();
    editor->SetActiveLine(6);
    // SetActiveLine counts lines from 1 while Scintilla counts from 0, so a first visible line of
    // 0 means the view has not moved.
    const long top = form.SynEditor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    EXPECT_EQ(top, 0) << "line 6 is well inside the window";
    editor->SetActiveLine(150);
    const long moved = form.SynEditor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long shown = form.SynEditor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    // With 12 lines on screen, for example, the first visible line should be near 144, as 144 + 6
    // = 150. The tolerance of 2 takes up rounding and the different line bases.
    EXPECT_NEAR(moved + shown / 2.0, 150, 2) << "the far line is brought to the middle";
    EXPECT_EQ(editor->GetCaretPos(), std::make_pair(1, 150));
    EXPECT_EQ(form.SynEditor->markersAtLine(149) != 0, true);

    EXPECT_EQ(form.HintAt(0), "") << "no value hook";
    GI_EditorFactory().SetScriptVarValue([](const std::string& name) {
        return name == "i" ? std::string("3") : std::string("Unknown Identifier");
    });
    // Position 0 is the name i in the first line. The hint shows 3, the answer of the hook, and
    // not the 1 written in the script text.
    EXPECT_EQ(form.HintAt(0), "i := 3");
    // In "i := 1;" index 5 is the digit 1.
    EXPECT_EQ(form.HintAt(int(form.SynEditor->positionFromLineIndex(0, 5))), "") << "a number is no variable";
    EXPECT_TRUE(SaveScreenshot(pages, "scripteditor.png"));
}

TEST_F(ScriptEditorForms, OnlyEmptyLinesLeaveNothingToFindAndReplacingTextBySameAsksNothing)
{
    auto editor = GI_EditorFactory().CreateTabSheet(&pages);
    auto* search = dynamic_cast<ISearchCommands*>(editor.get());
    TEditorForm& form = *Of(editor).Form();
    // Two line breaks make a text that is not empty but has only empty lines, so CanFind cannot go
    // by the length of the text.
    form.SynEditor->setText("\r\n\r\n");
    EXPECT_FALSE(search->CanFind());
    form.SynEditor->setText("a := 1;\r\na := 2;\r\n");
    EXPECT_TRUE(search->CanFind());
    // The search options are shared, so they are reset before the two texts are set and nothing
    // from an earlier search takes part.
    EditorSearchOptions() = {};
    EditorSearchOptions().SearchText = "a";
    EditorSearchOptions().ReplaceText = "a";
    EXPECT_TRUE(search->CanFindNext());
    int asked = 0;
    TEditorSearchPrompts prompts;
    prompts.ReplaceOccurrence = [&asked](QWidget*, const QString&) {
        ++asked;
        return TEditorSearchPrompts::Yes;
    };
    // Both lines hold a match, yet replacing a with a would change nothing. The search still
    // reports success, without one call of the prompt, which would have raised asked.
    EXPECT_TRUE(RunEditorSearch(*form.SynEditor, true, false, false, prompts));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(form.SynEditor->text(), "a := 1;\r\na := 2;\r\n");
}

} // namespace
} // namespace kastro
