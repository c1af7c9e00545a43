#pragma once
// The spreadsheet reader of price lists: .xlsx, .sxc/.ods and semicolon .csv files
// read into a workbook of sheets, rows and text cells. Values only: no formulas are
// evaluated, no styles applied, nothing is written.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kastro {

// A file of a kind the registry does not know ("Nepoznata extenzija").
class EInvalidXFormat : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A part of a spreadsheet that cannot be right (a cell beyond the format's columns or rows).
class EDamagedXPart : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest sheet the formats allow.
constexpr int kMaxSheetColumns = 16384;
constexpr int kMaxSheetRows = 1048576;

class TOxRow;
class TOxSheet;

class TOxCell {
public:
    explicit TOxCell(TOxRow* owner) : fowner(owner) {}
    void kopiraj(const TOxCell& source);

    TOxRow* fowner;
    int r = 0;
    std::string s, t;
    int v = -1;
    std::string Value;
    long double FloatValue = 0;
};

class TOxRow {
public:
    explicit TOxRow(TOxSheet* owner) : fOwner(owner) {}
    void Clear() { flist.clear(); }
    TOxCell* Add(std::unique_ptr<TOxCell> cell);
    TOxCell* AddNewCell();
    TOxCell* getCell(int index) const;
    TOxCell* OxCell(int index) const { return getCell(index); }
    int Count() const { return static_cast<int>(flist.size()); }
    // The position in the sheet; -1 outside one.
    int RowIndex() const;
    void SetFloatValues();
    // Whether any cell holds text.
    bool HasValue() const;
    // Appends empty cells up to the count.
    void FillTo(int count);

    int R = 0;
    TOxSheet* fOwner;
    std::vector<std::unique_ptr<TOxCell>> flist;
};

class TOxCollumns {
public:
    struct TOxCollumn {
        float fwidth = 0;
    };
    int Count() const { return static_cast<int>(fItems.size()); }
    TOxCollumn& Add();
    TOxCollumn* getCollumn(int index);
    float getCollumnWidth(int index) const;
    void setCollumnWidth(int index, float width);

    int FDefaultWidth = 100;

private:
    std::vector<TOxCollumn> fItems;
};

class TOxSheet {
public:
    void Clear() { flist.clear(); }
    TOxRow* Add(std::unique_ptr<TOxRow> row);
    TOxRow* AddNewRow();
    TOxRow* getRow(int index) const;
    TOxRow* OxRow(int index) const { return getRow(index); }
    int Count() const { return static_cast<int>(flist.size()); }
    int RowCount() const { return Count(); }
    int CollCount() const { return tmpCollCount; }
    // 0-based column and row; empty (0) beyond the sheet.
    std::string getCell(int column, int row) const;
    long double getCellAsFloat(int column, int row) const;
    void SetCell(int column, int row, const std::string& text);
    void SetFloatValues();
    // Every row filled with empty cells up to the column count.
    void FillRows();
    const std::string& Name() const { return fname; }
    TOxCollumns& OxCollumns() { return fOxCollumns; }

    std::vector<std::unique_ptr<TOxRow>> flist;
    std::string fname, fId;
    int tmpCollCount = 0;
    TOxCollumns fOxCollumns;
};

class TOxworkbook {
public:
    void Clear();
    TOxSheet* Add(std::unique_ptr<TOxSheet> sheet);
    TOxSheet* AddNewSheet();
    TOxSheet* getSheet(int index) const;
    TOxSheet* Sheet(int index) const { return getSheet(index); }
    int Count() const { return static_cast<int>(Flist.size()); }
    TOxSheet* SelectedSheet() const { return fSelectedSheet; }
    void SetFloatValues();

private:
    std::vector<std::unique_ptr<TOxSheet>> Flist;
    TOxSheet* fSelectedSheet = nullptr;
};

class TOxDocument {
public:
    TOxDocument();
    virtual ~TOxDocument();
    // Replaces the workbook by the file's content. Throws EInvalidXFormat for an
    // unknown extension, EDamagedXPart or the XML parser's error for a broken part.
    void LoadDocument(const std::string& fileName);
    TOxworkbook& Workbook() { return *fOxworkbook; }
    const TOxworkbook& Workbook() const { return *fOxworkbook; }
    const std::string& FileName() const { return fFilename; }

protected:
    std::unique_ptr<TOxworkbook> fOxworkbook;
    std::string fFilename;
};

// The column number of a cell reference in A1 lettering (AB12 gives 28, none gives 1).
// Throws EDamagedXPart beyond the format's columns.
int ColumnOfReference(const std::string& reference);

} // namespace kastro
