/*
 * Runs RunTwoFaces with a writer that emits no machine code but notes the calls it gets as short
 * marks and saves one line of text per program. The same object is passed twice, as the writer and
 * as the steps the run calls back. The tests put holes on chosen faces, set a policy and compare
 * the returned file names and errors, the call log and the program names left on the board. Files
 * go to a temporary folder, so names and contents can be checked on disk.
 */
#include "cncfixture.h"

#include "cnc/cncmake.h"
#include "cnc/programtext.h"
#include "cnc/twofacerun.h"
#include "model/boardprogram.h"
#include "model/cncsetupdaske.h"

#include <gtest/gtest.h>

using namespace kastro;

namespace {

// Records the turns and writes each program's faces as its only line.
class RecordingRun : public TCcnPredlozak, public ITwoFaceSteps {
public:
    using TCcnPredlozak::TCcnPredlozak;
    // Marks in calls end with a space, so a whole run reads as one string: P prepare, S swap, M
    // with its axis, R half turn, E with the face written.
    void PrepareVectors() override { calls += "P "; }
    void DoSwapXY() override { calls += "S "; }
    void DoMirror(int axis) override { calls += "M" + std::to_string(axis) + " "; }
    void RotirajSveZa180() override { calls += "R "; }
    bool HasSawCutAlongX() override { return false; }
    bool HasSawCutAlongY() override { return true; }
    void EmitProgram(bool withCurves) override
    {
        calls += "E" + std::to_string(MainPlane) + " ";
        // WorkPlanes is printed as a number with one bit per face: 61 = 1 + 4 + 8 + 16 + 32 is
        // faces 0, 2, 3, 4 and 5, and 2 is face 1 alone.
        Data.Add("face " + std::to_string(MainPlane) + " planes " + std::to_string(WorkPlanes.to_ulong()) +
                 (withCurves ? " curves" : ""));
    }
    bool SaveProgram(const std::string& fileName, std::string& error) override
    {
        // Data is not emptied here. The second file is expected to hold only its own line, so the
        // run has to start each program with empty Data.
        return SaveProgramText(fileName, Data.Lines(), &error);
    }
    std::string calls;
};

std::vector<std::string> Names(const std::vector<std::string>& paths)
{
    // Folders are cut off because the temporary one differs from run to run.
    std::vector<std::string> names;
    for (const std::string& p : paths)
        names.push_back(std::filesystem::path(p).filename().string());
    return names;
}

TEST(TwoFaceRun, PrefixesFilesAndProgramNamesByMachinedFaces)
{
    // The prefix's first digit is the number of programs and the second the side code, here 2 for
    // face 0 and 1 for face 1. Both faces therefore give 22 and 21, and face 1 alone gives 11.
    const struct {
        std::vector<int> faces;
        bool writeWhenNothing;
        std::vector<std::string> files;
        std::string program0, program1;
    } cases[] = {
        {{0}, false, {"12P.dxf"}, "12K", "R"},
        {{1}, false, {"11P.dxf"}, "11K", "R"},
        {{0, 1}, false, {"22P.dxf", "21P.dxf"}, "22K", "21K"},
        {{}, false, {}, "K", "R"},
        {{}, true, {"12P.dxf"}, "12K", "R"},
        {{2}, false, {"12P.dxf"}, "12K", "R"}, // an edge alone is written as face 0
    };
    for (const auto& c : cases) {
        kastro::testing::TempFolder folder;
        CncBoard board;
        SetProgram(*board.board, 0, "K");
        SetProgram(*board.board, 1, "R");
        for (int face : c.faces)
            board.AddHoles(face);
        RecordingRun writer(*board.board, nullptr);
        writer.SetFilename(folder / "P.dxf");
        TTwoFacePolicy policy;
        // Keeps the board's size from turning it, so the expected side codes depend on the faces
        // alone.
        policy.Swap = TTwoFacePolicy::swNone;
        policy.WriteWhenNothing = c.writeWhenNothing;
        const TTwoFaceResult result = RunTwoFaces(writer, writer, policy);
        EXPECT_EQ(Names(result.Files), c.files) << c.faces.size();
        EXPECT_TRUE(result.Errors.empty());
        // Names are filled in the order of the programs, not by face: with face 1 alone it is
        // program 0 that becomes 11K, while R stays untouched.
        EXPECT_EQ(GetCleanProgram(*board.board, 0), c.program0);
        EXPECT_EQ(GetCleanProgram(*board.board, 1), c.program1);
        EXPECT_EQ(GetCleanProgram(writer.Daska(), 0), "K"); // the copy keeps its names
        EXPECT_EQ(folder.FileCount(), static_cast<int>(c.files.size()));
        if (c.faces == std::vector<int>{0, 1}) {
            // The edges, faces 2 to 5, go with the first program, so the second is left with face
            // 1 only.
            EXPECT_EQ(folder.Read("22P.dxf"), "face 0 planes 61 curves\r\n");
            EXPECT_EQ(folder.Read("21P.dxf"), "face 1 planes 2\r\n"); // curves only in the first
        }
        if (c.faces == std::vector<int>{1}) {
            // Face 1 is the first program here, so it takes the edges and the curves: 62 = 2 + 4 +
            // 8 + 16 + 32.
            EXPECT_EQ(folder.Read("11P.dxf"), "face 1 planes 62 curves\r\n");
        }
    }
}

TEST(TwoFaceRun, KeptNamesNameTheFilesAndStayAsTheyAre)
{
    kastro::testing::TempFolder folder;
    CncBoard board;
    SetProgram(*board.board, 0, "K");
    SetProgram(*board.board, 1, "R");
    board.AddHoles(0);
    board.AddHoles(1);
    RecordingRun writer(*board.board, nullptr);
    writer.SetFilename(folder / "P.dxf");
    writer.KeepName = true;
    const TTwoFaceResult result = RunTwoFaces(writer, writer, TTwoFacePolicy{});
    // The board's program names replace P, while the extension still comes from the given file
    // name.
    EXPECT_EQ(Names(result.Files), (std::vector<std::string>{"K.dxf", "R.dxf"}));
    EXPECT_EQ(GetCleanProgram(*board.board, 0), "K");
    EXPECT_EQ(GetCleanProgram(*board.board, 1), "R");
}

TEST(TwoFaceRun, OtherNamingRules)
{
    const struct {
        TTwoFacePolicy::TNaming naming;
        std::vector<std::string> files;
    } cases[] = {
        {TTwoFacePolicy::nmDName, {"P.mpr", "PD.mpr"}},
        {TTwoFacePolicy::nmSuffix, {"P.mpr", "P_1.mpr"}},
        {TTwoFacePolicy::nmGiven, {"P.mpr", "P.mpr"}},
    };
    for (const auto& c : cases) {
        kastro::testing::TempFolder folder;
        CncBoard board;
        board.AddHoles(0);
        board.AddHoles(1);
        RecordingRun writer(*board.board, nullptr);
        writer.SetFilename(folder / "P.mpr");
        TTwoFacePolicy policy;
        policy.Naming = c.naming;
        // Set in every case, but only nmSuffix shows it in a name.
        policy.Suffix[1] = "_1";
        EXPECT_EQ(Names(RunTwoFaces(writer, writer, policy).Files), c.files);
        EXPECT_EQ(GetCleanProgram(*board.board, 0), ""); // only the prefix rule names the board
    }
}

TEST(TwoFaceRun, TurnsFollowThePolicyAndTableMirrorsAreUndone)
{
    kastro::testing::TempFolder folder;
    CncBoard board(Horiz); // 600 wide, 720 long: longer than wide
    board.board->CncSetupDaske().Rotirana = true;
    board.AddHoles(0);
    board.AddHoles(1);
    TCncMake make;
    make.MirorX = make.MirorY = true;
    RecordingRun writer(*board.board, &make);
    writer.SetFilename(folder / "P.NC");
    // the general NC exporter's rule
    TTwoFacePolicy policy;
    // 720 is not below 600, so size causes no swap and the S in the log comes from the set-up's
    // Rotirana.
    policy.Swap = TTwoFacePolicy::swLengthBelowWidth;
    policy.MirrorXAfterPrepare = true;
    policy.Turn180 = true;
    policy.SetupTurnCounts = true;
    policy.SideTwoWhenLyingTurned = false;
    policy.TrMirrorX = true;
    const TTwoFaceResult result = RunTwoFaces(writer, writer, policy);
    // not swapped by size, turned by the set-up: lying equals not turned is false,
    // so face 0 has code 1 and face 1 code 2 with its table mirrors around it
    EXPECT_EQ(writer.calls, "P M0 S M1 M1 M0 E0 M1 E1 M1 ");
    EXPECT_EQ(Names(result.Files), (std::vector<std::string>{"21P.NC", "22P.NC"}));

    // Rotirana is still set from above, yet the log has R and no S: the half turn wins when both
    // are set. With no TCncMake passed there are no table mirrors either.
    board.board->CncSetupDaske().Rotirana180 = true;
    RecordingRun turned(*board.board, nullptr);
    turned.SetFilename(folder / "Q.NC");
    RunTwoFaces(turned, turned, policy);
    EXPECT_EQ(turned.calls, "P M0 R M1 E0 M1 E1 "); // straight now: face 0 has code 2

    // the drawing writers' rule: a turn by size is followed by a Y mirror, as the
    // set-up's own turn is
    board.board->CncSetupDaske().Rotirana180 = false;
    TTwoFacePolicy drawing;
    drawing.MirrorYAfterSwap = true;
    RecordingRun mirrored(*board.board, nullptr);
    mirrored.SetFilename(folder / "R.dxf");
    RunTwoFaces(mirrored, mirrored, drawing);
    // These 12 characters end after the second turn. What follows them is left open.
    EXPECT_EQ(mirrored.calls.substr(0, 12), "P S M1 S M1 ");
}

TEST(TwoFaceRun, FailedSaveIsReportedNotCounted)
{
    kastro::testing::TempFolder folder;
    CncBoard board;
    board.AddHoles(0);
    RecordingRun writer(*board.board, nullptr);
    // The subfolder is never created, so the save fails.
    writer.SetFilename(folder / "missing/P.dxf");
    const TTwoFaceResult result = RunTwoFaces(writer, writer, TTwoFacePolicy{});
    EXPECT_TRUE(result.Files.empty());
    ASSERT_EQ(result.Errors.size(), 1u);
    // Looks for a part of the text only, so a prefix before P.dxf does not matter.
    EXPECT_NE(result.Errors[0].find("P.dxf"), std::string::npos);
}

} // namespace
