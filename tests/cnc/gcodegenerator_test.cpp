// The G-code program generators: heights relative to the top face turned into
// machine heights, the line templates of each move, the order of the operations,
// the ISAC NEST dialect, and the program read back by an outside G-code reader.

#include "cnc/gcodegenerator.h"
#include "cnc/nclog.h"
#include "cnc/programtext.h"
#include "cnc/gcodereader.h"
#include "shell/tempfolder.h"

#include <gtest/gtest.h>


namespace kastro {
namespace {

// A collector with a drill (T1), a milling cutter (T5) and a saw (T9), and the part
// data of an 18 thick part.
struct GcodePartFixture : ::testing::Test {
    GcodePartFixture()
    {
        // The log session is opened anew for each test and freed in the destructor, so a test can
        // count the log lines it caused itself.
        CreateNcLogSession();
        drill = AddTool<TCncToolDrill>(1, 5);
        mill = AddTool<TCncToolMill>(5, 8);
        saw = AddTool<TCncToolSaw>(9, 120);
        // The speeds all differ, so an F word tells which one was used: the drill plunges at its
        // work speed (F 2.00), the mill plunges at 3 and travels at 50, the saw at 4 and 20.
        drill->SetWorkSpeed(2);
        mill->SetDesSpeed(3);
        mill->SetWorkSpeed(50);
        saw->SetDesSpeed(4);
        saw->SetWorkSpeed(20);
        mill->SetToolType(ttMill);
        saw->SetToolType(ttSaw);
        // Both lists are indexed drill, mill, saw and end up in the G04H words: TSU gives H1, H10
        // and H2 after a spindle start, TSD[0] gives H3 when the drill is stopped.
        part.TSU = {1, 10, 2};
        part.TSD = {3, 15, 4};
        part.LeadInAngle = 45;
        part.safeZUP = 20;
        part.SAFEZDOWN = -2;
        part.Thickness = 18;
        part.PartName = "P1";
    }
    ~GcodePartFixture() override { FreeNcLogSession(); }

    template <class Tool>
    Tool* AddTool(int number, double dia)
    {
        auto* tool = new Tool(nc.ToolList());
        tool->SetToolNumber(number);
        tool->SetDIAMeter(dia);
        // The speed names the tool in the program text: T1 runs at S1000, T5 at S5000 and T9 at
        // S9000.
        tool->SetRotationSpeed(1000 * number);
        nc.ToolList()->Add(tool);
        return tool;
    }
    // The depth is a positive number in V.z, while Z is the start height relative to the top face:
    // depth 5 from Z 0 ends at 18 - 5 = 13. The tool is set directly, without the collector's
    // lookup by face and diameter.
    void Drill(float x, float y, float depth, double z = 0)
    {
        TncDrill d;
        d.V = {x, y, depth};
        d.Z = z;
        d.T = drill;
        nc.DrillList().push_back(d);
    }
    // Point heights are relative to the top face and negative inside the part, so -20 becomes
    // machine height 18 - 20 = -2.
    void Path(TAffineVectorList points, TLeadInType leadIn = liNone)
    {
        TncCurve curve;
        curve.vList = std::move(points);
        curve.T = mill;
        curve.LeadInType = leadIn;
        nc.CurveList().push_back(curve);
    }
    // Unlike in Drill, the depth is negative here: -8 means machine height 10.
    void Cut(Vec3f a, Vec3f b, double depth)
    {
        TNcPila cut;
        cut.CutStart = a;
        cut.CutEnd = b;
        cut.Depth = depth;
        cut.T = saw;
        nc.PilaList().push_back(cut);
    }
    // A new generator is made for each call, so a test can change a tool, the part data or the
    // operations and compare a second program with the first.
    template <class Generator = TNcGcodeGenerator>
    std::vector<std::string> Program()
    {
        Generator generator(&nc, part);
        generator.Make();
        return generator.DataList().Lines();
    }

    TNcCollector nc{nullptr, ""};
    TCncToolDrill* drill = nullptr;
    TCncToolMill* mill = nullptr;
    TCncToolSaw* saw = nullptr;
    TPartRecord part;
};

using Lines = std::vector<std::string>;

TEST_F(GcodePartFixture, HeightsAreMachineHeightsNeverBelowSafeZDown)
{
    TNcGcodeGenerator generator(&nc, part);
    // Machine height is the thickness plus the given height: 18 + 20 = 38 and 18 - 5 = 13. With
    // -20 the result is exactly SAFEZDOWN, the lowest height allowed.
    EXPECT_DOUBLE_EQ(generator.SetRealZ(20), 38);
    EXPECT_DOUBLE_EQ(generator.SetRealZ(-5), 13);
    EXPECT_DOUBLE_EQ(generator.SetRealZ(-20), -2);
    struct Case {
        float m, z;
        TSingleList steps;
    };
    // A limit of 0, or one deeper than the target, gives a single pass. A target that is a
    // multiple of the limit isn't repeated (-2, -4), -30 is cut off at -20 because SAFEZDOWN -
    // Thickness = -2 - 18, and a target above the top face gives no pass.
    for (const Case& c : {Case{0, -5, {-5}}, Case{2, -5, {-2, -4, -5}}, Case{2, -4, {-2, -4}}, Case{6, -5, {-5}},
                          Case{2, -30, {-2, -4, -6, -8, -10, -12, -14, -16, -18, -20}}, Case{2, 5, {}}}) {
        mill->SetSinglePassMaxDepth(c.m);
        EXPECT_EQ(generator.GetDepthSteps(mill, c.z), c.steps) << "m " << c.m << " z " << c.z;
    }
    drill->SetSinglePassMaxDepth(2);
    // The line of 5 is cut at 2 and 4 and closed by its end point, giving heights -2, -4 and -5.
    const TAffineVectorList pecks = generator.GetVectorDepthSteps(drill, {1, 1, 0}, {1, 1, -5}, {0, 0, -1});
    ASSERT_EQ(pecks.size(), 3u);
    EXPECT_FLOAT_EQ(pecks[0].z, -2);
    EXPECT_FLOAT_EQ(pecks[2].z, -5);
    // An end below the lowest allowed height stops where the line meets it.
    EXPECT_FLOAT_EQ(generator.GetVectorDepthSteps(drill, {1, 1, 0}, {1, 1, -40}, {0, 0, -1}).back().z, -20);
    // A line of 1.5, shorter than one pass of 2, gives an empty list, whereas GetDepthSteps
    // answers with the target itself when one pass is enough.
    EXPECT_TRUE(generator.GetVectorDepthSteps(drill, {1, 1, 0}, {1, 1, -1.5f}, {0, 0, -1}).empty());
}

TEST_F(GcodePartFixture, ADrillingIsRapidPlungeRetractInsideTheProgramFrame)
{
    Drill(100, 50, 5);
    // Six lines start the program and three close it; tests below cut these off with begin() + 6
    // and end() - 3. The doubled "G0 Z38.000" is the retract of the drilling followed by the first
    // closing line.
    EXPECT_EQ(Program(), (Lines{"T1 M6", "G17", "G0 Z38.000", "G0 X0 Y0", "S1000M3", "G04H1",
                                "G0 X100.000 Y50.000 Z38.000", "G1 Z13.000 F 2.00", "G0 Z38.000", "G0 Z38.000",
                                "G0 X0.000 Y0.000 Z38.000", "M30"}));
    drill->SetSinglePassMaxDepth(2);
    const Lines pecked = Program();
    // With passes of 2 the depth of 5 is reached at 16, 14 and 13, and the drill returns to the
    // safe height of 38 after each.
    EXPECT_EQ(Lines(pecked.begin() + 6, pecked.end() - 3),
              (Lines{"G0 X100.000 Y50.000 Z38.000", "G1 Z16.000 F 2.00", "G0 Z38.000", "G1 Z14.000 F 2.00",
                     "G0 Z38.000", "G1 Z13.000 F 2.00", "G0 Z38.000"}));
}

TEST_F(GcodePartFixture, AHorizontalDrillingMovesInAndOutAlongItsAxis)
{
    drill->SetToolOrientation(toXplus);
    Drill(0, 40, 10, -9);
    const Lines lines = Program();
    // The drill waits safeZUP = 20 outside the edge at X -20, goes down there to 18 - 9 = 9 and
    // feeds to X 10. It must leave along the same axis before it rises, or it would be lifted
    // while still in the hole.
    EXPECT_EQ(Lines(lines.begin() + 6, lines.end() - 3),
              (Lines{"G0 X-20.000 Y40.000 Z38.000", "G0 Z9.000 ", "G1 X10.000 Y40.000 Z9.000 F  2.0",
                     "G1 X-20.000 Y40.000 Z9.000 F  2.0", "G0 Z38.000"}));
}

TEST_F(GcodePartFixture, ADrillingStartingBelowTheLowestHeightIsLoggedAndLeftOut)
{
    // The start height counts safeZUP: -30 + 5 = -25 lies below the lowest allowed -20. With the
    // fixture's 20 it would be -10 and the drilling would be accepted. The safe height becomes 18
    // + 5 = 23.
    part.safeZUP = 5;
    Drill(100, 50, 5, -30);
    Drill(10, 10, 5);
    const Lines lines = Program();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "G0 X100.000 Y50.000 Z23.000"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "G0 X10.000 Y10.000 Z23.000"), 1);
    // The refused drilling leaves one log line and doesn't stop the next one from being written.
    ASSERT_EQ(NcLogSession()->Count(), 1);
    EXPECT_EQ((*NcLogSession())[0], "P1 Z drill start below safe position X 100.000 Y 50.000 Z -25.000");
}

TEST_F(GcodePartFixture, MillingPathsWithAndWithoutRamp)
{
    Path({{0, 0, -20}, {100, 0, -20}, {100, 50, -20}});
    // The work speed is written with the first move along the path and left out of the next, where
    // it hasn't changed.
    EXPECT_EQ(Program(), (Lines{"T5 M6", "G17", "G0 Z38.000", "G0 X0 Y0", "S5000M3", "G04H10",
                                "G0 X0.000 Y0.000 Z38.000", "G1 Z-2.000 F 3.00", "G1 X100.000 Y0.000 F 50.0",
                                "G1 X100.000 Y50.000", "G0 Z38.000", "G0 Z38.000", "G0 X0.000 Y0.000 Z38.000",
                                "M30"}))
        << "a program of paths starts with the first path's tool; liNone takes no ramp";
    // The first path has to go, or its moves would shift the line positions compared below.
    nc.CurveList().clear();
    Path({{0, 0, -4}, {100, 0, -4}}, liDefault);
    const Lines ramped = Program();
    // From 20 above the top down to -4: half the drop (12) over a run of 12 at 45 degrees.
    EXPECT_EQ(Lines(ramped.begin() + 6, ramped.end() - 3),
              (Lines{"G0 X0.000 Y0.000 Z38.000", "G1 X12.000 Y0.000 Z26.000 F3.00", "G1 X0.000 Y0.000 Z14.000",
                     "G1 X100.000 Y0.000 F 50.0", "G0 Z38.000"}));
    part.LeadInAngle = 90;
    const Lines plain = Program();
    EXPECT_EQ(plain[7], "G1 Z14.000 F 3.00");
}

TEST_F(GcodePartFixture, APathWhosePassesCannotBeReachedIsNotWritten)
{
    mill->SetSinglePassMaxDepth(2);
    // A path 5 above the top face has no depth steps, the same case as {2, 5} in the height test,
    // so no feed move may appear.
    Path({{0, 0, 5}, {100, 0, 5}});
    const Lines lines = Program();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("G1 ", 0) == 0; }),
              0)
        << ::testing::PrintToString(lines);
}

TEST_F(GcodePartFixture, SawCutsToolChangesAndAZeroLengthCutSkippedAlone)
{
    Drill(10, 10, 5);
    Cut({5, 5, 0}, {5, 5, 0}, -8);
    Cut({0, 30, 0}, {200, 30, 0}, -8);
    const Lines lines = Program();
    const Lines expected{"M05G04H3", "M6 T9", "S9000M03", "G04H2", "G0 X0.000 Y30.000 Z38.000",
                         "G1 Z10.000 F 4.00", "G1 X200.000 Y30.000 F 20.0", "G0 Z38.000"};
    // The saw part begins at index 9, after six starting lines and three for the drilling. The cut
    // without length must not leave a tool change or a move of its own there; the saw is started
    // once, for the real cut.
    EXPECT_EQ(Lines(lines.begin() + 9, lines.end() - 3), expected);
    ASSERT_EQ(NcLogSession()->Count(), 1);
    EXPECT_NE((*NcLogSession())[0].find("zero length"), std::string::npos);
}

TEST_F(GcodePartFixture, PocketPassesStepDownToTheDepth)
{
    TNcPocket pocket;
    pocket.T = mill;
    pocket.Shape = TAffineVectorList{{0, 0, 0}, {40, 0, 0}, {40, 40, 0}, {0, 40, 0}};
    pocket.Depth = -10;
    // Korak 2 divides the depth of 10 into two passes of 5, which gives the heights 13 and 8.
    pocket.Korak = 2;
    pocket.Overlap = 50;
    pocket.CutThrough = true;
    nc.PocketList().push_back(pocket);
    // With this angle the passes go straight down, so they can be picked out as lines that start
    // with "G1 Z".
    part.LeadInAngle = 0;
    Lines lines = Program();
    Lines plunges;
    for (const std::string& l : lines)
        if (l.rfind("G1 Z", 0) == 0)
            plunges.push_back(l);
    EXPECT_EQ(plunges, (Lines{"G1 Z13.000 F 3.00", "G1 Z8.000 F 3.00"}));
    // With its single operation done, the program has no frame either: no tool start and no M30.
    nc.PocketList()[0].Done = true;
    lines = Program();
    EXPECT_TRUE(lines.empty()) << "a finished pocket writes nothing";
}

TEST_F(GcodePartFixture, IsacNestDialectStartChangeAndEnd)
{
    Drill(10, 10, 5);
    Path({{0, 0, -3}, {10, 0, -3}});
    const Lines lines = Program<TISACNESTGcodeGenerator>();
    const Lines start{"%",        "G54.1",        "G700",  "M32",         "M800",    "M260",
                      "L VAC_OFF", "G53 G0 X0 Y0", "M501",  "M0",          "L VAC_ON", "M0",
                      "M511",     "G54.2",        "G59 X0 Y0 Z0", "G0 Z150", "{ *** DRILL T1 ***", "M6 T1",
                      "L DRILL_1"};
    // This must hold before the comparison, since begin() + start.size() would otherwise run past
    // the end.
    ASSERT_GT(lines.size(), start.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + long(start.size())), start);
    const auto change = std::find(lines.begin(), lines.end(), "{ *** TOOL T5 ***");
    ASSERT_NE(change, lines.end());
    // The five lines before the marker leave the drill, and the tool call and spindle start follow
    // it. One drilling and one path are enough to force this change.
    EXPECT_EQ(Lines(change - 5, change + 3),
              (Lines{"G0 Z150", "G700", "M32", "M800", "M260", "{ *** TOOL T5 ***", "M6 T5", "S5000 M03 "}));
    EXPECT_EQ(Lines(lines.end() - 7, lines.end()),
              (Lines{"G700", "M5", "G54.1", "G53 G0 X0 Y0", "M0", "L VAC_OFF", "M30"}));
}

// --- read back by an outside reader ---

using GcodeReadBack = GcodePartFixture;

TEST_F(GcodeReadBack, TheOutsideReaderFollowsTheNcModel)
{
    testing::TempFolder folder;
    drill->SetSinglePassMaxDepth(2);
    Drill(100, 50, 5);
    Drill(20, 10, 3);
    Cut({0, 30, 0}, {200, 30, 0}, -8);
    Path({{10, 10, -6}, {300, 10, -6}, {300, 200, -6}}, liDefault);
    TNcGcodeGenerator generator(&nc, part);
    generator.Make();
    const std::string file = (folder.path() / "P1.NC").string();
    ASSERT_TRUE(SaveProgramText(file, generator.DataList().Lines()));

    // The cutting moves the NC model asks for, in program order (drillings in tour order).
    struct Cutting {
        int tool;
        double x, y, z;
    };
    std::vector<Cutting> expected;
    // The list is read after Make, when it stands in the order the program drills.
    for (const TncDrill& d : nc.DrillList()) {
        // These are the passes before the last: depth 5 gives 16 and 14, depth 3 gives 16. The
        // strict comparison keeps a depth that is a multiple of 2 from being listed twice, as the
        // final height is added separately.
        for (int k = 1; 2 * k < d.V.z; ++k)
            expected.push_back({1, d.V.x, d.V.y, 18.0 - 2 * k});
        expected.push_back({1, d.V.x, d.V.y, 18.0 - d.V.z});
    }
    // A saw cut is two feed moves at 18 - 8 = 10, the plunge at its start and the cut to its end.
    expected.push_back({9, 0, 30, 10});
    expected.push_back({9, 200, 30, 10});
    for (const Vec3f& p : nc.CurveList()[0].vList)
        expected.push_back({5, p.x, p.y, 12});

    std::vector<ReadMove> cutting;
    // The ramp first goes out to X 23 at height 25, which is filtered out. It then returns to 10,
    // 10 at height 12, and that move is kept as the path's first point.
    for (const ReadMove& m : ReadWithGcodeToolpath(file)) {
        if (m.motion == "G0")
            EXPECT_TRUE(m.z == 38 || (m.x == 0 && m.y == 0)) << "rapid moves stay at the safe height";
        // The ramp's moves lie above the path's depth.
        else if (!(m.tool == 5 && m.z > 12.001))
            cutting.push_back(m);
    }
    // The counts must agree first, since the loop indexes both lists. The tolerance of 1e-3
    // matches the three decimals of the program text.
    ASSERT_EQ(cutting.size(), expected.size()) << ::testing::PrintToString(generator.DataList().Lines());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(cutting[k].tool, expected[k].tool) << k;
        EXPECT_NEAR(cutting[k].x, expected[k].x, 1e-3) << k;
        EXPECT_NEAR(cutting[k].y, expected[k].y, 1e-3) << k;
        EXPECT_NEAR(cutting[k].z, expected[k].z, 1e-3) << k;
    }
}

} // namespace
} // namespace kastro
