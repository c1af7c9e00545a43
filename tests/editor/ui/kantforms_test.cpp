// The edge bands of one board (dialog) and of the editor's selected boards (panel).
#include "editor/edgebands.h"
#include "editor/ui/kantform.h"
#include "editor/ui/kantiranjeedit.h"

#include "catalogues/mattex.h"
#include "catalogues/mattexlist.h"
#include "catalogues/potrosnidata.h"
#include "joints/boardedgeprocessing.h"
#include "joints/edgeprocessinglist.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/potrosni.h"
#include "tests/support/hardware.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// A catalogue of two edge bands, two edge processings, and a cabinet to put boards in.
class EdgeBandBench : public testing::Test {
protected:
    EdgeBandBench()
    {
        // The catalogue and the processing list are shared by the whole program, so both are
        // emptied first. The tests count on the positions this gives: thin is 0 and thick 1,
        // Fazeta 0 and Radijus 1.
        PotrosniData().ClearAll();
        thin = test::AddItem(Duzni, test::Item(Duzni, "ABS", "A04"));
        thick = test::AddItem(Duzni, test::Item(Duzni, "ABS", "A2"));
        const_cast<TPotDataObj*>(thin.get())->data->debljina = 0.4;
        const_cast<TPotDataObj*>(thick.get())->data->debljina = 2;
        ListaObradaRuba.ClearAll();
        ListaObradaRuba.NewObrada("Fazeta");
        ListaObradaRuba.NewObrada("Radijus");
        cabinet.Initialize(0, 0, 0, 720, 600, 560, 18);
    }
    ~EdgeBandBench() override
    {
        // Empties the shared lists again, so that no entry reaches the next test. The cabinet and
        // the two references go only after this body.
        PotrosniData().ClearAll();
        ListaObradaRuba.ClearAll();
    }
    Tdaska* Board(TSmjerDaske orientation)
    {
        // The board is created under the fixture's cabinet, and no test deletes it.
        Tdaska* board = Tdaska::CreateDaska(&cabinet, 0, 0, 0, 700, 500, 18);
        board->SetSmjer(orientation);
        return board;
    }
    static void BandOn(Tdaska& board, int side, const TPotDataRef& item)
    {
        // Goes through the list directly, not through a form, so a test can prepare a board before
        // any form reads it.
        SwitchBandSide(*board.Potrosni(), side, item, true);
    }

    TPotDataRef thin, thick;
    TElement cabinet;
};

TEST_F(EdgeBandBench, SwitchingASideOffRemovesItsBandAndOnCreatesOne)
{
    Tdaska* side = Board(VertBok);
    BandOn(*side, 1, thick);
    Tpotrosni& list = *side->Potrosni();
    // Counted with the band already on: switching off must take away exactly one entry, and
    // switching on again must bring the count back here.
    const int before = list.Count();
    TKantForm form;
    // The form gets the list itself and works on it: each click below shows in the list at once,
    // with no accepting step.
    form.Setup(&list, side->Smjer(), "Bok");
    // A standing side board: its right side above.
    ASSERT_EQ(form.BandBoxes[bpAbove]->property("Tag").toInt(), 1);
    EXPECT_TRUE(form.BandBoxes[bpAbove]->isChecked());
    EXPECT_EQ(form.BandLists[bpAbove]->currentIndex(), 1);
    EXPECT_TRUE(form.BandLists[bpAbove]->isEnabled());

    // click() also emits clicked(), as a user's press does; setChecked() would emit only
    // toggled().
    form.BandBoxes[bpAbove]->click();
    EXPECT_EQ(list.GetTraka(1), nullptr);
    EXPECT_EQ(list.GetDefault(1), nullptr);
    EXPECT_EQ(list.Count(), before - 1);
    EXPECT_FALSE(form.BandLists[bpAbove]->isEnabled());

    // The list can be set in code while it is disabled. The click then takes the band chosen
    // there, thin at 0, not the thick one the side had before.
    form.BandLists[bpAbove]->setCurrentIndex(0);
    form.BandBoxes[bpAbove]->click();
    ASSERT_NE(list.GetTraka(1), nullptr);
    EXPECT_EQ(list.GetTraka(1)->Data(), thin.get());
    EXPECT_TRUE(BandSideOn(list, 1));
    EXPECT_EQ(list.Count(), before);

    // Another band in the enabled list keeps the side on.
    form.BandLists[bpAbove]->setCurrentIndex(1);
    // Qt emits activated() only for a user's choice, not for setCurrentIndex(), so the test emits
    // it itself.
    emit form.BandLists[bpAbove]->activated(1);
    EXPECT_EQ(list.GetTraka(1)->Data(), thick.get());
    EXPECT_TRUE(BandSideOn(list, 1));
}

TEST_F(EdgeBandBench, LyingBoardEdgesAndAListWithoutABoard)
{
    Tdaska* bottom = Board(Horiz);
    BandOn(*bottom, 3, thin);
    // Right is the edge that a lying board shows above, so the form must find Radijus, position 1,
    // at bpAbove.
    ObradaRuba(*bottom).SetObrada(TObradaRuba::Right, ListaObradaRuba.getObrada(1));
    TKantForm form;
    form.Setup(bottom->Potrosni(), Horiz, "Dno");
    // The Tag holds the board side that a place stands for, and it depends on the orientation:
    // above is side 3 here, but side 1 on a standing side board.
    EXPECT_EQ(form.BandBoxes[bpAbove]->property("Tag").toInt(), 3);
    EXPECT_EQ(form.BandBoxes[bpBelow]->property("Tag").toInt(), 2);
    EXPECT_TRUE(form.BandBoxes[bpAbove]->isChecked());
    EXPECT_TRUE(form.EdgeBoxes[bpAbove]->isChecked());
    EXPECT_EQ(form.EdgeLists[bpAbove]->currentIndex(), 1);

    form.EdgeBoxes[bpAbove]->click();
    EXPECT_EQ(ObradaRuba(*bottom).GetObrada(TObradaRuba::Right), nullptr);
    // Nothing was chosen in this place's list, so switching it on sets the first processing,
    // Fazeta. Left on the form is the Bottom edge of a lying board.
    form.EdgeBoxes[bpLeft]->click();
    EXPECT_EQ(ObradaRuba(*bottom).GetObrada(TObradaRuba::Bottom), ListaObradaRuba.getObrada(0));
    form.show();
    EXPECT_TRUE(SaveScreenshot(form, "kantform.png"));

    // A role's hardware list belongs to no board: the edge page stays off.
    Tpotrosni roleList;
    TKantForm roleForm;
    roleForm.Setup(&roleList, VertFront, "Fronta");
    for (int p = 0; p < 4; ++p) {
        EXPECT_FALSE(roleForm.EdgeBoxes[std::size_t(p)]->isChecked());
        EXPECT_FALSE(roleForm.EdgeBoxes[std::size_t(p)]->isEnabled());
        EXPECT_FALSE(roleForm.EdgeLists[std::size_t(p)]->isEnabled());
    }
}

TEST_F(EdgeBandBench, UnlistedBandSelectsNothingAndGoreOffersNoSide)
{
    Tdaska* front = Board(VertFront);
    // Made without AddItem, so the catalogue does not hold it. The list has no row to select and
    // shows -1, while the box still follows the board and is checked.
    const TPotDataRef stray = TPotDataRef(test::Item(Duzni, "Stray", "S1"));
    BandOn(*front, 0, stray);
    TKantForm form;
    form.Setup(front->Potrosni(), VertFront, "Fronta");
    EXPECT_EQ(form.BandLists[bpBelow]->currentIndex(), -1);
    EXPECT_TRUE(form.BandBoxes[bpBelow]->isChecked());

    // The same form is set up a second time: the places enabled for VertFront must be switched off
    // again, even though side 0 still has its band.
    form.Setup(front->Potrosni(), Gore, "Gore");
    for (int p = 0; p < 4; ++p) {
        EXPECT_FALSE(form.BandBoxes[std::size_t(p)]->isEnabled()) << p;
        EXPECT_FALSE(form.EdgeBoxes[std::size_t(p)]->isEnabled()) << p;
    }
    TKantiranjeEdit panel;
    Tdaska* lying = Board(Gore);
    panel.SetList({lying});
    EXPECT_FALSE(panel.chkArray[0]->isEnabled());
}

TEST_F(EdgeBandBench, PanelDisablesForMixedOrientations)
{
    TKantiranjeEdit panel;
    // One place means different sides on these two boards, above being side 1 on the standing one
    // and 3 on the lying one, so a single box could not stand for both.
    panel.SetList({Board(VertBok), Board(Horiz)});
    for (int p = 0; p < 4; ++p) {
        EXPECT_FALSE(panel.chkArray[std::size_t(p)]->isEnabled());
        EXPECT_FALSE(panel.cbArray[std::size_t(p)]->isEnabled());
    }
    // The cabinet is an element but no board, so it is left out and the panel has nothing to edit.
    panel.SetList({&cabinet});
    EXPECT_FALSE(panel.chkArray[0]->isEnabled());
    EXPECT_TRUE(panel.Boards().empty());
}

TEST_F(EdgeBandBench, PanelGreysASideOnForSomeAndAClickSwitchesAllOn)
{
    Tdaska* a = Board(VertBok);
    Tdaska* b = Board(VertBok);
    Tdaska* c = Board(VertBok);
    BandOn(*a, 0, thick);
    BandOn(*b, 0, thick);
    // Two decors of the catalogue, named there: the panel names them, not their keys.
    Materijali().Clear();
    // An empty material takes position 0, so that oak lands on 1, the index given to b's band
    // below.
    Materijali().Add(new TMatTex(""));
    auto* oak = new TMatTex("");
    oak->Materijal().Naziv = "Hrast";
    oak->SetUID("6bacdb356cab4f0e9d2e5b6c7a8f9e01");
    Materijali().Add(oak);
    b->Potrosni()->GetTraka(0)->SetMatindex(1);
    int changes = 0;
    TKantiranjeEdit panel;
    // Set before SetList, so the final count of 1 also shows that loading the boards reports no
    // change.
    panel.OnChange = [&changes](TKantiranjeEdit&) { ++changes; };
    panel.SetList({a, b, c});
    // Side 0 (left) of a standing side board is below.
    QCheckBox* box = panel.chkArray[bpBelow];
    QComboBox* list = panel.cbArray[bpBelow];
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    // The boards that have the band agree on thick, so its position 1 is shown although c has
    // none.
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_FALSE(list->property("AllSame").toBool()) << "a board without the band";
    EXPECT_TRUE(list->font().italic());
    EXPECT_TRUE(panel.matLabArray[bpBelow]->font().italic());
    EXPECT_TRUE(panel.matLabArray[bpBelow]->toolTip().contains("Hrast"));
    EXPECT_FALSE(panel.matLabArray[bpBelow]->text().contains("6bacdb"));
    panel.show();
    EXPECT_TRUE(SaveScreenshot(panel, "kantiranjeedit.png"));

    // One click on the half-checked box gives c the band shown in the list and keeps it on a and
    // b. Three boards are touched, but OnChange is called once.
    box->click();
    EXPECT_EQ(box->checkState(), Qt::Checked);
    for (Tdaska* board : {a, b, c}) {
        ASSERT_NE(board->Potrosni()->GetTraka(0), nullptr);
        EXPECT_EQ(board->Potrosni()->GetTraka(0)->Data(), thick.get());
        EXPECT_TRUE(BandSideOn(*board->Potrosni(), 0));
    }
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_TRUE(list->property("AllSame").toBool());
    EXPECT_EQ(changes, 1);
    // The fixture's destructor does not empty the materials, so the test does it here.
    Materijali().Clear();
}

} // namespace
} // namespace kastro
