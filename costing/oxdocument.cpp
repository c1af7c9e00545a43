/*
 * Keeps a workbook as a tree of sheets, rows and text cells, where each level owns the one below
 * and rows and cells point back to their owner. Loading picks a reader by the file's extension and
 * hands it a fresh workbook to fill. Text and number are separate: FloatValue follows Value only
 * when SetFloatValues runs, so it must run again after the text changes.
 */
#include "costing/oxdocument.h"

#include "costing/oxfiles.h"
#include "foundation/numtext.h"

#include <algorithm>

namespace kastro {

// Leaves fowner, r and FloatValue alone, so the target stays in its own row and column.
void TOxCell::kopiraj(const TOxCell& source)
{
    s = source.s;
    t = source.t;
    v = source.v;
    Value = source.Value;
}

// --- rows ---

TOxCell* TOxRow::Add(std::unique_ptr<TOxCell> cell)
{
    // The owner is set before the move, because cell is null afterwards.
    cell->fowner = this;
    flist.push_back(std::move(cell));
    return flist.back().get();
}

TOxCell* TOxRow::AddNewCell()
{
    return Add(std::make_unique<TOxCell>(this));
}

TOxCell* TOxRow::getCell(int index) const
{
    return index >= 0 && index < Count() ? flist[index].get() : nullptr;
}

int TOxRow::RowIndex() const
{
    // A linear search over the owner's rows, so calling it for each row of a sheet takes quadratic
    // time.
    if (!fOwner)
        return -1;
    for (int i = 0; i < fOwner->Count(); ++i)
        if (fOwner->flist[i].get() == this)
            return i;
    return -1;
}

void TOxRow::SetFloatValues()
{
    for (const auto& cell : flist) {
        double value = 0;
        // Text that is no number gives 0, the same as a real zero.
        cell->FloatValue = TextToFloat(cell->Value, value) ? value : 0;
    }
}

bool TOxRow::HasValue() const
{
    for (const auto& cell : flist)
        if (!cell->Value.empty())
            return true;
    return false;
}

void TOxRow::FillTo(int count)
{
    // A negative count is raised to 0 first; cast to size_t it would ask for a huge reserve.
    flist.reserve(std::max<std::size_t>(flist.size(), std::size_t(std::max(count, 0))));
    while (Count() < count) {
        TOxCell* cell = AddNewCell();
        // Count() already includes the new cell, so r is 1-based. With v still -1, the "s" type is
        // not taken for a shared string index.
        cell->r = Count();
        cell->t = "s";
    }
}

// --- columns ---

TOxCollumns::TOxCollumn& TOxCollumns::Add()
{
    // The reference holds only until the next Add, which may move the vector's items.
    fItems.emplace_back();
    return fItems.back();
}

TOxCollumns::TOxCollumn* TOxCollumns::getCollumn(int index)
{
    return index >= 0 && index < Count() ? &fItems[index] : nullptr;
}

float TOxCollumns::getCollumnWidth(int index) const
{
    return index >= 0 && index < Count() ? fItems[index].fwidth : float(FDefaultWidth);
}

void TOxCollumns::setCollumnWidth(int index, float width)
{
    if (TOxCollumn* column = getCollumn(index))
        column->fwidth = width;
}

// --- sheets ---

TOxRow* TOxSheet::Add(std::unique_ptr<TOxRow> row)
{
    row->fOwner = this;
    flist.push_back(std::move(row));
    return flist.back().get();
}

TOxRow* TOxSheet::AddNewRow()
{
    return Add(std::make_unique<TOxRow>(this));
}

TOxRow* TOxSheet::getRow(int index) const
{
    return index >= 0 && index < Count() ? flist[index].get() : nullptr;
}

std::string TOxSheet::getCell(int column, int row) const
{
    const TOxRow* r = getRow(row);
    const TOxCell* cell = r ? r->getCell(column) : nullptr;
    return cell ? cell->Value : std::string();
}

long double TOxSheet::getCellAsFloat(int column, int row) const
{
    const TOxRow* r = getRow(row);
    const TOxCell* cell = r ? r->getCell(column) : nullptr;
    return cell ? cell->FloatValue : 0;
}

void TOxSheet::SetCell(int column, int row, const std::string& text)
{
    const TOxRow* r = getRow(row);
    if (TOxCell* cell = r ? r->getCell(column) : nullptr)
        cell->Value = text;
}

void TOxSheet::SetFloatValues()
{
    for (const auto& row : flist)
        row->SetFloatValues();
}

void TOxSheet::FillRows()
{
    for (const auto& row : flist)
        row->FillTo(tmpCollCount);
}

// --- workbook ---

void TOxworkbook::Clear()
{
    // fSelectedSheet points into Flist, so both are emptied together.
    Flist.clear();
    fSelectedSheet = nullptr;
}

TOxSheet* TOxworkbook::Add(std::unique_ptr<TOxSheet> sheet)
{
    Flist.push_back(std::move(sheet));
    // The first sheet added becomes the selected one; later ones leave the selection as it is.
    if (!fSelectedSheet)
        fSelectedSheet = Flist.back().get();
    return Flist.back().get();
}

TOxSheet* TOxworkbook::AddNewSheet()
{
    return Add(std::make_unique<TOxSheet>());
}

TOxSheet* TOxworkbook::getSheet(int index) const
{
    return index >= 0 && index < Count() ? Flist[index].get() : nullptr;
}

void TOxworkbook::SetFloatValues()
{
    for (const auto& sheet : Flist)
        sheet->SetFloatValues();
}

// --- document ---

TOxDocument::TOxDocument() : fOxworkbook(std::make_unique<TOxworkbook>()) {}

TOxDocument::~TOxDocument() = default;

void TOxDocument::LoadDocument(const std::string& fileName)
{
    // Name and workbook are replaced before the extension is checked, so a failed load leaves the
    // new name, and references from Workbook() taken earlier no longer hold.
    fFilename = fileName;
    fOxworkbook = std::make_unique<TOxworkbook>();
    // Searching for separators as well keeps a dot in a folder name from counting: "v1.2/prices"
    // has no extension.
    const std::string::size_type dot = fileName.find_last_of("./\\");
    const std::string extension =
        dot != std::string::npos && fileName[dot] == '.' ? fileName.substr(dot + 1) : std::string();
    const TXFileClass* xclass = XFileFormats().FindExt(extension);
    if (!xclass)
        throw EInvalidXFormat("Nepoznata extenzija");
    xclass->Create(fOxworkbook.get())->LoadFile(fileName);
}

int ColumnOfReference(const std::string& reference)
{
    long long column = 0;
    // The last character is never a letter of the column: "A" alone is no reference.
    for (std::size_t i = 0; i + 1 < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i) {
        // Letters are base 26 digits from 1 to 26: "AB12" goes 1, then 1 * 26 + 2 = 28. Checking
        // the limit at each letter also keeps long references from overflowing.
        column = column * 26 + (reference[i] - 'A' + 1);
        if (column > kMaxSheetColumns)
            throw EDamagedXPart("Cell reference beyond the sheet's columns: " + reference);
    }
    return column == 0 ? 1 : int(column);
}

} // namespace kastro
