// The general NC exporter: a board's holes fed into the NC model and the user's
// G-code script, run by the program's script host, writing one program per machined
// main face; the programs read back by an outside G-code reader.

#include "cnc/cncclass.h"
#include "cnc/gcodereader.h"
#include "cnc/nclog.h"
#include "cnc/ncscripthost.h"
#include "cnc/writers/generalncexporter.h"
#include "cnc/cncfixture.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/boardprogram.h"
#include "model/element.h"
#include "scripting/ncscripthost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>

namespace kastro {
namespace {

// One line per drilling: a rapid above it and a plunge to its depth.
constexpr const char* kDrillScript = R"(procedure MakeGCode(G: TGeneral_Generator);
var
  i: Integer;
  d: TDrillArray;
begin
  d := G.Collector.DrillList;
  G.DataList.Add('(' + G.PartName + ')');
  for i := 0 to Length(d) - 1 do
    G.DataList.Add(Format('G0 X%.3f Y%.3f Z%.3f', [d[i].v[0], d[i].v[1], G.SetRealZ(G.SafeZUP)]) + ' ' +
      Format('G1 Z%.3f', [G.SetRealZ(-d[i].v[2])]));
  G.DataList.Add('M30');
end;

begin
end.
)";

// A folder and a board with everything the exporter needs around it. The message handler, log
// session, writer kind and script host are shared by the whole process, so the constructor sets
// them up and the destructor takes them down for the next test. A test calls Setup, then Hole for
// each hole, then Write, because the setup, script and tool files must exist before the export
// runs.
struct GeneralNcBoard : CncFolder, CncBoard {
    GeneralNcBoard()
    {
        std::filesystem::create_directories(path() / "Skripte");
        std::filesystem::create_directories(path() / "Out");
        // The handler keeps a pointer to this fixture, so the destructor has to clear it before
        // the message list goes away.
        SetMessageHandler([this](const std::string& text) { messages.push_back(text); });
        CreateNcLogSession();
        RegisterGeneralNcExporter();
        RegisterNcScriptHost();
        board->SetNaziv("Bok");
    }
    ~GeneralNcBoard()
    {
        SetMessageHandler({});
        SetNcScriptHostFactory({});
        CncClass("TGeneral_NC_Exporter").Create = nullptr;
        FreeNcLogSession();
    }
    // Takes the script name for the setup file, but the drilling script is written as drills.pas
    // whatever the name is. Passing another name thus gives a setup that points to a script that
    // is not there.
    void Setup(const std::string& script)
    {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the exporter opens it. SAFEZUP=20 on the 18 thick board is what makes
        // the rapids run at 38.
        std::ofstream(path() / "System" / "CncSetup.ini")
            << "[TGeneral_NC]\r\nNCSCRIPT=" << script << "\r\nTOOLFILENAME=tools.tls\r\nSAFEZUP=20\r\nSAFEZDOWN=-2\r\n";
        std::ofstream(path() / "Skripte" / "drills.pas") << kDrillScript;
    }
    // A hole at (x, y) on the face and drills that serve it.
    TBrupa& Hole(int face, float x, float y)
    {
        TgrupaRupa* group = AddHoles(face);
        TBrupa& hole = *group->GetRupa(0);
        hole.SetDirectX(x);
        hole.SetDirectY(y);
        // The board may lie turned on the table: a drill for every direction.
        TCncAlatList tools;
        for (TToolOrientation o : {toZminus, toXminus, toXplus, toYminus, toYplus}) {
            auto* drill = new TCncToolDrill(&tools);
            drill->SetToolNumber(3 + int(o));
            // Diameter and type are copied from the hole itself, so the drills fit it whatever
            // defaults the hole was made with.
            drill->SetDIAMeter(hole.GetFI());
            drill->SetDrillType(group->Raspored()->TipProlaza);
            drill->SetToolOrientation(o);
            tools.Add(drill);
        }
        // The list is new in each call and saved under the same name, so it holds drills for the
        // latest hole alone. Tests with several holes count on them sharing diameter and type.
        tools.SaveToFile((path() / "Tool" / "tools.tls").string());
        return hole;
    }
    // Runs the exporter as the dispatch would, through the registered kind. The last argument is
    // false, so the file is named from "Bok.NC" with side digits in front; the test of a kept name
    // passes true instead.
    void Write()
    {
        CncClass("TGeneral_NC_Exporter").Napravifile(*board, nullptr, (path() / "Out" / "Bok.NC").string(), false);
    }
    // Sorted because a directory is listed in no fixed order, and the tests pick files by index.
    std::vector<std::string> WrittenFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path() / "Out"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> messages;
};

TEST(GeneralNcExporter, TheScriptWritesOneLinePerDrillingIntoOneProgramForFaceZero)
{
    GeneralNcBoard b;
    b.Setup("drills.pas");
    b.Hole(0, 100, 50);
    // Just the second hole's depth is kept; it serves for both plunges below, as the two holes are
    // made alike.
    const float depth = b.Hole(0, 300, 200).GetZ();
    b.Write();
    EXPECT_TRUE(b.messages.empty()) << ::testing::PrintToString(b.messages);
    const std::vector<std::string> files = b.WrittenFiles();
    ASSERT_EQ(files.size(), 1u);
    // The first digit is the number of programs. The second may be 1 or 2, depending on how the
    // board comes to lie on the table, so the test accepts both.
    EXPECT_TRUE(std::regex_match(files[0], std::regex("1[12]Bok\\.NC"))) << files[0];
    // The same two digits must be stored on the board for face 0, or its record would not match
    // the file.
    EXPECT_EQ(BProgram(*b.board, 0), files[0].substr(0, 2));

    StringList lines;
    ASSERT_TRUE(lines.LoadFromFile((b.path() / "Out" / files[0]).string()));
    // The part name, one line for each of the two holes, and M30.
    ASSERT_EQ(lines.Count(), 4);
    EXPECT_EQ(lines[0], "(Bok)");
    EXPECT_EQ(lines[3], "M30");

    // Read back: two drillings, each a rapid at the safe height and a plunge to its depth.
    std::vector<ReadMove> plunges;
    // Each drilling line holds both a G0 and a G1, which the reader returns as separate moves. A
    // move that is not a G1 has to be at 18 + 20 = 38, the board's thickness plus the safe height.
    for (const ReadMove& m : ReadWithGcodeToolpath((b.path() / "Out" / files[0]).string()))
        if (m.motion == "G1")
            plunges.push_back(m);
        else
            EXPECT_DOUBLE_EQ(m.z, 38);
    ASSERT_EQ(plunges.size(), 2u);
    // Z counts from the table, so a plunge ends at the thickness minus the hole's depth. The X and
    // Y of single holes are not checked, just their distance: 200 across and 150 along, 250 in
    // all.
    for (const ReadMove& m : plunges)
        EXPECT_NEAR(m.z, 18 - depth, 1e-3);
    // The board lies on the table turned or mirrored, but the two holes keep their distance.
    EXPECT_NEAR(std::hypot(plunges[0].x - plunges[1].x, plunges[0].y - plunges[1].y), std::hypot(200.0, 150.0), 1e-3);
}

// A program name kept from the board names the file with its element's variables
// evaluated; the board keeps its template.
TEST(GeneralNcExporter, AKeptProgramNameNamesTheFileWithItsVariablesValues)
{
    GeneralNcBoard b;
    TElement element;
    element.Initialize(0, 0, 0, 720, 600, 560, 18);
    // A refers to the other variable, so the name needs real evaluation: 600 - 36 = 564 turns
    // "P%A%" into "P564".
    element.Varijable().Lines = {"SIRINA=600", "A=SIRINA-36"};
    // The element is declared after the fixture and so is destroyed before it, while the board
    // still points to it as its parent. This guard is declared last, runs first, and detaches the
    // board even when an ASSERT ends the test early.
    struct ParentBack {
        Tdaska& board;
        ~ParentBack() { board.SetParent(nullptr); }
    } back{*b.board};
    b.board->SetParent(&element);
    SetProgram(*b.board, 0, "P%A%");
    b.Setup("drills.pas");
    b.Hole(0, 100, 50);
    CncClass("TGeneral_NC_Exporter").Napravifile(*b.board, nullptr, (b.path() / "Out" / "Bok.NC").string(), true);
    EXPECT_TRUE(b.messages.empty()) << ::testing::PrintToString(b.messages);
    ASSERT_EQ(b.WrittenFiles(), std::vector<std::string>{"P564.NC"});
    // Evaluation must not write back: a stored "P564" would no longer follow the element when its
    // width changes.
    EXPECT_EQ(GetCleanProgram(*b.board, 0), "P%A%");
    EXPECT_EQ(ReadWithGcodeToolpath((b.path() / "Out" / "P564.NC").string()).size(), 2u) << "a rapid and a plunge";
}

TEST(GeneralNcExporter, AMissingScriptIsShownAndTheEmptyProgramReported)
{
    GeneralNcBoard b;
    // The setup names a script that does not exist, although drills.pas lies in the same folder.
    // The exporter must report the missing one by its full path and not pick another.
    b.Setup("missing.pas");
    b.Hole(0, 100, 50);
    b.Write();
    ASSERT_EQ(b.messages.size(), 1u);
    EXPECT_EQ(b.messages[0], "Missing file: " + (b.path() / "Skripte" / "missing.pas").string());
    // With no script there are no program lines, and an empty program must leave no file behind.
    // The log names it instead, with "empty" directly after the file name.
    EXPECT_TRUE(b.WrittenFiles().empty());
    const std::string log = NcLogSession()->Text();
    EXPECT_TRUE(std::regex_search(log, std::regex("1[12]Bok\\.NCempty"))) << log;
}

TEST(GeneralNcExporter, HolesOnBothFacesGiveTwoProgramsWithDifferentSideDigits)
{
    GeneralNcBoard b;
    b.Setup("drills.pas");
    b.Hole(0, 100, 50);
    b.Hole(1, 200, 60);
    b.Write();
    const std::vector<std::string> files = b.WrittenFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(std::regex_match(files[0], std::regex("2[12]Bok\\.NC")));
    EXPECT_TRUE(std::regex_match(files[1], std::regex("2[12]Bok\\.NC")));
    // The patterns above would accept the same digit twice, so this line is what proves that the
    // two faces get different side digits.
    EXPECT_NE(files[0], files[1]);
}

TEST(GeneralNcExporter, ABoardWithSideHolesOnlyGetsTheFirstProgram)
{
    GeneralNcBoard b;
    b.Setup("drills.pas");
    // Face 4 is an edge, so neither main face has a hole. The board must still get one program,
    // counted as 1, with the side drilling in it: name, one drilling and M30 make the three lines.
    b.Hole(4, 9, 300);
    b.Write();
    const std::vector<std::string> files = b.WrittenFiles();
    ASSERT_EQ(files.size(), 1u) << NcLogSession()->Text();
    EXPECT_TRUE(std::regex_match(files[0], std::regex("1[12]Bok\\.NC")));
    StringList lines;
    ASSERT_TRUE(lines.LoadFromFile((b.path() / "Out" / files[0]).string()));
    EXPECT_EQ(lines.Count(), 3);
}

TEST(GeneralNcExporter, PocketsBecomeRoundedOutlinesAndSideHolesCountTheirHeightTheOtherWay)
{
    GeneralNcBoard b;
    TgrupaRupa* group = ListaRupa(*b.board).NewGrupa(rtPocket, "");
    group->SetDubina(6);
    // The cast holds because the group was created as rtPocket, which decides the type of its
    // layout.
    auto* pocket = static_cast<TrasporedPocket*>(group->Raspored());
    pocket->SetFormula(TrasporedPocket::fLength, "80");
    pocket->SetFormula(TrasporedPocket::fWidth, "30");
    pocket->SetFormula(TrasporedPocket::fAngle, "90");
    pocket->SetFormula(TrasporedPocket::fCornerrad, "4");
    pocket->SetFormula(TrasporedPocket::fStepDepth, "2.6");
    pocket->fMilingTool = 3;
    group->GetRupa(0)->SetDirectX(100);
    group->GetRupa(0)->SetDirectY(50);
    TGeneral_NC_Exporter writer(*b.board, nullptr);
    // The offset is added to the pocket's place: 100 + 10 and 50 + 20 give the centre (110, 70)
    // expected below.
    writer.Offset = {10, 20, 0};
    writer.DoSquarePocket(*group);
    const TNcPocket& p = writer.NcCollector().PocketList().at(0);
    ASSERT_TRUE(p.Shape);
    ASSERT_EQ(p.Shape->size(), 44u);
    // A depth set as 6 is stored as -6, measured downwards from the surface.
    EXPECT_EQ(p.Depth, -6);
    EXPECT_EQ(p.Korak, 3);
    EXPECT_EQ(p.Overlap, 80);
    // The limits start the wrong way round, so the first point replaces all four.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vec3f& v : *p.Shape) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    // Turned by the rectangle's angle around the pocket's centre at (110, 70).
    const TPocketRect& rect = pocket->PocketRect();
    // The angle is taken from the pocket's own rectangle, not from the formula. Near 90 degrees
    // the cosine is close to 0 and the Length is expected across X; near 0 degrees it is the
    // Width.
    const double along = std::fabs(std::cos(rect.Angle * M_PI / 180)) < 0.5 ? rect.Length : rect.Width;
    EXPECT_NEAR((minX + maxX) / 2, 110, 1e-3);
    EXPECT_NEAR((minY + maxY) / 2, 70, 1e-3);
    EXPECT_NEAR(maxX - minX, along, 1e-3);

    // The hole's height becomes a negative Z, counted from the other side when the main plane is
    // 1. On the 18 thick board 6 gives -6 or 6 - 18 = -12, and 5 gives -5 or -13.
    const struct {
        int face, mainPlane;
        float expected;
    } sides[] = {{4, 0, -6}, {4, 1, -12}, {2, 0, -5}, {2, 1, -13}};
    for (const auto& c : sides) {
        TgrupaRupa* holes = b.AddHoles(c.face);
        // Both coordinates are set, with different values, because face 4 takes its height from X
        // and face 2 from Y; a mix-up would show as 6 in place of 5.
        holes->GetRupa(0)->SetDirectX(6);
        holes->GetRupa(0)->SetDirectY(5);
        writer.MainPlane = c.mainPlane;
        // Drillings pile up in the one collector over the cases, so the latest is read from the
        // back.
        writer.DoDrill(*holes->GetRupa(0));
        EXPECT_FLOAT_EQ(float(writer.NcCollector().DrillList().back().Z), c.expected)
            << "face " << c.face << " main " << c.mainPlane;
    }
}

TEST(GeneralNcExporter, TheWriterKindMakesExportersThatReadTheirSection)
{
    GeneralNcBoard b;
    // The section sets some keys and leaves others out, so the checks cover both values read from
    // the file and defaults that must survive the reading, such as 15 for the mill's TSD and -1
    // for SAFEZDOWN.
    std::ofstream(b.path() / "System" / "CncSetup.ini")
        << "[TGeneral_NC]\r\nDOHOR=1\r\nOPTIMIZATIONTYPE=0\r\nMTSU=7\r\nLEADINANGLE=30.5\r\nH_FIX_Y=1\r\n"
           "NestingLabelTemplate=lbl.fr3\r\nMULTIPATH=1\r\n";
    // Make returns the base type, so the cast below both proves that the registered kind builds
    // this exporter and gives access to its fields. The values checked before LoadIni come from
    // the construction alone.
    std::unique_ptr<TCcnPredlozak> writer = CncClass("TGeneral_NC_Exporter").Make(*b.board, nullptr);
    auto* exporter = dynamic_cast<TGeneral_NC_Exporter*>(writer.get());
    ASSERT_NE(exporter, nullptr);
    EXPECT_EQ(exporter->IniSection, "TGeneral_NC");
    EXPECT_FLOAT_EQ(exporter->PartRecord.Thickness, 18);
    EXPECT_EQ(exporter->PartRecord.PartName, "Bok");
    EXPECT_EQ(exporter->PartRecord.safeZUP, 5);
    exporter->LoadIni();
    // 0x3F has the six lowest bits set, so faces 0 to 5 are all allowed.
    EXPECT_EQ(exporter->DozvoljeneStrane.to_ulong(), 0x3Fu);
    EXPECT_EQ(exporter->PartRecord.OptimizationType, otDontCare);
    EXPECT_EQ(exporter->PartRecord.TSU[ttMill], 7);
    EXPECT_EQ(exporter->PartRecord.TSD[ttMill], 15);
    EXPECT_FLOAT_EQ(exporter->PartRecord.LeadInAngle, 30.5f);
    EXPECT_EQ(exporter->PartRecord.SAFEZDOWN, -1);
    EXPECT_TRUE(exporter->H_FIX_X);
    EXPECT_TRUE(exporter->SHOWERROR);
    EXPECT_TRUE(exporter->MultiPath());
    EXPECT_EQ(exporter->NestingLabelTemplate(), "lbl.fr3");
    EXPECT_EQ(CncClass("TGeneral_NC_Exporter").getExt(), "NC");
}

} // namespace
} // namespace kastro
