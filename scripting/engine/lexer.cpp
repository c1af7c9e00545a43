/*
 * Turns Pascal-style script text into one flat list of tokens. Tokenize starts a FileLexer on the
 * main text, which alternates between skipping blanks and comments and reading one token. An
 * include directive is found while skipping comments and runs a nested FileLexer that appends to
 * the same token, file and message lists, so the included tokens land where the directive stood.
 * Errors are gathered as messages and lexing mostly carries on, but a failed include stops the
 * including file too. An end token closes the list.
 */
#include "scripting/engine/lexer.h"

#include "foundation/textcase.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace kastro::script {
namespace {

// The main file counts towards this limit, as the stack starts with its name, so 15 includes can
// be open inside each other.
constexpr int kMaxIncludeDepth = 16;

// Keys are in upper case and LexToken looks words up in upper case, which makes keywords
// case-insensitive. The map is built once, on the first call.
const std::unordered_map<std::string, Tok>& Keywords()
{
    static const std::unordered_map<std::string, Tok> words = {
        {"AND", Tok::And}, {"ARRAY", Tok::Array}, {"AS", Tok::As}, {"BEGIN", Tok::Begin},
        {"CASE", Tok::Case}, {"CLASS", Tok::Class}, {"CONST", Tok::Const},
        {"CONSTRUCTOR", Tok::Constructor}, {"DESTRUCTOR", Tok::Destructor}, {"DIV", Tok::Div},
        {"DO", Tok::Do}, {"DOWNTO", Tok::Downto}, {"ELSE", Tok::Else}, {"END", Tok::EndKw},
        {"EXCEPT", Tok::Except}, {"FILE", Tok::File}, {"FINALLY", Tok::Finally}, {"FOR", Tok::For},
        {"FORWARD", Tok::Forward}, {"FUNCTION", Tok::Function}, {"GOTO", Tok::Goto}, {"IF", Tok::If},
        {"IN", Tok::In}, {"IS", Tok::Is}, {"LABEL", Tok::Label}, {"MOD", Tok::Mod}, {"NIL", Tok::Nil},
        {"NOT", Tok::Not}, {"OF", Tok::Of}, {"OR", Tok::Or}, {"OUT", Tok::Out},
        {"PROCEDURE", Tok::Procedure}, {"PROGRAM", Tok::Program}, {"PROPERTY", Tok::Property},
        {"RAISE", Tok::Raise}, {"RECORD", Tok::Record}, {"REPEAT", Tok::Repeat}, {"SET", Tok::Set},
        {"SHL", Tok::Shl}, {"SHR", Tok::Shr}, {"STRING", Tok::String_}, {"THEN", Tok::Then},
        {"TO", Tok::To}, {"TRY", Tok::Try}, {"TYPE", Tok::Type}, {"UNIT", Tok::Unit},
        {"UNTIL", Tok::Until}, {"USES", Tok::Uses}, {"VAR", Tok::Var}, {"WHILE", Tok::While},
        {"WITH", Tok::With}, {"XOR", Tok::Xor},
    };
    return words;
}

// The cast matters: a plain char above 127 may be negative, which the ctype functions do not
// accept.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Lexes a single file. It holds references to the text and the shared lists, so these must outlive
// it, while the reading position, row and stop flag belong to this file alone.
class FileLexer {
public:
    FileLexer(const std::string& text, int file, const NeedFile& needFile,
              std::vector<std::string>& files, std::vector<CompilerMessage>& messages,
              std::vector<std::string>& includeStack, std::vector<Token>& out)
        : text_(text), file_(file), needFile_(needFile), files_(files), messages_(messages),
          stack_(includeStack), out_(out)
    {
    }

    void Run()
    {
        // The end is tested after skipping, because trailing blanks can reach the end of the text
        // and a directive inside a comment can set stopped_.
        while (true) {
            SkipBlanksAndComments();
            if (stopped_ || i_ >= text_.size())
                return;
            LexToken();
        }
    }

private:
    SourcePos Here() const
    {
        // The offset counts from 0, while row and column count from 1. The column is a count of
        // bytes since the line began.
        return {static_cast<std::uint32_t>(i_), row_, static_cast<std::int32_t>(i_ - lineStart_) + 1, file_};
    }

    void Error(const SourcePos& at, const std::string& text)
    {
        messages_.push_back({MessageKind::Error, text, at.offset, at.row, at.col, files_[file_]});
    }

    // Moves one character and keeps the row and line start in step. Code that may cross a line
    // break has to come through here; elsewhere i_ is moved directly because the characters passed
    // cannot be a line break.
    void Advance()
    {
        if (text_[i_] == '\n') {
            ++row_;
            lineStart_ = i_ + 1;
        }
        ++i_;
    }

    void SkipBlanksAndComments()
    {
        while (i_ < text_.size() && !stopped_) {
            const char c = text_[i_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
                Advance();
            } else if (c == '/' && Peek(1) == '/') {
                // Stops in front of the line break, so that the next turn of the loop passes it
                // through Advance and counts the row.
                while (i_ < text_.size() && text_[i_] != '\n')
                    ++i_;
            } else if (c == '{') {
                // Remembered before scanning, so that an unterminated comment is reported where it
                // opens and not at the end of the file.
                const SourcePos at = Here();
                const std::size_t start = i_ + 1;
                while (i_ < text_.size() && text_[i_] != '}')
                    Advance();
                if (i_ >= text_.size()) {
                    Error(at, "Unterminated comment");
                    return;
                }
                const std::string body = text_.substr(start, i_ - start);
                // Steps past the closing brace before the directive runs. The first closing brace
                // ends the comment, so comments of this form do not nest.
                Advance();
                if (!body.empty() && body[0] == '$')
                    Directive(body.substr(1), at);
            } else if (c == '(' && Peek(1) == '*') {
                const SourcePos at = Here();
                // Skips both opening characters at once, so the star cannot serve as the closing
                // one too: "(*)" is still an open comment.
                i_ += 2;
                while (i_ < text_.size() && !(text_[i_] == '*' && Peek(1) == ')'))
                    Advance();
                if (i_ >= text_.size()) {
                    Error(at, "Unterminated comment");
                    return;
                }
                i_ += 2;
            } else {
                return;
            }
        }
    }

    // Gives a zero character past the end, which lets callers look ahead without a bounds check of
    // their own.
    char Peek(std::size_t ahead) const { return i_ + ahead < text_.size() ? text_[i_ + ahead] : '\0'; }

    // Takes the comment's text after the dollar sign. For "I 'defs.inc'" the word is I, and the
    // name is trimmed and loses its quotes.
    void Directive(const std::string& body, const SourcePos& at)
    {
        std::size_t n = 0;
        while (n < body.size() && IsIdentChar(body[n]))
            ++n;
        const std::string word = UpperUtf8(body.substr(0, n));
        if (word != "I" && word != "INCLUDE")
            return; // other switches have no meaning here
        std::string name(TrimSpaces(body.substr(n)));
        if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'')
            name = name.substr(1, name.size() - 2);
        if (name.empty()) {
            Error(at, "Include file name expected");
            return;
        }
        Include(name, at);
    }

    void Include(const std::string& name, const SourcePos& at)
    {
        // Starts as the name as written, so that name remains in messages if the callback does not
        // set another.
        std::string resolved = name;
        std::string text;
        // An empty callback counts as a file not found, since calling an empty std::function would
        // throw.
        if (!needFile_ || !needFile_(files_[file_], name, resolved, text)) {
            Error(at, "Unable to find file '" + name + "'");
            stopped_ = true;
            return;
        }
        const auto same = [&](const std::string& other) { return SameTextUtf8(other, resolved); };
        // Compares resolved names, so two spellings that resolve to the same file are caught. This
        // is why the file is fetched before the check.
        if (std::any_of(stack_.begin(), stack_.end(), same)) {
            Error(at, "Recursive include of file '" + resolved + "'");
            stopped_ = true;
            return;
        }
        if (static_cast<int>(stack_.size()) >= kMaxIncludeDepth) {
            Error(at, "Too many nested include files");
            stopped_ = true;
            return;
        }
        files_.push_back(resolved);
        stack_.push_back(resolved);
        const std::size_t errorsBefore = CountErrors();
        // The index is that of the name just added. A file included twice gets two entries in
        // files_, while stack_ holds just the files open at the moment.
        FileLexer inner(text, static_cast<int>(files_.size()) - 1, needFile_, files_, messages_, stack_, out_);
        inner.Run();
        stack_.pop_back();
        // Only errors added by the inner file matter here; messages that were there before, and
        // those of other kinds, do not stop the including file.
        if (CountErrors() != errorsBefore)
            stopped_ = true;
    }

    std::size_t CountErrors() const
    {
        return static_cast<std::size_t>(std::count_if(messages_.begin(), messages_.end(),
            [](const CompilerMessage& m) { return m.kind == MessageKind::Error; }));
    }

    void Push(Tok kind, const SourcePos& at, std::string text = {})
    {
        Token t;
        t.kind = kind;
        t.pos = at;
        t.text = std::move(text);
        out_.push_back(std::move(t));
    }

    // Reads exactly one token or reports one error, and must be called on a character that is
    // neither blank nor past the end. A keyword's token keeps its spelling in text as well.
    void LexToken()
    {
        const SourcePos at = Here();
        const char c = text_[i_];
        if (IsIdentStart(c)) {
            const std::size_t start = i_;
            while (i_ < text_.size() && IsIdentChar(text_[i_]))
                ++i_;
            std::string word = text_.substr(start, i_ - start);
            const auto kw = Keywords().find(UpperUtf8(word));
            Push(kw == Keywords().end() ? Tok::Ident : kw->second, at, std::move(word));
            return;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '$' || c == '%' || c == '&') {
            Number(at);
            return;
        }
        if (c == '\'' || c == '#') {
            StringLiteral(at);
            return;
        }
        struct Symbol { const char* text; Tok kind; };
        // The first match wins, so two-character symbols must stay ahead of their one-character
        // beginnings; otherwise ":=" would come out as a colon and an equals sign. "(." and ".)"
        // are other spellings of the square brackets.
        static const Symbol symbols[] = {
            {":=", Tok::Assign}, {"<>", Tok::NotEq}, {"<=", Tok::LessEq}, {">=", Tok::GreaterEq},
            {"..", Tok::DotDot}, {"(.", Tok::LBracket}, {".)", Tok::RBracket},
            {"+", Tok::Plus}, {"-", Tok::Minus}, {"*", Tok::Star}, {"/", Tok::Slash}, {"=", Tok::Eq},
            {"<", Tok::Less}, {">", Tok::Greater}, {"(", Tok::LParen}, {")", Tok::RParen},
            {"[", Tok::LBracket}, {"]", Tok::RBracket}, {".", Tok::Dot}, {",", Tok::Comma},
            {":", Tok::Colon}, {";", Tok::Semi}, {"^", Tok::Caret}, {"@", Tok::At},
        };
        for (const Symbol& s : symbols) {
            const std::size_t len = std::char_traits<char>::length(s.text);
            if (text_.compare(i_, len, s.text) == 0) {
                i_ += len;
                Push(s.kind, at);
                return;
            }
        }
        Error(at, std::string("Invalid character '") + c + "'");
        ++i_;
    }

    void Number(const SourcePos& at)
    {
        const char c = text_[i_];
        if (c == '$' || c == '%' || c == '&') {
            const int base = c == '$' ? 16 : c == '%' ? 2 : 8;
            ++i_;
            const std::size_t start = i_;
            unsigned long long value = 0;
            bool overflow = false;
            while (i_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[i_]))) {
                const int digit = std::isdigit(static_cast<unsigned char>(text_[i_]))
                    ? text_[i_] - '0' : std::toupper(static_cast<unsigned char>(text_[i_])) - 'A' + 10;
                // A digit too large for the base ends the number and is left for the next token:
                // "%102" reads as 2, followed by 2.
                if (digit >= base)
                    break;
                // Tests before multiplying whether value * base + digit would pass the 64-bit
                // maximum. For 1 followed by 16 hexadecimal zeros, value is already above the
                // maximum divided by 16 when the last zero arrives.
                if (value > (~0ULL - digit) / base)
                    overflow = true;
                value = value * base + digit;
                ++i_;
            }
            // The error does not drop the token; an Int is still added, so the parser finds a
            // number in its place.
            if (i_ == start || overflow)
                Error(at, "Invalid number");
            Token t;
            t.kind = Tok::Int;
            t.integer = value;
            t.pos = at;
            out_.push_back(std::move(t));
            return;
        }
        const std::size_t start = i_;
        while (i_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i_])))
            ++i_;
        bool isFloat = false;
        // A dot belongs to the number only with a digit behind it, so "1..5" gives 1, the range
        // symbol and 5.
        if (Peek(0) == '.' && std::isdigit(static_cast<unsigned char>(Peek(1)))) {
            isFloat = true;
            ++i_;
            while (i_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i_])))
                ++i_;
        }
        if (Peek(0) == 'e' || Peek(0) == 'E') {
            std::size_t j = i_ + 1;
            if (j < text_.size() && (text_[j] == '+' || text_[j] == '-'))
                ++j;
            // The exponent is taken only when a digit follows the letter and its optional sign.
            // Otherwise i_ stays on the letter, and "1e" becomes the number 1 and the identifier
            // e.
            if (j < text_.size() && std::isdigit(static_cast<unsigned char>(text_[j]))) {
                isFloat = true;
                i_ = j;
                while (i_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i_])))
                    ++i_;
            }
        }
        const std::string digits = text_.substr(start, i_ - start);
        Token t;
        t.pos = at;
        if (isFloat) {
            t.kind = Tok::Float;
            std::from_chars(digits.data(), digits.data() + digits.size(), t.number); // never the locale's separator
        } else {
            // strtoull sets errno on overflow but does not clear it on success, so an older value
            // would be mistaken for an overflow.
            errno = 0;
            t.integer = std::strtoull(digits.c_str(), nullptr, 10);
            if (errno == ERANGE) {
                t.kind = Tok::Float; // too large for any integer type: the reference reads it as a float
                std::from_chars(digits.data(), digits.data() + digits.size(), t.number);
            } else {
                t.kind = Tok::Int;
            }
        }
        out_.push_back(std::move(t));
    }

    // Joins quoted pieces and character codes that touch into a single token: 'ab'#13'cd' is one
    // string of five characters. On an error it returns without adding a token.
    void StringLiteral(const SourcePos& at)
    {
        std::string value;
        int pieces = 0;
        while (i_ < text_.size() && (text_[i_] == '\'' || text_[i_] == '#')) {
            if (text_[i_] == '#') {
                ++i_;
                const std::size_t start = i_;
                unsigned long code = 0;
                if (Peek(0) == '$') {
                    ++i_;
                    while (i_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[i_])))
                        ++i_;
                    code = std::strtoul(text_.substr(start + 1, i_ - start - 1).c_str(), nullptr, 16);
                } else {
                    while (i_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i_])))
                        ++i_;
                    code = std::strtoul(text_.substr(start, i_ - start).c_str(), nullptr, 10);
                }
                if (i_ == start) {
                    Error(at, "Invalid character code");
                    return;
                }
                if (code < 256)
                    value += static_cast<char>(code);
                else
                    value += "?"; // a byte-sized Char holds no larger code
            } else {
                ++i_;
                while (true) {
                    // A literal cannot run over a line end. The line break is left unread, so that
                    // Advance can count it.
                    if (i_ >= text_.size() || text_[i_] == '\n' || text_[i_] == '\r') {
                        Error(at, "Unterminated string");
                        return;
                    }
                    if (text_[i_] == '\'') {
                        // Two quotes in a row stand for one inside the literal: 'it''s' has the
                        // value it's.
                        if (Peek(1) == '\'') {
                            value += '\'';
                            i_ += 2;
                            continue;
                        }
                        ++i_;
                        break;
                    }
                    value += text_[i_++];
                }
            }
            ++pieces;
        }
        Token t;
        t.kind = Tok::String;
        t.text = std::move(value);
        t.pos = at;
        out_.push_back(std::move(t));
    }

    const std::string& text_;
    int file_;
    const NeedFile& needFile_;
    std::vector<std::string>& files_;
    std::vector<CompilerMessage>& messages_;
    std::vector<std::string>& stack_;
    std::vector<Token>& out_;
    std::size_t i_ = 0;
    std::size_t lineStart_ = 0;
    std::int32_t row_ = 1;
    bool stopped_ = false;
};

} // namespace

// Adds to files and messages without clearing them; the main file's index is wherever its name
// lands in files.
std::vector<Token> Lexer::Tokenize(const std::string& text, const std::string& fileName,
                                   const NeedFile& needFile, std::vector<std::string>& files,
                                   std::vector<CompilerMessage>& messages)
{
    std::vector<Token> out;
    files.push_back(fileName);
    std::vector<std::string> stack{fileName};
    FileLexer(text, static_cast<int>(files.size()) - 1, needFile, files, messages, stack, out).Run();
    Token end;
    end.kind = Tok::End;
    // The end token borrows the position of the last token, which gives an error at the end of the
    // input a place to point to. With no tokens it points to row 1, column 1 of file 0.
    end.pos = out.empty() ? SourcePos{0, 1, 1, 0} : out.back().pos;
    out.push_back(end);
    return out;
}

const char* TokenText(Tok kind)
{
    switch (kind) {
    case Tok::End: return "end of file";
    case Tok::Ident: return "identifier";
    case Tok::Int: case Tok::Float: return "number";
    case Tok::String: return "string";
    case Tok::Semi: return "';'";
    case Tok::Colon: return "':'";
    case Tok::Comma: return "','";
    case Tok::Dot: return "'.'";
    case Tok::DotDot: return "'..'";
    case Tok::Assign: return "':='";
    case Tok::Eq: return "'='";
    case Tok::LParen: return "'('";
    case Tok::RParen: return "')'";
    case Tok::LBracket: return "'['";
    case Tok::RBracket: return "']'";
    case Tok::Begin: return "'BEGIN'";
    case Tok::EndKw: return "'END'";
    case Tok::Do: return "'DO'";
    case Tok::Of: return "'OF'";
    case Tok::Then: return "'THEN'";
    case Tok::To: return "'TO'";
    case Tok::Until: return "'UNTIL'";
    case Tok::Except: return "'EXCEPT'";
    default: return "symbol";
    }
}

} // namespace kastro::script
