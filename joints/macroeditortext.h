#pragma once
// The text the joint-macro editor shows and the section templates it appends: the
// macro as numbered sections with an empty line after each, the number a new section
// of a kind gets, the templates themselves and the list of section headers.

#include "joints/section.h"

#include <string>
#include <vector>

namespace kastro {

class TMakro;

using MacroLines = std::vector<std::string>;

// Every section as its header ("[GRUPA2]"; VARIJABLE, FORMULE and JOINT unnumbered),
// its lines as stored and one empty line.
MacroLines FillMemo(const TMakro& makro);

// 1 plus the lines whose upper-cased text holds "[" followed by the kind's name.
int GetGrpNum(const MacroLines& text, TSectionType kind);

// The text of a new, empty macro.
MacroLines NewMacroText();

// The section templates, each begun with an empty line; n comes from GetGrpNum of the
// text the template is appended to, count is the editor's count box.
MacroLines JointTemplate();
MacroLines RasterTemplate(const MacroLines& text);
MacroLines GroupTemplate(const MacroLines& text, int count);
MacroLines SawTemplate(const MacroLines& text);
MacroLines PocketTemplate(const MacroLines& text);
// A nested macro: its name and one empty line per variable of the chosen macro.
MacroLines MacroTemplate(const MacroLines& text, int count, const std::string& macroName,
                         const std::vector<std::string>& variableNames);
// A hardware article: its displayed name as a comment, its code and the quantity
// with at most three decimals.
MacroLines HardwareTemplate(const MacroLines& text, const std::string& articleName, const std::string& code,
                            double quantity);

// Index and caption of every line whose trimmed text begins with "[" and ends with "]".
struct MacroSectionHeader {
    int line;
    std::string caption;
};
std::vector<MacroSectionHeader> SectionHeaders(const MacroLines& text);

// The first visible line that puts the line in the middle of the view when it lies
// less than two lines from its top or bottom; the current first line otherwise.
int TopLineToShow(int line, int firstVisible, int visibleLines);

// One axis of the window placement: the saved position unless it is negative or at
// least the desktop size minus 50, then centred.
int PlaceOnAxis(int saved, int windowSize, int desktopSize);

} // namespace kastro
