/*
 * Supplies the operators and functions of the expression evaluator as a list of word objects. Each
 * calculation reads its operands through the pointers in TExpressionRec::Args and leaves its
 * result in Res, always as a double, even for whole-number and true/false results.
 * MakeBuiltInWords ties each one to its name, argument count and, for operators, precedence and
 * place. Whole-number operations first pass their operands through RoundToInt64, and those that
 * cannot give a valid integer throw EParserException.
 */
#include "foundation/expressionfunctions.h"

#include "foundation/numtext.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>

namespace kastro {
namespace {

// The comparison operators treat values closer than this as equal, so rounding noise from earlier
// arithmetic does not decide a condition.
constexpr double kTolerance = 1e-10;
constexpr double kDegToRad = 0.017453292519943295769;
constexpr double kRadToDeg = 57.295779513082320877;

double A(const TExpressionRec& r, int i) { return *r.Args[i]; }
std::int64_t I(const TExpressionRec& r, int i) { return RoundToInt64(*r.Args[i]); }

std::mt19937_64& RandomEngine()
{
    // One engine serves random and randg and is seeded once, on first use, so both draw from the
    // same sequence.
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

double Factorial(std::int64_t n)
{
    // Past 171 the product is infinite; stopping there keeps huge arguments cheap.
    if (n > 171)
        return std::numeric_limits<double>::infinity();
    double f = 1;
    // Counts down as a double: 4 gives 4 * 3 * 2 = 24. For 1, 0 and negative numbers the loop does
    // not run and the result is 1.
    for (double x = static_cast<double>(n); x > 1.1; x -= 1)
        f *= x;
    return f;
}

std::int64_t CheckedQuotient(std::int64_t a, std::int64_t b, bool remainder)
{
    // Both refused cases are undefined for C++ integers. Otherwise the quotient is cut toward zero
    // and the remainder takes the sign of the dividend: -7 and 2 give -3 and -1.
    if (b == 0)
        throw EParserException("Division by zero");
    if (a == std::numeric_limits<std::int64_t>::min() && b == -1)
        throw EParserException("Integer overflow");
    return remainder ? a % b : a / b;
}

// The decimal text of x padded with the text of pad until it is at least width long,
// read back as an integer.
double FillChars(const TExpressionRec& r, bool left)
{
    std::string text = std::to_string(I(r, 0));
    const std::string pad = std::to_string(I(r, 2));
    const double width = A(r, 1);
    // Anything longer than 20 characters cannot read back as a 64-bit integer.
    if (width > 40)
        throw EParserException("Integer overflow");
    // Value 5, width 3 and pad 0 give "005" on the left, read back as 5, and "500" on the right.
    // The whole pad is added each time, so 7 padded to width 4 with 12 on the left becomes
    // "12127". The pad text has at least one digit, so the loop ends.
    while (static_cast<double>(text.size()) < width)
        text = left ? pad + text : text + pad;
    long long value = 0;
    if (!TextToInt(text, value))
        throw EParserException("'" + text + "' is not a valid integer value");
    return static_cast<double>(value);
}

void Factorial(TExpressionRec& r) { r.Res = Factorial(I(r, 0)); }
void Percent(TExpressionRec& r) { r.Res = A(r, 0) * 0.01; }
void Negate(TExpressionRec& r) { r.Res = -A(r, 0); }
void Plus(TExpressionRec& r) { r.Res = A(r, 0); }
void Power(TExpressionRec& r) { r.Res = std::pow(A(r, 0), A(r, 1)); }
// Differs from Power only in rounding the exponent first, so 2 and 2.6 give 8.
void IntPower(TExpressionRec& r) { r.Res = std::pow(A(r, 0), static_cast<double>(I(r, 1))); }
void Multiply(TExpressionRec& r) { r.Res = A(r, 0) * A(r, 1); }
// Works on doubles, so a zero divisor gives infinity or NaN here, while Div and Mod throw.
void Divide(TExpressionRec& r) { r.Res = A(r, 0) / A(r, 1); }
void Div(TExpressionRec& r) { r.Res = static_cast<double>(CheckedQuotient(I(r, 0), I(r, 1), false)); }
void Mod(TExpressionRec& r) { r.Res = static_cast<double>(CheckedQuotient(I(r, 0), I(r, 1), true)); }
void Add(TExpressionRec& r) { r.Res = A(r, 0) + A(r, 1); }
void Subtract(TExpressionRec& r) { r.Res = A(r, 0) - A(r, 1); }
// The strict comparisons need a lead greater than the tolerance, and the inclusive ones allow a
// shortfall of that size. With 1 and 1.00000000005, Less is false while GreaterEqual and Equal are
// true.
void Greater(TExpressionRec& r) { r.Res = A(r, 0) - kTolerance > A(r, 1); }
void GreaterEqual(TExpressionRec& r) { r.Res = A(r, 0) + kTolerance >= A(r, 1); }
void LessEqual(TExpressionRec& r) { r.Res = A(r, 1) + kTolerance >= A(r, 0); }
void Less(TExpressionRec& r) { r.Res = A(r, 1) - kTolerance > A(r, 0); }
// Written as a negated test so that NaN counts as unequal; Equal is false for it.
void NotEqual(TExpressionRec& r) { r.Res = !(std::abs(A(r, 0) - A(r, 1)) <= kTolerance); }
void Equal(TExpressionRec& r) { r.Res = std::abs(A(r, 0) - A(r, 1)) < kTolerance; }
// Conditions look only at the lowest 8 bits of the rounded value.
void Not(TExpressionRec& r) { r.Res = static_cast<double>((I(r, 0) & 0xFF) ^ 1); }
// These three work on all 64 bits of the rounded operands: 6 and 3 give 2 for And, 7 for Or and 5
// for Xor.
void Or(TExpressionRec& r) { r.Res = static_cast<double>(I(r, 0) | I(r, 1)); }
void And(TExpressionRec& r) { r.Res = static_cast<double>(I(r, 0) & I(r, 1)); }
void Xor(TExpressionRec& r) { r.Res = static_cast<double>(I(r, 0) ^ I(r, 1)); }
// Writes through the first argument's pointer, so that argument must refer to storage that may
// change. The assigned value is also the result.
void Assign(TExpressionRec& r) { r.Res = *r.Args[0] = A(r, 1); }

void Pi(TExpressionRec& r) { r.Res = std::numbers::pi; }
void Random(TExpressionRec& r) { r.Res = std::uniform_real_distribution<double>(0, 1)(RandomEngine()); }
void RandG(TExpressionRec& r)
{
    // normal_distribution requires a positive deviation. Zero returns the mean itself, and a
    // negative, infinite or NaN deviation adds NoValue() to the mean.
    const double sd = A(r, 1);
    r.Res = std::isfinite(sd) && sd > 0 ? std::normal_distribution<double>(A(r, 0), sd)(RandomEngine())
                                        : A(r, 0) + (sd == 0 ? 0 : NoValue());
}
void Exp(TExpressionRec& r) { r.Res = std::exp(A(r, 0)); }
// The condition is rounded first: 0.4 becomes 0 and selects the third argument. So does 256, whose
// lowest 8 bits are zero.
void If(TExpressionRec& r) { r.Res = (I(r, 0) & 0xFF) != 0 ? A(r, 1) : A(r, 2); }
void Sqr(TExpressionRec& r) { r.Res = A(r, 0) * A(r, 0); }
void Sqrt(TExpressionRec& r) { r.Res = std::sqrt(A(r, 0)); }
void Abs(TExpressionRec& r) { r.Res = std::abs(A(r, 0)); }
// Goes through a 64-bit integer and so has its range limit; Floor, Ceil and Trunc stay in doubles
// and have none.
void Round(TExpressionRec& r) { r.Res = static_cast<double>(I(r, 0)); }
void Floor(TExpressionRec& r) { r.Res = std::floor(A(r, 0)); }
void Ceil(TExpressionRec& r) { r.Res = std::ceil(A(r, 0)); }
void Trunc(TExpressionRec& r) { r.Res = std::trunc(A(r, 0)); }
void Ln(TExpressionRec& r) { r.Res = std::log(A(r, 0)); }
void Log10(TExpressionRec& r) { r.Res = std::log10(A(r, 0)); }
// The base comes first: 2 and 8 give 3.
void LogN(TExpressionRec& r) { r.Res = std::log(A(r, 1)) / std::log(A(r, 0)); }
// Comparisons with NaN are false, so Max then returns its second argument and Min its first.
void Max(TExpressionRec& r) { r.Res = A(r, 0) >= A(r, 1) ? A(r, 0) : A(r, 1); }
void Min(TExpressionRec& r) { r.Res = A(r, 0) > A(r, 1) ? A(r, 1) : A(r, 0); }
// Angles are in degrees throughout: the argument is scaled before the call, and the inverse
// functions scale their result back. Sin of 30 is 0.5.
void Sin(TExpressionRec& r) { r.Res = std::sin(A(r, 0) * kDegToRad); }
void Cos(TExpressionRec& r) { r.Res = std::cos(A(r, 0) * kDegToRad); }
void Tan(TExpressionRec& r) { r.Res = std::tan(A(r, 0) * kDegToRad); }
void ArcSin(TExpressionRec& r) { r.Res = std::asin(A(r, 0)) * kRadToDeg; }
void ArcCos(TExpressionRec& r) { r.Res = std::acos(A(r, 0)) * kRadToDeg; }
void ArcTan(TExpressionRec& r) { r.Res = std::atan(A(r, 0)) * kRadToDeg; }
// The first argument is y and the second x, which settles the quadrant: 1 and -1 give 135.
void ArcTan2(TExpressionRec& r) { r.Res = std::atan2(A(r, 0), A(r, 1)) * kRadToDeg; }
// The hyperbolic functions scale like the trigonometric ones, so 180 is taken as pi.
void Sinh(TExpressionRec& r) { r.Res = std::sinh(A(r, 0) * kDegToRad); }
void Cosh(TExpressionRec& r) { r.Res = std::cosh(A(r, 0) * kDegToRad); }
void Tanh(TExpressionRec& r) { r.Res = std::tanh(A(r, 0) * kDegToRad); }
void ArcSinh(TExpressionRec& r) { r.Res = std::asinh(A(r, 0)) * kRadToDeg; }
void ArcCosh(TExpressionRec& r) { r.Res = std::acosh(A(r, 0)) * kRadToDeg; }
void ArcTanh(TExpressionRec& r) { r.Res = std::atanh(A(r, 0)) * kRadToDeg; }
void DegToRadFunction(TExpressionRec& r) { r.Res = A(r, 0) * kDegToRad; }
void RadToDegFunction(TExpressionRec& r) { r.Res = A(r, 0) * kRadToDeg; }
void FillChrL(TExpressionRec& r) { r.Res = FillChars(r, true); }
void FillChrR(TExpressionRec& r) { r.Res = FillChars(r, false); }

} // namespace

std::int64_t RoundToInt64(double x)
{
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    // Follows the current rounding mode; in the default one halves go to the even neighbour, so
    // 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(x);
    // The negated test also catches NaN, and converting such values to an integer would be
    // undefined. The minimum returned can also be a genuine result, since -2^63 itself fits.
    if (!(rounded >= -kLimit && rounded < kLimit))
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

std::vector<std::unique_ptr<TExprWord>> MakeBuiltInWords()
{
    std::vector<std::unique_ptr<TExprWord>> w;
    // The TDoubleFunc parameter also picks the right overload of Factorial, which exists both as a
    // plain calculation and as a word function.
    auto oper = [&w](const char* name, TDoubleFunc f, int nargs, int prec, TOperPlace place = opInfix) {
        w.push_back(std::make_unique<TFunction>(name, f, nargs, true, prec, place));
    };
    auto boolOper = [&w](const char* name, TDoubleFunc f, int nargs, int prec, TOperPlace place = opInfix) {
        w.push_back(std::make_unique<TBooleanFunction>(name, f, nargs, true, prec, place));
    };
    auto func = [&w](const char* name, TDoubleFunc f, int nargs) {
        w.push_back(std::make_unique<TFunction>(name, f, nargs));
    };

    // Lower precedence numbers go to the operators that conventionally bind tighter: "*" has 30
    // and "+" has 40.
    oper("!", Factorial, 1, 10, opPostfix);
    oper("%", Percent, 1, 10, opPostfix);
    oper("-@", Negate, 1, 10, opPrefix);
    oper("+@", Plus, 1, 10, opPrefix);
    // Shares its calculation with "=" but has precedence 10 instead of 50.
    boolOper("in", Equal, 2, 10);
    oper("^", Power, 2, 20);
    oper("^@", IntPower, 2, 20);
    oper("*", Multiply, 2, 30);
    oper("/", Divide, 2, 30);
    oper("div", Div, 2, 30);
    oper("mod", Mod, 2, 30);
    oper("+", Add, 2, 40);
    oper("-", Subtract, 2, 40);
    boolOper(">", Greater, 2, 50);
    boolOper(">=", GreaterEqual, 2, 50);
    boolOper("<=", LessEqual, 2, 50);
    boolOper("<", Less, 2, 50);
    boolOper("<>", NotEqual, 2, 50);
    boolOper("=", Equal, 2, 50);
    boolOper("not", Not, 1, 60, opPrefix);
    // "or", "and" and "xor" share the number 70, so precedence alone puts none of them before
    // another; mixed conditions need parentheses to be clear.
    boolOper("or", Or, 2, 70);
    boolOper("and", And, 2, 70);
    boolOper("xor", Xor, 2, 70);
    oper(":=", Assign, 2, 200);

    func("pi", Pi, 0);
    // Unlike the other functions, these two can give a new result for the same arguments, and they
    // are made as TVaryingFunction.
    w.push_back(std::make_unique<TVaryingFunction>("random", Random, 0));
    w.push_back(std::make_unique<TVaryingFunction>("randg", RandG, 2));
    func("exp", Exp, 1);
    func("if", If, 3);
    func("sqr", Sqr, 1);
    func("sqrt", Sqrt, 1);
    func("abs", Abs, 1);
    func("round", Round, 1);
    func("floor", Floor, 1);
    func("ceil", Ceil, 1);
    func("trunc", Trunc, 1);
    func("ln", Ln, 1);
    func("log10", Log10, 1);
    func("logn", LogN, 2);
    func("power", Power, 2);
    func("pow", Power, 2);
    func("intpower", IntPower, 2);
    func("max", Max, 2);
    func("min", Min, 2);
    func("sin", Sin, 1);
    func("cos", Cos, 1);
    func("tan", Tan, 1);
    func("arcsin", ArcSin, 1);
    func("asin", ArcSin, 1);
    func("arccos", ArcCos, 1);
    func("acos", ArcCos, 1);
    func("arctan", ArcTan, 1);
    func("atan", ArcTan, 1);
    func("arctan2", ArcTan2, 2);
    func("sinh", Sinh, 1);
    func("cosh", Cosh, 1);
    func("tanh", Tanh, 1);
    func("arcsinh", ArcSinh, 1);
    func("arccosh", ArcCosh, 1);
    func("arctanh", ArcTanh, 1);
    func("degtorad", DegToRadFunction, 1);
    func("radtodeg", RadToDegFunction, 1);
    // Arguments are the value, the least width and the pad number, in that order.
    func("fillchrl", FillChrL, 3);
    func("fillchrr", FillChrR, 3);
    return w;
}

} // namespace kastro
