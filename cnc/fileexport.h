#pragma once
// An output file described by a user's plain-text template: a block of NAME=value
// settings, then a header, a body and a footer section, each of plain lines and row
// blocks (REDAK ... ENDREDAK). A writer derived from TFileExport finds the template,
// splits it into its sections and fills the lines by replacing named tokens.

#include "foundation/stringlist.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kastro {

// A template that cannot be used: a missing folder, a setting that is not a number.
class TTemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lines of one row block.
class TFileRed : public StringList {
public:
    // Reads the block that opens at the REDAK line Index of Data; Index is left on
    // its ENDREDAK line (or past the end of Data when the block is not closed).
    void FillSelf(int& Index, const std::vector<std::string>& Data);
};

// The entries of one section in template order: a plain line, or a row block whose
// entry text is "REDAK".
class TFileBody {
public:
    int Count() const { return int(entries_.size()); }
    const std::string& Line(int index) const { return entries_[std::size_t(index)].text; }
    // The row block of the entry; none for a plain line or an index outside the list.
    const TFileRed* Getred(int index) const;

    void AddLine(std::string text) { entries_.push_back({std::move(text), nullptr}); }
    TFileRed& AddRed();

private:
    struct Entry {
        std::string text;
        std::unique_ptr<TFileRed> red;
    };
    std::vector<Entry> entries_;
};

class TFileExport {
public:
    TFileExport();
    virtual ~TFileExport();
    TFileExport(const TFileExport&) = delete;
    TFileExport& operator=(const TFileExport&) = delete;

    // Loads the first template of the folder (in name order) whose extension is Aext
    // in any letter case; false when there is none. Throws TTemplateError for a
    // folder that does not exist. The process's current folder is never changed.
    bool ChekExportFiles(const std::string& Afolder, const std::string& Aext);
    // The full paths of the candidate templates of folder and ext, in name order.
    std::vector<std::string> GetExportFiles() const;
    // Builds the settings and the three sections from the loaded template. Throws
    // TTemplateError for an integer setting that is not a whole number.
    void PrepareExport();

    // The setting's value in upper case; empty when it is missing.
    std::string GetNameLine(const std::string& Name) const;
    // Every occurrence of the setting Name's token (upper case, matched with its
    // case) replaced by Nvalue; nothing happens for a missing or empty setting.
    void DoSwap(std::string& s, const std::string& Name, const std::string& Nvalue) const;
    // The pattern "############0" with that many decimal zeros (none for 0 or less).
    std::string setFormat(int decimal) const;

    // Template lines read as a file (byte-order mark, else Windows-1250) would give.
    void SetFileData(std::vector<std::string> lines) { FileData = std::move(lines); }

    int Edim = 1, Edimdec = 0, Ekol = 1, EkolDec = 2, EEXTMODE = 0, EExtInc = 0, EName = 0, EFolder = 0;
    int Increment = 1, IncDec = 1, Incnum = 1;
    std::string FRMTSt = "############0";
    bool Razdvoji = false;
    StringList Settings;
    std::vector<std::string> FileData;
    std::unique_ptr<TFileBody> FZagl, Fbody, FFoot;
    std::string folder, ext;

protected:
    // The token (upper case) that the setting Name defines; empty when none.
    std::string Token(const std::string& Name) const { return GetNameLine(Name); }

private:
    void FillZgl1();
    void FillBody1();
    void FillFoot1();
    void ReadIntegerKeys();
};

} // namespace kastro
