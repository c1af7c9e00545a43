// Hardware groups: the groups file, an element's selection of groups, deleting an
// item, and item and group names after a language switch.
#include "tests/catalogues/potrosnifiles_fixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace kastro {
namespace {

// Piece items A ("Šarka", code S1), B (also "Šarka") and C ("Noga", S2); a band of
// code S1; group G1 lists all three and an unknown item, G2 is empty.
class PotrosniGroups : public test::PotrosniFolderFixture {
protected:
    PotrosniGroups()
    {
        Write(Catalogue() / "Okovi.kmx", R"(<Potrosni FILE="Okovi">
  <PotItem Tip="1" Naziv="Šarka" oznakaP="S1"><Dodatno OznId="{A}"/></PotItem>
  <PotItem Tip="1" Naziv="Šarka" oznakaP="S9"><Dodatno OznId="{B}"/></PotItem>
  <PotItem Tip="1" Naziv="Noga" oznakaP="S2"><Dodatno OznId="{C}"/></PotItem>
</Potrosni>)");
        Write(Catalogue() / "Trake.kmx",
              R"(<Trake FILE="Trake"><PotItem Tip="0" Naziv="Traka" oznakaP="S1"/></Trake>)");
        // The groups file holds cases that loading must cope with: an OSTALO node between the
        // groups, a reference {X} that matches no item, and a group without entries or FTIP.
        Write(Catalogue() / "GrupePotrosnog.dat", R"(<LISTAGRUPA>
  <GRUPA NAZIV="Sve" UID="{G1}" FTIP="2"><DATA UID="{A}"/><DATA UID="{B}"/><DATA UID="{C}"/><DATA UID="{X}"/></GRUPA>
  <OSTALO NAZIV="x"/>
  <GRUPA NAZIV="Prazna" UID="{G2}"/>
</LISTAGRUPA>)");
    }

    // Flattens a group into "name=GUID " pairs in list order, so one string comparison checks
    // members, names and order together. The last pair also ends in a space.
    static std::string Entries(const TGrupaPostrosnog& group)
    {
        std::string text;
        for (int i = 0; i < group.Count(); ++i)
            text += group.Text(i) + "=" + group.GetPotrosniGrupe(i)->GUID() + " ";
        return text;
    }
};

TEST_F(PotrosniGroups, AGroupKeepsOneItemPerNameAndOnlyKnownItems)
{
    auto catalogue = Load();
    const TListaGrupaPotrosnog& groups = catalogue->ListaGrupaPotrosnog();
    ASSERT_EQ(groups.Count(), 2);
    EXPECT_EQ(groups.Text(0), "Sve");
    EXPECT_EQ(groups.Text(1), "Prazna");
    // Four references shrink to two: {X} is unknown, and {B} has the same name as {A}, which came
    // first. The result is in name order, not in the order of the file.
    EXPECT_EQ(Entries(*groups.GetGrupa(0)), "Noga={C} Šarka={A} ");
    EXPECT_EQ(groups.GetGrupa(0)->TipGrupe, 2);
    EXPECT_EQ(groups.GetGrupaByUid("{G2}"), groups.GetGrupa(1));
    EXPECT_EQ(groups.GetGrupaByUid("-1"), nullptr);
    EXPECT_EQ(groups.GetGrupaByUid(""), nullptr);
    EXPECT_EQ(groups.GetGrupa(2), nullptr);
}

TEST_F(PotrosniGroups, AnElementsSelectionRefersToCatalogueGroupsByUid)
{
    // The selection below is built with nullptr, so the global catalogue is its only route to the
    // groups.
    SetPotrosniData(Load());
    TListaGrupaPotrosnog& groups = PotrosniData().ListaGrupaPotrosnog();
    {
        pugi::xml_document project;
        // Of the four nodes only {G2} resolves. {NEMA} matches no group, the third node has no
        // attribute, and "-1" is not the UID of a group.
        project.load_string(R"(<E><GRP GRPUID="{G2}"/><GRP GRPUID="{NEMA}"/><GRP/><GRP GRPUID="-1"/></E>)");
        TListaGrupaPotrosnog selection(nullptr);
        selection.LoadUIDGrupe(project.first_child());
        ASSERT_EQ(selection.Count(), 1);
        // The pointers are compared, not the names: the selection must refer to the catalogue's
        // own group and not to a copy.
        EXPECT_EQ(selection.GetGrupa(0), groups.GetGrupa(1));
        pugi::xml_document saved;
        pugi::xml_node node = saved.append_child("E");
        selection.SpremiUIDGrupe(node);
        EXPECT_EQ(std::string(node.child("GRP").attribute("GRPUID").value()), "{G2}");
        EXPECT_EQ(std::distance(node.children().begin(), node.children().end()), 1);
    }
    // The selection never frees the catalogue's groups.
    ASSERT_EQ(groups.Count(), 2);
    EXPECT_EQ(groups.GetGrupa(1)->NazivGrupe(), "Prazna");
    // Clears the global catalogue so that later tests do not find this one.
    SetPotrosniData(nullptr);
}

TEST_F(PotrosniGroups, ADeletedItemLeavesEveryGroupAndTheNextGroupsFile)
{
    auto catalogue = Load();
    TListaGrupaPotrosnog& groups = catalogue->ListaGrupaPotrosnog();
    TPotDataObj* hinge = catalogue->GetDataByGUID("{A}", Komadni);
    // The hinge also goes into the empty group, so the deletion has two groups to reach.
    groups.GetGrupa(1)->AddNewPotrosni(hinge);
    // Obrisi takes the pointer by reference and nulls it, so the caller does not keep a dangling
    // one.
    catalogue->Obrisi(hinge);
    EXPECT_EQ(hinge, nullptr);
    EXPECT_EQ(catalogue->GetDataByGUID("{A}", Komadni), nullptr);
    // {B} does not return in place of {A}, although the name is free again: it was dropped when
    // the file was loaded.
    EXPECT_EQ(Entries(*groups.GetGrupa(0)), "Noga={C} ");
    EXPECT_EQ(groups.GetGrupa(1)->Count(), 0);
    groups.SpremiGrupe();
    EXPECT_EQ(Read(Catalogue() / "GrupePotrosnog.dat").find("{A}"), std::string::npos);
    // A second catalogue read from disk shows the same group, because the saved file holds only
    // what the group had in memory.
    EXPECT_EQ(Entries(*Load()->ListaGrupaPotrosnog().GetGrupa(0)), "Noga={C} ");
}

TEST_F(PotrosniGroups, NamesFollowTheLanguageAndFallBackToTheStoredOnes)
{
    test::HardwareLanguages languages(program);
    // Items are keyed by code and groups by UID. The gaps exercise the fallbacks: English has no
    // line for {G2}, and Deutsch has neither S1 nor a groups file.
    languages.Write("English", "Potrosni", "S1=Hinge\nS2=Leg\n");
    languages.Write("English", "GrupePotrosnog", "{G1}=Everything\n");
    languages.Write("Deutsch", "Potrosni", "S2=Fuß\n");
    auto catalogue = Load();
    test::HardwareLanguages::Settle();
    TListaGrupaPotrosnog& groups = catalogue->ListaGrupaPotrosnog();

    test::HardwareLanguages::Switch(*catalogue, "English");
    test::HardwareLanguages::Settle();
    EXPECT_EQ(catalogue->GetDataByGUID("{A}", Komadni)->GetNaziv(), "Hinge");
    // The band shares the code S1 with item {A}, so this catches a translation that goes by code
    // alone.
    EXPECT_EQ(catalogue->GetData(Duzni, 0)->GetNaziv(), "Traka") << "bands keep their stored names";
    EXPECT_EQ(groups.Text(0), "Everything");
    EXPECT_EQ(groups.GetGrupa(0)->GetNazivGrupe(), "Everything");
    EXPECT_EQ(groups.Text(1), "Prazna") << "a group missing from the file";
    // The group is sorted again by the displayed names: Hinge comes before Leg, where the stored
    // names put Noga before Šarka.
    EXPECT_EQ(Entries(*groups.GetGrupa(0)), "Hinge={A} Leg={C} ");

    test::HardwareLanguages::Switch(*catalogue, "Deutsch");
    test::HardwareLanguages::Settle();
    // Falls back to the stored name, not to the Hinge left from the previous language.
    EXPECT_EQ(catalogue->GetDataByGUID("{A}", Komadni)->GetNaziv(), "Šarka");
    EXPECT_EQ(groups.Text(0), "Sve") << "no group file for the language";
    EXPECT_EQ(Entries(*groups.GetGrupa(0)), "Fuß={C} Šarka={A} ");
}

} // namespace
} // namespace kastro
