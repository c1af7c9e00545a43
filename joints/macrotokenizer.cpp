/*
 * Splits macro text into highlighter tokens, one line at a time, and maps token kinds to display
 * attributes. SetLine keeps a view of the line, and Next starts a token at run_, then either
 * continues an open comment or picks a scanner by the first character; the scanner sets tokenId_
 * and moves run_ past the token. The range state outlives the line, so lines must come in order or
 * get their range through SetRange first. The viewed text must stay alive while its tokens are
 * read.
 */
#include "joints/macrotokenizer.h"

#include "foundation/paths.h"

#include <algorithm>

namespace kastro {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsLetter(c) || IsDigit(c); }

// Bytes of the UTF-8 character that starts with this byte (1 for a stray byte).
size_t CharLength(unsigned char lead)
{
    // The tests run from the highest lead byte down, so each needs only a lower bound.
    // Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up count as single characters.
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// Expects the token already in upper case. Empty words are skipped because every string starts
// with an empty one, which would make each identifier match.
bool BeginsWithAny(const std::vector<std::string>& words, std::string_view upper)
{
    return std::any_of(words.begin(), words.end(),
                       [&](const std::string& w) { return !w.empty() && upper.starts_with(w); });
}

// Upper case lets the lists be compared with an upper-cased token; the sorting is what IsKeyword's
// binary search relies on.
std::vector<std::string> SortedUpper(const std::vector<std::string>& words)
{
    std::vector<std::string> sorted;
    sorted.reserve(words.size());
    for (const auto& w : words)
        sorted.push_back(UpperAscii(w));
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

} // namespace

TSynKMacroSyn::TSynKMacroSyn()
{
    // The rows must stand in the order of AttributeIndex, since the loop below copies them by
    // position: "ReservedWord" is KeyAttr, "ReservedWord2" ObjAttr, and so on to ParamAttr.
    const struct {
        const char* storage;
        const char* display;
        int style;
    } registered[AttributeCount] = {
        {"Comment", "Comment", THighlightAttribute::Italic},
        {"Identifier", "Identifier", 0},
        {"Section", "Section", THighlightAttribute::Bold},
        {"ReservedWord", "Reserved Word", THighlightAttribute::Bold},
        {"ReservedWord2", "Reserved Word2", THighlightAttribute::Bold},
        {"ReservedWord3", "Reserved Word3", THighlightAttribute::Bold},
        {"ReservedWord4", "Reserved Word4", THighlightAttribute::Bold},
        {"ReservedWord5", "Reserved Word5", 0},
        {"Number", "Number", 0},
        {"Space", "Space", 0},
        {"String", "String", 0},
        {"Symbol", "Symbol", 0},
    };
    for (int i = 0; i < AttributeCount; ++i)
        attributes_[i] = {registered[i].storage, registered[i].display, ColorNone, ColorNone, registered[i].style};
}

const THighlightAttribute* TSynKMacroSyn::AttributeOfKind(int kind) const
{
    // Indexed by TtkTokenKind, so a new kind needs an entry at its own position. The -1 belongs to
    // tkNull, and tkUnknown shares the symbol attribute.
    static constexpr int attributeOf[TokenKindCount] = {
        CommentAttr, SectionAttr, IdentifierAttr, KeyAttr, -1, NumberAttr, SpaceAttr,
        StringAttr, SymbolAttr, SymbolAttr, ObjAttr, XAttr, YAttr, ParamAttr};
    if (kind < 0 || kind >= TokenKindCount || attributeOf[kind] < 0)
        return nullptr;
    return &attributes_[attributeOf[kind]];
}

const THighlightAttribute* TSynKMacroSyn::GetDefaultAttribute(int index) const
{
    static constexpr int byIndex[] = {CommentAttr, IdentifierAttr, KeyAttr, StringAttr, SpaceAttr, SymbolAttr};
    return index >= 0 && index < 6 ? &attributes_[byIndex[index]] : nullptr;
}

void TSynKMacroSyn::SetKeyWords(const std::vector<std::string>& words) { fKeyWords = SortedUpper(words); Changed(); }
void TSynKMacroSyn::SetObjWords(const std::vector<std::string>& words) { fObjWords = SortedUpper(words); Changed(); }
void TSynKMacroSyn::SetXWords(const std::vector<std::string>& words) { fXWords = SortedUpper(words); Changed(); }
void TSynKMacroSyn::SetYWords(const std::vector<std::string>& words) { fYWords = SortedUpper(words); Changed(); }

bool TSynKMacroSyn::IsKeyword(std::string_view token) const
{
    const std::string upper = UpperAscii(token);
    // The empty check matters because a key word list may hold an empty entry, as the macro
    // editor's does.
    return !upper.empty() && std::binary_search(fKeyWords.begin(), fKeyWords.end(), upper);
}
bool TSynKMacroSyn::IsObjword(std::string_view token) const { return BeginsWithAny(fObjWords, UpperAscii(token)); }
bool TSynKMacroSyn::IsXword(std::string_view token) const { return BeginsWithAny(fXWords, UpperAscii(token)); }
bool TSynKMacroSyn::IsYword(std::string_view token) const { return BeginsWithAny(fYWords, UpperAscii(token)); }

void TSynKMacroSyn::Changed() const
{
    if (onChange_)
        onChange_();
}

void TSynKMacroSyn::SetLine(std::string_view line)
{
    // Only the view is stored, and fRange is left alone so that a comment from the previous line
    // goes on.
    line_ = line;
    run_ = 0;
    Next();
}

void TSynKMacroSyn::Next()
{
    tokenPos_ = run_;
    const char c = At(run_);
    // Line ends go to ScanCharacter even inside a comment, so they give their usual tkNull or
    // tkSpace token while the range stays open for the next line.
    const bool lineEnd = run_ >= line_.size() || c == '\0' || c == '\n' || c == '\r';
    if (!lineEnd && (fRange == rsAnsi || fRange == rsPasStyle || fRange == rsCStyle))
        ScanRange();
    else
        ScanCharacter();
}

void TSynKMacroSyn::ScanRange()
{
    tokenId_ = tkComment;
    // No scanner here opens rsCStyle; that range can only come in through SetRange.
    ScanCommentUntil(fRange == rsAnsi ? "*)" : fRange == rsPasStyle ? "}" : "*/");
}

// Runs the comment to its closing text, which ends the range, or to the line's end,
// where the range stays for the next line.
void TSynKMacroSyn::ScanCommentUntil(std::string_view close)
{
    // The search starts at run_, which an opening comment has already moved past its own marker.
    // In "(*)" it therefore starts at the ")", and the star of the opener can't serve as part of
    // the closer.
    const size_t end = line_.find(close, run_);
    if (end == std::string_view::npos) {
        run_ = line_.size();
        return;
    }
    run_ = end + close.size();
    fRange = rsUnKnown;
}

void TSynKMacroSyn::ScanCharacter()
{
    if (run_ >= line_.size()) { // past the last character: the line's terminator
        tokenId_ = tkNull;
        // One past the size is what makes GetEol true. The walk has to stop there: after another
        // Next, tokenPos_ would lie beyond the view and GetToken's substr would throw.
        run_ = line_.size() + 1;
        return;
    }
    const char c = line_[run_];
    const char next = At(run_ + 1);
    switch (c) {
    // A zero byte inside the line is also tkNull, but run_ stays within the line's size, so GetEol
    // is still false and the walk can go on.
    case '\0':
        tokenId_ = tkNull;
        ++run_;
        return;
    case '\n':
        tokenId_ = tkSpace;
        ++run_;
        return;
    case '\r':
        tokenId_ = tkSpace;
        // A CR LF pair is one token; a lone CR is one as well.
        run_ += next == '\n' ? 2 : 1;
        return;
    case '#':
        // A character code such as #13 or #$0D is one string token; a second # starts the next
        // token.
        tokenId_ = tkString;
        ++run_;
        while (At(run_) == '$' || IsHexDigit(At(run_)))
            ++run_;
        return;
    case '$':
        tokenId_ = tkNumber;
        ++run_;
        while (IsHexDigit(At(run_)))
            ++run_;
        return;
    case '\'':
        ScanString();
        return;
    case '(':
        if (next == '*') {
            tokenId_ = tkComment;
            fRange = rsAnsi;
            run_ += 2;
            ScanCommentUntil("*)");
        } else {
            tokenId_ = tkSymbol;
            // "(." counts as one two-character symbol.
            run_ += next == '.' ? 2 : 1;
        }
        return;
    case '/':
        if (next == '/') {
            tokenId_ = tkComment;
            // This comment ends with the line, so fRange isn't touched.
            run_ = line_.size();
        } else {
            tokenId_ = tkSymbol;
            ++run_;
        }
        return;
    case ';':
        tokenId_ = tkSymbol;
        ++run_;
        return;
    case '[': {
        tokenId_ = tkSection;
        // A bracket opens a section token anywhere in the line, not just at its start; without a
        // closing bracket the token takes the rest of the line.
        const size_t close = line_.find(']', run_);
        run_ = close == std::string_view::npos ? line_.size() : close + 1;
        return;
    }
    case '{':
        tokenId_ = tkComment;
        fRange = rsPasStyle;
        ++run_;
        ScanCommentUntil("}");
        return;
    default:
        break;
    }
    if (static_cast<unsigned char>(c) <= ' ') {
        tokenId_ = tkSpace;
        // NUL, LF and CR end the run because the switch above gives them tokens of their own.
        while (run_ < line_.size() && static_cast<unsigned char>(line_[run_]) <= ' ' && line_[run_] != '\0' &&
               line_[run_] != '\n' && line_[run_] != '\r')
            ++run_;
    } else if (IsDigit(c)) {
        ScanNumber();
    } else if (IsLetter(c)) {
        ScanIdentifier();
    } else {
        ScanUnknown();
    }
}

void TSynKMacroSyn::ScanNumber()
{
    tokenId_ = tkNumber;
    bool hex = false;
    ++run_;
    for (;;) {
        const char c = At(run_);
        // Two dots in a row end the number, while a single dot belongs to it: "1..5" gives "1",
        // two unknown "." tokens and "5".
        if (c == '.' && At(run_ + 1) == '.')
            break;
        if (IsDigit(c) || c == '.' || c == 'e' || c == 'E' || (hex && IsHexDigit(c)))
            ++run_;
        else if (c == 'x') {
            // From here on the letters a to f count as digits, so "0x1F" is one token, whereas
            // "12AB" splits into the number "12" and the identifier "AB". A sign isn't accepted,
            // so "1E+5" becomes "1E", "+" and "5".
            hex = true;
            ++run_;
        } else
            break;
    }
}

void TSynKMacroSyn::ScanIdentifier()
{
    while (IsIdentChar(At(run_)))
        ++run_;
    const std::string_view token = line_.substr(tokenPos_, run_ - tokenPos_);
    // The order of the tests decides between overlapping lists. With the macro editor's words,
    // "IF" is a key word although it is an object word too, "GXY1" is an object word because GXY
    // is tried before the X word GX, and "GX1" is an X word.
    if (IsKeyword(token))
        tokenId_ = tkKey;
    else if (IsObjword(token))
        tokenId_ = TkObj;
    else if (IsXword(token))
        tokenId_ = TkX;
    else if (IsYword(token))
        tokenId_ = Tky;
    else if (UpperAscii(token).starts_with("PARAM"))
        tokenId_ = tkparam;
    else
        tokenId_ = tkIdentifier;
}

void TSynKMacroSyn::ScanString()
{
    tokenId_ = tkString;
    ++run_;
    while (run_ < line_.size()) {
        if (line_[run_] == '\'') {
            // In 'it''s' the first inner quote is followed by another, so both are stepped over
            // and the token runs to the last quote. An unclosed string stops at the line's end and
            // doesn't carry over.
            if (At(run_ + 1) != '\'') {
                ++run_;
                return;
            }
            ++run_; // a doubled quote stands inside the string
        }
        ++run_;
    }
}

// Any other character, one whole UTF-8 character long.
void TSynKMacroSyn::ScanUnknown()
{
    // Characters such as "=" and "+" also end up here and are shown with the symbol attribute.
    tokenId_ = tkUnknown;
    // The minimum keeps run_ inside the line when a multi-byte character is cut off at its end.
    run_ = std::min(line_.size(), run_ + CharLength(static_cast<unsigned char>(line_[run_])));
}

void ConfigureForMacroEditor(TSynKMacroSyn& h)
{
    h.SetKeyWords({"", "AUTOST", "IF", "MAXX", "MAXY", "MINX", "MINY", "OBJ1", "OBJ2", "PDISTANCE", "PMAXX",
                   "PMAXY", "PMINX", "PMINY"});
    h.SetObjWords({"AUTOON", "CONNECT", "GAA", "GB", "GCR", "GD", "GF", "GFE", "GH", "GK", "GN", "GP", "GR",
                   "GS", "GSD", "GSI", "GW", "GXY", "GZA", "IF", "J", "JX", "JY", "JZ", "LAM", "LSD",
                   "MAXDISTANCE", "MINDISTANCE", "PK", "PMT", "PMU", "PP", "PS", "RD", "RF", "RT", "SIDE"});
    h.SetXWords({"GX", "RX", "XDELTA"});
    h.SetYWords({"GY", "RY", "YDELTA"});
    h.IdentifierAttri().Foreground = RgbColor(128, 64, 64);
    h.KeyAttri().Foreground = RgbColor(0, 128, 128);
    // The constructor registers key and object words as bold; both are set back to plain here.
    h.KeyAttri().Style = 0;
    h.ObjAttri().Foreground = RgbColor(255, 128, 255);
    h.ObjAttri().Style = 0;
    h.XAttri().Foreground = RgbColor(255, 0, 0);
    h.XAttri().Style = THighlightAttribute::Bold;
    h.YAttri().Foreground = RgbColor(0, 255, 0);
    h.YAttri().Style = THighlightAttribute::Bold;
    h.ParamAttri().Foreground = RgbColor(0, 255, 64);
    h.StringAttri().Foreground = RgbColor(0, 255, 255);
    h.SymbolAttri().Foreground = SystemColor(SysColorMenuHighlight);
    h.SymbolAttri().Style = THighlightAttribute::Bold;
    // The word list setters have signalled already, but attributes changed through references
    // don't, so the colours need this last call.
    h.Changed();
}

} // namespace kastro
