/*
 * Exercises the test form in two ways. Most tests give it recording links, so that clicks can be
 * compared with the list of calls they cause, while flags in the recorder play the open project
 * and its shadows. The last test links the form to a real main window and checks the effect on the
 * project's elements and the scene's shadows. A separate test feeds small text files to the
 * working set reader. Loops run inside the button click, so whatever is to stop them is set up
 * beforehand in the pass functions.
 */
#include "shell/ui/colorslider.h"
#include "shell/ui/testform.h"
#include "shell/ui/testformlinks.h"
#include "model/element.h"
#include "model/holder.h"
#include "render/stencilshadow.h"
#include "scene/scene.h"
#include "shell/ui/form2.h"
#include "wiredmainwindow.h"

#include "foundation/folders.h"
#include "foundation/settings.h"
#include "foundation/tempdir.h"
#include "uitest.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kastro {
namespace {

// An empty memo still gives one empty string, so last() is valid on the result.
QStringList LogLines(const TTestForm& form)
{
    return form.Memo1->toPlainText().split('\n');
}

// Links that record what the window asks of the program.
struct Recorder {
    bool project = false;
    bool shadows = false;
    QStringList calls;
    // The functions hold a pointer to this recorder and read its flags at each call, so a test can
    // change project or shadows later; the recorder must stay in place as long as the links are
    // used.
    TTestFormLinks Links()
    {
        TTestFormLinks links;
        links.HasProject = [this] { return project; };
        links.RedrawAll = [this] { calls << "redraw"; };
        // The comma records the call and then yields 7, the number that the log line of Button1 is
        // expected to end with.
        links.MakeRupaTest = [this] { return calls << "holes", 7L; };
        links.SetBumpMode = [this](int mode) { calls << QString("bump %1").arg(mode); };
        links.MakeShaderProgram = [this](const std::string& v, const std::string& f) {
            // Only the file names are recorded, which keeps the expected text free of the scratch
            // folder's path.
            calls << QString::fromStdString("shader " + std::filesystem::path(v).filename().string() + " " +
                                            std::filesystem::path(f).filename().string());
            return true;
        };
        links.ResetShader = [this] { calls << "reset"; };
        links.ActivateShader = [this](int i) { calls << QString("activate %1").arg(i); };
        links.LoadTemplate = [this](const std::string&) { return calls << "template", true; };
        // The three loops record the same word, so a single count covers them all.
        links.ElementDestroyPass = [this] { calls << "pass"; };
        links.BoardPass = [this] { calls << "pass"; };
        links.RecalcPass = [this] { calls << "pass"; };
        links.UserEditedRows = [] { return std::vector<std::string>{"Montaža", "Prijevoz"}; };
        links.ShadowsOn = [this] { return shadows; };
        links.ShowShadowVolumes = [this](bool on) { calls << QString("volumes %1").arg(on); };
        links.SetShadowAlpha = [this](float a) { calls << QString("alpha %1").arg(a); };
        return links;
    }
};

// Members are destroyed in reverse order: the form goes first, then the recorder its links point
// to, then the scratch folder.
struct TestWindow : ::testing::Test {
    TestWindow()
    {
        form.Links = recorder.Links();
        form.show();
    }
    // Answers the element file question with an existing file.
    void ChooseElementFile()
    {
        const QString file = QString::fromStdString(scratch.File("testform.e3d"));
        QFile(file).open(QIODevice::WriteOnly);
        // Types the path into the name field of Qt's own file dialog and accepts it with Return.
        // The path is captured by value, as the action runs after this method has returned.
        uitest::OnNextModal([file](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            edit->setText(file);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }
    const test::TempDir scratch;
    Recorder recorder;
    TTestForm form;
};

TEST_F(TestWindow, OpensWithItsControlsAndNumbersItsLogLines)
{
    for (const char* name : {"Image1", "Button1", "RadioGroup1", "CheckBox1", "Button2", "BitBtn1", "Button3", "SHList",
                             "CheckBox2", "Button4", "Button5", "Button6", "CheckBox3", "Button7", "Button8", "Button9",
                             "Button10", "ShadowVolume", "CheckBox4", "ColorSlider1", "Memo1", "Splitter1", "OpenDialog1"})
        EXPECT_TRUE(form.findChild<QObject*>(name)) << name;
    EXPECT_EQ(form.windowTitle(), "TestForm");
    EXPECT_FALSE(form.Button4->isEnabled());
    EXPECT_FALSE(form.Button6->isEnabled());
    EXPECT_TRUE(form.CheckBox1->isChecked());
    EXPECT_EQ(form.RadioGroup1->checkedId(), 0);
    EXPECT_EQ(form.ColorSlider1->Value(), 0.2);
    EXPECT_EQ(form.ColorSlider1->MaxValue(), 1.0);
    EXPECT_EQ(form.ColorSlider1->Step(), 0.01);
    EXPECT_EQ(form.Memo1->toPlainText(), "Memo1");

    form.PutText1("prvi");
    form.PutText1("drugi");
    // Skips the "Memo1" text the memo starts with; the numbering begins at 0.
    EXPECT_EQ(LogLines(form).mid(1), (QStringList{"0  prvi", "1  drugi"}));
    form.Button9->click();
    EXPECT_TRUE(LogLines(form).last().startsWith("2  "));
    EXPECT_TRUE(LogLines(form).last().endsWith(" My mem bytes"));
    // The memory difference is logged as a bare number without a counter, so the whole line has to
    // parse.
    form.MemstartTest();
    form.MemEndTest();
    bool number = false;
    LogLines(form).last().toLongLong(&number);
    EXPECT_TRUE(number) << LogLines(form).last().toStdString();
    form.Button1->click();
    EXPECT_TRUE(LogLines(form).last().endsWith("  / 7"));
    form.Button10->click();
    // The numbers run on through the test: 0 and 1 from PutText1, 2 from Button9, 3 from Button1,
    // so these rows get 4 and 5.
    EXPECT_EQ(LogLines(form).mid(LogLines(form).size() - 2), (QStringList{"4  Montaža", "5  Prijevoz"}));
    EXPECT_TRUE(SaveScreenshot(form, "testform.png"));
    form.BitBtn1->click();
    EXPECT_EQ(form.Memo1->toPlainText(), "");
}

TEST(WorkingSet, ReadsTheResidentPagesAndReportsWhatFails)
{
    const test::TempDir scratch;
    const std::string folder = scratch.Folder();
    // Each temporary stream closes at the end of its statement, so the text is on disk before it
    // is read. The second field, 25, is the resident page count; with pages of 4096 bytes the
    // result is 102400.
    std::ofstream(folder + "kastro_statm") << "1000 25 3 1 0 50 0\n";
    std::ofstream(folder + "kastro_statm_bad") << "nothing\n";
    std::string error;
    EXPECT_EQ(WorkingSetBytes(error, folder + "kastro_statm"), 25 * ::sysconf(_SC_PAGESIZE));
    // A malformed file and a missing one both give no value; for the missing one the error must
    // name the path.
    EXPECT_FALSE(WorkingSetBytes(error, folder + "kastro_statm_bad"));
    EXPECT_FALSE(WorkingSetBytes(error, folder + "kastro_no_statm"));
    EXPECT_NE(error.find("kastro_no_statm"), std::string::npos);
    // Without a path the running process is measured; a failure counts as 0 here and so fails the
    // test.
    EXPECT_GT(WorkingSetBytes(error).value_or(0), 0);
}

TEST_F(TestWindow, ProjectControlsDoNothingWithoutAProjectOrWithShadowsOff)
{
    form.SHList->addItem("phong"); // as if shaders had been loaded once
    form.Button2->click();
    form.SHList->setCurrentRow(0);
    // Selecting a row in code does not emit itemClicked, so the signal is emitted by hand.
    emit form.SHList->itemClicked(form.SHList->item(0));
    form.Button3->click();
    form.CheckBox4->setChecked(true);
    form.ColorSlider1->SetValue(0.5);
    // With Run checked, the missing project is what has to keep the loops from starting.
    form.CheckBox3->setChecked(true);
    for (QPushButton* loop : {form.Button5, form.Button7, form.Button8})
        loop->click(); // no file question either: it would block here
    EXPECT_TRUE(recorder.calls.isEmpty()) << recorder.calls.join(", ").toStdString();

    recorder.project = true; // a project, but its shadows are off
    // Both controls get values other than their current ones, so that each is a real change and
    // not a repeat.
    form.CheckBox4->setChecked(false);
    form.ColorSlider1->SetValue(0.6);
    EXPECT_TRUE(recorder.calls.isEmpty()) << recorder.calls.join(", ").toStdString();
}

TEST_F(TestWindow, ShadowControlsAndBumpModeReachTheProgram)
{
    recorder.project = recorder.shadows = true;
    form.CheckBox4->setChecked(true);
    form.ColorSlider1->SetValue(0.5);
    form.RadioGroup1->button(1)->click();
    // Each shadow control is followed by a redraw, the bump mode is not. The flag true is written
    // as 1.
    EXPECT_EQ(recorder.calls, (QStringList{"volumes 1", "redraw", "alpha 0.5", "redraw", "bump 1"}));
}

TEST_F(TestWindow, ShadersLoadFromTheListFileAndOneIsChosenByClick)
{
    const std::string folder = scratch.Folder();
    std::filesystem::create_directories(folder + "System/SH");
    // Each section name becomes a row of SHList, in file order, and its two entries name the
    // shader files.
    std::ofstream(folder + "System/SH/SH.dat") << "[phong]\r\nVERT=phong.vert\r\nFRAG=phong.frag\r\n[toon]\r\nVERT=t.vert\r\nFRAG=t.frag\r\n";
    SetProgramFolders(folder);
    recorder.project = true;
    form.Button3->click();
    ASSERT_EQ(form.SHList->count(), 2);
    EXPECT_EQ(form.SHList->item(1)->text(), "toon");
    form.SHList->setCurrentRow(1);
    emit form.SHList->itemClicked(form.SHList->item(1));
    form.Button2->click();
    // Loading makes both programs in list order; the click then activates index 1, the row of
    // "toon", and Button2 ends with the reset.
    EXPECT_EQ(recorder.calls, (QStringList{"shader phong.vert phong.frag", "shader t.vert t.frag", "activate 1", "redraw", "reset"}));
    // The program folder is a global setting, and the scratch folder it points to is about to go.
    SetProgramFolders("");
}

TEST_F(TestWindow, LoopsRunWhileRunIsCheckedAndEndWhenTheProjectCloses)
{
    recorder.project = true;
    int passes = 0;
    // Replaces a link after the form was built and shown. Unchecking Run inside the third pass
    // lets that pass finish and starts no fourth, so the counter shows 3.
    form.Links.ElementDestroyPass = [&] {
        if (++passes == 3)
            form.CheckBox3->setChecked(false);
    };
    form.CheckBox3->setChecked(true);
    ChooseElementFile();
    form.Button5->click();
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(form.CheckBox3->text(), "3");

    passes = 0;
    // Run stays checked in this pass; only the project flag turning false can end the loop, after
    // pass 2.
    form.Links.RecalcPass = [&] {
        if (++passes == 2)
            recorder.project = false; // the project window closes during the pass
    };
    form.CheckBox3->setChecked(true);
    ChooseElementFile();
    form.Button8->click();
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(form.CheckBox3->text(), "2");
    EXPECT_TRUE(LogLines(form).last().startsWith("1  T "));

    recorder.project = true;
    uitest::OnNextModal([](QWidget* dialog) { dialog->close(); });
    form.Button7->click();
    // The other two links were replaced above, so only a board pass could still have recorded this
    // word.
    EXPECT_EQ(recorder.calls.count("pass"), 0) << "a cancelled file question starts nothing";
}

TEST_F(TestWindow, CheckBox2WritesTheSetting)
{
    WConfig = std::make_unique<TKastroSettings>("Kastro.ini", "");
    form.CheckBox2->setChecked(true);
    EXPECT_TRUE(WConfig->PokaziCanBeUsedULinijama);
    form.CheckBox2->setChecked(false);
    EXPECT_FALSE(WConfig->PokaziCanBeUsedULinijama);
    // Drops the global settings made for this test and at the same time sets up the last case,
    // where the check box has nothing to write to.
    WConfig.reset();
    form.CheckBox2->setChecked(true); // no settings: nothing to write
}

// The element loop of the window the program links: each pass adds a copy of the
// chosen element file's element to the open project and deletes the project's first
// element, so the project ends holding one copy whatever the number of passes; a file
// that cannot be read starts no loop. The shadow controls work on the window's scene.
class LinkedTestWindow : public WiredMainWindow {};

TEST_F(LinkedTestWindow, TheElementLoopAndTheShadowControlsWorkOnTheOpenProject)
{
    OpenProject();
    // The first pass deletes this element, so the pointer must not be used after that.
    auto* first = new TElement;
    first->Initialize(0, 0, 0, 720, 600, 560, 18);
    first->SetNaziv("prvi");
    Holder().DodajElement(first);
    TTestForm window;
    LinkTestForm(window);
    ASSERT_TRUE(window.Links.HasProject());
    // The failing load comes first, so the passes below work with the template that was read
    // successfully.
    EXPECT_FALSE(window.Links.LoadTemplate((folder.path() / "ELMsav/nema.e3d").string()));
    ASSERT_TRUE(window.Links.LoadTemplate((folder.path() / "ELMsav/Donji/donji60.e3d").string()));
    // The project goes from "prvi" to "donji60", and the second pass swaps that copy for a new
    // one, leaving one element both times.
    window.Links.ElementDestroyPass();
    window.Links.ElementDestroyPass();
    // The recalculation pass logs its memory difference as a line of its own.
    const int lines = LogLines(window).size();
    window.Links.RecalcPass();
    EXPECT_EQ(LogLines(window).size(), lines + 1);
    ASSERT_EQ(Holder().Elements().size(), 1u);
    EXPECT_EQ(Holder().Elements().front()->Naziv(), "donji60");
    EXPECT_EQ(Holder().Elements().front()->Sirina(), 600);

    // The shadow controls reach the stencil shadows of the project window's scene.
    auto* shadows = dynamic_cast<TGLStencilShadowRender*>(Window()->Scene().Renderer()->StencilShadowMaker());
    // The cast gives null for any other kind of shadow maker, so the test stops here before using
    // it.
    ASSERT_TRUE(shadows);
    window.Links.ShowShadowVolumes(true);
    window.Links.SetShadowAlpha(0.5f);
    EXPECT_TRUE(shadows->Options() & svoShowVolumes);
    EXPECT_FLOAT_EQ(shadows->ShadowColor.w, 0.5f);
    window.Links.ShowShadowVolumes(false);
    EXPECT_FALSE(shadows->Options() & svoShowVolumes);
}

} // namespace
} // namespace kastro
