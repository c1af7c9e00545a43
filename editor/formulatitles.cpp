/*
 * Supplies the texts around the formula field: a title with its formula index, the size words for
 * an orientation, and the text a clicked word inserts. Titles come from one table searched by
 * object kind and property index, as boards and elements number their properties differently.
 */
#include "editor/formulatitles.h"

#include "foundation/messagetexts.h"

#include <string_view>

namespace kastro {

namespace {

struct FormulaTitleEntry {
    bool board;
    int index;
    const char* axis;         // " X", " Y", " Z" or none
    // Held as a pointer, so the text is read when a title is built and not when the table is set
    // up.
    const std::string* word;  // message text after the axis, or none
    int formula;
};

const FormulaTitleEntry kFormulaTitles[] = {
    {true, 0, "X", nullptr, 0},         {true, 1, "Y", nullptr, 1},         {true, 2, "Z", nullptr, 2},
    {true, 3, nullptr, &S_00021, 3},    {true, 4, nullptr, &S_00022, 4},    {true, 5, nullptr, &S_00023, 5},
    {true, 14, "Y", &S_00025, 7},       {true, 28, "Z", &S_00025, 8},       {true, 29, "X", &S_00025, 6},
    {false, 1, nullptr, &S_00021, 3},   {false, 2, nullptr, &S_00022, 4},   {false, 3, nullptr, &S_00023, 5},
    {false, 4, "X", nullptr, 0},        {false, 5, "Y", nullptr, 1},        {false, 6, "Z", nullptr, 2},
    {false, 27, "Y", &S_00025, 7},      {false, 34, "X", &S_00025, 6},      {false, 35, "Z", &S_00025, 8},
};

} // namespace

TFormulaTitle FormulaTitleFor(bool board, const std::string& name, int index)
{
    // For a board, index 14 finds axis "Y", the word S_00025 and formula 7; for an element the
    // same formula sits at index 27.
    for (const FormulaTitleEntry& entry : kFormulaTitles) {
        if (entry.board != board || entry.index != index)
            continue;
        std::string title = name;
        if (entry.axis)
            title += std::string(" ") + entry.axis;
        if (entry.word)
            title += " " + *entry.word;
        return {title + " =", entry.formula};
    }
    // No match: the bare name without " =".
    return {name, -1};
}

std::array<int, 3> SizeWordsForOrientation(int orientation)
{
    // The order must match the word indexes 0 to 3, so orientation 0 yields {3, 0, 1}.
    enum { Visina, Sirina, Dubina, Debljina };
    switch (orientation) {
    case 0: return {Debljina, Visina, Sirina};
    case 1: return {Sirina, Visina, Debljina};
    case 2: return {Visina, Debljina, Sirina};
    default: return {Sirina, Visina, Dubina};
    }
}

std::string DimensionInsertion(char32_t before, const std::string& word)
{
    // After "D1" the word S becomes ".S", and after "D1." just "S".
    if (before == 0 || std::u32string_view(U"()*+-./").find(before) != std::u32string_view::npos)
        return word;
    return "." + word;
}

} // namespace kastro
