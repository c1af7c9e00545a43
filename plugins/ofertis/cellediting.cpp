#include "plugins/ofertis/cellediting.h"

#include "foundation/numtext.h"
#include "foundation/texthelpers.h"

#include <charconv>
#include <cmath>

namespace kastro::ofertis {

namespace {

bool IsNumberKey(char key)
{
    return key == kOfferBackspace || key == kOfferEnter || key == '-' || key == '.' || (key >= '0' && key <= '9');
}

// A stored 32-bit number as the cell's editor shows it: to the cent when the cent reads
// back as the same number (199.99, not the widened 199.9900055), else the shortest text
// that does (0.335), so that Enter stores what was there.
std::string EditNumber(float value)
{
    char buffer[32];
    const double cents = std::round(double(value) * 100) / 100;
    const auto result = float(cents) == value
                            ? std::to_chars(buffer, buffer + sizeof buffer, cents, std::chars_format::general, 15)
                            : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

char FilterOfferKey(const TOfferCell& cell, char key)
{
    if (key == ',')
        key = '.';
    const bool subtotalRow = cell.row == 0 || cell.lastRow;
    if ((cell.role == RoleCorrections || cell.role == RoleAddedCosts) && subtotalRow && !cell.line)
        return 0;
    if (cell.column > 4)
        return 0;
    if ((cell.column == 3 || cell.column == 4) && !IsNumberKey(key))
        return 0;
    if (cell.line) {
        if (cell.column == 4 && cell.line->Nacobr() == TobPosto)
            return 0;
        if (cell.column == 3 && cell.line->Nacobr() == TobFix)
            return 0;
    }
    if (cell.role == RoleTotals && cell.lastRow)
        return 0;
    if ((cell.column == 3 || cell.column == 4) && key == '.' && cell.editorText.find('.') != std::string::npos)
        return 0;
    return key;
}

bool StoreOfferCell(TTrosak* line, int column, const std::string& text)
{
    if (!line || text.empty())
        return false;
    switch (column) {
    case 1:
    case 2:
        // Lines taken from the item lists keep their texts.
        if (line->TipTroska() != TrKastro)
            return false;
        column == 1 ? line->SetOpis(text) : line->SetJedMj(text);
        return true;
    case 3:
        line->SetKolicina(float(TextToFloatDef(text, 0)));
        return true;
    case 4:
        line->SetJedCijena(float(TextToFloatDef(text, 0)));
        return true;
    default:
        return false;
    }
}

std::string OfferCellEditText(const TTrosak* line, int column, const std::string& shown)
{
    if (!line || (column != 3 && column != 4))
        return shown;
    if (column == 3)
        return line->Nacobr() == TobFix ? std::string() : EditNumber(line->Kolicina());
    return line->Nacobr() == TobPosto ? std::string() : EditNumber(line->JedCijena());
}

std::string ZamijeniOznaku(std::string text, const std::string& placeholder, const std::string& value)
{
    // One pass: a value holding the placeholder is not replaced again.
    return ReplaceTokensOnce(text, {{placeholder, value}});
}

} // namespace kastro::ofertis
