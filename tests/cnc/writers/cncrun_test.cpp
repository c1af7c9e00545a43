// The CNC run over a kitchen made by the builders: every machine of the run dispatch
// writes a program for every board it machines into one folder, no program is
// empty, outside readers read what they know, a folder that cannot be written stops
// the run with one error, a panel data file names the drawings as they are called on
// disk, and a run whose writer converts at the end converts.

#include "cnc/cncclass.h"
#include "cnc/cncimagecreator.h"
#include "cnc/cncmake.h"
#include "cnc/cncrun.h"
#include "cnc/cncstartup.h"
#include "cnc/gcodereader.h"
#include "cnc/nclog.h"
#include "cnc/writers/directwriters.h"
#include "cnc/writers/dxfwriters.h"
#include "cnc/writers/generalncexporter.h"
#include "dxfwriterbench.h"
#include "foundation/codepage.h"
#include "foundation/dispatcher.h"
#include "joints/rasporedkinds.h"
#include "model/element.h"
#include "projectfiles/kitchenbuilder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace kastro {
namespace {

// Runs whole CNC jobs over a built kitchen and checks the returned result against the files on
// disk. A test builds the kitchen, writes CncSetup.ini into the System folder and calls RunCnc
// with a machine index and an output folder, then compares result.Files, Errors and Unmachined
// with what was written. The ini has to be in place before the run, and before
// DefaultCncRunSettings, which takes the machine index from it. The free functions below the class
// read programs back or stand in for an external converter. The NC log and the job record are
// shared beyond a single run, so the converter test clears the one and checks the other.
class CncKitchenRun : public testing::BuiltKitchen {
protected:
    // The System and Tool folders are made first so that later writes into them succeed, as an
    // ofstream does not create directories. The three writer groups are registered after StartCnc.
    CncKitchenRun()
    {
        std::filesystem::create_directories(folder / "System");
        std::filesystem::create_directories(folder / "Tool");
        StartCnc();
        RegisterDxfWriters();
        RegisterDirectWriters();
        RegisterGeneralNcExporter();
    }
    // Runs before the base class is destroyed, so the inherited kitchen and folder still exist
    // while the CNC side shuts down.
    ~CncKitchenRun() override { FinishCnc(); }

    // Each call replaces the whole file, so no key survives from an earlier set-up. The temporary
    // stream closes at the end of the statement, which puts the text on disk before the next call
    // reads it.
    void SetUpCnc(const std::string& ini) const { std::ofstream(folder / "System" / "CncSetup.ini") << ini; }
    // Every side gets a groove along its back edge with a hole row beside it and a
    // hinge-cup pocket: holes, grooves and pockets on one board.
    void AddGroovesAndPockets()
    {
        for (Tdaska* board : CncRunBoards(holder->Elements())) {
            if (board->Naziv() != "BL" && board->Naziv() != "BD")
                continue;
            // X runs across the board's width and Y along its length. On a board 720 long the
            // groove below lies at X 20 and goes from Y 10 to Y 710, 4 wide and 8 deep.
            const float length = float(board->GetCutLength()), width = float(board->GetCutWidth());
            DxfWriterBench::Saw(*board, 0, 20, 10, 20, length - 10, 4, 8);
            TgrupaRupa* pocket = DxfWriterBench::Pocket(*board, 0, width / 2, length / 2, 8);
            // The cast is unchecked: it relies on the bench's Pocket giving a group whose layout
            // is a TrasporedPocket.
            auto* layout = static_cast<TrasporedPocket*>(pocket->Raspored());
            layout->SetFormula(TrasporedPocket::fLength, "60");
            layout->SetFormula(TrasporedPocket::fWidth, "40");
            // Update comes after both formulas are set, so it works on the 60 by 40 size.
            pocket->Update();
        }
    }
    // Creates the folder as well as naming it, because a run into a missing folder fails.
    std::filesystem::path Out(const std::string& name) const
    {
        std::filesystem::create_directories(folder / "out" / name);
        return folder / "out" / name;
    }
    // Sets the machine index directly instead of taking it from the ini; fields not named here
    // keep their defaults.
    TCncRunSettings Settings(int machine, const std::filesystem::path& into) const
    {
        TCncRunSettings settings;
        settings.MachineIndex = machine;
        settings.Folder = into.string();
        return settings;
    }
};

std::string FileStart(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string start(64, '\0');
    in.read(start.data(), std::streamsize(start.size()));
    // Cuts the buffer to the bytes really read: a 10-byte file gives 10 characters, and a file
    // that cannot be opened gives an empty string.
    start.resize(std::size_t(in.gcount()));
    return start;
}

std::vector<std::string> ReadTextLines(const std::string& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // getline splits at LF, so dropping one CR makes CR LF and plain LF files read alike.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    // Trailing blank lines go, so that back() is the last line with text; blank lines further up
    // stay.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

std::string Lowered(std::string text)
{
    // The cast keeps bytes above 127 from reaching tolower as negative values, for which its
    // behaviour is undefined.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// What an outside reader makes of each file it knows; empty when all read.
std::string OutsideReadings(const std::vector<std::string>& files)
{
    std::string failures;
    std::vector<std::string> drawings;
    for (const std::string& file : files) {
        const std::string ext = Lowered(std::filesystem::path(file).extension().string());
        // The extension alone does not decide: XML is known by a leading "<" whatever the file is
        // called, and an .nc file is read when it starts with "%". A file that fits no branch adds
        // no failure.
        const std::string start = FileStart(file);
        if (ext == ".dxf") {
            drawings.push_back(file);
        } else if (start.rfind("<?xml", 0) == 0 || start.rfind("<", 0) == 0) {
            // The quotes keep a path with spaces in one piece. Any non-zero status counts as a
            // refusal, including the shell's own when xmllint is not installed.
            if (std::system(("xmllint --noout '" + file + "' 2>/dev/null").c_str()) != 0)
                failures += "xmllint refuses " + file + "\n";
        } else if (ext == ".mpr") {
            // a woodWOP program: the header section first, blocks, "!" at the end
            const std::vector<std::string> lines = ReadTextLines(file);
            // The empty test comes first because front() and back() need at least one line.
            if (lines.empty() || lines.front() != "[H" || lines.back() != "!")
                failures += "not a woodWOP program: " + file + "\n";
        } else if (ext == ".nc" && start.find('%') == 0) {
            if (ReadWithGcodeToolpath(file).empty())
                failures += "no move in " + file + "\n";
        }
    }
    // Drawings are collected in the loop and read here in a single call. Without ezdxf they are
    // skipped and add no failure.
    if (!drawings.empty() && testing::EzdxfThere()) {
        const std::vector<testing::DxfSeen> seen = testing::ReadDxfFilesWithEzdxf(drawings);
        // Pairs results with drawings by index, so the reader has to answer in the order it was
        // asked.
        for (std::size_t k = 0; k < drawings.size(); ++k)
            if (!seen[k].ok)
                failures += "ezdxf refuses " + drawings[k] + ": " + seen[k].error + "\n";
    }
    return failures;
}

TEST_F(CncKitchenRun, EveryMachineWritesEveryMachinedBoardOfTheKitchen)
{
    BuildKitchen();
    AddGroovesAndPockets();
    std::vector<Tdaska*> machined;
    for (Tdaska* board : CncRunBoards(holder->Elements()))
        if (TCncImageCreator::CarriesMachining(*board) && ListaRupa(*board).GetCount() > 0)
            machined.push_back(board);
    // Guards the board loop further down, which would pass without checking anything if the list
    // were empty.
    ASSERT_GT(machined.size(), 8u);
    for (int machine = 0; machine < 34; ++machine) {
        SCOPED_TRACE("machine " + std::to_string(machine));
        SetUpCnc("[Main]\r\nTip=" + std::to_string(machine) + "\r\n");
        // Read after SetUpCnc, so that the index comes from the Tip just written; the next line
        // checks that it did.
        TCncRunSettings settings = DefaultCncRunSettings();
        EXPECT_EQ(settings.MachineIndex, machine);
        settings.Folder = Out(std::to_string(machine)).string();
        TCncRunResult result;
        // The result is declared outside the macro so that it can still be used after this
        // statement.
        ASSERT_NO_THROW(result = RunCnc(holder->Elements(), settings));
        ASSERT_FALSE(result.Failed);
        EXPECT_FALSE(result.Cancelled);
        // Counts every board of the run, not just those in the machined list.
        EXPECT_EQ(result.Boards, int(CncRunBoards(holder->Elements()).size()));
        for (const std::string& file : result.Files) {
            EXPECT_TRUE(std::filesystem::path(file).parent_path() == settings.Folder) << file;
            EXPECT_GT(std::filesystem::file_size(file), 0u) << file;
        }
        // a machined board has its program, or the log says why it has none
        for (Tdaska* board : machined) {
            const std::string name = board->getNamePath("/", 0);
            const bool unmachined =
                std::find(result.Unmachined.begin(), result.Unmachined.end(), name) != result.Unmachined.end();
            bool told = false;
            for (const std::string& error : result.Errors)
                told = told || error.find(name) != std::string::npos;
            // Reads as "if unmachined, then told": a board missing from Unmachined passes at once,
            // and a listed one needs an error that contains its name path.
            EXPECT_TRUE(!unmachined || told) << name;
        }
        EXPECT_EQ(OutsideReadings(result.Files), "");
    }
}

TEST_F(CncKitchenRun, AFolderThatCannotBeWrittenGivesOneErrorAndNoProgram)
{
    BuildKitchen();
    SetUpCnc("[Main]\r\nTip=0\r\n");
    // a file where the folder should be
    std::ofstream(folder / "taken") << "x";
    // The first path exists but is a regular file, the second was never created; both must fail in
    // the same way.
    for (const std::filesystem::path& into : {folder / "taken", folder / "missing"}) {
        const TCncRunResult result = RunCnc(holder->Elements(), Settings(0, into));
        EXPECT_TRUE(result.Failed);
        // One error for the whole run, not one for each board. It is an ASSERT because the next
        // line indexes Errors[0].
        ASSERT_EQ(result.Errors.size(), 1u);
        EXPECT_NE(result.Errors[0].find(into.string()), std::string::npos) << result.Errors[0];
        EXPECT_TRUE(result.Files.empty());
    }
    // no machine set up
    const TCncRunResult none = RunCnc(holder->Elements(), Settings(-1, Out("none")));
    EXPECT_TRUE(none.Failed);
    EXPECT_EQ(none.Errors.size(), 1u);
}

TEST_F(CncKitchenRun, ACancelledRunKeepsWhatItWrote)
{
    BuildKitchen();
    SetUpCnc("[Main]\r\nTip=0\r\n");
    const std::filesystem::path into = Out("cancel");
    int asked = 0;
    const TCncRunResult result = RunCnc({holder->Elements().front()}, Settings(0, into), [&](int done, int total) {
        EXPECT_LT(done, total);
        // Answers true five times and false on the sixth call. The count of exactly 6 below shows
        // that the run does not ask again after the refusal.
        return ++asked < 6;
    });
    EXPECT_TRUE(result.Cancelled);
    EXPECT_EQ(asked, 6);
    for (const std::string& file : result.Files)
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

TEST_F(CncKitchenRun, ThePanelDataFileNamesEveryDrawingByItsFileName)
{
    BuildKitchen();
    // Cyrillic letters have no place in the machines' code page; Croatian ones do
    TElement* element = holder->Elements().front();
    element->SetNaziv("Шкаф čaša");
    for (const auto& [machine, dataFile] : {std::pair{11, "EnRoute.txt"}, {12, "RouterCad.txt"}}) {
        SCOPED_TRACE(dataFile);
        SetUpCnc("[Main]\r\nTip=" + std::to_string(machine) + "\r\n");
        const std::filesystem::path into = Out(dataFile);
        const TCncRunResult result = RunCnc({element}, Settings(machine, into));
        const std::vector<std::string> lines = ReadTextLines((into / dataFile).string());
        ASSERT_FALSE(lines.empty());
        // The data file has one line for each drawing and is itself among the run's files: 7
        // drawings give 7 lines and 8 files.
        EXPECT_EQ(lines.size() + 1, result.Files.size());
        for (const std::string& line : lines) {
            // The name is the first comma-separated field, stored in code page 1250. It is turned
            // into UTF-8 before it is compared and looked up on disk.
            const std::string drawing = Cp1250ToUtf8(line.substr(0, line.find(',')));
            // Asks for the Croatian letters unchanged and leaves open what the Cyrillic ones
            // become.
            EXPECT_NE(drawing.find("_čaša_"), std::string::npos) << drawing;
            EXPECT_TRUE(std::filesystem::is_regular_file(into / drawing)) << drawing;
        }
    }
}

// A converter that records its arguments and ends with the exit status it is given.
std::string Converter(const std::filesystem::path& folder, int status)
{
    const std::filesystem::path script = folder / ("convert" + std::to_string(status) + ".sh");
    // The stream closes with this statement, before the script can be started; Linux refuses to
    // execute a file that is still open for writing.
    std::ofstream(script) << "#!/bin/sh\necho \"$@\" > '" << (folder / "args").string() << "'\nexit " << status
                          << "\n";
    // A new file has no execute permission, and the script could not be started without it.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
}

TEST_F(CncKitchenRun, AMaestroRunConvertsItsScriptsAfterTheLastBoardAndLogsAFailingConverter)
{
    BuildKitchen();
    for (int status : {0, 3}) {
        SCOPED_TRACE("exit " + std::to_string(status));
        // Removes the arguments recorded in the earlier pass, which could otherwise be taken for
        // those of this one.
        std::filesystem::remove(folder / "args");
        SetUpCnc("[Main]\r\nTip=31\r\n[TMAESTRO]\r\nEXEC=" + Converter(folder, status) +
                 "\r\nEXECPARAM1=-batch %s -to %s\r\n");
        NcLogSession()->Clear();
        const TCncRunResult result =
            RunCnc({holder->Elements().front()}, Settings(31, Out("maestro" + std::to_string(status))));
        ASSERT_FALSE(result.Files.empty());
        // the converter is not waited for: its end reaches the log through the main thread
        const auto logged = [] {
            std::string text;
            for (int i = 0; i < NcLogSession()->Count(); ++i)
                text += (*NcLogSession())[i] + "\n";
            return text;
        };
        // Stops at the first mention of the converter. Exit 0 should log nothing, so that pass
        // uses all 300 ticks of 2 ms, at least 0.6 s; exit 3 gets up to 300 ticks of 10 ms, about
        // 3 s.
        for (int tick = 0; tick < 300 && logged().find("converter") == std::string::npos; ++tick) {
            // Without this call the converter's end would stay queued and never reach the log,
            // since this test is the main thread.
            MainDispatcher().ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(status == 0 ? 2 : 10));
        }
        std::ifstream args(folder / "args");
        std::string line;
        std::getline(args, line);
        // rfind with position 0 is a prefix test: the first %s must have been filled with the
        // first file of the run.
        EXPECT_EQ(line.rfind("-batch " + result.Files.front(), 0), 0u) << line;
        EXPECT_NE(line.find(".pgmx"), std::string::npos) << line;
        if (status == 0)
            EXPECT_EQ(logged().find("converter"), std::string::npos) << logged();
        else
            EXPECT_NE(logged().find("exit code 3"), std::string::npos) << logged();
        // The job record outlives the run, so its file list must be empty again for the next job.
        EXPECT_TRUE(CncJobRecord()->Files.empty());
    }
}

} // namespace
} // namespace kastro
