#pragma once
// The formula engine: compiles expression texts into flat lists of evaluation records
// and evaluates them. Formulas ignore letter case; names the word table does not know
// are asked of the caller through OnGetVar.

#include "foundation/expressionwords.h"

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>
#include <absl/container/inlined_vector.h>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

// Names a parser resolves when a text first uses them instead of holding each one as
// a word: the many names of a model's parts, of which a formula uses few. Names are
// asked in lower case.
class TExprNameSource {
public:
    virtual ~TExprNameSource() = default;
    // A name that stands for a value; the last of the source's values of that name.
    virtual bool FindValue(std::string_view name, double& value) const = 0;
    // A name that stands for a formula text; the first of the source's formulas of that name.
    virtual bool FindFormula(std::string_view name, std::string& formula) const = 0;
    // A source shared by several parsers may keep a formula name's value, evaluated in
    // one of them, for the others: the value kept for the name, if any, and a value to
    // keep (one that depends on nothing the asking parser answers for itself).
    virtual bool FindKeptValue(std::string_view, double&) const { return false; }
    virtual void KeepValue(std::string_view, double) const {}
};

// When true, a name that neither the word table nor OnGetVar knows fails the parse.
extern bool UnknownNameIsError;
// When true, the message of a failed parse is kept in the parser's Errors.
extern bool CollectParseErrors;

class TExpressionParser {
public:
    // The handler sets value and found for a name it knows (the name is in lower case).
    using TGetVarEvent = std::function<void(TExpressionParser& sender, const std::string& varName, double& value, bool& found)>;

    TExpressionParser();
    virtual ~TExpressionParser();
    TExpressionParser(const TExpressionParser&) = delete;
    TExpressionParser& operator=(const TExpressionParser&) = delete;

    // A new word hides an older one of the same name; expressions compiled before keep the old one.
    void DefineVariable(const std::string& name, double value);
    void DefineStringVariable(const std::string& name, const std::string* text);
    void DefineFunction(const std::string& name, TDoubleFunc func, int nargs);
    // Removes the first word of that name (if any) and adds the new word (if given).
    // The names of sources not used yet are no words: it leaves them.
    void ReplaceFunction(const std::string& oldName, std::unique_ptr<TExprWord> word);
    // The source's value names rank as variables defined now: they hide the words
    // defined before and yield to those defined later. A value name is kept as a word
    // when a text first uses it. The source must outlive the parser.
    void AddNameSource(const TExprNameSource& source);

    // Compiles the text (or finds it compiled) and makes it current; -1 for an empty
    // text or a failed parse. Never raises.
    int AddExpression(const std::string& text);
    // Evaluating may raise EParserException for an integer division by zero.
    double GetResults(int index);
    double Evaluate(const std::string& text);
    // Compiles and evaluates the text without keeping it, for a text evaluated once:
    // the current expression stays, errors are collected as by AddExpression.
    double EvaluateOnce(const std::string& text);
    double EvaluateCurrent();
    std::string GetAsString(int index);
    bool GetAsBoolean(int index);
    std::string GetAsHexadecimal(int index);

    // The words of a text in the order a compile meets them (names, operators and
    // brackets; numbers and quoted texts left out), without compiling it.
    std::vector<std::string> WordsOf(const std::string& text) const;
    // Whether the word table holds the word; a source's value name becomes a word here,
    // as a compile that meets it makes it one.
    bool Knows(std::string_view word);

    std::string GetExpression(int index) const;
    int GetExprSize(int index) const;
    void GetGeneratedVars(std::vector<TExprWord*>& list) const;
    int ExpressionCount() const { return static_cast<int>(FExpressions.size()); }

    void ClearExpressions();
    void ClearAll();

    int CurrentIndex() const { return FCurrentIndex; }
    void SetCurrentIndex(int index);

    // The collected messages joined with nothing between them.
    std::string ErrorsText() const;

    char HexChar = '$';
    char ArgSeparator = ';';
    bool Optimize = true;
    TGetVarEvent OnGetVar;
    std::vector<std::string> Errors;

protected:
    // The parser's own starting words: the functions and operators are shared by
    // every parser (BuiltInWords), so only the argument separator is added here.
    virtual void FillWordTable();
    void AddWord(std::unique_ptr<TExprWord> word);
    // The parser's own words first (the newest of a name), then the value names of
    // the sources (the newest source first), then the built-in ones.
    TExprWord* FindWord(std::string_view name);
    TExprWord* OwnWord(std::string_view name) const;

private:
    struct Compiled;
    struct Builder;

    const Compiled* At(int index) const;
    // The text and its lower-case form, in which names and words are matched.
    std::unique_ptr<Compiled> Compile(const std::string& text, const std::string& lower);
    // Compile that collects the parse error (when asked) and gives none instead.
    std::unique_ptr<Compiled> CompileCollecting(const std::string& text, const std::string& lower);
    static double Run(Compiled& compiled);
    void DefineSystemConstants();

    // The functions, operators and brackets, sorted by name: built once, never changed.
    static const std::vector<std::unique_ptr<TExprWord>>& BuiltInWords();

    // Every word the parser made, in the order made (and let go in that order). A word
    // taken out of the table stays here, as compiled expressions may point at it.
    std::vector<std::unique_ptr<TExprWord>> FWordsMade;
    // By name; the newest word of a name is the last of its list. Every one of them is
    // newer than the built-in words.
    absl::flat_hash_map<std::string, absl::InlinedVector<TExprWord*, 1>> FWords;
    // Built-in names that ReplaceFunction took out of this parser.
    std::vector<std::string> FHiddenBuiltIns;
    std::vector<const TExprNameSource*> FNameSources;
    std::vector<std::unique_ptr<Compiled>> FExpressions;
    absl::flat_hash_map<std::string, int> FCache; // lower-case text -> index
    int FCurrentIndex = -1;
};

// One named sub-expression of TMyExpressionParser; the system constants use it too.
struct TExprVar {
    std::string Varname;
    std::string Expr;
    double value;
    // 1 once its evaluation has started.
    int Count = 0;
    // Evaluated before the request that needs it: that request takes the value.
    bool Ready = false;
    // On the path being evaluated: a request now closes a ring.
    bool Busy = false;
    // The source whose formula name it is; none for an entry set by SetVar.
    const TExprNameSource* source = nullptr;
};

// A list of named sub-expressions that feed one parser: an entry's expression is
// evaluated the first time its name is met and its value kept. The entries an entry
// names are evaluated before it, deepest first, on a list of its own rather than the
// thread's stack, so a chain of any length is evaluated; a chain that comes back to
// an entry under evaluation (a ring) is logged, and that entry is answered as a later
// request is.
class TMyExpressionParser {
public:
    TMyExpressionParser();

    bool SetVar(const std::string& name, const std::string& expression);
    void SetVar(const std::string& name, double value);

    // The source's value names rank as variables defined now, its formula names as
    // entries set now: after the entries set before, before those set later.
    void AddNameSource(std::unique_ptr<TExprNameSource> source);

    TExpressionParser Parser;
    // Serves names that are not entries, and sees every later request of an entry.
    TExpressionParser::TGetVarEvent OnGetVar;

private:
    struct Source {
        std::unique_ptr<TExprNameSource> names;
        size_t entriesBefore;
        // The formula names met so far, as entries by lower-case name. An entry being
        // evaluated stays in use while others are added, so each keeps its place; they
        // are kept in the order met, in which they are also let go.
        std::deque<TExprVar> entries;
        absl::flat_hash_map<std::string, TExprVar*> met;
    };
    struct Step;

    void ParserGetVar(TExpressionParser& sender, const std::string& name, double& value, bool& found);
    // The first entry of the name, entries and sources' formula names in the order set.
    TExprVar* FindEntry(const std::string& name);
    static TExprVar* FormulaEntry(Source& source, const std::string& name);
    // The value of an entry: its expression evaluated the first time it is asked.
    double EntryValue(TExprVar& entry, TExpressionParser& sender, const std::string& name);
    // Evaluates the entry after every entry it names that is not evaluated yet.
    void Resolve(TExprVar& root);
    void Evaluate(Step& step);
    static void ReportRing(const std::vector<Step>& path, const TExprVar& closing);

    std::vector<TExprVar> FEntries;
    std::vector<Source> FSources;
    // Answers of OnGetVar so far, and the names whose value rests on one: an entry
    // evaluated without them is the same for every parser and may be kept by its source.
    std::size_t FOuterAnswers = 0;
    absl::flat_hash_set<std::string> FOuterNames;
};

} // namespace kastro
