/*
 * Checks the conversion of the old binary defaults record into the current defaults and the text
 * file saved beside it. FullRecord fills a LegacyBytes buffer at fixed offsets, ConvertFile puts
 * it on disk and runs the conversion, and Written looks up a value as the text file would hold it.
 * The first four bytes hold the version, which decides how long a record is and what is taken from
 * it. Other tests call ReadLegacyRecord directly on partial or damaged buffers, or go through
 * LoadDefaults to check how a .set file is found.
 */
#include "shell/legacydefaults.h"

#include "foundation/extended80.h"
#include "shell/defaultskeys.h"
#include "factorydefaults.h"
#include "tempfolder.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace kastro;
using kastro::testing::FactoryDefaults;
using kastro::testing::TempFolder;

namespace {

// A binary defaults record laid out byte by byte.
class LegacyBytes {
public:
    // Starts as zeros at full length, so an offset that is never set reads as zero, false or an
    // empty text.
    LegacyBytes() : bytes_(LegacyRecordSize, 0) {}

    // Stores the lowest byte first by shifting, so the result does not depend on the host's byte
    // order: 300 becomes 2C 01 00 00. The offset is not checked and must leave four bytes inside
    // the record. Like the other setters it returns the object, so calls can be chained.
    LegacyBytes& Int(size_t at, std::int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes_[at + i] = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
        return *this;
    }
    // Stores the bit pattern and not a rounded number: 1.0f is 3F800000 in hex and lands as 00 00
    // 80 3F.
    LegacyBytes& Single(size_t at, float v)
    {
        std::int32_t bits;
        std::memcpy(&bits, &v, 4);
        return Int(at, bits);
    }
    // Takes ten bytes, which is why offsets of neighbouring fields of this kind differ by 10.
    LegacyBytes& Extended(size_t at, double v)
    {
        const Extended80 e = EncodeExtended(v);
        std::memcpy(&bytes_[at], e.data(), e.size());
        return *this;
    }
    LegacyBytes& Bool(size_t at, bool v)
    {
        bytes_[at] = v ? 1 : 0;
        return *this;
    }
    // One length byte, then the characters with no terminator. The text must already be in code
    // page 1250 and fit its slot: 50 characters in a 51-byte slot, 255 in a 256-byte one.
    LegacyBytes& Text(size_t at, const std::string& cp1250)
    {
        bytes_[at] = static_cast<char>(cp1250.size());
        std::memcpy(&bytes_[at + 1], cp1250.data(), cp1250.size());
        return *this;
    }
    // Cuts the record when length is shorter and pads it with 5A bytes when longer. The padding is
    // not zero, so a value read from beyond the record would stand out.
    std::string Bytes(size_t length) const
    {
        std::string out = bytes_;
        out.resize(length, '\x5A');
        return out;
    }
    // Gives tests direct access for damage the setters cannot make, such as a length byte larger
    // than its text.
    std::string& raw() { return bytes_; }

private:
    std::string bytes_;
};

// A record with every field set, none to its factory value.
LegacyBytes FullRecord(std::int32_t version)
{
    LegacyBytes r;
    r.Int(0, version);
    // Two runs of nine integers are followed by two runs of nine 51-byte texts. The name at index
    // 3 starts at 76 + 51 * 3 = 229, and the second run of names at 76 + 51 * 9 = 535.
    for (int i = 0; i < 9; ++i) {
        r.Int(4 + 4 * i, 100 + i).Int(40 + 4 * i, 200 + i);
        r.Text(76 + 51 * i, "Elm" + std::to_string(i)).Text(535 + 51 * i, "Zid" + std::to_string(i));
    }
    // E8 is č in code page 1250, so this name shows whether the text is converted to UTF-8.
    r.Text(76 + 51 * 3, "Bukva \xE8");
    r.Single(994, 11).Single(1006, 12);
    r.Single(1018, 1100).Single(1022, 1600).Single(1026, 3500).Single(1030, 4500);
    // Carcasses: height, width, depth, on legs, notch, plinth.
    r.Single(1034, 830).Single(1038, 810).Single(1042, 610).Bool(1046, false).Bool(1047, true).Bool(1048, true);
    // Fields are packed without padding: three numbers of 4 bytes and three flags of 1 byte make
    // 15, so this group starts at 1034 + 15 = 1049, off any 4-byte boundary.
    r.Single(1049, 840).Single(1053, 900).Single(1057, 620).Bool(1061, false).Bool(1062, true).Bool(1063, true);
    r.Single(1064, 700).Single(1068, 500).Single(1072, 320).Bool(1076, true).Bool(1077, true).Bool(1078, true);
    r.Single(1079, 710).Single(1083, 550).Single(1087, 330).Bool(1091, true).Bool(1092, true).Bool(1093, true);
    r.Extended(1094, 100).Extended(1104, 25).Extended(1114, 60.5).Extended(1124, 61.25).Extended(1134, 62)
        .Extended(1144, 0.1);
    r.Single(1154, 70).Single(1158, 71).Single(1162, 72).Single(1166, 73);
    r.Int(1170, 1).Single(1174, 4).Single(1178, 6).Single(1182, 20);
    r.Single(1186, 2100).Single(1190, 19).Single(1194, 16);
    r.Int(1198, 5).Single(1202, 80);
    r.Single(1206, 1.5f).Single(1210, 2.5f).Single(1214, 3.5f).Single(1218, 4.5f).Single(1222, 7);
    r.Bool(1226, false).Single(1230, 2400).Single(1234, 2700).Bool(1238, true).Bool(1242, false);
    r.Int(1246, 9).Int(1250, 2).Int(1254, 3).Int(1258, 4).Int(1262, 5).Int(1266, 6);
    r.Single(1270, 160).Single(1274, 40).Int(1278, 255);
    r.Int(1282, 3).Int(1286, 111).Bool(1290, false).Int(1291, 4).Int(1295, 222).Bool(1299, false);
    r.Int(1300, 5).Int(1304, 3).Int(1308, 6).Int(1312, 4).Int(1316, 7).Int(1320, 0);
    const std::int32_t shelves[] = {6, 7, 8, 9, 51, 2, 52, 3};
    for (int i = 0; i < 8; ++i)
        r.Int(1324 + 4 * i, shelves[i]);
    r.Single(1356, 19).Single(1360, 38).Single(1364, 30).Single(1368, 28);
    for (int i = 0; i < 8; ++i)
        r.Int(1372 + 4 * i, 3);
    r.Bool(1408, true).Int(1409, 4).Int(1413, 300).Int(1417, 350);
    r.Bool(1421, true).Int(1422, 2).Int(1426, 301).Int(1430, 351);
    r.Bool(1434, true);
    r.Int(1435, 3).Single(1439, 8).Single(1443, 9).Single(1447, 25);
    const std::int32_t frame[] = {55, 56, 7, 9, 4, 10, 11, 12, 13, 2};
    for (int i = 0; i < 10; ++i)
        r.Int(1451 + 4 * i, frame[i]);
    // Eleven slots of 256 bytes end at 1491 + 2816 = 4307, the full length of a version 8 record.
    for (int i = 0; i < 11; ++i)
        r.Text(1491 + 256 * i, "pot" + std::to_string(i) + ".dat");
    return r;
}

// Builds the lines of the defaults file from the record, so checks see values after their
// conversion to text. The equals sign is part of the prefix, so a key cannot match a longer one
// that begins the same way. A key that is not written fails the test instead of passing as empty.
std::string Written(const Tdefaultdata& data, const std::string& key)
{
    for (const std::string& line : DefaultsFileLines(data, TOutlineInfo{}))
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    ADD_FAILURE() << key << " is not written";
    return {};
}

struct Converted {
    Tdefaultdata data;
    DefaultsLoadResult result;
};

// Overwrites Old.set on each call, so one folder serves many cases in a row. The converted file
// Old.KPO stays beside it for the caller to inspect.
Converted ConvertFile(const TempFolder& folder, const std::string& bytes)
{
    folder.Write("Old.set", bytes);
    Converted c;
    c.result = LoadLegacyDefaults(folder / "Old.set", c.data, TOutlineInfo{});
    return c;
}

} // namespace

TEST(LegacyDefaults, FullRecordConvertsAsTheTableSays)
{
    TempFolder folder;
    const Converted c = ConvertFile(folder, FullRecord(8).Bytes(LegacyRecordSize));
    ASSERT_TRUE(c.result.ok) << c.result.message;

    // Expected texts can be traced to FullRecord: DWATEXI8 comes from offset 40 + 4 * 8 = 72,
    // where the loop stored 200 + 8 = 208.
    const std::pair<const char*, const char*> expected[] = {
        {"DEFVER", "0"},  // not converted
        {"DELTEXI0", "100"}, {"DWATEXI8", "208"}, {"DELTEXN3", "Bukva č"}, {"DWATEXN8", "Zid8"},
        {"DSODISD", "1100"}, {"DSODIDU", "4500"},
        {"DPOKOVI", "830"}, {"DPOKOSI", "810"}, {"DPOKODU", "610"}, {"DPOKON", "0"}, {"DPOKOU", "1"}, {"DPOKOC", "1"},
        {"DPOKUSI", "900"}, {"DVIKOVI", "700"}, {"DVIKOU", "1"}, {"DVIKOC", "1"}, {"DVIKUDU", "330"}, {"DVIKUU", "1"},
        {"DDENOVI", "100"}, {"DDENODE", "25"}, {"DDENOL", "60.5"}, {"DDENOD", "61.25"}, {"DDENOZ", "0.1"},
        {"DUPOVI", "70"}, {"DUVIDU", "73"}, {"DDELETI", "1"}, {"DDELEDE", "4"}, {"DDELEUV", "20"},
        {"DDEOSVI", "2100"}, {"DDEOSDE", "19"}, {"DDEOSDC", "12"}, // plinth thickness stays
        {"DDEGORSI", "80"},
        {"DVRL", "1.5"}, {"DVRDE", "4.5"}, {"DVRFIZM", "2"}, {"DVRRU", "0"}, {"DVRMASI", "2400"}, {"DVRMAVI", "2700"},
        {"DEFPROJZFZVM", "0"}, {"DPRZFNRU", "-1"}, // replacement flags stay
        {"DRUTI", "2"}, {"DRUPOVI", "6"}, {"DRUDUL", "160"}, {"DRUODRU", "40"}, {"DRUBO", "255"},
        {"DKAKOTR", "3"}, {"DKAKOBO", "111"}, {"DKAKOBODA", "0"}, {"DKAFRBO", "222"},
        {"DDEPORUTI", "5"}, {"DDEPORUKO", "3"}, {"DDEPONOTI", "6"}, {"DDEPONOKO", "4"},
        {"DPOPOUV", "6"}, {"DPOFIUV", "0"}, {"DPOVEUV", "0"}, {"DPOLUZA", "0"}, {"DPORPIZ", "51"}, {"DPOPOIZ", "2"},
        {"DPOSTIZ", "52"}, {"DPOP4", "3"}, {"DPOPLODE", "19"}, {"DPORPDE", "38"}, {"DPOPODDE", "30"}, {"DPOSTDE", "28"},
        {"DPRPTIZ", "1"}, {"DPRPIZN", "0"}, {"DPRPIZB", "0"}, {"DPRPPDZ", "0"}, {"DPRPMINEH", "400"},
        {"DPRPMAXEH", "1000"}, {"DPIZRSTRP", "1"}, {"DPIZRPODP", "1"},
        {"DNADAJE", "1"}, {"DNADAKO", "4"}, {"DNADAMI", "0"}, {"DNADAPO", "0"}, {"DNATRJE", "1"}, {"DNATRKO", "2"},
        {"DTRMXS", "10"}, {"DEFFRE", "1"},
        {"DLEVITI", "3"}, {"DLEVIDE", "8"}, {"DLEVIUV", "25"},
        {"DUKSB", "55"}, {"DUKUV", "7"}, {"DUKBS", "4"}, {"DUKIDLD", "10"}, {"DUKISGD", "13"}, {"DUKISSP", "0"},
    };
    for (const auto& [key, text] : expected)
        EXPECT_EQ(Written(c.data, key), text) << key;

    EXPECT_EQ(c.data.PotFileNames[0], "pot0.dat");
    EXPECT_EQ(c.data.PotFileNames[10], "pot10.dat");
    EXPECT_EQ(c.data.DefpotPant.tip, 7);
    EXPECT_EQ(c.data.DefpotPant.Komada, 2); // raised to its least value
    EXPECT_FALSE(c.data.ViseciKO.N);        // wall carcasses never take legs from the file
    EXPECT_EQ(c.data.DefRuckice.Model, 0);
    EXPECT_EQ(c.data.DefGornja.tip, 0);
    EXPECT_EQ(c.data.defkocka, Tdefkorpdim{});

    EXPECT_EQ(c.result.savedAs, folder / "Old.KPO");
    // Reads the saved file into a fresh record and compares all lines, so a value lost in writing
    // or rereading shows up even if the table above does not name it.
    Tdefaultdata reread;
    TOutlineInfo outline;
    ASSERT_TRUE(LoadDefaults(c.result.savedAs, reread, outline).ok);
    EXPECT_EQ(DefaultsFileLines(reread, outline), DefaultsFileLines(c.data, TOutlineInfo{}));
}

TEST(LegacyDefaults, EachVersionReadsItsOwnLength)
{
    struct Case {
        std::int32_t version;
        const char* key;
        const char* text;
    };
    // The builder fills the same values for each version, so differences come from the version and
    // its length. DSODISD is 1100 in the bytes, yet version 2 gives 1000. Version 6 gives 7 for
    // DUKIDLD and DUKISGD, where version 7 gives 10 and 13.
    const Case cases[] = {
        {2, "DELTEXI8", "108"}, {2, "DELTEXN6", "Elm6"}, {2, "DWATEXN0", ""}, {2, "DSODISD", "1000"},
        {3, "DELTEXN8", "Elm8"}, {3, "DWATEXN0", ""}, {3, "DWATEXI8", "208"},
        {4, "DPOSTDE", "28"}, {4, "DPOP4", "3"}, {4, "DNADAKO", "0"}, {4, "DUKSB", "50"},
        {5, "DNADAKO", "4"}, {5, "DUKIDLD", "10"},
        {6, "DUKBS", "4"}, {6, "DUKIDLD", "7"}, {6, "DUKIDGD", "7"}, {6, "DUKISLD", "7"}, {6, "DUKISGD", "7"},
        {7, "DUKIDLD", "10"}, {7, "DUKISGD", "13"},
        {8, "DUKISGD", "13"},
    };
    // Only versions 5 and 8 bring the eleven file names. Versions 6 and 7 do not, so a simple "5
    // or later" test in the reader would be wrong.
    const std::pair<std::int32_t, int> hardwareFilesRead[] = {{2, 0}, {3, 0}, {4, 0}, {5, 11}, {6, 0}, {7, 0}, {8, 11}};
    TempFolder folder;
    for (const Case& c : cases) {
        // The length is dereferenced without a check, which holds because the tables use only the
        // known versions 2 to 8.
        const Converted converted = ConvertFile(folder, FullRecord(c.version).Bytes(*LegacyRecordLength(c.version)));
        EXPECT_TRUE(converted.result.ok) << c.version << ": " << converted.result.message;
        EXPECT_EQ(Written(converted.data, c.key), c.text) << "version " << c.version << ", " << c.key;
    }
    for (const auto& [version, count] : hardwareFilesRead) {
        const Converted converted = ConvertFile(folder, FullRecord(version).Bytes(*LegacyRecordLength(version)));
        int named = 0;
        for (const auto& name : converted.data.PotFileNames)
            named += !name.empty();
        EXPECT_EQ(named, count) << "version " << version;
    }
}

TEST(LegacyDefaults, FieldsAreReadOnlyWhenTheirBytesAreThere)
{
    const std::string bytes = FullRecord(8).Bytes(LegacyRecordSize);
    // Tries every possible length, so each field boundary is crossed one byte at a time.
    for (size_t size = 0; size <= LegacyRecordSize; ++size) {
        // A copy of exactly size bytes has nothing valid after it, so a memory checker can catch a
        // read past the end.
        const std::vector<unsigned char> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        Tdefold record;
        // The start values differ from those in the record, so an untouched field can be told from
        // one that was read.
        record.ver = -1;
        record.DefNogice.Z = -1;
        record.DefUklada.Ispuna.Spoj = -1;
        record.PotFileNames[10] = "none";
        ReadLegacyRecord(part.data(), size, record);
        // Comparing two conditions checks both directions: the value must be there once its last
        // byte is, and must not appear any earlier.
        ASSERT_EQ(record.ver == 8, size >= 4) << size;
        // The field takes ten bytes from 1144, so it is complete at 1154. The 80-bit format holds
        // a double without loss, which allows the exact comparison with 0.1.
        ASSERT_EQ(record.DefNogice.Z == 0.1, size >= 1154) << size;
        ASSERT_EQ(record.DefUklada.Ispuna.Spoj == 2, size >= 1491) << size;
        // The last name starts at 1491 + 256 * 10 = 4051 and needs its length byte plus nine
        // characters. It is read once those ten bytes exist, without waiting for the rest of its
        // slot.
        ASSERT_EQ(record.PotFileNames[10] == "pot10.dat", size >= 4051 + 10) << size;
    }
}

TEST(LegacyDefaults, TextLengthBeyondItsCapacityIsCut)
{
    LegacyBytes r = FullRecord(8);
    r.raw()[76] = '\xFF';   // DefElmName[0] claims 255 characters in a 50-character slot
    r.raw()[1491] = '\xFF'; // PotFileNames[0] claims all 255
    Tdefold record;
    const std::string bytes = r.Bytes(LegacyRecordSize);
    ReadLegacyRecord(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), record);
    EXPECT_EQ(record.TexNames.DefElmName[0].substr(0, 3), "Elm");
    EXPECT_EQ(record.TexNames.DefElmName[0].size(), 50u);
    // The next name is still found at its own offset, so the false length did not shift the fields
    // behind it.
    EXPECT_EQ(record.TexNames.DefElmName[1], "Elm1");
    // A length of 255 is legal here, because the slot has 256 bytes with the length byte.
    EXPECT_EQ(record.PotFileNames[0].size(), 255u);
}

TEST(LegacyDefaults, DamagedFilesGiveAClearErrorAndStillWriteTheTextFile)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
        const char* key;
        const char* text;
    };
    LegacyBytes unknown = FullRecord(9);
    LegacyBytes garbage;
    // A fixed formula gives the same bytes on each run. The first four are 0, 138, 25 and 163,
    // which make no known version number.
    for (size_t i = 0; i < garbage.raw().size(); ++i)
        garbage.raw()[i] = static_cast<char>(i * 7919 % 251);
    // A cut or oversized file reports an error but keeps the fields it does hold. DUKISGD occupies
    // bytes 1483 to 1486, so it survives a cut at 2000 with its value 13. Without a usable
    // version, DPOKOVI is the factory 820 and not the record's 830.
    const Case cases[] = {
        {"empty", "", "too short", "DPOKOVI", "820"},
        {"three bytes", "\x08\x00\x00", "too short", "DPOKOVI", "820"},
        {"version 9", unknown.Bytes(LegacyRecordSize), "unknown version 9", "DPOKOVI", "820"},
        {"garbage", garbage.Bytes(3000), "unknown version", "DPOKOVI", "820"},
        {"cut short", FullRecord(8).Bytes(2000), "cut short (2000 bytes, version 8 holds 4307 bytes)", "DUKISGD", "13"},
        {"oversized", FullRecord(6).Bytes(5000), "longer than its record (5000 bytes", "DUKISGD", "7"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const Converted converted = ConvertFile(folder, c.bytes);
        EXPECT_FALSE(converted.result.ok) << c.what;
        EXPECT_NE(converted.result.message.find(c.message), std::string::npos) << c.what << ": "
                                                                                << converted.result.message;
        EXPECT_EQ(Written(converted.data, c.key), c.text) << c.what;
        EXPECT_EQ(converted.result.savedAs, folder / "Old.KPO") << c.what;
    }
    const Converted nine = ConvertFile(folder, unknown.Bytes(LegacyRecordSize));
    EXPECT_EQ(nine.data, FactoryDefaults());
    EXPECT_EQ(folder.Read("Old.KPO").substr(0, 10), "DEFVER=0\r\n");
    const Converted cut = ConvertFile(folder, FullRecord(8).Bytes(2000));
    // At 2000 bytes the name at index 1, starting at 1747, is complete, while the next one would
    // start at 2003 and stays empty.
    EXPECT_EQ(cut.data.PotFileNames[1], "pot1.dat");
    EXPECT_EQ(cut.data.PotFileNames[2], "");
}

TEST(LegacyDefaults, MissingTextFileIsConvertedFromTheSetFileBesideIt)
{
    TempFolder folder;
    LegacyBytes r = FullRecord(8);
    r.Int(1320, 0).Int(1304, 0); // hinge and handle counts of 0
    folder.Write("DEFAULT.SET", r.Bytes(LegacyRecordSize));

    std::vector<std::string> perTypeFiles;
    std::string definitionsFile = "unset";
    DefaultsLinks links;
    // Only one name is known here, so the 42 must land at index 2 and nowhere else, which shows
    // that ids follow the names by position.
    links.materialIdFromName = [](const std::string& name) { return name == "Elm2" ? 42 : 0; };
    links.loadHardwareDefinitions = [&](const std::vector<std::string>& files, const std::string& ppc) {
        perTypeFiles = files;
        definitionsFile = ppc;
    };
    Tdefaultdata data;
    TOutlineInfo outline;
    // There is no Default.kpo yet. DEFAULT.SET is found despite its capitals, converted, and saved
    // under the text file's name.
    const auto result = LoadDefaults(folder / "Default.kpo", data, outline, links);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.file, folder / "DEFAULT.SET");
    EXPECT_EQ(result.savedAs, folder / "Default.KPO");
    EXPECT_EQ(data.PotFileNames[10], "pot10.dat");
    // Counts of 0 are raised to a least value that depends on the type: 2 here and 1 for
    // DefPotRuckica.
    EXPECT_EQ(data.DefpotPant.Komada, 2);
    EXPECT_EQ(data.DefPotRuckica.Komada, 1);
    EXPECT_EQ(data.DefElmTex[2], 42);
    EXPECT_EQ(data.DefElmTex[1], 0);
    // The record holds eleven names, but only the first five are passed on as files per type.
    EXPECT_EQ(perTypeFiles, (std::vector<std::string>{"pot0.dat", "pot1.dat", "pot2.dat", "pot3.dat", "pot4.dat"}));
    EXPECT_EQ(definitionsFile, "");

    // The next start reads the text file.
    Tdefaultdata next;
    const auto again = LoadDefaults(folder / "Default.kpo", next, outline);
    EXPECT_EQ(again.file, folder / "Default.KPO");
    // An empty savedAs means that nothing was converted this time; the 830 below came through the
    // saved text file.
    EXPECT_TRUE(again.savedAs.empty());
    EXPECT_EQ(next.PodniKO.vis, 830);
}

TEST(LegacyDefaults, ASetNameIsAlwaysReadAsBinary)
{
    TempFolder folder;
    // 1491 bytes is the whole of a version 7 record, which ends where the file names would begin.
    // The mixed case of the extension must not matter either.
    folder.Write("Stari.Set", FullRecord(7).Bytes(1491));
    Tdefaultdata data;
    TOutlineInfo outline;
    const auto result = LoadDefaults(folder / "Stari.Set", data, outline);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.savedAs, folder / "Stari.KPO");
    EXPECT_EQ(data.DefUklada.Ispuna.StaklenaGD, 13);
}
