#include "plugins/ofertis/cellediting.h"

#include "foundation/numtext.h"
#include "foundation/texthelpers.h"

#include <charconv>

namespace kastro::ofertis {

namespace {

bool IsNumberKey(char key)
{
    return key == kOfferBackspace || key == kOfferEnter || key == '-' || key == '.' || (key >= '0' && key <= '9');
}

std::string GeneralNumber(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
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
        return line->Nacobr() == TobFix ? std::string() : GeneralNumber(line->Kolicina());
    return line->Nacobr() == TobPosto ? std::string() : GeneralNumber(line->JedCijena());
}

std::string ZamijeniOznaku(std::string text, const std::string& placeholder, const std::string& value)
{
    // One pass: a value holding the placeholder is not replaced again.
    return ReplaceTokensOnce(text, {{placeholder, value}});
}

} // namespace kastro::ofertis
