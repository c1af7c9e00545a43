/*
 * Picks a reader by file extension and feeds it the file. The zip kinds share one path: LoadFile
 * opens the archive, the derived ReadContent fetches parts through ReadPart, and the archive is
 * closed again even when reading throws. The csv kind skips the archive and turns lines straight
 * into rows. Hand-made class records with parent pointers let the registry create readers and
 * select entries by base class.
 */
#include "costing/oxfiles.h"

#include "foundation/textcase.h"
#include "foundation/textfile.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>

namespace kastro {

bool TXFileClass::InheritsFrom(const TXFileClass& other) const
{
    // Records are compared by address, which works because each Class() returns one static object.
    // A class counts as inheriting from itself.
    for (const TXFileClass* c = this; c; c = c->Parent)
        if (c == &other)
            return true;
    return false;
}

// --- the zip reader ---

// An open zip archive whose entry names use "\" between folders.
class TZipParts {
public:
    explicit TZipParts(const std::string& fileName)
    {
        int error = 0;
        fArchive = zip_open(fileName.c_str(), ZIP_RDONLY, &error);
        // An archive that can't be opened leaves fNames empty, so each Read returns false and no
        // error is raised.
        if (!fArchive)
            return;
        const zip_int64_t n = zip_get_num_entries(fArchive, 0);
        for (zip_int64_t i = 0; i < n; ++i)
            if (const char* name = zip_get_name(fArchive, zip_uint64_t(i), 0)) {
                std::string entry = name;
                std::replace(entry.begin(), entry.end(), '/', '\\');
                // The index is kept because the entry is later opened by it, not by the changed
                // name.
                fNames.emplace_back(std::move(entry), zip_uint64_t(i));
            }
    }
    ~TZipParts()
    {
        if (fArchive)
            zip_discard(fArchive);
    }
    // A copy would discard the same archive handle a second time.
    TZipParts(const TZipParts&) = delete;
    TZipParts& operator=(const TZipParts&) = delete;

    bool Read(const std::string& name, std::string& content) const
    {
        for (const auto& [entry, index] : fNames) {
            // The first matching entry decides; if it can't be opened, no other is tried.
            if (!SameTextUtf8(entry, name))
                continue;
            zip_stat_t stat;
            zip_file_t* file = zip_stat_index(fArchive, index, 0, &stat) == 0 ? zip_fopen_index(fArchive, index, 0)
                                                                              : nullptr;
            if (!file)
                return false;
            content.assign(std::size_t(stat.size), '\0');
            const zip_int64_t read = zip_fread(file, content.data(), stat.size);
            zip_fclose(file);
            // Cuts the buffer to the bytes really read; a failed read gives an empty part, not a
            // missing one.
            content.resize(read > 0 ? std::size_t(read) : 0);
            return true;
        }
        return false;
    }

private:
    zip_t* fArchive = nullptr;
    std::vector<std::pair<std::string, zip_uint64_t>> fNames;
};

// --- file classes ---

TXfile::TXfile(TOxworkbook* workbook) : fOxworkbook(workbook)
{
    // fOxworkbook is used in both cases, while fOwnWorkbook is set only when this object must free
    // the workbook.
    if (!fOxworkbook) {
        fOwnWorkbook = std::make_unique<TOxworkbook>();
        fOxworkbook = fOwnWorkbook.get();
    }
}

TXfile::~TXfile() = default;

const TXFileClass& TXfile::Class()
{
    static const TXFileClass c{"TXfile", nullptr, nullptr};
    return c;
}

// Defined here because the header only declares TZipParts, and the unique_ptr needs the full type
// to delete it.
TOxFile::~TOxFile() = default;

const TXFileClass& TOxFile::Class()
{
    // Create is null, as this record serves only as a parent; FindExt must not lead to it, since
    // LoadDocument calls Create unchecked.
    static const TXFileClass c{"TOxFile", &TXfile::Class(), nullptr};
    return c;
}

void TOxFile::LoadFile(const std::string& fileName)
{
    aFile = std::make_unique<TZipParts>(fileName);
    try {
        ReadContent();
    } catch (...) {
        // Closes the archive before the error goes on, so the file isn't held open for as long as
        // this object lives.
        aFile.reset();
        throw;
    }
    aFile.reset();
}

bool TOxFile::ReadPart(const std::string& name, std::string& content) const
{
    // aFile exists only while LoadFile runs; at other times this is false.
    return aFile && aFile->Read(name, content);
}

const TXFileClass& TOxXLSXFile::Class()
{
    static const TXFileClass c{"TOxXLSXFile", &TOxFile::Class(),
                               [](TOxworkbook* w) -> std::unique_ptr<TXfile> { return std::make_unique<TOxXLSXFile>(w); }};
    return c;
}

const TXFileClass& TOxSXCFile::Class()
{
    static const TXFileClass c{"TOxSXCFile", &TOxFile::Class(),
                               [](TOxworkbook* w) -> std::unique_ptr<TXfile> { return std::make_unique<TOxSXCFile>(w); }};
    return c;
}

const TXFileClass& TOxCSVFile::Class()
{
    static const TXFileClass c{"TOxCSVFile", &TXfile::Class(),
                               [](TOxworkbook* w) -> std::unique_ptr<TXfile> { return std::make_unique<TOxCSVFile>(w); }};
    return c;
}

namespace {

// Splits at ";" only; a field in double quotes may hold ";", two quotes inside stand for one.
std::vector<std::string> SplitSemicolons(const std::string& line)
{
    // Traced on a;"b;c";d it gives the three fields a, b;c and d. An empty line still gives one
    // empty field, and an unclosed quote runs to the end of the line.
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"')
            quoted = true;
        else if (c == ';') {
            fields.push_back(std::move(field));
            // A moved-from string has no defined content, so it is cleared before reuse.
            field.clear();
        } else
            field += c;
    }
    // The last field has no ";" after it; "a;" therefore gives two fields, the second empty.
    fields.push_back(std::move(field));
    return fields;
}

} // namespace

void TOxCSVFile::LoadFile(const std::string& fileName)
{
    std::string text;
    std::error_code ec;
    // A missing or unreadable file leaves the workbook as it was, without an error.
    if (!std::filesystem::exists(fileName, ec) || !ReadTextFile(fileName, text))
        return;
    if (fOxworkbook->Count() == 0)
        fOxworkbook->AddNewSheet();
    TOxSheet& sheet = *fOxworkbook->getSheet(0);
    for (const std::string& line : SplitLines(text)) {
        TOxRow* row = sheet.AddNewRow();
        row->R = sheet.Count();
        for (std::string& field : SplitSemicolons(line)) {
            TOxCell* cell = row->AddNewCell();
            cell->r = row->Count();
            cell->t = "s";
            cell->Value = std::move(field);
        }
        // The widest row sets the column count, so padding must wait until the lines are all read:
        // rows of 3 and 5 fields both end with 5 cells.
        sheet.tmpCollCount = std::max(sheet.tmpCollCount, row->Count());
    }
    sheet.FillRows();
}

// --- registry ---

void TXFileFormatsList::Add(const std::string& extension, const std::string& description, const TXFileClass& xclass)
{
    std::string lower = extension;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    // An extension already present is not replaced; the lookups search from the end, so the newer
    // entry wins.
    fItems.push_back({&xclass, std::move(lower), description});
}

const TXFileClass* TXFileFormatsList::FindExt(const std::string& extension) const
{
    for (auto it = fItems.rbegin(); it != fItems.rend(); ++it)
        if (SameTextUtf8(it->Extension, extension))
            return it->XClass;
    return nullptr;
}

const TXFileClass* TXFileFormatsList::FindClassName(const std::string& className) const
{
    for (auto it = fItems.rbegin(); it != fItems.rend(); ++it)
        if (className == it->XClass->Name)
            return it->XClass;
    return nullptr;
}

void TXFileFormatsList::Remove(const TXFileClass& xclass)
{
    // Removing TOxFile's class, for example, drops xlsx, sxc and ods but keeps csv.
    std::erase_if(fItems, [&](const TXFileFormat& f) { return f.XClass->InheritsFrom(xclass); });
}

void TXFileFormatsList::BuildFilterStrings(const TXFileClass& xclass, std::string& Descriptions,
                                           std::string& Filters) const
{
    Descriptions.clear();
    Filters.clear();
    int count = 0;
    for (auto it = fItems.rbegin(); it != fItems.rend(); ++it) {
        if (!it->XClass->InheritsFrom(xclass) || it->Extension.empty())
            continue;
        // For TOxSXCFile the newest entry comes first: "ODF Spreadsheet (*.ods)|*.ods|" and then
        // the sxc pair, with "*.ods;*.sxc" as Filters.
        Descriptions += (Descriptions.empty() ? "" : "|") + it->Description + " (*." + it->Extension + ")|*." +
                        it->Extension;
        Filters += (Filters.empty() ? "" : ";") + std::string("*.") + it->Extension;
        ++count;
    }
    // A combined entry is put in front only when it would cover at least two extensions.
    if (count >= 2)
        Descriptions = "All (" + Filters + ")|" + Filters + "|" + Descriptions;
}

TXFileFormatsList& XFileFormats()
{
    // Built on the first call. Callers share this one list, so an Add or Remove is seen by the
    // whole program.
    static TXFileFormatsList list = [] {
        TXFileFormatsList formats;
        formats.Add("csv", "csv file", TOxCSVFile::Class());
        formats.Add("xlsx", "Microsoft Excel 2007 XML", TOxXLSXFile::Class());
        formats.Add("sxc", "OpenOffice.org 1.0 Spreadsheet", TOxSXCFile::Class());
        formats.Add("ods", "ODF Spreadsheet", TOxSXCFile::Class());
        return formats;
    }();
    return list;
}

} // namespace kastro
