#pragma once
// The words of the formula language: constants, variables, strings, functions and
// operators, and the evaluation record that a compiled expression is made of.

#include <stdexcept>
#include <string>

namespace kastro {

class EParserException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TVarType { vtDouble, vtBoolean, vtString, vtLeftBracket, vtRightBracket, vtComma };

class TExprWord;
struct TExpressionRec;
using TDoubleFunc = void (*)(TExpressionRec&);

// One operation of a compiled expression. Each argument points either at the result
// of an earlier record or straight at a leaf word's value cell.
struct TExpressionRec {
    TDoubleFunc Oper = nullptr;
    double Res = 0;
    double* Args[4] = {};
    TExprWord* ExprWord = nullptr;
};

// The result of an empty or failed expression and the value of every unresolved name:
// a NaN with all 64 bits set.
double NoValue();

// The routine of every leaf word: the result is the value the first argument points at.
void CopyValue(TExpressionRec& rec);

class TExprWord {
public:
    TExprWord(std::string name, TDoubleFunc func);
    virtual ~TExprWord() = default;
    TExprWord(const TExprWord&) = delete;
    TExprWord& operator=(const TExprWord&) = delete;

    virtual bool IsOper() const { return false; }
    virtual std::string AsString() const { return {}; }
    virtual bool CanVary() const { return false; }
    virtual TVarType VarType() const { return vtDouble; }
    virtual int NFunctionArg() const { return 0; }
    // The numeric value cell of constants and variables; nothing for other words.
    virtual double* AsPointer() { return nullptr; }

    bool isVariable() const { return DoubleFunc == CopyValue; }

    const std::string Name; // lower case
    TDoubleFunc DoubleFunc;
};

class TDoubleConstant : public TExprWord {
public:
    TDoubleConstant(std::string name, double value);
    double* AsPointer() override { return &Value; }
    double Value;
};

class TBooleanConstant : public TDoubleConstant {
public:
    using TDoubleConstant::TDoubleConstant;
    TVarType VarType() const override { return vtBoolean; }
};

// A name that nobody could resolve; its value is the no-value number.
class TGeneratedVariable : public TDoubleConstant {
public:
    explicit TGeneratedVariable(std::string name);
    bool CanVary() const override { return true; }
    TVarType VarType() const override { return FVarType; }
    std::string AsString() const override { return FAsString; }
    TVarType FVarType = vtDouble;
    std::string FAsString;
};

class TDoubleVariable : public TExprWord {
public:
    TDoubleVariable(std::string name, double value);
    double* AsPointer() override { return &Value; }
    bool CanVary() const override { return true; }
    double Value;
};

class TStringConstant : public TExprWord {
public:
    // The literal as written, with its enclosing quotes.
    explicit TStringConstant(std::string literal);
    std::string AsString() const override { return Text; }
    TVarType VarType() const override { return vtString; }
    std::string Text;
};

// Refers to a text held by the caller, which must outlive the parser's use of it.
class TStringVariable : public TExprWord {
public:
    TStringVariable(std::string name, const std::string* text);
    std::string AsString() const override;
    bool CanVary() const override { return true; }
    TVarType VarType() const override { return vtString; }
    const std::string* Source;
};

// Where an operator stands relative to its arguments.
enum TOperPlace { opInfix, opPrefix, opPostfix };

class TFunction : public TExprWord {
public:
    // An ordinary function (precedence 0).
    TFunction(std::string name, TDoubleFunc func, int nargs);
    TFunction(std::string name, TDoubleFunc func, int nargs, bool isOper, int prec, TOperPlace place = opInfix);
    bool IsOper() const override { return FIsOper; }
    int NFunctionArg() const override { return FNArg; }
    const int OperPrec;
    const TOperPlace Place;

private:
    bool FIsOper;
    int FNArg;
};

class TVaryingFunction : public TFunction {
public:
    using TFunction::TFunction;
    bool CanVary() const override { return true; }
};

class TBooleanFunction : public TFunction {
public:
    using TFunction::TFunction;
    TVarType VarType() const override { return vtBoolean; }
};

enum TOper { op_eq, op_gt, op_lt, op_ge, op_le, op_in };

// A comparison of two string words, made when a string stands on both sides of an operator.
class TLogicalStringOper : public TExprWord {
public:
    // Raises EParserException when the operator has no string form.
    TLogicalStringOper(const std::string& operName, TExprWord* left, TExprWord* right);
    bool CanVary() const override { return FLeftArg->CanVary() || FRightArg->CanVary(); }
    TVarType VarType() const override { return vtBoolean; }
    bool Evaluate() const;
    TOper Oper;
    TExprWord* FLeftArg;
    TExprWord* FRightArg;
};

class TLeftBracket : public TExprWord {
public:
    TLeftBracket();
    TVarType VarType() const override { return vtLeftBracket; }
};

class TRightBracket : public TExprWord {
public:
    TRightBracket();
    TVarType VarType() const override { return vtRightBracket; }
};

class TComma : public TExprWord {
public:
    explicit TComma(char separator);
    TVarType VarType() const override { return vtComma; }
};

} // namespace kastro
