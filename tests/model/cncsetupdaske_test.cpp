// A board's CNC set-up: oversize, produced thickness, their records and what the
// board reads of them (cutting sizes, thickness, do-not-drill).
#include "foundation/defaultdata.h"
#include "model/boardmaterials.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/element.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Builds one layer of the produced thickness. The part comes from MakeNewPart in a unique_ptr and
// is released into Add, so it is filled in before the hand-over. The default material of -1 stands
// for a layer without one and must survive saving as -1.
void AddLayer(TProizvedenaDebljina& produced, float thickness, int material = -1)
{
    std::unique_ptr<TDioZaProivodnjuDebljine> layer = produced.MakeNewPart();
    layer->SetDebljina(thickness);
    layer->SetMaterijal(material);
    produced.Add(layer.release());
}

TEST(CncSetupDaske, OversizeTakesValuesOnlyWhileEnabled)
{
    TNadmjera oversize;
    oversize.SetOversizeX(5);
    // The setter drops a value given while the oversize is disabled; enabling later does not bring
    // the 5 back, so it is set again below.
    EXPECT_EQ(oversize.OversizeX(), 0);
    oversize.SetEnabled(true);
    oversize.SetOversizeX(5);
    oversize.SetOversizeY(-2);
    EXPECT_EQ(oversize.OversizeX(), 5);
    // A negative oversize is not taken: -2 leaves the value at 0.
    EXPECT_EQ(oversize.OversizeY(), 0);
    EXPECT_FALSE(oversize.IsDefault());

    // Disabled oversizes compare equal whatever their values.
    TNadmjera other;
    EXPECT_FALSE(oversize.Equals(&other));
    oversize.SetEnabled(false);
    EXPECT_TRUE(oversize.Equals(&other));
}

TEST(CncSetupDaske, RecordRoundTripAndCopy)
{
    // Layers name their material by UID and name in files.
    TBoardMaterials& catalogue = BoardMaterials();
    catalogue.Uid = [](int index) { return "uid" + std::to_string(index); };
    catalogue.Name = [](int index) { return "mat" + std::to_string(index); };
    catalogue.IndexOfUid = [](const std::string& uid) { return uid == "uid4" ? 4 : -1; };

    TCncSetupDaske setup;
    EXPECT_TRUE(setup.IsDefault());
    setup.Rotirana = true;
    setup.Mirror = true;
    setup.NestingTopSide = ntsONE;
    setup.NestingDoNotDrill = true;
    setup.Oversize().SetEnabled(true);
    setup.Oversize().SetOversizeY(3);
    TProizvedenaDebljina& produced = setup.GetProizvedenaDebljina();
    produced.SetEnabled(true);
    AddLayer(produced, 16, 4);
    AddLayer(produced, 2);
    EXPECT_FALSE(setup.IsDefault());
    EXPECT_FLOAT_EQ(produced.GetDebljina(), 18);

    TCncSetupDaske read;
    read.LoadFromString(setup.SaveToString());
    EXPECT_TRUE(read.Equals(&setup));
    // This getter returns a pointer that may be null, unlike GetProizvedenaDebljina, which returns
    // a reference, so it is asserted before the layers are read.
    ASSERT_NE(read.ProizvedenaDebljina(), nullptr);
    EXPECT_EQ(read.ProizvedenaDebljina()->getPart(0)->GetMaterijal(), 4);
    EXPECT_EQ(read.ProizvedenaDebljina()->getPart(1)->GetMaterijal(), -1);
    EXPECT_FLOAT_EQ(read.Oversize().OversizeY(), 3);

    TCncSetupDaske copy;
    // The copy starts with a split list that the source lacks, to show that Kopiraj drops it
    // instead of leaving it behind.
    copy.SetSplitList(std::make_unique<TChildrenList>());
    copy.Kopiraj(setup);
    EXPECT_EQ(copy.SplitList(), nullptr);
    EXPECT_TRUE(copy.Equals(&setup));
    copy.Rotirana180 = true;  // not compared
    EXPECT_TRUE(copy.Equals(&setup));
    // Changing the second layer from 2 to 3 in the copy alone makes the two differ, so the layers
    // are copied and not shared.
    copy.GetProizvedenaDebljina().getPart(1)->SetDebljina(3);
    EXPECT_FALSE(copy.Equals(&setup));
    copy.SetProizvedenaDebljina(nullptr);
    EXPECT_FALSE(copy.ImafProizvedenaDebljina());
    EXPECT_FALSE(copy.Equals(&setup));
    EXPECT_FALSE(copy.Equals(nullptr));
    // The catalogue is global; emptying it keeps these lookups from reaching later tests.
    catalogue = {};
}

TEST(CncSetupDaske, BoardReadsCuttingSizesThicknessAndDrilling)
{
    TElement element;
    Tdaska* board = Tdaska::CreateDaska(&element, 0, 0, 0, 700, 300, 18);
    EXPECT_FALSE(board->HasCncSetupDaske());
    EXPECT_FALSE(board->NestingDoNotDrill());

    // The defaults raise small sizes when the set-up has no oversize.
    const TnadmjeraDasaka saved = ProgramDefaults.NadmjeraDaske;
    // The width of 300 is below the minimum of 400 and is raised to 450; the length of 700 is
    // above it and stays.
    ProgramDefaults.NadmjeraDaske = {true, 0, 400, 450};
    EXPECT_FLOAT_EQ(board->GetCutWidth(), 450);
    EXPECT_FLOAT_EQ(board->GetCutLength(), 700);
    ProgramDefaults.NadmjeraDaske.PovecajNa = 400;  // not above the minimum: unused
    EXPECT_FLOAT_EQ(board->GetCutWidth(), 300);

    TCncSetupDaske& setup = board->CncSetupDaske();
    // An enabled oversize is added to the board's own sizes, X to the width and Y to the length:
    // 300 + 4 and 700 + 6.
    setup.Oversize().SetEnabled(true);
    setup.Oversize().SetOversizeX(4);
    setup.Oversize().SetOversizeY(6);
    EXPECT_FLOAT_EQ(board->GetCutWidth(), 304);
    EXPECT_FLOAT_EQ(board->GetCutLength(), 706);
    ProgramDefaults.NadmjeraDaske = saved;

    // An enabled produced thickness with layers is the board's thickness.
    AddLayer(setup.GetProizvedenaDebljina(), 19);
    AddLayer(setup.GetProizvedenaDebljina(), 19);
    // The two layers already add up to 38, but the produced thickness is still disabled, so the
    // board keeps its own 18.
    EXPECT_DOUBLE_EQ(board->GetDebljina(), 18);
    setup.GetProizvedenaDebljina().SetEnabled(true);
    EXPECT_DOUBLE_EQ(board->GetDebljina(), 38);
    board->SetDebljina(25);  // the produced thickness wins
    EXPECT_DOUBLE_EQ(board->GetDebljina(), 38);

    setup.NestingDoNotDrill = true;
    EXPECT_TRUE(board->NestingDoNotDrill());
    bool found = false;
    // Formulas reach the same flag by name. The found flag starts false so that the lookup itself
    // has to set it.
    EXPECT_EQ(board->GetOutVarValue("nestnodrill", found), 1);
    EXPECT_TRUE(found);

    std::unique_ptr<TUndoable> copy = board->NapraviDuplikat();
    EXPECT_TRUE(static_cast<Tdaska&>(*copy).HasCncSetupDaske());
    EXPECT_TRUE(static_cast<Tdaska&>(*copy).Equals(board));
    // Taking the set-up off the board leaves the duplicate with its own, and the two no longer
    // compare equal.
    board->SetCncSetupDaske(nullptr);
    EXPECT_FALSE(board->HasCncSetupDaske());
    EXPECT_FALSE(static_cast<Tdaska&>(*copy).Equals(board));
}

} // namespace
} // namespace kastro
