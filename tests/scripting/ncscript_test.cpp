// NC scripts through the host: "MakeGCode" gets the general generator and reads the
// board's NC model, the tools and the lead-in and pocket paths.
#include "scripthostfixture.h"

#include "cnc/cnctools.h"
#include "cnc/generalgenerator.h"
#include "cnc/ncscripthost.h"
#include "scripting/ncscripthost.h"

#include <fstream>

namespace kastro::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Sets up one part with two curves and one pocket, all cut with the same mill. Tests write a
// script to a file, have the generator run it and compare the program lines, while problems are
// collected in messages.
class NcScriptFixture : public ScriptHostFixture {
protected:
    NcScriptFixture()
    {
        RegisterNcScriptHost();
        mill.SetDIAMeter(10);
        mill.SetToolNumber(3);
        part.Thickness = 18;
        part.Xsize = 600;
        part.Ysize = 300;
        part.PartName = "Bok";
        TncCurve curve;
        curve.vList = {{0, 0, 0}, {200, 0, 0}, {200, 100, 0}};
        // The curves and the pocket only point to mill. It is declared before collector and so is
        // destroyed after it.
        curve.T = &mill;
        collector.CurveList().push_back(curve);
        // Curve 1 has the same path and tool as curve 0 but no lead-in, so a difference between
        // their results can come only from LeadInType.
        TncCurve plain = curve;
        plain.LeadInType = liNone;
        collector.CurveList().push_back(plain);
        TNcPocket pocket;
        pocket.T = &mill;
        // A rectangle of 100 by 80; the first point is repeated at the end to close it.
        pocket.Shape = TAffineVectorList{{0, 0, 0}, {100, 0, 0}, {100, 80, 0}, {0, 80, 0}, {0, 0, 0}};
        collector.PocketList().push_back(pocket);
    }
    // The factory is set outside this object, so it is cleared here and does not carry over into
    // later tests.
    ~NcScriptFixture() override { SetNcScriptHostFactory({}); }

    // Runs the script file through the generator; its program lines.
    std::vector<std::string> Make(const std::string& text)
    {
        const std::string file = folder.path().string() + "/gen.kps";
        std::ofstream(file) << text;
        // The generator gets the collector by address, so changes a script makes, such as
        // ClearLists, affect the fixture's own model.
        TGeneral_Generator generator(&collector, part);
        generator.SetNcScript(file);
        generator.Make();
        return generator.DataList().Lines();
    }

    TCncToolMill mill;
    TNcCollector collector{nullptr, "part.nc"};
    TPartRecord part;
};

// The expected lines follow from the fixture: SetRealZ(-5) on an 18 thick part gives 13, and "2 3
// T3" stands for two curves, three points in the first, and tool number 3. The last line reads
// constants that the host provides to the script.
TEST_F(NcScriptFixture, MakeGCodeWritesItsLinesAndReadsTheModel)
{
    const auto lines = Make("procedure MakeGCode(G: TGeneral_Generator);\n"
                            "var C: TNcCurveArray; T: TAbstractCncTool;\n"
                            "begin\n"
                            "  G.DataList.Add(G.PartName + ' ' + FloatToStr(G.Thickness) + ' ' + FloatToStr(G.SetRealZ(-5)));\n"
                            "  C := G.Collector.CurveList;\n"
                            "  T := C[0].T;\n"
                            "  G.DataList.Add(IntToStr(Length(C)) + ' ' + IntToStr(C[0].vList.Count) + ' T' + IntToStr(T.ToolNumber));\n"
                            "  if T is TCncToolMill then G.DataList.Add('mill');\n"
                            "  if T.ToolType = ttMill then G.DataList.Add('ttMill');\n"
                            "  G.DataList.Add(M0 + ' ' + M3 + ' ' + G0 + ' ' + M30);\n"
                            "end;\n"
                            "begin end.");
    EXPECT_THAT(lines, ElementsAre("Bok 18 13", "2 3 T3", "mill", "ttMill", "M00 M03 G0 M30"));
    EXPECT_THAT(messages, ::testing::IsEmpty());
}

// The accepted angles run from 10 to 85, both included: 9.9 and 85.1 give nil, 10 and 85 give a
// path. Ramp(1, 45) has a valid angle but gives nil because that curve has no lead-in. An overlap
// of 150 must produce the same lists as 100, and a skipped pocket produces none.
TEST_F(NcScriptFixture, LeadInsOnlyWithinTheirAnglesAndPocketOverlapAtMostWhole)
{
    const auto lines = Make(
        "procedure MakeGCode(G: TGeneral_Generator);\n"
        "var C: TNcCurveArray; Q: TNcPocketArray; P: TNcPocket; L: TAffineVectorList; A, B: TAffineListArray; k: Integer;\n"
        "  procedure Ramp(n: Integer; angle: Single);\n"
        "  begin\n"
        "    L := G.GetLeadIn(C[n], 0, -10, angle);\n"
        "    if L = nil then G.DataList.Add('nil') else begin G.DataList.Add('path'); L.Free; end;\n"
        "  end;\n"
        "begin\n"
        "  C := G.Collector.CurveList;\n"
        "  Ramp(0, 9.9); Ramp(0, 85.1); Ramp(1, 45); Ramp(0, 10); Ramp(0, 85);\n"
        "  Q := G.Collector.PocketList; P := Q[0];\n"
        "  P.Overlap := 150; A := G.GetPocketList(P);\n"
        "  P.Overlap := 100; B := G.GetPocketList(P);\n"
        "  if (Length(A) > 0) and (Length(A) = Length(B)) and (A[0].Count = B[0].Count) then G.DataList.Add('same');\n"
        "  P.Skip := True; if Length(G.GetPocketList(P)) = 0 then G.DataList.Add('skipped');\n"
        "  G.Collector.ClearLists;\n"
        "  k := C[0].vList.Count;\n"
        "end;\n"
        "begin end.");
    // The script fails in its last statement, yet the lines it added before that are kept. C was
    // read before ClearLists, so C[0].vList then refers to a path that no longer exists.
    EXPECT_THAT(lines, ElementsAre("nil", "nil", "nil", "path", "path", "same", "skipped")) << ::testing::PrintToString(messages);
    // The path lent by the cleared model is an error in the script, not a crash.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], HasSubstr("Access violation"));
}

// Neither case produces program lines or throws; the user learns of the problem only from the
// message. The first script compiles, but it has no MakeGCode to call. The second generator is
// given a file that does not exist.
TEST_F(NcScriptFixture, AScriptWithoutMakeGCodeOrFileIsReported)
{
    EXPECT_THAT(Make("procedure Other(G: TGeneral_Generator); begin end;\nbegin end."), ::testing::IsEmpty());
    EXPECT_THAT(messages, ElementsAre("Unable to call MakeGCode"));
    // Without this, the message from the first case would still be in the list compared below.
    messages.clear();
    TGeneral_Generator generator(&collector, part);
    generator.SetNcScript(folder.path().string() + "/none.kps");
    generator.Make();
    EXPECT_THAT(messages, ElementsAre("Missing file: " + folder.path().string() + "/none.kps"));
}

} // namespace
} // namespace kastro::testing
