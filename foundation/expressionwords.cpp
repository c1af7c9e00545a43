/*
 * Gives formula words their evaluation behaviour by handing a routine to the TExprWord base.
 * Constants and variables use CopyValue, which reads through the record's first argument. String
 * comparisons use CompareStrings, which goes back through the record to its word and compares the
 * operands' current texts. Brackets and separators get a routine that leaves the record untouched.
 */
#include "foundation/expressionwords.h"

#include <bit>
#include <cstdint>
#include <string_view>

namespace kastro {
namespace {

void NoOperation(TExpressionRec&) {}

// The cast is unchecked, so this routine may only run on a record whose ExprWord is a
// TLogicalStringOper.
void CompareStrings(TExpressionRec& rec)
{
    rec.Res = static_cast<TLogicalStringOper*>(rec.ExprWord)->Evaluate() ? 1 : 0;
}

std::string WithoutQuotes(const std::string& s)
{
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (s.size() >= 2 && s.front() == '\'' && s.back() == '\'')
        return s.substr(1, s.size() - 2);
    return s;
}

} // namespace

double NoValue()
{
    return std::bit_cast<double>(~std::uint64_t{0});
}

void CopyValue(TExpressionRec& rec)
{
    rec.Res = *rec.Args[0];
}

TExprWord::TExprWord(std::string name, TDoubleFunc func) : Name(std::move(name)), DoubleFunc(func) {}

TDoubleConstant::TDoubleConstant(std::string name, double value) : TExprWord(std::move(name), CopyValue), Value(value) {}

TGeneratedVariable::TGeneratedVariable(std::string name) : TDoubleConstant(std::move(name), NoValue()) {}

TDoubleVariable::TDoubleVariable(std::string name, double value) : TExprWord(std::move(name), CopyValue), Value(value) {}

TStringConstant::TStringConstant(std::string literal) : TExprWord(literal, CopyValue)
{
    // A literal runs to the closing quote or to the end of the text.
    Text = literal.substr(1);
    // 'oak' has become oak' by now and loses its last quote, while an unclosed 'oak is already
    // oak. A lone quote leaves nothing, hence the empty test before back().
    if (!Text.empty() && Text.back() == '\'')
        Text.pop_back();
}

TStringVariable::TStringVariable(std::string name, const std::string* text)
    : TExprWord(std::move(name), CopyValue), Source(text)
{
}

std::string TStringVariable::AsString() const
{
    return Source ? WithoutQuotes(*Source) : std::string();
}

TFunction::TFunction(std::string name, TDoubleFunc func, int nargs) : TFunction(std::move(name), func, nargs, false, 0) {}

TFunction::TFunction(std::string name, TDoubleFunc func, int nargs, bool isOper, int prec, TOperPlace place)
    : TExprWord(std::move(name), func), OperPrec(prec), Place(place), FIsOper(isOper), FNArg(nargs)
{
    // A record has four argument slots, so a larger count would not fit into Args.
    if (nargs < 0 || nargs > 4)
        throw EParserException("Too many arguments");
}

TLogicalStringOper::TLogicalStringOper(const std::string& operName, TExprWord* left, TExprWord* right)
    : TExprWord(operName, CompareStrings), FLeftArg(left), FRightArg(right)
{
    // Matching is exact, so <> or an upper-case IN ends in the exception.
    if (operName == "=")
        Oper = op_eq;
    else if (operName == ">")
        Oper = op_gt;
    else if (operName == "<")
        Oper = op_lt;
    else if (operName == ">=")
        Oper = op_ge;
    else if (operName == "<=")
        Oper = op_le;
    else if (operName == "in")
        Oper = op_in;
    else
        throw EParserException(operName + " is not a valid string operand");
}

bool TLogicalStringOper::Evaluate() const
{
    const std::string left = FLeftArg->AsString();
    const std::string right = FRightArg->AsString();
    switch (Oper) {
    case op_eq: return left == right;
    case op_gt: return left > right;
    case op_lt: return left < right;
    case op_ge: return left >= right;
    case op_le: return left <= right;
    case op_in: {
        std::string_view rest = right;
        // Items are compared untrimmed: for b in a,b the first pass sees a, drops two characters
        // and then matches b. An empty list still yields one empty item, which only an empty left
        // text matches.
        while (true) {
            const size_t comma = rest.find(',');
            if (rest.substr(0, comma) == left)
                return true;
            if (comma == std::string_view::npos)
                return false;
            rest.remove_prefix(comma + 1);
        }
    }
    }
    return false;
}

TLeftBracket::TLeftBracket() : TExprWord("(", NoOperation) {}
TRightBracket::TRightBracket() : TExprWord(")", NoOperation) {}
TComma::TComma(char separator) : TExprWord(std::string(1, separator), NoOperation) {}

} // namespace kastro
