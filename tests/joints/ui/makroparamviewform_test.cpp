// The macro parameter view: one entry per sub-category of the catalogue's piece items,
// sorted as text and represented by its first item, and the filter window's choice.
#include "joints/ui/makroparamviewform.h"
#include "tests/support/hardware.h"

#include "joints/ui/generalfiltereditorform.h"
#include "catalogues/potrosnidata.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Stands in for the real viewer and records the last parameter list it was given. It keeps the
// pointer, not a copy, and null means that nothing is shown.
struct RecordingViewer : IMacroParameterViewer {
    QWidget* Widget() override { return &widget; }
    void ShowParameters(const std::map<std::string, double>* parameters) override { shown = parameters; }
    QWidget widget;
    const std::map<std::string, double>* shown = nullptr;
};

// The parameter P gets a different number for each article, so the value in the viewer tells which
// article it came from.
TPotDataRef Item(const std::string& code, int subCategory, double param)
{
    TPotDataHandle item = test::Item();
    item->data->fnaziv = "Article " + code;
    item->data->oznakaP = code;
    item->data->FpodKategorija = subCategory;
    item->data->FParameterList.Dodaj("P", float(param));
    return test::AddItem(Komadni, item);
}

TEST(MakroParamView, SubCategoriesAreRepresentedByTheirFirstItem)
{
    PotrosniData().ClearAll();
    const TPotDataRef a = Item("A", 3, 1), b = Item("B", 12, 2);
    Item("C", 3, 3);
    Item("D", 0, 4);
    RecordingViewer* viewer = nullptr;
    // The factory is registered before the view is built. The view receives ownership of the
    // viewer, and the test keeps a plain pointer to look inside.
    RegisterMacroParameterViewer([&](QWidget*) {
        auto made = std::make_unique<RecordingViewer>();
        viewer = made.get();
        return made;
    });
    TMakroParamViewForm view;
    // A and C share sub-category 3, and D with 0 gets no entry, so four items give two entries.
    ASSERT_EQ(view.SubCategories().size(), 2u);
    // The order is that of text, not of numbers: "12" comes before "3" because "1" sorts before
    // "3".
    EXPECT_EQ(view.SubCategories()[0].first, "12");
    EXPECT_EQ(view.SubCategories()[0].second, b);
    EXPECT_EQ(view.SubCategories()[1].second, a);

    auto* combo = view.findChild<QComboBox*>("ComboBox1");
    combo->setCurrentIndex(1);
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->shown, nullptr);
    EXPECT_EQ(viewer->shown->at("P"), a->data->PotParam("P"));

    // A sub-category 0 item clears the choice; another item becomes its representative.
    view.FilterItemSelected(Item("E", 0, 5));
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(viewer->shown, nullptr);
    const TPotDataRef other = Item("F", 3, 6);
    view.FilterItemSelected(other);
    // The row stays the same although its article changes from A to F, so the viewer must be
    // refreshed without a change of index.
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(view.SubCategories()[1].second, other);
    ASSERT_NE(viewer->shown, nullptr);
    EXPECT_EQ(viewer->shown->at("P"), 6);

    // The factory refers to a local variable of this test, so it's taken out before the test ends.
    RegisterMacroParameterViewer({});
    PotrosniData().ClearAll();
}

TEST(MakroParamView, FilterButtonSearchesForTheRepresentativeAndTakesTheFocusedArticle)
{
    PotrosniData().ClearAll();
    Item("A", 3, 1);
    Item("B", 12, 2);
    const TPotDataRef other = Item("C", 3, 3);
    TMakroParamViewForm view;
    auto* combo = view.findChild<QComboBox*>("ComboBox1");
    combo->setCurrentIndex(1);  // sub-category 3, represented by A

    bool inspected = false;
    // The trigger below blocks while the filter window is open. This function is queued beforehand
    // and runs inside the window's event loop.
    QTimer::singleShot(0, [&] {
        auto* filter = qobject_cast<TGeneralFilterEditorForm*>(QApplication::activeModalWidget());
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->parent(), &view);
        EXPECT_EQ(filter->SearchField()->text(), "Article A");
        EXPECT_TRUE(filter->findChild<QWidget*>("RadioPanel")->isVisible());
        EXPECT_FALSE(filter->findChild<QWidget*>("BottomPanel")->isVisible());
        filter->SearchField()->setText("Article C");
        filter->DoSelect("C");
        inspected = true;
        filter->close();
    });
    view.findChild<QAction*>("actFilter")->trigger();
    // Shows that the function above ran to its end. A failed ASSERT inside it would leave the flag
    // false.
    EXPECT_TRUE(inspected);
    // Closing the window hands over the article in focus, so C replaces A within the same
    // sub-category.
    EXPECT_EQ(view.SubCategories()[1].second, other);
    EXPECT_EQ(combo->currentIndex(), 1);
    PotrosniData().ClearAll();
}

} // namespace
} // namespace kastro
