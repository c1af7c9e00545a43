// "Zamijeni" in the element editor walked as a user does on a library cabinet: the
// cabinet's handles replaced from the library (or the browser cancelled), undo, and
// the panels and the tree used afterwards.
#include "editor/ui/editelement.h"

#include "construction/carcass/fronts.h"
#include "foundation/folders.h"
#include "joints/jointservices.h"
#include "foundation/undo.h"
#include "foundation/useralerts.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementlibrary.h"
#include "model/elementreader.h"
#include "model/elementtypes.h"
#include "model/holder.h"
#include "model/innerbox.h"
#include "model/partreplacement.h"
#include "model/recalcqueue.h"
#include "model/selection.h"
#include "editor/clickcommands.h"
#include "editor/openingpicks.h"
#include "projectfiles/elementfile.h"
#include "projectfiles/projectservicesregistration.h"
#include "projectfiles/ui/elmloader.h"
#include "projectfiles/xmlelementnode.h"
#include "reports/zamjenauelementu.h"
#include "shippedcabinet.h"
#include "support/elementfilereader.h"
#include "support/modalwindows.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sstream>

namespace kastro {
namespace {

std::vector<TElement*> Handles(const TElement& element)
{
    std::vector<TElement*> found;
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (TElement* child = element.ElmList().GetElement(i)) {
            if (child->TipElementa == ERuckica)
                found.push_back(child);
            const auto inner = Handles(*child);
            found.insert(found.end(), inner.begin(), inner.end());
        }
    return found;
}

// The element as its file stores it.
std::string SavedText(TElement& element)
{
    pugi::xml_document document;
    WriteElementNode(document.append_child("ELEMENT"), element, 0);
    std::ostringstream text;
    document.save(text);
    return text.str();
}

// Every board and child element with its size and width, depth first.
std::string PartsOutline(const TElement& element, const std::string& indent = "")
{
    std::ostringstream out;
    out << indent << element.Naziv() << " " << element.Visina() << "x" << element.Sirina() << "\n";
    for (int i = 0; i < element.ChildDaska().Count(); ++i) {
        const TKastroObject* board = element.ChildDaska().Item(i);
        out << indent << "  " << board->Naziv() << " " << board->Visina() << "x" << board->Sirina() << "\n";
    }
    for (int i = 0; i < element.ElmList().Count(); ++i)
        out << PartsOutline(*element.ElmList().GetElement(i), indent + "  ");
    return out.str();
}

// The joints the element's file holds.
int Joints(TElement& element)
{
    const std::string text = SavedText(element);
    int count = 0;
    for (std::size_t at = text.find("<SPOJ"); at != std::string::npos; at = text.find("<SPOJ", at + 1))
        ++count;
    return count;
}

void OpenRowNamed(TElmLoader& browser, const std::string& name)
{
    for (int i = 0; i < browser.FileList()->count(); ++i)
        if (browser.FileList()->item(i)->text().toStdString() == name) {
            browser.OpenRow(i);
            return;
        }
    ADD_FAILURE() << name;
}


// The shipped "Donji 600" (doors with handles) in the editor, the shipped library
// in the browser and the program's part replacement behind "Zamijeni".
class EditorReplace : public testing::Test {
protected:
    EditorReplace()
    {
        RegisterFrontClasses();
        RegisterProjectFileServices();
        RegisterJointServices();
        SetElementReader(&reader);
        SetPartReplacement(&PartReplacementService());
        SetProgramFolders(std::string(KASTRO_DATA_DIR) + "/");
        savedLibrary = ElementLibrary;
        ElementLibrary = std::make_shared<TElement_LoadFromDisk>();
        SetMessageHandler([this](const std::string& message) { messages.push_back(message); });
        element = OpenShippedCabinet(holder);
        messages.clear();
    }
    ~EditorReplace() override
    {
        RecalcList.WaitFor();
        element.reset();
        MinMaxObj = {};
        EditCommandState = 0;
        CurrentHolder = nullptr;
        SetMessageHandler(nullptr);
        ElementLibrary = savedLibrary;
        SetProgramFolders("");
        SetPartReplacement(nullptr);
        SetElementReader(nullptr);
    }

    TElementFileReader reader;
    TElementHolder holder{nullptr};
    std::unique_ptr<TElement> element;
    std::shared_ptr<ILoadElementList> savedLibrary;
    std::vector<std::string> messages;
};

// Presses "Zamijeni" and takes the handle from the library, or cancels the browser;
// the types the browser refuses.
std::uint32_t Replace(Teditelement& editor, const char* handle)
{
    std::uint32_t refused = 0;
    const test::TModalRun run = test::DriveModal(
        [&] { editor.findChild<QToolButton*>("LoadBut")->click(); },
        [&](QWidget& modal) {
            auto* browser = qobject_cast<TElmLoader*>(&modal);
            ASSERT_TRUE(browser) << modal.objectName().toStdString();
            refused = browser->Limits.fLimitTipovi;
            if (!handle) {
                browser->reject();
                return;
            }
            OpenRowNamed(*browser, "Ruckice");
            OpenRowNamed(*browser, handle);
            auto* load = browser->findChild<QPushButton*>("btnUcitaj");
            ASSERT_TRUE(load && load->isEnabled());
            load->click();
        });
    EXPECT_FALSE(run.stuck);
    RecalcList.WaitFor();
    return refused;
}

void TypeHeight(Teditelement& editor, TElement& element, const char* value)
{
    editor.Select(false, &element);
    QLineEdit* field = editor.Field("Vedite");
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, value);
    QTest::keyClick(field, Qt::Key_Return);
    RecalcList.WaitFor();
    EXPECT_EQ(element.Visina(), std::stod(value));
}

TEST_F(EditorReplace, HandlesReplacedThenUndoAndPanels)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    editor.show();
    auto* tree = editor.findChild<QTreeWidget*>("TreeView1");
    const auto handles = Handles(*element);
    ASSERT_FALSE(handles.empty());
    const float oldWidth = handles.front()->Sirina();
    const std::string outlineBefore = PartsOutline(*element);
    const int joints = Joints(*element);
    ASSERT_GT(joints, 0);
    // A step to take back, then the browser cancelled: nothing changes.
    TypeHeight(editor, *element, "760");
    ASSERT_EQ(editor.Undo().GetCount(), 1);
    const std::string typed = SavedText(*element);
    // Imports, windows, doors, lamps, walls, sinks and decorations are refused, but
    // no type found among the parts (a door's front, handles) is.
    const std::uint32_t refused = Replace(editor, nullptr);
    EXPECT_EQ(refused, ElementTypeBit(Import) | ElementTypeBit(VRZ) | ElementTypeBit(PRO) | ElementTypeBit(LAM) |
                           ElementTypeBit(TEZid) | ElementTypeBit(Esudoper) | ElementTypeBit(EDekor));
    EXPECT_EQ(SavedText(*element), typed);
    // The door and a board of its handle selected, then the handles replaced.
    auto* door = dynamic_cast<TElement*>(handles.front()->ParentObject());
    ASSERT_TRUE(door);
    editor.Select(false, door);
    ASSERT_GT(handles.front()->ChildDaska().Count(), 0);
    editor.Select(true, handles.front()->ChildDaska().Item(0));
    Replace(editor, "Ručkica 192");
    // The handle of the selected door only; the library's handle names a material the
    // test catalogue lacks, which the reader says.
    EXPECT_EQ(handles.front()->Sirina(), 192);
    EXPECT_EQ(handles.back()->Sirina(), oldWidth);
    messages.clear();
    for (TKastroObject* selected : editor.Selection().Items())
        EXPECT_TRUE(selected == door || selected->ParentObject()) << selected->Naziv();
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), element->ChildDaska().Count() + element->ElmList().Count());
    // No panel shows the handle board that is gone.
    for (const char* panel : {"dbox", "ebox", "Rbox", "efektbox"})
        EXPECT_FALSE(editor.findChild<QWidget*>(panel)->isVisibleTo(&editor)) << panel;
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(editor, "editor_after_zamijeni.png"));
    // Undo goes back to before the typed height.
    editor.findChild<QToolButton*>("ToolButton11")->click();
    RecalcList.WaitFor();
    EXPECT_EQ(PartsOutline(*element), outlineBefore);
    EXPECT_EQ(Joints(*element), joints);
    EXPECT_EQ(editor.Selection().Count(), 0);
    // The tree and the panels work on what is there now.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    QApplication::processEvents();
    TypeHeight(editor, *element, "700");
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// "Zamijeni" frees the replaced parts' boards like undo and delete do, so it ends a
// bound picking under way: a bound picked on a handle board is gone after it, and the
// clicks that follow only select, with no door made from what is gone.
TEST_F(EditorReplace, ReplacingEndsTheBoundPicking)
{
    Teditelement editor;
    editor.OpenOn(element.get(), true);
    TElement* handle = Handles(*element).front();
    auto* door = dynamic_cast<TElement*>(handle->ParentObject());
    ASSERT_TRUE(door && handle->ChildDaska().Count() > 0);
    editor.findChild<QToolButton*>("DodajBtn8")->click();
    editor.EditorSelect(handle->ChildDaska().Item(0), ssLeft);
    ASSERT_EQ(EditCommandState, 26);
    editor.Select(false, door);
    Replace(editor, "Ručkica 192");
    EXPECT_EQ(EditCommandState, 0);
    EXPECT_EQ(MinMaxObj.Left, nullptr);
    const int steps = editor.Undo().GetCount();
    const test::TModalRun opened = test::DriveModal(
        [&] {
            for (int i = 0; i < 3 && i < element->ChildDaska().Count(); ++i)
                editor.EditorSelect(element->ChildDaska().Item(i), ssLeft);
        },
        [](QWidget& modal) { modal.close(); });
    EXPECT_EQ(opened.name, "");
    EXPECT_EQ(editor.Undo().GetCount(), steps);
}

} // namespace
} // namespace kastro
