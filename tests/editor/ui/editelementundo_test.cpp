// Undo around the element editor's construction tools, walked as a user does on a
// library cabinet: a tool run to its end or cancelled, undo, the tool again, undo
// again, and the panels used after each step.
#include "editor/ui/editelement.h"

#include "construction/carcass/fronts.h"
#include "foundation/defaultdata.h"
#include "foundation/undo.h"
#include "foundation/useralerts.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/innerbox.h"
#include "model/recalcqueue.h"
#include "model/selection.h"
#include "editor/clickcommands.h"
#include "editor/openingpicks.h"
#include "projectfiles/elementfile.h"
#include "projectfiles/projectservicesregistration.h"
#include "shippedcabinet.h"
#include "support/modalwindows.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sstream>

namespace kastro {
namespace {

// Every board and child element under an element with its size, depth first.
std::string Outline(const TElement& element, const std::string& indent = "")
{
    std::ostringstream out;
    out << indent << element.Naziv() << " " << element.Visina() << "x" << element.Sirina() << "x" << element.Dubina()
        << "\n";
    for (int i = 0; i < element.ChildDaska().Count(); ++i) {
        const TKastroObject* board = element.ChildDaska().Item(i);
        out << indent << "  " << board->Naziv() << " " << board->Visina() << "x" << board->Sirina() << "\n";
    }
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (const auto* child = dynamic_cast<const TElement*>(element.ElmList().Item(i)))
            out << Outline(*child, indent + "  ");
    return out.str();
}

// A construction tool of the editor and the buttons of its window that finish it
// or cancel it ("Nastavak..." is pressed until the drawer wizard closes); a tool
// without a window acts at its click.
struct TTool {
    const char* button;
    const char* finish;
    const char* cancel;
};

// The shipped "Donji 600" in the editor's hands, with the tool of the case.
class EditorToolUndo : public testing::TestWithParam<std::pair<TTool, bool>> {
protected:
    EditorToolUndo() : savedDefaults(ProgramDefaults)
    {
        RegisterFrontClasses();
        RegisterProjectFileServices();
        SetMessageHandler([this](const std::string& message) { messages.push_back(message); });
        element = OpenShippedCabinet(holder);
    }
    ~EditorToolUndo() override
    {
        RecalcList.WaitFor();
        element.reset();
        MinMaxObj = {};
        CurrentHolder = nullptr;
        SetMessageHandler(nullptr);
        ProgramDefaults = savedDefaults;
    }
    Tdaska* BoardNamed(const std::string& name) const
    {
        for (int i = 0; i < element->ChildDaska().Count(); ++i)
            if (element->ChildDaska().Item(i)->Naziv() == name)
                return element->ChildDaska().GetDaska(i);
        return nullptr;
    }

    Tdefaultdata savedDefaults;
    TElementHolder holder{nullptr};
    std::unique_ptr<TElement> element;
    std::vector<std::string> messages;
};

// Clicks a tool button of the editor by its object name.
void Click(QWidget& editor, const char* name)
{
    auto* button = editor.findChild<QToolButton*>(name);
    ASSERT_TRUE(button) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    button->click();
}

// Runs the tool through its window, finished or cancelled.
void RunTool(QWidget& editor, const TTool& tool, bool finish)
{
    if (!tool.finish) {
        Click(editor, tool.button);
        RecalcList.WaitFor();
        return;
    }
    const test::TModalRun run = test::DriveModal([&] { Click(editor, tool.button); }, [&](QWidget& modal) {
        auto* button = modal.findChild<QPushButton*>(finish ? tool.finish : tool.cancel);
        ASSERT_TRUE(button) << modal.objectName().toStdString();
        for (int page = 0; page < 7 && modal.isVisible(); ++page)
            button->click();
    });
    EXPECT_FALSE(run.stuck) << tool.button;
    RecalcList.WaitFor();
}

TEST_P(EditorToolUndo, UndoTakesTheToolBackAndTheToolRunsAgain)
{
    const auto& [tool, finish] = GetParam();
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.show();
    const std::string before = element->SaveToString();
    const std::string outlineBefore = Outline(*element);
    auto selectOpening = [&] {
        editor.Select(false, BoardNamed("BL"));
        for (const char* name : {"BD", "Podnica", "POL"})
            editor.Select(true, BoardNamed(name));
    };
    // The cabinet's height typed into the element panel, as one more step.
    auto typeHeight = [&](const char* value) {
        editor.Select(false, element.get());
        QLineEdit* field = editor.Field("Vedite");
        ASSERT_FALSE(field->isReadOnly());
        const int steps = editor.Undo().GetCount();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, value);
        QTest::keyClick(field, Qt::Key_Return);
        RecalcList.WaitFor();
        EXPECT_EQ(element->Visina(), std::stod(value));
        EXPECT_EQ(editor.Undo().GetCount(), steps + 1);
    };
    // The tree lists the cabinet's boards and elements as they are now.
    auto tree = editor.findChild<QTreeWidget*>("TreeView1");
    auto treeRows = [&] { return tree->topLevelItem(0)->childCount(); };
    auto childCount = [&] { return element->ChildDaska().Count() + element->ElmList().Count(); };
    selectOpening();
    RunTool(editor, tool, finish);
    EXPECT_EQ(treeRows(), childCount());
    const std::string after = element->SaveToString();
    const std::string outlineAfter = Outline(*element);
    EXPECT_EQ(outlineAfter != outlineBefore, finish) << outlineAfter;
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(editor, QString("editor_after_%1_%2.png").arg(tool.button).arg(finish ? "done" : "cancelled")));
    typeHeight("760");
    Click(editor, "ToolButton11");
    EXPECT_EQ(Outline(*element), outlineAfter);
    Click(editor, "ToolButton11");
    RecalcList.WaitFor();
    EXPECT_EQ(Outline(*element), outlineBefore);
    EXPECT_EQ(element->SaveToString(), before);
    EXPECT_EQ(editor.Selection().Count(), 0);
    EXPECT_EQ(treeRows(), childCount());
    EXPECT_FALSE(editor.findChild<QWidget*>("dbox")->isVisibleTo(&editor));
    EXPECT_FALSE(editor.findChild<QWidget*>("ebox")->isVisibleTo(&editor));
    typeHeight("700");
    Click(editor, "ToolButton11");
    RecalcList.WaitFor();
    // The tool again gives the same result, and undo takes it back again.
    selectOpening();
    RunTool(editor, tool, finish);
    EXPECT_EQ(Outline(*element), outlineAfter);
    EXPECT_EQ(element->SaveToString(), after);
    Click(editor, "ToolButton11");
    RecalcList.WaitFor();
    EXPECT_EQ(Outline(*element), outlineBefore);
    EXPECT_EQ(element->SaveToString(), before);
    EXPECT_EQ(editor.Undo().GetCount(), 0);
}

const TTool kDrawers{"DodajBtn11", "Nastavak", "Odustajem"};
const TTool kInsetDoors{"DodajBtn7", "btnPrihvati", "btnOdustani"};
const TTool kShelves{"DodajBtn3", "btnOk", "btnCancel"};
const TTool kPartitions{"DodajBtn2", "btnOk", "btnCancel"};
const TTool kWorktop{"DodajBtn10", nullptr, nullptr};
const TTool kDelete{"ToolButton49", nullptr, nullptr};

INSTANTIATE_TEST_SUITE_P(Tools, EditorToolUndo,
                         testing::Values(std::pair{kDrawers, true}, std::pair{kDrawers, false},
                                         std::pair{kInsetDoors, true}, std::pair{kInsetDoors, false},
                                         std::pair{kShelves, true}, std::pair{kShelves, false},
                                         std::pair{kPartitions, true}, std::pair{kPartitions, false},
                                         std::pair{kWorktop, true}, std::pair{kDelete, true}),
                         [](const auto& info) {
                             return std::string(info.param.first.button) + (info.param.second ? "Done" : "Cancelled");
                         });

// Undo or delete while the bounds of an opening are being picked ends the picking:
// the objects picked or remembered so far are gone, and the clicks that follow only
// select, with no door or insert dialog made from what is gone.
TEST_F(EditorToolUndo, UndoAndDeleteEndTheBoundPicking)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    auto click = [&](const char* board) { editor.EditorSelect(BoardNamed(board), ssLeft); };
    const struct {
        const char* start;  // the pick command
        const char* end;    // the command that frees what was picked
    } cases[] = {{"DodajBtn8", "ToolButton11"}, {"ToolButton76", "ToolButton11"}, {"DodajBtn8", "ToolButton49"},
                 {"DodajBtn8", "Delete"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end);
        // A step to take back.
        RunTool(editor, kWorktop, true);
        const int steps = editor.Undo().GetCount();
        editor.Select(false, BoardNamed("POL"));
        Click(editor, c.start);
        ASSERT_NE(EditCommandState, 0);
        click("BL");
        if (std::string(c.end) == "Delete")
            QTest::keyClick(editor.Panel(), Qt::Key_Delete);
        else
            Click(editor, c.end);
        EXPECT_EQ(EditCommandState, 0);
        EXPECT_EQ(InsertPickKind, 0);
        EXPECT_EQ(MinMaxObj.Left, nullptr);
        const int after = editor.Undo().GetCount();
        const test::TModalRun opened = test::DriveModal(
            [&] {
                for (const char* board : {"BD", "Podnica", "Plafon"})
                    click(board);
            },
            [](QWidget& modal) { modal.close(); });
        EXPECT_EQ(opened.name, "");
        EXPECT_EQ(editor.Undo().GetCount(), after);
        EXPECT_EQ(editor.Selection().Count(), 1);
        EXPECT_EQ(after, std::string(c.end) == "ToolButton11" ? steps - 1 : steps + 1);
        while (editor.Undo().GetCount() > 0)
            Click(editor, "ToolButton11");
    }
}

// Bound picks left under way when the editor closes do not reach the next editor,
// whose first clicks would otherwise finish a door on the bounds of the first.
// "Dodaj radnu ploču" on a corner carcass lays its worktop board inside it and selects
// it; "Vrati" takes both back.
TEST_F(EditorToolUndo, ACornerCarcasssWorktopComesSelected)
{
    element = OpenShippedCabinet(holder, "Donji/Kutni 900.E3D");
    ASSERT_TRUE(element);
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    ASSERT_EQ(editor.Selection().Count(), 0);
    Click(editor, "DodajBtn10");
    RecalcList.WaitFor();
    Tdaska* worktop = BoardNamed("RDN_P");
    ASSERT_TRUE(worktop);
    EXPECT_EQ(editor.Selection().Items(), std::vector<TKastroObject*>{worktop});

    Click(editor, "ToolButton11");
    RecalcList.WaitFor();
    EXPECT_EQ(BoardNamed("RDN_P"), nullptr);
    EXPECT_EQ(editor.Selection().Count(), 0);
}

TEST_F(EditorToolUndo, ClosingTheEditorEndsTheBoundPicking)
{
    {
        Teditelement editor;
        editor.OpenOn(element.get(), true);
        Click(editor, "DodajBtn8");
        editor.EditorSelect(BoardNamed("BL"), ssLeft);
        ASSERT_EQ(EditCommandState, 26);
        editor.close();
    }
    EXPECT_EQ(EditCommandState, 0);
    EXPECT_EQ(MinMaxObj.Left, nullptr);
}

} // namespace
} // namespace kastro
