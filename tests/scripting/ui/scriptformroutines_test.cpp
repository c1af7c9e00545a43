// The form and picture routines of scripts, and the image control that loads a file.
#include "scripting/scriptenginecustom.h"
#include "scripting/ui/scriptactiveform.h"
#include "scripting/ui/scriptformroutines.h"
#include "scripting/ui/scriptguiimports.h"

#include "foundation/stringlist.h"
#include "model/daska.h"
#include "model/element.h"
#include "support/screenshot.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <gmock/gmock.h>

namespace kastro {
namespace {

// Keeps the lines in the order they are added: the Writeln output of the script, which the tests
// compare, and whatever else the engine reports, which a failed run prints.
class FormRoutinesMemo : public IScriptMemo {
public:
    void Clear() override { lines.clear(); }
    void Add(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

TEST(ScriptFormRoutines, AParentedFormOutsideTheEditorLivesInTheMainWindowWithItsPicture)
{
    RegisterScriptGuiImports();
    RegisterScriptFormRoutines();
    QWidget main;
    main.setObjectName("GlavniProzor");
    main.resize(320, 200);
    ScriptWindowServices().MainWindow = [&main] { return &main; };
    // With no element editor active, CreateParentedForm has to fall back to the main window given
    // by the other hook.
    ScriptActiveFormServices().ActiveElementEditor = [] { return nullptr; };
    const QString picture = QDir::temp().filePath("kastro-mimage.png");
    // The picture is 16 by 16 while the script makes its control 64 by 64, so the size checked at
    // the end is that of the loaded file and not of the control.
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture));

    FormRoutinesMemo memo;
    TSriptEngineCustom host;
    host.SetMemo(&memo);
    StringList lines;
    // The second LoadFromFile names a file that does not exist. The script has to run on to its
    // last line, and the picture from the first call has to stay in the control.
    lines.SetText("var F: TForm; I: TMImage;\n"
                  "begin\n"
                  "  F := CreateParentedForm(False);\n"
                  "  F.Name := 'Unutra';\n"
                  "  F.SetBounds(10, 10, 200, 150);\n"
                  "  I := TMImage.Create(F);\n"
                  "  I.Name := 'Slika';\n"
                  "  I.Parent := F;\n"
                  "  I.SetBounds(20, 20, 64, 64);\n"
                  "  I.LoadFromFile('" + picture.toStdString() + "');\n"
                  "  I.LoadFromFile('/nema/takve/slike.png');\n"
                  "  F.Show;\n"
                  "  if GetPreviewImage = nil then Writeln('no preview');\n"
                  "end.\n");
    ASSERT_TRUE(host.RunScript(&lines, TRunType::CompileAndRun, "forma.kps")) << ::testing::PrintToString(memo.lines);
    EXPECT_THAT(memo.lines, ::testing::Contains("no preview"));
    // The Name a script gives its form or control becomes the Qt object name, which is how both
    // are found here. The host is still alive at this point, and so is the form it made.
    auto* form = main.findChild<QWidget*>("Unutra");
    ASSERT_NE(form, nullptr) << "a plain form inside the main window";
    EXPECT_EQ(form->parentWidget(), &main);
    EXPECT_FALSE(form->isWindow()) << "placed inside, not over it";
    auto* image = form->findChild<QLabel*>("Slika");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixmap().size(), QSize(16, 16)) << "a missing file leaves the loaded picture";
    main.show();
    EXPECT_TRUE(SaveScreenshot(main, "scriptformroutines.png"));
    // Both sets of services are global, and MainWindow refers to a widget on this test's stack, so
    // they are emptied before the test ends.
    ScriptWindowServices() = {};
    ScriptActiveFormServices() = {};
    QFile::remove(picture);
}

// One script procedure tries several owners and writes a line for each, so a wrong result names
// the owner that caused it.
TEST(ScriptFormRoutines, AFreeFormGoesInsideAWindowAndIsNoneForAComponentThatIsNoWindow)
{
    RegisterScriptGuiImports();
    RegisterScriptFormRoutines();
    FormRoutinesMemo memo;
    TSriptEngineCustom host;
    host.SetMemo(&memo);
    StringList lines;
    // Probaj(Glavna, 'forma') writes "forma: Glavna", the name of the parent the new form
    // received. The application, a dialog, a timer and nil are no windows, so for them
    // CreateFreeForm gives nil and the script writes that instead of failing.
    lines.SetText("var Glavna, F: TForm;\n"
                  "procedure Probaj(Vlasnik: TComponent; Naziv: string);\n"
                  "begin\n"
                  "  F := CreateFreeForm(Vlasnik);\n"
                  "  if F = nil then Writeln(Naziv + ': nil') else Writeln(Naziv + ': ' + F.Parent.Name);\n"
                  "end;\n"
                  "begin\n"
                  "  Glavna := TForm.Create(nil);\n"
                  "  Glavna.Name := 'Glavna';\n"
                  "  Probaj(Glavna, 'forma');\n"
                  "  Probaj(Application, 'aplikacija');\n"
                  "  Probaj(TOpenDialog.Create(nil), 'dijalog');\n"
                  "  Probaj(TTimer.Create(nil), 'sat');\n"
                  "  Probaj(nil, 'nista');\n"
                  "end.\n");
    EXPECT_TRUE(host.RunScript(&lines, TRunType::CompileAndRun, "slobodna.kps")) << ::testing::PrintToString(memo.lines);
    // IsSupersetOf ignores the order and allows other lines in the memo, so messages of the engine
    // do not disturb the check.
    EXPECT_THAT(memo.lines, ::testing::IsSupersetOf({"forma: Glavna", "aplikacija: nil", "dijalog: nil", "sat: nil",
                                                     "nista: nil"}));
}

TEST(ScriptFormRoutines, TheEdgeBandingFormTakesTheBoardsOfAListAndNeverGivesItBack)
{
    RegisterScriptGuiImports();
    RegisterScriptFormRoutines();
    std::vector<TKastroObject*> edited;
    // A plain widget takes the place of the edge banding editor; what matters to the test is the
    // list that arrives through the second hook.
    ScriptWindowServices().NewEdgeBandingEditor = [](QWidget* form) { return new QWidget(form); };
    // The boards are copied into edited, so they can be checked after the script has ended.
    ScriptWindowServices().SetEdgeBandingList = [&edited](QWidget*, const std::vector<TKastroObject*>& boards) {
        edited = boards;
    };
    TElement element;
    Tdaska* board = Tdaska::CreateDaska(&element, 0, 0, 0, 600, 300, 18);
    FormRoutinesMemo memo;
    TSriptEngineCustom host;
    host.SetMemo(&memo);
    // The script reaches this element under the name E, so E.ChildDaska.Daska[0] is the board
    // created above. The element is declared before the host and therefore outlives it.
    host.CuElement = &element;
    StringList lines;
    // The list holds a board and the element itself. Only the board may reach the editor, so the
    // assignment to List has to filter by type.
    lines.SetText("var K: TKantiranjeEdit; L: TList;\n"
                  "begin\n"
                  "  K := TKantiranjeEdit.Create(nil);\n"
                  "  L := TList.Create;\n"
                  "  L.Add(E.ChildDaska.Daska[0]); L.Add(E);\n"
                  "  K.List := L;\n"
                  "end.\n");
    ASSERT_TRUE(host.RunScript(&lines, TRunType::CompileAndRun, "kant.kps")) << ::testing::PrintToString(memo.lines);
    EXPECT_THAT(edited, ::testing::ElementsAre(board)) << "the boards of the list";
    // Here the script reads List instead of setting it. The property can only be assigned, so the
    // run must report failure. The same host and string list are used again, as SetText replaces
    // the earlier script.
    lines.SetText("var K: TKantiranjeEdit; L: TList; begin K := TKantiranjeEdit.Create(nil); L := K.List; end.\n");
    EXPECT_FALSE(host.RunScript(&lines, TRunType::CompileAndRun, "kant.kps"));
    ScriptWindowServices() = {};
}

} // namespace
} // namespace kastro
