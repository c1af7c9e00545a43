// Export templates: parsing keys, sections and settings; values, counters and the
// control number; files written one or per material and thickness.
#include "reports/exportsetup.h"
#include "reports/exporttemplate.h"
#include "reports/exporttemplatewriter.h"
#include "reports/partlistrows.h"

#include "foundation/stringlist.h"
#include "foundation/programfolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace kastro {
namespace {

namespace fs = std::filesystem;

TEST(ExportTemplateParse, KeysSectionsAndSettings)
{
    // Keys are matched without regard to case. The last REDAK has no end line, so its text is not
    // taken and the row section closed earlier stands.
    const TExportTemplate t = TExportTemplate::Parse({
        "/ a comment", "", "ext=CSV", "EXT=ignored", "Func3=Boja", "DATASCRIPT=data.kps", "edim=1", "EDECSEP=.",
        "ESPACES=5,,7", "ELEN2=9", "ILEN1=4", "EFIXSPACE=256", "RAZDVOJI", "ZAGLAVLJE", "H1", "zaglavlje", "H2",
        "EKOL=3", "ENDZAGLAVLJE", "EDIMDEC=4", "REDAK", "R [Dužina]", "ENDREDAK", "PODNOZJE", "F", "ENDPODNOZJE",
        "REDAK", "not a row line"});
    // The first value given for a key wins; the later EXT line is passed over.
    EXPECT_EQ(t.EXT, "CSV");
    // FUNC keys count from one, so Func3 fills index 2.
    EXPECT_EQ(t.FUNC[2], "Boja");
    EXPECT_EQ(t.DATASCRIPT, "data.kps");
    EXPECT_TRUE(t.RAZDVOJI);
    EXPECT_EQ(t.header, (std::vector<std::string>{"H2", "EKOL=3"}));  // a repeated start begins afresh
    EXPECT_EQ(t.row, std::vector<std::string>{"R [Dužina]"});
    EXPECT_EQ(t.footer, std::vector<std::string>{"F"});
    const TExportTemplateSettings& s = t.settings;
    EXPECT_EQ(s.EDIM, 1);
    EXPECT_EQ(s.EKOL, 1);     // inside the header section: a header line only
    EXPECT_EQ(s.EDIMDEC, 0);  // after the header's end
    EXPECT_EQ(s.EDECSEP, '.');
    EXPECT_FALSE(s.EFIXSPACE);  // the low byte of 256 is 0
    // ESPACES fills the widths from column 0 and an empty entry gives 0. ELEN2 then replaces the 7
    // in column 2: unlike the FUNC keys, the ELEN and ILEN numbers are used directly as indexes.
    EXPECT_EQ(s.columnWidths[0], 5);
    EXPECT_EQ(s.columnWidths[1], 0);
    EXPECT_EQ(s.columnWidths[2], 9);
    EXPECT_EQ(s.counterWidths[1], 4);

    // Every template starts from the defaults.
    EXPECT_EQ(TExportTemplate::Parse({"REDAK", "x", "ENDREDAK"}).settings.EDIM, 10);
    EXPECT_EQ(TExportTemplate::Parse({"REDAK", "x", "ENDREDAK"}).settings.EDECSEP, ',');
    // A number that can't be read makes the whole parse fail rather than fall back to the default
    // of 10.
    EXPECT_THROW(TExportTemplate::Parse({"EDIM=deset"}), std::runtime_error);
}

TEST(ExportTemplateValues, NumbersGrainAndFixedWidths)
{
    // EDIM stays at its default of 10, so 720.00 becomes 7200 and one decimal is added.
    TExportTemplateSettings metric;
    metric.EDIMDEC = 1;
    TExportTemplateSettings point = metric;
    point.EDECSEP = '.';
    TExportTemplateSettings even;
    even.EDIM = 1;
    even.EKOL = 2;
    even.EKOLDEC = 2;
    // Width 4 shows both cutting and padding, width 200 runs into the padding limit, and column 2
    // keeps width 0, which leaves its text alone even with EFIXSPACE on.
    TExportTemplateSettings fixed;
    fixed.EFIXSPACE = true;
    fixed.columnWidths[0] = 4;
    fixed.columnWidths[1] = 200;
    // Columns 9 and 10 are scaled by EDIM, and column 7 by EKOL: 1.5 times 2 with two decimals
    // gives "3,00". Header thickness borrows the quantity's decimals but not its factor, so 18
    // stays 18 and does not become 36. In column 13 true and false turn into 0 and 1 in either
    // case, and other text passes through.
    const struct {
        const char* value;
        int column;
        bool header;
        // A reference to one of the settings above, which must therefore outlive the table.
        const TExportTemplateSettings& settings;
        std::string expected;
    } cases[] = {
        {"720.00", 9, false, metric, "7200,0"},
        {"720.00", 9, false, point, "7200.0"},
        {"720,04", 10, false, metric, "7200,4"},    // a comma reads as the separator
        {"2.5", 9, false, even, "2"},               // ties to even
        {"3.5", 9, false, even, "4"},
        {"1.5", 7, false, even, "3,00"},            // quantity: EKOL and EKOLDEC
        {"18.00", 8, true, even, "18,00"},          // header thickness takes the quantity's decimals
        {"2.00", 7, true, even, "2.00"},            // header quantity is not a number column
        {"abc", 9, false, metric, "abc"},
        {"true", 13, false, metric, "0"},
        {"FALSE", 13, false, metric, "1"},
        {"da", 13, false, metric, "da"},
        {"Bokovi", 0, false, fixed, "Boko"},
        {"ab", 0, false, fixed, "ab  "},
        {"ab", 1, false, fixed, "ab" + std::string(87, ' ')},  // padding stops at 87 blanks
        {"ab", 2, false, fixed, "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormExportValue(c.value, c.column, c.header, c.settings), c.expected) << c.value << " " << c.column;
}

// The number is the sum of all lengths and widths, each rounded first, cut to its last six digits
// and padded with zeros.
TEST(ExportTemplateValues, ControlNumberKeepsSixDigits)
{
    // A row of 62 empty values with only the two that count, length at index 9 and width at index
    // 10.
    auto row = [](const char* length, const char* width) {
        std::vector<std::string> v(62);
        v[9] = length;
        v[10] = width;
        return v;
    };
    // 1234000 + 500 + 67 + 0 is 1234567, of which 234567 remains. Rounding the total of 1234567.9
    // instead would give 234568.
    EXPECT_EQ(ExportControlNumber({row("1234000.4", "500"), row("67", "0.5")}), "234567");  // 0.5 rounds to 0
    EXPECT_EQ(ExportControlNumber({row("40", "2")}), "000042");
    // The two leading dots and the slash each become an underscore, while the dot before the
    // extension stays.
    EXPECT_EQ(SafeExportFileName("../x_18.TXT"), "___x_18.TXT");
    EXPECT_EQ(SafeExportFileName("a\\b:c"), "a_b_c");
}

// Rows of materials and thicknesses in a temporary export folder.
struct ExportTemplateFileFixture : ::testing::Test {
    // ExportFolder is redirected as well as the output paths, because scripts are looked up below
    // it.
    ExportTemplateFileFixture() : folder(fs::temp_directory_path() / ("kastro-tpl-" + std::to_string(getpid())))
    {
        fs::create_directories(folder);
        savedExportFolder = ExportFolder;
        ExportFolder = folder.string() + "/";
    }
    ~ExportTemplateFileFixture() override
    {
        ExportFolder = savedExportFolder;
        fs::remove_all(folder);
    }
    // Width is always 100 and quantity 1, so each row adds its length plus 100 to the control
    // number.
    void AddRow(const std::string& element, const std::string& material, float thickness, float length = 720)
    {
        TDaskeDdata d;
        d.ImeElementa = element;
        d.ImeMaterijala = material;
        d.Debljina = thickness;
        d.Duzina = length;
        d.Sirina = 100;
        d.Kom = 1;
        rows.Add(ExportRowText(d));
    }
    std::string Read(const fs::path& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Returns the paths of the files written. `rows` is handed over itself, not a copy, so an
    // export script can add to it and the test can see what it added.
    std::vector<std::string> Export(const std::vector<std::string>& lines, const std::string& name = "LISTA.TXT")
    {
        return FileExport(rows, (folder / name).string(), "TXT", lines, layout);
    }

    fs::path folder;
    std::string savedExportFolder;
    StringList rows;
    TExportLayout layout;
};

TEST_F(ExportTemplateFileFixture, OneFileWithHeaderRowsAndFooterInAnsi)
{
    AddRow("Škrinja", "Iveral", 18);
    AddRow("Ormar", "Iveral", 18, 600);
    // EEXTINC=0 keeps the name LISTA.TXT; with numbering on, the extension would be changed.
    const auto files = Export({"EEXTINC=0", "ZAGLAVLJE", "K[KONTBR] N[BRREDOVA] [Naziv Elementa]", "ENDZAGLAVLJE",
                               "REDAK", "[REDNIBROJ];[Naziv Elementa];[Duzina];[God]", "ENDREDAK", "PODNOZJE",
                               "[KONTBR]", "ENDPODNOZJE"});
    ASSERT_EQ(files, std::vector<std::string>{(folder / "LISTA.TXT").string()});
    // The control number is 720 + 100 + 600 + 100 = 1520, padded to six digits. It is filled in
    // for the header but stays as plain text in the footer. Lengths are multiplied by the default
    // EDIM of 10.
    EXPECT_EQ(Read(files[0]), "K001520 N2 \x8Akrinja\r\n1;\x8Akrinja;7200;1\r\n2;Ormar;6000;1\r\n[KONTBR]\r\n");
}

TEST_F(ExportTemplateFileFixture, SplitFilesAreNumberedNamedOrOverwritten)
{
    // All the rows are 18 thick, so here it is the material that separates them: twelve materials,
    // twelve files.
    for (int m = 0; m < 12; ++m)
        AddRow("E", "M" + std::to_string(m), 18);
    AddRow("E", "M0", 18);  // the first file's material and thickness: back into it
    layout.Redosljed[0] = 4;
    const std::vector<std::string> row = {"RAZDVOJI", "REDAK", "[Šifra Materijala] [Debljina]", "ENDREDAK"};
    const auto numbered = Export(row);
    ASSERT_EQ(numbered.size(), 12u);
    // The first letter of the extension is kept and followed by a two-digit count starting at 01.
    EXPECT_EQ(fs::path(numbered[0]).filename(), "LISTA.T01");
    EXPECT_EQ(fs::path(numbered[8]).filename(), "LISTA.T09");
    EXPECT_EQ(fs::path(numbered[11]).filename(), "LISTA.T12");
    EXPECT_EQ(Read(numbered[0]), "M0 180\r\nM0 180\r\n");

    // Numbering off and names off: every file goes to the one name, the last stays.
    std::vector<std::string> plain = row;
    // Put in front of the row section, ahead of any section line, where settings are read.
    plain.insert(plain.begin(), {"EEXTINC=0", "ENAME=0"});
    const auto same = Export(plain, "JEDAN.TXT");
    // The result still has one entry per group although all share a path. M11 is the last group,
    // since the second M0 row was gathered into the first, so its text is what remains.
    EXPECT_EQ(same.size(), 12u);
    EXPECT_EQ(Read(folder / "JEDAN.TXT"), "M11 180\r\n");

    // Named after material and thickness, and kept inside the folder.
    rows.Clear();
    // Material and thickness give "../x_18", which would lead out of the folder if the dots and
    // slash were not replaced.
    AddRow("E", "../x", 18);
    std::vector<std::string> named = row;
    named.insert(named.begin(), "ENAME=1");
    const auto inside = Export(named);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(fs::path(inside[0]).parent_path(), folder);
    EXPECT_EQ(fs::path(inside[0]).filename(), "___x_18.TXT");
}

TEST_F(ExportTemplateFileFixture, SplitWithoutFirstColumnGoesByThickness)
{
    AddRow("E", "A", 18);
    AddRow("E", "B", 18);
    AddRow("E", "C", 25);
    // With the first position switched off, material no longer separates files: A and B share the
    // one for 18, and C gets its own for 25.
    layout.Redosljed[0] = -1;
    const auto files = Export({"RAZDVOJI", "REDAK", "[Sifra Materijala]", "ENDREDAK"});
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(Read(files[0]), "A\r\nB\r\n");
    EXPECT_EQ(Read(files[1]), "C\r\n");
}

TEST_F(ExportTemplateFileFixture, NothingWrittenWithoutHeaderOrRowsAndFolderAndExtensionFollowTheTemplate)
{
    // The element's name is itself a placeholder, to show below that inserted values are not
    // searched again.
    AddRow("[Naziv Elementa]", "M", 18);
    EXPECT_TRUE(Export({"PODNOZJE", "kraj", "ENDPODNOZJE"}).empty());
    // A footer alone makes no file, not even an empty one.
    EXPECT_TRUE(fs::is_empty(folder));

    // A value holding its own placeholder is written as it is, once.
    const auto files = Export({"EXT=csv", "EFOLDER=1", "EEXTINC=0", "REDAK", "[Naziv Elementa]|[Naziv Elementa]",
                               "ENDREDAK"});
    // EFOLDER=1 adds a folder named after the file without its extension, and EXT replaces the
    // "TXT" passed in.
    ASSERT_EQ(files, std::vector<std::string>{(folder / "LISTA" / "LISTA.csv").string()});
    EXPECT_EQ(Read(files[0]), "[Naziv Elementa]|[Naziv Elementa]\r\n");

    rows.Clear();
    EXPECT_TRUE(Export({"REDAK", "x", "ENDREDAK"}).empty());
}

TEST_F(ExportTemplateFileFixture, ScriptsFillDataPlaceholdersOrDoTheWholeExport)
{
    // Scripts named in a template are looked up in the "template" folder under ExportFolder.
    fs::create_directories(folder / "template");
    std::ofstream(folder / "template" / "data.kps") << "function BOJA(Param1: TObject; var aData: string): Boolean;\n"
                                                       "begin aData := 'bijela'; Result := True; end;\n"
                                                       "begin end.\n";
    std::ofstream(folder / "template" / "sve.kps")
        << "function ExportFunc(Param1: TStringList; ViewOrder: array of Integer; Delimiters: TStringList;\n"
           "  Filename: AnsiString; Param2: Integer): Boolean;\n"
           "begin Param1.Add(Filename + Delimiters.Strings[28] + IntToStr(ViewOrder[3] + Param2));"
           " Result := True; end;\n"
           "begin end.\n";
    AddRow("E", "M", 18);
    // The function is found although the script spells it BOJA, and the placeholder matches in
    // either case. FUNC2 has no function, so it becomes empty text.
    const auto files = Export({"DATASCRIPT=data.kps", "FUNC1=Boja", "EEXTINC=0", "REDAK", "[FUNC1]/[func1]/[FUNC2]",
                               "ENDREDAK"});
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(Read(files[0]), "bijela/bijela/\r\n");

    // With SCRIPT the row section isn't written and no file is returned; ExportFunc gets the rows,
    // the layout and the file name with EXT already applied.
    EXPECT_TRUE(Export({"SCRIPT=sve.kps", "EXT=dat", "REDAK", "x", "ENDREDAK"}).empty());
    ASSERT_EQ(rows.Count(), 2);
    // The text joins the file name, the last column's default ";" and the sum 4, made of
    // ViewOrder[3], which is 3, and a Param2 of 1.
    EXPECT_EQ(rows[1], (folder / "LISTA.dat").string() + ";4");
    // A missing script does nothing.
    EXPECT_TRUE(Export({"SCRIPT=nema.kps", "REDAK", "x", "ENDREDAK"}).empty());
    EXPECT_EQ(rows.Count(), 2);
}

} // namespace
} // namespace kastro
