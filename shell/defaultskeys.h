#pragma once
// The keys of the program defaults file: which field each key names, in which
// value form, in writing order; and the conversion of a value form to and from text.

#include "foundation/defaultdata.h"
#include "shell/outlinevalues.h"

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kastro {

enum class ValueForm {
    Int,    // decimal integer
    Whole,  // a float field written in the general form, read back as an integer
    Real,   // general form, up to 15 significant digits
    Fixed2, // exactly two decimals
    Flag01, // "1" / "0"; read as an integer whose low byte tells
    Bool,   // "-1" / "0"; read as a number or the words True and False
    Text,   // the rest of the line
    Colour, // component 0..1 written times 255
    List,   // set members 0..50, each followed by ","
};

using FieldRef = std::variant<std::int32_t*, float*, double*, bool*, std::string*, std::bitset<256>*>;

struct DefaultsKey {
    std::string key;
    ValueForm form;
    FieldRef (*field)(Tdefaultdata&, OutlineFileValues&, int index);
    int index = 0;        // role number of the per-role keys
    bool written = true;  // keys of older files are only read
};

// Every key, the written ones in writing order, then the read-only ones.
const std::vector<DefaultsKey>& DefaultsKeyTable();

// The key of that exact name (letter case counts), or none.
const DefaultsKey* FindDefaultsKey(std::string_view name);

std::string FormatDefaultsValue(ValueForm form, const FieldRef& field);

// Stores the text into the field; returns the reason when it does not convert
// (the field is then unchanged).
std::optional<std::string> StoreDefaultsValue(ValueForm form, const FieldRef& field, std::string_view text);

} // namespace kastro
