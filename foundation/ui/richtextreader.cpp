/*
 * Parses RTF in one pass and writes the result into a QTextDocument through a cursor. Read splits
 * the source into groups, control words and plain bytes; a stack of group states holds the format,
 * alignment and destination in effect. Text gathers in fPending and is inserted by FlushText with
 * the current format, so whatever changes the format or closes a group flushes first. Font and
 * colour tables are collected on the way and looked up by number when the text refers to them.
 */
#include "foundation/ui/richtext.h"

#include "foundation/codepage.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cctype>
#include <map>
#include <optional>
#include <vector>

namespace kastro::rtf {

namespace {

// Where the characters of a group go. A nested group starts with a copy of its parent's state, so
// everything inside a skipped group is skipped too.
enum class Destination { Text, Skip, FontTable, ColourTable };

// What a group inherits from the group around it.
struct RtfGroupState {
    QTextCharFormat format;
    Qt::Alignment alignment = Qt::AlignLeft;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

// Groups whose content is no text of the document.
bool IsSkippedDestination(std::string_view word)
{
    static const char* const kSkipped[] = {"stylesheet", "info", "pict", "object", "header", "footer", "headerl",
                                           "headerr", "headerf", "footerl", "footerr", "footerf", "footnote",
                                           "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator",
                                           "themedata", "colorschememapping", "latentstyles", "datastore",
                                           "xmlnstbl", "filetbl", "fldinst", "pntext", "pntxta", "pntxtb"};
    for (const char* name : kSkipped)
        if (word == name)
            return true;
    return false;
}

// Invariant: the bytes in fPending all belong to the current state's format. They are UTF-8, so a
// character may arrive byte by byte through AddByte and is decoded only when the whole run is
// flushed.
class RtfReader {
public:
    RtfReader(QTextDocument& document, std::string_view text) : fDocument(document), fText(text), fCursor(&document)
    {
        // The base state stays at the bottom of the stack, so State() has something to return even
        // outside the outer group. It starts from the document's default font.
        RtfGroupState base;
        base.format.setFont(document.defaultFont());
        fStates.push_back(base);
    }

    void Read()
    {
        while (fPos < fText.size()) {
            const char c = fText[fPos];
            if (c == '{') {
                ++fPos;
                FlushText();
                fStates.push_back(fStates.back());
            } else if (c == '}') {
                ++fPos;
                // Flush before the pop: in "{\b a}b" the "a" must go in with the bold state that
                // is about to disappear.
                FlushText();
                if (fStates.size() <= 1)
                    break;
                const Destination closed = fStates.back().destination;
                fStates.pop_back();
                // A font name without its closing ";" is completed when its group ends. After a
                // ";" the number is already reset, so the entry is not finished twice.
                if (closed == Destination::FontTable && fFontNumber)
                    FinishFont();
                if (fStates.size() == 1)
                    break; // the outer group of the document ends the text
            } else if (c == '\\') {
                ++fPos;
                ReadControl();
            } else if (c == '\r' || c == '\n') {
                // Line ends in the source are layout, not text; paragraphs come from control
                // words.
                ++fPos;
            } else {
                ++fPos;
                AddByte(c);
            }
        }
        Finish();
    }

private:
    RtfGroupState& State() { return fStates.back(); }

    void ReadControl()
    {
        if (fPos >= fText.size())
            return;
        const char c = fText[fPos];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++fPos;
            ReadSymbol(c);
            return;
        }
        const std::size_t start = fPos;
        while (fPos < fText.size() && std::isalpha(static_cast<unsigned char>(fText[fPos])))
            ++fPos;
        const std::string_view word = fText.substr(start, fPos - start);
        // Splits off an optional signed number: "\fs24" gives "fs" and 24, "\b" gives no
        // parameter. A "-" without digits is no number, so the position goes back and the "-" is
        // read as text.
        std::optional<int> parameter;
        const std::size_t numberStart = fPos;
        if (fPos < fText.size() && fText[fPos] == '-')
            ++fPos;
        while (fPos < fText.size() && std::isdigit(static_cast<unsigned char>(fText[fPos])))
            ++fPos;
        if (fPos > numberStart && !(fPos == numberStart + 1 && fText[numberStart] == '-'))
            parameter = std::stoi(std::string(fText.substr(numberStart, fPos - numberStart)));
        else
            fPos = numberStart;
        if (fPos < fText.size() && fText[fPos] == ' ')
            ++fPos; // the delimiting blank belongs to the control word
        ReadWord(word, parameter);
    }

    void ReadSymbol(char c)
    {
        switch (c) {
        case '\'': {
            // An escape cut off by the end of the source yields nothing.
            if (fPos + 2 > fText.size())
                return;
            const std::string hex(fText.substr(fPos, 2));
            fPos += 2;
            char* end = nullptr;
            const long value = std::strtol(hex.c_str(), &end, 16);
            if (end != hex.c_str() + 2)
                return;
            // Checked after both digits are consumed, so the whole "\'hh" counts as one fallback
            // character and no digit leaks into the text.
            if (SkipsFallback())
                return;
            AddText(Cp1250ToUtf8(std::string(1, static_cast<char>(value))));
            return;
        }
        case '*':
            // Marks a group that may be ignored if unknown. Changing only the Text destination
            // keeps a table that is already being read from being lost.
            if (State().destination == Destination::Text)
                State().destination = Destination::Skip;
            return;
        case '~':
            AddText("\u00a0");
            return;
        case '-':
            return; // optional hyphen
        case '_':
            AddText("\u2011");
            return;
        case '\r':
        case '\n':
            Paragraph();
            return;
        default:
            AddByte(c); // \\ \{ \} and any other symbol stand for themselves
        }
    }

    void ReadWord(std::string_view word, std::optional<int> parameter)
    {
        // A missing parameter counts as 1, so "\b" switches bold on and "\b0" switches it off.
        const int value = parameter.value_or(1);
        RtfGroupState& state = State();
        // The table words are tested before the current destination, so a table announced after
        // "\*" is still read although the group was just set to Skip.
        if (word == "fonttbl") {
            state.destination = Destination::FontTable;
        } else if (word == "colortbl") {
            state.destination = Destination::ColourTable;
            fColours.clear();
            fColour = QColor(0, 0, 0);
            fColourSet = false;
        } else if (IsSkippedDestination(word)) {
            state.destination = Destination::Skip;
        } else if (state.destination == Destination::FontTable) {
            if (word == "f") {
                FlushText();
                fFontNumber = value;
                fFontName.clear();
            }
        } else if (state.destination == Destination::ColourTable) {
            // Remembers that the entry named a colour. In "{\colortbl ;\red255\green0\blue0;}"
            // entry 0 names none and is stored empty, and entry 1 is red.
            fColourSet = true;
            if (word == "red")
                fColour.setRed(value);
            else if (word == "green")
                fColour.setGreen(value);
            else if (word == "blue")
                fColour.setBlue(value);
        } else if (state.destination == Destination::Skip) {
            return;
        } else if (word == "par") {
            Paragraph();
        } else if (word == "line") {
            // Qt's line separator breaks the line without starting a new paragraph.
            AddText("\u2028");
        } else if (word == "tab") {
            AddText("\t");
        } else if (word == "u") {
            AddUnicode(value);
        } else if (word == "uc") {
            state.unicodeSkip = std::max(0, value);
        } else if (word == "pard" || word == "ql") {
            SetAlignment(Qt::AlignLeft);
        } else if (word == "qj") {
            SetAlignment(Qt::AlignJustify);
        } else if (word == "qc") {
            SetAlignment(Qt::AlignHCenter);
        } else if (word == "qr") {
            SetAlignment(Qt::AlignRight);
        } else {
            SetCharacterFormat(word, parameter);
        }
    }

    void SetCharacterFormat(std::string_view word, std::optional<int> parameter)
    {
        const int value = parameter.value_or(1);
        // Text read so far must be inserted with the old format before the format changes.
        FlushText();
        QTextCharFormat& format = State().format;
        if (word == "plain") {
            format = QTextCharFormat();
            format.setFont(fDocument.defaultFont());
            // "\deff" normally comes before the font table, so only its number is kept and the
            // name is looked up here, when it is needed.
            if (fFonts.count(fDefaultFont))
                format.setFontFamilies({fFonts[fDefaultFont]});
        } else if (word == "b") {
            format.setFontWeight(value ? QFont::Bold : QFont::Normal);
        } else if (word == "i") {
            format.setFontItalic(value != 0);
        } else if (word == "ul") {
            format.setFontUnderline(value != 0);
        } else if (word == "ulnone") {
            format.setFontUnderline(false);
        } else if (word == "strike") {
            format.setFontStrikeOut(value != 0);
        } else if (word == "f") {
            const auto font = fFonts.find(value);
            // An unknown font number leaves the family unchanged.
            if (font != fFonts.end())
                format.setFontFamilies({font->second});
        } else if (word == "fs") {
            // Sizes come in half points: "\fs24" is 12 pt.
            if (value > 0)
                format.setFontPointSize(value / 2.0);
        } else if (word == "cf") {
            // Entry 0 is the automatic colour.
            if (value > 0 && value < static_cast<int>(fColours.size()) && fColours[value])
                format.setForeground(*fColours[value]);
            else
                format.clearForeground();
        } else if (word == "deff") {
            fDefaultFont = value;
        }
    }

    // A "\'hh" or text right after "\uN" stands in for the Unicode character.
    bool SkipsFallback()
    {
        if (fFallbackLeft > 0) {
            --fFallbackLeft;
            return true;
        }
        return false;
    }

    void AddUnicode(int value)
    {
        const char16_t unit = static_cast<char16_t>(value < 0 ? value + 65536 : value);
        if (unit >= 0xD800 && unit < 0xDC00) {
            fHighSurrogate = unit;
        } else {
            QString text;
            if (fHighSurrogate && unit >= 0xDC00 && unit < 0xE000)
                text += QChar(fHighSurrogate);
            text += QChar(unit);
            fHighSurrogate = 0;
            AddText(text.toStdString());
        }
        fFallbackLeft = State().unicodeSkip;
    }

    void AddByte(char c)
    {
        // The fallback is counted before the destination is looked at, so a skipped character
        // reaches neither the text nor a table.
        if (SkipsFallback())
            return;
        if (State().destination == Destination::Skip)
            return;
        if (State().destination == Destination::FontTable) {
            if (c == ';')
                FinishFont();
            else
                fFontName += c;
            return;
        }
        if (State().destination == Destination::ColourTable) {
            if (c == ';') {
                fColours.push_back(fColourSet ? std::optional<QColor>(fColour) : std::nullopt);
                fColour = QColor(0, 0, 0);
                fColourSet = false;
            }
            // Characters other than ";" mean nothing in a colour table and are dropped.
            return;
        }
        fPending += c;
    }

    // For text that is already decoded. Unlike AddByte it does not count fallbacks, so AddUnicode
    // can use it for the character itself; in skipped groups and colour tables the text is
    // dropped.
    void AddText(const std::string& utf8)
    {
        const Destination destination = State().destination;
        if (destination == Destination::Text)
            fPending += utf8;
        else if (destination == Destination::FontTable)
            fFontName += utf8;
    }

    void FinishFont()
    {
        // Trims blanks and stray ";" from the name. An entry without a number or a name is not
        // stored, and both fields are cleared for the next one.
        std::string name = fFontName;
        while (!name.empty() && (name.back() == ' ' || name.back() == ';'))
            name.pop_back();
        while (!name.empty() && name.front() == ' ')
            name.erase(0, 1);
        if (fFontNumber && !name.empty())
            fFonts[*fFontNumber] = QString::fromStdString(name);
        fFontNumber.reset();
        fFontName.clear();
    }

    void FlushText()
    {
        // Returning here leaves a pending paragraph mark pending; formatting alone must not open a
        // new paragraph.
        if (fPending.empty())
            return;
        StartParagraphIfPending();
        fCursor.insertText(QString::fromUtf8(fPending.data(), static_cast<qsizetype>(fPending.size())),
                           State().format);
        fPending.clear();
        // Kept outside the group states, because the state holding this alignment may be popped
        // before Finish needs it.
        fLastAlignment = State().alignment;
    }

    void SetAlignment(Qt::Alignment alignment)
    {
        FlushText();
        State().alignment = alignment;
        fLastAlignment = alignment;
    }

    // A paragraph takes the alignment in effect at its mark. The mark is kept until
    // more follows, so the closing mark of the last paragraph adds no empty one.
    void Paragraph()
    {
        FlushText();
        // Opens the paragraph of an earlier mark that had no text after it. In "a\par\par b\par"
        // the second mark makes the empty paragraph, and the last one stays pending, so the result
        // is "a", an empty line and "b".
        StartParagraphIfPending();
        // A block's length includes its separator, so 1 means no text.
        if (fCursor.block().length() <= 1)
            fCursor.setBlockCharFormat(State().format); // an empty line keeps its size
        SetBlockAlignment(State().alignment);
        fParagraphPending = true;
    }

    void StartParagraphIfPending()
    {
        if (!fParagraphPending)
            return;
        QTextBlockFormat block;
        block.setAlignment(State().alignment);
        fCursor.insertBlock(block, State().format);
        fParagraphPending = false;
    }

    void SetBlockAlignment(Qt::Alignment alignment)
    {
        // Starts from the block's present format, so its other properties are kept.
        QTextBlockFormat block = fCursor.blockFormat();
        block.setAlignment(alignment);
        fCursor.setBlockFormat(block);
    }

    // The last paragraph without a mark keeps the alignment last set inside the text.
    void Finish()
    {
        FlushText();
        // With a mark still pending, the last paragraph already got its alignment in Paragraph.
        if (!fParagraphPending)
            SetBlockAlignment(fLastAlignment);
    }

    QTextDocument& fDocument;
    // A view, not a copy: the source must outlive the reader.
    std::string_view fText;
    std::size_t fPos = 0;
    QTextCursor fCursor;
    std::vector<RtfGroupState> fStates;
    std::string fPending;
    std::map<int, QString> fFonts;
    int fDefaultFont = 0;
    // Set while a font table entry is open.
    std::optional<int> fFontNumber;
    std::string fFontName;
    // An empty entry stands for the automatic colour.
    std::vector<std::optional<QColor>> fColours;
    QColor fColour;
    bool fColourSet = false;
    int fFallbackLeft = 0;
    char16_t fHighSurrogate = 0;
    bool fParagraphPending = false;
    Qt::Alignment fLastAlignment = Qt::AlignLeft;
};

} // namespace

bool IsRichText(std::string_view text)
{
    // The comparison is safe for short or blank input: substr at the very end gives an empty view,
    // which does not match.
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    return text.substr(start, 5) == "{\\rtf";
}

void LoadRichText(QTextDocument& document, std::string_view text)
{
    document.clear();
    if (!IsRichText(text)) {
        document.setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        return;
    }
    // Starts at the opening brace, past leading blanks; IsRichText has made sure there is one. Its
    // group is therefore the second state on the stack, and closing it ends the reading.
    RtfReader reader(document, text.substr(text.find('{')));
    reader.Read();
}

} // namespace kastro::rtf
