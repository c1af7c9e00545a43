/*
 * Checks the global registry of CNC writer kinds: what start-up puts in it, how records are looked
 * up and removed, and how a job's index reaches a writer. The fixture starts the registry before
 * each test and finishes it afterwards, so the tests may change the global lists freely. The
 * dispatch tests set Findex on a TCncMake, call NapraviFile and read from RecordingFactories which
 * kind, file and section were asked for. The last choice also shows in the global job record,
 * which a new TCncMake resets.
 */
#include "cncfixture.h"

#include "cnc/cncclasslist.h"
#include "cnc/cncmake.h"
#include "cnc/cncstartup.h"
#include "cnc/nclog.h"
#include "foundation/stringlist.h"

#include <gtest/gtest.h>

#include <any>

using namespace kastro;

namespace {

// The expected values of one start-up record; ext is what the kind's getExt returns, compared with
// its letter case.
struct Row {
    const char *name, *className, *section, *ext;
};

// The order counts: row k is compared with line k of the filled list. It is not the order of the
// dispatch indexes, so Started[4] is TCyflex while index 4 writes with TBiesseCIX.
constexpr Row Started[34] = {
    {"HOMAG WoodWop", "TWoodWoop", "HOMAGWW", "mpr"},
    {"AutoCadR12 (2D)", "TDxfBoard", "ACAD", "dxf"},
    {"CNI XNC", "TCNIXNC", "CNIXNC", "xnc"},
    {"Xilog3", "TXilog", "XILOG", "xxl"},
    {"Xilog_Cyflex", "TCyflex", "XILOG_Cyflex", "xxl"},
    {"Biesse CID", "Tcid3", "CID3", "CID"},
    {"Biesse CIX", "TBiesseCIX", "CIX", "CIX"},
    {"TwinCam", "TTwinCam", "TWINCAM", "dxf"},
    {"BHX50/55", "TWWBezKordinatnog", "BHX050", "mpr"},
    {"BHX500", "TBHX500", "BHX500", "mpr"},
    {"CUSTOM ISO", "TDinIso", "DINISO", "NC"},
    {"Busselato (Albatros)", "TBuselato", "BUSELATO", "CNC"},
    {"EnRoute", "TGemPanel", "EnRoute", "dxf"},
    {"RouterCad", "TrouterCadPanel", "RouterCad", "dxf"},
    {"T MasterWood", "TMasterWoodTLF", "MasterWood", "tlf"},
    {"Felder", "TFelder", "FELDER", "TCN"},
    {"GannoMat", "TGannoMat", "GANNOMAT", "ascii"},
    {"T InfoTec", "TInfotecIso", "INFOTEC", "nc"},
    {"T Holzher HOPS", "THolzherHOPS", "HOLZHER_CAMPUS", "hop"},
    {"T Infoec 2016", "TInfotecExporter", "TINFOTEC", "NC"},
    {"T Infoec ISAC", "TInfotecISACExporter", "TINFOTEC_ISAC", "NC"},
    {"T Busellato", "TBuselatoCNC", "TBUSELATO", "CNC"},
    {"T Felder", "TFelderCNC", "TFELDER", "TCN"},
    {"T Vitap", "TVitapCNC", "TVITAP", "TCN"},
    {"T Genral NC", "TGeneral_NC_Exporter", "TGeneral_NC", "NC"},
    {"T BSolid CIX", "TBSolid_CIX", "TBSOLID", "cix"},
    {"T BNest CIX", "TBSolid_CIX_Single_Part_Nest", "TBNEST", "cix"},
    {"T Maestro", "TMaestroCNC", "TMAESTRO", "xcs"},
    {"T Maestro_Cyflex", "TMaestroCyflexCNC", "TMAESTRO_CYFLEX", "xcs"},
    {"T Xilog", "TXilogCNC", "TXILOG", "XXL"},
    {"T Cyflex", "TCyflexCNC", "TCYFLEX", "XXL"},
    {"T Weeke ABD", "TWWABD264", "WekeABD", "mpr"},
    {"ImaWop", "TImaWoop", "IMAWoop", "FMC"},
    {"T Homag_WW", "THomag_WW", "THOMAGWW", "mpr"},
};

class Registry : public ::testing::Test {
protected:
    void SetUp() override { StartCnc(); }
    void TearDown() override
    {
        FinishCnc();
        // The second list is global as well. Emptying it keeps the "Own" record of one test away
        // from another that expects this list to give no lines.
        GetCncClassList2().Clear();
    }
};

TEST_F(Registry, StartUpListsTheThirtyFourWritersInOrder)
{
    StringList lines;
    GetCncClassList().FillStringList(&lines);
    // Stops the test on a wrong count, since the loop below reads lines by index.
    ASSERT_EQ(lines.Count(), 34);
    for (int k = 0; k < 34; ++k) {
        EXPECT_EQ(lines[k], Started[k].name);
        // Each line carries its record's index as an int inside a std::any; any other stored type
        // would make any_cast throw.
        const TCncClassRecord& record = GetCncClassList()[std::any_cast<int>(lines.Object(k))];
        EXPECT_EQ(record.CncClass->ClassName, Started[k].className) << k;
        EXPECT_EQ(record.IniSection, Started[k].section) << k;
        EXPECT_EQ(record.CncClass->getExt(), Started[k].ext) << k;
    }
    // Starting again replaces the registry rather than adding to it.
    StartCnc();
    EXPECT_EQ(GetCncClassList().Count(), 34);
}

TEST_F(Registry, TheNcLogLivesFromStartUpToExit)
{
    ASSERT_NE(NcLogSession(), nullptr);
    // The precision of 3 turns 2.5 into "2.500"; the width of 3 adds no padding because the text
    // is already five characters long.
    NcLogSession()->LogFmt("%s Z drill start below safe position X %3.3f", {FormatArg::Of(std::string("T1")),
                                                                             FormatArg::Of(2.5)});
    // An unknown conversion with no arguments must reach the log as plain text rather than throw
    // or be lost.
    NcLogSession()->LogFmt("%q broken", {});
    EXPECT_EQ(NcLogSession()->Lines(),
              (std::vector<std::string>{"T1 Z drill start below safe position X 2.500", "%q broken"}));
    // TearDown calls FinishCnc again, so finishing twice has to be harmless.
    FinishCnc();
    EXPECT_EQ(NcLogSession(), nullptr);
    // Nothing is compared here: the call passes by returning although the session is null.
    NcLog("dropped without a log");
}

TEST_F(Registry, KindFlagsFollowTheirParents)
{
    EXPECT_FALSE(CncClass("TDinIso").SupportRender);
    EXPECT_FALSE(CncClass("TrouterCadPanel").SupportRender);
    EXPECT_FALSE(CncClass("TCNIXNC").SupportRender);
    EXPECT_TRUE(CncClass("TWoodWoop").SupportRender);
    EXPECT_TRUE(CncClass("TrouterCadPanel").ProcessAllParts);
    EXPECT_TRUE(CncClass("TBSolid_CIX_Single_Part_Nest").ProcessAllParts);
    EXPECT_FALSE(CncClass("TBSolid_CIX").ProcessAllParts);
    EXPECT_TRUE(CncClass("TVitapCNC").InheritsFrom(CncClass("TCollectorSupport")));
    // CncClass throws for an unknown name, whereas the list's FindClassName returns null.
    EXPECT_THROW(CncClass("TNoSuchWriter"), std::out_of_range);
    CaughtCncMessages messages;
    // This kind supplies no extension of its own: the call reports a message and still returns an
    // empty string.
    EXPECT_EQ(CncClass("TGeneralCNC").getExt(), "");
    EXPECT_EQ(messages.texts, std::vector<std::string>{"getExt not Implemented"});
}

TEST_F(Registry, LookupsTakeTheLaterRecordAndRemoveTakesDescendants)
{
    TCncClassList& list = GetCncClassList();
    // The list now holds two records named "Felder", 35 in all; names need not be unique.
    list.Add("Felder", CncClass("TFelderCNC"), "OTHER");
    TCncClassRecord found;
    ASSERT_TRUE(list.FindName("Felder", found));
    EXPECT_EQ(found.CncClass, &CncClass("TFelderCNC"));
    EXPECT_EQ(found.IniSection, "OTHER");
    // A marker value: the failed search below must leave the caller's record as it was. The name
    // searched differs in case and by a trailing space.
    found.Name = "untouched";
    EXPECT_FALSE(list.FindName("felder ", found));
    EXPECT_EQ(found.Name, "untouched");
    EXPECT_EQ(list.FindClassName("TFelder"), &CncClass("TFelder"));
    EXPECT_EQ(list.FindClassName("tfelder"), nullptr);

    list.Remove(CncClass("TXilog"));
    // 35 records less two: TXilog and its descendant TCyflex go. "T Xilog" stays, because its kind
    // TXilogCNC does not descend from TXilog.
    EXPECT_EQ(list.Count(), 33);
    StringList lines;
    list.FillStringList(&lines);
    EXPECT_EQ(lines.IndexOf("Xilog3"), -1);
    EXPECT_EQ(lines.IndexOf("Xilog_Cyflex"), -1);
    EXPECT_NE(lines.IndexOf("T Xilog"), -1);

    StringList none;
    GetCncClassList2().FillStringList(&none);
    EXPECT_EQ(none.Count(), 0);
    // A null target must be accepted; returning is the whole check.
    list.FillStringList(nullptr);
}

TEST_F(Registry, DispatchPicksTheKindOfEachIndex)
{
    // The kind expected for each Findex. An empty string marks an index that bypasses the recorded
    // factories: 2 goes to MakeXncProgram, 11 and 12 to the panels' own Napravifile2D. Some kinds
    // serve two indexes, as TBuselato does for 10 and 13.
    constexpr const char* kinds[34] = {
        "TWoodWoop",        "TDxfBoard",         "",                  "TXilog",          "TBiesseCIX",
        "Tcid3",            "TTwinCam",          "TWWBezKordinatnog", "TBHX500",         "TDinIso",
        "TBuselato",        "",                  "",                  "TBuselato",       "TWWBezKordinatnog",
        "TMasterWoodTLF",   "TFelder",           "TGannoMat",         "TInfotecIso",     "TInfotecExporter",
        "TInfotecISACExporter", "TWWABD264",     "THolzherHOPS",      "TImaWoop",        "TCyflex",
        "TBuselatoCNC",     "TFelderCNC",        "TBSolid_CIX",       "TXilogCNC",       "TCyflexCNC",
        "THomag_WW",        "TMaestroCNC",       "TMaestroCyflexCNC", "TVitapCNC",
    };
    RecordingFactories factories;
    std::vector<std::string> panels;
    for (const char* panel : {"TGemPanel", "TrouterCadPanel"})
        CncClass(panel).Napravifile2D = [&panels, panel](Tdaska&, TCncMake*, int number, const std::string& fn) {
            panels.push_back(std::string(panel) + " " + std::to_string(number) + " " + fn);
        };
    std::vector<std::string> xnc;
    // Joins the file name and the build number without a separator, which matters when reading the
    // expected text below.
    MakeXncProgram = [&xnc](const std::string& fn, Tdaska&, int build) { xnc.push_back(fn + std::to_string(build)); };
    CncBoard board;
    TCncMake make;
    make.Build = 1;
    for (int index = 0; index < 34; ++index) {
        make.Findex = index;
        const std::size_t before = factories.written.size();
        make.NapraviFile("P" + std::to_string(index), *board.board, 7, true);
        if (*kinds[index] == 0) {
            EXPECT_EQ(factories.written.size(), before) << index;
            continue;
        }
        // Exactly one new entry is required before back() is read, so a skipped write cannot pass
        // on the previous index's entry.
        ASSERT_EQ(factories.written.size(), before + 1) << index;
        EXPECT_EQ(factories.written.back().kind, kinds[index]) << index;
        EXPECT_EQ(factories.written.back().file, "P" + std::to_string(index));
        EXPECT_TRUE(factories.written.back().keepName);
    }
    EXPECT_EQ(panels, (std::vector<std::string>{"TGemPanel 7 P11", "TrouterCadPanel 7 P12"}));
    // This is index 2, not 21: file "P2" followed by Build 1.
    EXPECT_EQ(xnc, std::vector<std::string>{"P21"});
    // The Maestro indexes leave their kind and section in the job record.
    ASSERT_NE(CncJobRecord(), nullptr);
    // Index 32 overwrote what 31 left, and index 33 did not replace it.
    EXPECT_EQ(CncJobRecord()->CncClass, &CncClass("TMaestroCyflexCNC"));
    EXPECT_EQ(CncJobRecord()->IniSection, "TMAESTRO_CYFLEX");
    // These hooks outlive the test and hold references to its local vectors, so they are reset
    // before those vectors go.
    MakeXncProgram = nullptr;
    for (const char* panel : {"TGemPanel", "TrouterCadPanel"})
        CncClass(panel).Napravifile2D = nullptr;
}

TEST_F(Registry, SecondRegistryTakesIndexesAboveThirtyThree)
{
    RecordingFactories factories;
    CncBoard board;
    TCncMake make;
    // The first index past the 34 built-in ones; it selects record 0 of the second registry.
    make.Findex = 34;
    GetCncClassList2().Add("Own", CncClass("TFelderCNC"), "MYFELDER");
    for (int k = 0; k < 34; ++k)
        make.Add("");
    make.NapraviFile("A", *board.board, 1, false); // the index is not below the lines' count
    EXPECT_TRUE(factories.written.empty());
    make.Add("");
    make.NapraviFile("B", *board.board, 1, false); // record 34 - 34
    ASSERT_EQ(factories.written.size(), 1u);
    EXPECT_EQ(factories.written[0].kind, "TFelderCNC");
    EXPECT_EQ(factories.written[0].section, "MYFELDER");
    EXPECT_EQ(CncJobRecord()->IniSection, "MYFELDER");

    // With 35 lines, index 35 is again not below the count, and the second registry has no record
    // 1, so the number of writes stays at one.
    make.Findex = 35;
    make.NapraviFile("C", *board.board, 1, false);
    EXPECT_EQ(factories.written.size(), 1u);
    // A new run starts with an empty job record.
    CncJobRecord()->Files.push_back("B");
    TCncMake next;
    EXPECT_TRUE(CncJobRecord()->Files.empty());
    EXPECT_EQ(CncJobRecord()->CncClass, nullptr);
}

// No recording factories are installed here, so the kind chosen by the untouched Findex has no
// writer to call, and exactly one message must say so.
TEST_F(Registry, KindWithoutWriterSaysSoAndWritesNothing)
{
    CaughtCncMessages messages;
    CncBoard board;
    TCncMake make;
    make.NapraviFile("P", *board.board, 1, false);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Error, ClassNapravifile not implemented"});
}

} // namespace
