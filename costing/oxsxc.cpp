// OpenOffice 1.0 and ODF spreadsheets: the part "content.xml".

#include "costing/oxfiles.h"
#include "costing/oxxmlreader.h"
#include "foundation/stringlist.h"
#include "foundation/numtext.h"

#include <algorithm>
#include <cstring>

namespace kastro {

namespace {

// A missing, unreadable or too small count becomes 1, and the upper clamp keeps the result within
// int.
int Repeats(const pugi::xml_node& node, const char* attribute)
{
    long long n = 1;
    if (const pugi::xml_attribute a = node.attribute(attribute); a && !TextToInt(a.value(), n))
        n = 1;
    return int(std::clamp<long long>(n, 1, kMaxSheetRows));
}

// Walks content.xml once, collecting column widths by style name and then building sheets. Styles
// must come before the tables that use them. Empty rows and cells are only counted, and become
// real when a value follows.
class TSXCworkbookReader : public TXMLReader {
public:
    explicit TSXCworkbookReader(TOxworkbook& workbook) : fOxworkbook(workbook) { styles.SetCaseSensitive(true); }

protected:
    void HandleNode(const pugi::xml_node& node) override
    {
        const char* name = node.name();
        if (Is(name, "office:document-content") || Is(name, "office:automatic-styles") || Is(name, "office:body") ||
            Is(name, "office:spreadsheet")) {
            Walk(node);
        } else if (Is(name, "style:style")) {
            // The width sits in a child element, so the style's name is remembered until that
            // child is reached.
            styleName = node.attribute("style:name").value();
            Walk(node);
        } else if (Is(name, "style:properties") || Is(name, "style:table-column-properties")) {
            if (const pugi::xml_attribute width = node.attribute("style:column-width"))
                styles.Add(styleName + "=" + width.value());
        } else if (Is(name, "table:table")) {
            ReadTable(node);
        } else if (Is(name, "table:table-column")) {
            ReadColumns(node);
        } else if (Is(name, "table:table-row")) {
            ReadRow(node);
        }
    }

private:
    static bool Is(const char* name, const char* word) { return std::strcmp(name, word) == 0; }

    void ReadTable(const pugi::xml_node& node)
    {
        Sheet = fOxworkbook.AddNewSheet();
        // The id is the sheet's 1-based place in the workbook, not something read from the file.
        Sheet->fId = std::to_string(fOxworkbook.Count());
        Sheet->fname = node.attribute("table:name").value();
        pendingRows = 0;
        Walk(node);
        // Empty rows after the last row holding a value (an ODF sheet often ends with
        // one repeated about a million times) are not kept.
        pendingRows = 0;
        // tmpCollCount is final only after the last row, so the padding comes here.
        Sheet->FillRows();
        // Without a current sheet, ReadColumns and ReadRow do nothing.
        Sheet = nullptr;
    }

    void ReadColumns(const pugi::xml_node& node)
    {
        if (!Sheet)
            return;
        const std::string width = styles.Value(node.attribute("table:style-name").value());
        double cm = 5;
        const std::string::size_type unit = width.find("cm");
        // Only widths in cm are read; others fall back to 5. "2.5cm" is stored as 2.5 * 33 = 82.5,
        // the fallback as 165.
        if (unit == std::string::npos || !TextToFloat(std::string_view(width).substr(0, unit), cm))
            cm = 5;
        const int count = std::min(Repeats(node, "table:number-columns-repeated"), kMaxSheetColumns);
        TOxCollumns& columns = Sheet->OxCollumns();
        // Bounds the sheet's total as well, since several column elements may each carry a large
        // repeat count.
        for (int i = 0; i < count && columns.Count() < kMaxSheetColumns; ++i)
            columns.Add().fwidth = float(cm * 33);
    }

    void ReadRow(const pugi::xml_node& node)
    {
        if (!Sheet)
            return;
        // The row is built outside the sheet's list, so one without a value is freed on return and
        // leaves only its count.
        auto row = std::make_unique<TOxRow>(Sheet);
        aRow = row.get();
        pendingCells = 0;
        for (pugi::xml_node cell = node.child("table:table-cell"); cell; cell = cell.next_sibling("table:table-cell"))
            ReadCell(cell);
        aRow = nullptr;
        const int repeats = Repeats(node, "table:number-rows-repeated");
        if (!row->HasValue()) {
            // Kept only when a row with a value follows.
            pendingRows = std::min<long long>(pendingRows + repeats, kMaxSheetRows);
            return;
        }
        // The waiting empty rows go in first so that this row keeps its place: after three of them
        // it becomes the fourth row, with R = 4.
        AddEmptyRows(pendingRows);
        pendingRows = repeats - 1;
        // Rows beyond the format's limit are dropped without an error.
        if (Sheet->Count() >= kMaxSheetRows)
            return;
        row->R = Sheet->Count() + 1;
        Sheet->tmpCollCount = std::max(Sheet->tmpCollCount, row->Count());
        Sheet->Add(std::move(row));
    }

    // The count is a copy, so resetting pendingRows doesn't disturb the loop.
    void AddEmptyRows(long long count)
    {
        for (long long i = 0; i < count && Sheet->Count() < kMaxSheetRows; ++i)
            Sheet->AddNewRow()->R = Sheet->Count();
        pendingRows = 0;
    }

    // Empty cells wait until a cell with a value follows them in the row, so that the
    // value keeps its column and a row's trailing empty cells cost nothing.
    void ReadCell(const pugi::xml_node& node)
    {
        // A local pattern cell: it is read once and copied for each repeat, and never joins the
        // row itself.
        TOxCell cell(aRow);
        cell.v = -1;
        for (pugi::xml_node p = node.child("text:p"); p; p = p.next_sibling("text:p"))
            if (std::string text; OnlyText(p, text))
                cell.Value = std::move(text);
        cell.t = node.attribute("table:value-type").value();
        const int repeats = std::min(Repeats(node, "table:number-columns-repeated"), kMaxSheetColumns);
        if (cell.Value.empty()) {
            // The sum is capped, so many repeated empty cells can neither overflow nor pass the
            // column limit.
            pendingCells = std::min(pendingCells + repeats, kMaxSheetColumns);
            return;
        }
        // An empty cell repeated 3 times and then a value repeated twice gives empty cells at r 1
        // to 3 and the value at 4 and 5.
        for (; pendingCells > 0 && aRow->Count() < kMaxSheetColumns; --pendingCells) {
            TOxCell* empty = aRow->AddNewCell();
            empty->r = aRow->Count();
        }
        // Needed when the loop stopped at the column limit with cells still waiting.
        pendingCells = 0;
        for (int i = 0; i < repeats && aRow->Count() < kMaxSheetColumns; ++i) {
            aCell = aRow->AddNewCell();
            aCell->kopiraj(cell);
            // kopiraj doesn't set r, so each copy gets its own column number.
            aCell->r = aRow->Count();
        }
        aCell = nullptr;
    }

    TOxworkbook& fOxworkbook;
    TOxSheet* Sheet = nullptr;
    TOxRow* aRow = nullptr;
    TOxCell* aCell = nullptr;
    // Entries have the form "name=width", looked up by the style name of a column.
    StringList styles;
    std::string styleName;
    long long pendingRows = 0;
    int pendingCells = 0;
};

} // namespace

void TOxSXCFile::ReadContent()
{
    std::string part;
    // Without this part, or when the archive didn't open, the workbook gets no sheets and no error
    // is raised.
    if (ReadPart("content.xml", part))
        TSXCworkbookReader(*fOxworkbook).Read(part);
}

} // namespace kastro
