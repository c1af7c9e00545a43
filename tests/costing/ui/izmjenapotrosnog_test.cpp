/*
 * Checks the window that lists the consumable articles of several elements and replaces one
 * article by another. Fill gathers the pieces into one row per article with summed quantities, and
 * a double click on a row asks ChooseArticle for the replacement and writes it to the elements.
 * The tests put a lambda in place of that choice, so no dialog opens. The article catalogue is
 * program-wide, so it is emptied before and after, with the elements confined to an inner block
 * that ends first.
 */
#include "costing/ui/izmjenapotrosnog.h"

#include "model/element.h"
#include "model/holder.h"
#include "support/hardware.h"
#include "support/screenshot.h"

#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(IzmjenaPotrosnogForm, ListsPiecesAndReplacesAnArticle)
{
    PotrosniData().ClearAll();
    const TPotDataRef hinge = test::AddItem(Komadni, test::Item(Komadni, "Sarka", "S1"));
    const TPotDataRef other = test::AddItem(Komadni, test::Item(Komadni, "Sarka 2", "S2"));
    {
        TElement a, b;
        // Two pieces of the same article in each of two elements: the grid must show one row with
        // 2 + 2 = 4.
        for (TElement* e : {&a, &b}) {
            auto piece = std::make_unique<TKomadni>(hinge);
            piece->SetKolicina(2);
            e->Potrosni()->Add(std::move(piece));
        }
        auto extra = std::make_unique<TKomadni>(other);
        extra->SetKolicina(1);
        b.Potrosni()->Add(std::move(extra));
        TIzmjenaPotrosnogForm form;
        form.Fill({&a, &b});
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_NE(form.findChild<QTableWidget*>("StringGrid1"), nullptr);
        ASSERT_EQ(form.StringGrid1->rowCount(), 2);
        EXPECT_EQ(form.StringGrid1->item(0, 0)->text(), "Sarka");
        EXPECT_EQ(form.StringGrid1->item(0, 1)->text(), "4.00");
        EXPECT_EQ(form.StringGrid1->item(0, 2)->text(), "S1");
        EXPECT_TRUE(SaveScreenshot(form, "izmjenapotrosnog.png"));

        // Stands in for the user's choice: the article comes back through the reference, and true
        // means it was accepted.
        form.ChooseArticle = [&](TPotDataObj*& item, float&) {
            item = const_cast<TPotDataObj*>(other.get());
            return true;
        };
        form.StringGrid1->setCurrentCell(0, 0);
        form.StringGrid1DblClick();
        // The replaced pieces now have the same article as the extra one, so the two rows merge: 4
        // + 1 = 5.
        ASSERT_EQ(form.StringGrid1->rowCount(), 1);
        EXPECT_EQ(form.StringGrid1->item(0, 0)->text(), "Sarka 2");
        EXPECT_EQ(form.StringGrid1->item(0, 1)->text(), "5.00");
    }
    PotrosniData().ClearAll();
}

// A replacement in a project's elements is a change of the project: closing it asks to save.
TEST(IzmjenaPotrosnogForm, AReplacementLeavesTheProjectUnsaved)
{
    PotrosniData().ClearAll();
    const TPotDataRef hinge = test::AddItem(Komadni, test::Item(Komadni, "Sarka", "S1"));
    const TPotDataRef other = test::AddItem(Komadni, test::Item(Komadni, "Sarka 2", "S2"));
    {
        auto project = TElementHolder::CreateZaRucniUnos();
        auto* cabinet = new TElement();
        cabinet->Initialize(0, 0, 0, 720, 600, 560, 18);
        auto piece = std::make_unique<TKomadni>(hinge);
        piece->SetKolicina(2);
        cabinet->Potrosni()->Add(std::move(piece));
        project->DodajElement(cabinet, true);
        // Set after the element is added, so that only the replacement can clear it.
        project->Saved = true;
        TIzmjenaPotrosnogForm form;
        form.Fill({cabinet});
        form.ChooseArticle = [&](TPotDataObj*& item, float&) {
            // Returns the article the row already has; accepting it must not mark the project as
            // changed.
            item = const_cast<TPotDataObj*>(hinge.get());
            return true;
        };
        form.StringGrid1->setCurrentCell(0, 0);
        form.StringGrid1DblClick();
        EXPECT_TRUE(project->Saved) << "the same article again changes nothing";
        form.ChooseArticle = [&](TPotDataObj*& item, float&) {
            item = const_cast<TPotDataObj*>(other.get());
            return true;
        };
        // The current cell is still the one set above, so the same row is replaced, this time by a
        // different article.
        form.StringGrid1DblClick();
        EXPECT_EQ(form.StringGrid1->item(0, 0)->text(), "Sarka 2");
        EXPECT_FALSE(project->Saved);
    }
    PotrosniData().ClearAll();
}

} // namespace
} // namespace kastro
