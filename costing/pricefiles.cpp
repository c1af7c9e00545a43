/*
 * Turns a price code into one cell of a spreadsheet. GetPriceValue splits the code into letters
 * with numbers; F picks the TPriceCfg, S the sheet, and the remaining letters become header
 * lookups that must all hold for the same column or row. Initialize has to run first, since it
 * loads the spreadsheets and the letter tables from the INI file. The lookups are kept in members
 * that each query refills, so two queries on one object must not run at the same time. A query
 * that finds nothing gives 0.
 */
#include "costing/pricefiles.h"

#include "foundation/inifile.h"
#include "foundation/numtext.h"
#include "foundation/textcase.h"
#include "foundation/useralerts.h"
#include "foundation/utf8.h"
#include "model/projectservices.h"

#include <filesystem>

namespace kastro {

namespace {

// Letters of the alphabets the program's users write in (Latin with its extensions,
// Greek, Cyrillic).
bool IsLetter(char32_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    // The multiplication and division signs sit among the accented Latin letters; taken as letters
    // they would split a price code.
    if (c == 0xD7 || c == 0xF7)
        return false;
    return (c >= 0xC0 && c <= 0x24F) || (c >= 0x370 && c <= 0x3FF && c != 0x37E && c != 0x387) ||
           (c >= 0x400 && c <= 0x52F && !(c >= 0x482 && c <= 0x489));
}

std::vector<char32_t> CodePoints(std::string_view text)
{
    std::vector<char32_t> points;
    std::size_t i = 0;
    char32_t cp = 0;
    // A byte that does not decode is dropped, and decoding resumes at the next one.
    while (i < text.size()) {
        if (DecodeUtf8(text, i, cp))
            points.push_back(cp);
        else
            ++i;
    }
    return points;
}

std::string FromCodePoints(const std::vector<char32_t>& points, std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t i = from; i < to; ++i)
        AppendUtf8(text, points[i]);
    return text;
}

// The lines of a section whose key, blanks trimmed, is one letter: (letter, number - 1).
std::vector<TPParam> ReadLetters(const IniFile& ini, const std::string& section)
{
    std::vector<TPParam> params;
    StringList lines;
    ini.ReadSectionValues(section, lines);
    for (int i = 0; i < lines.Count(); ++i) {
        const std::vector<char32_t> key = CodePoints(TrimBlanks(lines.Name(i)));
        if (key.size() != 1 || !IsLetter(key[0]))
            continue;
        // An unreadable number ends up as index -1, which makes FindColumn or FindRow give up when
        // that letter is looked up; a 3 becomes index 2.
        long long number = 0;
        if (!TextToInt(lines.ValueFromIndex(i), number))
            number = 0;
        params.push_back({key[0], std::int32_t(number - 1)});
    }
    return params;
}

long double Number(const TOxSheet& sheet, int column, int row)
{
    return sheet.getCellAsFloat(column, row);
}

// Whether the header h at a candidate matches v, with its neighbours before and after.
// The first candidate takes itself as the one before it.
bool Holds(TRangeType type, long double h, long double v, long double before, long double after, bool last)
{
    if (h == v)
        return true;
    // With headers 300, 600, 900 and the value 450, rtGTEQ takes 600 (300 <= 450 < 600) and rtLTEQ
    // takes 300 (300 < 450 < 600). A value of 1000 matches the last header under rtLTEQ and
    // nothing under rtGTEQ. Below 300 neither finds one: under rtGTEQ the first candidate has
    // itself as before, so its range is empty.
    switch (type) {
    case rtEQ: return false;
    case rtGTEQ: return before <= v && v < h;
    case rtLTEQ: return last ? h <= v : h < v && v < after;
    }
    return false;
}

} // namespace

// --- TpriceList ---

int TpriceList::FindColumn(const TOxSheet& sheet) const
{
    // MaxR is the index of the rightmost header column, so prices begin one column further: with
    // MaxR 1 the search starts at column 2. With no lookups the first candidate is taken.
    const int first = std::max(MaxR, 0) + 1, last = sheet.CollCount() - 1;
    for (int c = first; c <= last; ++c) {
        bool all = true;
        for (const TLookRec& look : ColumnLook) {
            if (look.RC >= sheet.RowCount() || look.RC < 0)
                return -1;
            const long double h = Number(sheet, c, look.RC);
            const long double before = c == first ? h : Number(sheet, c - 1, look.RC);
            const long double after = c < last ? Number(sheet, c + 1, look.RC) : 0;
            if (!Holds(RangeType, h, look.Value, before, after, c == last)) {
                all = false;
                break;
            }
        }
        if (all)
            return c;
    }
    return -1;
}

int TpriceList::FindRow(const TOxSheet& sheet) const
{
    const int first = std::max(MaxC, 0) + 1, last = sheet.RowCount() - 1;
    for (int r = first; r <= last; ++r) {
        bool all = true;
        for (const TLookRec& look : RowLook) {
            if (look.RC >= sheet.CollCount() || look.RC < 0)
                return -1;
            const long double h = Number(sheet, look.RC, r);
            const long double before = r == first ? h : Number(sheet, look.RC, r - 1);
            const long double after = r < last ? Number(sheet, look.RC, r + 1) : 0;
            if (!Holds(RangeType, h, look.Value, before, after, r == last)) {
                all = false;
                break;
            }
        }
        if (all)
            return r;
    }
    return -1;
}

long double TpriceList::GetCellValue(int sheet) const
{
    const TOxworkbook& book = Workbook();
    if (sheet < 0 || sheet > book.Count() || book.Count() == 0)
        return 0;
    // Sheets count from 1, and 0 also means the first: 0 and 1 both give index 0, 2 gives index 1.
    const TOxSheet& s = *book.getSheet(std::max(sheet, 1) - 1);
    const int row = FindRow(s);
    const int column = FindColumn(s);
    if (row < 0 || column < 0)
        return 0;
    double price = 0;
    return TextToFloat(s.getCell(column, row), price) ? price : 0;
}

// --- TPriceCfg ---

void TPriceCfg::Initialize(const std::string& iniFile)
{
    std::error_code ec;
    if (!std::filesystem::exists(FileName, ec))
        return;
    try {
        PriceList.LoadDocument(FileName);
    } catch (const std::exception& e) {
        ShowMessage(e.what());
        return;
    }
    PriceList.Workbook().SetFloatValues();
    // Starting from 0 keeps an index of -1 from lowering the limits.
    PriceList.MaxR = PriceList.MaxC = 0;
    const IniFile ini(iniFile);
    const int range = ini.ReadInteger(FValue + "CFG", "RANGE", 0);
    PriceList.RangeType = range == 1 ? rtGTEQ : range == 2 ? rtLTEQ : rtEQ;
    // The section ending in R lists rows whose headers choose a column, so its largest index goes
    // to MaxC and limits where FindRow starts; the one ending in C does the reverse. A key P1
    // reads P1CFG, P1R and P1C.
    ColumnsCfg = ReadLetters(ini, FValue + "R");
    for (const TPParam& p : ColumnsCfg)
        PriceList.MaxC = std::max(PriceList.MaxC, p.Value);
    RowsCfg = ReadLetters(ini, FValue + "C");
    for (const TPParam& p : RowsCfg)
        PriceList.MaxR = std::max(PriceList.MaxR, p.Value);
}

long double TPriceCfg::GetCellValue(const std::vector<TTempParamRec>& values, int sheet)
{
    PriceList.ColumnLook.clear();
    PriceList.RowLook.clear();
    const auto find = [](const std::vector<TPParam>& list, char32_t letter) -> const TPParam* {
        for (const TPParam& p : list)
            if (p.Name == letter)
                return &p;
        return nullptr;
    };
    // A letter found in both tables counts as a column lookup, and one found in neither is
    // ignored.
    for (const TTempParamRec& value : values) {
        if (const TPParam* column = find(ColumnsCfg, value.Name))
            PriceList.ColumnLook.push_back({column->Value, value.Value});
        else if (const TPParam* row = find(RowsCfg, value.Name))
            PriceList.RowLook.push_back({row->Value, value.Value});
    }
    return PriceList.GetCellValue(sheet);
}

// --- TpriceFiles ---

void TpriceFiles::Initialize(const std::string& iniFile)
{
    Files.clear();
    TempParamRecList.clear();
    std::error_code ec;
    if (!std::filesystem::exists(iniFile, ec))
        return;
    const IniFile ini(iniFile);
    const std::string folder = std::filesystem::path(iniFile).parent_path().string();
    StringList lines;
    ini.ReadSectionValues("FILES", lines);
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string key = lines.Name(i);
        if (key.empty() || key.find("//") != std::string::npos)
            continue;
        auto cfg = std::make_unique<TPriceCfg>();
        cfg->FileName = (folder.empty() ? std::string() : folder + "/") + lines.ValueFromIndex(i);
        // Taken before the push, so it is the 0-based position in Files, while F in a code counts
        // accepted lines from 1.
        cfg->Index = Count();
        cfg->FValue = key;
        cfg->Initialize(iniFile);
        Files.push_back(std::move(cfg));
    }
}

long double TpriceFiles::GetPriceValue(const std::string& code)
{
    TempParamRecList.clear();
    F = S = 1;
    const std::vector<char32_t> points = CodePoints(code);
    std::size_t i = 0;
    while (i < points.size() && !IsLetter(points[i]))
        ++i;
    // F1S2A600B720 gives F = 1, S = 2 and the records A 600 and B 720. Only capital F and S are
    // special. A number that cannot be read becomes 0, which for F means no price and for S the
    // first sheet.
    while (i < points.size()) {
        const char32_t letter = points[i];
        std::size_t end = i + 1;
        while (end < points.size() && !IsLetter(points[end]))
            ++end;
        const std::string text = FromCodePoints(points, i + 1, end);
        if (letter == 'F' || letter == 'S') {
            long long whole = 0;
            (letter == 'F' ? F : S) = TextToInt(text, whole) ? std::int32_t(whole) : 0;
        } else {
            double number = 0;
            TempParamRecList.push_back({letter, TextToFloat(text, number) ? number : 0});
        }
        i = end;
    }
    if (F < 1 || F > Count())
        return 0;
    return Files[F - 1]->GetCellValue(TempParamRecList, S);
}

// --- the program-wide price files ---

namespace {
std::unique_ptr<TpriceFiles>& ProgramPriceFiles()
{
    static std::unique_ptr<TpriceFiles> files;
    return files;
}
} // namespace

TpriceFiles* PriceFiles()
{
    return ProgramPriceFiles().get();
}

void InstallPriceFiles()
{
    ProgramPriceFiles() = std::make_unique<TpriceFiles>();
    TProjectServices& services = ProjectServices();
    // Both entries look up the object on each call, so they also follow a later replacement of it.
    services.InitPriceFiles = [](const std::string& fileName) {
        if (TpriceFiles* files = PriceFiles())
            files->Initialize(fileName);
    };
    services.GetPriceValue = [](const std::string& code) -> double {
        TpriceFiles* files = PriceFiles();
        return files ? double(files->GetPriceValue(code)) : 0.0;
    };
}

void FreePriceFiles()
{
    TProjectServices& services = ProjectServices();
    // The entries go first, so that the services no longer lead here once the object is gone.
    services.InitPriceFiles = nullptr;
    services.GetPriceValue = nullptr;
    ProgramPriceFiles().reset();
}

} // namespace kastro
