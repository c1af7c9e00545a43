#pragma once
// Splits script text into tokens. Include directives ({$I name}, {$INCLUDE name})
// are resolved here through the need-file callback, so the parser sees one stream;
// every token keeps the file, row and column it came from.
#include "scripting/engine/source.h"

#include <functional>
#include <string>
#include <vector>

namespace kastro::script {

enum class Tok {
    End, Ident, Int, Float, String,
    Plus, Minus, Star, Slash, Eq, NotEq, Less, LessEq, Greater, GreaterEq,
    LParen, RParen, LBracket, RBracket, Dot, DotDot, Comma, Colon, Semi, Assign, Caret, At,
    // keywords
    And, Array, As, Begin, Case, Class, Const, Constructor, Destructor, Div, Do, Downto, Else, EndKw,
    Except, Exit_, File, Finally, For, Forward, Function, Goto, If, In, Is, Label, Mod, Nil, Not,
    Of, Or, Out, Procedure, Program, Property, Raise, Record, Repeat, Set, Shl, Shr, String_, Then,
    To, Try, Type, Unit, Until, Uses, Var, While, With, Xor,
};

struct Token {
    Tok kind = Tok::End;
    std::string text;      // identifier as written, string literal's value
    long double number = 0; // Float value
    unsigned long long integer = 0;
    SourcePos pos;
};

// Resolves an include: given the including file and the name as written, sets
// `resolved` (the name messages use) and `text`; false when there is no such file.
using NeedFile = std::function<bool(const std::string& including, const std::string& name,
                                    std::string& resolved, std::string& text)>;

class Lexer {
public:
    // Tokens of `text` (named `fileName`); errors (unterminated strings, bad
    // includes) go to `messages`. `files` collects every file name, index = SourcePos::file.
    static std::vector<Token> Tokenize(const std::string& text, const std::string& fileName,
                                       const NeedFile& needFile, std::vector<std::string>& files,
                                       std::vector<CompilerMessage>& messages);
};

const char* TokenText(Tok kind);

} // namespace kastro::script
