/*
 * Turns the lines of a template into settings, a header, a body and a footer, and replaces setting
 * tokens in output lines. FileData is the shared input: ChekExportFiles or SetFileData has to fill
 * it before PrepareExport, which scans it once per section and lets each scan pick out its own
 * keywords. Integer settings are converted at the end of the header scan, so a bad one throws
 * before the body and footer are built. Row blocks read their own lines by moving the scanning
 * loop's index forward.
 */
#include "cnc/fileexport.h"

#include "foundation/folderlisting.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/textcase.h"
#include "foundation/texthelpers.h"
#include "foundation/textfile.h"

#include <climits>
#include <filesystem>
#include <string_view>

namespace kastro {
namespace {

// Looks at the first character alone: "/ text" is a comment, but a line with a space before the
// slash is not.
bool IsComment(const std::string& line)
{
    return !line.empty() && line[0] == '/';
}

// The keyword the whole line stands for, in upper case; empty for any other line.
std::string Keyword(const std::string& line)
{
    static const char* const words[] = {"RAZDVOJI", "ZAGLAVLJE", "ENDZAGLAVLJE", "REDAK",    "ENDREDAK",
                                        "BODY",     "ENDBODY",   "FOOTER",       "ENDFOOTER"};
    // The whole line has to match, in any letter case: "redak" is a keyword, "REDAK 1" is ordinary
    // text.
    const std::string upper = UpperUtf8(line);
    for (const char* w : words)
        if (upper == w)
            return upper;
    return {};
}

} // namespace

void TFileRed::FillSelf(int& Index, const std::vector<std::string>& Data)
{
    // Becomes true on the opening REDAK line. Blocks do not nest: a further REDAK, or a section
    // keyword, is stored as text until ENDREDAK comes.
    bool open = false;
    for (; Index < int(Data.size()); ++Index) {
        const std::string& line = Data[std::size_t(Index)];
        if (IsComment(line))
            continue;
        const std::string word = Keyword(line);
        if (word == "ENDREDAK")
            return;
        if (word == "REDAK" && !open)
            open = true;
        else if (open)
            Add(line);
    }
}

const TFileRed* TFileBody::Getred(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return entries_[std::size_t(index)].red.get();
}

TFileRed& TFileBody::AddRed()
{
    // The block lives on the heap, so the returned reference stays valid when entries_ grows and
    // moves its elements.
    entries_.push_back({"REDAK", std::make_unique<TFileRed>()});
    return *entries_.back().red;
}

TFileExport::TFileExport() = default;
TFileExport::~TFileExport() = default;

bool TFileExport::ChekExportFiles(const std::string& Afolder, const std::string& Aext)
{
    folder = Afolder;
    ext = Aext;
    // Emptied before the checks, so a failed load leaves no lines of an earlier template behind.
    FileData.clear();
    // With an error code, is_directory answers false instead of throwing, so a path that cannot be
    // examined ends in the same TTemplateError.
    std::error_code ec;
    if (!std::filesystem::is_directory(ToNativeSeparators(folder), ec))
        throw TTemplateError("The template folder \"" + folder + "\" does not exist");
    const std::vector<std::string> files = GetExportFiles();
    if (files.empty())
        return false;
    std::string text;
    if (!ReadTextFile(files.front(), text))
        throw TTemplateError("The template \"" + files.front() + "\" cannot be read");
    FileData = SplitLines(text);
    return true;
}

std::vector<std::string> TFileExport::GetExportFiles() const
{
    return GetFilesOfFolder(folder, ext);
}

void TFileExport::PrepareExport()
{
    FillZgl1();
    FillBody1();
    FillFoot1();
}

void TFileExport::FillZgl1()
{
    Settings.Clear();
    for (int i = 0; i < int(FileData.size()); ++i) {
        const std::string& line = FileData[std::size_t(i)];
        if (IsComment(line))
            continue;
        const std::string word = Keyword(line);
        if (word == "RAZDVOJI") {
            Razdvoji = true;
        } else if (word == "ZAGLAVLJE") {
            FZagl = std::make_unique<TFileBody>();
        } else if (word == "REDAK") {
            // a row block before the header belongs to no section and is passed over
            TFileRed unowned;
            // FillSelf has to run even for a block without an owner, since it moves i past the
            // block; otherwise the row lines would be taken for settings.
            TFileRed& red = FZagl ? FZagl->AddRed() : unowned;
            red.FillSelf(i, FileData);
        } else if (word == "ENDZAGLAVLJE") {
            break;
        } else if (word.empty()) {
            if (FZagl)
                FZagl->AddLine(line);
            else
                Settings.Add(line);
        }
    }
    ReadIntegerKeys();
}

void TFileExport::FillBody1()
{
    for (int i = 0; i < int(FileData.size()); ++i) {
        const std::string& line = FileData[std::size_t(i)];
        if (IsComment(line))
            continue;
        const std::string word = Keyword(line);
        if (word == "BODY" && !Fbody) {
            Fbody = std::make_unique<TFileBody>();
        } else if (!Fbody) {
            continue;
        } else if (word == "REDAK") {
            // Moves i to the block's ENDREDAK line, so the row lines are not added to the body a
            // second time.
            Fbody->AddRed().FillSelf(i, FileData);
        } else if (word == "ENDBODY") {
            break;
        } else if (word.empty()) {
            Fbody->AddLine(line);
        }
    }
}

void TFileExport::FillFoot1()
{
    // The footer has no row blocks: once it is open, REDAK and ENDREDAK lines are kept as plain
    // text like the rest, up to ENDFOOTER.
    for (const std::string& line : FileData) {
        if (IsComment(line))
            continue;
        const std::string word = Keyword(line);
        if (word == "FOOTER" && !FFoot)
            FFoot = std::make_unique<TFileBody>();
        else if (!FFoot)
            continue;
        else if (word == "ENDFOOTER")
            break;
        else
            FFoot->AddLine(line);
    }
}

void TFileExport::ReadIntegerKeys()
{
    const std::pair<const char*, int*> keys[] = {
        {"EDIM", &Edim},       {"EKOL", &Ekol},       {"EDIMDEC", &Edimdec}, {"EKOLDEC", &EkolDec},
        {"EEXTMODE", &EEXTMODE}, {"EEXTINC", &EExtInc}, {"ENAME", &EName},     {"EFOLDER", &EFolder},
        {"INCDEC", &IncDec},   {"INCA", &Increment}};
    // A missing key leaves its field as it was, for example EkolDec at its default of 2.
    for (const auto& [name, field] : keys) {
        const int at = Settings.IndexOfName(name);
        if (at < 0)
            continue;
        const std::string value = Settings.ValueFromIndex(at);
        long long number = 0;
        // The range is tested on the long long, before the conversion to int could change the
        // value.
        if (!TextToInt(value, number) || number < INT_MIN || number > INT_MAX)
            throw TTemplateError(std::string("The template setting ") + name + "=" + value +
                                 " is not a whole number");
        *field = int(number);
    }
}

std::string TFileExport::GetNameLine(const std::string& Name) const
{
    const int at = Settings.IndexOfName(Name);
    return at < 0 ? std::string() : UpperUtf8(Settings.ValueFromIndex(at));
}

void TFileExport::DoSwap(std::string& s, const std::string& Name, const std::string& Nvalue) const
{
    // With a setting XPOS=x1 the token is "X1", so "X1" in s is replaced and "x1" stays.
    s = ReplaceTokensOnce(s, {{Token(Name), Nvalue}});
}

std::string TFileExport::setFormat(int decimal) const
{
    // 2 gives "############0.00" with the default FRMTSt; 0 gives FRMTSt alone, without a point.
    return decimal <= 0 ? FRMTSt : FRMTSt + "." + std::string(std::size_t(decimal), '0');
}

} // namespace kastro
