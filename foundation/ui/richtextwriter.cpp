/*
 * Turns a QTextDocument into a single line of RTF. SaveRichText walks the blocks and their
 * fragments once, writing the body while IndexIn collects the fonts and colours met. The header
 * and both tables are put together afterwards, because their content is known only when the body
 * is done.
 */
#include "foundation/ui/richtext.h"

#include "foundation/codepage.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <vector>

namespace kastro::rtf {

namespace {

// One entry per distinct value, numbered in order of first use.
template <typename T>
int IndexIn(std::vector<T>& table, const T& value)
{
    // A linear search; the returned index is the number written into the RTF, so entries must not
    // be reordered or removed later.
    const auto found = std::find(table.begin(), table.end(), value);
    if (found != table.end())
        return static_cast<int>(found - table.begin());
    table.push_back(value);
    return static_cast<int>(table.size()) - 1;
}

std::string FontFamily(const QTextCharFormat& format, const QFont& fallback)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.front().isEmpty())
        return families.front().toStdString();
    return fallback.family().toStdString();
}

int HalfPoints(const QTextCharFormat& format, const QFont& fallback)
{
    const double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                         : fallback.pointSizeF();
    // RTF counts sizes in half points, rounded to the nearest: 10.5 pt gives 21 and 11.3 pt gives
    // 23. The minimum is 1, as the reader ignores a size of 0.
    return std::max(1, static_cast<int>(points * 2 + 0.5));
}

void AppendEscaped(std::string& out, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\t') {
            // The blank ends the control word and is swallowed by the reader, so it adds no space
            // to the text.
            out += "\\tab ";
        } else if (u == 0x2028) {
            out += "\\line ";
        } else if (u == 0xA0) {
            out += "\\~";
        } else if (u >= 0x20 && u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x20) {
            continue; // no control characters in the source
        } else {
            const std::string bytes = Utf8ToCp1250(QString(c).toStdString());
            // A lone "?" is taken as "not in the code page"; a real question mark was already
            // written by the ASCII branch. So "č", byte 0xE8, becomes "\'e8".
            if (bytes.size() == 1 && bytes != "?") {
                static const char kHex[] = "0123456789abcdef";
                const auto byte = static_cast<unsigned char>(bytes[0]);
                out += "\\'";
                out += kHex[byte >> 4];
                out += kHex[byte & 15];
            } else {
                out += "\\u" + std::to_string(static_cast<std::int16_t>(u)) + "?";
            }
        }
    }
}

const char* AlignmentWord(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return "\\qc";
    if (alignment & Qt::AlignRight)
        return "\\qr";
    if (alignment & Qt::AlignJustify)
        return "\\qj";
    return "\\ql";
}

} // namespace

std::string SaveRichText(const QTextDocument& document)
{
    const QFont defaultFont = document.defaultFont();
    // The default font goes in first, so it is number 0, the one "\deff0" names.
    std::vector<std::string> fonts{defaultFont.family().toStdString()};
    std::vector<QRgb> colours;
    std::string body;

    // The format of a run, written in full before it, so each run stands alone.
    auto appendFormat = [&](const QTextCharFormat& format) {
        // "\plain" clears the run before, so the words after it need to name only what is switched
        // on.
        body += "\\plain\\f" + std::to_string(IndexIn(fonts, FontFamily(format, defaultFont)));
        body += "\\fs" + std::to_string(HalfPoints(format, defaultFont));
        // Numbered from 1, because entry 0 of the colour table is the empty automatic one. A run
        // without a colour of its own gets no "\cf".
        if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
            body += "\\cf" + std::to_string(IndexIn(colours, format.foreground().color().rgb()) + 1);
        if (format.fontWeight() >= QFont::DemiBold)
            body += "\\b";
        if (format.fontItalic())
            body += "\\i";
        if (format.fontUnderline())
            body += "\\ul";
        if (format.fontStrikeOut())
            body += "\\strike";
        // Ends the last control word; without it a run starting with "2" would turn "\fs24" into
        // "\fs242".
        body += ' ';
    };

    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        body += "\\pard";
        body += AlignmentWord(block.blockFormat().alignment());
        bool empty = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.text().isEmpty())
                continue;
            appendFormat(fragment.charFormat());
            AppendEscaped(body, fragment.text());
            empty = false;
        }
        // An empty paragraph still gets its font and size, which the reader applies to the blank
        // line.
        if (empty)
            appendFormat(block.charFormat());
        // No blank is needed, since a backslash or the closing brace follows and ends the word.
        body += "\\par";
    }

    std::string out = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset238 ";
        // Names are escaped like text, so a brace or backslash cannot break the table and letters
        // outside ASCII survive.
        AppendEscaped(out, QString::fromStdString(fonts[i]));
        out += ";}";
    }
    // The leading ";" is entry 0, the automatic colour.
    out += "}{\\colortbl ;";
    for (const QRgb colour : colours)
        out += "\\red" + std::to_string(qRed(colour)) + "\\green" + std::to_string(qGreen(colour)) + "\\blue" +
               std::to_string(qBlue(colour)) + ";";
    out += "}\\viewkind4\\uc1" + body + "}";
    return out;
}

} // namespace kastro::rtf
