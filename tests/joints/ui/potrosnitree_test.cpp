/*
 * Builds a tree widget from the hardware lists of a store and checks its nodes, deletion,
 * refreshing and lookup by position. The fixture puts one piece and one band into the catalogue,
 * refers to them from list 2 of the active store and then fills the tree, so the steps depend on
 * each other in that order. Nodes carry pointers to the lists, pieces and bands they show, which
 * the tests compare with the store's own. The catalogue and the edit selection are global and are
 * reset after each test.
 */
#include "joints/ui/potrosnitree.h"
#include "tests/support/hardware.h"

#include "foundation/ui/screenshot.h"
#include "joints/defaulthardware.h"
#include "catalogues/potrosnidata.h"
#include "model/potrosni.h"

#include <QFileInfo>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kastro {
namespace {

class PotrosniTree : public ::testing::Test {
protected:
    PotrosniTree()
    {
        PotrosniData().ClearAll();
        TPotDataHandle hinge = test::Item();
        hinge->SetGUID("{P1}");
        hinge->data->fnaziv = "Sarka";
        test::AddItem(Komadni, hinge);
        TPotDataHandle band = test::Item();
        band->SetGUID("{B1}");
        band->data->fnaziv = "ABS 2";
        band->data->TipDuznog = 1;
        test::AddItem(Duzni, band);

        store.SetActivPotrosni(0);
        // This pointer only borrows the list; the store keeps it.
        list = store.TPoActiv().TekPotrosni[2].get();
        list->AddKomadniByOznaka(RefOf(PotrosniData().GetDataByGUID("{P1}", Komadni)), 2, 0);
        // The sides are filled left, front, right, back, while the tree has to show front, back,
        // left, right. The order shown thus cannot come from the order of filling.
        for (int side : {rtLijeva, rtPrednja, rtDesna, rtZadnja}) {
            list->SetTraka(side, RefOf(PotrosniData().GetDataByGUID("{B1}", Duzni)));
            list->GetTraka(side)->SetStranica(side, true);
        }
        // The selected index decides which entry's items may be deleted, so the tests work on
        // entry 2.
        PotrosniEditSelection().SelectedIndex = 2;
        tree.resize(320, 480);
        FillPotrosniTree(tree);
    }
    ~PotrosniTree() override
    {
        PotrosniEditSelection() = {};
        PotrosniData().ClearAll();
    }
    // The node is looked up afresh on each call, so no test holds on to a child across a deletion
    // or a refresh.
    QTreeWidgetItem* Entry(int index) const { return tree.topLevelItem(0)->child(index); }

    // The store is declared before the tree and so outlives it, as the tree's nodes point into the
    // store.
    TDefinicijaPotrosnog store;
    Tpotrosni* list = nullptr;
    QTreeWidget tree;
};

TEST_F(PotrosniTree, RootEntriesPiecesAndBandsInTheirOrder)
{
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), "Potrosni materijal");
    ASSERT_EQ(root->childCount(), int(store.TPoActiv().TekPotrosni.size()));
    EXPECT_EQ(PotrosniNodeOf(Entry(2)).List, list);
    EXPECT_EQ(Entry(2)->text(0).toStdString(), store.TPoActiv().TNazZaPotPoDaskama[2]);

    ASSERT_EQ(Entry(2)->childCount(), 2);
    QTreeWidgetItem* piece = Entry(2)->child(0);
    // The text is the article's name followed by its quantity, here the 2 given when the piece was
    // added.
    EXPECT_EQ(piece->text(0), "Sarka 2");
    EXPECT_NE(PotrosniNodeOf(piece).Piece, nullptr);
    QTreeWidgetItem* kant = Entry(2)->child(1);
    EXPECT_EQ(kant->text(0).toStdString(), "KANT " + list->GetKantiranjeOznaka());
    // The node that groups the bands carries no list, unlike an entry, so it cannot be mistaken
    // for one.
    EXPECT_EQ(PotrosniNodeOf(kant).List, nullptr);
    ASSERT_EQ(kant->childCount(), 4);
    const std::array<int, 4> order = {rtPrednja, rtZadnja, rtLijeva, rtDesna};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(PotrosniNodeOf(kant->child(i)).Band, list->GetTraka(order[std::size_t(i)])) << i;
    EXPECT_EQ(Entry(0)->childCount(), 0);
    EXPECT_TRUE(Entry(0)->isExpanded());

    tree.show();
    EXPECT_TRUE(QFileInfo::exists(test::SaveScreenshot(tree, "potrosnitree")));
}

TEST_F(PotrosniTree, DeletingAPieceOrTheSelectedEntrysItems)
{
    QTreeWidgetItem* piece = Entry(2)->child(0);
    EXPECT_TRUE(IsPotrosniNodeDeletable(piece));
    EXPECT_TRUE(IsPotrosniNodeDeletable(Entry(2)));
    EXPECT_FALSE(IsPotrosniNodeDeletable(Entry(1))) << "not the selected entry";
    EXPECT_FALSE(IsPotrosniNodeDeletable(Entry(2)->child(1))) << "the KANT node";
    EXPECT_FALSE(IsPotrosniNodeDeletable(nullptr));

    const int before = list->Count();
    tree.setCurrentItem(piece);
    DeleteSelectedPotrosniNode(tree, Entry(2));
    EXPECT_EQ(list->Count(), before - 1);
    EXPECT_EQ(Entry(2)->childCount(), 1);

    // With the entry itself current, the deletion empties the whole list, bands included. The
    // entry node stays but can no longer be deleted, since nothing is left under it.
    tree.setCurrentItem(Entry(2));
    DeleteSelectedPotrosniNode(tree, nullptr);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(Entry(2)->childCount(), 0);
    EXPECT_FALSE(IsPotrosniNodeDeletable(Entry(2)));

    // The list is changed directly here, and the refresh is what brings the node's children in
    // line with it.
    list->AddKomadniByOznaka(RefOf(PotrosniData().GetDataByGUID("{P1}", Komadni)), 1, 0);
    RefreshPotrosniNode(*Entry(2), nullptr);
    ASSERT_EQ(Entry(2)->childCount(), 1);
    EXPECT_EQ(Entry(2)->child(0)->text(0), "Sarka 1");
}

TEST_F(PotrosniTree, NodeAtAPositionOnlyWithASelection)
{
    // The tree is shown so that its rows are laid out and have rectangles to aim at.
    tree.show();
    const QRect row = tree.visualItemRect(Entry(2));
    tree.setCurrentItem(nullptr);
    EXPECT_EQ(GetTreeNodeAtPos(tree, row.center().x(), row.center().y()), nullptr);
    tree.setCurrentItem(Entry(0));
    // The selection only enables the lookup: entry 0 is current, yet the node under the position,
    // entry 2, is returned. Below the last row the answer is null.
    EXPECT_EQ(GetTreeNodeAtPos(tree, row.center().x(), row.center().y()), Entry(2));
    EXPECT_EQ(GetTreeNodeAtPos(tree, 5, 2000), nullptr);
}

} // namespace
} // namespace kastro
