// Material replacement tables: pending replacements collected over an element tree,
// nearest-table rule, drawers, copies, unknown materials and a missing working list.

#include "joints/materialreplacement.h"

#include "catalogues/mattexlist.h"
#include "joints/jointservices.h"
#include "model/childelement.h"
#include "model/daska.h"
#include "model/element.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// The material catalogue and the published working list, AktivnaListaZamjena, are both global, so
// the fixture resets them to keep one test from reaching into the next.
class Replacement : public ::testing::Test {
protected:
    Replacement()
    {
        Materijali().Clear();
        // Replacement tables name materials by their keys.
        for (const char* name : {"Bijela", "Hrast", "Lesonit bijeli", "Lesonit hrast"}) {
            // Added in this order, the materials get the indexes 0 to 3 that the tests use as
            // colours: 1 is Hrast, 2 Lesonit bijeli and 3 Lesonit hrast.
            auto* m = new TMatTex("");
            m->Materijal().Naziv = name;
            m->SetUID(name);
            Materijali().Add(m);
        }
        top = std::make_unique<TElement>();
    }
    ~Replacement() override
    {
        // Has to run while top still lives: the working list belongs to its tables, and the global
        // pointer would otherwise be left dangling.
        tables().UnPrepare();
        Materijali().Clear();
    }

    static Tdaska* Board(TElement& owner, int type)
    {
        auto* board = new Tdaska(&owner);
        board->SetTipDaske(std::uint8_t(type));
        owner.AddDaska(board);
        return board;
    }
    // ZamjeneElementa makes the list on first use, whereas FindZamjeneElementa answers null for an
    // element that has none.
    TlistaZamjenaMaterijala& tables() { return ZamjeneElementa(*top); }
    static TZamjenaMaterijala& Table(TElement& element, std::vector<std::string> lines)
    {
        auto& table = ZamjeneElementa(element).Add(std::make_unique<TZamjenaMaterijala>());
        table.Lines = std::move(lines);
        return table;
    }
    // Gives the boards in the order they were collected, so a board hit by two tables appears
    // twice. The result is empty when no working list is published.
    std::vector<Tdaska*> Pending() const
    {
        std::vector<Tdaska*> boards;
        for (int i = 0; AktivnaListaZamjena && i < AktivnaListaZamjena->Count(); ++i)
            boards.push_back(AktivnaListaZamjena->GetZData(i).Daska);
        return boards;
    }

    std::unique_ptr<TElement> top;
};

TEST_F(Replacement, NewTableIsCarcassToBack)
{
    TZamjenaMaterijala table;
    EXPECT_EQ(table.MasterTip, 0);
    EXPECT_EQ(table.RepalceTip, 8);
    EXPECT_EQ(table.Naziv, "Zamjena Korpus -> Ledja");
}

TEST_F(Replacement, BackPanelsFollowTheCarcassAndChildrenWithoutTables)
{
    Board(*top, 0);
    Tdaska* back = Board(*top, 8);
    auto* drawer = new TElement(top.get());
    drawer->TipElementa = LA;
    Tdaska* drawerBack = Board(*drawer, 8);
    // The call below passes colour 1, Hrast, so the second line applies despite its lower-case key
    // and gives index 3.
    Table(*top, {"Bijela=Lesonit bijeli", "hrast=Lesonit hrast"});

    tables().Prepare();
    tables().NapraviZamjenu(0, 1, top.get());
    ASSERT_EQ(Pending(), (std::vector<Tdaska*>{back, drawerBack}));
    EXPECT_EQ(AktivnaListaZamjena->GetZData(0).NewBoja, 3) << "matched without regard to case";
    EXPECT_FALSE(AktivnaListaZamjena->GetZData(0).IsParentLadica);
    EXPECT_TRUE(AktivnaListaZamjena->GetZData(1).IsParentLadica);
    EXPECT_EQ(tables().Tablica(), tables().GetTablica(0));
}

TEST_F(Replacement, NoMatchNoUnknownNoWorkingList)
{
    Board(*top, 8);
    auto* child = new TElement(top.get());
    Board(*child, 8);
    Table(*top, {"Bijela=Nema takvog", "Hrast=Lesonit hrast"});

    tables().Prepare();
    tables().NapraviZamjenu(0, 0, top.get()); // the replacement is not in the catalogue
    tables().NapraviZamjenu(0, 2, top.get()); // no line names this material
    tables().NapraviZamjenu(5, 1, top.get()); // no table of this kind
    EXPECT_TRUE(Pending().empty());
    // After these three calls no table counts as the one used.
    EXPECT_EQ(tables().Tablica(), nullptr);

    tables().UnPrepare();
    EXPECT_EQ(AktivnaListaZamjena, nullptr);
    tables().NapraviZamjenu(0, 1, top.get()); // nowhere to write: nothing happens
}

TEST_F(Replacement, NearestTableHandlesItsBoardsAndTablesRunInOrder)
{
    Tdaska* back = Board(*top, 8);
    auto* child = new TElement(top.get());
    Tdaska* childBack = Board(*child, 8);
    auto* grandchild = new TElement(child);
    Tdaska* grandBack = Board(*grandchild, 8);
    Table(*top, {"Hrast=Lesonit hrast"});
    Table(*top, {"Hrast=Lesonit bijeli"});
    Table(*grandchild, {"Hrast=Lesonit bijeli"});
    ZamjeneElementa(*child); // a list without tables: its boards stay with the top

    tables().Prepare();
    tables().NapraviZamjenu(0, 1, top.get());
    // The first table of top collects back and childBack with colour 3, then the second collects
    // both again with colour 2, as an added entry and not in place of the first. The grandchild's
    // board is left to its own table, which runs last.
    const std::vector<Tdaska*> expected{back, childBack, back, childBack, grandBack};
    ASSERT_EQ(Pending(), expected);
    EXPECT_EQ(AktivnaListaZamjena->GetZData(0).NewBoja, 3);
    EXPECT_EQ(AktivnaListaZamjena->GetZData(2).NewBoja, 2);
    // Still top's own second table, although the grandchild's table ran after it.
    EXPECT_EQ(tables().Tablica(), tables().GetTablica(1));
}

TEST_F(Replacement, CopiesAndWorkingLists)
{
    Table(*top, {"A=B"}).Naziv = "Moja";
    TlistaZamjenaMaterijala copy;
    copy.Add(std::make_unique<TZamjenaMaterijala>());
    // Replaces the table already in copy, hence the count of 1, and points the new table's Parent
    // at the copying list. A null source, tried below, changes nothing.
    copy.Kopiraj(&tables());
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.GetTablica(0)->Naziv, "Moja");
    EXPECT_EQ(copy.GetTablica(0)->Parent, &copy);
    EXPECT_EQ(copy.GetTablica(0)->Lines, std::vector<std::string>{"A=B"});
    copy.Kopiraj(nullptr);
    EXPECT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.GetTablica(-1), nullptr);
    EXPECT_EQ(copy.GetTablica(1), nullptr);

    tables().Prepare();
    // One working list is published at a time: copy takes over from tables(), and its UnPrepare
    // leaves null instead of going back to the earlier list.
    copy.Prepare();
    copy.UnPrepare();
    EXPECT_EQ(AktivnaListaZamjena, nullptr);
    tables().Prepare();
    EXPECT_EQ(AktivnaListaZamjena, tables().DataListZaZamjenu());
    copy.UnPrepare();
    EXPECT_EQ(AktivnaListaZamjena, tables().DataListZaZamjenu()) << "another list's working list stays published";
}

TEST_F(Replacement, AnElementsListGoesWithIt)
{
    auto* child = new TElement(top.get());
    Table(*child, {"A=B"});
    ASSERT_NE(FindZamjeneElementa(*child), nullptr);
    delete child;
    // A new element may be given the address of the deleted one; a list still filed under that
    // address would then turn up here.
    auto other = std::make_unique<TElement>();
    EXPECT_EQ(FindZamjeneElementa(*other), nullptr);
}

TEST_F(Replacement, AnElementCopyTakesTheTablesOfItsSourceAndItsChildren)
{
    RegisterJointServices();
    Table(*top, {"A=B"}).Naziv = "Korpus";
    auto* child = new TElement(top.get());
    Table(*child, {"C=D"});
    TElement copy;
    // A table already in the target must not survive the copy; the count of 1 and the name
    // "Korpus" show that it was replaced.
    Table(copy, {"old=gone"});
    copy.Kopiraj(*top);
    ASSERT_NE(FindZamjeneElementa(copy), nullptr);
    ASSERT_EQ(FindZamjeneElementa(copy)->Count(), 1);
    EXPECT_EQ(FindZamjeneElementa(copy)->GetTablica(0)->Naziv, "Korpus");
    auto* copiedChild = dynamic_cast<TElement*>(copy.ElmList().Item(0));
    ASSERT_NE(copiedChild, nullptr);
    ASSERT_NE(FindZamjeneElementa(*copiedChild), nullptr);
    EXPECT_EQ(FindZamjeneElementa(*copiedChild)->GetTablica(0)->Lines, std::vector<std::string>{"C=D"});

    // A source without tables leaves the copy without any.
    TElement plain;
    copy.Kopiraj(plain);
    // The list itself stays and is only emptied, so the pointer can be followed.
    EXPECT_EQ(FindZamjeneElementa(copy)->Count(), 0);
}

} // namespace
} // namespace kastro
