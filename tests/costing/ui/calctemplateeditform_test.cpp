/*
 * Drives the costing template editor through its actions, tree and side bar, and checks the effect
 * on the program-wide list of calculation groups. The fixture gives each test a fresh list with
 * one group and a temporary system folder, where closing the editor writes the list. A derived
 * fixture adds a material, a kitchen and a sheet-counting template, so that a test run really
 * optimises. Its tests act on the editor from a timer while that run is still on the stack, which
 * is where closing, stopping and disabled commands matter.
 */
#include "costing/ui/calctemplateeditform.h"

#include "catalogues/mattexlist.h"
#include "costing/calccounters.h"
#include "costing/calcgroups.h"
#include "costing/calcprogress.h"
#include "costing/calcrunner.h"
#include "costing/calctemplateedit.h"
#include "costing/calctemplates.h"
#include "costing/ui/calcprogresswindow.h"
#include "foundation/folders.h"
#include "foundation/useralerts.h"
#include "model/holder.h"
#include "support/kitchen.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace kastro {
namespace {

// Isolates the two program-wide things the editor changes, the group list and the files under
// SystemFolder. The constructor leaves exactly one empty group, which the tests reach as
// getCalcGroup(0).
class CalcTemplateEditFormTest : public ::testing::Test {
protected:
    CalcTemplateEditFormTest()
    {
        std::filesystem::create_directories(dir);
        savedSystem = SystemFolder;
        // The editor saves its list here on closing, so without the redirection a test would write
        // into the real system folder.
        SystemFolder = dir.string() + "/";
        FreeCalcGroupList();
        RegisterCalcItemClasses();
        GetCalcGroupList().AddNewGroup();
    }
    ~CalcTemplateEditFormTest() override
    {
        // Empties the list so that no item of this test reaches the next one.
        FreeCalcGroupList();
        SystemFolder = savedSystem;
        std::filesystem::remove_all(dir);
    }

    // Finds an action by object name. A missing one is reported with its name, but null is still
    // returned and the callers use the result at once.
    static QAction* Action(TCalcTemplateEditForm& form, const char* name)
    {
        auto* a = form.findChild<QAction*>(name);
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    // The process id keeps test processes running side by side out of each other's folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("calcted-" + std::to_string(getpid()));
    std::string savedSystem;
};

TEST_F(CalcTemplateEditFormTest, CommandsFollowTheFocusAndClosingWritesTheFile)
{
    TCalcTemplateEditForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_NE(form.findChild<QWidget*>("CategoryButtons1"), nullptr);
    ASSERT_NE(form.findChild<QTreeWidget*>("VTS"), nullptr);
    form.VTS->setCurrentItem(nullptr);
    EXPECT_FALSE(Action(form, "acFilterMaterial")->isEnabled()) << "nothing focused";
    // A disabled command has no button in the side bar at all, instead of a greyed one.
    EXPECT_EQ(form.CategoryButtons1->findChild<QToolButton*>("btnacCutting"), nullptr);

    form.FocusItem(GetCalcGroupList().getCalcGroup(0));
    // What is enabled depends on the focused item: a group takes a material filter or drilling,
    // while cutting becomes available only once the filter is focused.
    EXPECT_TRUE(Action(form, "acFilterMaterial")->isEnabled());
    EXPECT_FALSE(Action(form, "acCutting")->isEnabled());
    EXPECT_FALSE(Action(form, "acPaint")->isEnabled());
    EXPECT_TRUE(Action(form, "acDrilling")->isEnabled());
    EXPECT_NE(form.CategoryButtons1->findChild<QToolButton*>("btnacFilterMaterial"), nullptr);

    Action(form, "acFilterMaterial")->trigger();
    TCalcItem* filter = GetCalcGroupList().getCalcGroup(0)->Children().getCalcTemplate(0);
    ASSERT_NE(filter, nullptr);
    // Commands add under the focused item, so the filter is focused again before each cutting to
    // make the two siblings.
    form.FocusItem(filter);
    EXPECT_TRUE(Action(form, "acCutting")->isEnabled());
    Action(form, "acCutting")->trigger();
    form.FocusItem(filter);
    Action(form, "acCutting")->trigger();
    ASSERT_EQ(filter->Children().Count(), 2u);
    // The second cutting under the same parent gets a number added to its name.
    EXPECT_EQ(filter->Children().getCalcTemplate(1)->Name(), "Rezanje1");
    QTreeWidgetItem* node = form.NodeOf(filter->Children().getCalcTemplate(1));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0), "Rezanje1");
    EXPECT_EQ(node->checkState(0), Qt::Checked);

    form.FocusItem(filter->Children().getCalcTemplate(0));
    Action(form, "acRunTest")->trigger();
    EXPECT_TRUE(form.InTest());
    // The result columns are visible only during a test: column 3 is checked here and column 2
    // after the stop.
    EXPECT_FALSE(form.VTS->isColumnHidden(3));
    EXPECT_FALSE(Action(form, "acCopy")->isEnabled());
    EXPECT_TRUE(Action(form, "acStopTest")->isEnabled());
    EXPECT_TRUE(SaveScreenshot(form, "calctemplateedit.png"));
    Action(form, "acStopTest")->trigger();
    EXPECT_FALSE(form.InTest());
    EXPECT_TRUE(form.VTS->isColumnHidden(2));

    form.close();
    EXPECT_TRUE(std::filesystem::exists(CalcGroupListFileName()));
}

// A kitchen of one material whose sheets a cutting template counts: the test run opens
// the optimiser's progress window.
class CalcTemplateTestRun : public CalcTemplateEditFormTest {
protected:
    // The base constructor has already made the group that receives the filter and the cutting
    // here. sheets points into that program-wide list and stays usable after an editor is closed.
    CalcTemplateTestRun()
    {
        Materijali().Clear();
        auto* material = new TMatTex("");
        material->Materijal().Naziv = "Iveral bijeli";
        Materijali().Add(material);
        RegisterCalcProgressWindow();
        SetCalcOptimizationBudget(3000);
        TCalcItem* filter = CalcAddItem(*GetCalcGroupList().getCalcGroup(0), opFilterMaterial);
        sheets = static_cast<TCalcCuting*>(CalcAddItem(*filter, opCuting));
        sheets->QuantityType = qtSheetCount;
        holder->DodajElement(testkitchen::MakeKitchen(3).release(), true);
    }
    ~CalcTemplateTestRun() override
    {
        SetCalcOptimizationBudget(0);
        SetCalcProgressWindowFactory(nullptr);
        SetCalcStop(false);
        // Members are destroyed only after this body, so without the reset the kitchen would
        // outlive the materials cleared on the next line.
        holder.reset();
        Materijali().Clear();
    }
    // Calls `during` once, when the progress window first shows.
    void WhileTheWindowShows(std::function<void()> during)
    {
        // Drops the callback of an earlier call, whose captures may refer to variables that are
        // gone.
        watch.disconnect();
        QObject::connect(&watch, &QTimer::timeout, [this, during, done = false]() mutable {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (!done && top->objectName() == "TSingleprogressForm" && top->isVisible()) {
                    // Set before the call, so a tick that arrives while during() is still running
                    // cannot start it again.
                    done = true;
                    during();
                }
        });
        watch.start(0);
    }

    std::unique_ptr<TElementHolder> holder = TElementHolder::CreateZaRucniUnos();
    TCalcCuting* sheets = nullptr;
    QTimer watch;
};

TEST_F(CalcTemplateTestRun, ClosingTheEditorDuringARunStopsItAndWritesTheList)
{
    TCalcTemplateEditForm form(holder.get());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Both start as true, so the test also fails if the window never shows and the callback never
    // runs.
    bool runOffered = true, editOffered = true;
    WhileTheWindowShows([&] {
        runOffered = form.acRunTest->isEnabled();
        editOffered = form.acAddNewGroup->isEnabled();
        form.close();
    });
    // trigger() returns only when the run has ended; the callback above, with its close(), happens
    // inside this call.
    form.acRunTest->trigger();
    watch.stop();
    EXPECT_FALSE(runOffered) << "a second run would free the optimisations of the first";
    EXPECT_FALSE(editOffered);
    EXPECT_TRUE(CalcStopRequested()) << "the run ends with the window";
    // The form is closed, but the item belongs to the group list and can still be read: a stopped
    // run has counted nothing.
    EXPECT_EQ(sheets->Qty, 0);
    EXPECT_TRUE(std::filesystem::exists(CalcGroupListFileName()));
}

TEST_F(CalcTemplateTestRun, AStoppedRunLeavesTheCommandsOffUntilItHasEnded)
{
    TCalcTemplateEditForm form(holder.get());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.FocusItem(GetCalcGroupList().getCalcGroup(0));
    bool deleteOffered = true;
    WhileTheWindowShows([&] {
        form.acStopTest->trigger();
        // The stop is only a request at this point. The run is still on the stack and using the
        // items, so neither deleting nor a second run may be offered yet.
        deleteOffered = form.acDelete->isEnabled() || form.acRunTest->isEnabled();
    });
    form.acRunTest->trigger();
    watch.stop();
    EXPECT_FALSE(deleteOffered);
    // After trigger() has returned the run is over, and the stop has also ended the test mode.
    EXPECT_FALSE(form.InTest());
    EXPECT_TRUE(form.acDelete->isEnabled());
    EXPECT_TRUE(form.acRunTest->isEnabled());

    // Run to its end, the sheets are counted and shown.
    SetCalcStop(false);
    form.acRunTest->trigger();
    EXPECT_GT(sheets->Qty, 0);
    EXPECT_TRUE(form.InTest());
    // Lets pending repaints happen before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(form, "calctemplateedit-kitchen.png"));
}

// A side-bar button whose command rebuilds the side bar outlives its own press.
TEST_F(CalcTemplateEditFormTest, SideBarButtonsOutliveTheirPress)
{
    TCalcTemplateEditForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.FocusItem(GetCalcGroupList().getCalcGroup(0));
    // The order matters: the stop button exists only after the run button has been pressed, and
    // the lookup below requires it.
    for (const char* name : {"btnacFilterMaterial", "btnacRunTest", "btnacStopTest", "btnacAddNewGroup"}) {
        // Looked up anew on each pass, because the previous press may have rebuilt the side bar.
        // QPointer turns null if the button is deleted.
        QPointer<QToolButton> button = form.CategoryButtons1->findChild<QToolButton*>(name);
        ASSERT_TRUE(button) << name;
        // Only a destruction during the click counts; the button may well go once its press has
        // been handled.
        bool pressing = true, gone = false;
        QObject::connect(button, &QObject::destroyed, [&] { gone = gone || pressing; });
        QTest::mouseClick(button, Qt::LeftButton);
        pressing = false;
        EXPECT_FALSE(gone) << name;
        QApplication::processEvents();
    }
    // One group from the fixture and one from btnacAddNewGroup.
    EXPECT_EQ(GetCalcGroupList().Count(), 2u);
    EXPECT_EQ(form.CategoryButtons1->findChild<QToolButton*>("btnacStopTest"), nullptr);
}

TEST_F(CalcTemplateEditFormTest, AListThatCannotBeWrittenIsToldOnClosing)
{
    std::filesystem::create_directories(dir / "CalcTemplateList.dat");  // a folder: the file cannot be written
    std::vector<std::string> messages;
    SetMessageHandler([&](const std::string& m) { messages.push_back(m); });
    {
        TCalcTemplateEditForm form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The failure must come out as a message; an exception leaving the close event would pass
        // through Qt's event handling.
        EXPECT_NO_THROW(form.close());
    }
    SetMessageHandler(nullptr);
    // Counted after the form has been destroyed, so a second message from its destruction would be
    // noticed too.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("CalcTemplateList.dat"), std::string::npos) << messages[0];
}

TEST(CalcTimeSpan, HoursMinutesSecondsAndDays)
{
    EXPECT_EQ(CalcTimeSpanText(0), "00:00:00");
    // 3725.4 s is 1 h, 2 min and 5.4 s; the fraction is dropped.
    EXPECT_EQ(CalcTimeSpanText(3725.4), "01:02:05");
    // 90061 s is 86400 + 3600 + 60 + 1, and the day goes in front, separated by a dot.
    EXPECT_EQ(CalcTimeSpanText(90061), "1.01:01:01");
}

TEST_F(CalcTemplateEditFormTest, TreePicturesFollowTheItemsKindAndState)
{
    TcalcGroup* group = GetCalcGroupList().getCalcGroup(0);
    GetCalcGroupList().AddNewGroup();
    TcalcGroup* second = GetCalcGroupList().getCalcGroup(1);
    // Makes the two groups differ in state: the first gets picture 19, the active one 20.
    GetCalcGroupList().SetActiveGroup(second);
    TCalcItem* filter = CalcAddItem(*group, opFilterMaterial);
    TCalcItem* cutting = CalcAddItem(*filter, opCuting);
    TCalcItem* activeCutting = CalcAddItem(*filter, opCuting);
    TCalcItem* edges = CalcAddItem(*filter, opObradaRuba);
    TCalcItem* weight = CalcAddItem(*group, opFilterTezina);
    const struct {
        TCalcItem* item;
        int index;
    } cases[] = {{cutting, 6}, {edges, 15}, {weight, 16}, {filter, 18}, {group, 19}, {second, 20}};
    // Checked while both cuttings are active; one is switched off only afterwards, to compare the
    // icons drawn for the two states.
    for (const auto& c : cases)
        EXPECT_EQ(CalcItemImageIndex(*c.item), c.index) << c.item->Name();

    cutting->SetActive(false);
    TCalcTemplateEditForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const auto picture = [&](TCalcItem* item) { return form.NodeOf(item)->icon(0).pixmap(18, 18).toImage(); };
    EXPECT_FALSE(picture(filter).isNull());
    EXPECT_NE(picture(filter), picture(group));
    EXPECT_NE(picture(cutting), picture(activeCutting)) << "an inactive item is ghosted";
    // The command swaps Panel3 for Panel1, whose buttons have widths that differ from command to
    // command.
    Action(form, "acToolbar")->trigger();
    EXPECT_TRUE(form.Panel1->isVisible());
    EXPECT_FALSE(form.Panel3->isVisible());
    for (QToolButton* button : form.Panel1->findChildren<QToolButton*>()) {
        if (button->defaultAction() == Action(form, "acCutting")) {
            EXPECT_EQ(button->width(), 68);
        } else if (button->defaultAction() == Action(form, "acCopy")) {
            EXPECT_EQ(button->width(), 78);
        }
    }
    EXPECT_TRUE(SaveScreenshot(form, "calctemplateedit-top.png"));
    EXPECT_TRUE(SaveScreenshot(form, "calctemplateedit.png"));
}

} // namespace
} // namespace kastro
