/*
 * Holds the input rules of the property fields as functions without shared state. NumberFieldKey
 * filters single keys while typing, and ReadNumberField judges the finished text, so a misplaced
 * "-" that passes the filter is left to the reading.
 */
#include "editor/editorfields.h"

#include "foundation/textnumbers.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

namespace kastro {

int BoardTypeRow(int type)
{
    if (type >= 0 && type < kFixedBoardTypeRows)
        return type;
    // The offset is 100 - 19 = 81, so type 101 lands in row 20, and BoardTypeOfRow adds the same
    // 81 back.
    if (type >= kFirstListedBoardType)
        return type - (kFirstListedBoardType - kFixedBoardTypeRows);
    return -1;
}

int BoardTypeOfRow(int row)
{
    return row < kFixedBoardTypeRows ? row : row + (kFirstListedBoardType - kFixedBoardTypeRows);
}

bool BoardTypeRowUsable(int row)
{
    return row >= 0 && row != 6 && row != 7;
}

bool ElementTypeRowUsable(int row)
{
    return row >= 0 && row != 1 && row != 7 && row != 14;
}

char NumberFieldKey(const std::string& text, char key, int decimalCount)
{
    // The cast matters: isdigit is undefined for negative char values, which non-ASCII characters
    // can have.
    if (key == '\b' || key == '-' || std::isdigit(static_cast<unsigned char>(key)))
        return key;
    if (key == ',' || key == '.') {
        if (decimalCount == 0 || text.find_first_of(",.") != std::string::npos)
            return 0;
        return '.';
    }
    return 0;
}

std::optional<double> ReadNumberField(const std::string& text, int decimalCount)
{
    try {
        const double value = StrToFloatAnySeparator(text);
        // Infinity and NaN count as no number.
        if (!std::isfinite(value))
            return std::nullopt;
        return RoundToDecimals(decimalCount, value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool ValidObjectName(const std::string& name)
{
    return !name.empty() && !std::isdigit(static_cast<unsigned char>(name.front()));
}

bool ElementNameKeyAllowed(char key)
{
    return key != '"' && key != ',' && key != ';';
}

} // namespace kastro
