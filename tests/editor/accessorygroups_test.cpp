// An element's own accessory groups as its project file stored them: resolved in the
// program's catalogue, carried by copies and replacements, read again when the
// catalogue loses a group, and what makes a cabinet a target for building in.
#include "editor/accessories.h"

#include "catalogues/grupapotrosnog.h"
#include "catalogues/potrosnidata.h"
#include "model/element.h"
#include "model/modelservices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kastro {
namespace {

// These tests write accessory-group records into elements and check what the editor makes of them
// against a live catalogue. Record builds the text from group GUIDs, Store puts it in an element's
// KeptRecords, and AccessoryGroupsOf or BuildInTargets then resolves it. The catalogue is shared
// by the whole program, so the fixture empties it before and after each test and adds its two
// groups in between.
class StoredGroupsCatalogue : public testing::Test {
protected:
    StoredGroupsCatalogue()
    {
        PotrosniData().ClearAll();
        okovi = PotrosniData().ListaGrupaPotrosnog().NapraviNovuGrupu("Okovi");
        oprema = PotrosniData().ListaGrupaPotrosnog().NapraviNovuGrupu("Oprema");
    }
    ~StoredGroupsCatalogue() override
    {
        // A test may already have deleted one of the groups, so only those still in the list are
        // deleted here.
        for (TGrupaPostrosnog* group : {okovi, oprema})
            if (PotrosniData().ListaGrupaPotrosnog().IndexOf(group) >= 0)
                PotrosniData().ListaGrupaPotrosnog().ObrisiGrupu(group);
        PotrosniData().ClearAll();
    }
    // This replaces the whole KeptRecords list, so further records must be added after the call.
    static void Store(TElement& element, const std::string& record) { element.KeptRecords = {{"ACCGRP", record}}; }
    // Every record ends with one entry more than the groups passed in; two groups give three GRP
    // entries, of which two are expected to resolve.
    std::string Record(std::initializer_list<const TGrupaPostrosnog*> groups)
    {
        std::string text = "<ACCGRP>";
        for (const TGrupaPostrosnog* g : groups)
            text += "<GRP GRPUID=\"" + g->GUID() + "\"/>";
        return text + "<GRP GRPUID=\"{00000000-0000-0000-0000-000000000000}\"/></ACCGRP>";
    }

    TGrupaPostrosnog* okovi = nullptr;
    TGrupaPostrosnog* oprema = nullptr;
};

TEST_F(StoredGroupsCatalogue, AStoredSelectionMakesTheCabinetATargetAndFollowsItsCopies)
{
    TElement top;
    auto* plain = new TElement(&top);
    auto* withGroups = new TElement(&top);
    Store(*withGroups, Record({oprema, okovi}));
    EXPECT_EQ(AccessoryGroupsOf(*plain), nullptr) << "nothing stored";
    const TListaGrupaPotrosnog* groups = AccessoryGroupsOf(*withGroups);
    ASSERT_NE(groups, nullptr);
    ASSERT_EQ(groups->Count(), 2) << "the unknown group is left out";
    EXPECT_EQ(groups->GetGrupa(0), oprema) << "in stored order";
    EXPECT_EQ(groups->GetGrupa(1), okovi);
    EXPECT_EQ(BuildInTargets(top), std::vector<TElement*>{withGroups});

    const std::unique_ptr<TElement> copy = withGroups->DuplicateElement();
    ASSERT_NE(AccessoryGroupsOf(*copy), nullptr);
    EXPECT_EQ(AccessoryGroupsOf(*copy)->Count(), 2);
    // The plain element now has a record but no groups in it, so a stored record alone does not
    // make a target.
    Store(*plain, "<ACCGRP/>");
    EXPECT_TRUE(BuildInTargets(top) == std::vector<TElement*>{withGroups}) << "an empty selection offers nothing";
}

TEST_F(StoredGroupsCatalogue, AGroupDeletedFromTheCatalogueLeavesTheSelection)
{
    TElement cabinet;
    Store(cabinet, Record({okovi, oprema}));
    const TListaGrupaPotrosnog* before = AccessoryGroupsOf(cabinet);
    ASSERT_EQ(before->Count(), 2);
    PotrosniData().ListaGrupaPotrosnog().ObrisiGrupu(okovi);
    // The destructor still walks this pointer, and null keeps it from looking up the group just
    // deleted.
    okovi = nullptr;
    // The pointer stays the same while the contents change: the count drops from 2 to 1 and oprema
    // moves from index 1 to 0.
    const TListaGrupaPotrosnog* after = AccessoryGroupsOf(cabinet);
    EXPECT_EQ(after, before) << "the same list, read again";
    ASSERT_EQ(after->Count(), 1);
    EXPECT_EQ(after->GetGrupa(0), oprema);
}

TEST_F(StoredGroupsCatalogue, AReplacedElementTakesTheSourcesSelectionOrNone)
{
    RegisterAccessoryGroupCopy();
    TElement withOkovi, plain, target;
    Store(withOkovi, Record({okovi}));
    Store(target, Record({oprema}));
    // Added after Store, which would have overwritten it. The target now holds two records, and
    // only this one should remain after the replacement by plain.
    target.KeptRecords.emplace_back("ELIGHT", "<ELIGHT/>");
    target.Zamjeni(withOkovi);
    ASSERT_NE(AccessoryGroupsOf(target), nullptr);
    ASSERT_EQ(AccessoryGroupsOf(target)->Count(), 1);
    EXPECT_EQ(AccessoryGroupsOf(target)->GetGrupa(0), okovi);
    target.Zamjeni(plain);
    EXPECT_EQ(AccessoryGroupsOf(target), nullptr) << "a source without a selection leaves none behind";
    EXPECT_EQ(target.KeptRecords.size(), 1u) << "other kept records are not the groups' to touch";
    // The hook is shared state, so it is cleared to keep the copy out of later tests.
    ModelServices().CopyHardwareGroups = nullptr;
}

} // namespace
} // namespace kastro
