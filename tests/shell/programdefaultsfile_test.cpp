/*
 * Checks the text form of the program defaults in both directions. DefaultsFileLines turns a
 * Tdefaultdata record and a TOutlineInfo into KEY=value lines, and ApplyDefaultsLines puts such
 * lines back into the two. SaveDefaults and LoadDefaults add the file around them: encoding, line
 * endings, finding the name and, through DefaultsLinks, the lookups that follow a load. Tests
 * start from the factory values, so a line that had no effect shows up as an unchanged factory
 * value.
 */
#include "shell/programdefaultsfile.h"

#include "shell/defaultskeys.h"
#include "shell/outlinevalues.h"
#include "factorydefaults.h"
#include "tempfolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace kastro;
using kastro::testing::FactoryDefaults;
using kastro::testing::TempFolder;

namespace {

// The text the writer gives the key, from the written lines.
std::string Written(const Tdefaultdata& data, const TOutlineInfo& outline, const std::string& key)
{
    // The "=" belongs to the search text, so a key does not match a longer one that begins the
    // same way. With "CLR=128" the key CLR gives "128".
    for (const std::string& line : DefaultsFileLines(data, outline))
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    // Marks the test as failed but lets it go on, so a table of keys reports each missing one.
    ADD_FAILURE() << key << " is not written";
    return {};
}

// One read of some lines over fresh factory values. No links are passed, so no material or
// hardware lookup takes part.
struct Loaded {
    Loaded() = default;
    explicit Loaded(const std::vector<std::string>& lines)
        : result(ApplyDefaultsLines(lines, data, outline, DefaultsLinks{}))
    {
    }
    Tdefaultdata data = FactoryDefaults();
    TOutlineInfo outline;
    // Must stay below data and outline: members are initialised in order of declaration, and the
    // call that yields the result writes into both.
    DefaultsLoadResult result;
};


// Ends the last line with CR LF too, as the writer does, so the text can be compared with a whole
// saved file.
std::string FileText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace

TEST(DefaultsWriter, FactoryFileHasEveryLineInOrder)
{
    const auto lines = DefaultsFileLines(FactoryDefaults(), TOutlineInfo{});
    ASSERT_EQ(lines.size(), 219u);
    EXPECT_EQ(lines.front(), "DEFVER=0");
    EXPECT_EQ(lines[1], "DELTEXI0=0");
    EXPECT_EQ(lines[2], "DWATEXI0=0");
    EXPECT_EQ(lines[3], "DELTEXN0=");
    EXPECT_EQ(lines[4], "DWATEXN0=");
    EXPECT_EQ(lines[36], "DWATEXN8=");
    EXPECT_EQ(lines[37], "DNADAKO=0");
    EXPECT_EQ(lines.back(), "DEFLABVID=2,3,4,5,");

    // The samples cover the different spellings: DEFFRFK keeps two decimals even for zero,
    // ERRCHKMIGOD writes true as -1, and an empty text leaves nothing after the "=".
    const std::pair<const char*, const char*> factory[] = {
        {"DTRMXS", "10"},          {"DEFFRFK", "0.00"},      {"DPOKOVI", "820"},   {"DVIKODU", "300"},
        {"DDENOL", "50"},          {"DDEOSVI", "2000"},      {"DDELETI", "2"},     {"DPOKON", "1"},
        {"DVIKOU", "0"},           {"DVRFIZM", "2"},         {"DRUBO", "16777215"}, {"DKAFRBODA", "1"},
        {"DPIZRPSIF", "%SM%"},     {"DPOFINAPPC", ""},       {"ERRSYS", "0"},      {"ERRCHKMIGOD", "-1"},
        {"DPRZFNRU", "-1"},        {"DEFPRJDPRG", "8"},      {"DEFIZRELEMENT", "1"}, {"GLOVSMSGID", "9"},
        {"INFSUN", "-1"},          {"CLA", "0"},
    };
    for (const auto& [key, text] : factory)
        EXPECT_EQ(Written(FactoryDefaults(), TOutlineInfo{}, key), text) << key;
}

TEST(DefaultsWriter, ShippedFileIsWhatTheWriterWritesFromTheFactoryValues)
{
    // The program folder ships its default hardware per board role, and names it.
    Tdefaultdata values = FactoryDefaults();
    values.PotFileNamePPC = "DefPotK4.ppc";
    // Each board role names its shipped decor by catalogue key (white carcass, drawers
    // and shelves, high-gloss fronts, oak worktop, anthracite plinth, HDF back) with the
    // id it has in the shipped catalogue; the worktop is 38 mm thick, the plinth 16 mm.
    const struct {
        int role, id;
        const char* key;
    } decors[] = {{1, 0, "6bacdb356cab29029316ee60c137263f"},  {2, 0, "6bacdb356cab29029316ee60c137263f"},
                  {3, 10, "a15e0701eb46042a6cf8eedf8a066dd2"}, {4, 10, "a15e0701eb46042a6cf8eedf8a066dd2"},
                  {5, 0, "6bacdb356cab29029316ee60c137263f"},  {6, 19, "2ffddda08872c166c954de9b836a4770"},
                  {7, 2, "f1c4ecc5d7a50cfaccf4af21e8be454a"},  {8, 12, "1e61c4aae0d2de1800274f3ff3ddf3bb"}};
    for (const auto& decor : decors) {
        // Id and name share one slot and have to agree, because a load with a material lookup
        // replaces the id by the one found for the name.
        values.DefElmTex[std::size_t(decor.role)] = decor.id;
        values.TexNames.DefElmName[std::size_t(decor.role)] = decor.key;
    }
    values.DefPolice.rpdeb = 38;
    values.DefOstalo.DebCokl = 16;
    // Wall carcasses hang at 1500 mm, so that the library's end under the default room's
    // 2500 mm ceiling; handles are chosen from the library's handles folder.
    values.DefOstalo.visvis = 1500;
    values.DefProjekt.RuckiceFolder = "Ruckice";
    // KASTRO_WRITE_SHIPPED_DEFAULTS=1 regenerates data/Default.KPO from the writer.
    const std::string shipped = std::string(KASTRO_DATA_DIR) + "/Default.KPO";
    // Being set is what counts, so even the value 0 rewrites the file. The comparison below then
    // runs against the file just written.
    if (std::getenv("KASTRO_WRITE_SHIPPED_DEFAULTS")) {
        ASSERT_EQ(SaveDefaults(shipped, values, DefaultOutlineInfo()), shipped);
    }

    TempFolder folder;
    SaveDefaults(folder / "Default.KPO", values, DefaultOutlineInfo());
    // Binary mode keeps the CR LF pairs, which a text stream may convert, so the comparison really
    // is byte for byte.
    std::ifstream in(shipped, std::ios::binary);
    ASSERT_TRUE(in) << shipped;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, folder.Read("Default.KPO"));
}

TEST(DefaultsWriter, TextIsWindows1250WithCrLfAndColoursRoundHalfToEven)
{
    Tdefaultdata data = FactoryDefaults();
    data.TexNames.DefElmName[1] = "Hrast čokolada";
    TOutlineInfo outline;
    // 0.5 * 255 = 127.5 lies halfway and goes to the even 128; the alpha 0.2 * 255 gives 51.
    outline.Color().SetDirectColor({0.5f, 1.0f, 0.0f, 0.2f});
    EXPECT_EQ(Written(data, outline, "CLR"), "128");
    EXPECT_EQ(Written(data, outline, "CLG"), "255");
    EXPECT_EQ(Written(data, outline, "CLA"), "51");

    TempFolder folder;
    SaveDefaults(folder / "x.KPO", data, outline);
    const std::string bytes = folder.Read("x.KPO");
    EXPECT_EQ(bytes.rfind("DEFVER=0\r\n", 0), 0u);
    // The letter takes two bytes in UTF-8 but the single byte E8 in Windows-1250. The escape ends
    // at the "o"; a following hex digit would be read as part of it.
    EXPECT_NE(bytes.find("DELTEXN1=Hrast \xE8okolada\r\n"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

    Loaded loaded;
    ASSERT_TRUE(LoadDefaults(folder / "x.KPO", loaded.data, loaded.outline).ok);
    EXPECT_EQ(loaded.data.TexNames.DefElmName[1], "Hrast čokolada");
    // The file holds whole steps of 255, so 0.5 comes back as 128 / 255, about 0.502.
    EXPECT_FLOAT_EQ(loaded.outline.Color().R(), 128 / 255.0f);
}

TEST(DefaultsFile, WritingAndReadingBackGivesAnEqualRecord)
{
    // Every written key gets a value of its form that differs from the factory value.
    Tdefaultdata changed = FactoryDefaults();
    OutlineFileValues drawing = OutlineValuesOf(TOutlineInfo{});
    int n = 0;
    for (const DefaultsKey& key : DefaultsKeyTable()) {
        // The version gets its own value after the loop; keys that are not written could not
        // survive the round trip.
        if (!key.written || key.key == "DEFVER")
            continue;
        // The counter goes into the numeric values, so two keys that swap their fields show up as
        // a difference.
        ++n;
        // Gives a pointer into either the record or the drawing values, whichever the key belongs
        // to, so storing through it changes that object directly.
        const FieldRef field = key.field(changed, drawing, key.index);
        switch (key.form) {
        case ValueForm::Flag01:
        // A flag has just one other value, so it is inverted rather than derived from the counter.
        case ValueForm::Bool:
            *std::get<bool*>(field) = !*std::get<bool*>(field);
            continue;
        case ValueForm::Int: StoreDefaultsValue(key.form, field, std::to_string(-100 - n)); break;
        case ValueForm::Whole: StoreDefaultsValue(key.form, field, std::to_string(1000 + n)); break;
        // A tenth has no exact binary form, so this also checks that enough digits are written to
        // restore the same number.
        case ValueForm::Real: StoreDefaultsValue(key.form, field, std::to_string(n) + ".1"); break;
        case ValueForm::Fixed2: StoreDefaultsValue(key.form, field, "3.25"); break;
        case ValueForm::Text: StoreDefaultsValue(key.form, field, "Tekst " + key.key + " ščž"); break;
        case ValueForm::Colour: StoreDefaultsValue(key.form, field, std::to_string(n % 256)); break;
        // 0 and 50 are the two ends of the range that is written.
        case ValueForm::List: StoreDefaultsValue(key.form, field, "0,7,50"); break;
        }
    }
    changed.ver = 7;
    // Guards against a loop that changed nothing, which would make the round trip pass for the
    // wrong reason.
    ASSERT_NE(changed, FactoryDefaults());
    TOutlineInfo outline;
    // The loop changed a plain copy of the outline values; they must reach the outline before it
    // is saved.
    ApplyOutlineValues(drawing, outline);

    TempFolder folder;
    ASSERT_FALSE(SaveDefaults(folder / "Kuhinja.KPO", changed, outline).empty());
    Loaded loaded;
    const auto result = LoadDefaults(folder / "Kuhinja.KPO", loaded.data, loaded.outline);
    ASSERT_TRUE(result.ok) << DescribeDefaultsError(result);
    // Comparing the lines first names the key that differs, which the comparison of whole records
    // below cannot do.
    EXPECT_EQ(DefaultsFileLines(loaded.data, loaded.outline), DefaultsFileLines(changed, outline));
    EXPECT_TRUE(loaded.data == changed);
    EXPECT_EQ(OutlineValuesOf(loaded.outline), drawing);
}

// The defaults window's "Noge", "Urez" and "Cokla" of each carcass kind are kept.
TEST(DefaultsFile, TheCarcassChoicesOfTheDefaultsWindowAreKept)
{
    Tdefaultdata changed = FactoryDefaults();
    for (TdefElm* carcass : {&changed.PodniKO, &changed.PodniKU, &changed.ViseciKO, &changed.ViseciKU}) {
        carcass->N = !carcass->N;
        carcass->U = !carcass->U;
        carcass->C = !carcass->C;
    }
    changed.ViseciKO.N = changed.ViseciKU.N = FactoryDefaults().ViseciKO.N; // wall carcasses have no legs
    TempFolder folder;
    ASSERT_FALSE(SaveDefaults(folder / "Kuhinja.KPO", changed, TOutlineInfo{}).empty());
    Loaded loaded;
    ASSERT_TRUE(LoadDefaults(folder / "Kuhinja.KPO", loaded.data, loaded.outline).ok);
    // Pointers to members pick the same carcass in both records.
    for (auto member : {&Tdefaultdata::PodniKO, &Tdefaultdata::PodniKU, &Tdefaultdata::ViseciKO, &Tdefaultdata::ViseciKU}) {
        EXPECT_EQ((loaded.data.*member).N, (changed.*member).N);
        EXPECT_EQ((loaded.data.*member).U, (changed.*member).U);
        EXPECT_EQ((loaded.data.*member).C, (changed.*member).C);
    }
}

TEST(DefaultsFile, LineBreakInATextValueNeverBecomesAKey)
{
    for (const std::string brk : {"\r\n", "\n", "\r"}) {
        Tdefaultdata data = FactoryDefaults();
        // Written as it stands, the break would start a second line that sets TipPrikaza to 0. The
        // writer drops the break and joins the two halves. A lone CR counts as well, since the
        // reader ends lines there too.
        data.DefProjekt.RuckiceFolder = "a" + brk + "DEFLABTIP=0";
        data.Deflabele.TipPrikaza = 3;
        TempFolder folder;
        ASSERT_FALSE(SaveDefaults(folder / "Default.KPO", data, TOutlineInfo{}).empty());
        Loaded loaded;
        ASSERT_TRUE(LoadDefaults(folder / "Default.KPO", loaded.data, loaded.outline).ok);
        EXPECT_EQ(loaded.data.Deflabele.TipPrikaza, 3);
        EXPECT_EQ(loaded.data.DefProjekt.RuckiceFolder, "aDEFLABTIP=0");
    }
}

TEST(DefaultsReader, ValuesOfEachForm)
{
    struct Case {
        const char* line;
        const char* key;
        const char* writtenBack;
    };
    // A line that is not taken is no error: "DPOKOVI =900" has a blank before the "=", so the
    // factory 820 remains. DVRL is held in single precision, which is why 0.1 comes back with the
    // digits of the nearest float. DEFFRE=-1 has the low byte 255 and so counts as true.
    const Case cases[] = {
        {"DPOKOVI=900", "DPOKOVI", "900"},
        {"dpokovi=900", "DPOKOVI", "820"}, // keys match with letter case
        {"DPOKOVI =900", "DPOKOVI", "820"},
        {"DVRL=1.5", "DVRL", "1.5"},
        {"DVRL=0.1", "DVRL", "0.100000001490116"},
        {"DDENOL=0.1", "DDENOL", "0.1"},
        {"DEFFRFK=1.5", "DEFFRFK", "1.50"},
        {"ERRSYS=-1", "ERRSYS", "-1"},
        {"ERRSYS=1", "ERRSYS", "-1"},
        {"ERRSYS=tRuE", "ERRSYS", "-1"},
        {"ERRSYS=0.5", "ERRSYS", "-1"},
        {"ERRCHKMIGOD=FALSE", "ERRCHKMIGOD", "0"},
        {"ERRCHKMIGOD=0", "ERRCHKMIGOD", "0"},
        {"DEFFRE=256", "DEFFRE", "0"}, // only the low byte counts
        {"DEFFRE=-1", "DEFFRE", "1"},
        {"DVRRU=0", "DVRRU", "0"},
        {"DEFLABVID=2,3,word,300,7", "DEFLABVID", "2,3,7,"},
        {"DEFLABVID=", "DEFLABVID", ""},
        {"DEFLABVID=,51,,255", "DEFLABVID", ""}, // kept, but only 0 to 50 are written
        {"DPIZRPSIF=a=b", "DPIZRPSIF", "a=b"},
        {"DELTEXN3=Bukva", "DELTEXN3", "Bukva"},
        {"CLR=255", "CLR", "255"},
        {"DTRMXS= 12 ", "DTRMXS", "12"},
    };
    for (const Case& c : cases) {
        const Loaded loaded({c.line});
        EXPECT_TRUE(loaded.result.ok) << c.line << ": " << loaded.result.message;
        EXPECT_EQ(Written(loaded.data, loaded.outline, c.key), c.writtenBack) << c.line;
    }
    // Empty entries are skipped, while 51 and 255 are held in the record although the writer
    // leaves them out.
    EXPECT_EQ(Loaded({"DEFLABVID=,51,,255"}).data.Deflabele.Vidljivi.count(), 2u);
    EXPECT_EQ(Loaded({"CLR=255"}).outline.Color().R(), 1.0f);
}

TEST(DefaultsReader, RepeatedNamesTakeTheFirstValueIgnoringCase)
{
    EXPECT_EQ(Loaded({"DPOKOVI=900", "DPOKOVI=950"}).data.PodniKO.vis, 900);
    // The odd spelling is not a key by itself, as the table of forms shows, but once DPOKOVI is
    // present its value is taken from the first line whose name matches in any letter case.
    EXPECT_EQ(Loaded({"dpokovi=700", "DPOKOVI=900"}).data.PodniKO.vis, 700);
    // A line without "=", an empty line, an empty name and an unknown key are passed over without
    // stopping the load.
    EXPECT_EQ(Loaded({"garbage", "", "=5", "UNKNOWN=1", "DPOKOSI=1200"}).data.PodniKO.sir, 1200);
}

TEST(DefaultsReader, DefinitionsFileEmptiesTheOlderHardwareFiles)
{
    // Lines act in file order: DPOFINA1 is set and then emptied by DPOFINAPPC, while DPOFINA0
    // comes after it and stays.
    const auto after = Loaded({"DPOFINA1=b.dat", "DPOFINAPPC=ppc.xml", "DPOFINA0=a.dat"}).data;
    EXPECT_EQ(after.PotFileNames[0], "a.dat");
    EXPECT_EQ(after.PotFileNames[1], "");
    EXPECT_EQ(after.PotFileNamePPC, "ppc.xml");
    // A two-digit index must not be taken for DPOFINA1 with something after it.
    EXPECT_EQ(Loaded({"DPOFINA10=z.dat"}).data.PotFileNames[10], "z.dat");
}

TEST(DefaultsReader, ValueThatDoesNotConvertStopsAtItsLine)
{
    // Besides plain nonsense there are values just out of reach: 4294967296 is 2 to the 32nd and
    // does not fit 32 bits, and 1e39 is above the largest float, about 3.4e38. An empty number is
    // refused too.
    const char* const bad[] = {"DPOKOVI=820.5", "DVRL=abc", "DEFFRE=1.0", "ERRSYS=yes", "DTRMXS=4294967296",
                               "CLR=0.5", "DVRL=1e39", "DPOKOVI="};
    for (const char* line : bad) {
        // The bad line sits between two good ones. The first has been applied and is not undone,
        // the third is not reached, so sir keeps the factory 800. Lines count from 1.
        const Loaded loaded({"DPOKODU=650", line, "DPOKOSI=900"});
        EXPECT_FALSE(loaded.result.ok) << line;
        EXPECT_EQ(loaded.result.line, 2) << line;
        EXPECT_EQ(loaded.data.PodniKO.dub, 650) << line;
        EXPECT_EQ(loaded.data.PodniKO.sir, 800) << line;
    }
    EXPECT_EQ(Loaded({"DPOKOVI=820.5"}).result.key, "DPOKOVI");
}

TEST(DefaultsFile, LoadLooksUpMaterialIdsAndHardwareUnlessTheLoadStops)
{
    int hardwareLoads = 0;
    std::vector<std::string> perTypeFiles;
    // Starting values that no load yields here, so the checks below prove that the links were
    // called.
    std::string definitionsFile = "unset";
    int decimals = -1;
    DefaultsLinks links;
    // A tiny catalogue: one known name, 0 for no name and -1 for a name it does not have.
    links.materialIdFromName = [](const std::string& name) { return name == "Hrast" ? 12 : name.empty() ? 0 : -1; };
    links.loadHardwareDefinitions = [&](const std::vector<std::string>& files, const std::string& ppc) {
        ++hardwareLoads;
        perTypeFiles = files;
        definitionsFile = ppc;
    };
    links.setProgramDecimals = [&](int d) { decimals = d; };

    TempFolder folder;
    folder.Write("a.KPO", FileText({"DELTEXI3=77", "DELTEXN3=Hrast", "DWATEXI1=5", "DPOFINA2=ladice.dat",
                                    "DEFBRDEC=2"}));
    Loaded loaded;
    ASSERT_TRUE(LoadDefaults(folder / "a.KPO", loaded.data, loaded.outline, links).ok);
    // The 77 from the file gives way to the id found for "Hrast"; likewise the 5 for wall 1
    // becomes 0, as that slot has no name.
    EXPECT_EQ(loaded.data.DefElmTex[3], 12);
    EXPECT_EQ(loaded.data.DefWalTex[1], 0);
    EXPECT_EQ(loaded.data.DefElmTex[9], -1); // "Zidna_Letva" of the factory values
    EXPECT_EQ(perTypeFiles, (std::vector<std::string>{"", "", "ladice.dat", "", ""}));
    EXPECT_EQ(definitionsFile, "");
    EXPECT_EQ(decimals, 2);

    // An empty file looks the ids up from the names the record already holds.
    loaded.data.DefElmTex[3] = 99;
    folder.Write("empty.KPO", "");
    ASSERT_TRUE(LoadDefaults(folder / "empty.KPO", loaded.data, loaded.outline, links).ok);
    EXPECT_EQ(hardwareLoads, 2);
    EXPECT_EQ(loaded.data.DefElmTex[3], 12);

    loaded.data.DefElmTex[3] = 99;
    folder.Write("bad.KPO", FileText({"DELTEXN3=Bukva", "DPOKOVI=820.5"}));
    const auto result = LoadDefaults(folder / "bad.KPO", loaded.data, loaded.outline, links);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(hardwareLoads, 2);
    EXPECT_EQ(loaded.data.DefElmTex[3], 99);
    EXPECT_EQ(DescribeDefaultsError(result),
              folder / "bad.KPO" + ", line 2, key DPOKOVI: \"820.5\" is not a valid integer value");
}

TEST(DefaultsFile, FileNameIsFoundWithoutRegardToCaseAndKept)
{
    TempFolder folder;
    folder.Write("Default.KPO", FileText({"DEFVER=3", "DPOKOVI=900"}));
    Loaded loaded;
    const auto result = LoadDefaults(folder / "Default.kpo", loaded.data, loaded.outline);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(loaded.data.PodniKO.vis, 900);
    // The result carries the spelling found on disk, not the one asked for.
    EXPECT_EQ(result.file, folder / "Default.KPO");

    // Saving looks for the existing spelling as well; where letter case counts, a second file
    // would otherwise appear beside the first.
    EXPECT_EQ(SaveDefaults(folder / "Default.kpo", loaded.data, loaded.outline), folder / "Default.KPO");
    EXPECT_EQ(folder.FileCount(), 1);
    EXPECT_EQ(folder.Read("Default.KPO").rfind("DEFVER=3\r\n", 0), 0u);
}

TEST(DefaultsFile, ReadsEveryLineEnding)
{
    TempFolder folder;
    for (const char* end : {"\n", "\r", "\r\n"}) {
        // If a lone CR were not taken as an ending, both lines would merge into the single value
        // "900\rDPOKOSI=700", which is no integer.
        folder.Write("e.KPO", std::string("DPOKOVI=900") + end + "DPOKOSI=700" + end);
        Loaded loaded;
        ASSERT_TRUE(LoadDefaults(folder / "e.KPO", loaded.data, loaded.outline).ok);
        EXPECT_EQ(loaded.data.PodniKO.vis, 900);
        EXPECT_EQ(loaded.data.PodniKO.sir, 700);
    }
}

TEST(DefaultsFile, MissingFilesLeaveTheFactoryValuesAndWriteThem)
{
    TempFolder folder;
    Loaded loaded;
    // A value off the factory setting shows that a load without a file resets the record rather
    // than leaving it alone.
    loaded.data.PodniKO.vis = 5;
    const auto result = LoadDefaults(folder / "Default.kpo", loaded.data, loaded.outline);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(loaded.data, FactoryDefaults());
    EXPECT_EQ(result.savedAs, folder / "Default.KPO");
    EXPECT_EQ(folder.Read("Default.KPO"), FileText(DefaultsFileLines(FactoryDefaults(), TOutlineInfo{})));
}

TEST(DefaultsReader, OutlineSettingsReportChangesExceptUseThis)
{
    TOutlineInfo outline;
    int changes = 0;
    outline.SetOnChange([&](TFileWorker*) { ++changes; });
    Tdefaultdata data = FactoryDefaults();
    // INFDEF does change here but is not reported, and the other two are set to the values they
    // already have.
    ApplyDefaultsLines({"INFDEF=-1", "INFSUN=-1", "CLR=0"}, data, outline, {});
    EXPECT_TRUE(outline.UseThis());
    EXPECT_EQ(changes, 0); // the other two hold what they held
    ApplyDefaultsLines({"INFSALL=-1", "CLG=255", "INFDEF=0"}, data, outline, {});
    // INFSALL and CLG count once each; turning INFDEF off again adds nothing.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(outline.ShowAllSurfaceLines());
    EXPECT_EQ(outline.Color().G(), 1.0f);
}

TEST(DefaultsWriter, FractionalSizesAreWrittenSoTheFileLoadsAgain)
{
    Tdefaultdata data = FactoryDefaults();
    // These keys are read as whole numbers, and "820.5" would stop the load at that line, so the
    // fraction is given up when writing.
    data.PodniKO.vis = 820.5f;
    data.ViseciKO.dub = 299.4f;
    TOutlineInfo outline;
    EXPECT_EQ(Written(data, outline, "DPOKOVI"), "820");
    EXPECT_EQ(Written(data, outline, "DVIKODU"), "299");
}
