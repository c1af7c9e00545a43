// Office Open XML workbooks: shared strings, the sheet list and each sheet's part.

#include "costing/oxfiles.h"
#include "costing/oxxmlreader.h"
#include "foundation/numtext.h"

#include <cstring>

namespace kastro {

namespace {

// Text that is no number or doesn't fit in int gives 0, which callers can't tell from a real 0.
int IntOrZero(const char* text)
{
    long long value = 0;
    return TextToInt(text, value) && value >= INT32_MIN && value <= INT32_MAX ? int(value) : 0;
}

class TStringlistReader : public TXMLReader {
public:
    explicit TStringlistReader(std::vector<std::string>& strings) : fSharedStrings(strings) {}

protected:
    void HandleNode(const pugi::xml_node& node) override
    {
        if (std::strcmp(node.name(), "si") != 0)
            return;
        std::string text;
        for (pugi::xml_node t = node.child("t"); t; t = t.next_sibling("t"))
            if (OnlyText(t, text))
                fSharedStrings.push_back(text);
    }

private:
    std::vector<std::string>& fSharedStrings;
};

// Creates the sheets, still empty, in the order of the list. The fId read here later names the
// part with the sheet's rows, so this reader must run before TOxSheetReader.
class TOxworkbookReader : public TXMLReader {
public:
    explicit TOxworkbookReader(TOxworkbook& workbook) : fOxworkbook(workbook) {}

protected:
    void HandleNode(const pugi::xml_node& node) override
    {
        if (std::strcmp(node.name(), "sheets") == 0) {
            Walk(node);
        } else if (std::strcmp(node.name(), "sheet") == 0) {
            TOxSheet* sheet = fOxworkbook.AddNewSheet();
            for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
                if (std::strcmp(a.name(), "name") == 0)
                    sheet->fname = a.value();
                else if (std::strcmp(a.name(), "sheetId") == 0)
                    sheet->fId = a.value();
        }
    }

private:
    TOxworkbook& fOxworkbook;
};

// Fills one existing sheet from its part. Shared strings are left as indexes in v, to be resolved
// once the sheets are read.
class TOxSheetReader : public TXMLReader {
public:
    explicit TOxSheetReader(TOxSheet& sheet) : fOxSheet(sheet) {}

protected:
    void HandleNode(const pugi::xml_node& node) override
    {
        const char* name = node.name();
        if (std::strcmp(name, "dimension") == 0) {
            const std::string ref = node.attribute("ref").value();
            const std::string::size_type colon = ref.find(':');
            // Only the end of the range counts: "A1:F20" gives F20 and so 6 columns, while a
            // single "A1" gives 1. FillRows later pads the rows to this width.
            fOxSheet.tmpCollCount = ColumnOfReference(colon == std::string::npos ? ref : ref.substr(colon + 1));
        } else if (std::strcmp(name, "cols") == 0) {
            for (pugi::xml_node col = node.child("col"); col; col = col.next_sibling("col"))
                ReadColumn(col);
        } else if (std::strcmp(name, "sheetData") == 0) {
            for (pugi::xml_node row = node.child("row"); row; row = row.next_sibling("row"))
                ReadRow(row);
        }
    }

private:
    void ReadColumn(const pugi::xml_node& col)
    {
        TOxCollumns& columns = fOxSheet.OxCollumns();
        // The index the new column is about to get, used below to set its width.
        const int first = columns.Count();
        columns.Add();
        // Attributes are taken in file order, and the width branch uses colMin and colMax, so min
        // and max must stand before width.
        for (pugi::xml_attribute a = col.first_attribute(); a; a = a.next_attribute()) {
            if (std::strcmp(a.name(), "min") == 0)
                colMin = IntOrZero(a.value());
            else if (std::strcmp(a.name(), "max") == 0)
                colMax = IntOrZero(a.value());
            else if (std::strcmp(a.name(), "width") == 0) {
                double width = 15;
                if (!TextToFloat(a.value(), width))
                    width = 15;
                // A width of 10 is stored as about 91.7.
                const float stored = float(width / 3.5969 * 33);
                columns.setCollumnWidth(first, stored);
                // A span of columns shares the width; the span is bounded so a damaged
                // range adds no million columns.
                if (colMax - colMin < 100)
                    for (int i = 0; i < colMax - colMin; ++i)
                        columns.Add().fwidth = stored;
                // Cleared so that the next col element doesn't inherit this span; with min 2 and
                // max 4, one column was added above and two more here.
                colMin = colMax = 0;
            }
        }
    }

    void ReadRow(const pugi::xml_node& node)
    {
        // Rows are appended as they come. R keeps the file's own number, which can differ from the
        // position in the sheet when the file leaves rows out.
        TOxRow* row = fOxSheet.AddNewRow();
        row->R = IntOrZero(node.attribute("r").value());
        if (row->R > kMaxSheetRows)
            throw EDamagedXPart("Row beyond the sheet's rows: " + std::to_string(row->R));
        for (pugi::xml_node c = node.child("c"); c; c = c.next_sibling("c")) {
            const pugi::xml_attribute ref = c.attribute("r");
            // With one cell in the row, "D3" gives column 4: two empty cells are added and the new
            // one lands at index 3. This needs references in ascending order. A cell without a
            // reference takes the next place.
            const int column = ref ? ColumnOfReference(ref.value()) : row->Count() + 1;
            // The cell stands at its column's index, with empty cells before it.
            while (ref && row->Count() < column - 1)
                row->AddNewCell()->r = row->Count();
            TOxCell* cell = row->AddNewCell();
            cell->r = ref ? column : row->Count();
            cell->s = c.attribute("s").value();
            cell->t = c.attribute("t").value();
            // For type "s" the number is an index, so Value stays empty until ReadContent looks it
            // up; other types keep their text as it stands.
            if (const pugi::xml_node v = c.child("v")) {
                std::string text;
                OnlyText(v, text);
                if (cell->t == "s")
                    cell->v = IntOrZero(text.c_str());
                else
                    cell->Value = std::move(text);
            }
        }
    }

    TOxSheet& fOxSheet;
    // The span of the col element being read; 0 and 0 mean a single column.
    int colMin = 0, colMax = 0;
};

} // namespace

// The order matters: the workbook part yields the sheet ids, the ids yield the part names, and the
// strings are put in last. A workbook without shared strings is still read, but one without the
// workbook part gets no sheets.
void TOxXLSXFile::ReadContent()
{
    std::string part;
    fSharedStrings.clear();
    if (ReadPart("xl\\sharedStrings.xml", part))
        TStringlistReader(fSharedStrings).Read(part);
    if (!ReadPart("xl\\workbook.xml", part))
        return;
    TOxworkbookReader(*fOxworkbook).Read(part);
    for (int i = 0; i < fOxworkbook->Count(); ++i) {
        TOxSheet& sheet = *fOxworkbook->getSheet(i);
        // An fId of "3" leads to sheet3.xml. A sheet whose part is missing stays in the workbook
        // without rows.
        if (ReadPart("xl\\worksheets\\sheet" + sheet.fId + ".xml", part))
            TOxSheetReader(sheet).Read(part);
        sheet.FillRows();
    }
    const int strings = static_cast<int>(fSharedStrings.size());
    // Filler cells have v = -1 and are passed over. With 2 strings, index 1 gives the second one
    // and index 2 gives an empty text instead of reading past the end.
    for (int i = 0; i < fOxworkbook->Count(); ++i)
        for (const auto& row : fOxworkbook->getSheet(i)->flist)
            for (const auto& cell : row->flist)
                if (cell->t == "s" && cell->v >= 0)
                    cell->Value = cell->v < strings ? fSharedStrings[cell->v] : std::string();
}

} // namespace kastro
