// Automatic joint makers: the role-to-maker rule, the side table, the partner
// searches and placement tests, and the .KDS file.
#include "joints/makrospoj.h"
#include "model/modelservices.h"
#include "model/tree_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kastro {
namespace {

using test::Board;

struct Joined {
    TKastroObject* r1;
    TKastroObject* r2;
    std::string macro1, macro2;
};

// Records the joints the makers ask the cabinet for.
struct JointRecorder {
    JointRecorder()
    {
        // Swaps in a handler that only notes each request, so no joint is built while a recorder
        // lives. The lambda captures this, so the recorder must keep its address until the
        // destructor has put the former handler back.
        saved = ModelServices().MakeJoint;
        ModelServices().MakeJoint = [this](TElement&, const TJointRequest& r) {
            auto name = [](const std::string& path) { return std::filesystem::path(path).filename().string(); };
            joints.push_back({r.R1, r.R2, name(r.Macro1), name(r.Macro2)});
        };
    }
    ~JointRecorder() { ModelServices().MakeJoint = saved; }
    std::function<void(TElement&, const TJointRequest&)> saved;
    std::vector<Joined> joints;
};

// A side "BL" at the origin, 720 x 560 x 18, in a cabinet 600 wide.
struct JoinedCabinet {
    JoinedCabinet()
    {
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        bl->SetNaziv("BL");
    }
    // The member order matters: the initializer of bl already needs element, and recorder,
    // declared last, is destroyed first, so the handler is restored while the element still
    // exists. Both initializers run before the constructor body calls Initialize.
    TElement element;
    Tdaska* bl = Board(element, VertBok, 0, 0, 0, 720, 560);
    JointRecorder recorder;
};

TEST(AutomaticJoints, EachRoleGetsItsMaker)
{
    TpocetniSpojevi list;
    const char* const expected[] = {"TDinaPod", "TDinaPod", "TDinaPolica", "TDinaPolica", "TDinaOjacanje",
                                    "TDinaOjacanje", "TDinaFronta", "TDinaLedja", "TDinaLadica", "TDinaFronta",
                                    "TDinaVertP", "TDinaAutoAddSolo", "TDinaAutoAddSolo", "TDinaAutoAddSolo",
                                    "TDinaAutoAddSolo", "TDinaAutoAddSolo", "TDinaAutoAddSolo", "tMakroSpojCustom"};
    for (int role = 0; role <= 17; ++role) {
        tMakroSpojCustom* maker = list.NewDina(role);
        EXPECT_STREQ(maker->ClassName(), expected[role]) << role;
        EXPECT_EQ(maker->Prvadaska, role);
        // These roles start on side 4, where a board is joined without a partner; the others start
        // on side 0.
        const bool solo = role == 6 || role == 9 || (role >= 11 && role <= 16);
        EXPECT_EQ(maker->drugadaska, solo ? 4 : 0) << role;
    }
    EXPECT_EQ(list.GetMSpoj(18), nullptr);
    EXPECT_EQ(list.GetSpojeviDaske(30), nullptr);
    // Delete takes the maker out of its list, so the count falls from 18 to 17 and the maker of
    // role 1, also a TDinaPod, moves up to index 0.
    list.GetMSpoj(0)->Delete();
    EXPECT_EQ(list.Count(), 17);
    EXPECT_STREQ(list.GetMSpoj(0)->ClassName(), "TDinaPod");
}

TEST(AutomaticJoints, SideTableOffersTheRolesSides)
{
    using Sides = std::array<bool, kDinaSideCount>;
    // The columns are the side numbers given to DINASpoji: 0 is left, 1 is right and 4 is joining
    // alone, which all four patterns allow.
    const Sides leftRight{true, true, false, false, true}, all{true, true, true, true, true},
        solo{false, false, false, false, true}, topBottom{false, false, true, true, true};
    const Sides expected[kDinaRoleCount] = {leftRight, leftRight, leftRight, leftRight, leftRight, leftRight, solo,
                                            all,       leftRight, all,       topBottom, solo,      solo,      solo,
                                            solo,      solo,      solo};
    for (int role = 0; role < kDinaRoleCount; ++role)
        EXPECT_EQ(DinaSideTable()[std::size_t(role)], expected[role]) << role;
}

TEST(AutomaticJoints, BottomJoinsTheSideOnlyWithinTheOffset)
{
    struct Case {
        double x;
        bool joined;
    };
    // BL covers X 0 to 18, so with an offset of 2 the bottom may start from 18 to 20, both ends
    // included. At 21 the gap is 3, and at 17 the bottom would cut 1 into the side.
    for (const Case c : {Case{19, true}, Case{18, true}, Case{20, true}, Case{21, false}, Case{17, false}}) {
        SCOPED_TRACE(c.x);
        JoinedCabinet cab;
        TpocetniSpojevi list;
        tMakroSpojCustom* pod = list.NewDina(0);
        pod->Offset = 2;
        pod->PrviMakro = "T_Pod.KMK";
        pod->DrugiMakro = "T_Bok.KMK";
        Tdaska* bottom = Board(cab.element, Horiz, c.x, 0, 0, 560, 560);
        // No partner is handed in, so the maker has to find BL among the boards of the element.
        list.DINASpoji(0, bottom, nullptr, &cab.element, 0);
        ASSERT_EQ(cab.recorder.joints.size(), c.joined ? 1u : 0u);
        if (c.joined) {
            EXPECT_EQ(cab.recorder.joints[0].r1, bottom);
            EXPECT_EQ(cab.recorder.joints[0].r2, cab.bl);
            EXPECT_EQ(cab.recorder.joints[0].macro1, "T_Pod.KMK");
            EXPECT_EQ(cab.recorder.joints[0].macro2, "T_Bok.KMK");
        }
    }
}

TEST(AutomaticJoints, RightSideAndOverlapPlacement)
{
    // A butt bottom ends at x + 564: 35 gives 599, 1 short of the inner face at 600, while 37
    // gives 601 and runs into the side. An overlapping one is measured to the outer face at 618:
    // 53 gives 617, but 50 gives 614, 4 short with an offset of 2. On the left the outer face is
    // at 0, so 2 passes and -1 sticks out.
    struct Case {
        int side, type;
        double x;    // of the bottom, 564 high (long)
        bool joined;
    };
    // A right side at X 600: butt bottoms end at 600, overlapping ones run under it.
    for (const Case c : {Case{1, 0, 35, true}, Case{1, 0, 37, false}, Case{1, 1, 53, true}, Case{1, 1, 50, false},
                         Case{0, 1, 2, true}, Case{0, 1, -1, false}}) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.type << " " << c.x);
        JoinedCabinet cab;
        Tdaska* right = Board(cab.element, VertBok, 600, 0, 0, 720, 560);
        TpocetniSpojevi list;
        tMakroSpojCustom* pod = list.NewDina(0);
        pod->drugadaska = c.side;
        pod->TipSpoja = c.type;
        pod->Offset = 2;
        Tdaska* bottom = Board(cab.element, Horiz, c.x, 0, 0, 564, 560);
        list.DINASpoji(0, bottom, c.side == 1 ? right : cab.bl, &cab.element, c.side);
        EXPECT_EQ(cab.recorder.joints.size(), c.joined ? 1u : 0u);
    }
}

TEST(AutomaticJoints, FrontsJoinAloneOnlyOnTheSoloSide)
{
    JoinedCabinet cab;
    TpocetniSpojevi list;
    tMakroSpojCustom* solo = list.NewDina(6);
    solo->PrviMakro = "Front.KMK";
    // Has the front role but side 0, and must stay silent in all three calls: even the last one,
    // which asks for side 0 and names a partner, adds no joint.
    tMakroSpojCustom* never = list.NewDina(6);
    never->drugadaska = 0;
    Tdaska* door = Board(cab.element, VertFront, 0, 0, 0, 700, 600);
    list.DINASpoji(6, door, nullptr, &cab.element, 4);
    // A partner handed in on the solo side is dropped; the joint still has a null r2.
    list.DINASpoji(6, door, cab.bl, &cab.element, 4);
    list.DINASpoji(6, door, cab.bl, &cab.element, 0);
    ASSERT_EQ(cab.recorder.joints.size(), 2u);
    for (const Joined& j : cab.recorder.joints) {
        EXPECT_EQ(j.r1, door);
        EXPECT_EQ(j.r2, nullptr);
        EXPECT_EQ(j.macro1, "Front.KMK");
    }
}

TEST(AutomaticJoints, ShelvesJoinAloneWithoutAGivenPartner)
{
    JoinedCabinet cab;
    TpocetniSpojevi list;
    list.NewDina(2)->Offset = 2;
    Tdaska* shelf = Board(cab.element, Horiz, 18, 300, 0, 564, 500);
    // Unlike a bottom, a shelf without a given partner is not matched with a side, although BL
    // ends exactly at its start, X 18. Only the second call, which names BL, gives a pair.
    list.DINASpoji(2, shelf, nullptr, &cab.element, 0);
    list.DINASpoji(2, shelf, cab.bl, &cab.element, 0);
    ASSERT_EQ(cab.recorder.joints.size(), 2u);
    EXPECT_EQ(cab.recorder.joints[0].r2, nullptr);
    EXPECT_EQ(cab.recorder.joints[1].r2, cab.bl);
}

TEST(AutomaticJoints, RailTakesTheLastPassingSide)
{
    JoinedCabinet cab;
    Tdaska* inner = Board(cab.element, VertBok, 10, 0, 0, 720, 560);
    TpocetniSpojevi list;
    list.NewDina(4)->Offset = 2;
    // BL ends at 18, 1 before the rail's start at 19 and within the offset, while inner spans 10
    // to 28 and so reaches past that start. The joint is expected to name inner, the side added
    // later, so a rail's partner need not end before the rail as a bottom's must.
    Tdaska* rail = Board(cab.element, VertFront, 19, 0, 0, 100, 564);
    list.DINASpoji(4, rail, nullptr, &cab.element, 0);
    ASSERT_EQ(cab.recorder.joints.size(), 1u);
    EXPECT_EQ(cab.recorder.joints[0].r2, inner);
}

TEST(AutomaticJoints, BaseMakerAndMissingPiecesJoinNothingOrAlone)
{
    JoinedCabinet cab;
    TpocetniSpojevi list;
    list.NewDina(20)->drugadaska = 1;
    list.DINASpoji(20, cab.bl, cab.bl, &cab.element, 1);
    list.DINASpoji(20, nullptr, cab.bl, &cab.element, 1);
    list.DINASpoji(20, cab.bl, nullptr, nullptr, 1);
    // The three calls give one joint between them, and it has no second board although two of the
    // calls name one.
    ASSERT_EQ(cab.recorder.joints.size(), 1u);
    EXPECT_EQ(cab.recorder.joints[0].r2, nullptr);
}

// ---------------------------------------------------------------- .KDS files

struct KdsFile : ::testing::Test {
    std::string Write(const std::string& text)
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned and can go straight into Ucitaj.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string path = (std::filesystem::temp_directory_path() /
                         ("kds_" + std::to_string(::getpid()) + "_" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".KDS"))
                           .string();
    ~KdsFile() override { std::filesystem::remove(path); }
};

TEST_F(KdsFile, SaveThenLoadGivesTheSameMakersInOrder)
{
    TpocetniSpojevi list;
    tMakroSpojCustom* a = list.NewDina(0);
    a->drugadaska = 1;
    a->PrviMakro = "T_Pod.KMK";
    a->DrugiMakro = "Bok \"x\", y.KMK";
    a->TipSpoja = 1;
    a->Offset = -3;
    a->Aktivan = true;
    list.NewDina(6)->PrviMakro = "Front.KMK";
    list.NewDina(20);
    ASSERT_TRUE(list.Spremi(path));

    TpocetniSpojevi read;
    read.Ucitaj(path);
    ASSERT_EQ(read.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const tMakroSpojCustom& x = *list.GetMSpoj(i);
        const tMakroSpojCustom& y = *read.GetMSpoj(i);
        EXPECT_STREQ(x.ClassName(), y.ClassName());
        EXPECT_EQ(std::tie(x.Prvadaska, x.drugadaska, x.PrviMakro, x.DrugiMakro, x.TipSpoja, x.Offset, x.Aktivan),
                  std::tie(y.Prvadaska, y.drugadaska, y.PrviMakro, y.DrugiMakro, y.TipSpoja, y.Offset, y.Aktivan));
    }
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("<DINASPFILE VER=\"1\">"), std::string::npos) << text;
    // Pins the attribute order, the escaped quotes and the spelling "True", since a round trip
    // alone would not notice a change made to both saving and loading.
    EXPECT_NE(text.find("PRDA=\"0\" DRDA=\"1\" PRMA=\"T_Pod.KMK\" DRMA=\"Bok &quot;x&quot;, y.KMK\" TSP=\"1\" "
                        "OFS=\"-3\" ACT=\"True\""),
              std::string::npos)
        << text;
}

TEST_F(KdsFile, NewerVersionsAndNodesWithoutRoleAreNotRead)
{
    TpocetniSpojevi list;
    list.NewDina(1);
    // The list held one maker and ends up empty: a file of a newer version still clears the old
    // makers, whereas the missing file at the end of this test leaves them.
    list.Ucitaj(Write(R"(<DINASPFILE VER="2"><DINANODE PRDA="0"/></DINASPFILE>)"));
    EXPECT_EQ(list.Count(), 0);

    // OTHER is not a DINANODE and the second node has no PRDA, so neither gives a maker. In the
    // third, PRDA comes after DRDA and must still choose the class; the unknown XY is passed over.
    list.Ucitaj(Write(R"(<DINASPFILE VER="1"><OTHER PRDA="1"/><DINANODE DRDA="1"/>)"
                      R"(<DINANODE DRDA="4" PRDA="6" OFS="5" XY="?"/><DINANODE PRDA="20" PRMA="A.KMK"/></DINASPFILE>)"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_STREQ(list.GetMSpoj(0)->ClassName(), "TDinaFronta");
    EXPECT_EQ(list.GetMSpoj(0)->drugadaska, 4);
    EXPECT_EQ(list.GetMSpoj(0)->Offset, 5);
    EXPECT_STREQ(list.GetMSpoj(1)->ClassName(), "tMakroSpojCustom");

    list.Ucitaj(path + ".missing");
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(KdsFile, AValueThatIsNoIntegerEndsTheLoadNamingItsPlace)
{
    TpocetniSpojevi list;
    Write(R"(<DINASPFILE VER="1"><DINANODE PRDA="0" OFS="2"/><DINANODE PRDA="2" OFS="2,5"/>)"
          R"(<DINANODE PRDA="3"/></DINASPFILE>)");
    try {
        list.Ucitaj(path);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find(path), std::string::npos) << text;
        EXPECT_NE(text.find("DINANODE 2"), std::string::npos) << text;
        EXPECT_NE(text.find("OFS"), std::string::npos) << text;
    }
    // The maker of the second node is already in the list when its OFS fails, so it counts; the
    // third node is not reached.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetMSpoj(0)->Offset, 2);
}

TEST_F(KdsFile, DamagedFileGivesTheMakersBeforeTheDamage)
{
    TpocetniSpojevi list;
    list.Ucitaj(Write(R"(<DINASPFILE VER="1"><DINANODE PRDA="0" OFS="2"/><DINANODE PRDA="7"/><DINANODE PR)"));
    // Two nodes are whole and the third breaks off inside an attribute. Asking for at least two
    // leaves open whether the torn node gives a maker too.
    EXPECT_GE(list.Count(), 2);
    EXPECT_EQ(list.GetMSpoj(0)->Offset, 2);
}

} // namespace
} // namespace kastro
