// The drawer builder: drawers checked board by board against hand-written tables,
// the heights of a stack of fronts, the opening measured in a factory carcass, the
// accepted drawers' names and places, and openings that cannot take a drawer.

#include "construction/carcass/carcass_test_support.h"
#include "construction/construction_test_support.h"
#include "construction/carcass/carcassbuilder.h"
#include "construction/carcass/doors.h"
#include "construction/drawerbuilder.h"
#include "foundation/textfile.h"
#include "foundation/variables.h"
#include "model/daska.h"
#include "model/innerbox.h"

#include <fstream>
#include <sstream>

namespace kastro::carcasstest {
namespace {

// Builds drawers with TLadicaBuilder and checks their boards, formulas and sizes, first as
// free-standing drawers and then inside a factory carcass. For the table tests, Describe turns a
// built drawer into text lines, Golden reads the expected lines from a data file, and both are
// split into fields so that a mismatch shows its column. The remaining tests set builder fields
// directly and check single formulas, the shared front heights, stacking and the limits of
// CanBuild. Formulas become numbers through the shared RecalcList, so it has to finish before
// positions or sizes are read.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Stepping 3 past each hit skips the whole separator. Two separators in a row give an empty
    // field, so a formula that is not set still keeps its column.
    for (std::size_t bar; (bar = line.find(" | ", start)) != std::string::npos; start = bar + 3)
        fields.push_back(line.substr(start, bar - start));
    fields.push_back(line.substr(start));
    return fields;
}

std::string Numbers(std::initializer_list<double> values)
{
    std::ostringstream text;
    // The write position is 0 only before the first number, so blanks go between numbers and not
    // in front: 2 and 397 give "2 397". The stream's default of six significant digits applies, so
    // 263.33333 is written as 263.333.
    for (double v : values)
        text << (text.tellp() ? " " : "") << v;
    return text.str();
}

const char* OrientationName(TSmjerDaske smjer)
{
    // The enum value is used directly as the index, so the names must stay in the order of
    // TSmjerDaske and the value must lie between 0 and 3.
    static const char* const names[] = {"VertBok", "VertFront", "Horiz", "Gore"};
    return names[smjer];
}

// The drawer as the table lines describe it: its variables, each box board and the
// front element.
std::vector<std::string> Describe(TElement& drawer)
{
    std::vector<std::string> lines;
    for (const std::string& var : drawer.Varijable().Lines)
        lines.push_back("var | " + var);
    for (int i = 0; i < drawer.ChildDaska().Count(); ++i) {
        Tdaska& b = *drawer.ChildDaska().GetDaska(i);
        std::string line = "board | " + b.Naziv() + " | " + OrientationName(b.Smjer()) + " | " +
                           Numbers({b.GetDebljina()});
        // This order fixes the formula columns of the tables: X, Y, Z, height, width. The
        // calculated position and size follow as two further fields, which makes eleven fields for
        // a board line.
        for (int f : {fiX, fiY, fiZ, fiH, fiS})
            line += " | " + b.GetFormula(f);
        lines.push_back(line + " | " + Numbers({b.XPos(), b.YPos(), b.ZPos()}) + " | " +
                        Numbers({b.Visina(), b.Sirina()}));
    }
    for (int i = 0; i < drawer.ElmList().Count(); ++i) {
        TElement& front = *drawer.ElmList().GetElement(i);
        lines.push_back("front | " + front.GetFormula(fiH) + " | " + front.GetFormula(fiS) + " | " +
                        front.GetFormula(fiZ) + " | " + Numbers({front.Visina(), front.Sirina(), front.Dubina()}) +
                        " | " + Numbers({front.ZPos()}));
    }
    // Variables come first, then boards, then fronts, each in list order. The table test compares
    // by index, so a change in the order of building fails it even if the boards are the same.
    return lines;
}

std::vector<std::string> Golden(const std::string& name)
{
    std::ifstream file(std::string(KASTRO_TEST_DATA) + "/drawers/" + name);
    // A file that cannot be opened is reported here but does not stop the test; the list stays
    // empty and the size check in the caller ends it.
    EXPECT_TRUE(file) << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}

// Unlike a fixture with a ready carcass, this one starts empty: a test either builds a free drawer
// through Build or creates the carcass itself. Both pointers are owned here.
class Drawers : public CarcassState {
protected:
    Drawers()
    {
        MinMaxObj = {};
        FrontOverlap = {};
    }
    ~Drawers() override
    {
        // The explicit order matters: members are destroyed in reverse order of declaration, which
        // would take the carcass before the drawer. The wait then lets pending recalculation
        // finish before the bounds are cleared.
        drawer.reset();
        carcass.reset();
        RecalcList.WaitFor();
        MinMaxObj = {};
        FrontOverlap = {};
    }
    // The drawer is built without a parent, so the fixture owns it. A second call destroys the
    // previous drawer, and with it any reference returned earlier.
    TElement& Build(TLadicaBuilder& builder)
    {
        drawer.reset(builder.BuildDrawer(nullptr));
        RecalcList.WaitFor();
        return *drawer;
    }

    std::unique_ptr<TElement> drawer, carcass;
};

// One table file with the builder settings that must reproduce it; fields not listed here keep the
// builder's defaults.
struct GoldenCase {
    const char* file;
    TLadicaSides sides;
    TLadicaBottom bottom;
    bool doubleFront, backBehind;
    int ie2;
};

class DrawerGolden : public Drawers, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(DrawerGolden, BoardsMatchTheTable)
{
    const GoldenCase& c = GetParam();
    TLadicaBuilder builder;
    builder.Sides = c.sides;
    builder.Bottom = c.bottom;
    builder.DoubleFront = c.doubleFront;
    builder.BackBehindSides = c.backBehind;
    builder.ie2 = c.ie2;
    const std::vector<std::string> expected = Golden(c.file);
    const std::vector<std::string> actual = Describe(Build(builder));
    // Stops on a different number of lines, since the loop below indexes both lists by the
    // expected size.
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Fields(actual[i]), Fields(expected[i])) << c.file << " line " << i;
    EXPECT_EQ(drawer->TipElementa, LA);
    EXPECT_EQ(drawer->Naziv(), "Ladica");
}

// The two cases differ in every setting, so each switch is tried in two positions. The grooved
// bottom is left to the formula test below.
INSTANTIATE_TEST_SUITE_P(
    TwoBoxes, DrawerGolden,
    ::testing::Values(GoldenCase{"own_sides_plain_single.txt", lsOwnSides, lbPlain, false, false, 0},
                      GoldenCase{"metal_box_loadbearing_double_behind.txt", lsMetalBox, lbLoadBearing, true,
                                 true, -5}));

TEST_F(Drawers, BottomVariantsAndInsets)
{
    struct Case {
        TLadicaSides sides;
        TLadicaBottom bottom;
        bool doubleFront;
        int ie1, ie2;
        std::string xf, yf, zf, hf, sf;
    };
    // The clear width between the inner faces of the sides. With 18 thick sides at 0 and 482 it is
    // 482 - 0 - 18 = 464, while the load-bearing bottom under the sides spans 482 - 0 + 18 = 500.
    const std::string between = "L_Desna.X-L_Lijeva.X-L_Lijeva.DEBLJINA";
    const Case cases[] = {
        {lsOwnSides, lbGrooved, false, 0, 0, "L_Lijeva.X+L_Lijeva.DEBLJINA-5", "BoxD+18", "0", between + "+10",
         "DUBINA-L_Ledja.DEBLJINA"},
        {lsOwnSides, lbPlain, true, 0, 0, "L_Lijeva.X+L_Lijeva.DEBLJINA", "BoxD", "-L_Unutarnja.DEBLJINA", between,
         "DUBINA-L_Unutarnja.DEBLJINA-L_Ledja.DEBLJINA"},
        {lsMetalBox, lbGrooved, false, 0, 0, "BoxL-5", "BoxD+18", "0", "SIRINA-BoxL-BoxDe-10",
         "DUBINA-L_Ledja.DEBLJINA"},
        // Both insets 0 with own sides keep the bottom under the sides.
        {lsOwnSides, lbLoadBearing, false, 0, 0, "L_Lijeva.X", "BoxD", "0", "L_Desna.X-L_Lijeva.X+L_Lijeva.DEBLJINA",
         "DUBINA"},
        {lsOwnSides, lbLoadBearing, false, 3, 7, "BoxL+3", "BoxD", "0", "SIRINA-BoxL-BoxDe-(3*2)", "DUBINA-7"},
    };
    for (const Case& c : cases) {
        TLadicaBuilder builder;
        builder.Sides = c.sides;
        builder.Bottom = c.bottom;
        builder.DoubleFront = c.doubleFront;
        builder.ie1 = c.ie1;
        builder.ie2 = c.ie2;
        TElement& built = Build(builder);
        // The bottom is expected to be the last board built; the name check stops the test if that
        // order changes, before formulas of another board are compared.
        const Tdaska* bottom = built.ChildDaska().GetDaska(built.ChildDaska().Count() - 1);
        ASSERT_EQ(bottom->Naziv(), "L_POd");
        EXPECT_EQ(bottom->GetFormula(fiX), c.xf) << c.bottom << " " << c.ie1;
        EXPECT_EQ(bottom->GetFormula(fiY), c.yf);
        EXPECT_EQ(bottom->GetFormula(fiZ), c.zf);
        EXPECT_EQ(bottom->GetFormula(fiH), c.hf);
        EXPECT_EQ(bottom->GetFormula(fiS), c.sf);
    }
}

TEST_F(Drawers, AMetalBoxHasNoSidesAndNoRunners)
{
    TLadicaBuilder builder;
    builder.Sides = lsMetalBox;
    builder.Runner = 0;
    TElement& built = Build(builder);
    // Read after the build, because the builder itself reports the side thickness as 0 for a metal
    // box.
    EXPECT_EQ(builder.debbok, 0);
    for (int i = 0; i < built.ChildDaska().Count(); ++i) {
        EXPECT_NE(built.ChildDaska().Item(i)->Naziv(), "L_Lijeva");
        EXPECT_NE(built.ChildDaska().Item(i)->Naziv(), "L_Desna");
    }
}

TEST_F(Drawers, FrontHeightsShareTheFreeHeight)
{
    ProgramDefaults.DefVrata.d = 2;
    ProgramDefaults.DefVrata.g = 2;
    ProgramDefaults.DefVrata.FugaIzmedju = 3;
    TLadicaBuilder builder;
    builder.PrazanProstor = 720;
    builder.SetDrawerCount(3);
    // The free height less the outer gaps and two gaps between is 720 - 2 - 2 - 6 = 710; a third
    // of that is 236.67, cut down to 236. The box is 40 lower than its front.
    EXPECT_EQ(builder.visfr, 236);
    EXPECT_EQ(builder.vislad, 236 - 40);
    builder.SetDrawerCount(0);
    // A count of 0 is raised to 1, which leaves only the two outer gaps to take off.
    EXPECT_EQ(builder.brojladica, 1);
    EXPECT_EQ(builder.visfr, 720 - 4);
}

TEST_F(Drawers, TwoDrawersStackInTheFactoryCarcass)
{
    carcass.reset(CreateCarcass(2, 0));
    RecalcList.WaitFor();
    TLadicaBuilder builder;
    builder.MasterE = carcass.get();
    // The members are filled in the order left, right, top, bottom, so Plafon has to stand before
    // Podnica.
    MinMaxObj = {BoardNamed(*carcass, "BL"), BoardNamed(*carcass, "BD"), BoardNamed(*carcass, "Plafon"),
                 BoardNamed(*carcass, "Podnica")};
    builder.bokl = MinMaxObj.Left;
    builder.bokd = MinMaxObj.Right;
    // Measure works from the master element and the bounds, so these are set first.
    builder.Measure();
    // The fronts cover the whole carcass: 800 less the two side gaps, from the bottom's
    // underside (50) to the top (820).
    EXPECT_EQ(builder.sirfr, 796);
    EXPECT_EQ(builder.PocetnaVisina, 50);
    EXPECT_EQ(builder.PrazanProstor, 770);
    // The inner height loses the 18 thick bottom and top, and the box is 24 narrower than the 764
    // between the sides.
    EXPECT_EQ(builder.InProstor, 770 - 36);
    EXPECT_EQ(builder.sirlad, 764 - 24);
    builder.SetDrawerCount(2);
    EXPECT_EQ(builder.visfr, 382);  // (770 - 2 - 2 - 2) / 2
    ASSERT_TRUE(builder.CanBuild());
    // Forgets joints recorded so far, so that the list compared below holds only those made by
    // accepting the drawers.
    joints.clear();
    TElement* last = builder.AcceptDrawers();
    RecalcList.WaitFor();
    ASSERT_EQ(carcass->ElmList().Count(), 2);
    TElement* first = carcass->ElmList().GetElement(0);
    EXPECT_EQ(first->Naziv(), "Ladica_0");
    EXPECT_EQ(last->Naziv(), "Ladica_1");
    EXPECT_EQ(first->YPos(), 52);
    // The second front starts above the first and one gap: 52 + 382 + 2 = 436.
    EXPECT_EQ(last->YPos(), 52 + 382 + 2);
    EXPECT_TRUE(last->Artikl());
    EXPECT_EQ(first->GetFormula(fiX), "BL.X+2");
    EXPECT_EQ(first->GetFormula(fiS), "BD.x+BD.DEBLJINA-BL.x-4");
    EXPECT_EQ(first->XPos(), 2);
    EXPECT_EQ(first->Sirina(), 796);
    std::vector<JointCall> drawerJoints;
    for (const JointCall& call : joints)
        if (call.role == 8)
            drawerJoints.push_back(call);
    // Each drawer is joined to the left side and then to the right, and the comparison includes
    // this order.
    const std::vector<JointCall> expected = {
        {8, "Ladica_0", "BL", 0}, {8, "Ladica_0", "BD", 0}, {8, "Ladica_1", "BL", 0}, {8, "Ladica_1", "BD", 0}};
    EXPECT_EQ(drawerJoints, expected);
}

TEST_F(Drawers, AnOpeningWithoutHeightTakesNoDrawer)
{
    // A free height of none, as an opening without height measures.
    TLadicaBuilder builder;
    builder.PrazanProstor = 0;
    builder.RecalcHeights();
    // With no free height only the outer gaps remain: 0 - 2 - 2 = -4.
    EXPECT_EQ(builder.visfr, -4);
    EXPECT_FALSE(builder.CanBuild());
    // A front with no room for its box between the box's distances.
    builder.PrazanProstor = 100;
    builder.BoxUp = builder.BoxLow = 50;
    builder.RecalcHeights();
    // The front itself has a height, but its box would get 96 - 50 - 50 = -4, so a positive front
    // height alone is not enough.
    EXPECT_EQ(builder.visfr, 96);
    EXPECT_FALSE(builder.CanBuild());
}

// Sizes that leave a box board no height, depth or thickness for good: the wizard
// would otherwise build a bottom 8 deep short of nothing.
TEST_F(Drawers, SizesThatLeaveABoardNothingCannotBeBuilt)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because none of the lambdas captures anything; each
        // changes a builder that has just been found buildable, so the refusal comes from that
        // change alone.
        void (*change)(TLadicaBuilder&);
    };
    const Case cases[] = {
        {"drawer shallower than its back", [](TLadicaBuilder& b) { b.dublad = 10; }},
        {"no room for the inner front",
         [](TLadicaBuilder& b) {
             b.DoubleFront = true;
             b.dublad = 36;
         }},
        {"back behind the sides taking the whole depth",
         [](TLadicaBuilder& b) {
             b.BackBehindSides = true;
             b.dublad = 18;
         }},
        {"load-bearing bottom as thick as the box is high",
         [](TLadicaBuilder& b) {
             b.Bottom = lbLoadBearing;
             // Exactly the height of the box, so nothing is left above the bottom: a remainder of
             // 0 is refused just like a negative one.
             b.debdno = b.visfr - b.BoxUp - b.BoxLow;
         }},
        {"load-bearing bottom set in by its whole depth",
         [](TLadicaBuilder& b) {
             b.Bottom = lbLoadBearing;
             b.dublad = 100;
             // The bottom's depth is the drawer's depth less this inset, here 100 - 100 = 0.
             b.ie2 = 100;
         }},
        {"sides of no thickness", [](TLadicaBuilder& b) { b.debbok = 0; }},
        {"front of no thickness", [](TLadicaBuilder& b) { b.debfr = 0; }},
    };
    for (const Case& c : cases) {
        TLadicaBuilder builder;
        ASSERT_TRUE(builder.CanBuild());
        c.change(builder);
        EXPECT_FALSE(builder.CanBuild()) << c.what;
    }
    // Widths do not count: in an opening the drawer takes the opening's width
    // formula, also after a measurement of no width.
    TLadicaBuilder unmeasured;
    // The values a width of 0 would give, 0 - 4 for the front and 0 - 24 for the box.
    unmeasured.sirfr = -4;
    unmeasured.sirlad = -24;
    EXPECT_TRUE(unmeasured.CanBuild());
    // A metal box has no sides: their thickness does not count.
    TLadicaBuilder metal;
    metal.Sides = lsMetalBox;
    metal.debbok = 0;
    EXPECT_TRUE(metal.CanBuild());
}

} // namespace
} // namespace kastro::carcasstest
