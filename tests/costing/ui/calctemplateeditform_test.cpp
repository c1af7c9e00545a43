#include "costing/ui/calctemplateeditform.h"

#include "costing/calcgroups.h"
#include "costing/calctemplateedit.h"
#include "costing/calctemplates.h"
#include "foundation/folders.h"
#include "support/screenshot.h"

#include <QAction>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace kastro {
namespace {

class CalcTemplateEditFormTest : public ::testing::Test {
protected:
    CalcTemplateEditFormTest()
    {
        std::filesystem::create_directories(dir);
        savedSystem = SystemFolder;
        SystemFolder = dir.string() + "/";
        FreeCalcGroupList();
        RegisterCalcItemClasses();
        GetCalcGroupList().AddNewGroup();
    }
    ~CalcTemplateEditFormTest() override
    {
        FreeCalcGroupList();
        SystemFolder = savedSystem;
        std::filesystem::remove_all(dir);
    }

    static QAction* Action(TCalcTemplateEditForm& form, const char* name)
    {
        auto* a = form.findChild<QAction*>(name);
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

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
    EXPECT_EQ(form.CategoryButtons1->findChild<QToolButton*>("btnacCutting"), nullptr);

    form.FocusItem(GetCalcGroupList().getCalcGroup(0));
    EXPECT_TRUE(Action(form, "acFilterMaterial")->isEnabled());
    EXPECT_FALSE(Action(form, "acCutting")->isEnabled());
    EXPECT_FALSE(Action(form, "acPaint")->isEnabled());
    EXPECT_TRUE(Action(form, "acDrilling")->isEnabled());
    EXPECT_NE(form.CategoryButtons1->findChild<QToolButton*>("btnacFilterMaterial"), nullptr);

    Action(form, "acFilterMaterial")->trigger();
    TCalcItem* filter = GetCalcGroupList().getCalcGroup(0)->Children().getCalcTemplate(0);
    ASSERT_NE(filter, nullptr);
    form.FocusItem(filter);
    EXPECT_TRUE(Action(form, "acCutting")->isEnabled());
    Action(form, "acCutting")->trigger();
    form.FocusItem(filter);
    Action(form, "acCutting")->trigger();
    ASSERT_EQ(filter->Children().Count(), 2u);
    EXPECT_EQ(filter->Children().getCalcTemplate(1)->Name(), "Rezanje1");
    QTreeWidgetItem* node = form.NodeOf(filter->Children().getCalcTemplate(1));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0), "Rezanje1");
    EXPECT_EQ(node->checkState(0), Qt::Checked);

    form.FocusItem(filter->Children().getCalcTemplate(0));
    Action(form, "acRunTest")->trigger();
    EXPECT_TRUE(form.InTest());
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

TEST(CalcTimeSpan, HoursMinutesSecondsAndDays)
{
    EXPECT_EQ(CalcTimeSpanText(0), "00:00:00");
    EXPECT_EQ(CalcTimeSpanText(3725.4), "01:02:05");
    EXPECT_EQ(CalcTimeSpanText(90061), "1.01:01:01");
}

TEST_F(CalcTemplateEditFormTest, TreePicturesFollowTheItemsKindAndState)
{
    TcalcGroup* group = GetCalcGroupList().getCalcGroup(0);
    GetCalcGroupList().AddNewGroup();
    TcalcGroup* second = GetCalcGroupList().getCalcGroup(1);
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
