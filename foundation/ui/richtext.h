#pragma once
// The rich text of the offer and drawing editors and printouts, read from and written
// to RTF source over Qt's text document. It covers what those editors use: font name and
// size, colour, bold, italic and underline, left, centred and right paragraphs, line
// breaks and tabs; characters as Windows-1250 bytes (\'hh) or Unicode (\uN). Other
// control words are skipped with their groups where RTF says so. A text that is not
// RTF loads as plain text.
//
// The source is kept in memory as UTF-8, on one line when written here.

#include <string>
#include <string_view>

class QTextDocument;

namespace kastro::rtf {

// True when the text opens as RTF ("{\rtf", leading blanks allowed).
bool IsRichText(std::string_view text);

// Replaces the document's content with the text: RTF source as formatted text, any
// other text as plain text in the document's default font. Unknown control words
// are ignored; an unbalanced group ends the text.
void LoadRichText(QTextDocument& document, std::string_view text);

// The document as RTF source on one line: a font table and a colour table of what the
// text uses, then every paragraph with its alignment and every run of equal format
// with its font, size, colour and styles. Characters outside ASCII are written as
// Windows-1250 bytes where that code page has them, else as \uN.
std::string SaveRichText(const QTextDocument& document);

} // namespace kastro::rtf
