/*
 * Turns a stored macro into editor lines and builds the blocks of lines a user can add to them.
 * The numbered templates look at the current text just to count the sections of their kind, and
 * they return new lines without touching that text, so the caller appends them. The remaining
 * functions work on plain line numbers and sizes: they find section headers, choose the scroll
 * position and place the window.
 */
#include "joints/macroeditortext.h"

#include "joints/makro.h"
#include "joints/sectionholder.h"

#include "foundation/numtext.h"
#include "foundation/textcase.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kastro {
namespace {

std::string Header(TSectionType kind) { return SectionNames(kind).Header; }

// A template: the empty line first, then the section header numbered n and its lines.
MacroLines Template(const std::string& header, std::initializer_list<std::string> lines)
{
    MacroLines result{"", header};
    result.insert(result.end(), lines);
    return result;
}

std::string Numbered(const MacroLines& text, TSectionType kind)
{
    return std::to_string(GetGrpNum(text, kind));
}

// At most three decimals, trailing zeros and a bare point dropped.
std::string ThreeDecimals(double value)
{
    // With three fixed decimals there is a point for the stripping to stop at: 2.5 goes from
    // "2.500" to "2.5", and 10 from "10.000" over "10." to "10", keeping its own zero. A tiny
    // negative such as -0.0001 rounds to minus zero, which the last line turns into "0".
    std::string text = FloatToFixed(std::round(value * 1000) / 1000, 3);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

} // namespace

MacroLines FillMemo(const TMakro& makro)
{
    MacroLines text;
    const TsectionHolder* holder = makro.Sections();
    if (!holder)
        return text;
    // One counter per kind, indexed by the section type, so numbers run within a kind: group,
    // raster, group become GRUPA1, RASTER1, GRUPA2.
    std::array<int, kSectionTypeCount> counters{};
    for (int i = 0; i < holder->Count(); ++i) {
        const Tsection& section = *holder->Section(i);
        const TSectionType kind = section.SectionType();
        const int number = ++counters[kind];
        const bool plain = kind == TSEVar || kind == TSEFormula || kind == TSeJoint;
        text.push_back("[" + Header(kind) + (plain ? "" : std::to_string(number)) + "]");
        for (const std::string& line : section.Varijable().Lines)
            text.push_back(line);
        text.emplace_back();
    }
    return text;
}

int GetGrpNum(const MacroLines& text, TSectionType kind)
{
    // The needle has no closing bracket, so a header matches whatever its number: a text with
    // [GRUPA1] and [grupa2] gives 3.
    const std::string needle = "[" + Header(kind);
    int count = 0;
    for (const std::string& line : text)
        if (UpperUtf8(line).find(needle) != std::string::npos)
            ++count;
    return count + 1;
}

MacroLines NewMacroText() { return {"[VARIJABLE]", "", "[FORMULE]"}; }

MacroLines JointTemplate() { return Template("[JOINT]", {"JX=", "JY=", "JZ="}); }

MacroLines RasterTemplate(const MacroLines& text)
{
    const std::string n = Numbered(text, TSERaster);
    return Template("[RASTER" + n + "]", {"J=0", "GB=", "GN=raster" + n, "GD=", "GF=", "GX=", "GY=", "GS=", "GK=",
                                          "GP=", "GR="});
}

MacroLines GroupTemplate(const MacroLines& text, int count)
{
    const std::string n = Numbered(text, TSEGrupa);
    MacroLines lines = Template("[GRUPA" + n + "]", {"J=0", "GB=" + std::to_string(count), "GN=grupa" + n, "GX=",
                                                    "GY=", "GS=", "GK=", "GP="});
    // Four keys per hole, numbered from 1 as MakeGrupa reads them: a count of 2 adds RX1, RY1,
    // RF1, RD1, RX2, RY2, RF2, RD2. A count of 0 adds none.
    for (int i = 1; i <= count; ++i)
        for (const char* key : {"RX", "RY", "RF", "RD"})
            lines.push_back(key + std::to_string(i) + "=");
    return lines;
}

MacroLines SawTemplate(const MacroLines& text)
{
    const std::string n = Numbered(text, TSEPila);
    return Template("[PILA" + n + "]", {"J=0", "GB=1", "GN=pila" + n, "GD=", "GX=", "GY=", "PX=", "PY=", "GS=",
                                        "PSP=", "PO=", "PS=", "PP=", "PA="});
}

MacroLines PocketTemplate(const MacroLines& text)
{
    const std::string n = Numbered(text, TSePocket);
    return Template("[POCKET" + n + "]", {"J=0", "GB=1", "GN=Pocket" + n, "GX=", "GY=", "GD=", "GS=", "GK=",
                                          "GH=", "GW=", "GCR=", "GSD=", "GXY=", "GFE="});
}

MacroLines MacroTemplate(const MacroLines& text, int count, const std::string& macroName,
                         const std::vector<std::string>& variableNames)
{
    MacroLines lines = Template("[MAKRO" + Numbered(text, TSEMakro) + "]",
                                {"J=0", "RT=0", "NAME=" + macroName, "MB=" + std::to_string(count), "MA=1",
                                 "INDEX=1"});
    for (const std::string& name : variableNames)
        lines.push_back(name + "=");
    return lines;
}

MacroLines HardwareTemplate(const MacroLines& text, const std::string& articleName, const std::string& code,
                            double quantity)
{
    return Template("[POTROSNI" + Numbered(text, TSePotrosni) + "]",
                    {"//=" + articleName, "J=0", "RT=0", "GB=1", "PP1=1", "PS1=" + code,
                     "PK1=" + ThreeDecimals(quantity)});
}

std::vector<MacroSectionHeader> SectionHeaders(const MacroLines& text)
{
    std::vector<MacroSectionHeader> headers;
    for (int i = 0; i < int(text.size()); ++i) {
        const std::string trimmed = TrimBlanks(text[i]);
        // The size test comes first because front() and back() are undefined on an empty line. The
        // caption loses blanks and brackets, so "  [PILA1] " gives "PILA1".
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']')
            headers.push_back({i, trimmed.substr(1, trimmed.size() - 2)});
    }
    return headers;
}

int TopLineToShow(int line, int firstVisible, int visibleLines)
{
    if (line - firstVisible < 2 || firstVisible + visibleLines - line < 2)
        return std::max(0, line - visibleLines / 2);
    return firstVisible;
}

int PlaceOnAxis(int saved, int windowSize, int desktopSize)
{
    // On a desktop of 1920 a saved 1869 is kept, while 1870 puts a window of 900 at (1920 - 900) /
    // 2 = 510. A window larger than the desktop gets a negative place when centred.
    if (saved < 0 || saved >= desktopSize - 50)
        return (desktopSize - windowSize) / 2;
    return saved;
}

} // namespace kastro
