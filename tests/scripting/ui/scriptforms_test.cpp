// Forms a script builds for itself: controls placed in their parent, handlers the
// user's clicks call, and what the script reads back after its form closed.
#include "scripting/scriptenginecustom.h"
#include "scripting/ui/scriptguiimports.h"

#include "foundation/stringlist.h"
#include "foundation/useralerts.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

namespace kastro {
namespace {

// Takes the output of the script, including the line it writes once its form has closed.
class ScriptFormMemo : public IScriptMemo {
public:
    void Clear() override { lines.clear(); }
    void Add(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// The script builds a label, an edit and a button, each with a Name by which the test finds its
// widget. ShowModal holds the script until the form closes, and only a result equal to mrOk leads
// to the Writeln.
const char* const kGreetingForm =
    "var Form: TForm; Oznaka: TLabel; Unos: TEdit; Gumb: TButton;\n"
    "procedure GumbClick(Sender: TObject);\n"
    "begin\n"
    "  Oznaka.Caption := 'Pozdrav, ' + Unos.Text;\n"
    "end;\n"
    "begin\n"
    "  Form := TForm.Create(nil);\n"
    "  Form.Name := 'SkriptaForma';\n"
    "  Form.Caption := 'Pozdrav';\n"
    "  Form.SetBounds(100, 100, 260, 130);\n"
    "  Oznaka := TLabel.Create(Form);\n"
    "  Oznaka.Name := 'Oznaka';\n"
    "  Oznaka.Parent := Form;\n"
    "  Oznaka.SetBounds(10, 10, 230, 20);\n"
    "  Oznaka.Caption := 'Upišite ime';\n"
    "  Unos := TEdit.Create(Form);\n"
    "  Unos.Name := 'Unos';\n"
    "  Unos.Parent := Form;\n"
    "  Unos.SetBounds(10, 40, 230, 24);\n"
    "  Gumb := TButton.Create(Form);\n"
    "  Gumb.Name := 'Gumb';\n"
    "  Gumb.Parent := Form;\n"
    "  Gumb.SetBounds(10, 80, 100, 28);\n"
    "  Gumb.Caption := 'Pozdravi';\n"
    "  Gumb.OnClick := GumbClick;\n"
    "  if Form.ShowModal = mrOk then Writeln(Oznaka.Caption);\n"
    "end.\n";

TEST(ScriptForms, AScriptsButtonSetsItsLabelFromItsEdit)
{
    RegisterScriptGuiImports();
    std::string seen;
    // RunScript does not return while the form is modal, so the user's part is queued beforehand.
    // The timer fires inside the event loop of ShowModal, when the form is already on screen.
    QTimer::singleShot(0, [&seen] {
        QWidget* form = nullptr;
        // The form has no parent widget, so it is looked for among the top level windows.
        // Visibility is checked too, so that a hidden form of the same name is not taken.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "SkriptaForma" && w->isVisible())
                form = w;
        ASSERT_NE(form, nullptr);
        auto* edit = form->findChild<QLineEdit*>("Unos");
        auto* button = form->findChild<QPushButton*>("Gumb");
        auto* label = form->findChild<QLabel*>("Oznaka");
        ASSERT_TRUE(edit && button && label);
        EXPECT_EQ(button->geometry(), QRect(10, 80, 100, 28));
        QTest::keyClicks(edit, "Ana");
        // The click runs GumbClick in the script before mouseClick returns, so the label can be
        // read on the next line: 'Pozdrav, ' and the typed Ana.
        QTest::mouseClick(button, Qt::LeftButton);
        seen = label->text().toStdString();
        EXPECT_TRUE(SaveScreenshot(*form, "scriptform.png"));
        // Ends ShowModal with 1, which the script compares with mrOk. Without a call that closes
        // the form, RunScript would not come back.
        qobject_cast<QDialog*>(form)->done(1);
    });
    ScriptFormMemo memo;
    TSriptEngineCustom host;
    host.SetMemo(&memo);
    StringList lines;
    lines.SetText(kGreetingForm);
    EXPECT_TRUE(host.RunScript(&lines, TRunType::CompileAndRun, "pozdrav.kps")) << ::testing::PrintToString(memo.lines);
    EXPECT_EQ(seen, "Pozdrav, Ana");
    EXPECT_THAT(memo.lines, ::testing::Contains("Pozdrav, Ana")) << "the script reads its label after the form closed";
}

// The form is created with Application as its owner, yet it must last only as long as the engine
// that ran the script.
TEST(ScriptForms, TheScriptsFormGoesWithItsHost)
{
    RegisterScriptGuiImports();
    // Counts top level windows by name whether visible or not, so a form that was merely hidden
    // would still be found.
    const auto shown = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->objectName() == "Ostaje";
        return n;
    };
    {
        TSriptEngineCustom host;
        StringList lines;
        lines.SetText("var F: TForm;\nbegin\n  F := TForm.Create(Application);\n  F.Name := 'Ostaje';\n  F.Show;\nend.\n");
        EXPECT_TRUE(host.RunScript(&lines, TRunType::CompileAndRun, "forma.kps"));
        // The script has ended by now, but its form stays open while the host lives. The count of
        // 0 after the block therefore comes from destroying the host.
        EXPECT_EQ(shown(), 1);
    }
    EXPECT_EQ(shown(), 0);
}

} // namespace
} // namespace kastro
