// The hardware take-off and the price callbacks: band lengths per board and per cut
// piece with their oversize allowances, elements without bands, dummies, and the
// computed variables of an element.
#include "catalogues/mattexlist.h"
#include "costing/hardwaretakeoff.h"
#include "costing/izracuncijena.h"
#include "costing/takeoff.h"
#include "costing/takeoffservices.h"
#include "foundation/defaultdata.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/projectservices.h"
#include "model/potrosni.h"
#include "support/hardware.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// A 600 x 400 chipboard board of quantity 2 with one band on its left and front
// sides, and a hinge on it; bands of no thickness so that the cut size stays.
class HardwareTakeOffFixture : public testing::Test {
protected:
    // The program-wide defaults are copied before the body overwrites them, and the destructor
    // puts the copy back so that other tests are not affected.
    HardwareTakeOffFixture() : savedDefaults(ProgramDefaults)
    {
        ProgramDefaults = Tdefaultdata();
        PotrosniData().ClearAll();
        Materijali().Clear();
        // The order matters: decor index 0 becomes Iveral and 1 Plastika, and the tests refer to
        // them by these numbers.
        for (TTipmaterijala kind : {Iveral, Plastika}) {
            auto* material = new TMatTex("");
            material->Materijal().Tip = kind;
            Materijali().Add(material);
        }
        band = test::AddItem(Duzni, test::Item(Duzni, "ABS", "ABS"));
        hinge = test::AddItem(Komadni, test::Item(Komadni, "Sarka", "SAR"));
        board = Tdaska::CreateDaska(&element, 0, 0, 0, 600, 400, 18);
        board->SetTipDaske(0);
        board->StoreTexIndex(0);
        board->SetKolicina(2);
        Tpotrosni& hardware = *board->Potrosni();
        hardware.SetTraka(rtLijeva, band);
        TDuzni* item = hardware.GetTraka(rtLijeva);
        // One band item is marked for both sides and then also stored under the front side, so it
        // covers 600 + 400 = 1000 mm per board.
        item->SetStranica(rtLijeva, true);
        item->SetStranica(rtPrednja, true);
        hardware.PutTraka(rtPrednja, item);
        // Two hinges on a board of quantity 2 make 4 per element.
        hardware.AddKomadni(hinge->Index(), 2);
    }
    ~HardwareTakeOffFixture() override
    {
        Materijali().Clear();
        PotrosniData().ClearAll();
        ProgramDefaults = savedDefaults;
    }
    TDuzni& Band() { return *board->Potrosni()->GetTraka(rtLijeva); }

    Tdefaultdata savedDefaults;
    TElement element;
    Tdaska* board = nullptr;
    TPotDataRef band, hinge;
};

TEST_F(HardwareTakeOffFixture, BandLengthsCountOneOversizePerBoardOrPerCutPiece)
{
    // Three elements with two boards each make 6 boards of 1000 mm, hence 6000. With the oversize
    // on, the board-based way adds 30 once, giving 6030, while the piece-based way adds it for
    // both banded sides of all 6 pieces: 6000 + 6 x 2 x 30 = 6360.
    const struct {
        bool oversize;
        int perBoard, perPiece;
    } cases[] = {{false, 6000, 6000}, {true, 6030, 6360}};
    for (const auto& c : cases) {
        ProgramDefaults.NadmjeraTrake = {c.oversize, 30, 0, 0};
        TPotrosniUtrosak hardware;
        hardware.AddElement(&element, 3);
        ASSERT_EQ(hardware.DuzniList.size(), 1u);
        EXPECT_EQ(hardware.DuzniList[0]->DataRec.duzina, c.perBoard);
        // The band's width follows the board's thickness of 18.
        EXPECT_EQ(hardware.DuzniList[0]->DataRec.sirina, 18);
        ASSERT_EQ(hardware.KomadniList.size(), 1u);
        // 2 hinges x 2 boards x 3 elements.
        EXPECT_EQ(hardware.GetKomadniKomada(), 12);

        TUtrosak boards;
        boards.GenerirajPotroseno(&element, true, 3);
        ASSERT_EQ(boards.ListaPovrsina(0)->Count(), 1);
        EXPECT_EQ(boards.ListaPovrsina(0)->Povrsina(0)->Kom, 6);
        // Works from the finished cut list and replaces the band entry made by AddElement: there
        // is still one entry, and its length is not the sum of both ways.
        hardware.GenerirajPotrosniDuzniByTUtrosak(boards);
        ASSERT_EQ(hardware.DuzniList.size(), 1u);
        EXPECT_EQ(hardware.DuzniList[0]->DataRec.duzina, c.perPiece) << c.oversize;
    }
}

TEST_F(HardwareTakeOffFixture, SinksDropTheirBandsButKeepTheirFittings)
{
    element.TipElementa = Esudoper;
    TPotrosniUtrosak hardware;
    hardware.GenerirajPotroseno(&element);
    EXPECT_TRUE(hardware.DuzniList.empty());
    ASSERT_EQ(hardware.KomadniList.size(), 1u);
    // 2 hinges x 2 boards: the element type suppresses the bands alone.
    EXPECT_EQ(hardware.KomadniList[0]->GetPot(), 4);
}

TEST_F(HardwareTakeOffFixture, DummiesAndPlasticDecorsAddNothingAndUnknownDecorsCount)
{
    // The length is 1000 mm x 2 boards. Decor 1 is the plastic one and adds nothing, while 42 lies
    // beyond the two-entry list and still counts.
    const struct {
        bool dummy;
        int decor;
        int length;  // mm, 0 for no entry
    } cases[] = {{false, 0, 2000}, {true, 0, 0}, {false, 1, 0}, {false, 42, 2000}};
    for (const auto& c : cases) {
        // The reference gives only const access to the article, hence the cast. The flag sits in
        // the shared article and outlives the pass, so every case sets it anew.
        const_cast<TPotDataObj*>(band.get())->data->Fdummy = c.dummy;
        Band().SetMatindex(c.decor);
        TPotrosniUtrosak hardware;
        hardware.GenerirajPotroseno(&element);
        EXPECT_EQ(hardware.DuzniList.empty() ? 0 : hardware.DuzniList[0]->DataRec.duzina, c.length)
            << c.dummy << " decor " << c.decor;
    }
}

TEST_F(HardwareTakeOffFixture, ComputedVariablesOfAnElement)
{
    TIzracunCijena price;
    // Variable 11 is the board area in square metres, 0.6 x 0.4 x 2 = 0.48, the same figure as
    // PGetElementPovrsina gives below. An undefined number such as 99 gives 0 and no error.
    const struct {
        int variable;
        double value;
    } cases[] = {{6, 2.0}, {10, 4}, {11, 0.48}, {13, 0}, {14, 0}, {99, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(price.GetGlobalVarsValueProc(&element, c.variable), c.value, 1e-9) << c.variable;
    // The same variable asked of a board instead of an element gives 0, although this board has an
    // area.
    EXPECT_EQ(price.GetGlobalVarsValueProc(board, 11), 0);
    EXPECT_NEAR(price.PGetElementPovrsina(&element), 0.48, 1e-9);
    // The result is in metres: 2 x (0.6 + 0.4) = 2.0. Type 1 has no band here and gives 0.
    EXPECT_NEAR(price.PGeDuljinaTrakePoTipu(&element, 0), 2.0, 1e-9);
    EXPECT_EQ(price.PGeDuljinaTrakePoTipu(&element, 1), 0);
}

TEST_F(HardwareTakeOffFixture, StartUpHandsTheCallbacksToTheModel)
{
    InstallTakeOffServices();
    TModelServices& model = ModelServices();
    // All four callbacks must be set before the calls below, so the test stops here if one is
    // empty.
    ASSERT_TRUE(model.GlobalVarsValue && model.ElementPrice && model.EdgeBandTakeOff && model.ElementArea);
    EXPECT_NEAR(model.ElementArea(element), 0.48, 1e-9);
    EXPECT_NEAR(ProjectServices().ElementAreaFunc(element), 0.48, 1e-9);
    EXPECT_NEAR(model.EdgeBandTakeOff(element, 0, false), 2.0, 1e-9);
    EXPECT_NEAR(model.GlobalVarsValue(element, 10), 4, 1e-9);
    // The services are program-wide, so the callbacks are taken out again to keep later tests from
    // running with them.
    model.GlobalVarsValue = nullptr;
    model.ElementPrice = nullptr;
    model.EdgeBandTakeOff = nullptr;
    model.ElementArea = nullptr;
    ProjectServices().ElementAreaFunc = nullptr;
}

} // namespace
} // namespace kastro
