/*
 * Keeps the values and pick lists of property rows, groups rows for display and filters the keys
 * typed into number cells. Column texts go through the row's handler when it has one.
 */
#include "editor/propertydata.h"

#include "foundation/numtext.h"
#include "foundation/textcase.h"

#include <cstdio>

namespace kastro {

TPropertyDataBase::~TPropertyDataBase()
{
    if (fOwnPicklist)
        delete FpickList;
}

void TPropertyDataBase::SetPickList(StringList* list)
{
    // A list that is merely referred to must outlive its use by the row, since the destructor
    // frees just an owned one.
    if (!fOwnPicklist) {
        FpickList = list;
        return;
    }
    FpickList->Clear();
    if (list)
        FpickList->SetLines(list->Lines());
}

void TPropertyDataBase::SetOwnPicklist(bool own)
{
    if (!own || fOwnPicklist)
        return;
    fOwnPicklist = true;
    // A list referred to before is let go without copying its strings.
    FpickList = new StringList;
}

std::string TPropertyDataBase::GetColumnData(int column) const
{
    return fDataHandler ? fDataHandler->GetText(*this, column) : Fvalue;
}

void TPropertyDataBase::SetColumnData(int column, const std::string& text)
{
    // Without a handler the new text is dropped; Fvalue does not change.
    if (fDataHandler)
        fDataHandler->NewText(*this, column, text);
}

Tcategories GroupByCategory(TFields fields)
{
    Tcategories categories;
    for (auto& row : fields) {
        Tcategory* home = nullptr;
        for (Tcategory& category : categories)
            if (SameTextUtf8(category.name, row->FCategory)) {
                home = &category;
                break;
            }
        if (!home)
            home = &categories.emplace_back(Tcategory{row->FCategory, {}});
        // Rows are moved, not copied, so pointers that owners keep to them stay valid. The home
        // pointer is looked up afresh for each row because adding a category can move the others.
        home->rows.push_back(std::move(row));
    }
    return categories;
}

std::string ColorCellText(const std::string& value)
{
    long long number = 0;
    TextToInt(value, number);
    // The cast keeps the low 32 bits, so -1 reads as "255, 255, 255" and 65280 as "0, 255, 0".
    const auto color = static_cast<std::uint32_t>(number);
    char text[48];
    std::snprintf(text, sizeof text, "%d, %d, %d", int(color & 0xFF), int((color >> 8) & 0xFF),
                  int((color >> 16) & 0xFF));
    return text;
}

std::optional<char> FilterIntegerKey(const std::string& text, int cursor, char key)
{
    if (key == 8 || (key >= '0' && key <= '9'))
        return key;
    // A minus is accepted just at the very start and once.
    if (key == '-' && cursor == 0 && text.find('-') == std::string::npos)
        return key;
    return std::nullopt;
}

std::optional<char> FilterDecimalKey(const std::string& text, int cursor, char key)
{
    // A typed comma counts as the decimal point, so it is refused too once the text holds one.
    if (key == ',')
        key = '.';
    if (key == '.')
        return text.find('.') == std::string::npos ? std::optional<char>('.') : std::nullopt;
    return FilterIntegerKey(text, cursor, key);
}

} // namespace kastro
