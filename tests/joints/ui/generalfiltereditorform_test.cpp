/*
 * Drives the catalogue filter window through its real widgets, once as a form over a test list and
 * once as the modal pick that scripts call. Five small items answer the filter and supply the
 * texts of the rows, while a separate set of groups fills the combo boxes. Choosing a group, a
 * kind or a search word refilters the list, and the tests read the rows back by name. A test first
 * opens the form over the items and then hands it the groups, which is when rows appear. The modal
 * pick reads the program-wide catalogue instead, so that one is emptied after each test.
 */
#include "joints/ui/generalfiltereditorform.h"

#include "catalogues/hardwareclassification.h"
#include "catalogues/potrosnidata.h"
#include "tests/support/hardware.h"
#include "tests/support/classification.h"
#include "foundation/persistent.h"
#include "foundation/paths.h"
#include "foundation/ui/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// A catalogue item that passes on its group ids, its kind and the wanted words of its name.
class Item : public TFileWorker, public IFilterable, public IDataProvider {
public:
    // `kind` is 's' for a set, 'a' for an accessory and anything else for the rest; it decides
    // which of the filter's three switches lets the item through.
    Item(std::string name, std::string code, int dob, int proiz, int cat, int subCat, char kind = 'r')
        : name_(std::move(name)), code_(std::move(code)), dob_(dob), proiz_(proiz), cat_(cat), subCat_(subCat),
          kind_(kind)
    {
    }
    bool test(TFilterInfo& info) override
    {
        // A wanted id of -1 means any. The four ids must all match, so supplier 2 with category 21
        // passes nothing here.
        auto matches = [](int wanted, int own) { return wanted == -1 || wanted == own; };
        if (!matches(info.Dobavljac, dob_) || !matches(info.Proizvodjac, proiz_) ||
            !matches(info.Kategorija, cat_) || !matches(info.PodKategorija, subCat_))
            return false;
        if (!(kind_ == 's' ? info.UseSet : kind_ == 'a' ? info.UseAccessories : info.UseRest))
            return false;
        // Each word must occur somewhere in the name, regardless of the case of ASCII letters. An
        // empty list lets the item through.
        for (const std::string& word : *info.IncludeTextList)
            if (UpperAscii(name_).find(UpperAscii(word)) == std::string::npos)
                return false;
        return true;
    }
    void ProvideData(TProviderData& data) override
    {
        data.Naziv = name_;
        // The code comes first, followed by two prefixed forms on lines of their own. The script
        // test relies on this order when it cuts the code off the front.
        data.col2 = code_ + "\n P-" + code_ + "\n D-" + code_;
        data.Dob = dob_;
        data.Proiz = proiz_;
        data.Cat = cat_;
        data.SubCat = subCat_;
    }
    void ProvideParamData(int, TProviderData& data) override
    {
        data.Naziv = name_;
        data.Col1 = code_;
        data.col2 = "P-" + code_;
    }
    std::string getName() override { return name_; }

private:
    std::string name_, code_;
    int dob_, proiz_, cat_, subCat_;
    char kind_;
};

// Starts before the first element, so start() and then a next() that returned true must precede
// current(). The items are only pointed to and belong to the fixture.
class Items : public IIterable {
public:
    std::vector<Item*> list;
    void start() override { at_ = -1; }
    bool next() override { return ++at_ < int(list.size()); }
    TFileWorker* current() override { return list[size_t(at_)]; }

private:
    int at_ = -1;
};

class FilterForm : public ::testing::Test {
protected:
    FilterForm()
    {
        test::AddGroup(dpks.Dobavljaci(), 1, "Hafele");
        test::AddGroup(dpks.Dobavljaci(), 2, "Blum d.o.o.");
        test::AddGroup(dpks.Proizvodjaci(), 10, "Blum");
        test::AddGroup(dpks.Proizvodjaci(), 11, "Hettich");
        auto& hinges = test::AddGroup<TPotCategory>(dpks.Categoryes(), 20, "Šarke");
        test::AddGroup(hinges.SubCategoryList(), 201, "Ravne");
        test::AddGroup(hinges.SubCategoryList(), 202, "Kutne");
        test::AddGroup(test::AddGroup<TPotCategory>(dpks.Categoryes(), 21, "Ručke").SubCategoryList(), 211, "Metalne");
        // The items are members, already built when this body runs. They are listed neither by
        // name nor by code, which lets the tests notice the sorting of the rows.
        items.list = {&hinge, &cornerHinge, &handle, &hingeSet, &plate};
    }
    void TearDown() override
    {
        // The QPointer becomes null by itself when the form is deleted, so a window that has
        // already gone is not closed again.
        if (form)
            form->close();
        PotrosniData().ClearAll();
        PotrosniData().DPKS().Categoryes().Clear();
    }

    void Open()
    {
        // The groups are not handed over here: each test calls SetDPKS itself and can check or set
        // the filter before that.
        form = new TGeneralFilterEditorForm;
        form->AddIterableList(&items);
        form->show();
    }
    template <class T>
    T* Child(const char* name)
    {
        // A missing widget is reported under its name, so calling this without using the result
        // serves as a check that it exists.
        T* child = form->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // The script pick creates its window itself and hands out no pointer, so it is looked up among
    // the application's visible top-level windows.
    static TGeneralFilterEditorForm* ShownForm()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TGeneralFilterEditorForm*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }
    QTreeWidget* List() { return Child<QTreeWidget>("VST"); }
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i)
            rows.push_back(List()->topLevelItem(i)->text(0).toStdString());
        return rows;
    }
    void Choose(const char* comboName, const QString& text)
    {
        QComboBox* combo = Child<QComboBox>(comboName);
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        // setCurrentIndex alone does not emit `activated`, the signal Qt reserves for a user's
        // choice, so it is sent explicitly.
        emit combo->activated(index);
    }

    TDPKS dpks;
    // The numbers are supplier, maker, category and sub-category, matching the group ids added in
    // the constructor. The set and the accessory share the hinges' category, so only the kind sets
    // them apart from the plain hinge.
    Item hinge{"Šarka ravna", "S100", 1, 10, 20, 201};
    Item cornerHinge{"Šarka kutna", "S200", 2, 10, 20, 202};
    Item handle{"Ručka metalna", "R300", 1, 11, 21, 211};
    Item hingeSet{"Šarka set", "S900", 1, 10, 20, 201, 's'};
    Item plate{"Podložna pločica", "P400", 2, 10, 20, 201, 'a'};
    Items items;
    QPointer<TGeneralFilterEditorForm> form;
};

TEST_F(FilterForm, ListsNothingUntilFilteredThenNarrowsAndWidens)
{
    Open();
    for (const char* name : {"TopPanel", "ToolBar1", "RadioPanel", "BottomPanel", "Edit1"})
        Child<QWidget>(name);
    // Without groups there is nothing to choose from, so the four boxes are disabled and the list
    // stays empty although the items are already attached.
    for (const char* name : {"cbProizvodjac", "cbDobavljac", "cbKategorija", "cbPodKategorija"})
        EXPECT_FALSE(Child<QComboBox>(name)->isEnabled()) << name;
    for (const char* name : {"lbProizvodjac", "lbDobavljac", "lbKategorija", "lbPodKategorija"})
        Child<QLabel>(name);
    for (const char* name : {"btnSlike", "btnVise", "btnVelikaSlika"})
        Child<QToolButton>(name);
    for (const char* name : {"rbSve", "rbSet", "rbAccessories"})
        Child<QRadioButton>(name);
    for (const char* name : {"btnPrihvati", "btnOdustani"})
        Child<QPushButton>(name);
    EXPECT_TRUE(Rows().empty());

    form->SetDPKS(&dpks);
    EXPECT_EQ(Rows().size(), 5u);
    QComboBox* suppliers = Child<QComboBox>("cbDobavljac");
    // Two suppliers and the leading entry "Sve", which lifts the restriction.
    EXPECT_EQ(suppliers->count(), 3);
    EXPECT_EQ(suppliers->itemText(0), "Sve");
    EXPECT_FALSE(Child<QComboBox>("cbPodKategorija")->isEnabled());

    Choose("cbDobavljac", "Blum d.o.o.");
    // The corner hinge precedes the plate in `items`, so this order shows that the rows are sorted
    // by name.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Podložna pločica", "Šarka kutna"}));
    EXPECT_EQ(form->FilterSetup().Dobavljac, 2);
    Choose("cbDobavljac", "Sve");
    EXPECT_EQ(Rows().size(), 5u);

    Child<QRadioButton>("rbSet")->click();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Šarka set"}));
    Child<QRadioButton>("rbAccessories")->click();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Podložna pločica"}));
    Child<QRadioButton>("rbSve")->click();
    // Part of a word is enough: it occurs in the three hinge names, the set included, but not in
    // the handle's or the plate's.
    form->SearchField()->setText("arka");
    EXPECT_EQ(Rows().size(), 3u);
    form->SearchField()->clear();
    // Five rows have indexes 0 to 4; the first index past them gives null.
    EXPECT_EQ(form->GetIndexedObject(5), nullptr);
}

TEST_F(FilterForm, CategoriesFillTheSubCategoryListAndLockItAfterAChoice)
{
    TFilterSetup setup = NewFilterSetup();
    setup.PodKategorija = 202;  // a sub-category of the hinges only
    Open();
    // The set-up is given before the groups, so the sub-category is already wanted when the boxes
    // are first filled.
    form->DoSetFilter(setup);
    form->SetDPKS(&dpks);
    QComboBox* sub = Child<QComboBox>("cbPodKategorija");
    EXPECT_FALSE(sub->isEnabled());  // no category chosen

    Choose("cbKategorija", "Šarke");
    // Sub-category 202 belongs to the category just chosen, so it is selected without a further
    // choice and only the corner hinge remains.
    EXPECT_EQ(sub->currentText(), "Kutne");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Šarka kutna"}));
    EXPECT_FALSE(sub->isEnabled());  // the set-up fixes the sub-category

    // The handles have no sub-category 202: the filter's sub-category becomes any.
    Choose("cbKategorija", "Ručke");
    EXPECT_EQ(sub->currentText(), "Sve");
    // Had 202 been kept, no handle could pass, since the only one has sub-category 211.
    EXPECT_EQ(form->FilterableObjects().FilterInfo().PodKategorija, -1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ručka metalna"}));
}

TEST_F(FilterForm, DetailRowsAreTallAndDoSelectFindsACode)
{
    Open();
    form->resize(700, 560);
    form->SetDPKS(&dpks);
    QTreeWidget* list = List();
    // Measures afresh at each call, because the button switches between plain rows of 18 and
    // detailed rows of 64.
    auto rowHeight = [&] { return list->visualItemRect(list->topLevelItem(0)).height(); };
    EXPECT_EQ(rowHeight(), 18);
    Child<QToolButton>("btnVise")->click();
    EXPECT_EQ(rowHeight(), 64);
    EXPECT_FALSE(list->isColumnHidden(4));
    // Row 1 is the handle, second by name after the plate. Its ids 1, 11, 21 and 211 appear as
    // group names, one to a line.
    EXPECT_EQ(list->topLevelItem(1)->text(4).toStdString(), "Hafele\n Hettich\n Ručke\n Metalne");

    std::vector<TFileWorker*> selected;
    form->OnSelect = [&](TFileWorker* item) { selected.push_back(item); };
    // The prefixed form of the code finds the item too, and the selection is announced exactly
    // once.
    form->DoSelect("P-S200");
    EXPECT_EQ(form->GetCurrentSelected(), &cornerHinge);
    EXPECT_EQ(selected, (std::vector<TFileWorker*>{&cornerHinge}));
    EXPECT_TRUE(Child<QToolButton>("btnVelikaSlika")->isEnabled());
    // An unknown code leaves the earlier selection standing instead of clearing it.
    form->DoSelect("no such code");
    EXPECT_EQ(form->GetCurrentSelected(), &cornerHinge);
    EXPECT_TRUE(QFileInfo::exists(test::SaveScreenshot(*form, "generalfiltereditorform")));

    Child<QToolButton>("btnVise")->click();
    EXPECT_EQ(rowHeight(), 18);
}

TEST_F(FilterForm, ScriptPickShowsTheSetUpsListsAndReturnsTheFocusedItem)
{
    // The script pick lists the program-wide catalogue's piece items.
    for (const Item* item : items.list) {
        TProviderData shown;
        const_cast<Item*>(item)->ProvideData(shown);
        // `col2` begins with the code, which is four characters long for each of these items, so
        // the cut gives "S900" for the set.
        TPotDataHandle entry = test::Item(Komadni, shown.Naziv, shown.col2.substr(0, 4));
        entry->data->fDPKSExtraData.Dobavljac = shown.Dob;
        entry->data->fDPKSExtraData.Proizvodjac = shown.Proiz;
        entry->data->fDPKSExtraData.Category = shown.Cat;
        entry->data->fDPKSExtraData.Subcategory = shown.SubCat;
        // The two flags carry over what `kind` says in the test items: one entry is a set, one an
        // accessory and the other three neither.
        entry->data->IsSetP = item == &hingeSet;
        entry->data->Acessories = item == &plate;
        test::AddItem(entry);
    }
    auto& categories = test::AddGroup<TPotCategory>(PotrosniData().DPKS().Categoryes(), 20, "Šarke");
    test::AddGroup(categories.SubCategoryList(), 201, "Ravne");
    test::AddGroup(categories.SubCategoryList(), 202, "Kutne");
    TFilterSetup setup = NewFilterSetup();
    // A category fixed by the set-up is shown but locked, while the sub-category stays free
    // because none is given.
    setup.Kategorija = 20;
    setup.UseDobavljac = false;

    bool inspected = false;
    // GetPotrosniFiltered returns only after its window is closed, so the checks are queued
    // beforehand and run from the window's own event loop.
    QTimer::singleShot(0, [&] {
        auto* window = ShownForm();
        ASSERT_NE(window, nullptr);
        // Lets the fixture's helpers, which search under `form`, work on the window that the pick
        // has opened.
        form = window;
        EXPECT_FALSE(Child<QComboBox>("cbDobavljac")->isVisible());
        QComboBox* category = Child<QComboBox>("cbKategorija");
        EXPECT_EQ(category->currentText(), "Šarke");
        EXPECT_FALSE(category->isEnabled());
        QComboBox* sub = Child<QComboBox>("cbPodKategorija");
        EXPECT_TRUE(sub->isEnabled());
        EXPECT_EQ(sub->currentText(), "Sve");
        EXPECT_FALSE(Child<QWidget>("RadioPanel")->isVisible());
        EXPECT_FALSE(Child<QToolButton>("btnVise")->isVisible());
        EXPECT_EQ(window->width(), 450);
        // The handle is in category 21 and drops out; the set and the accessory stay in.
        EXPECT_EQ(Rows().size(), 4u);
        test::SaveScreenshot(*window, "generalfiltereditorform_script");
        // The name serves here in place of a code.
        window->DoSelect("Šarka set");
        // Set after the checks and tested once the pick returns, so an early return from the
        // lambda cannot pass unnoticed.
        inspected = true;
        Child<QPushButton>("btnPrihvati")->click();
    });
    EXPECT_EQ(GetPotrosniFiltered(setup), PotrosniData().GetDataBySifra("S900", Komadni));
    EXPECT_TRUE(inspected);

    QTimer::singleShot(0, [&] {
        form = ShownForm();
        ASSERT_NE(form, nullptr);
        form->DoSelect("Šarka set");
        // A row is selected before cancelling, so the null result comes from the button and not
        // from an empty selection.
        Child<QPushButton>("btnOdustani")->click();
    });
    EXPECT_EQ(GetPotrosniFiltered(setup), nullptr);
}

} // namespace
} // namespace kastro
