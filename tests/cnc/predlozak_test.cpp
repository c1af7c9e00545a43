/*
 * Checks how the base program writer turns a board into names, sizes, faces and tool diameters. A
 * writer works on its own copy of the board, reached through Daska(); changed program names go
 * back to the design, but the nominal size and removed saw groups do not. Most tests build a
 * writer directly, while the last two go through NapraviFile of TCncMake. Tool and machine
 * settings come from files that each test writes before they are read.
 */
#include "cncfixture.h"

#include "cnc/cncmake.h"
#include "foundation/log.h"
#include "model/basecurve.h"
#include "model/boardprogram.h"
#include "model/cncmillinfo.h"
#include "model/cncsetupdaske.h"
#include "model/tockesystem.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace kastro;

namespace {

// A writer on a fixed machine table.
class TableWriter : public TCcnPredlozak {
public:
    using TCcnPredlozak::TCcnPredlozak;
    // The fixed 5 makes the expected names predictable.
    void SetMasterStol(int) override { MasterStol = 5; }
};

TEST(WriterBase, TakesTheDriversSwitchesOrItsOwnDefaults)
{
    CncBoard board;
    // Without a driver the writer falls back on its own values; 0x3F has six bits set, so six
    // faces are allowed.
    TCcnPredlozak alone(*board.board, nullptr);
    EXPECT_EQ(alone.Build, 2);
    EXPECT_FALSE(alone.Proboj || alone.MirorX || alone.MirorY || alone.SWapXY || alone.Formule);
    EXPECT_EQ(alone.MasterPlane, -1);
    EXPECT_EQ(alone.Barpos, 1);
    EXPECT_EQ(alone.PolozajNule.Kraj.X, 10);
    EXPECT_EQ(alone.DozvoljeneStrane.to_ulong(), 0x3Fu);

    TCncMake make;
    make.Build = 0;
    make.MirorY = true;
    make.Formule = true;
    TCcnPredlozak driven(*board.board, &make);
    EXPECT_EQ(driven.Build, 0);
    EXPECT_TRUE(driven.MirorY && driven.Formule);
    EXPECT_FALSE(driven.MirorX);
}

TEST(WriterBase, SecondProgramNameGetsADBeforeTheExtension)
{
    CncBoard board;
    TCcnPredlozak writer(*board.board, nullptr);
    // The D goes before the last dot of the file name alone. In /out/v1.2/P1 the only dot belongs
    // to the folder, so the D goes to the end.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Out\\P12.mpr", "C:\\Out\\P12D.mpr"}, {"P1", "P1D"}, {"P1.cid", "P1D.cid"},
        {"/out/v1.2/P1", "/out/v1.2/P1D"},          {"a.b.c", "a.bD.c"},
    };
    for (const auto& [given, second] : cases) {
        writer.SetFilename(given);
        EXPECT_EQ(writer.Filename(), given);
        EXPECT_EQ(writer.JedanPlaneFn, second);
    }
}

TEST(WriterBase, TableNumberGoesBeforeOrAfterTheProgramName)
{
    // With table 5, Barpos 2 puts the number in front of K12 and Barpos 1 puts it behind. The file
    // takes the same name but keeps its folder and extension.
    for (const auto& [barpos, expected] : {std::pair{2, "5K12"}, std::pair{1, "K125"}}) {
        CncBoard board;
        SetProgram(*board.board, 0, "K12");
        SetProgram(*board.board, 1, "R1");
        {
            TableWriter writer(*board.board, nullptr);
            writer.SetFilename("C:\\Out\\P.mpr");
            writer.ApplyTableToName(0); // table mode off: nothing happens
            EXPECT_EQ(GetCleanProgram(*board.board, 0), "K12");
            EXPECT_EQ(writer.MasterStol, 0);

            writer.FbarkodStol = true;
            writer.Barpos = barpos;
            writer.ApplyTableToName(0);
            EXPECT_EQ(GetCleanProgram(*board.board, 0), expected);
            EXPECT_EQ(GetCleanProgram(writer.Daska(), 0), expected);
            EXPECT_EQ(writer.Filename(), std::string("C:\\Out\\") + expected + ".mpr");
            // Changed on the copy; the check after this block finds it in the design once the
            // writer has been destroyed.
            SetProgram(writer.Daska(), 1, "R1-table");
        }
        // The copy's changed names go back to the design; nothing else of it.
        EXPECT_EQ(GetCleanProgram(*board.board, 1), "R1-table");
        EXPECT_FLOAT_EQ(board.board->GetCutWidth(), 600);
    }
}

TEST(WriterBase, EmptyProgramNameTakesTheFileNameAndKeepNameKeepsAGivenOne)
{
    CncBoard board;
    {
        TableWriter writer(*board.board, nullptr);
        writer.FbarkodStol = true;
        writer.STRIPTABLEFROMFILENAME = true;
        writer.SetFilename("/out/mpr.mpr");
        writer.ApplyTableToName(0);
        EXPECT_EQ(GetCleanProgram(*board.board, 0), "mpr5"); // the first ".mpr" goes
        EXPECT_EQ(writer.Filename(), "/out/mpr.mpr");
    }
    // The first writer must be gone before this line, since its end carries its names back and
    // would overwrite K1. The next writer copies the board when built, so K1 must be set before
    // that.
    SetProgram(*board.board, 0, "K1");
    TableWriter keeping(*board.board, nullptr);
    keeping.FbarkodStol = true;
    // KeepName leaves out the table number even with table mode on, and the file is renamed to the
    // program's name.
    keeping.KeepName = true;
    keeping.SetFilename("/out/x.mpr");
    keeping.ApplyTableToName(0);
    EXPECT_EQ(GetCleanProgram(*board.board, 0), "K1");
    EXPECT_EQ(keeping.Filename(), "/out/K1.mpr");
}

TEST(WriterBase, CopyIsWrittenAtTheNominalSize)
{
    CncBoard board;
    // The oversize makes the design cut 604 wide, 600 + 4, while the writer's copy goes back to
    // 600 by 720.
    TNadmjera& oversize = board.board->CncSetupDaske().Oversize();
    oversize.SetEnabled(true);
    oversize.SetOversizeX(4);
    oversize.SetOversizeY(6);
    TCcnPredlozak writer(*board.board, nullptr);
    EXPECT_FLOAT_EQ(writer.SizeX, 600);
    EXPECT_FLOAT_EQ(writer.SizeY, 720);
    EXPECT_FLOAT_EQ(writer.Debljina(), 18);
    EXPECT_TRUE(board.board->CncSetupDaske().Oversize().Enabled());
    EXPECT_FLOAT_EQ(board.board->GetCutWidth(), 604);
}

TEST(WriterBase, FacesHolesSawsAndPassTypes)
{
    CncBoard board;
    board.AddHoles(2);
    TgrupaRupa* saw = board.AddHoles(0, rtPila);
    // Set before the writer is built, because the writer reads its own copy. Type 13 takes its
    // text from slot 3 of Ftipprolaza.
    saw->Raspored()->TipProlaza = 13;
    TCcnPredlozak writer(*board.board, nullptr);
    EXPECT_EQ(writer.Strane.to_ulong(), 0b101u);
    EXPECT_TRUE(writer.ImaRupe());
    writer.Ftipprolaza[3] = "P3";
    EXPECT_EQ(writer.getTipProlaza(*FindListaRupa(writer.Daska())->GetGrupa(1)), "P3");

    writer.RemoveSawGroups(false);
    EXPECT_EQ(FindListaRupa(writer.Daska())->GetCount(), 2);
    writer.IGNORESAW = true;
    writer.LoadIni();
    EXPECT_EQ(FindListaRupa(writer.Daska())->GetCount(), 1);
    EXPECT_EQ(FindListaRupa(*board.board)->GetCount(), 2); // the design keeps its saw cut

    // Strane is changed by hand to try both cases. Asking for 1 gives bit 1 alone when face 0 is
    // machined, but all faces except 0 when it is not. Asking for 0 gives all but bit 1.
    writer.Strane.reset(0);
    writer.SetWorkPlanes(1);
    EXPECT_EQ(writer.WorkPlanes.to_ulong(), 0b111110u); // face 0 not machined
    writer.Strane.set(0);
    writer.SetWorkPlanes(1);
    EXPECT_EQ(writer.WorkPlanes.to_ulong(), 0b10u);
    writer.SetWorkPlanes(0);
    EXPECT_EQ(writer.WorkPlanes.to_ulong(), 0b111101u);
    writer.SetWorkPlanes(7);
    EXPECT_EQ(writer.WorkPlanes.to_ulong(), 0b111101u);

    CncBoard empty;
    EXPECT_FALSE(TCcnPredlozak(*empty.board, nullptr).ImaRupe());
}

TEST(WriterBase, ToolDiameterFromTheToolFiles)
{
    CncFolder folder;
    folder.Write("Tool/Tool.dat", "T5=Glodalo5.txt\r\nT6=Missing.txt\r\nT8=Bad.txt\r\nT9=\r\n");
    folder.Write("Tool/Glodalo5.txt", "TOOLNAME=G5\r\nDIAM=12.5\r\n");
    folder.Write("Tool/Bad.txt", "DIAM=12,5\r\n");
    CncBoard board;
    TBaseCurve& curve = *board.board->TockeIRupe().GetRubne();
    TCcnPredlozak writer(*board.board, nullptr);
    // An empty tool, a listed file that is missing, an unlisted tool and an entry without a file
    // name each give 0. A value that is present but unreadable, like 12,5, throws instead.
    const std::pair<const char*, double> cases[] = {{"", 0}, {"5", 12.5}, {"6", 0}, {"7", 0}, {"9", 0}};
    for (const auto& [tool, diameter] : cases) {
        curve.MillInfo().Tool = tool;
        EXPECT_DOUBLE_EQ(writer.getToolDiameter(curve), diameter) << tool;
    }
    ASSERT_NE(writer.GetToolData("T5"), nullptr);
    EXPECT_EQ(writer.GetToolData("T5")->Value("TOOLNAME"), "G5");

    curve.MillInfo().Tool = "8";
    try {
        writer.getToolDiameter(curve);
        ADD_FAILURE() << "no error for DIAM=12,5";
    } catch (const TToolDataError& e) {
        EXPECT_EQ(e.ToolFile, "Bad.txt");
        EXPECT_EQ(e.Value, "12,5");
    }
    // Tool 8 is still the bad one, so getting 20 without an error proves that the nesting width
    // takes precedence over the tool file. NestingToolOnly sits in shared defaults and must be
    // switched off again for later tests.
    writer.Nesting = true;
    writer.NestingSirinaGlodala = 20;
    ProgramDefaults.defCNC.NestingToolOnly = true;
    EXPECT_DOUBLE_EQ(writer.getToolDiameter(curve), 20);
    ProgramDefaults.defCNC.NestingToolOnly = false;
}

// A writer whose program needs a tool diameter.
class ToolHungryWriter : public TCcnPredlozak {
public:
    using TCcnPredlozak::TCcnPredlozak;
    // getToolDiameter throws before the stream is opened, so not even an empty file is left
    // behind.
    void ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool) override
    {
        TBaseCurve& curve = *Daska().TockeIRupe().GetRubne();
        curve.MillInfo().Tool = "8";
        getToolDiameter(curve);
        std::ofstream(afn) << "written";
    }
};

TEST(WriterBase, BadToolDiameterCostsOnlyThatBoardsFile)
{
    CncFolder folder;
    folder.Write("Tool/Tool.dat", "T8=Bad.txt\r\n");
    folder.Write("Tool/Bad.txt", "DIAM=abc\r\n");
    // This is a reference to a shared entry, so Create must be put back to null at the end or
    // later tests would still get this writer.
    TCnCClass& kind = CncClass("TWoodWoop");
    kind.Create = [](Tdaska& board, TCncMake* driver) { return std::make_unique<ToolHungryWriter>(board, driver); };
    CncBoard board;
    TCncMake make;
    EXPECT_NO_THROW(make.NapraviFile(folder / "a.mpr", *board.board, 1, false));
    EXPECT_FALSE(std::filesystem::exists(folder / "a.mpr"));
    kind.Create = nullptr;
}

TEST(WriterBase, MachineTypeAndTheBoardsOwnFiles)
{
    CncFolder folder;
    EXPECT_EQ(ReadCncMachineType(), 0);
    // -5 becomes -1, and text that is no number becomes 0, the same as without a file.
    for (const auto& [tip, expected] : {std::pair{"-5", -1}, std::pair{"21", 21}, std::pair{"x", 0}}) {
        folder.Write("System/CncSetup.ini", std::string("[Main]\r\nTip=") + tip + "\r\n");
        EXPECT_EQ(ReadCncMachineType(), expected) << tip;
    }

    CncBoard board;
    board.AddHoles(0);
    TCncMake make;
    // With index 9999 the driver writes the board's own text: Build 0 gives the Kastrot string, 1
    // a text with RVARS, and 2 no file.
    make.Findex = 9999;
    for (int build : {0, 1, 2}) {
        make.Build = build;
        make.NapraviFile(folder / ("own" + std::to_string(build)), *board.board, 1, false);
    }
    EXPECT_EQ(folder.Read("own0"), board.board->TockeIRupe().GetKastrotString() + "\r\n");
    EXPECT_NE(folder.Read("own1").find("RVARS"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "own2"));
}

} // namespace
