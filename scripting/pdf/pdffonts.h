#pragma once
// The TrueType file fontconfig offers for a family name and style, as the PDF
// writer can embed it (empty when none is installed).

#include <string>

namespace kastro {

std::string MatchPdfFontFile(const std::string& family, bool bold, bool italic);

} // namespace kastro
