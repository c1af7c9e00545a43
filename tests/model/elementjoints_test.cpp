// An element's joints, accessories, imported cut-outs and the copy steps other
// subsystems own, through the model services.
#include "foundation/folders.h"
#include "tests/support/hardware.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/recalcthread.h"
#include "support/kitchen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kastro {
namespace {

class ElementServices : public testing::Test {
protected:
    // The services are global and the tests' callbacks refer to their locals and the log, so they
    // are dropped before the next test.
    ~ElementServices() override { ModelServices() = {}; }
    std::vector<std::string> log;
};

// One board is enough for a joint; with none there is no request. MakeSpoj and MakeSpojSetVars
// turn a macro's name into a path under Makro in the program folder, while MakeSpojSetEditVars
// passes macro text through unchanged and says so in FromText.
TEST_F(ElementServices, JointsNeedAnObjectAndNameTheirMacroFiles)
{
    std::vector<TJointRequest> made;
    ModelServices().MakeJoint = [&](TElement&, const TJointRequest& r) { made.push_back(r); };
    TElement element;
    Tdaska* a = Tdaska::CreateDaska(&element, 0, 0, 0, 700, 500, 18);
    Tdaska* b = Tdaska::CreateDaska(&element, 0, 0, 0, 700, 500, 18);

    element.MakeSpoj(nullptr, nullptr, "A.mak", "B.mak");
    EXPECT_TRUE(made.empty());

    element.MakeSpoj(a, b, "Pod.mak", "Bok.mak");
    element.MakeSpojSetVars(a, nullptr, "Pod.mak", "", "1,2", "");
    element.MakeSpojSetEditVars(nullptr, b, "[macro 1]", "[macro 2]", false, true);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0].Macro1, ProgramFolder + "Makro/Pod.mak");
    EXPECT_EQ(made[0].Macro2, ProgramFolder + "Makro/Bok.mak");
    EXPECT_FALSE(made[0].FromText);
    EXPECT_EQ(made[1].Vars1, "1,2");
    EXPECT_EQ(made[2].Macro1, "[macro 1]");
    EXPECT_TRUE(made[2].FromText);
    EXPECT_TRUE(made[2].Edit2);
    EXPECT_FALSE(made[2].Edit1);
}

// The child alone has links and joints here, so a true GetImaMakro and a joint collected from the
// top show that both look below it. Deleting and killing each reach their service once, and
// DestroyLinks runs the joint macros after the kill.
TEST_F(ElementServices, DeletingAndCollectingJointsWalkTheTree)
{
    TModelServices& services = ModelServices();
    TElement top;
    auto* child = new TElement(&top);
    TFileWorker joint;
    services.DeleteJointsByMacro = [&](TElement&, const std::string& macro, TKastroObject* touching) {
        log.push_back("delete " + macro + (touching ? " touching" : ""));
    };
    services.KillLinks = [&](TElement&) { log.push_back("kill"); };
    services.RunJointMacros = [&](TElement&) { log.push_back("joints"); };
    services.HasLinks = [&](const TElement& e) { return &e == child; };
    services.AppendJoints = [&](TElement& e, std::vector<TFileWorker*>& list) {
        if (&e == child)
            list.push_back(&joint);
    };
    top.DeleteSpoj("Pod.mak", child);
    top.DestroyLinks();
    EXPECT_EQ(log, (std::vector<std::string>{"delete Pod.mak touching", "kill", "joints"}));
    EXPECT_TRUE(top.GetImaMakro());
    EXPECT_FALSE(TElement().GetImaMakro());
    std::vector<TFileWorker*> joints;
    top.CollectMacros(joints);
    EXPECT_EQ(joints, std::vector<TFileWorker*>{&joint});
}

TEST_F(ElementServices, HidingABoardOrAnElementRerunsTheElementsJointsAndTheCabinetsDrilling)
{
    TElement top;
    top.SetNaziv("K1");
    auto* drawer = new TElement(&top);
    drawer->SetNaziv("Ladica");
    Tdaska* board = Tdaska::CreateDaska(drawer, 0, 0, 0, 120, 480, 16);
    ModelServices().RunJointPreMacros = [&](TElement& e) { log.push_back("pre " + e.Naziv()); };
    ModelServices().RunJointMacros = [&](TElement& e) { log.push_back("joints " + e.Naziv()); };
    RecalcServices().Drill = [&](TKastroObject& e) { log.push_back("drill " + e.Naziv()); };
    // The order counts: pre-macros, then macros on Ladica, the element that holds the board, then
    // drilling once from the topmost, K1. Hiding the drawer itself gives the same list.
    const std::vector<std::string> rerun{"pre Ladica", "joints Ladica", "drill K1"};
    board->SetVisible(false);
    EXPECT_EQ(log, rerun);
    log.clear();
    drawer->SetVisible(false);
    EXPECT_EQ(log, rerun);
    log.clear();
    // An element being read is recalculated once reading ends.
    drawer->Loading = true;
    drawer->SetVisible(true);
    board->SetVisible(true);
    // The fixture clears the model services only, so this test itself drops the drill callback,
    // which refers to the fixture's log.
    RecalcServices() = {};
    EXPECT_TRUE(log.empty());
}

TEST_F(ElementServices, AccessoriesOfTheTree)
{
    const auto piece = [](const char* name, bool accessory, bool dummy) {
        auto data = test::Item();
        data->data->fnaziv = name;
        data->data->Acessories = accessory;
        data->data->Fdummy = dummy;
        return std::make_unique<TKomadni>(data);
    };
    TElement top;
    top.Potrosni()->Add(piece("Noga", true, false));
    top.Potrosni()->Add(piece("Vijak", false, false));
    top.Potrosni()->Add(piece("Prazno", true, true));
    Tdaska* board = Tdaska::CreateDaska(&top, 0, 0, 0, 700, 500, 18);
    board->Potrosni()->Add(piece("Nosac", true, false));
    auto* handle = new TElement(board);  // an element handle on the board
    handle->Potrosni()->Add(piece("Rucka", true, false));
    handle->Potrosni()->Add(piece("RuckaPrazno", true, true));
    auto* hidden = new TElement(&top);
    hidden->Potrosni()->Add(piece("Skriveno", true, false));
    hidden->SetVisible(false);

    // The walk gives an element's own pieces, then its boards' and those of elements on the
    // boards, and passes by the hidden element. Vijak is no accessory and stays out. Asking for
    // dummies adds Prazno, but RuckaPrazno on the handle is in neither list.
    const auto names = [&](bool dummies) {
        std::vector<TKomadni*> list;
        top.GetAccessoriesList(list, dummies);
        std::vector<std::string> out;
        for (TKomadni* k : list)
            out.push_back(k->Data()->GetNaziv());
        return out;
    };
    EXPECT_EQ(names(false), (std::vector<std::string>{"Noga", "Nosac", "Rucka"}));
    EXPECT_EQ(names(true), (std::vector<std::string>{"Noga", "Prazno", "Nosac", "Rucka"}));
}

TEST_F(ElementServices, AnImportedCutOutReachesTheFlatBoardsBelowIt)
{
    TElement top;
    Tdaska* worktop = Tdaska::CreateDaska(&top, 100, 850, 0, 1200, 600, 38);
    worktop->SetSmjer(Horiz);
    Tdaska* side = Tdaska::CreateDaska(&top, 0, 0, 0, 850, 600, 18);  // upright: never cut
    auto* sink = new TElement(&top);
    // In the worktop's frame the model lies at 400 - 100 = 300 along X and -100 along Z, in metres
    // 0.3 and -0.1. Adding the turned point's Z of 0.1 gives the expected 0.
    sink->Initialize(400, 850, -100, 200, 500, 400, 18);
    sink->SetKut(1, 90);
    ModelServices().ImportedCutOut = [&](const TElement& e) {
        return &e == sink ? std::optional<std::vector<Vec3f>>({{0.1f, 0, 0}}) : std::nullopt;
    };
    // Every board passes the fit test here, so the orientation alone decides: the side, left
    // upright, gets no points.
    ModelServices().BoardFitsInOpening = [](const Tdaska&, const TElement&) { return true; };

    top.GetRupaFromImp();
    ASSERT_EQ(worktop->RupaFromImp().size(), 1u);
    const Vec3f p = worktop->RupaFromImp()[0];
    // (0.1, 0, 0) turned by -90 degrees about Y is (0, 0, 0.1), then moved by the
    // model's place in the board: (0.3, -, -0.1).
    EXPECT_NEAR(p.x, 0.3f, 1e-6);
    EXPECT_NEAR(p.z, 0.0f, 1e-6);
    EXPECT_TRUE(side->RupaFromImp().empty());

    sink->SetVisible(false);
    // Emptied first, or the point from the first run could still be there and hide the result of
    // the second.
    worktop->SetRupaFromImp({});
    top.GetRupaFromImp(sink);
    EXPECT_TRUE(worktop->RupaFromImp().empty()) << "a hidden model cuts nothing";
}

TEST_F(ElementServices, CopiesHandTheirOtherPartsToTheirSubsystems)
{
    TModelServices& services = ModelServices();
    const auto record = [&](const char* what) {
        // The callback outlives the call that makes it, so what is copied into it; a reference
        // would point to a parameter that is gone.
        return [this, what](const TElement& source, TElement&) { log.push_back(what + (" " + source.Naziv())); };
    };
    services.CopyEvents = record("events");
    services.CopyDimensions = record("dimensions");
    services.CopyLinks = record("links");
    services.CopyHardwareGroups = record("groups");
    services.RelinkCopiedReferences = record("relink");
    TElement top;
    top.SetNaziv("K1");
    (new TElement(&top))->SetNaziv("Ladica");
    // Events are copied from the top down, before the rest; dimensions, links and groups go from
    // the inside out, the drawer's before the cabinet's. Relinking comes once, at the end, when
    // the copies of both elements exist to be referred to.
    std::unique_ptr<TElement> copy = top.DuplicateElement();
    EXPECT_EQ(log, (std::vector<std::string>{"events K1", "events Ladica", "dimensions Ladica", "links Ladica",
                                             "groups Ladica", "dimensions K1", "links K1", "groups K1", "relink K1"}));
}

} // namespace
} // namespace kastro
