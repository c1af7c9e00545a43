/*
 * Pins down what the expression parser returns for a formula, which message a bad one gives, how
 * names are resolved and when a parsed text is used again. A formula goes in through
 * AddExpression, and the index it returns is handed to the getters; -1 stands for a text that
 * failed. Text and ErrorOf build a new parser for each call, while tests about names and reuse
 * keep one parser across several formulas. The later tests put TMyExpressionParser on top, where
 * set entries and name sources feed its single parser. Switches, message texts, the locale and
 * system constants are program-wide, so tests that change them put them back.
 */
#include "foundation/expressionparser.h"
#include "foundation/log.h"
#include "foundation/messagetexts.h"
#include "foundation/numtext.h"
#include "foundation/systemconstants.h"
#include "foundation/tempdir.h"

#include <clocale>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace kastro;

namespace {

// Turns the program-wide switches on for one test and back off afterwards.
struct Switch {
    bool& flag;
    explicit Switch(bool& f) : flag(f) { flag = true; }
    // Writes false rather than the value found, so two Switch objects on one flag must not
    // overlap: the inner one would turn it off for the outer.
    ~Switch() { flag = false; }
};

std::string Text(const std::string& expression)
{
    TExpressionParser p;
    return p.GetAsString(p.AddExpression(expression));
}

std::string ErrorOf(const std::string& expression)
{
    // Collecting lets the failed parse come back as -1 with its message in ErrorsText, where the
    // caller can compare it.
    Switch collect(CollectParseErrors);
    TExpressionParser p;
    EXPECT_EQ(p.AddExpression(expression), -1) << expression;
    return p.ErrorsText();
}

} // namespace

TEST(ExpressionParser, ResultsOfPlainFormulas)
{
    struct Case { const char* expression; const char* text; };
    // Several rows fix conventions that are easy to break. Powers group from the left, so 2^3^2 is
    // 8^2 = 64, and a leading minus binds tighter than the power, so -2^2 is 4. Halves round to
    // the even number: round(2.5) is 2, round(3.5) is 4, and div treats its operands the same way.
    // The quotient of div is cut toward zero, and mod takes the sign of the left operand.
    // Comparisons allow a tiny difference, and text output has five significant digits.
    const Case cases[] = {
        {"2+3*4", "14"}, {"(2+3)*4", "20"}, {"2^3^2", "64"}, {"-2^2", "4"}, {"10-4-3", "3"},
        {"2*-3", "-6"}, {"--3", "3"}, {"+-3", "-3"}, {"2--3", "5"}, {"5!", "120"}, {"50%", "0.5"},
        {"(7)div(2)", "3"}, {"(-7)div(2)", "-3"}, {"(-7)mod(2)", "-1"}, {"(2.5)div(1)", "2"}, {"(3.5)div(1)", "4"},
        {"1=1.00000000001", "True"}, {"0.1+0.2=0.3", "True"}, {"2>1", "True"}, {"1>1", "False"}, {"1<>1", "False"},
        {"if(0.4;1;2)", "2"}, {"if(256;1;2)", "2"}, {"if(-1;1;2)", "1"}, {"not(2)", "3"}, {"not(1)", "False"},
        {"sin(90)", "1"}, {"cos(0)", "1"}, {"arctan2(1;1)", "45"}, {"logn(2;8)", "3"}, {"max(3;3)", "3"},
        {"min(2;5)", "2"}, {"fillchrl(7;3;1)", "117"}, {"fillchrr(7;3;1)", "711"}, {"'abc'='abc'", "True"},
        {"'b' in 'a,b,c'", "True"}, {"'d' in 'a,b,c'", "False"}, {"'a'<'b'", "True"}, {"MAX(1;2)", "2"},
        {"1/0", "INF"}, {"-1/0", "-INF"}, {"sqrt(-1)", "NAN"}, {"", "NAN"}, {"$ff", "255"}, {"round(2.5)", "2"},
        {"round(3.5)", "4"}, {"2^0.5*2^0.5", "2"}, {"(1>0)and(2>1)", "True"}, {"(6)xor(3)", "5"},
        {"pi", "3.1416"}, {"123456", "1.2346E5"}, {"1.5e3", "1500"}, {" ( 2 + 3 ) ", "5"}, {"2/3", "0.66667"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(c.expression), c.text) << c.expression;
}

TEST(ExpressionParser, ResultsDoNotFollowTheLocale)
{
    const char* old = std::setlocale(LC_ALL, nullptr);
    // The text behind the pointer may be overwritten by the next setlocale call, so it is copied
    // before the locale changes.
    const std::string saved = old ? old : "C";
    // Croatian writes decimals with a comma, so reading or printing numbers through the C locale
    // would misread 1.5 or give "0,66667". A failed setlocale leaves the locale as it was, so
    // skipping here has nothing to restore.
    if (!std::setlocale(LC_ALL, "hr_HR.UTF-8"))
        GTEST_SKIP() << "hr_HR.UTF-8 is not installed";
    EXPECT_EQ(Text("1.5*3"), "4.5");
    EXPECT_EQ(Text("2/3"), "0.66667");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(ExpressionParser, FailuresGiveTheirMessage)
{
    struct Case { const char* expression; const char* message; };
    // Arguments are separated by semicolons: the comma in max(1,2) leaves 1 and 2 side by side
    // without an operator, hence the message about 1. Likewise div is accepted between brackets
    // but not between blanks. (1)div(0) fails already in AddExpression because both operands are
    // constants; with a variable divisor the error comes at evaluation.
    const Case cases[] = {
        {"7 div 2", "7 two space limited variables/constants"},
        {"max(1,2)", "1 two space limited variables/constants"},
        {"2 3", "2 two space limited variables/constants"},
        {"max(1)", "Syntax error: function or operand has too few arguments"},
        {"(1+2)(3)", "Missing operand between )("},
        {"()", "Empty brackets ()"},
        {"(1+2", "Unequal brackets"},
        {")1+2(", "Missing operand between ) and constant/variable"},
        {"foo(1)", "foo is an unknown function"},
        {"'a'+'b'", "+ is not a valid string operand"},
        {"(1)2", "Missing operand between ) and constant/variable"},
        {"x(1)", "x is an unknown function"},
        {"2e", "'2e' is not a valid floating point value"},
        {"sin(1;2)", "Too many arguments"},
        {"if(1;2;3;4;5)", "Too many arguments"},
        {"(1)div(0)", "Division by zero"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.expression), c.message) << c.expression;
}

// The messages come from the message table, so the language files translate them.
TEST(ExpressionParser, MessagesFollowTheMessageTable)
{
    // Points at the global text itself, so writing through it changes what the next parser
    // reports. The %s in a translation is filled with the offending part, "foo" or "2" here.
    struct Case { std::string* message; const char* translated; const char* expression; const char* expected; };
    const Case cases[] = {
        {&P_0002, "%s je nepoznata funkcija", "foo(1)", "foo je nepoznata funkcija"},
        {&P_0003, "Prazne zagrade ()", "()", "Prazne zagrade ()"},
        {&P_0001, "%s: dvije vrijednosti bez operatora", "2 3", "2: dvije vrijednosti bez operatora"},
    };
    for (const Case& c : cases) {
        const std::string original = *c.message;
        *c.message = c.translated;
        // The message is taken while the translation is in place and compared after the original
        // is back.
        const std::string error = ErrorOf(c.expression);
        *c.message = original;
        EXPECT_EQ(error, c.expected) << c.expression;
    }
    const std::string original = P_0011;
    P_0011 = "Izraz nije logički";
    TExpressionParser p;
    try {
        // The formula itself parses; the exception comes from asking for a truth value where the
        // last operation is an addition and not a comparison.
        p.GetAsBoolean(p.AddExpression("1+2"));
        ADD_FAILURE() << "no exception";
    } catch (const EParserException& e) {
        EXPECT_STREQ(e.what(), "Izraz nije logički");
    }
    P_0011 = original;
}

TEST(ExpressionParser, MalformedInputGivesNoValue)
{
    Switch collect(CollectParseErrors);
    std::string deep;
    // With 100,000 open calls, a parser that called itself for each level would run out of stack.
    // The text must end in an ordinary error like the short ones.
    for (int i = 0; i < 100000; ++i)
        deep += "sin(";
    deep += "1" + std::string(100000, ')');
    const std::string longSum = [] {
        std::string s = "1";
        for (int i = 0; i < 50000; ++i)
            s += "+1";
        return s;
    }();
    const std::string cases[] = {"5+", "*", "+", "(;)", "1;2", "sin", "'abc'", "pi(2)", "1 not 2", "\xff\xfe(",
                                 "2^", "!", "a b c(", "::=", "$fffffffffffffffffff", "1e999", "((", deep};
    for (const auto& text : cases) {
        TExpressionParser p;
        const int index = p.AddExpression(text);
        EXPECT_EQ(index, -1) << text.substr(0, 40);
        // A getter accepts the -1 of a failed parse and answers "NAN", so a caller may pass the
        // index on without testing it first.
        EXPECT_EQ(p.GetAsString(index), "NAN");
        EXPECT_FALSE(p.ErrorsText().empty()) << text.substr(0, 40);
    }
    TExpressionParser p;
    // The first 1 plus 50,000 additions of 1.
    EXPECT_EQ(p.GetAsString(p.AddExpression(longSum)), "50001");
    // A run of operators nests as deep as it is long; a variable keeps it from folding.
    std::string varyingSum = "x";
    for (int i = 0; i < 400000; ++i)
        varyingSum += "+x";
    p.DefineVariable("x", 1);
    // One x and 400,000 additions of x, with x = 1, make 400,001.
    EXPECT_EQ(p.GetResults(p.AddExpression(varyingSum)), 400001);
    // Brackets alone may nest this deep and still give a value, unlike the nested sin calls above.
    const std::string bracketed = std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_EQ(p.GetAsString(p.AddExpression(bracketed)), "1");
}

TEST(ExpressionParser, UnknownNames)
{
    {
        TExpressionParser p;
        // By default an undefined name is no error: the parser generates a variable without a
        // value for it, and the product becomes NaN.
        EXPECT_TRUE(std::isnan(p.Evaluate("width*2")));
        std::vector<TExprWord*> generated;
        p.GetGeneratedVars(generated);
        ASSERT_EQ(generated.size(), 1u);
        EXPECT_EQ(generated[0]->Name, "width");
    }
    // Switched on only after the block above, which needs the lenient behaviour for the same kind
    // of text. The message shows the name in lower case although the formula wrote "Width".
    Switch strict(UnknownNameIsError);
    EXPECT_EQ(ErrorOf("Width*2"), "Unknown varijable: width");
}

TEST(ExpressionParser, NamesKeepInnerBlanksAndAskOnGetVarOnce)
{
    TExpressionParser p;
    std::vector<std::string> asked;
    // The handler gets the name in lower case with its inner blank kept, so it compares with
    // "visina elementa". Setting found to false would leave the name unanswered.
    p.OnGetVar = [&](TExpressionParser&, const std::string& name, double& value, bool& found) {
        asked.push_back(name);
        found = name != "nobody";
        value = name == "visina elementa" ? 720 : 18;
    };
    const int first = p.AddExpression("Visina Elementa - 2*D");
    // 720 - 2*18 = 684.
    EXPECT_EQ(p.GetResults(first), 684);
    // A text that differs only in case gives the same index, so the expression already parsed is
    // used again.
    EXPECT_EQ(p.AddExpression("VISINA ELEMENTA - 2*D"), first);
    EXPECT_EQ(p.Evaluate("d+1"), 19);
    // The name d was answered during the first formula, so "d+1" adds no question.
    EXPECT_EQ(asked, (std::vector<std::string>{"visina elementa", "d"}));

    // A "self." text is parsed, and its names asked, on every call.
    p.AddExpression("self.x+1");
    p.AddExpression("SELF.x+1");
    // Two earlier questions plus one for each of the two "self.x" texts.
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked.back(), "self.x");
}

TEST(ExpressionParser, AssignmentIsSeenByLaterExpressions)
{
    TExpressionParser p;
    // The assignment has its right side as its own value and leaves 5 in x, which a text parsed
    // afterwards can read.
    EXPECT_EQ(p.Evaluate("x:=5"), 5);
    EXPECT_EQ(p.Evaluate("x*2"), 10);
}

TEST(ExpressionParser, DefinedWordsHideOlderOnes)
{
    TExpressionParser p;
    p.DefineVariable("H", 720);
    // This expression is bound to the h that exists now. It still gives 720/2 = 360 after the
    // second definition, while texts parsed later see 900.
    const int before = p.AddExpression("h/2");
    p.DefineVariable("h", 900);
    EXPECT_EQ(p.Evaluate("h+0"), 900);
    EXPECT_EQ(p.GetResults(before), 360);

    // The function reads its arguments through pointers and leaves its result in Res; the last
    // parameter is the number of arguments.
    p.DefineFunction("Twice", [](TExpressionRec& r) { r.Res = 2 * *r.Args[0]; }, 1);
    EXPECT_EQ(p.Evaluate("twice(h)"), 1800);
    p.ReplaceFunction("twice", nullptr);
    // CurrentIndex still refers to "twice(h)". An expression parsed before its function was taken
    // out keeps working and gives 2*900.
    EXPECT_EQ(p.GetResults(p.CurrentIndex()), 1800);
    EXPECT_THROW(p.DefineFunction("five", nullptr, 5), EParserException);

    std::string colour = "'oak'";
    // The parser is given the address of the string, so the same parsed comparison turns from true
    // to false when colour changes, without another AddExpression.
    p.DefineStringVariable("colour", &colour);
    const int test = p.AddExpression("colour='oak'");
    EXPECT_EQ(p.GetAsString(test), "True");
    colour = "beech";
    EXPECT_EQ(p.GetAsString(test), "False");
}

TEST(ExpressionParser, ATextEvaluatedOnceIsNotKeptAndLeavesTheCurrentExpression)
{
    Switch collect(CollectParseErrors);
    TExpressionParser p;
    p.DefineVariable("h", 720);
    const int current = p.AddExpression("h/2");
    EXPECT_EQ(p.EvaluateOnce("h+1"), 721);
    // Only "h/2" is counted. The text evaluated once was given no lasting place, and the current
    // index did not move to it.
    EXPECT_EQ(p.ExpressionCount(), 1);
    EXPECT_EQ(p.CurrentIndex(), current);

    EXPECT_TRUE(std::isnan(p.EvaluateOnce("h+")));
    EXPECT_FALSE(p.ErrorsText().empty());
    EXPECT_EQ(p.EvaluateOnce("h*2"), 1440);
    // A successful call clears the message that the failed one left behind.
    EXPECT_TRUE(p.ErrorsText().empty());
    EXPECT_EQ(p.ExpressionCount(), 1);
}

TEST(ExpressionParser, ABuiltInFunctionTakenOutLeavesOtherParsersAlone)
{
    TExpressionParser p, other;
    // A variable may take the name of a built-in function and hides it, so bare "max" is 7 here.
    p.DefineVariable("max", 7);
    EXPECT_EQ(p.Evaluate("max+1"), 8);
    p.ReplaceFunction("max", nullptr);  // the variable goes: the function is seen again
    EXPECT_EQ(p.Evaluate("max(1;2)"), 2);
    p.ReplaceFunction("max", nullptr);  // now the function goes, from this parser only
    EXPECT_LT(p.AddExpression("max(2;3)"), 0);
    // The removal must be recorded per parser; dropping the word from anything shared would break
    // this one.
    EXPECT_EQ(other.Evaluate("max(2;3)"), 3);
    p.ClearAll();
    // ClearAll also undoes the removal of built-in functions.
    EXPECT_EQ(p.Evaluate("max(3;4)"), 4);
}

TEST(ExpressionParser, ConstantsAreFoldedAndVariablesAreNot)
{
    TExpressionParser p;
    // GetExprSize gives the number of operations left to run. A formula made of constants is
    // reduced to its value while it is parsed, so none remain.
    EXPECT_EQ(p.GetExprSize(p.AddExpression("2*3+sin(30)")), 0);
    // The result of random must not be fixed at parse time, so both it and the multiplication
    // stay.
    EXPECT_EQ(p.GetExprSize(p.AddExpression("random*2")), 2);
    p.Optimize = false;
    // Without Optimize even constants are computed at evaluation: one multiplication and one
    // addition.
    EXPECT_EQ(p.GetExprSize(p.AddExpression("2*3+1")), 2);
}

TEST(ExpressionParser, ALoneNameOrNumberReadsItsValue)
{
    TExpressionParser p;
    p.DefineVariable("x", 4);
    // Blanks around the name and its case do not matter. The name is read directly from the
    // defined variable, with no operation and no generated variable.
    const int x = p.AddExpression(" X ");
    EXPECT_EQ(p.GetResults(x), 4);
    EXPECT_EQ(p.GetExprSize(x), 0);
    std::vector<TExprWord*> words;
    p.GetGeneratedVars(words);
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(p.Evaluate("2.5"), 2.5);
    // An unknown name standing alone also becomes a generated variable, as it does inside a longer
    // formula.
    EXPECT_TRUE(std::isnan(p.Evaluate("nobody")));
    p.GetGeneratedVars(words);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0]->Name, "nobody");
}

TEST(ExpressionParser, BooleanAndHexadecimalForms)
{
    TExpressionParser p;
    EXPECT_TRUE(p.GetAsBoolean(p.AddExpression("1<2")));
    EXPECT_THROW(p.GetAsBoolean(p.AddExpression("1+2")), EParserException);
    // The value is rounded before conversion: 254.6 becomes 255, which is FF.
    EXPECT_EQ(p.GetAsHexadecimal(p.AddExpression("254.6")), "$FF");
}

TEST(ExpressionParser, LongRunsOfStringComparisonsFoldEachPair)
{
    // 80,000 comparisons, each folded into one operand; one false one makes the whole false.
    std::string formula = "'a'='a'";
    for (int i = 1; i < 80000; ++i)
        formula += " and 'x" + std::to_string(i % 7) + "'<'y'";
    TExpressionParser p;
    EXPECT_EQ(p.GetAsString(p.AddExpression(formula)), "True");
    EXPECT_EQ(p.GetAsString(p.AddExpression(formula + " and 'b'='c'")), "False");
    // A run of equal signs between strings has to give the same result as grouping it from the
    // right.
    EXPECT_EQ(p.GetAsString(p.AddExpression("'b'='b'='c'")), Text("'b'=('b'='c')"));
}

TEST(ExpressionParser, IntegerDivisionByZeroRaisesWhenEvaluated)
{
    TExpressionParser p;
    p.DefineVariable("n", 0);
    const int index = p.AddExpression("(7)div(n)");
    // The divisor is a variable, so parsing cannot detect the zero. This precondition keeps the
    // next check about evaluation and not about a failed parse.
    ASSERT_GE(index, 0);
    EXPECT_THROW(p.GetResults(index), EParserException);
}

TEST(ExpressionParser, SystemConstantsAreVariables)
{
    const test::TempDir scratch;
    const std::string file = scratch.File("SysConst.dat");
    // The line starting with a slash must not become a constant. The other names are found
    // regardless of case, and a name that is not in the table reads as 0.
    std::ofstream(file) << "/comment=1\r\nDebljina=18\r\nRazmak=2.5\r\n";
    LoadSystemConstants(file);
    EXPECT_EQ(GetSystemConstant("DEBLJINA"), 18);
    EXPECT_EQ(GetSystemConstant("/comment"), 0);
    TExpressionParser p;
    // 18*2 + 2.5 = 38.5.
    EXPECT_EQ(p.Evaluate("debljina*2+razmak"), 38.5);
    FreeSystemConstants();
    EXPECT_EQ(GetSystemConstant("Debljina"), 0);
}

TEST(MyExpressionParser, EntriesFeedOneParser)
{
    TMyExpressionParser list;
    // An empty text is refused as an entry, which the return value reports.
    EXPECT_FALSE(list.SetVar("a", std::string()));
    list.SetVar("w", 600.0);
    list.SetVar("half", std::string("w/2"));
    list.SetVar("self ref", std::string("self ref+1"));
    // The entry half is 600/2 = 300, so the sum is 301.
    EXPECT_EQ(list.Parser.Evaluate("half+1"), 301);
    // The self-reference sees the kept no-value number.
    EXPECT_EQ(list.Parser.GetAsString(list.Parser.AddExpression("self ref")), "NAN");
    // A name that is not an entry is found with the value 0 when nobody else answers.
    EXPECT_EQ(list.Parser.Evaluate("other+1"), 1);
}

// Names answered from two small tables, counting the questions about values.
struct TableNames : TExprNameSource {
    std::vector<std::pair<std::string, double>> values;
    std::vector<std::pair<std::string, std::string>> formulas;
    // Mutable because the lookups are const, yet the test has to see how often a value was asked
    // for.
    mutable int valueQuestions = 0;

    bool FindValue(std::string_view name, double& value) const override
    {
        ++valueQuestions;
        // The comparison is exact, case included, and a name missing from the table leaves value
        // untouched.
        for (const auto& [n, v] : values)
            if (n == name) {
                value = v;
                return true;
            }
        return false;
    }
    bool FindFormula(std::string_view name, std::string& formula) const override
    {
        for (const auto& [n, f] : formulas)
            if (n == name) {
                formula = f;
                return true;
            }
        return false;
    }
};

TEST(MyExpressionParser, ASourcesNamesRankAsIfDefinedWhenItWasAdded)
{
    TMyExpressionParser list;
    list.SetVar("w", 1.0);                     // older word: the source hides it
    list.SetVar("half", std::string("100"));   // entry set before: it comes first
    auto names = std::make_unique<TableNames>();
    names->values = {{"w", 600}, {"h", 720}, {"pi", 3}};
    names->formulas = {{"half", "w/2"}, {"quarter", "w/4"}, {"loop", "loop+1"}};
    // Taken before the move: the list owns the source afterwards, and this reference is good for
    // as long as the list lives.
    const TableNames& source = *names;
    list.AddNameSource(std::move(names));
    list.SetVar("h", 900.0);                   // newer word: it hides the source's
    list.SetVar("quarter", std::string("1"));  // entry set later: the source's comes first

    EXPECT_EQ(list.Parser.Evaluate("w"), 600);
    EXPECT_EQ(list.Parser.Evaluate("h"), 900);
    EXPECT_EQ(list.Parser.Evaluate("pi"), 3) << "a value name hides a built-in word";
    EXPECT_EQ(list.Parser.Evaluate("half"), 100);
    // The source's formula w/4 wins over the later entry "1", and its w is the source's own 600.
    // Entries and formulas rank by who came first, words by who came last.
    EXPECT_EQ(list.Parser.Evaluate("quarter"), 150);
    EXPECT_EQ(list.Parser.GetAsString(list.Parser.AddExpression("loop")), "NAN");
    // A value name used once is a word from then on.
    const int asked = source.valueQuestions;
    EXPECT_EQ(list.Parser.Evaluate(" w"), 600);
    EXPECT_EQ(source.valueQuestions, asked);
}

namespace kastro {
namespace {

// "c0" .. "c<length-1>", each the next one plus 1; the last is 1, or in a ring "c0"+1.
struct ChainNames : TExprNameSource {
    int length = 0;
    bool ring = false;
    mutable int formulasAsked = 0;

    // Answering no to every value question forces each link through FindFormula.
    bool FindValue(std::string_view, double&) const override { return false; }
    bool FindFormula(std::string_view name, std::string& formula) const override
    {
        long long index = -1;
        // Accepts "c" followed by a number from 0 to length-1. The size test stands first so that
        // name[0] is never read from an empty name.
        if (name.size() < 2 || name[0] != 'c' || !TextToInt(name.substr(1), index) || index < 0 ||
            index >= length)
            return false;
        ++formulasAsked;
        const long long next = index + 1;
        // With length 3, c0 is "c1+1", c1 is "c2+1", and c2 is "1" or, in a ring, "c0+1".
        formula = next < length ? "c" + std::to_string(next) + "+1" : ring ? "c0+1" : "1";
        return true;
    }
};

TEST(MyExpressionParser, ChainsOfAnyLengthAreEvaluatedOnceAndRingsAreCutAndLogged)
{
    for (const bool ring : {false, true}) {
        SCOPED_TRACE(ring ? "ring" : "chain");
        TMyExpressionParser list;
        auto names = std::make_unique<ChainNames>();
        names->length = 100000;
        names->ring = ring;
        const ChainNames& source = *names;
        list.AddNameSource(std::move(names));
        // Stays -1 unless the handler runs, which lets the last check prove that a plain chain
        // never asks it.
        double outer = -1;
        list.OnGetVar = [&](TExpressionParser&, const std::string& name, double& value, bool& found) {
            EXPECT_EQ(name, "c0");
            value = outer = 7;  // the stored value of the part the ring comes back to
            found = true;
        };
        // The log session is shared by the whole program, so the test compares counts and does not
        // expect to start from zero.
        const int warnings = LogSession::Instance().Count(LogLevel::Warning);
        // Far deeper than a thread's stack holds when each link is a nested evaluation.
        EXPECT_EQ(list.Parser.Evaluate("c0"), ring ? 7 + 100000 : 100000);
        EXPECT_EQ(list.Parser.Evaluate("c1"), ring ? 7 + 99999 : 99999) << "kept, not evaluated again";
        // One question per link for both evaluations together, which shows that the value of c1
        // was kept.
        EXPECT_EQ(source.formulasAsked, 100000);
        // The cut is reported once for the ring, not once for each link in it.
        EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning) - warnings, ring ? 1 : 0);
        EXPECT_EQ(outer, ring ? 7 : -1);
    }
}

} // namespace
} // namespace kastro
