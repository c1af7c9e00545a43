// The macro parameter view shows the chosen sub-category's article parameters in the
// shell's parameter grid, read-only.
#include "shell/ui/parametergridadapter.h"
#include "tests/support/hardware.h"

#include "joints/ui/makroparamviewform.h"
#include "catalogues/potrosnidata.h"

#include "uitest.h"
#include "support/screenshot.h"

#include <QComboBox>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(ParameterGridAdapter, TheParameterViewListsTheArticlesParameters)
{
    // The hardware catalogue is global, so it is emptied before and after the test.
    PotrosniData().ClearAll();
    TPotDataHandle hinge = test::Item();
    hinge->data->fnaziv = "Šarka 110°";
    hinge->data->FpodKategorija = 7;
    hinge->data->FParameterList.Dodaj("KUT", 110);
    hinge->data->FParameterList.Dodaj("RUPA", 35);
    test::AddItem(Komadni, hinge);
    // The adapter must be registered before the view is created, so that the view can find the
    // grid to embed.
    RegisterParameterGridAdapter();
    {
        // The inner block destroys the view before the viewer is unregistered and the catalogue is
        // emptied.
        TMakroParamViewForm view;
        auto* grid = view.findChild<QTreeWidget*>("VTS");
        ASSERT_NE(grid, nullptr);
        // The view is not shown yet, so isVisible would be false in any case. isVisibleTo tells
        // whether the bar would appear with the view.
        EXPECT_FALSE(view.findChild<QWidget*>("ParameterEditorForm")->findChild<QToolBar*>("ToolBar1")->isVisibleTo(&view));
        EXPECT_EQ(grid->topLevelItemCount(), 0);

        // The hinge is the only article, so index 0 is its sub-category.
        view.findChild<QComboBox*>("ComboBox1")->setCurrentIndex(0);
        ASSERT_EQ(grid->topLevelItemCount(), 2);
        EXPECT_EQ(grid->topLevelItem(0)->text(0), "KUT");
        EXPECT_EQ(grid->topLevelItem(1)->text(1).trimmed(), "35.00");
        view.show();
        EXPECT_TRUE(SaveScreenshot(view, "makroparamviewform.png"));

        // Index -1 means no choice, and the grid must drop the old rows.
        view.findChild<QComboBox*>("ComboBox1")->setCurrentIndex(-1);
        EXPECT_EQ(grid->topLevelItemCount(), 0);
    }
    RegisterMacroParameterViewer({});
    PotrosniData().ClearAll();
}

} // namespace
} // namespace kastro
