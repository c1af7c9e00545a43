// Evaluating a joint macro: the hole groups, rows, saw cuts and pockets its sections
// make on the board or its partner and where they go, edge processing, nested macros,
// hardware with its models, and counts that must not hang a run.
#include "joints/boardedgeprocessing.h"
#include "tests/support/hardware.h"
#include "joints/edgeprocessinglist.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/jointmacroeval.h"
#include "joints/makro.h"
#include "joints/rasporedkinds.h"
#include "joints/sectionholder.h"
#include "joints/sectionkinds.h"
#include "joints/spoj.h"
#include "catalogues/potrosnidata.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/tree_test_support.h"
#include "model/treegeometry.h"
#include "render/originmarkers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kastro {
namespace {

using test::Board;
using Lines = std::vector<std::string>;

// Lists the board's groups in list order, which in these tests is the order the sections made
// them. The pointers are the list's own, so the result has to be taken again after ClearGrupe.
std::vector<TgrupaRupa*> Groups(Tdaska& board)
{
    std::vector<TgrupaRupa*> groups;
    TGrupaList& list = ListaRupa(board);
    for (int i = 0; i < list.GetCount(); ++i)
        groups.push_back(list.GetGrupa(i));
    return groups;
}

// A left side and a bottom standing on it in a 600 x 720 x 560 carcass, joined with
// the side as the joint's first object.
struct MacroEvaluation : ::testing::Test {
    MacroEvaluation()
    {
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        joint = Tspoj::CreateFromObj(&element, left, bottom);
    }
    // The first macro read from the lines, evaluated for the side and the bottom.
    void Evaluate(const Lines& macro)
    {
        // Loading replaces the macro's sections, so the holder is fetched after it.
        joint->Makro1().LoadMakro(macro);
        EvaluateJointMacro(joint->Makro1(), *joint->Makro1().Sections(), *left, bottom);
    }
    TsectionHolder& Holder() { return *joint->Makro1().Sections(); }

    // Members are initialised in the order of declaration. The element must come before the two
    // boards, which are added to it, and the joint is made last, in the constructor's body.
    TElement element;
    Tdaska* left = Board(element, VertBok, 0, 0, 0, 720, 560);
    Tdaska* bottom = Board(element, Horiz, 18, 0, 0, 564, 560);
    Tspoj* joint = nullptr;
};

TEST_F(MacroEvaluation, GroupCountsMakeGroupsAndTheHolesWhoseDiameterIsSet)
{
    // GB=0 makes no group, and -1 makes a group without holes. With GB=3 three hole lines are
    // read, but RF2=0 skips the second, so hole 1 of the group comes from the keys numbered 3:
    // diameter 5, Y 64, depth 13.
    Evaluate({"[GRUPA1]", "GB=0", "[GRUPA2]", "GB=-1", "GN=Empty", "[GRUPA3]", "GB=3", "GN=Dowels", "GX=9", "GY=50",
              "RF1=8", "RX1=0", "RY1=0", "RD1=12", "RF2=0", "RF3=5", "RX3=0", "RY3=64", "RD3=13"});
    const std::vector<TgrupaRupa*> groups = Groups(*left);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->Name(), "Empty");
    EXPECT_EQ(groups[0]->GetCount(), 0);
    TgrupaRupa& dowels = *groups[1];
    ASSERT_EQ(dowels.GetCount(), 2);
    EXPECT_FLOAT_EQ(dowels.GetRupa(0)->GetFI(), 8);
    EXPECT_FLOAT_EQ(dowels.GetRupa(1)->GetFI(), 5);
    EXPECT_FLOAT_EQ(dowels.GetRupa(1)->Fy, 64);
    EXPECT_FLOAT_EQ(dowels.GetRupa(1)->GetZ(), 13);
    EXPECT_EQ(dowels.PXF(), "9");
    EXPECT_EQ(dowels.PYF(), "50");
    for (const TgrupaRupa* group : groups) {
        EXPECT_EQ(group->FCreator, crMacro);
        // The holder is recorded as creator, and it lists the same groups, so clearing the macro
        // can find what it made.
        EXPECT_EQ(group->FCreatorObj, &Holder());
        EXPECT_FALSE(group->fLoading);
    }
    EXPECT_EQ(Holder().AddedList().size(), 2u);
}

TEST_F(MacroEvaluation, HugeCountsStopAtTheLastKeyThatCanMakeSomething)
{
    // The count asks for two billion holes, but no key above number 2 exists. The loop has to end
    // there, or the test would not finish in reasonable time.
    Evaluate({"[GRUPA1]", "GB=2000000000", "RF1=8", "RF2=8"});
    ASSERT_EQ(Groups(*left).size(), 1u);
    EXPECT_EQ(Groups(*left)[0]->GetCount(), 2);
}

TEST_F(MacroEvaluation, CountsRoundHalvesToEven)
{
    struct Case {
        const char* count;
        int holes;
    };
    // 2.5 and 3.5 are both ties and go to the even 2 and 4; rounding halves up would give 3 for
    // the first. 2.4 is no tie and simply goes down.
    for (const Case c : {Case{"2.5", 2}, Case{"3.5", 4}, Case{"2.4", 2}}) {
        SCOPED_TRACE(c.count);
        // The groups of the case before are removed, so that index 0 is the group made in this
        // one.
        ListaRupa(*left).ClearGrupe();
        Evaluate({"[RASTER1]", std::string("GB=") + c.count, "GF=5", "GR=32"});
        ASSERT_EQ(Groups(*left).size(), 1u);
        EXPECT_EQ(Groups(*left)[0]->GetCount(), c.holes);
    }
}

TEST_F(MacroEvaluation, SawCutsAndPocketsNeedNoCountButRowsNeedADiameter)
{
    // The saw cut and the pocket have no GB and are made all the same. The row has a count of 5
    // but no GF, so it makes no group and two remain.
    Evaluate({"[PILA1]", "GN=Utor", "PX=100", "PY=0", "PSP=4", "GD=8", "[POCKET1]", "GH=50", "GW=20", "GD=5",
              "[RASTER1]", "GB=5"});
    const std::vector<TgrupaRupa*> groups = Groups(*left);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->Raspored()->Tip, rtPila);
    EXPECT_EQ(groups[0]->Name(), "Utor");
    const auto& saw = static_cast<TrasporedPila&>(*groups[0]->Raspored());
    // Index 2 reads back PX and index 4 reads back PSP.
    EXPECT_EQ(saw.GetByIndex(2), 100);
    EXPECT_EQ(saw.GetByIndex(4), 4);
    EXPECT_EQ(groups[1]->Raspored()->Tip, rtPocket);
    // A section without GN gets a default name after its kind.
    EXPECT_EQ(groups[1]->Name(), "Pocket");
    EXPECT_EQ(static_cast<TrasporedPocket&>(*groups[1]->Raspored()).GetNumLength(), 50);
}

TEST_F(MacroEvaluation, DrillAnglesTiltOnlyOnTheFacesAndGsiTurnsToTheOppositeFace)
{
    struct Case {
        const char* kind;
        int face;
        bool tilted;
    };
    for (const Case c : {Case{"GRUPA", 0, true}, Case{"GRUPA", 2, false}, Case{"RASTER", 1, true},
                         Case{"RASTER", 3, false}, Case{"PILA", 0, true}, Case{"PILA", 4, false}}) {
        SCOPED_TRACE(std::string(c.kind) + " face " + std::to_string(c.face));
        ListaRupa(*left).ClearGrupe();
        // One set of keys serves all three kinds: RF1 gives the plain group its hole, GF gives the
        // row its diameter.
        Evaluate({std::string("[") + c.kind + "1]", "GB=1", "GF=5", "RF1=5", "GAA=15",
                  "GS=" + std::to_string(c.face)});
        ASSERT_EQ(Groups(*left).size(), 1u);
        // The angle of 15 is taken on planes 0 and 1 and dropped on the edges, where the group is
        // still made.
        EXPECT_EQ(Groups(*left)[0]->FdrillAngle, c.tilted ? 15 : 0);
        EXPECT_EQ(Groups(*left)[0]->Plane(), c.face);
    }
    ListaRupa(*left).ClearGrupe();
    // GSI=1 turns plane 4 into 5, the other side of the same pair.
    Evaluate({"[GRUPA1]", "GB=-1", "GS=4", "GSI=1"});
    EXPECT_EQ(Groups(*left)[0]->Plane(), 5);
}

TEST_F(MacroEvaluation, SectionKeysSeeTheSectionsOwnLinesTheMacrosAndMenuChoices)
{
    // B is 10 * 2 = 20 and the section's own D is 5, so GX gives 25. GY takes the 3 behind the
    // menu's RESULTKut. GK shows that the angle is kept to three decimals: 1/3 becomes 0.333.
    Evaluate({"[VARIJABLE]", "A=10", "[FORMULE]", "B=A*2", "[MENU1]", "MENUNAME=Kut", "RESULTKut=3", "[GRUPA1]",
              "GB=-1", "D=5", "GX=B+D", "GY=RESULTKut", "GK=1/3"});
    ASSERT_EQ(Groups(*left).size(), 1u);
    EXPECT_EQ(Groups(*left)[0]->GetByIndex(0), 25);
    EXPECT_EQ(Groups(*left)[0]->GetByIndex(1), 3);
    EXPECT_FLOAT_EQ(float(static_cast<TrasporedFree&>(*Groups(*left)[0]->Raspored()).GetNumAngle()), 0.333f);
}

TEST_F(MacroEvaluation, PartnerPositionsAreUsedAsGivenUnlessThePartnerIsTurned)
{
    // Two boards facing the viewer; the partner stands at the origin of the board.
    Tdaska* board = Board(element, VertFront, 0, 0, 0, 720, 600);
    Tdaska* partner = Board(element, VertFront, 0, 0, 0, 720, 600);
    Tspoj* pair = Tspoj::CreateFromObj(&element, board, partner);
    // J=1 sends the group to the partner; the positions are still written for the board.
    pair->Makro1().LoadMakro(Lines{"[GRUPA1]", "J=1", "GB=1", "GX=100", "GY=40", "GK=10", "RF1=8"});
    const auto evaluate = [&] {
        ListaRupa(*partner).ClearGrupe();
        // Called again before each evaluation, since the partner is turned between the two.
        pair->GetDelta();
        EvaluateJointMacro(pair->Makro1(), *pair->Makro1().Sections(), *board, partner);
        EXPECT_TRUE(Groups(*board).empty());
        // Using at makes the test fail with an exception, not read past the end, when the partner
        // got no group.
        return Groups(*partner).at(0);
    };
    const TgrupaRupa* same = evaluate();
    EXPECT_EQ(same->GetByIndex(0), 100);
    EXPECT_EQ(same->GetByIndex(1), 40);

    // Only the angle changes, so any difference in the numbers comes from the turn.
    partner->SetKut(2, 90);
    const TgrupaRupa* turned = evaluate();
    // The point given in the board's frame is the same point seen from the partner.
    Vec3f world{turned->GetByIndex(0), turned->GetByIndex(1), 0};
    // The board stands at the origin, so absolute coordinates equal those in its own frame and
    // must come back as GX and GY. The comparison allows for rounding in the rotation.
    LocalToAbsoluteMm(partner, world);
    EXPECT_NEAR(world.x, 100, 1e-3);
    EXPECT_NEAR(world.y, 40, 1e-3);
    // The group's own angle takes up the partner's turn: 10 becomes 100.
    EXPECT_NEAR(static_cast<TrasporedFree&>(*turned->Raspored()).GetNumAngle(), 10 + 90, 1e-3);
}

TEST_F(MacroEvaluation, PartnerSectionsNeedAPartnerBoard)
{
    joint->Makro1().LoadMakro(Lines{"[GRUPA1]", "J=1", "GB=-1", "[GRUPA2]", "J=2", "GB=-1"});
    // The element is a valid object but not a board, so it cannot take holes. The section is
    // skipped and does not fall back to the left board.
    EvaluateJointMacro(joint->Makro1(), *joint->Makro1().Sections(), *left, &element);
    EXPECT_TRUE(Groups(*left).empty());
    EvaluateJointMacro(joint->Makro1(), *joint->Makro1().Sections(), *left, bottom);
    EXPECT_TRUE(Groups(*left).empty());
    // Only the section with J=1 made a group; J=2 makes none even with a board as partner.
    EXPECT_EQ(Groups(*bottom).size(), 1u);
}

TEST_F(MacroEvaluation, EdgeProcessingSetsOnlyTheSwitchedSides)
{
    // This list is shared by the whole program, so it is emptied here and again at the end to keep
    // the tests apart.
    ListaObradaRuba.ClearAll();
    Tobrada* a = ListaObradaRuba.NewObrada("A");
    a->Id = 5;
    ObradaRuba(*left).SetObrada(TObradaRuba::Top, a);
    ObradaRuba(*left).SetObrada(TObradaRuba::Right, a);
    // The switch decides whether a side is touched, the id what it gets. Left is on with 5 and
    // gets A. Top is on with 0 and loses its processing. Right is off and keeps A despite its id
    // of 0. Bottom is on, but no processing has id 77, so it has none.
    Evaluate({"[OBRADARUBA1]", "RUBLEFT=1", "IDLEFT=5", "RUBTOP=1", "IDTOP=0", "RUBRIGHT=0", "IDRIGHT=0",
              "RUBBOTTOM=1", "IDBOTTOM=77"});
    const TObradaRuba& sides = ObradaRuba(*left);
    EXPECT_EQ(sides.GetObrada(TObradaRuba::Left), a);
    EXPECT_EQ(sides.GetObrada(TObradaRuba::Top), nullptr);
    EXPECT_EQ(sides.GetObrada(TObradaRuba::Right), a);
    EXPECT_EQ(sides.GetObrada(TObradaRuba::Bottom), nullptr);
    ListaObradaRuba.ClearAll();
}

// A [MAKRO] section whose nested macro makes one empty group per run.
struct NestedMacro : MacroEvaluation {
    // Loads a macro without sections and adds the section by hand, with the given lines as its
    // variables. The nested group section has GB=-1, which makes exactly one group, so counting
    // the board's groups counts the runs.
    TSectionMakro& AddNested(const Lines& lines)
    {
        joint->Makro1().LoadMakro(Lines{"[VARIJABLE]"});
        auto& section = static_cast<TSectionMakro&>(*Holder().Add(NewSection(TSEMakro, &Holder())));
        section.Varijable().Lines = lines;
        TsectionHolder& nested = section.Makroi();
        nested.Add(NewSection(TSEGrupa, &nested))->Varijable().Lines = {"GB=-1", "GN=N"};
        return section;
    }
    // Evaluates the holder as it stands. Evaluate would load a macro first and lose the section
    // added by hand.
    void Run() { EvaluateJointMacro(joint->Makro1(), Holder(), *left, bottom); }
};

TEST_F(NestedMacro, MaSeesTheIndexOfTheStepBefore)
{
    TSectionMakro& section = AddNested({"MB=3", "INDEX=0", "MA=1-INDEX"});
    Run();
    // Step 1 sees INDEX 0 and runs; steps 2 and 3 see INDEX 1 and do not.
    EXPECT_EQ(Groups(*left).size(), 1u);
    // Steps that do not run leave INDEX alone; otherwise it would have gone on to 3.
    EXPECT_EQ(GetSectionVarText(section, "INDEX"), "1");
    // The creator is the nested macro's holder, not the outer one.
    EXPECT_EQ(Groups(*left)[0]->FCreatorObj, &section.Makroi());
}

TEST_F(NestedMacro, RepeatsAreBoundedAndIndexIsAddedWhenMissing)
{
    // No INDEX line is given, so it has to be added. The billion repeats asked for by MB stop at
    // 1000.
    TSectionMakro& section = AddNested({"MB=1000000000", "MA=1"});
    // With the nested sections gone the steps make no groups, and INDEX alone shows how many there
    // were.
    section.Makroi().ClearAll();
    Run();
    EXPECT_EQ(GetSectionVarText(section, "INDEX"), "1000");
}

// A catalogue with a plain piece and one that has a 3D model.
struct MacroHardware : MacroEvaluation {
    // The catalogue and the model loader are shared by the whole program. The loader is replaced
    // with one that returns an empty model for whatever it is asked, so no model file is needed
    // and the values a test reads from a model come from the macro.
    MacroHardware()
    {
        PotrosniData().ClearAll();
        test::AddItem(Komadni, Entry("Vijak", "V1", ""));
        test::AddItem(Komadni, Entry("Sarka", "S1", "sarka.3d1"));
        ModelServices().LoadFittingModel = [](const std::string&, const std::string&) {
            return std::make_unique<TSideRenderingObject>();
        };
    }
    // Restores the shared state, so that later tests see neither these entries nor the replaced
    // loader.
    ~MacroHardware() override
    {
        ModelServices().LoadFittingModel = {};
        PotrosniData().ClearAll();
    }
    // The GUID is built from the code, so entries with different codes are told apart. An empty
    // model name means a piece without a 3D model.
    static TPotDataHandle Entry(const std::string& name, const std::string& code, const std::string& model)
    {
        TPotDataHandle e = test::Item();
        e->data->fnaziv = name;
        e->data->oznakaP = code;
        e->SetGUID("{" + code + "}");
        e->data->fDPKSExtraData.ModelFile = model;
        return e;
    }
    // Returns the first piece with the code, or null when the object has none; items of other
    // types are passed over.
    TKomadni* Piece(TKastroObject& object, const std::string& code)
    {
        for (int i = 0; i < object.Potrosni()->Count(); ++i)
            if (auto* piece = dynamic_cast<TKomadni*>(object.Potrosni()->GetItem(i)); piece && piece->Sifra() == code)
                return piece;
        return nullptr;
    }
    // Loads the macro and runs a single pass of it. To run a further pass over the same sections,
    // call EvaluateMacroPass directly.
    void Pass(const Lines& macro, int pass)
    {
        joint->Makro1().LoadMakro(macro);
        EvaluateMacroPass(*joint->Makro1().Sections(), *left, bottom, pass);
    }
};

TEST_F(MacroHardware, PiecesGoToTheChosenSideWithTheCreatorOfThePass)
{
    // GB counts the steps, PP picks the piece line for each step, and PK gives the quantity. The
    // first section puts 4 of V1 on the left board and no S1, as PK2 is 0. The second has J=1 and
    // puts 2 on the bottom. The third has RT=1 and waits for pass 1.
    Pass({"[POTROSNI1]", "GB=2", "PP1=1", "PK1=4", "PS1=V1", "PP2=2", "PK2=0", "PS2=S1", "[POTROSNI2]", "J=1",
          "GB=1", "PP1=1", "PK1=2", "PS1=V1", "[POTROSNI3]", "RT=1", "GB=1", "PP1=1", "PK1=1", "PS1=S1"},
         0);
    ASSERT_NE(Piece(*left, "V1"), nullptr);
    EXPECT_EQ(Piece(*left, "V1")->Kolicina(), 4);
    EXPECT_EQ(Piece(*left, "V1")->Creator, 1);
    EXPECT_EQ(Piece(*left, "S1"), nullptr);
    EXPECT_EQ(Piece(*bottom, "V1")->Kolicina(), 2);

    // The creator is the pass plus one: pieces of pass 0 carry 1, those of pass 1 carry 2.
    EvaluateMacroPass(*joint->Makro1().Sections(), *left, bottom, 1);
    ASSERT_NE(Piece(*left, "S1"), nullptr);
    EXPECT_EQ(Piece(*left, "S1")->Creator, 2);
}

TEST_F(MacroHardware, APieceModelIsPlacedOnItsSide)
{
    // PP1=3 makes the only step read the keys numbered 3, so the number of a line need not be that
    // of the step.
    Pass({"[POTROSNI1]", "GB=1", "PP1=3", "PK3=1", "PS3=S1", "FX3=10", "FY3=20", "FZ3=-5", "FS3=2", "GSI3=1",
          "FZA3=30", "FYA3=45", "FXA3=0"},
         0);
    TKomadni* piece = Piece(*left, "S1");
    ASSERT_NE(piece, nullptr);
    TSideRenderingObject& model = *piece->Model3D();
    // FS3=2 is turned to the opposite side, 3, by GSI3=1.
    EXPECT_EQ(model.Side(), 3);
    EXPECT_TRUE(model.UsePlanes());
    EXPECT_EQ(model.DrillDirAsInt(), 4);
    // Offsets go from millimetres to metres: 10 becomes 0.01 and -5 becomes -0.005.
    EXPECT_FLOAT_EQ(model.ChildOffset().AsVector().x, 0.01f);
    EXPECT_FLOAT_EQ(model.ChildOffset().AsVector().z, -0.005f);
    // FZA sets the roll, FYA the turn and FXA the pitch.
    EXPECT_FLOAT_EQ(model.RollAngleValue(), 30);
    EXPECT_FLOAT_EQ(model.TurnAngleValue(), 45);
    EXPECT_FLOAT_EQ(model.PitchAngleValue(), 0);
}

// A piece of the same catalogue group that the board's builder or user put on it
// takes the place of the joint's piece (a drawer's chosen runner pair); pieces of
// other groups and the joint's own earlier pieces do not.
TEST_F(MacroHardware, AnOwnPieceOfTheGroupTakesThePlaceOfTheJointsPiece)
{
    TPotDataHandle chosen = Entry("Vodilica 450", "VO-450", ""), byDepth = Entry("Vodilica 400", "VO-400", "");
    // The shared group name is what makes one runner replace the other; V1 is not in that group.
    chosen->SetNazivGrupe("Vodilice");
    byDepth->SetNazivGrupe("Vodilice");
    test::AddItem(Komadni, chosen);
    test::AddItem(Komadni, byDepth);
    const Lines macro{"[POTROSNI1]", "GB=2", "PP1=1", "PK1=1", "PS1=VO-400", "PP2=2", "PK2=3", "PS2=V1"};
    Pass(macro, 0);
    // The second pass finds the VO-400 of the first one, which does not count as the board's own
    // choice, so the quantity grows from 1 to 2.
    Pass(macro, 0);
    ASSERT_NE(Piece(*left, "VO-400"), nullptr);
    EXPECT_EQ(Piece(*left, "VO-400")->Kolicina(), 2) << "the joint's own pieces add up";

    left->Potrosni()->ClearAll();
    // Added directly and not by a macro, so this piece counts as chosen for the board and keeps
    // the joint's VO-400 away.
    left->Potrosni()->AddKomadniByOznaka(chosen, 1, 0);
    Pass(macro, 0);
    EXPECT_EQ(Piece(*left, "VO-400"), nullptr);
    EXPECT_EQ(Piece(*left, "VO-450")->Kolicina(), 1);
    ASSERT_NE(Piece(*left, "V1"), nullptr);
    EXPECT_EQ(Piece(*left, "V1")->Kolicina(), 3) << "another group";
}

TEST_F(MacroHardware, CountsStopAfterTheLastPieceLineUnlessLineZeroIsHeld)
{
    Pass({"[POTROSNI1]", "GB=2000000000", "PP1=1", "PK1=1", "PS1=V1"}, 0);
    EXPECT_EQ(Piece(*left, "V1")->Kolicina(), 1);
    left->Potrosni()->ClearAll();
    Pass({"[POTROSNI1]", "GB=2000000000", "PK0=1", "PS0=V1"}, 0);
    EXPECT_EQ(Piece(*left, "V1")->Kolicina(), 10000);
}

} // namespace
} // namespace kastro
