// The material catalogue's files: the folder layout over small fixture folders, the
// text and binary group files, their round trips, the price list and the group and
// material operations.

#include "catalogues/matcatalogue.h"

#include "foundation/folders.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/useralerts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace kastro {
namespace {

namespace fs = std::filesystem;

// A material root in the temporary folder, removed at the end.
class MatCatalogueFolder : public testing::Test {
protected:
    // The handler collects what would be shown to the user, so a test can count the messages.
    MatCatalogueFolder()
    {
        fs::create_directories(root);
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
    }
    ~MatCatalogueFolder() override
    {
        // The handler holds a pointer to this fixture, so it is taken away before the members it
        // writes to are destroyed.
        SetMessageHandler({});
        fs::remove_all(root);
    }
    // Writes a group file; "\n" in the text becomes CR LF.
    void Write(const std::string& relative, const std::string& text) const
    {
        // The folder part of the path becomes the group: writing "G/MatDat.MXC" creates group G.
        fs::create_directories((root / relative).parent_path());
        std::string crlf;
        for (char c : text)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        // Binary mode keeps the CR LF pairs as built above. The temporary stream closes at the end
        // of the statement, so the file is complete before a catalogue reads it.
        std::ofstream(root / relative, std::ios::binary) << crlf;
    }
    std::string Read(const std::string& relative) const
    {
        std::ifstream in(root / relative, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Each call reads the files on disk into a new catalogue, so a second Load shows what was
    // really written rather than what the first one still holds in memory.
    std::unique_ptr<Tmaterijal> Load() const { return std::make_unique<Tmaterijal>(root.string()); }

    const fs::path root = fs::temp_directory_path() / ("kastro_matcat_" + std::to_string(::getpid()));
    std::vector<std::string> messages;
};

// Builds one material block whose picture is the name with ".jpg" added. A body has to end with
// its own line break, because <ENDMAT> follows it directly.
std::string MatCatalogueMaterial(const std::string& name, const std::string& body = "")
{
    return "<MAT>\nNAZIV=" + name + "\nPICFILE=" + name + ".jpg\n" + body + "<ENDMAT>\n";
}

// A binary group file: header, then records of the given size with the name set.
std::string MatCatalogueBinary(std::int32_t version, std::size_t recordSize, const std::vector<std::string>& names)
{
    // The header is 37 bytes: the length 11 in byte 0, the eleven signature characters from byte
    // 1, and the version as four bytes from byte 21. What is not set stays zero.
    std::string bytes(37, '\0');
    bytes[0] = 11;
    std::memcpy(&bytes[1], "Zuna Lumbra", 11);
    std::memcpy(&bytes[21], &version, 4);
    for (const std::string& name : names) {
        // A record starts with the length of the name and then its characters. The rest is zero,
        // so a test sets only the bytes it cares about; the name must be shorter than the record.
        std::string record(recordSize, '\0');
        record[0] = char(name.size());
        std::memcpy(&record[1], name.data(), name.size());
        bytes += record;
    }
    return bytes;
}

// Each case writes its own files into an emptied root, loads them and runs its check. The messages
// and log warnings are compared too, so a case that says nothing about them also proves that
// loading stayed quiet.
TEST_F(MatCatalogueFolder, FolderLayoutEdgeCases)
{
    std::string v2 = MatCatalogueBinary(2, 429, {"Staro"});
    const float eighteen = 18;
    // The first record begins after the 37 header bytes, its slots begin at 229 and lie ten bytes
    // apart. The third slot is therefore at 37 + 229 + 20 = 286.
    std::memcpy(&v2[37 + 229 + 2 * 10], &eighteen, 4);  // slot 3: thickness 18, price 0

    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::function<void(Tmaterijal&)> check;
        bool showsMessage = false, logsWarning = false;
    } cases[] = {
        {"both files: the text file only",
         {{"G/MatDat.MXC", "VER=12\n" + MatCatalogueMaterial("Tekst")},
          {"G/MatDat.Q9X", MatCatalogueBinary(4, 1120, {"Binarni"})}},
         [](Tmaterijal& c) {
             // The assertion matters before the next line: it leaves the lambda if the list is
             // empty, so no material is read from a missing place.
             ASSERT_EQ(c.Materijali().Count(), 1);
             EXPECT_EQ(c.Materijali().GetMatData(0)->Naziv, "Tekst");
         }},
        {"groups in ORDER, both lists alike",
         {{"A/MatDat.MXC", "VER=12\nORDER=2\n"}, {"B/MatDat.MXC", "VER=12\nORDER=1\n"}},
         [](Tmaterijal& c) {
             // Group A comes first by name but has ORDER=2, so B takes index 0 and A index 1. The
             // lookup by folder ignores case, which is why "a" finds A.
             ASSERT_EQ(c.GroupCount(), 2);
             EXPECT_EQ(c.GetFolderMat(0)->Folder, "B");
             EXPECT_EQ(c.getFolderIndex("a"), 1);
         }},
        {"no <DATA>: one empty row, in its group under the picture",
         {{"G/MatDat.MXC", "VER=12\n" + MatCatalogueMaterial("Bez")}},
         [](Tmaterijal& c) {
             // Code that reads row 0 can count on it: a material with no <DATA> block still gets
             // one row, with thickness 0 and a bump index of -1.
             const TMaterijalObj& m = *c.Materijali().GetMatData(0);
             ASSERT_EQ(m.CijeneIDimenzije().Count(), 1u);
             EXPECT_EQ(m.GetCjDimData(0)->debljina, 0);
             EXPECT_EQ(m.GetCjDimData(0)->FBumpIndex, -1);
             // The group lists its entry by the picture file, not by NAZIV, and the entry points
             // back to the group as its owner.
             EXPECT_EQ(c.GetFolderMat(0)->Text(0), "Bez.jpg");
             EXPECT_EQ(c.Materijali().GetMatTex(0)->Owner(), c.GetFolderMat(0));
         }},
        {"no PICFILE: listed, in no group",
         {{"G/MatDat.MXC", "VER=12\n<MAT>\nNAZIV=Gol\n<ENDMAT>\n"}},
         [](Tmaterijal& c) {
             // The overall list and the group lists can differ: without a picture the material is
             // counted in the catalogue but the group stays empty.
             EXPECT_EQ(c.Materijali().Count(), 1);
             EXPECT_EQ(c.GetFolderMat(0)->Count(), 0);
         }},
        {"DEB inside <DATA> at version 7",
         {{"G/MatDat.MXC", "VER=7\n" + MatCatalogueMaterial("V7", "<DATA>\nDEB=18\n<ENDDATA>\n")}},
         [](Tmaterijal& c) { EXPECT_EQ(c.Materijali().GetMatData(0)->GetCjDimData(0)->debljina, 18); }},
        {"DEB inside <DATA> ignored at version 6",
         {{"G/MatDat.MXC", "VER=6\n" + MatCatalogueMaterial("V6", "<DATA>\nDEB=18\n<ENDDATA>\n")}},
         [](Tmaterijal& c) { EXPECT_EQ(c.Materijali().GetMatData(0)->GetCjDimData(0)->debljina, 0); }},
        {"numbered keys of version 6",
         {{"G/MatDat.MXC", "VER=6\n" + MatCatalogueMaterial("V6", "DEB1=18\nCIJENA1=10\nDEB2=19\nCIJENA2=12\n")}},
         [](Tmaterijal& c) {
             // Before <DATA> blocks carried the thickness, the number at the end of a key chose
             // the row: DEB1 and CIJENA1 fill row 0, DEB2 and CIJENA2 fill row 1.
             const TMaterijalObj& m = *c.Materijali().GetMatData(0);
             ASSERT_EQ(m.CijeneIDimenzije().Count(), 2u);
             EXPECT_EQ(m.GetCjDimData(0)->debljina, 18);
             EXPECT_EQ(m.GetCjDimData(0)->cijena(), 10);
             EXPECT_EQ(m.GetCjDimData(1)->debljina, 19);
             EXPECT_EQ(m.GetCjDimData(1)->cijena(), 12);
         }},
        {"a material cut off before <ENDMAT> is in no list",
         {{"G/MatDat.MXC", "VER=12\n<MAT>\nNAZIV=Pola\nPICFILE=Pola.jpg\n"}},
         [](Tmaterijal& c) {
             // A material joins the lists once its <ENDMAT> is read, so a half-read one leaves
             // nothing behind. The group itself is still there.
             EXPECT_EQ(c.Materijali().Count(), 0);
             EXPECT_EQ(c.GetFolderMat(0)->Count(), 0);
         }},
        {"a newer version reads nothing",
         {{"G/MatDat.MXC", "VER=13\n" + MatCatalogueMaterial("Novi")}},
         [](Tmaterijal& c) {
             // Version 13 is above the 12 this program reads. The group is kept, but empty, and
             // the user gets a message, as the flag after this check says.
             EXPECT_EQ(c.Materijali().Count(), 0);
             EXPECT_EQ(c.GetFolderMat(0)->Count(), 0);
         },
         true},
        {"binary version 2, slot 3",
         {{"G/MatDat.Q9X", v2}},
         [](Tmaterijal& c) {
             // Empty slots give no rows, so the third slot turns into row 0. A price of 0 does not
             // make a slot empty; its thickness is enough to keep it.
             const TMaterijalObj& m = *c.Materijali().GetMatData(0);
             EXPECT_EQ(m.Naziv, "Staro");
             ASSERT_EQ(m.CijeneIDimenzije().Count(), 1u);
             EXPECT_EQ(m.GetCjDimData(0)->debljina, 18);
             EXPECT_EQ(m.GetCjDimData(0)->cijena(), 0);
             EXPECT_EQ(m.GetCjDimData(0)->sifra, "");
         }},
        {"a wrong signature reads nothing",
         {{"G/MatDat.Q9X", "Nije materijal" + std::string(40, '\0')}},
         [](Tmaterijal& c) { EXPECT_EQ(c.Materijali().Count(), 0); },
         false,
         true},
        {"a record cut short keeps the whole ones",
         {{"G/MatDat.Q9X", MatCatalogueBinary(3, 849, {"Prvi", "Drugi"}).substr(0, 37 + 849 + 100)}},
         [](Tmaterijal& c) {
             // The file ends 100 bytes into the second record. The first record is whole and
             // loads, the second is left out, and the log gets a warning.
             ASSERT_EQ(c.Materijali().Count(), 1);
             EXPECT_EQ(c.Materijali().GetMatData(0)->Naziv, "Prvi");
         },
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The root is emptied so that a file from the case before cannot join in; Write creates
        // the folders again.
        fs::remove_all(root);
        for (const auto& [file, text] : c.files)
            Write(file, text);
        messages.clear();
        // The log session is shared by the whole test program, so the count is taken before
        // loading and compared as a difference.
        const int warnings = LogSession::Instance().Count(LogLevel::Warning);
        // The catalogue is a temporary that lives until this statement ends, which covers the
        // whole check. Nothing from it may be kept for later lines.
        c.check(*Load());
        ASSERT_EQ(messages.size(), c.showsMessage ? 1u : 0u);
        // The message has to name both versions, the one in the file and the one required.
        if (c.showsMessage) {
            EXPECT_NE(messages[0].find("Verzija materijala 13 potrebna verzija 12"), std::string::npos);
        }
        EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning) - warnings, c.logsWarning ? 1 : 0);
    }
}

TEST_F(MatCatalogueFolder, AnUnreadableNumberKeepsTheValueAndTheRestLoads)
{
    // A number no single float holds counts as unreadable too.
    Write("G/MatDat.MXC", "VER=12\n" + MatCatalogueMaterial("Los", "MV=dugo\nMS=1830\nDIFU0=1e300\n") +
                              MatCatalogueMaterial("Dobar"));
    // Two lines of the first material are refused: "dugo" is no number, and 1e300 is far above the
    // largest float of about 3.4e38. Each adds one warning.
    const int warnings = LogSession::Instance().Count(LogLevel::Warning);
    auto catalogue = Load();
    ASSERT_EQ(catalogue->Materijali().Count(), 2);
    const TMaterijalObj& bad = *catalogue->Materijali().GetMatData(0);
    // MV and DIFU0 keep their defaults, while MS, which stands between them, is read: a bad line
    // costs only itself.
    EXPECT_EQ(bad.Mv, 2820);
    EXPECT_EQ(bad.Ms, 1830);
    EXPECT_EQ(bad.MatProp.Diffuse[0], 0.8f);
    EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning) - warnings, 2);
}

// Whole numbers beyond their field and sizes below 0 keep the value they had, with a
// log line: none comes back as another number when the catalogue is written again.
TEST_F(MatCatalogueFolder, NumbersBeyondTheirFieldAndNegativeSizesKeepTheValue)
{
    // Each case gives one line, a way to read the field it would change and the value that must
    // remain. A double holds all of these values, whole 32-bit numbers included, without loss.
    const struct {
        const char* line;
        std::function<double(const TMaterijalObj&)> field;
        double kept;
    } cases[] = {
        {"MINFILTER=-2147483649", [](const TMaterijalObj& m) { return m.MatProp.MinFilter; }, 0x2601},
        {"MAGFILTER=4294967296", [](const TMaterijalObj& m) { return m.MatProp.MagFilter; }, 0x2601},
        {"SHININESS=2147483648", [](const TMaterijalObj& m) { return m.MatProp.Shininess; }, 20},
        {"TIPMAT=256", [](const TMaterijalObj& m) { return m.Tip; }, 0},
        {"TEXX=-5", [](const TMaterijalObj& m) { return m.TexX; }, 2000},
        {"MV=-2820", [](const TMaterijalObj& m) { return m.Mv; }, 2820},
        {"<DATA>\nDEB=-18\n<ENDDATA>", [](const TMaterijalObj& m) { return m.GetCjDimData(0)->debljina; }, 0},
        {"<DATA>\nSIRINA=-1\n<ENDDATA>", [](const TMaterijalObj& m) { return m.GetCjDimData(0)->sirina; }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Write("G/MatDat.MXC", "VER=12\n" + MatCatalogueMaterial("M", std::string(c.line) + "\n"));
        const int warnings = LogSession::Instance().Count(LogLevel::Warning);
        auto catalogue = Load();
        ASSERT_EQ(catalogue->Materijali().Count(), 1);
        EXPECT_EQ(c.field(*catalogue->Materijali().GetMatData(0)), c.kept);
        // The warning is needed as proof next to the value. TIPMAT=256 cut to a byte would be 0,
        // the same as the value kept, so the value alone could not tell a refusal from a wrapped
        // number.
        EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning) - warnings, 1);
    }
    Write("G/MatDat.MXC", "VER=12\n" + MatCatalogueMaterial("M", "MINFILTER=-2147483649\n"));
    Load()->SaveXmlMat();
    // The kept value 0x2601 is written in decimal as 9729. The line ends on both sides make the
    // search match the whole line and not part of a longer one.
    EXPECT_NE(Read("G/MatDat.MXC").find("\r\nMINFILTER=9729\r\n"), std::string::npos);
}

// It stands outside the test so that the lambda given to WatchPathLookups can reach it without a
// capture.
std::vector<std::string> AskedPaths;

// A group file shared between workshops may name pictures outside the catalogue: its
// materials load without them, each named in the log, and no file outside the
// catalogue is even looked for.
TEST_F(MatCatalogueFolder, PictureNamesThatClimbOutOfTheCatalogueAreRefused)
{
    // The file really exists beside the root, so an empty result below means the name was refused
    // and not that nothing was found.
    const fs::path outside = root.parent_path() / ("kastro_outside_" + std::to_string(::getpid()) + ".bmp");
    std::ofstream(outside, std::ios::binary) << "BM";
    // From the group folder G, two steps up lead past the root into its parent, where the outside
    // file lies.
    const std::string up = "..\\..\\" + outside.filename().string();
    Write("G/dobra.bmp", "BM");
    // The name is tried in each place a material can give a picture here: PICFILE, REFPIC and a
    // row's NORMAL. The REFPIC form first enters G and leaves it again, and mixes both kinds of
    // slash.
    Write("G/MatDat.MXC", "VER=12\n<MAT>\nNAZIV=Slika\nPICFILE=" + up + "\n<ENDMAT>\n" +
                              "<MAT>\nNAZIV=Odsjaj\nPICFILE=odsjaj.bmp\nREFPIC=G\\" + "../" + up + "\n<ENDMAT>\n" +
                              "<MAT>\nNAZIV=Normala\nPICFILE=dobra.bmp\n<DATA>\nSIRINA=100\nDUZINA=200\nNORMAL=" +
                              up + "\n<ENDDATA>\n<ENDMAT>\n");
    const std::string log = (root / "load.log").string();
    ASSERT_TRUE(LogSession::Instance().Open(log));
    AskedPaths.clear();
    // The watcher has to be in place before Load, since lookups made while reading the files count
    // as well.
    WatchPathLookups([](const std::string& path) { AskedPaths.push_back(path); });
    auto catalogue = Load();
    // The program-wide catalogue is a plain pointer to the one owned by this test. It is set back
    // to null below, before the catalogue is destroyed.
    SetProgramMaterijal(catalogue.get());
    ASSERT_EQ(catalogue->Materijali().Count(), 3);
    const TMatTex& slika = *catalogue->Materijali().GetMatTex(0);
    const TMatTex& odsjaj = *catalogue->Materijali().GetMatTex(1);
    const TMatTex& normala = *catalogue->Materijali().GetMatTex(2);
    EXPECT_EQ(slika.TextureFile(), "");
    EXPECT_EQ(odsjaj.GetNormalMapName(100, 200), "");
    // The size 100 by 200 is that of the row holding the refused NORMAL, so this asks for exactly
    // that picture.
    EXPECT_EQ(normala.GetNormalMapName(100, 200), "");
    // The refusal applies to the single name: the same material still finds its own picture inside
    // the group.
    EXPECT_EQ(fs::path(normala.TextureFile()), root / "G" / "dobra.bmp");
    // Here the name is handed over directly, without a group file, so the watcher also sees what
    // MakeBmp looks for.
    catalogue->GetFolderMat(0)->MakeBmp(up, 0);
    WatchPathLookups(nullptr);
    SetProgramMaterijal(nullptr);
    LogSession::Instance().Close();
    fs::remove(outside);
    // With no recorded path the loop below would pass without testing anything.
    ASSERT_FALSE(AskedPaths.empty());
    // Normalising resolves the ".." parts in the text itself, without asking the disk. Only then
    // does comparing the beginning of the path say where it leads.
    const auto under = [](const std::string& path, const fs::path& folder) {
        return fs::path(path).lexically_normal().string().rfind(folder.lexically_normal().string(), 0) == 0;
    };
    for (const std::string& path : AskedPaths)
        EXPECT_TRUE(under(path, root) || (!ProgramFolder.empty() && under(path, fs::path(ProgramFolder) / "img")))
            << path;
    // The log was opened inside the root and is closed by now, so Read can fetch it like any group
    // file.
    const std::string logged = Read("load.log");
    for (const char* name : {"Slika", "Odsjaj", "Normala"})
        EXPECT_NE(logged.find(std::string("Material ") + name + ": the picture "), std::string::npos) << name;
}

TEST_F(MatCatalogueFolder, OneFilePerGroupLayoutReadsTheMxcFilesOfTheRoot)
{
    Write("Ploce.mxc", "VER=12\n" + MatCatalogueMaterial("Iverica"));
    Write("Rub.MXC", "VER=12\n");
    auto catalogue = Load();
    // The constructor looks for group folders and finds none. The files lying in the root are read
    // by the explicit LOAD4XmlMat call.
    EXPECT_EQ(catalogue->GroupCount(), 0) << "no group folders";
    catalogue->LOAD4XmlMat();
    ASSERT_EQ(catalogue->GroupCount(), 2);
    // The file name without its extension becomes the group name, and a file without materials
    // still makes a group. The material has an empty folder because its file lies in the root.
    EXPECT_EQ(catalogue->GetFolderMat(0)->Folder, "Ploce");
    EXPECT_EQ(catalogue->Materijali().GetMatTex(0)->Folder, "");
}

// Every field of a material set away from its default.
void FillEveryMaterialField(TMatTex& entry)
{
    TMaterijalObj& m = entry.Materijal();
    m.Naziv = "Hrast čvorasti";
    m.SetUID("0123456789abcdef0123456789abcdef");
    m.TexX = 1200, m.TexY = 1300, m.TexZ = 1400;
    m.Tip = Postforming;
    m.Mv = 4100, m.Ms = 600;
    m.Koristi_MV_MS = false;
    m.God = m.HorizontalniGod = m.VertikalniGod = true;
    m.MatProp.Ambient = {0.1f, 0.2f, 0.3f, 0.4f};
    m.MatProp.Diffuse = {0.25f, 0.5f, 0.75f, 0.9f};
    m.MatProp.Specular = {1, 0, 0.5f, 1};
    m.MatProp.Emission = {0.01f, 0.02f, 0.03f, 0.5f};
    m.Potrosni.SetCommaText("ABS 2,Vijak");
    // The mix of 0, -1 and fractions checks that the position of each price survives as well as
    // its value.
    m.priceArray = {0, -1, 12.5, 20, -1, 7.25};
    m.MatProp.Shininess = 64;
    m.MatProp.TwoSided = false;
    m.MatProp.MinFilter = 0x2703, m.MatProp.MagFilter = 0x2600, m.MatProp.Mode = 0x1E01;
    m.MatProp.AlfaMode = 1;
    m.TipIzracuna = 2;
    m.KategorijaCijene = 3, m.KategorijaStrojneObrade = 4, m.KategorijaPovrsinskeObrade = 5;
    m.PuniNazvMaterijala = "Hrast čvorasti 38";
    m.Proizvodjac = "Egger", m.Dobavljac = "Dobavljač", m.EANBarCode = "3850000000001";
    m.KorisnickaSifra = "HC", m.dodatnopolje1 = "x1", m.dodatnopolje2 = "x2";
    m.AddonData = {true, 128, 3, "hrast_n.png"};
    m.FLuxMatName = "Wood";
    TOptimizationSetup setup = TOptimizationSetup::Create();
    setup.Active = true;
    setup.tryNum = 9;
    m.SetOptimizationSetup(setup);
    TCjDimData* row = m.CijeneIDimenzije().AddNewCjDimData();
    row->debljina = 38.5f, row->sirina = 2070.5f, row->duzina = 4100, row->Tezina = 12.25f;
    row->SetCijena(99.5f);
    row->sifra = "HC-38", row->BumpImage = "hrast_38.png", row->Aktivan = false;
}

// Floats are compared exactly, so a value such as 0.1f must come back from the text as the very
// same float. Fields tied together fail together, without saying which one differs.
void ExpectSameMaterial(const TMaterijalObj& a, const TMaterijalObj& b)
{
    EXPECT_EQ(a.Naziv, b.Naziv);
    EXPECT_EQ(a.UID(), b.UID());
    EXPECT_EQ(a.PicFile, b.PicFile);
    EXPECT_EQ(std::tie(a.TexX, a.TexY, a.TexZ, a.Mv, a.Ms), std::tie(b.TexX, b.TexY, b.TexZ, b.Mv, b.Ms));
    EXPECT_EQ(a.Tip, b.Tip);
    EXPECT_EQ(std::tie(a.Koristi_MV_MS, a.God, a.HorizontalniGod, a.VertikalniGod),
              std::tie(b.Koristi_MV_MS, b.God, b.HorizontalniGod, b.VertikalniGod));
    EXPECT_EQ(a.MatProp.Ambient, b.MatProp.Ambient);
    EXPECT_EQ(a.MatProp.Diffuse, b.MatProp.Diffuse);
    EXPECT_EQ(a.MatProp.Specular, b.MatProp.Specular);
    EXPECT_EQ(a.MatProp.Emission, b.MatProp.Emission);
    EXPECT_EQ(std::tie(a.MatProp.Shininess, a.MatProp.TwoSided, a.MatProp.MinFilter, a.MatProp.MagFilter,
                       a.MatProp.Mode, a.MatProp.AlfaMode),
              std::tie(b.MatProp.Shininess, b.MatProp.TwoSided, b.MatProp.MinFilter, b.MatProp.MagFilter,
                       b.MatProp.Mode, b.MatProp.AlfaMode));
    EXPECT_EQ(a.TipIzracuna, b.TipIzracuna);
    EXPECT_EQ(std::tie(a.KategorijaCijene, a.KategorijaStrojneObrade, a.KategorijaPovrsinskeObrade),
              std::tie(b.KategorijaCijene, b.KategorijaStrojneObrade, b.KategorijaPovrsinskeObrade));
    EXPECT_EQ(std::tie(a.PuniNazvMaterijala, a.Proizvodjac, a.Dobavljac, a.EANBarCode, a.KorisnickaSifra,
                       a.dodatnopolje1, a.dodatnopolje2, a.FLuxMatName),
              std::tie(b.PuniNazvMaterijala, b.Proizvodjac, b.Dobavljac, b.EANBarCode, b.KorisnickaSifra,
                       b.dodatnopolje1, b.dodatnopolje2, b.FLuxMatName));
    EXPECT_EQ(std::tie(a.AddonData.Refleksija, a.AddonData.Tiprefleksije, a.AddonData.TipBlendanja, a.AddonData.refpic),
              std::tie(b.AddonData.Refleksija, b.AddonData.Tiprefleksije, b.AddonData.TipBlendanja, b.AddonData.refpic));
    EXPECT_EQ(a.Potrosni.Lines(), b.Potrosni.Lines());
    EXPECT_EQ(a.priceArray, b.priceArray);
    EXPECT_TRUE(a.GetOptimizationSetup()->Equals(b.GetOptimizationSetup()));
    // Active is compared separately, so the result does not depend on Equals taking it into
    // account.
    EXPECT_EQ(a.GetOptimizationSetup()->Active, b.GetOptimizationSetup()->Active);
    // Both counts must agree before the loop, which uses the row count of a to index the rows of
    // b.
    ASSERT_EQ(a.CijeneIDimenzije().Count(), b.CijeneIDimenzije().Count());
    for (int i = 0; i < int(a.CijeneIDimenzije().Count()); ++i) {
        const TCjDimData &x = *a.GetCjDimData(i), &y = *b.GetCjDimData(i);
        EXPECT_EQ(std::tie(x.debljina, x.sirina, x.duzina, x.Tezina, x.sifra, x.BumpImage, x.Aktivan),
                  std::tie(y.debljina, y.sirina, y.duzina, y.Tezina, y.sifra, y.BumpImage, y.Aktivan));
        EXPECT_EQ(x.cijena(), y.cijena());
    }
}

TEST_F(MatCatalogueFolder, TheTextWriterKeepsEveryFieldAndTheBinaryWriterTheOldOnes)
{
    auto written = Load();
    TMatTex* entry = written->NoviMaterijal(written->NovaGrupa("Drvo"), "hrast.jpg", Iveral, "hrast.jpg");
    ASSERT_NE(entry, nullptr);
    FillEveryMaterialField(*entry);
    written->SaveXmlMat();
    const std::string text = Read("Drvo/MatDat.MXC");
    // Searching from position 0 only and expecting 0 tests how the file begins. The source text is
    // UTF-8, while the file holds the single byte E8 for "č".
    EXPECT_EQ(text.rfind("VER=12\r\nMATCOUNT=1\r\nORDER=0\r\n<MAT>\r\nNAZIV=Hrast \xE8vorasti\r\n", 0), 0u)
        << "Windows-1250, CR LF";
    // The keys count from 0, so EMPRMA1 is the second price; -1 is written out like any other
    // price, with three decimals.
    EXPECT_NE(text.find("\r\nEMPRMA1=-1.000\r\nEMPRMA2=12.500\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nSIRINA=2070.5\r\n"), std::string::npos);
    auto reread = Load();
    ASSERT_EQ(reread->Materijali().Count(), 1);
    ExpectSameMaterial(reread->Materijali().GetMatTex(0)->Materijal(), entry->Materijal());

    written->PisiMatOldV2();
    // With both files present the text file wins, so it has to go before the binary one can be
    // tested.
    fs::remove(root / "Drvo/MatDat.MXC");
    auto binary = Load();
    ASSERT_EQ(binary->Materijali().Count(), 1);
    const TMaterijalObj &a = binary->Materijali().GetMatTex(0)->Materijal(), &b = entry->Materijal();
    EXPECT_EQ(a.Naziv, b.Naziv);
    EXPECT_EQ(a.PicFile, b.PicFile);
    // From here on the comparison covers fewer fields than ExpectSameMaterial, because the binary
    // file does not hold them all; UIDs, for example, are not in it.
    EXPECT_EQ(std::tie(a.TexX, a.Mv, a.Ms, a.God, a.TipIzracuna), std::tie(b.TexX, b.Mv, b.Ms, b.God, b.TipIzracuna));
    EXPECT_EQ(a.MatProp.Diffuse, b.MatProp.Diffuse);
    EXPECT_EQ(a.MatProp.AlfaMode, b.MatProp.AlfaMode);
    EXPECT_EQ(a.AddonData.TipBlendanja, b.AddonData.TipBlendanja);
    EXPECT_EQ(a.GetCjDimData(0)->sirina, 2070.5f);
    EXPECT_EQ(a.GetCjDimData(0)->cijena(), 99.5f);
    EXPECT_EQ(a.GetCjDimData(0)->sifra, "HC-38");

    // Twenty rows with fractional prices fill every slot.
    entry->Materijal().CijeneIDimenzije().Clear();
    // One row more than the 20 slots is offered. The last is left out in writing, so 20 rows come
    // back.
    for (int i = 0; i < 21; ++i) {
        TCjDimData* row = entry->Materijal().CijeneIDimenzije().AddNewCjDimData();
        row->debljina = float(10 + i);
        row->SetCijena(0.1f * float(i + 1));
        row->sifra = "KOD-" + std::to_string(i) + "-PREDUGI";
    }
    written->PisiMatOldV2();
    auto twenty = Load();
    const TMaterijalObj& t = twenty->Materijali().GetMatTex(0)->Materijal();
    ASSERT_EQ(t.CijeneIDimenzije().Count(), 20u);
    // Row 19 was given the thickness 10 + 19 = 29 and the price 0.1 * 20 = 2, so the last slot is
    // checked in full.
    EXPECT_EQ(t.GetCjDimData(19)->debljina, 29);
    EXPECT_FLOAT_EQ(t.GetCjDimData(19)->cijena(), 2.0f);
    EXPECT_EQ(t.GetCjDimData(19)->sifra, "KOD-19-PRE") << "codes are cut to ten characters";
}

// Projects name materials by UID: one its group file stores no UID for must be known
// by the same UID (its picture's stem) after every load, from text and binary files.
TEST_F(MatCatalogueFolder, AMaterialWithoutAStoredUidIsKnownByItsPictureStemOnEveryLoad)
{
    Write("Drvo/MatDat.MXC", "VER=12\n" + MatCatalogueMaterial("Hrast") +
                                 MatCatalogueMaterial("Bukva", "MUID=0123456789abcdef0123456789abcdef\n"));
    // The order of the passes matters: the text pass ends by writing the binary file and removing
    // the text file, which the second pass then relies on.
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "MatDat.Q9X" : "MatDat.MXC");
        auto first = Load();
        auto second = Load();
        ASSERT_EQ(second->Materijali().Count(), 2);
        EXPECT_EQ(second->Materijali().GetMatTex(0)->GetUID(), "Hrast");
        // The name is found despite the small first letter. Two separate loads are compared
        // because a UID made up anew each time would look right within one catalogue.
        EXPECT_EQ(second->Materijali().GetIdFromName("hrast", false), 0);
        EXPECT_EQ(second->Materijali().GetIdFromUID(first->Materijali().GetMatTex(0)->GetUID(), false), 0);
        if (!binary) {
            EXPECT_EQ(second->Materijali().GetMatTex(1)->GetUID(), "0123456789abcdef0123456789abcdef");
            EXPECT_EQ(second->Materijali().GetIdFromName("0123456789abcdef0123456789abcdef", false), 1);
            // The binary files hold no UIDs: the stem stands for both there.
            first->PisiMatOldV2();
            fs::remove(root / "Drvo/MatDat.MXC");
        }
    }
}

TEST_F(MatCatalogueFolder, ThePriceListChangesTheCodesAndPricesOfTheRowsNamed)
{
    auto catalogue = Load();
    const int group = catalogue->NovaGrupa("G");
    for (const char* name : {"Bijela", "Hrast"}) {
        TMatTex* entry = catalogue->NoviMaterijal(group, name, Iveral, std::string(name) + ".jpg");
        entry->Materijal().Naziv = name;
        // Both rows have the same size and price and differ only in the code, so the missing code
        // alone keeps the second one off the list.
        for (int i = 0; i < 2; ++i) {
            TCjDimData* row = entry->Materijal().CijeneIDimenzije().AddNewCjDimData();
            row->debljina = 18;
            row->sirina = 2070;
            row->duzina = 2800;
            row->SetCijena(10.25f);
            row->sifra = i == 0 ? std::string(name) + "-18" : "";
        }
    }
    std::vector<std::string> list;
    catalogue->ExportMat(list);
    ASSERT_EQ(list.size(), 3u) << "rows without a code are not listed";
    EXPECT_EQ(list[0], "#Šifra;NovaŠifra;Cijena;Naziv;Debljina;Širina;Dužina;");
    EXPECT_EQ(list[1], "Bijela-18;Bijela-18;10.25;Bijela;18;2070;2800");

    // The first column finds the row by its present code and the second gives the new one. The
    // comma in "1,250.5" separates thousands, so the price becomes 1250.5.
    list[2] = "Hrast-18;HR-18;1,250.5;Hrast natur;19;x;2801";
    catalogue->UpdateMat(list);
    const TMaterijalObj& oak = *catalogue->Materijali().GetMatData(1);
    EXPECT_EQ(oak.GetCjDimData(0)->sifra, "HR-18");
    EXPECT_FLOAT_EQ(oak.GetCjDimData(0)->cijena(), 1250.5f);
    EXPECT_EQ(oak.Naziv, "Hrast natur");
    EXPECT_EQ(oak.GetCjDimData(0)->debljina, 19);
    EXPECT_EQ(oak.GetCjDimData(0)->sirina, 2070) << "text that is no number keeps the value";
    EXPECT_EQ(oak.GetCjDimData(0)->duzina, 2801);
    // The heading is what remains. The unchanged line for Bijela is taken out too, since its code
    // was found.
    EXPECT_EQ(list.size(), 1u) << "the lines used are taken out";
}

TEST_F(MatCatalogueFolder, DeletingAndMovingMaterialsKeepTheGroupsSound)
{
    auto catalogue = Load();
    const int a = catalogue->NovaGrupa("A"), b = catalogue->NovaGrupa("B");
    TMatTex* first = catalogue->NoviMaterijal(a, "1.jpg", Iveral, "1.jpg");
    TMatTex* second = catalogue->NoviMaterijal(a, "2.jpg", Iveral, "2.jpg");
    // There is no group 7, so no material is made and the result is null.
    EXPECT_EQ(catalogue->NoviMaterijal(7, "x.jpg", Iveral, ""), nullptr);
    EXPECT_EQ(second->GetParentIndex(), 1);

    catalogue->MoveMat(second, a, 99, 1);
    EXPECT_EQ(catalogue->GetFolderMat(a)->Count(), 2) << "an invalid target changes nothing";
    catalogue->MoveMat(second, a, b, 1);
    EXPECT_EQ(catalogue->GetFolderMat(a)->Count(), 1);
    // Moving passes on the same object, so the pointer stays valid, and its Folder changes to that
    // of the new group.
    EXPECT_EQ(catalogue->GetFolderMat(b)->GetMatTex(0), second);
    EXPECT_EQ(second->Folder, "B");

    catalogue->ObrisiMat(first);
    EXPECT_EQ(catalogue->GetFolderMat(a)->Count(), 0) << "its group no longer lists it";
    EXPECT_EQ(catalogue->Materijali().Count(), 1);
    // Deleting a group takes its materials out of the overall list as well; the empty group A
    // remains.
    catalogue->ObrisiGrupu(b);
    EXPECT_EQ(catalogue->Materijali().Count(), 0);
    EXPECT_EQ(catalogue->GroupCount(), 1);

    TMatTex colour("");
    // The lowest byte is red: 00, 80 and FF in hexadecimal give 0, 128/255 and 1 for red, green
    // and blue.
    Tmaterijal::SetMatColor(&colour, 0x00FF8000, 1);
    EXPECT_EQ(colour.Materijal().MatProp.Diffuse, (std::array<float, 4>{0, 128.0f / 255, 1, 1}));
}

} // namespace
} // namespace kastro
