#pragma once
// The TrueType file fontconfig offers for a family name and style, as the PDF
// writer can embed it (empty when none is installed).

#include <string>

namespace kastro {

std::string MatchPdfFontFile(const std::string& family, bool bold, bool italic);

// Where a font draws its underline and strike-out lines: the middle of each line in
// thousandths of the font size above the baseline (below it is negative), and how
// thick they are. Helvetica's values by default; it states no strike-out, which then
// goes through the middle of its x-height.
struct TPdfTextLines {
    float underlinePosition = -100;
    float underlineThickness = 50;
    float strikeOutPosition = 262;
    float strikeOutThickness = 50;
};

// The lines a TrueType file states (its "post" and "OS/2" tables); the PDF writer's
// own Helvetica's lines for no file, an unreadable one or missing values.
TPdfTextLines PdfTextLinesOf(const std::string& fontFile);

} // namespace kastro
