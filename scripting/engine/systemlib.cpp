/*
 * Gives scripts their built-in library: conversion, string, math and date routines, exception
 * classes, and the string and object lists. InstallSystemLibrary fills a registry step by step,
 * with types before the routines and classes that name them and the guards around list members
 * last. Native functions read arguments by position from a NativeCall and report errors by
 * throwing under a script class name. A second set of routines, named with a leading $, sits in a
 * process-wide table reached through InternalRoutine. List objects carry heap data as their host,
 * and the deleter stored beside it also tells whose data it is.
 */
#include "scripting/engine/systemlib.h"

#include "scripting/engine/datetime.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/numformat.h"
#include "scripting/engine/registry.h"

#include "foundation/stringlist.h"
#include "foundation/textcase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <random>

namespace kastro::script {
namespace {

// Throws an error under a script class name. The names used in this code are among those
// InstallClasses registers, and a new one needs an entry there too. Being noreturn, it can end a
// function that has a result.
[[noreturn]] void Raise(const char* cls, const std::string& msg) { throw ScriptRaise(cls, msg); }

// Changes only the bytes a to z, so multi-byte characters stay whole and the length never changes.
// StringReplace depends on that to use offsets found in the upper-cased copy on the original text.
std::string AsciiUpper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return s;
}

std::string AsciiLower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return s;
}

// Blanks are the bytes 0 to 32, so tabs, line ends and other control characters go too. The
// unsigned cast matters: where char is signed, bytes from 128 up would be negative and be trimmed
// as blanks. Text made only of blanks gives an empty string.
std::string TrimText(const std::string& s, bool left, bool right)
{
    std::size_t b = 0, e = s.size();
    if (left)
        while (b < e && static_cast<unsigned char>(s[b]) <= 32)
            ++b;
    if (right)
        while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32)
            --e;
    return s.substr(b, e - b);
}

// Reads an optional sign, an optional hexadecimal prefix and then digits to the very end of the
// text. It returns false on anything else, a trailing blank included, and leaves out unset, so
// callers must test the result before reading it.
bool ParseInt(const std::string& text, long long& out)
{
    const std::string s = TrimText(text, true, false); // leading blanks only, as the reference reads numbers
    if (s.empty())
        return false;
    std::size_t k = 0;
    bool neg = false;
    // The sign comes before the prefix, so "-$10" reads as -16.
    if (s[k] == '-' || s[k] == '+')
        neg = s[k++] == '-';
    int base = 10;
    // The forms "$1F", "x1F" and "0x1F" are all read as 31.
    if (k < s.size() && (s[k] == '$' || s[k] == 'x' || s[k] == 'X')) {
        base = 16;
        ++k;
    } else if (k + 1 < s.size() && s[k] == '0' && (s[k + 1] == 'x' || s[k + 1] == 'X')) {
        base = 16;
        k += 2;
    }
    // A sign or prefix with no digit after it, such as "-" or "$", is not a number.
    if (k >= s.size())
        return false;
    unsigned long long v = 0;
    for (; k < s.size(); ++k) {
        const char c = s[k];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        // Tests before multiplying whether v * base + d still fits in 64 unsigned bits. In base 10
        // with v at 1844674407370955161, a digit 5 is accepted because the limit is that same
        // number, while a digit 6 lowers the limit by one and is refused.
        if (v > (~0ULL - d) / base)
            return false;
        v = v * base + d;
    }
    if (!neg && v > static_cast<unsigned long long>(INT64_MAX))
        return false;
    out = neg ? static_cast<long long>(0ULL - v) : static_cast<long long>(v);
    return true;
}

// Checks the whole shape by hand before converting, because from_chars alone would also take "inf"
// and "nan" and would stop quietly at trailing text. Blanks at both ends are allowed here, unlike
// in ParseInt.
bool ParseFloat(const std::string& text, long double& out)
{
    const std::string s = TrimText(text, true, true);
    if (s.empty())
        return false;
    // digits, one ".", an exponent: nothing that depends on the locale
    std::size_t k = 0;
    if (s[k] == '+' || s[k] == '-')
        ++k;
    const std::size_t digitsStart = k;
    bool digits = false;
    while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) { ++k; digits = true; }
    if (k < s.size() && s[k] == '.') {
        ++k;
        while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) { ++k; digits = true; }
    }
    // One digit on either side of the point is enough: ".5" and "5." pass, "." and "-" do not.
    if (!digits)
        return false;
    if (k < s.size() && (s[k] == 'e' || s[k] == 'E')) {
        ++k;
        if (k < s.size() && (s[k] == '+' || s[k] == '-'))
            ++k;
        // An exponent mark needs at least one digit after its sign, so "1e" and "1e+" are refused.
        if (k >= s.size() || !std::isdigit(static_cast<unsigned char>(s[k])))
            return false;
        while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k])))
            ++k;
    }
    // Text left over after the number, as in "1.5x" or "1,5", makes the whole input invalid.
    if (k != s.size())
        return false;
    (void)digitsStart;
    // from_chars accepts a leading minus but not a leading plus, so the plus is stepped over. A
    // value too large for long double comes back as an error and so as false.
    const std::size_t start = s[0] == '+' ? 1 : 0;
    return std::from_chars(s.data() + start, s.data() + s.size(), out).ec == std::errc(); // never the locale's separator
}

// Turns an array of const into arguments for FormatText. Elements are boxes whose kind numbers are
// those BoxKind returns, so the two switches must change together. An unset reference is an empty
// array and gives no arguments.
std::vector<FormatArg> FormatArgs(const Value& arr)
{
    std::vector<FormatArg> out;
    if (!arr.ref)
        return out;
    for (const Value& item : arr.ref.as<AggObj>()->items) {
        const BoxObj* box = item.ref.as<BoxObj>();
        FormatArg a;
        switch (box->kind) {
        case 0: a.kind = FormatArg::Int; a.i = box->value.i; break;
        case 1: a.kind = FormatArg::Float; a.x = box->value.x; break;
        case 2: a.kind = FormatArg::String; a.s = StrOf(box->value); break;
        case 3: a.kind = FormatArg::Char; a.i = box->value.i; break;
        case 4: a.kind = FormatArg::Bool; a.i = box->value.i; break;
        // Kinds without a case are still added, so later arguments keep their positions against
        // the mask.
        default: a.kind = FormatArg::Other; break;
        }
        out.push_back(std::move(a));
    }
    return out;
}

// Formatting errors leave FormatText as a std::runtime_error; here they become an EConvertError
// with the same message, which a script can handle by class.
std::string Format(const std::string& fmt, const Value& args)
{
    try {
        return FormatText(fmt, FormatArgs(args));
    } catch (const std::runtime_error& e) {
        Raise("EConvertError", e.what());
    }
}

double DateOrRaise(int y, int m, int d)
{
    double out = 0;
    if (!TryEncodeDate(y, m, d, out))
        Raise("EConvertError", "Invalid date");
    return out;
}

// Every routine's native code: declaration text and behaviour side by side.
struct RoutineDef {
    // Scripts compile against this text while fn reads its arguments by number, counted from 0
    // over the whole parameter list. A change to the parameters needs the same change in the
    // indexes.
    const char* decl;
    NativeFn fn;
};

// Strings are handled as bytes: positions start at 1 for the script and count bytes, so a
// character stored in several bytes takes several positions. Changed var parameters are written
// back with SetVar, since the code works on its own copy.
std::vector<RoutineDef> StringRoutines()
{
    return {
        {"function IntToStr(Value: Int64): string", [](NativeCall& c) { c.ReturnStr(std::to_string(c.Int(0))); }},
        {"function IntToHex(Value: Int64; Digits: Integer): string", [](NativeCall& c) {
             // The digit count becomes a precision in the mask, so 4 gives "%.4x"; a negative
             // count is raised to 0 to keep the mask valid.
             FormatArg a;
             a.i = c.Int(0);
             c.ReturnStr(FormatText("%." + std::to_string(std::max<long long>(0, c.Int(1))) + "x", {a}));
         }},
        {"function StrToInt(const S: string): Integer", [](NativeCall& c) {
             long long v;
             // ParseInt reads up to 64 bits, so the 32-bit range is checked here: "$FFFFFFFF"
             // parses as 4294967295 and is refused. The parse has to come first in the condition,
             // as v is unset when it fails.
             if (!ParseInt(c.Str(0), v) || v < INT32_MIN || v > INT32_MAX)
                 Raise("EConvertError", "\"" + c.Str(0) + "\" is an invalid integer");
             c.ReturnInt(v);
         }},
        {"function StrToInt64(const S: string): Int64", [](NativeCall& c) {
             long long v;
             if (!ParseInt(c.Str(0), v))
                 Raise("EConvertError", "\"" + c.Str(0) + "\" is an invalid integer");
             c.ReturnInt(v);
         }},
        {"function StrToIntDef(const S: string; Default: Integer): Integer", [](NativeCall& c) {
             long long v;
             // The default answers both for text that is no number and for a number outside 32
             // bits.
             c.ReturnInt(ParseInt(c.Str(0), v) && v >= INT32_MIN && v <= INT32_MAX ? v : c.Int(1));
         }},
        {"function StrToFloat(const S: string): Extended", [](NativeCall& c) {
             long double v;
             if (!ParseFloat(c.Str(0), v))
                 Raise("EConvertError", "\"" + c.Str(0) + "\" is an invalid float");
             c.ReturnFloat(v);
         }},
        {"function StrToFloatDef(const S: string; Default: Extended): Extended", [](NativeCall& c) {
             long double v;
             c.ReturnFloat(ParseFloat(c.Str(0), v) ? v : c.Float(1));
         }},
        {"function FloatToStr(Value: Extended): string", [](NativeCall& c) { c.ReturnStr(FloatGeneral(c.Float(0), 15)); }},
        {"function FloatToStr(Value: Double): string", [](NativeCall& c) { c.ReturnStr(FloatGeneral(c.Float(0), 15)); }},
        {"function FloatToStr(Value: Single): string", [](NativeCall& c) { c.ReturnStr(FloatGeneral(c.Float(0), 10)); }},
        {"function FloatToStrF(Value: Extended; Format: TFloatFormat; Precision, Digits: Integer): string",
         [](NativeCall& c) { c.ReturnStr(FloatToStrF(c.Float(0), static_cast<int>(c.Int(1)), static_cast<int>(c.Int(2)), static_cast<int>(c.Int(3)))); }},
        {"function FormatFloat(const Format: string; Value: Extended): string",
         [](NativeCall& c) { c.ReturnStr(FormatFloatMask(c.Str(0), c.Float(1))); }},
        {"function Format(const Fmt: string; const Args: array of const): string",
         [](NativeCall& c) { c.ReturnStr(Format(c.Str(0), c.Arg(1))); }},
        {"function Trim(const S: string): string", [](NativeCall& c) { c.ReturnStr(TrimText(c.Str(0), true, true)); }},
        {"function TrimLeft(const S: string): string", [](NativeCall& c) { c.ReturnStr(TrimText(c.Str(0), true, false)); }},
        {"function TrimRight(const S: string): string", [](NativeCall& c) { c.ReturnStr(TrimText(c.Str(0), false, true)); }},
        {"function UpperCase(const S: string): string", [](NativeCall& c) { c.ReturnStr(AsciiUpper(c.Str(0))); }},
        {"function LowerCase(const S: string): string", [](NativeCall& c) { c.ReturnStr(AsciiLower(c.Str(0))); }},
        {"function AnsiUpperCase(const S: string): string", [](NativeCall& c) { c.ReturnStr(UpperUtf8(c.Str(0))); }},
        {"function AnsiLowerCase(const S: string): string", [](NativeCall& c) {
             // folded through the upper case tables, then ASCII lowered
             c.ReturnStr(AsciiLower(c.Str(0)));
         }},
        {"function UpCase(C: Char): Char", [](NativeCall& c) {
             const long long ch = c.Int(0);
             c.ReturnInt(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
         }},
        {"function CompareText(const S1, S2: string): Integer", [](NativeCall& c) {
             // Compares upper-cased bytes and returns the difference at the first mismatch, or
             // else the difference in length. "abc" against "ABD" gives 67 - 68 = -1, and "ab"
             // against "ABCD" gives 2 - 4 = -2. Callers can rely on the sign, not on the size.
             const std::string a = AsciiUpper(c.Str(0)), b = AsciiUpper(c.Str(1));
             const std::size_t n = std::min(a.size(), b.size());
             for (std::size_t k = 0; k < n; ++k)
                 if (a[k] != b[k]) {
                     c.ReturnInt(static_cast<unsigned char>(a[k]) - static_cast<unsigned char>(b[k]));
                     return;
                 }
             c.ReturnInt(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
         }},
        {"function CompareStr(const S1, S2: string): Integer", [](NativeCall& c) {
             const int r = c.Str(0).compare(c.Str(1));
             // The size of what compare returns is not specified by the standard, so only its sign
             // is passed on, as -1, 0 or 1.
             c.ReturnInt(r < 0 ? -1 : r > 0 ? 1 : 0);
         }},
        {"function SameText(const S1, S2: string): Boolean",
         [](NativeCall& c) { c.ReturnBool(AsciiUpper(c.Str(0)) == AsciiUpper(c.Str(1))); }},
        {"function Copy(const S: string; Index, Count: Int64): string", [](NativeCall& c) {
             const std::string& s = c.Str(0);
             // An index below 1 is moved to 1 without shortening the count, so Copy('Hello', 0, 2)
             // gives 'He'.
             long long index = std::max<long long>(c.Int(1), 1);
             long long count = c.Int(2);
             if (index > static_cast<long long>(s.size()) || count <= 0) {
                 c.ReturnStr({});
                 return;
             }
             // The early return has ensured a start inside the string, which substr needs in order
             // not to throw. A count past the end is cut by substr itself.
             c.ReturnStr(s.substr(index - 1, static_cast<std::size_t>(count)));
         }},
        {"function Pos(const SubStr, S: string): Integer", [](NativeCall& c) {
             // find would report an empty pattern at the first position; scripts get 0, not found,
             // instead.
             if (c.Str(0).empty()) {
                 c.ReturnInt(0);
                 return;
             }
             const std::size_t at = c.Str(1).find(c.Str(0));
             c.ReturnInt(at == std::string::npos ? 0 : static_cast<long long>(at) + 1);
         }},
        {"procedure Delete(var S: string; Index, Count: Int64)", [](NativeCall& c) {
             std::string s = StrOf(c.Var(0));
             const long long index = c.Int(1), count = c.Int(2);
             // Unlike Copy, an index below 1 is not adjusted: such a call leaves S as it was, and
             // so does an index past the end or a count of 0 or less.
             if (index < 1 || index > static_cast<long long>(s.size()) || count <= 0)
                 return;
             s.erase(index - 1, static_cast<std::size_t>(count));
             c.SetVar(0, MakeStr(std::move(s)));
         }},
        {"procedure Insert(const Source: string; var S: string; Index: Int64)", [](NativeCall& c) {
             std::string s = StrOf(c.Var(1));
             // Any index is brought into 1 to length + 1, so inserting 'x' into 'abc' at 99 gives
             // 'abcx' and at -5 gives 'xabc'.
             long long index = std::clamp<long long>(c.Int(2), 1, static_cast<long long>(s.size()) + 1);
             s.insert(index - 1, c.Str(0));
             c.SetVar(1, MakeStr(std::move(s)));
         }},
        {"function StringOfChar(C: Char; Count: Integer): string",
         [](NativeCall& c) { c.ReturnStr(std::string(std::clamp<long long>(c.Int(1), 0, kMaxStringLength), static_cast<char>(c.Int(0)))); }},
        {"function QuotedStr(const S: string): string", [](NativeCall& c) {
             std::string out = "'";
             // Inner quotes are doubled, so it's becomes 'it''s' with the outer quotes included.
             for (char ch : c.Str(0)) {
                 out += ch;
                 if (ch == '\'')
                     out += '\'';
             }
             c.ReturnStr(out + "'");
         }},
        {"function BoolToStr(B: Boolean; UseBoolStrs: Boolean = False): string", [](NativeCall& c) {
             c.ReturnStr(c.Bool(1) ? (c.Bool(0) ? "True" : "False") : (c.Bool(0) ? "-1" : "0"));
         }},
        {"function StringReplace(const S, OldPattern, NewPattern: string; Flags: TReplaceFlags): string",
         [](NativeCall& c) {
             const std::string& s = c.Str(0);
             const std::string& from = c.Str(1);
             const std::string& to = c.Str(2);
             // The bits follow the order of TReplaceFlag, with rfReplaceAll at 0 and rfIgnoreCase
             // at 1. A set without a reference is the empty set, so neither flag is on.
             const bool all = c.Arg(3).ref && c.Arg(3).ref.as<SetObj>()->bits.test(0);
             const bool ignoreCase = c.Arg(3).ref && c.Arg(3).ref.as<SetObj>()->bits.test(1);
             // An empty pattern matches without moving forward, which would keep the loop below
             // running forever when all matches are replaced.
             if (from.empty()) {
                 c.ReturnStr(s);
                 return;
             }
             // The search runs over an upper-cased copy while the output is cut from s, so text
             // that is not replaced keeps its case. The offsets agree because AsciiUpper keeps the
             // length.
             const std::string hay = ignoreCase ? AsciiUpper(s) : s;
             const std::string needle = ignoreCase ? AsciiUpper(from) : from;
             std::string out;
             std::size_t k = 0;
             while (true) {
                 const std::size_t at = hay.find(needle, k);
                 if (at == std::string::npos)
                     break;
                 out += s.substr(k, at - k) + to;
                 // The search goes on after the match in the source text, so inserted text is
                 // never searched again: replacing 'a' by 'aa' in 'aba' gives 'aabaa' and ends.
                 k = at + from.size();
                 if (!all)
                     break;
             }
             c.ReturnStr(out + s.substr(k));
         }},
    };
}

std::vector<RoutineDef> MathRoutines()
{
    // Wraps a one-argument function so that a NaN made from a real number, as by Sqrt(-1) or
    // ArcCos(2), raises EInvalidOp. A NaN passed in by the script comes out as NaN with no error.
    auto unary = [](long double (*f)(long double)) {
        return [f](NativeCall& c) {
            const long double v = f(c.Float(0));
            if (std::isnan(v) && !std::isnan(c.Float(0)))
                Raise("EInvalidOp", "Invalid floating point operation");
            c.ReturnFloat(v);
        };
    };
    return {
        {"function Sqrt(X: Extended): Extended", unary([](long double x) { return std::sqrt(x); })},
        {"function Sin(X: Extended): Extended", unary([](long double x) { return std::sin(x); })},
        {"function Cos(X: Extended): Extended", unary([](long double x) { return std::cos(x); })},
        {"function Tan(X: Extended): Extended", unary([](long double x) { return std::tan(x); })},
        {"function ArcTan(X: Extended): Extended", unary([](long double x) { return std::atan(x); })},
        {"function ArcCos(X: Extended): Extended", unary([](long double x) { return std::acos(x); })},
        {"function ArcTan2(Y, X: Extended): Extended", [](NativeCall& c) { c.ReturnFloat(std::atan2(c.Float(0), c.Float(1))); }},
        {"function Exp(X: Extended): Extended", unary([](long double x) { return std::exp(x); })},
        {"function Ln(X: Extended): Extended", [](NativeCall& c) {
             // Ln has its own test because the logarithm of 0 is minus infinity rather than NaN,
             // which the check in unary would let through.
             if (c.Float(0) <= 0)
                 Raise("EInvalidOp", "Invalid floating point operation");
             c.ReturnFloat(std::log(c.Float(0)));
         }},
        {"function Log10(X: Extended): Extended", unary([](long double x) { return std::log10(x); })},
        {"function Power(Base, Exponent: Extended): Extended", [](NativeCall& c) { c.ReturnFloat(std::pow(c.Float(0), c.Float(1))); }},
        {"function IntPower(Base: Extended; Exponent: Integer): Extended",
         [](NativeCall& c) { c.ReturnFloat(std::pow(c.Float(0), static_cast<long double>(c.Int(1)))); }},
        {"function Pi: Extended", [](NativeCall& c) { c.ReturnFloat(3.14159265358979323846264338327950288L); }},
        {"function Floor(X: Extended): Integer", [](NativeCall& c) { c.ReturnInt(static_cast<long long>(std::floor(c.Float(0)))); }},
        {"function Ceil(X: Extended): Integer", [](NativeCall& c) { c.ReturnInt(static_cast<long long>(std::ceil(c.Float(0)))); }},
        {"function Random(Range: Integer): Integer", [](NativeCall& c) {
             // Seeded once, on the first call, and then shared by later calls from any script.
             // That is why Randomize has nothing to do.
             static std::mt19937_64 gen(std::random_device{}());
             // The test for 0 or less also keeps the modulo from dividing by zero. Results run
             // from 0 to Range - 1.
             c.ReturnInt(c.Int(0) <= 0 ? 0 : static_cast<long long>(gen() % static_cast<unsigned long long>(c.Int(0))));
         }},
        {"procedure Randomize", [](NativeCall&) {}},
    };
}

// A TDateTime is a number of days whose fraction is the time of day, which is how Date and Time
// split the current moment. The Unix conversions place second 0 at day 25569, so 25570.5 becomes
// 1.5 * 86400 = 129600. DateTimeToUnix rounds to the nearest second, as many times of day have no
// exact binary fraction.
std::vector<RoutineDef> DateRoutines()
{
    return {
        {"function EncodeDate(Year, Month, Day: Word): TDateTime",
         [](NativeCall& c) { c.ReturnFloat(DateOrRaise(static_cast<int>(c.Int(0)), static_cast<int>(c.Int(1)), static_cast<int>(c.Int(2)))); }},
        {"function EncodeTime(Hour, Min, Sec, MSec: Word): TDateTime", [](NativeCall& c) {
             double out;
             // The script has the numbers as Word, but they are passed on as plain ints; values
             // that make no valid time are for TryEncodeTime to refuse, and the refusal becomes an
             // EConvertError.
             if (!TryEncodeTime(static_cast<int>(c.Int(0)), static_cast<int>(c.Int(1)), static_cast<int>(c.Int(2)), static_cast<int>(c.Int(3)), out))
                 Raise("EConvertError", "Invalid time");
             c.ReturnFloat(out);
         }},
        {"function TryEncodeDate(Year, Month, Day: Word; out Date: TDateTime): Boolean", [](NativeCall& c) {
             double out = 0;
             const bool ok = TryEncodeDate(static_cast<int>(c.Int(0)), static_cast<int>(c.Int(1)), static_cast<int>(c.Int(2)), out);
             // The out parameter is written only on success, so after a False result the script's
             // variable still holds its earlier value.
             if (ok)
                 c.SetVar(3, Value::Float(out));
             c.ReturnBool(ok);
         }},
        {"function TryEncodeTime(Hour, Min, Sec, MSec: Word; out Time: TDateTime): Boolean", [](NativeCall& c) {
             double out = 0;
             const bool ok = TryEncodeTime(static_cast<int>(c.Int(0)), static_cast<int>(c.Int(1)), static_cast<int>(c.Int(2)), static_cast<int>(c.Int(3)), out);
             if (ok)
                 c.SetVar(4, Value::Float(out));
             c.ReturnBool(ok);
         }},
        {"procedure DecodeDate(const DateTime: TDateTime; var Year, Month, Day: Word)", [](NativeCall& c) {
             int y, m, d;
             DecodeDate(static_cast<double>(c.Float(0)), y, m, d);
             // The results go back through the var parameters by position; argument 0 is the date
             // itself, so they start at 1.
             c.SetVar(1, Value::Int(y));
             c.SetVar(2, Value::Int(m));
             c.SetVar(3, Value::Int(d));
         }},
        {"procedure DecodeTime(const DateTime: TDateTime; var Hour, Min, Sec, MSec: Word)", [](NativeCall& c) {
             int h, m, s, ms;
             DecodeTime(static_cast<double>(c.Float(0)), h, m, s, ms);
             c.SetVar(1, Value::Int(h));
             c.SetVar(2, Value::Int(m));
             c.SetVar(3, Value::Int(s));
             c.SetVar(4, Value::Int(ms));
         }},
        {"function DayOfWeek(const DateTime: TDateTime): Word", [](NativeCall& c) { c.ReturnInt(DayOfWeek(static_cast<double>(c.Float(0)))); }},
        {"function Date: TDateTime", [](NativeCall& c) { c.ReturnFloat(std::floor(NowDateTime())); }},
        {"function Time: TDateTime", [](NativeCall& c) { const double n = NowDateTime(); c.ReturnFloat(n - std::floor(n)); }},
        {"function Now: TDateTime", [](NativeCall& c) { c.ReturnFloat(NowDateTime()); }},
        {"function DateTimeToUnix(const AValue: TDateTime): Int64",
         [](NativeCall& c) { c.ReturnInt(static_cast<long long>(std::llround((static_cast<double>(c.Float(0)) - 25569.0) * 86400.0))); }},
        {"function UnixToDateTime(const AValue: Int64): TDateTime",
         [](NativeCall& c) { c.ReturnFloat(25569.0 + static_cast<double>(c.Int(0)) / 86400.0); }},
        {"function DateToStr(const DateTime: TDateTime): string", [](NativeCall& c) { c.ReturnStr(FormatDateTime("d-m-yy", static_cast<double>(c.Float(0)))); }},
        {"function TimeToStr(const DateTime: TDateTime): string", [](NativeCall& c) { c.ReturnStr(FormatDateTime("hh:nn:ss", static_cast<double>(c.Float(0)))); }},
        {"function DateTimeToStr(const DateTime: TDateTime): string", [](NativeCall& c) { c.ReturnStr(FormatDateTime("c", static_cast<double>(c.Float(0)))); }},
        {"function StrToDate(const S: string): TDateTime", [](NativeCall& c) {
             double out;
             if (!TryStrToDate(c.Str(0), out))
                 Raise("EConvertError", "\"" + c.Str(0) + "\" is not a valid date format");
             c.ReturnFloat(out);
         }},
        {"function FormatDateTime(const Format: string; DateTime: TDateTime): string",
         [](NativeCall& c) { c.ReturnStr(FormatDateTime(c.Str(0), static_cast<double>(c.Float(1)))); }},
        {"function IsLeapYear(Year: Word): Boolean", [](NativeCall& c) { c.ReturnBool(IsLeapYear(static_cast<int>(c.Int(0)))); }},
    };
}

// Built on first use, so it does not depend on the order in which static objects are set up.
// Entries are held by pointer, which keeps their addresses fixed while more are added.
std::map<std::string, std::unique_ptr<RoutineDecl>>& Internals()
{
    static std::map<std::string, std::unique_ptr<RoutineDecl>> table;
    return table;
}

// The name is stored as spelled, with no case folding, and the signature stays empty. Adding a
// name again would destroy the old declaration and leave pointers handed out by InternalRoutine
// dangling.
void AddInternal(const std::string& name, NativeFn fn)
{
    auto decl = std::make_unique<RoutineDecl>();
    decl->name = name;
    decl->sig = std::make_shared<Signature>();
    decl->fn = std::move(fn);
    Internals()[name] = std::move(decl);
}

// A table that is not empty counts as installed, so repeated calls from InstallSystemLibrary and
// InternalRoutine cost only this test.
void InstallInternals()
{
    if (!Internals().empty())
        return;
    AddInternal("$StrLen", [](NativeCall& c) { c.ReturnInt(static_cast<long long>(c.Str(0).size())); });
    AddInternal("$ArrLen", [](NativeCall& c) {
        // An array without elements may have no reference at all, which is how $SetLengthArr
        // stores length 0.
        c.ReturnInt(c.Arg(0).ref ? static_cast<long long>(c.Arg(0).ref.as<AggObj>()->items.size()) : 0);
    });
    // Resizes a copy of the string and writes it back. Setting 'abc' to length 5 adds two zero
    // bytes, and setting it to 2 leaves 'ab'.
    AddInternal("$SetLengthStr", [](NativeCall& c) {
        const long long n = c.Int(1);
        if (n < 0)
            Raise("ERangeError", "Range check error");
        // The limit is tested before resizing, so a huge length becomes a script error rather than
        // a failed allocation in the host.
        if (n > static_cast<long long>(kMaxStringLength))
            Raise("EOutOfMemory", "Out of memory");
        std::string s = StrOf(c.Var(0));
        s.resize(static_cast<std::size_t>(n), '\0');
        c.SetVar(0, MakeStr(std::move(s)));
    });
    // Arguments are the array variable, the new length and an index into the machine's InitTypes,
    // where a negative index means that new elements need no default.
    AddInternal("$SetLengthArr", [](NativeCall& c) {
        const long long n = c.Int(1);
        if (n < 0 || n > static_cast<long long>(kMaxArrayLength))
            Raise("EOutOfMemory", "Out of memory");
        Value& var = c.Var(0);
        // A new array; when the old one is shared, its records become copies of their
        // own, so the other holders keep theirs.
        const bool shared = var.ref && var.ref.get()->refs > 1;
        // A count above 1 means that some other value holds the same array, so resizing must not
        // show through there.
        Ref made = shared ? CopyAggregate(*var.ref.as<AggObj>()) : Ref(new AggObj);
        auto* agg = made.as<AggObj>();
        agg->copiedOnAssign = false;
        // With a single holder the element values are simply carried over, with no CopyAggregate
        // needed.
        if (var.ref && !shared)
            agg->items = var.ref.as<AggObj>()->items;
        const std::size_t old = agg->items.size();
        agg->items.resize(static_cast<std::size_t>(n));
        const long long init = c.Int(2);
        // Only added elements get a default: growing from 2 to 5 fills positions 2, 3 and 4. When
        // the array shrinks, old lies past the end and the loop does not run.
        if (init >= 0)
            for (std::size_t k = old; k < agg->items.size(); ++k)
                agg->items[k] = c.machine->DefaultValue(c.machine->InitTypes()[init]);
        Value v;
        // Length 0 is stored as a value without a reference, the form that the other array code
        // here reads as empty.
        if (n > 0)
            v.ref = std::move(made);
        var = std::move(v);
    });
    // Shared by include and exclude. It builds a new set rather than changing the old one, so
    // other values holding the old set do not see the change.
    auto setBit = [](NativeCall& c, bool on) {
        const long long e = c.Int(1);
        // Elements are numbered 0 to 255; the test comes before anything is allocated or changed.
        if (e < 0 || e > 255)
            Raise("ERangeError", "Range check error");
        Value& var = c.Var(0);
        auto* n = new SetObj;
        // A variable without a reference is the empty set, so the new object simply starts with no
        // bits on.
        if (var.ref)
            n->bits = var.ref.as<SetObj>()->bits;
        n->bits.set(static_cast<std::size_t>(e), on);
        var.ref = Ref(n);
    };
    AddInternal("$SetInclude", [setBit](NativeCall& c) { setBit(c, true); });
    AddInternal("$SetExclude", [setBit](NativeCall& c) { setBit(c, false); });
    // Negates in unsigned arithmetic, because the lowest Int64 has no positive counterpart and
    // signed negation of it is undefined. That one value comes back unchanged.
    AddInternal("$AbsI", [](NativeCall& c) { c.ReturnInt(c.Int(0) < 0 ? static_cast<long long>(0ULL - static_cast<unsigned long long>(c.Int(0))) : c.Int(0)); });
    AddInternal("$AbsF", [](NativeCall& c) { c.ReturnFloat(std::fabs(c.Float(0))); });
    // Casting a float that does not fit into an integer is undefined in C++, so NaN, infinities
    // and values beyond the Int64 range raise an error before the cast.
    auto toInt = [](NativeCall& c, long double v) {
        if (!std::isfinite(v) || v >= 9.2233720368547758e18L || v < -9.2233720368547758e18L)
            Raise("EInvalidOp", "Invalid floating point operation");
        c.ReturnInt(static_cast<long long>(v));
    };
    AddInternal("$Trunc", [toInt](NativeCall& c) { toInt(c, std::trunc(c.Float(0))); });
    AddInternal("$Round", [toInt](NativeCall& c) { toInt(c, std::nearbyint(c.Float(0))); }); // halves to even
    AddInternal("$Int", [](NativeCall& c) { c.ReturnFloat(std::trunc(c.Float(0))); });
    // Truncation goes toward zero, so the fraction keeps the sign of the number: -2.75 gives -2
    // for $Int and -0.75 for $Frac, which add up to the input again.
    AddInternal("$Frac", [](NativeCall& c) { c.ReturnFloat(c.Float(0) - std::trunc(c.Float(0))); });
}

struct StringListData {
    std::vector<std::string> lines;
    // While this is set, Add chooses the position itself by binary search, which needs the lines
    // to be in order already.
    bool sorted = false;
};

// The one deleter of string lists: a script object whose host is freed by it holds a
// StringListData (host classes registered under TStrings hold other things).
void DeleteStringListData(void* p) { delete static_cast<StringListData*>(p); }

// Gets the data behind the object in argument 0 or raises an access violation when there is none.
// The cast relies on GuardListMembers, which keeps objects with another deleter from reaching the
// members that call this.
StringListData& ListOf(NativeCall& c)
{
    auto* data = static_cast<StringListData*>(c.Host(0));
    if (!data)
        Raise("EAccessViolation", "Access violation");
    return *data;
}

// Valid positions run from 0 to Count - 1, so an empty list has none. TStrings.Insert does its own
// test, because there Count itself is allowed.
void CheckIndex(const StringListData& d, long long i)
{
    if (i < 0 || i >= static_cast<long long>(d.lines.size()))
        Raise("EStringListError", "List index (" + std::to_string(i) + ") out of bounds");
}

// What a TList object holds.
struct ListData {
    // The list holds references to its objects; Delete and Clear drop those references without
    // calling Free on the objects.
    std::vector<Value> items;
};

// Its address also marks an object as holding a ListData, which GuardListMembers compares, so a
// list made anywhere must be given this very function.
void DeleteListData(void* p) { delete static_cast<ListData*>(p); }

// The list classes' members read their own data. A host class registered under one
// of them (a model list) keeps other data and binds those members itself; a script
// that reaches such an object through a variable of the base class gets the object's
// own binding, never a read of foreign data as the base's.
void GuardListMembers(Registry& r, const char* className, void (*own)(void*))
{
    // Wraps the bindings the class has at this moment, so members must be bound before the call;
    // one bound later would have no guard. The class has to exist, as the result is used without a
    // test.
    ClassInfo* cls = r.FindClass(className);
    for (auto& [name, binding] : cls->bindings) {
        if (name == "CREATE")
            continue; // constructors get a class name, not an object
        for (NativeFn* fn : {&binding.call, &binding.writer}) {
            // An empty slot stays empty. Wrapping it would make a property that is only read look
            // as if it had a writer.
            if (!*fn)
                continue;
            const bool writer = fn == &binding.writer;
            *fn = [base = std::move(*fn), own, name = name, writer, cls](NativeCall& c) {
                const ObjectObj* o = c.Object(0);
                // A matching deleter proves the data is the base's own kind. A missing object also
                // goes to the base code, which raises the access violation for it.
                if (!o || o->destroy == own) {
                    base(c);
                    return;
                }
                // Searches from the object's real class upward and stops before the guarded class.
                // The binding found there would be this same wrapper, which would call itself
                // without end.
                for (const ClassInfo* k = o->cls; k && k != cls; k = k->parent)
                    if (const MemberBinding* b = k->FindBinding(name); b && (writer ? b->writer : b->call)) {
                        (writer ? b->writer : b->call)(c);
                        return;
                    }
                // Reached when no class below the guarded one has its own version of the member:
                // the script gets an error instead of a read of data with another layout.
                Raise("EAccessViolation", "Access violation");
            };
        }
    }
}

// Declares each class before the members and classes that refer to it. Constructors capture the
// registry by reference, so it must outlive these bindings and stay at one address.
void InstallClasses(Registry& r)
{
    r.AddClass("TObject", "");
    r.AddMethod("TObject", "constructor Create");
    r.AddMethod("TObject", "procedure Free");
    r.AddMethod("TObject", "function ClassName: string");
    r.BindMethod("TObject", "Create", [&r](NativeCall& c) {
        // Argument 0 of a constructor is the name of the class being created, so a class that
        // inherits Create gets an object of its own class and not a TObject.
        c.result = c.machine->MakeObject(r.FindClass(c.Str(0)), nullptr, nullptr);
    });
    r.BindMethod("TObject", "Free", [](NativeCall& c) {
        ObjectObj* o = c.Object(0);
        // Only objects with a deleter are freed; others are left as they are. The object itself is
        // still written to after Release, and marking it as freed lets other references to it find
        // out.
        if (o && o->destroy) {
            o->Release();
            o->freed = true;
            // Its script-side fields go with it: a list it keeps may hold the object itself.
            std::vector<Value>().swap(o->fields);
        }
    });
    r.BindMethod("TObject", "ClassName", [](NativeCall& c) { c.ReturnStr(c.Object(0)->cls->name); });
    r.AddClass("TPersistent", "TObject");
    r.AddClass("TComponent", "TPersistent");

    r.AddClass("Exception", "TObject");
    r.AddMethod("Exception", "constructor Create(const Msg: string)");
    r.AddMethod("Exception", "constructor CreateFmt(const Msg: string; const Args: array of const)");
    r.AddProperty("Exception", "Message", "string", PropAccess::ReadWrite);
    r.BindMethod("Exception", "Create", [](NativeCall& c) { c.result = c.machine->MakeException(c.Str(0), c.Str(1)); });
    r.BindMethod("Exception", "CreateFmt", [](NativeCall& c) {
        // The arguments are class name, mask and values. A mask that does not suit its values
        // raises EConvertError in place of the exception being created.
        c.result = c.machine->MakeException(c.Str(0), Format(c.Str(1), c.Arg(2)));
    });
    // The message lives in field 0 of the object; one with no fields yet reads as an empty value.
    r.BindReader("Exception", "Message", [](NativeCall& c) { c.result = c.Object(0)->fields.empty() ? Value() : c.Object(0)->fields[0]; });
    r.BindWriter("Exception", "Message", [](NativeCall& c) {
        ObjectObj* o = c.Object(0);
        // Makes room for field 0 on an object that has none; without it the assignment below would
        // write past the end.
        o->fields.resize(1);
        o->fields[0] = c.Arg(1);
    });
    // Parents stand before their children, for example EIntError before EDivByZero and EListError
    // before EStringListError, because a class is added under a parent looked up by name.
    const std::pair<const char*, const char*> exceptions[] = {
        {"EAbort", "Exception"}, {"EConvertError", "Exception"}, {"EIntError", "Exception"},
        {"EDivByZero", "EIntError"}, {"ERangeError", "EIntError"}, {"EIntOverflow", "EIntError"},
        {"EMathError", "Exception"}, {"EInvalidOp", "EMathError"}, {"EZeroDivide", "EMathError"},
        {"EOverflow", "EMathError"}, {"EUnderflow", "EMathError"}, {"EAccessViolation", "Exception"},
        {"EInvalidCast", "Exception"}, {"EOutOfMemory", "Exception"}, {"EListError", "Exception"},
        {"EStringListError", "EListError"}, {"EInOutError", "Exception"}, {"EVariantError", "Exception"},
        {"EInvalidPointer", "Exception"}, {"EStackOverflow", "Exception"}, {"EStreamError", "Exception"},
        {"EFOpenError", "EStreamError"}, {"EFCreateError", "EStreamError"},
    };
    for (const auto& [name, parent] : exceptions)
        r.AddClass(name, parent);

    // String lists over a plain vector of lines.
    r.AddClass("TStrings", "TPersistent");
    r.AddClass("TStringList", "TStrings");
    // Declared on TStrings so that a script can use them through a variable of the base class,
    // whichever class below it the object has.
    const char* methods[] = {
        "function Add(const S: string): Integer", "procedure Append(const S: string)",
        "procedure Insert(Index: Integer; const S: string)", "procedure Delete(Index: Integer)", "procedure Clear",
        "function IndexOf(const S: string): Integer", "function IndexOfName(const Name: string): Integer",
        "procedure Exchange(Index1, Index2: Integer)", "procedure Sort",
        "procedure LoadFromFile(const FileName: string)", "procedure SaveToFile(const FileName: string)",
        "procedure AddStrings(Strings: TStrings)",
    };
    for (const char* m : methods)
        r.AddMethod("TStrings", m);
    r.AddMethod("TStringList", "constructor Create");
    r.AddProperty("TStrings", "Count", "Integer", PropAccess::Read);
    r.AddProperty("TStrings", "Strings", "string", PropAccess::ReadWrite, "Index: Integer");
    r.AddProperty("TStrings", "Text", "string", PropAccess::ReadWrite);
    r.AddProperty("TStrings", "CommaText", "string", PropAccess::ReadWrite);
    r.AddProperty("TStrings", "Values", "string", PropAccess::ReadWrite, "const Name: string");
    r.AddProperty("TStrings", "Names", "string", PropAccess::Read, "Index: Integer");
    r.AddProperty("TStringList", "Sorted", "Boolean", PropAccess::ReadWrite);
    r.BindMethod("TStringList", "Create", [&r](NativeCall& c) {
        // Ownership of the new data goes to the object together with its deleter. The deleter has
        // to be this one, since StringListLines and the guards recognise the list by it.
        c.result = c.machine->MakeObject(r.FindClass(c.Str(0)), new StringListData, DeleteStringListData);
    });
    r.BindMethod("TStrings", "Add", [](NativeCall& c) {
        auto& d = ListOf(c);
        if (d.sorted) {
            // Finds the first place whose line is not smaller when ASCII case is ignored. Adding
            // 'Banana' to 'Apple', 'pear' gives position 1; a duplicate is kept and goes in front
            // of its equals.
            const auto at = std::lower_bound(d.lines.begin(), d.lines.end(), c.Str(1), [](const std::string& a, const std::string& b) { return AsciiUpper(a) < AsciiUpper(b); });
            // The result is taken before inserting, because insert makes the iterator invalid.
            c.ReturnInt(at - d.lines.begin());
            d.lines.insert(at, c.Str(1));
            return;
        }
        d.lines.push_back(c.Str(1));
        c.ReturnInt(static_cast<long long>(d.lines.size()) - 1);
    });
    r.BindMethod("TStrings", "Append", [](NativeCall& c) { ListOf(c).lines.push_back(c.Str(1)); });
    r.BindMethod("TStrings", "Insert", [](NativeCall& c) {
        auto& d = ListOf(c);
        // Index equal to Count is allowed and puts the line at the end, which is why CheckIndex is
        // not used.
        if (c.Int(1) < 0 || c.Int(1) > static_cast<long long>(d.lines.size()))
            Raise("EStringListError", "List index (" + std::to_string(c.Int(1)) + ") out of bounds");
        d.lines.insert(d.lines.begin() + c.Int(1), c.Str(2));
    });
    r.BindMethod("TStrings", "Delete", [](NativeCall& c) {
        auto& d = ListOf(c);
        CheckIndex(d, c.Int(1));
        d.lines.erase(d.lines.begin() + c.Int(1));
    });
    r.BindMethod("TStrings", "Clear", [](NativeCall& c) { ListOf(c).lines.clear(); });
    // Searches from the start, ignoring ASCII case, and gives the first match or -1. It does not
    // need the list to be sorted.
    r.BindMethod("TStrings", "IndexOf", [](NativeCall& c) {
        const auto& d = ListOf(c);
        for (std::size_t k = 0; k < d.lines.size(); ++k)
            if (AsciiUpper(d.lines[k]) == AsciiUpper(c.Str(1))) {
                c.ReturnInt(static_cast<long long>(k));
                return;
            }
        c.ReturnInt(-1);
    });
    // Takes the text before the first equals sign, so 'a=b=c' has the name 'a'. A line without the
    // sign comes back whole, so callers must test for the sign themselves.
    auto nameOf = [](const std::string& line) { return line.substr(0, line.find('=')); };
    r.BindMethod("TStrings", "IndexOfName", [nameOf](NativeCall& c) {
        const auto& d = ListOf(c);
        for (std::size_t k = 0; k < d.lines.size(); ++k)
            if (d.lines[k].find('=') != std::string::npos && AsciiUpper(nameOf(d.lines[k])) == AsciiUpper(c.Str(1))) {
                c.ReturnInt(static_cast<long long>(k));
                return;
            }
        c.ReturnInt(-1);
    });
    r.BindMethod("TStrings", "Exchange", [](NativeCall& c) {
        auto& d = ListOf(c);
        // Both positions are checked before the swap, so a bad second index leaves the list
        // untouched.
        CheckIndex(d, c.Int(1));
        CheckIndex(d, c.Int(2));
        std::swap(d.lines[c.Int(1)], d.lines[c.Int(2)]);
    });
    r.BindMethod("TStrings", "Sort", [](NativeCall& c) {
        auto& d = ListOf(c);
        // Uses the same order as the binary search in Add; the two must stay alike or added lines
        // land in the wrong place. Being stable, it keeps lines that differ only in case in their
        // earlier order.
        std::stable_sort(d.lines.begin(), d.lines.end(), [](const std::string& a, const std::string& b) { return AsciiUpper(a) < AsciiUpper(b); });
    });
    r.BindMethod("TStrings", "LoadFromFile", [](NativeCall& c) {
        // Reads into a separate list first, so a file that cannot be opened leaves the current
        // lines as they were.
        StringList list;
        if (!list.LoadFromFile(c.Str(1)))
            Raise("EFOpenError", "Unable to open file \"" + c.Str(1) + "\"");
        ListOf(c).lines = list.Lines();
    });
    r.BindMethod("TStrings", "SaveToFile", [](NativeCall& c) {
        StringList list;
        list.SetLines(ListOf(c).lines);
        if (!list.SaveToFile(c.Str(1), TextEncoding::Utf8))
            Raise("EFCreateError", "Unable to create file \"" + c.Str(1) + "\"");
    });
    r.BindMethod("TStrings", "AddStrings", [](NativeCall& c) {
        // Only a list of the engine's own: a host list keeps other data.
        if (const std::vector<std::string>* other = StringListLines(c.Arg(1))) {
            // The copy is needed when a list is added to itself: inserting a vector's own range
            // into it is undefined, as the insertion may move the lines being read.
            const auto copy = *other;
            auto& d = ListOf(c);
            d.lines.insert(d.lines.end(), copy.begin(), copy.end());
        }
    });
    r.BindReader("TStrings", "Count", [](NativeCall& c) { c.ReturnInt(static_cast<long long>(ListOf(c).lines.size())); });
    r.BindReader("TStrings", "Strings", [](NativeCall& c) {
        auto& d = ListOf(c);
        CheckIndex(d, c.Int(1));
        c.ReturnStr(d.lines[c.Int(1)]);
    });
    r.BindWriter("TStrings", "Strings", [](NativeCall& c) {
        auto& d = ListOf(c);
        CheckIndex(d, c.Int(1));
        d.lines[c.Int(1)] = c.Str(2);
    });
    r.BindReader("TStrings", "Text", [](NativeCall& c) {
        std::string out;
        // Every line gets a line feed, the last one too, so an empty list gives empty text while a
        // list with one empty line gives a single line feed.
        for (const std::string& l : ListOf(c).lines)
            out += l + "\n";
        c.ReturnStr(out);
    });
    r.BindWriter("TStrings", "Text", [](NativeCall& c) {
        StringList list;
        list.SetText(c.Str(1));
        ListOf(c).lines = list.Lines();
    });
    r.BindReader("TStrings", "CommaText", [](NativeCall& c) { c.ReturnStr(JoinCommaText(ListOf(c).lines)); });
    r.BindWriter("TStrings", "CommaText", [](NativeCall& c) { ListOf(c).lines = SplitCommaText(c.Str(1)); });
    // Returns what follows the first equals sign of the first line with that name, so 'a=b=c'
    // gives 'b=c' for 'A'. A missing name gives an empty string, the same as a name with an empty
    // value; IndexOfName tells the two apart.
    r.BindReader("TStrings", "Values", [nameOf](NativeCall& c) {
        for (const std::string& l : ListOf(c).lines)
            if (l.find('=') != std::string::npos && AsciiUpper(nameOf(l)) == AsciiUpper(c.Str(1))) {
                c.ReturnStr(l.substr(l.find('=') + 1));
                return;
            }
        c.ReturnStr({});
    });
    r.BindWriter("TStrings", "Values", [nameOf](NativeCall& c) {
        auto& d = ListOf(c);
        for (std::string& l : d.lines)
            if (l.find('=') != std::string::npos && AsciiUpper(nameOf(l)) == AsciiUpper(c.Str(1))) {
                // The line is rebuilt with the name as the caller spelled it, which may change its
                // case. Only the first match is replaced.
                l = c.Str(1) + "=" + c.Str(2);
                return;
            }
        d.lines.push_back(c.Str(1) + "=" + c.Str(2));
    });
    r.BindReader("TStrings", "Names", [nameOf](NativeCall& c) {
        auto& d = ListOf(c);
        CheckIndex(d, c.Int(1));
        const std::string& l = d.lines[c.Int(1)];
        // A line without an equals sign has no name and gives an empty string, though its index is
        // valid.
        c.ReturnStr(l.find('=') == std::string::npos ? std::string() : nameOf(l));
    });
    r.BindReader("TStringList", "Sorted", [](NativeCall& c) { c.ReturnBool(ListOf(c).sorted); });
    r.BindWriter("TStringList", "Sorted", [](NativeCall& c) {
        auto& d = ListOf(c);
        d.sorted = c.Bool(1);
        // Sorting at once gives Add the ordered lines its search needs. Turning the flag off
        // leaves the lines in their present order.
        if (d.sorted)
            std::stable_sort(d.lines.begin(), d.lines.end(), [](const std::string& a, const std::string& b) { return AsciiUpper(a) < AsciiUpper(b); });
    });

    // TList holds objects.
    r.AddClass("TList", "TObject");
    r.AddMethod("TList", "constructor Create");
    r.AddMethod("TList", "function Add(Item: TObject): Integer");
    r.AddMethod("TList", "procedure Delete(Index: Integer)");
    r.AddMethod("TList", "procedure Clear");
    r.AddMethod("TList", "function IndexOf(Item: TObject): Integer");
    r.AddProperty("TList", "Count", "Integer", PropAccess::Read);
    r.AddProperty("TList", "Items", "TObject", PropAccess::ReadWrite, "Index: Integer");
    // The counterpart of ListOf for TList, with the same reliance on GuardListMembers to make the
    // cast valid.
    auto data = [](NativeCall& c) -> ListData& {
        auto* d = static_cast<ListData*>(c.Host(0));
        if (!d)
            Raise("EAccessViolation", "Access violation");
        return *d;
    };
    // Raises EListError, the parent of the class used for string lists, so a handler for
    // EListError catches index errors from both.
    auto check = [](const ListData& d, long long i) {
        if (i < 0 || i >= static_cast<long long>(d.items.size()))
            Raise("EListError", "List index (" + std::to_string(i) + ") out of bounds");
    };
    r.BindMethod("TList", "Create", [&r](NativeCall& c) {
        c.result = c.machine->MakeObject(r.FindClass(c.Str(0)), new ListData, DeleteListData);
    });
    r.BindMethod("TList", "Add", [data](NativeCall& c) {
        data(c).items.push_back(c.Arg(1));
        c.ReturnInt(static_cast<long long>(data(c).items.size()) - 1);
    });
    r.BindMethod("TList", "Delete", [data, check](NativeCall& c) {
        check(data(c), c.Int(1));
        data(c).items.erase(data(c).items.begin() + c.Int(1));
    });
    r.BindMethod("TList", "Clear", [data](NativeCall& c) { data(c).items.clear(); });
    // Compares by identity: two objects with equal contents are different items, and a nil
    // argument finds the first nil entry.
    r.BindMethod("TList", "IndexOf", [data](NativeCall& c) {
        const auto& items = data(c).items;
        for (std::size_t k = 0; k < items.size(); ++k)
            if (items[k].ref.get() == c.Arg(1).ref.get()) {
                c.ReturnInt(static_cast<long long>(k));
                return;
            }
        c.ReturnInt(-1);
    });
    r.BindReader("TList", "Count", [data](NativeCall& c) { c.ReturnInt(static_cast<long long>(data(c).items.size())); });
    r.BindReader("TList", "Items", [data, check](NativeCall& c) {
        check(data(c), c.Int(1));
        // Hands out the stored value itself, so the script gets a reference to the same object the
        // list holds.
        c.result = data(c).items[c.Int(1)];
    });
    r.BindWriter("TList", "Items", [data, check](NativeCall& c) {
        check(data(c), c.Int(1));
        data(c).items[c.Int(1)] = c.Arg(2);
    });
}

} // namespace

// Gives the kind number stored with a boxed element of an array of const, as read back by
// FormatArgs. Enum values travel as integers, and types without a number of their own share 5,
// which arrives there as Other.
int BoxKind(const Type* t)
{
    switch (t->kind) {
    case TypeKind::Int: case TypeKind::Enum: return 0;
    case TypeKind::Float: return 1;
    case TypeKind::String: return 2;
    case TypeKind::Char: return 3;
    case TypeKind::Bool: return 4;
    default: return 5;
    }
}

// Works before any registry exists, since it fills the table on demand. The name must match
// exactly, including the $, or at throws std::out_of_range. The pointer still belongs to the
// table.
const RoutineDecl* InternalRoutine(const std::string& name)
{
    InstallInternals();
    return Internals().at(name).get();
}

void InstallSystemLibrary(Registry& r)
{
    InstallInternals();
    const std::pair<const char*, Intrinsic> intrinsics[] = {
        {"Length", Intrinsic::Length}, {"High", Intrinsic::High}, {"Low", Intrinsic::Low},
        {"SetLength", Intrinsic::SetLength}, {"Inc", Intrinsic::Inc}, {"Dec", Intrinsic::Dec},
        {"Ord", Intrinsic::Ord}, {"Chr", Intrinsic::Chr}, {"Succ", Intrinsic::Succ}, {"Pred", Intrinsic::Pred},
        {"Include", Intrinsic::Include}, {"Exclude", Intrinsic::Exclude}, {"Assigned", Intrinsic::Assigned},
        {"Exit", Intrinsic::Exit}, {"Break", Intrinsic::Break}, {"Continue", Intrinsic::Continue},
        {"Abs", Intrinsic::Abs}, {"Sqr", Intrinsic::Sqr}, {"Trunc", Intrinsic::Trunc}, {"Round", Intrinsic::Round},
        {"Odd", Intrinsic::Odd}, {"Halt", Intrinsic::Halt}, {"Frac", Intrinsic::Frac}, {"Int", Intrinsic::Int},
    };
    // An intrinsic enters the global scope as a symbol with only a number, with no signature or
    // native code attached.
    for (const auto& [name, which] : intrinsics) {
        Symbol sym;
        sym.kind = SymKind::Intrinsic;
        sym.intrinsic = which;
        r.Globals().Add(name, sym);
    }
    auto constant = [&](const char* name, Value v, const char* type) { r.AddConstant(name, std::move(v), type); };
    // Booleans are held as the integers 1 and 0; only the declared type sets them apart.
    constant("True", Value::Int(1), "Boolean");
    constant("False", Value::Int(0), "Boolean");
    constant("MaxInt", Value::Int(INT32_MAX), "Integer");
    constant("MaxLongInt", Value::Int(INT32_MAX), "Integer");
    // Order matters in these two enumerations: FloatToStrF receives the format as its position in
    // the list, and StringReplace tests the flags by theirs.
    r.AddType("TFloatFormat", "(ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency)");
    r.AddType("TReplaceFlag", "(rfReplaceAll, rfIgnoreCase)");
    // A set needs its element type registered first, and the routines added below name these types
    // in their declarations.
    r.AddType("TReplaceFlags", "set of TReplaceFlag");
    r.AddType("TSysCharSet", "set of Char");
    r.AddType("TEShiftState", "(ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)");
    r.AddType("TShiftState", "set of TEShiftState");
    for (auto* group : {StringRoutines, MathRoutines, DateRoutines})
        for (RoutineDef& def : group())
            r.AddRoutine(def.decl, std::move(def.fn));
    // The members must be bound before the guards go on, as a guard wraps only the bindings it
    // finds.
    InstallClasses(r);
    GuardListMembers(r, "TStrings", DeleteStringListData);
    GuardListMembers(r, "TStringList", DeleteStringListData);
    GuardListMembers(r, "TList", DeleteListData);
}

// Builds a script TStringList from host lines. The list starts unsorted, so the lines keep the
// order given, and the data is deleted with DeleteStringListData.
Value NewStringListValue(const Machine& machine, std::vector<std::string> lines)
{
    auto* data = new StringListData;
    data->lines = std::move(lines);
    return machine.MakeObject(machine.Reg().FindClass("TStringList"), data,
                              DeleteStringListData);
}

// Does the same for a TList, whose entries are the given values in their order.
Value NewListValue(const Machine& machine, std::vector<Value> items)
{
    auto* data = new ListData;
    data->items = std::move(items);
    return machine.MakeObject(machine.Reg().FindClass("TList"), data, DeleteListData);
}

// Gives direct access to the lines of a list, or null for nil, for another kind of value, for an
// object not under TStrings and for one without its data. The pointer reaches into the object, so
// it must not be used after the object is freed.
std::vector<std::string>* StringListLines(const Value& list)
{
    if (!list.ref || list.ref.get()->heapKind != HeapKind::Object)
        return nullptr;
    const auto* object = list.ref.as<ObjectObj>();
    for (const ClassInfo* c = object->cls; c; c = c->parent)
        if (c->name == "TStrings")
            return object->host && object->destroy == DeleteStringListData
                ? &static_cast<StringListData*>(object->host)->lines
                : nullptr;
    return nullptr;
}

} // namespace kastro::script
