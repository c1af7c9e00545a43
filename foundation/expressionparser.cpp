/*
 * Compiles formula texts into flat lists of records and runs them. A compile splits the lower-case
 * text into tokens, turns each into a word, rewrites signs and brackets, builds a tree, folds its
 * constant parts and links the rest into records that read the results of earlier records, so a
 * run is one pass from front to back. Words live in the parser's table, its name sources or the
 * shared built-in table, while literals and folded constants belong to the expression. Records
 * hold plain pointers to all of these, so words must outlive the expressions that use them.
 */
#include "foundation/expressionparser.h"

#include "foundation/expressionfunctions.h"
#include "foundation/messagetexts.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/systemconstants.h"
#include "foundation/textcase.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <typeinfo>

namespace kastro {

bool UnknownNameIsError = false;
bool CollectParseErrors = false;

namespace {

// Deeper nesting than any formula needs; it keeps the recursive build off the stack's end.
constexpr int kMaxNesting = 400;

// A message of the message table with its "%s" filled in.
std::string WithArgument(const std::string& message, const std::string& argument)
{
    std::string text = message;
    // Only the first "%s" is filled in, and the inserted text is not scanned again, so a "%s"
    // inside the argument stays as it is. A message without one is returned unchanged.
    if (const size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Lower case is enough, as the scanner is given text that has been through LowerAscii.
bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }
// A blank is part of a name, so "net load+1" starts with the one word "net load". For the same
// reason "a and b" is a single word, while "(a) and (b)" gives "and" as a token of its own.
bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == ' ' || c == '_' || c == '.' || c == '#'; }

// Null answers false, so Check can ask about the neighbour before the first token or after the
// last one without a test of its own.
bool Is(const TExprWord* w, TVarType type) { return w && w->VarType() == type; }
bool IsLeaf(const TExprWord* w) { return w && w->isVariable(); }
// typeid compares the exact type, so a class derived from TDoubleConstant does not count as a
// literal here.
bool IsNumberLiteral(const TExprWord* w) { return w && typeid(*w) == typeid(TDoubleConstant); }

// A larger number binds more loosely: ScanRight ends an argument at an operator whose number is
// equal or larger. A word that is no TFunction counts as 0.
int PrecOf(const TExprWord* w)
{
    const auto* f = dynamic_cast<const TFunction*>(w);
    return f ? f->OperPrec : 0;
}

TOperPlace PlaceOf(const TExprWord* w)
{
    const auto* f = dynamic_cast<const TFunction*>(w);
    return f ? f->Place : opInfix;
}

// Length of the UTF-8 sequence starting at s[i], or 1 when it is not a valid one.
size_t Utf8Length(const std::string& s, size_t i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: C3 A9 is one sequence of 2 bytes, while a lone A9 counts as
    // 1.
    const size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 1;
    // A sequence cut short by the end of the text is taken byte by byte, which keeps the loop
    // below inside the string.
    if (n == 1 || i + n > s.size())
        return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 1;
    return n;
}

enum class TokenKind { Number, HexNumber, Text, Word };

// Splits a lower-case text into the compiler's tokens: numbers, hex numbers (with
// their hex character), quoted texts and words (names, operators, brackets), each
// handed to visit in order. Words are what the compiler looks up by name.
template <typename Visit>
void ScanTokens(const std::string& lower, char hexChar, Visit visit)
{
    const std::string s = TrimBlanks(lower);
    // The text is already in lower case, so a letter used as hex character has to be lowered as
    // well to match.
    const char hex = static_cast<char>(std::tolower(static_cast<unsigned char>(hexChar)));
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ')
            ++i;
        if (i >= s.size())
            break;
        const char c = s[i];
        size_t j = i + 1;
        // Tested before digits and letters, so the hex character wins whatever it is. "$ff" is a
        // hex number, but in "$x1" no hex digit follows, so the whole of it is read as a word.
        if (c == hex) {
            while (j < s.size() && IsHexDigit(s[j]))
                ++j;
            if (j > i + 1) {
                visit(TokenKind::HexNumber, s.substr(i, j - i));
            } else {
                while (j < s.size() && (IsNameChar(s[j]) || s[j] == '#'))
                    ++j;
                visit(TokenKind::Word, TrimBlanks(s.substr(i, j - i)));
            }
        } else if (c == '.' || IsDigit(c)) {
            // Starts again at i so that a leading point goes through the same steps as a digit:
            // ".5", "12" and "1.5e-3" are each one token. A sign directly after the "e" belongs to
            // the number. A bare "2e" is also taken whole, and it is left to Tokenize to judge
            // whether it converts.
            j = i;
            while (j < s.size() && IsDigit(s[j]))
                ++j;
            if (j < s.size() && s[j] == '.') {
                ++j;
                while (j < s.size() && IsDigit(s[j]))
                    ++j;
            }
            if (j < s.size() && s[j] == 'e') {
                ++j;
                if (j < s.size() && (s[j] == '+' || s[j] == '-'))
                    ++j;
                while (j < s.size() && IsDigit(s[j]))
                    ++j;
            }
            visit(TokenKind::Number, s.substr(i, j - i));
        } else if (IsLetter(c) || c == '_' || c == '#') {
            while (j < s.size() && IsNameChar(s[j]))
                ++j;
            visit(TokenKind::Word, TrimBlanks(s.substr(i, j - i)));
        } else if (c == '\'') {
            // The quotes stay in the token. A text whose closing quote is missing runs to the end
            // of the formula.
            j = s.find('\'', i + 1);
            j = j == std::string::npos ? s.size() : j + 1;
            visit(TokenKind::Text, s.substr(i, j - i));
        } else {
            // Pairs are joined by their characters alone; whether such an operator exists is
            // settled later by the word lookup. "a<=b" gives "<=", while "a<-b" gives "<" and "-".
            // Any other character becomes a word of its own, with a multi-byte character kept
            // whole, and as the length is at least 1 the scan always moves on.
            const char d = i + 1 < s.size() ? s[i + 1] : '\0';
            const bool twoChars = (c == '!' && d == '=') || (c == '&' && d == '&') || (c == ':' && d == '=') ||
                                  (c == '|' && d == '|') ||
                                  ((c == '<' || c == '>' || c == '=') && (d == '<' || d == '=' || d == '>'));
            j = i + (twoChars ? 2 : Utf8Length(s, i));
            visit(TokenKind::Word, s.substr(i, j - i));
        }
        i = j;
    }
}

struct Node {
    TExprWord* word;
    // Room for four arguments, so no word may ask for more through NFunctionArg.
    Node* args[4] = {};
    int nargs = 0;
    bool varies = false;      // the node or a node below it can change between evaluations
    double* result = nullptr; // where its value is found once the tree is linked
};

// Every node after the nodes below it, arguments in order. A long run of operators
// makes a tree as deep as the run is long, so the walks over a tree keep their own
// stack rather than the thread's.
std::vector<Node*> PostOrder(Node* root)
{
    std::vector<Node*> order;
    std::vector<std::pair<Node*, int>> pending{{root, 0}};
    while (!pending.empty()) {
        auto& [node, next] = pending.back();
        if (next < node->nargs) {
            // The child is read and next advanced before the push, because emplace_back may move
            // the pairs and leave both references dangling.
            Node* child = node->args[next++];
            pending.emplace_back(child, 0);
        } else {
            order.push_back(node);
            pending.pop_back();
        }
    }
    return order;
}

} // namespace

// One compiled expression. Its records point into each other, into constants and at the parser's
// words, so it is passed around by unique_ptr: a copied record list would still read the results
// of the old one.
struct TExpressionParser::Compiled {
    std::string text;
    std::vector<std::unique_ptr<TExprWord>> constants;
    std::vector<TExpressionRec> records;
};

// The state of one compilation. It lives on the stack, so an OnGetVar handler may
// compile further expressions on the same parser meanwhile.
struct TExpressionParser::Builder {
    TExpressionParser& parser;
    Compiled& out;
    std::vector<TExprWord*> tokens;
    std::vector<size_t> match; // index of the partner bracket
    // A deque, since adding at its end leaves the existing nodes where they are; args and the
    // slots in Fold hold their addresses.
    std::deque<Node> nodes;

    [[noreturn]] void SyntaxError() const { throw EParserException(WithArgument(P_0008, out.text)); }

    // Gives the word to this expression alone: it is let go with the expression and no later text
    // can find it, unlike a word passed to AddWord.
    TExprWord* Keep(std::unique_ptr<TExprWord> word)
    {
        out.constants.push_back(std::move(word));
        return out.constants.back().get();
    }

    // Looks up the words Check puts in place of others, such as "-@". It goes through FindWord, so
    // a word the parser has redefined or hidden is respected here too.
    TExprWord* Word(std::string_view name) const
    {
        TExprWord* w = parser.FindWord(name);
        if (!w)
            throw EParserException(P_0009);
        return w;
    }

    void Tokenize(const std::string& text);
    TExprWord* Classify(const std::string& token);
    void Check();
    void MatchBrackets();
    size_t ScanRight(size_t oper, size_t end, int prec) const;
    Node* Build(size_t begin, size_t end, int depth);
    Node* NewNode(TExprWord* word)
    {
        nodes.push_back(Node{word});
        return &nodes.back();
    }
    void CheckArguments(const Node* root) const;
    Node* Fold(Node* root);
    static void Link(Node* root, std::vector<TExpressionRec>& records);
};

void TExpressionParser::Builder::Tokenize(const std::string& lower)
{
    ScanTokens(lower, parser.HexChar, [&](TokenKind kind, const std::string& token) {
        switch (kind) {
        case TokenKind::HexNumber: {
            const std::string digits = token.substr(1);
            unsigned long long value = 0;
            // Sixteen hex digits fill 64 bits, so longer ones are refused before the conversion.
            // "$ff" becomes a constant named "255"; values above 2^53 may lose their last bits as
            // a double.
            if (digits.size() > 16 || std::sscanf(digits.c_str(), "%llx", &value) != 1)
                throw EParserException("'" + token + "' is not a valid integer value");
            tokens.push_back(Keep(std::make_unique<TDoubleConstant>(std::to_string(value), static_cast<double>(value))));
            break;
        }
        case TokenKind::Number: {
            double value = 0;
            if (!TextToFloat(token, value))
                throw EParserException("'" + token + "' is not a valid floating point value");
            // The constant is named by its text as written, because Check later looks for a
            // decimal point in that name.
            tokens.push_back(Keep(std::make_unique<TDoubleConstant>(token, value)));
            break;
        }
        case TokenKind::Text: tokens.push_back(Keep(std::make_unique<TStringConstant>(token))); break;
        case TokenKind::Word: tokens.push_back(Classify(token)); break;
        }
    });
}

// Asks the word table first and OnGetVar only for names it lacks. An answer is normally added as a
// word, so the handler is not asked again for that name and later texts share the value given now.
TExprWord* TExpressionParser::Builder::Classify(const std::string& token)
{
    if (TExprWord* w = parser.FindWord(token))
        return w;
    double value = 0;
    bool found = false;
    if (parser.OnGetVar)
        parser.OnGetVar(parser, token, value, found);
    if (found) {
        auto variable = std::make_unique<TDoubleVariable>(token, value);
        TExprWord* w = variable.get();
        // A "self." name stands for a value taken now; it must not be reused by later texts.
        if (token.find("self.") != std::string::npos)
            Keep(std::move(variable));
        else
            parser.AddWord(std::move(variable));
        return w;
    }
    // A name nobody answers for becomes a generated variable, which GetGeneratedVars lists and
    // later texts share.
    auto unknown = std::make_unique<TGeneratedVariable>(token);
    TExprWord* w = unknown.get();
    parser.AddWord(std::move(unknown));
    if (UnknownNameIsError)
        throw EParserException(WithArgument(P_0010, token));
    return w;
}

// Rewrites the token list and refuses neighbours that cannot stand together, so that Build meets
// fewer cases. It removes and merges tokens, which is why it has to run before MatchBrackets
// stores positions.
void TExpressionParser::Builder::Check()
{
    const auto opens = std::count_if(tokens.begin(), tokens.end(), [](auto* w) { return Is(w, vtLeftBracket); });
    const auto closes = std::count_if(tokens.begin(), tokens.end(), [](auto* w) { return Is(w, vtRightBracket); });
    if (opens != closes)
        throw EParserException("Unequal brackets");

    auto isSign = [](const TExprWord* w) { return w->IsOper() && (w->Name == "-" || w->Name == "+"); };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const TExprWord* prev = i > 0 ? tokens[i - 1] : nullptr;
        // A sign has no left operand at the start or after a separator, an opening bracket or a
        // two-argument operator. There a whole run becomes one prefix word: in "3*-+-x" the two
        // minuses cancel and "-+-" turns into "+@". In "a--b" the first minus stays infix and the
        // second becomes "-@".
        if (isSign(tokens[i]) && (!prev || Is(prev, vtComma) || Is(prev, vtLeftBracket) ||
                                  (prev->IsOper() && prev->NFunctionArg() == 2))) {
            bool negative = false;
            size_t j = i;
            for (; j < tokens.size() && isSign(tokens[j]); ++j)
                negative ^= tokens[j]->Name == "-";
            tokens.erase(tokens.begin() + i + 1, tokens.begin() + j);
            tokens[i] = Word(negative ? "-@" : "+@");
        }
        if (tokens[i]->Name == "not" && tokens[i]->IsOper() && (!prev || Is(prev, vtLeftBracket) || prev->IsOper())) {
            size_t j = i;
            while (j < tokens.size() && tokens[j]->Name == "not")
                ++j;
            // An odd run keeps its first token and an even one is dropped whole. If an even run
            // ended the formula, nothing is left at i, hence the test below.
            const bool even = (j - i) % 2 == 0;
            tokens.erase(tokens.begin() + i + (even ? 0 : 1), tokens.begin() + j);
            if (i >= tokens.size())
                break;
        }
        TExprWord* t = tokens[i];
        TExprWord* next = i + 1 < tokens.size() ? tokens[i + 1] : nullptr;
        // Two values side by side lack an operator, as in "2 x", where the message names the 2.
        if (IsLeaf(t) && IsLeaf(next))
            throw EParserException(WithArgument(P_0001, t->Name));
        // An unknown name before a bracket reads as a call of an unknown function. This is tested
        // ahead of the general case below, whose message cannot name the word.
        if (dynamic_cast<TGeneratedVariable*>(t) && Is(next, vtLeftBracket))
            throw EParserException(WithArgument(P_0002, t->Name));
        if (Is(t, vtLeftBracket) && (!next || Is(next, vtRightBracket)))
            throw EParserException(P_0003);
        if (Is(t, vtRightBracket) && Is(next, vtLeftBracket))
            throw EParserException(P_0004);
        if (Is(t, vtRightBracket) && IsLeaf(next))
            throw EParserException(P_0005);
        if (IsLeaf(t) && Is(next, vtLeftBracket))
            throw EParserException(P_0006);
        // Depends on how the number is written, not on its value: "x^2" takes "^@", while "x^2.0"
        // keeps "^". "x^-2" keeps it as well, because the next token is a sign and no literal.
        if (t->Name == "^" && t->IsOper() && IsNumberLiteral(next) && next->Name.find('.') == std::string::npos)
            tokens[i] = Word("^@");
    }

    // String comparisons fold from the right: "s1 op s2" becomes one operand. The
    // tokens are walked from the end onto a stack whose top is the token after the
    // current one, so each fold costs the same however long the formula is.
    std::vector<TExprWord*> reversed;
    reversed.reserve(tokens.size());
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        const size_t n = reversed.size();
        // With a text at the current position, the top of the stack is the operator and the entry
        // below it the right-hand text. For 's' = 't' the stack holds 't' and then "=", and both
        // give way to the single operand.
        if (n >= 2 && Is(*it, vtString) && Is(reversed[n - 2], vtString)) {
            TExprWord* oper = Keep(std::make_unique<TLogicalStringOper>(reversed[n - 1]->Name, *it, reversed[n - 2]));
            reversed.resize(n - 2);
            reversed.push_back(oper);
        } else {
            reversed.push_back(*it);
        }
    }
    tokens.assign(reversed.rbegin(), reversed.rend());
}

// Stores for each bracket the position of its partner, so ScanRight and Build can step over a
// group at once. Entries of other tokens stay 0 and are not read.
void TExpressionParser::Builder::MatchBrackets()
{
    match.assign(tokens.size(), 0);
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (Is(tokens[i], vtLeftBracket)) {
            open.push_back(i);
        } else if (Is(tokens[i], vtRightBracket)) {
            // Check has found the counts equal, but the order can still be wrong, as in ")+(a".
            if (open.empty())
                throw EParserException("Unequal brackets");
            match[open.back()] = i;
            match[i] = open.back();
            open.pop_back();
        }
    }
}

// The end of an operator's right argument: the next operator outside brackets that
// binds as loosely or looser. The first token always belongs to the argument.
size_t TExpressionParser::Builder::ScanRight(size_t oper, size_t end, int prec) const
{
    size_t k = oper + 1;
    bool first = true;
    while (k < end) {
        const TExprWord* w = tokens[k];
        if (Is(w, vtLeftBracket)) {
            k = match[k] + 1;
        } else {
            // Without the exception for the first token, a prefix operator that binds loosely
            // would end the argument before it began, as "-@" might in "a*-b".
            if (!first && w->IsOper() && PrecOf(w) >= prec)
                return k;
            ++k;
        }
        first = false;
    }
    return end;
}

Node* TExpressionParser::Builder::Build(size_t begin, size_t end, int depth)
{
    if (depth > kMaxNesting)
        throw EParserException("Expression is nested too deeply");
    // Drops brackets around the whole range without using up nesting depth. The partner must be
    // the last token: "(a)+(b)" also starts and ends with brackets, but the first one closes at
    // position 2, not 6, so they stay.
    while (end - begin >= 2 && Is(tokens[begin], vtLeftBracket) && match[begin] == end - 1) {
        ++begin;
        --end;
    }
    // An empty range means a missing operand: "a+" asks for the range after the plus, and "*a" for
    // the one before the star.
    if (begin >= end)
        SyntaxError();
    if (end - begin == 1)
        return NewNode(tokens[begin]);

    // Finds the leftmost word that takes arguments outside brackets. In "(a+b)*c" the group is
    // skipped in one step and the search ends at the star.
    size_t i = begin;
    while (i < end && tokens[i]->NFunctionArg() == 0)
        i = Is(tokens[i], vtLeftBracket) ? match[i] + 1 : i + 1;
    if (i >= end)
        SyntaxError();

    TExprWord* w = tokens[i];
    Node* node = NewNode(w);
    size_t pos;
    if (!w->IsOper()) {
        // A function has to open its range and be followed by a bracket; its left side is never an
        // operand.
        if (i != begin || i + 1 >= end || !Is(tokens[i + 1], vtLeftBracket))
            SyntaxError();
        const size_t close = match[i + 1];
        size_t start = i + 2;
        // Runs up to and including the closing bracket, so the last argument is built by the same
        // branch as those ended by a separator. Inner groups are jumped over: in f(a;g(b;c)) the
        // separator inside g does not split the arguments of f.
        for (size_t k = start; k <= close; ++k) {
            if (k < close && Is(tokens[k], vtLeftBracket)) {
                k = match[k];
            } else if (k == close || Is(tokens[k], vtComma)) {
                if (node->nargs == w->NFunctionArg())
                    throw EParserException("Too many arguments");
                node->args[node->nargs++] = Build(start, k, depth + 1);
                start = k + 1;
            }
        }
        pos = close + 1;
    } else if (PlaceOf(w) == opPrefix) {
        if (i != begin)
            SyntaxError();
        pos = ScanRight(i, end, PrecOf(w));
        node->args[node->nargs++] = Build(i + 1, pos, depth + 1);
    } else if (PlaceOf(w) == opPostfix) {
        node->args[node->nargs++] = Build(begin, i, depth + 1);
        pos = i + 1;
    } else {
        // Nothing before i takes arguments, so the left operand has to come down to one word or
        // one bracketed group.
        node->args[node->nargs++] = Build(begin, i, depth + 1);
        pos = ScanRight(i, end, PrecOf(w));
        node->args[node->nargs++] = Build(i + 1, pos, depth + 1);
    }

    // Operators of equal precedence group from the left.
    while (pos < end) {
        TExprWord* op = tokens[pos];
        if (!op->IsOper() || PlaceOf(op) == opPrefix)
            SyntaxError();
        // What is built so far becomes the left argument of the next operator. For "a-b-c" the
        // scan after the first minus stops at the second, so a-b is complete and is wrapped as
        // (a-b)-c. The loop adds no depth for a long run of this kind.
        Node* outer = NewNode(op);
        outer->args[outer->nargs++] = node;
        if (PlaceOf(op) == opPostfix) {
            ++pos;
        } else {
            const size_t stop = ScanRight(pos, end, PrecOf(op));
            outer->args[outer->nargs++] = Build(pos + 1, stop, depth + 1);
            pos = stop;
        }
        node = outer;
    }
    return node;
}

// Has to pass before Fold and Link, which run the words and take their value pointers on trust.
// Too few arguments arise from a call with some left out or from a function name standing alone.
void TExpressionParser::Builder::CheckArguments(const Node* root) const
{
    std::vector<const Node*> pending{root};
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        const TExprWord* w = node->word;
        if (node->nargs < w->NFunctionArg())
            throw EParserException(P_0007);
        // Brackets, separators and bare strings have no numeric value to give.
        if (Is(w, vtLeftBracket) || Is(w, vtRightBracket) || Is(w, vtComma) ||
            (w->isVariable() && !const_cast<TExprWord*>(w)->AsPointer()))
            SyntaxError();
        // Pushed from last to first, so the leftmost faulty argument is the one reported.
        for (int k = node->nargs; k-- > 0;)
            pending.push_back(node->args[k]);
    }
}

Node* TExpressionParser::Builder::Fold(Node* root)
{
    for (Node* node : PostOrder(root)) {
        // The order puts arguments first, so their flags are settled before the node above reads
        // them.
        node->varies = node->word->CanVary();
        for (int k = 0; k < node->nargs; ++k)
            node->varies = node->varies || node->args[k]->varies;
    }
    // Each largest part that cannot vary becomes one constant.
    std::vector<Node**> slots{&root};
    while (!slots.empty()) {
        // A slot is the address of the pointer to a node, so a constant can take the node's place
        // in its parent, or as the root, without a search for the parent.
        Node** slot = slots.back();
        slots.pop_back();
        Node* node = *slot;
        if (node->word->isVariable())
            continue;
        if (node->varies) {
            for (int k = 0; k < node->nargs; ++k)
                slots.push_back(&node->args[k]);
            continue;
        }
        // Runs the part once through the same link and loop as a real evaluation. In "2*3+x" with
        // an x that can vary, the sum stays and 2*3 becomes the constant 6. An operator that
        // throws here makes the compile fail.
        std::vector<TExpressionRec> records;
        Link(node, records);
        for (auto& r : records)
            r.Oper(r);
        const double value = records.back().Res;
        const std::string name = FloatToText(value);
        // A boolean part stays boolean, because GetAsString and GetAsBoolean go by the type of the
        // last record's word.
        TExprWord* constant = node->word->VarType() == vtBoolean
                                  ? Keep(std::make_unique<TBooleanConstant>(name, value))
                                  : Keep(std::make_unique<TDoubleConstant>(name, value));
        *slot = NewNode(constant);
    }
    return root;
}

void TExpressionParser::Builder::Link(Node* root, std::vector<TExpressionRec>& records)
{
    // A lone value still needs one record, as Run reads its result from the last one.
    if (root->word->isVariable()) {
        TExpressionRec rec;
        rec.Oper = root->word->DoubleFunc;
        rec.Args[0] = root->word->AsPointer();
        rec.ExprWord = root->word;
        records.push_back(rec);
        return;
    }
    const std::vector<Node*> order = PostOrder(root);
    // Arguments point at the results of earlier records, so the list must never move.
    records.reserve(records.size() +
                    std::count_if(order.begin(), order.end(), [](const Node* n) { return !n->word->isVariable(); }));
    for (Node* node : order) {
        if (node->word->isVariable()) {
            // A variable within a larger expression gets no record: the operators above it read
            // its own storage at each run. The root comes last in the order, so its record is the
            // last one too.
            node->result = node->word->AsPointer();
            continue;
        }
        TExpressionRec rec;
        for (int k = 0; k < node->nargs; ++k)
            rec.Args[k] = node->args[k]->result;
        rec.Oper = node->word->DoubleFunc;
        rec.ExprWord = node->word;
        records.push_back(rec);
        node->result = &records.back().Res;
    }
}

TExpressionParser::TExpressionParser()
{
    // In a constructor the version of this class runs even if a derived class overrides it.
    // ClearAll makes the virtual call.
    TExpressionParser::FillWordTable();
    DefineSystemConstants();
}

TExpressionParser::~TExpressionParser() = default;

const std::vector<std::unique_ptr<TExprWord>>& TExpressionParser::BuiltInWords()
{
    // Built on first use and shared by all parsers, so nothing may change a word table entry for
    // one parser alone; FHiddenBuiltIns serves that need.
    static const std::vector<std::unique_ptr<TExprWord>> words = [] {
        std::vector<std::unique_ptr<TExprWord>> table = MakeBuiltInWords();
        table.push_back(std::make_unique<TLeftBracket>());
        table.push_back(std::make_unique<TRightBracket>());
        // FindIn searches by halves and needs this order. The stable sort keeps words of equal
        // name as they were added, and the search finds the first of them.
        std::stable_sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a->Name < b->Name; });
        return table;
    }();
    return words;
}

void TExpressionParser::FillWordTable()
{
    // The separator is read at this moment, so a changed ArgSeparator takes effect when ClearAll
    // calls this again.
    AddWord(std::make_unique<TComma>(ArgSeparator));
}

void TExpressionParser::DefineSystemConstants()
{
    if (!SystemConstants)
        return;
    // The values are handed over as they are now; a later change of an entry does not reach this
    // parser.
    for (const auto& entry : *SystemConstants)
        if (entry.Var)
            DefineVariable(entry.Var->Varname, entry.Var->value);
}

void TExpressionParser::AddWord(std::unique_ptr<TExprWord> word)
{
    // The name and pointer are taken before the next line moves the word away.
    FWords[word->Name].push_back(word.get());
    FWordsMade.push_back(std::move(word));
}

TExprWord* TExpressionParser::OwnWord(std::string_view name) const
{
    const auto words = FWords.find(absl::string_view(name.data(), name.size()));
    // The list of a name can be empty after ReplaceFunction removed its last word; that counts as
    // not found.
    return words != FWords.end() && !words->second.empty() ? words->second.back() : nullptr;
}

namespace {

TExprWord* FindIn(const std::vector<std::unique_ptr<TExprWord>>& words, std::string_view name)
{
    auto at = std::lower_bound(words.begin(), words.end(), name,
                               [](const auto& w, std::string_view n) { return w->Name < n; });
    return at != words.end() && (*at)->Name == name ? at->get() : nullptr;
}

} // namespace

TExprWord* TExpressionParser::FindWord(std::string_view name)
{
    if (TExprWord* own = OwnWord(name))
        return own;
    for (auto source = FNameSources.rbegin(); source != FNameSources.rend(); ++source) {
        double value = 0;
        if ((*source)->FindValue(name, value)) {
            // A source's value becomes a word at its first use, and later lookups find that word
            // without asking the source. It cannot hide a newer definition, since this point is
            // reached only when the parser has no word of that name.
            auto word = std::make_unique<TDoubleVariable>(std::string(name), value);
            TExprWord* w = word.get();
            AddWord(std::move(word));
            return w;
        }
    }
    if (std::find(FHiddenBuiltIns.begin(), FHiddenBuiltIns.end(), name) != FHiddenBuiltIns.end())
        return nullptr;
    return FindIn(BuiltInWords(), name);
}

void TExpressionParser::DefineVariable(const std::string& name, double value)
{
    AddWord(std::make_unique<TDoubleVariable>(LowerAscii(name), value));
}

void TExpressionParser::DefineStringVariable(const std::string& name, const std::string* text)
{
    AddWord(std::make_unique<TStringVariable>(LowerAscii(name), text));
}

void TExpressionParser::DefineFunction(const std::string& name, TDoubleFunc func, int nargs)
{
    AddWord(std::make_unique<TFunction>(LowerAscii(name), func, nargs));
}

void TExpressionParser::ReplaceFunction(const std::string& oldName, std::unique_ptr<TExprWord> word)
{
    const std::string name = LowerAscii(oldName);
    if (const auto words = FWords.find(name); words != FWords.end() && !words->second.empty()) {
        // Only the newest word is taken out, so an older one or a built-in of the same name shows
        // again. The word itself stays in FWordsMade for expressions that point at it.
        words->second.pop_back();
    } else if (FindIn(BuiltInWords(), name) &&
               std::find(FHiddenBuiltIns.begin(), FHiddenBuiltIns.end(), name) == FHiddenBuiltIns.end()) {
        FHiddenBuiltIns.push_back(name);
    }
    // The new word is filed under its own Name, which may differ from oldName and must be in lower
    // case to be found.
    if (word)
        AddWord(std::move(word));
}

void TExpressionParser::AddNameSource(const TExprNameSource& source)
{
    // The words of the source's value names that exist already are older than the
    // source, so those names are defined again now.
    std::vector<std::pair<std::string, double>> hidden;
    for (const auto& [name, words] : FWords) {
        double value = 0;
        // A name whose list is empty needs no new word, as FindWord will go on to ask the source.
        if (!words.empty() && source.FindValue(name, value))
            hidden.emplace_back(name, value);
    }
    for (auto& [name, value] : hidden)
        AddWord(std::make_unique<TDoubleVariable>(std::move(name), value));
    FNameSources.push_back(&source);
}

std::unique_ptr<TExpressionParser::Compiled> TExpressionParser::Compile(const std::string& text,
                                                                       const std::string& lower)
{
    auto compiled = std::make_unique<Compiled>();
    compiled->text = text;
    Builder b{*this, *compiled, {}, {}, {}};
    b.Tokenize(lower);
    // A lone name or number, the most common formula, needs no tree: its one record
    // reads its value.
    if (b.tokens.size() == 1 && IsLeaf(b.tokens[0]) && b.tokens[0]->AsPointer()) {
        Node leaf{b.tokens[0]};
        Builder::Link(&leaf, compiled->records);
        return compiled;
    }
    b.Check();
    b.MatchBrackets();
    Node* root = b.Build(0, b.tokens.size(), 0);
    b.CheckArguments(root);
    if (Optimize)
        root = b.Fold(root);
    Builder::Link(root, compiled->records);
    return compiled;
}

int TExpressionParser::AddExpression(const std::string& text)
{
    if (text.empty()) {
        FCurrentIndex = -1;
        return -1;
    }
    Errors.clear();
    // The whole text is lowered, quoted parts included; GetExpression still returns it as it was
    // written.
    const std::string key = LowerAscii(text);
    const bool hasSelf = key.find("self.") != std::string::npos;
    if (!hasSelf) {
        // Texts that differ only in letter case share one index. A hit keeps the words it was
        // compiled with, even if a name has been redefined since; ClearExpressions forces a new
        // compile. Texts with "self." are compiled each time because those values are taken at the
        // moment.
        if (auto it = FCache.find(key); it != FCache.end()) {
            FCurrentIndex = it->second;
            return FCurrentIndex;
        }
    }
    std::unique_ptr<Compiled> compiled = CompileCollecting(text, key);
    if (!compiled) {
        FCurrentIndex = -1;
        return -1;
    }
    FExpressions.push_back(std::move(compiled));
    FCurrentIndex = static_cast<int>(FExpressions.size()) - 1;
    if (!hasSelf)
        FCache.emplace(key, FCurrentIndex);
    return FCurrentIndex;
}

std::unique_ptr<TExpressionParser::Compiled> TExpressionParser::CompileCollecting(const std::string& text,
                                                                                 const std::string& lower)
{
    // When a step throws, the half-made expression and its constants are let go, but words that
    // Tokenize added to the parser remain.
    try {
        return Compile(text, lower);
    } catch (const std::exception& e) {
        if (CollectParseErrors)
            Errors.push_back(e.what());
        return nullptr;
    }
}

std::vector<std::string> TExpressionParser::WordsOf(const std::string& text) const
{
    std::vector<std::string> words;
    // Uses the scanner of the compile itself, so both split a text alike. The tokens come before
    // the rewriting in Check: a leading minus is listed as "-", not "-@".
    ScanTokens(LowerAscii(text), HexChar, [&](TokenKind kind, const std::string& token) {
        if (kind == TokenKind::Word)
            words.push_back(token);
    });
    return words;
}

bool TExpressionParser::Knows(std::string_view word)
{
    return FindWord(word) != nullptr;
}

// The one range check for indexes: -1 and any other index without an expression give null.
const TExpressionParser::Compiled* TExpressionParser::At(int index) const
{
    return index >= 0 && index < static_cast<int>(FExpressions.size()) ? FExpressions[index].get() : nullptr;
}

void TExpressionParser::SetCurrentIndex(int index)
{
    FCurrentIndex = At(index) ? index : -1;
}

// Needs at least one record, which Link provides for any root. The results are written into the
// records, so even a plain evaluation changes the Compiled.
double TExpressionParser::Run(Compiled& compiled)
{
    for (auto& r : compiled.records)
        r.Oper(r);
    return compiled.records.back().Res;
}

double TExpressionParser::EvaluateCurrent()
{
    const Compiled* c = At(FCurrentIndex);
    return c ? Run(*const_cast<Compiled*>(c)) : NoValue();
}

double TExpressionParser::GetResults(int index)
{
    // Makes the index current as a side effect, which the GetAs methods share.
    SetCurrentIndex(index);
    return EvaluateCurrent();
}

double TExpressionParser::Evaluate(const std::string& text)
{
    if (text.empty())
        return NoValue();
    // A failed parse leaves the current index at -1, so the next line answers NoValue.
    AddExpression(text);
    return EvaluateCurrent();
}

double TExpressionParser::EvaluateOnce(const std::string& text)
{
    if (text.empty())
        return NoValue();
    Errors.clear();
    // The expression and its constants are gone on return, but names met for the first time stay
    // as words of the parser.
    const std::unique_ptr<Compiled> compiled = CompileCollecting(text, LowerAscii(text));
    return compiled ? Run(*compiled) : NoValue();
}

std::string TExpressionParser::GetAsString(int index)
{
    const double value = GetResults(index);
    if (const Compiled* c = At(index); c && c->records.back().ExprWord->VarType() == vtBoolean) {
        // Tolerates small rounding errors around 0 and 1. A boolean result outside both bands,
        // such as 0.5, is written as a number.
        if (value > -0.1 && value < 0.1)
            return "False";
        if (value > 0.9 && value < 1.1)
            return "True";
    }
    return FloatToText(value, 5);
}

bool TExpressionParser::GetAsBoolean(int index)
{
    const double value = GetResults(index);
    const Compiled* c = At(index);
    if (!c || c->records.back().ExprWord->VarType() != vtBoolean)
        throw EParserException(P_0011);
    // Splits at 0.1 in both directions: 0.05 is false, while 0.5 and -1 are true.
    return value >= 0.1 || value <= -0.1;
}

std::string TExpressionParser::GetAsHexadecimal(int index)
{
    // Sixteen digits and the end mark fit easily. Negative values come out in two's complement: -1
    // gives sixteen F, and 255 gives "$FF" with the default hex character.
    char digits[24];
    std::snprintf(digits, sizeof digits, "%llX", static_cast<unsigned long long>(RoundToInt64(GetResults(index))));
    return std::string(1, HexChar) + digits;
}

std::string TExpressionParser::GetExpression(int index) const
{
    const Compiled* c = At(index);
    return c ? c->text : std::string();
}

int TExpressionParser::GetExprSize(int index) const
{
    const Compiled* c = At(index);
    if (!c)
        return 0;
    // Counts operators and functions left after folding. A lone name or a formula folded to one
    // constant has a record but a size of 0.
    return static_cast<int>(std::count_if(c->records.begin(), c->records.end(),
                                          [](const TExpressionRec& r) { return !r.ExprWord->isVariable(); }));
}

void TExpressionParser::GetGeneratedVars(std::vector<TExprWord*>& list) const
{
    // By name, and the newest first of each name.
    std::vector<const decltype(FWords)::value_type*> byName;
    for (const auto& entry : FWords)
        byName.push_back(&entry);
    // The hash map has no order of its own, so sorting makes the list the same from run to run.
    // The pointers stay the parser's and end with ClearAll.
    std::sort(byName.begin(), byName.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    list.clear();
    for (const auto* entry : byName)
        for (auto w = entry->second.rbegin(); w != entry->second.rend(); ++w)
            if (dynamic_cast<TGeneratedVariable*>(*w))
                list.push_back(*w);
}

void TExpressionParser::ClearExpressions()
{
    FExpressions.clear();
    // The cache holds positions in FExpressions, so the two must be emptied together. Indexes
    // handed out earlier no longer apply.
    FCache.clear();
    FCurrentIndex = -1;
}

void TExpressionParser::ClearAll()
{
    // Expressions go before the words their records point at. Afterwards only the words of
    // FillWordTable are put back; the shared built-in ones were never touched.
    ClearExpressions();
    FWords.clear();
    FWordsMade.clear();
    FHiddenBuiltIns.clear();
    FNameSources.clear();
    FillWordTable();
}

std::string TExpressionParser::ErrorsText() const
{
    std::string text;
    for (const auto& e : Errors)
        text += e;
    return text;
}

} // namespace kastro
