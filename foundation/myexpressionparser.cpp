/*
 * Evaluates named formulas that refer to one another, each when it is first asked for. Parser
 * passes names to ParserGetVar, which searches the stored entries and the formula sources and then
 * turns to OnGetVar. Resolve works through the formulas a root needs, innermost first. An entry's
 * Count says whether it was started, Busy that it is on the current path, and Ready that its value
 * awaits its first request.
 */
#include "foundation/expressionparser.h"

#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/textcase.h"

#include <algorithm>

namespace kastro {

// One entry on the evaluation path: its words and the next one to look at.
struct TMyExpressionParser::Step {
    TExprVar* entry;
    std::vector<std::string> words;
    std::size_t next = 0;
};

TMyExpressionParser::TMyExpressionParser()
{
    Parser.Optimize = true;
    // The handler captures this, so the object must stay at its address while Parser may call it.
    Parser.OnGetVar = [this](TExpressionParser& sender, const std::string& name, double& value, bool& found) {
        ParserGetVar(sender, name, value, found);
    };
}

// Stores the text unevaluated. A name set twice gets two entries, and the search stops at the
// earlier one.
bool TMyExpressionParser::SetVar(const std::string& name, const std::string& expression)
{
    if (name.empty() || expression.empty())
        return false;
    FEntries.push_back(TExprVar{name, expression, NoValue(), 0});
    return true;
}

void TMyExpressionParser::SetVar(const std::string& name, double value)
{
    const std::string trimmed = TrimBlanks(name);
    if (!trimmed.empty())
        Parser.DefineVariable(trimmed, value);
}

void TMyExpressionParser::AddNameSource(std::unique_ptr<TExprNameSource> source)
{
    if (!source)
        return;
    Parser.AddNameSource(*source);
    // The source now belongs to FSources while Parser still refers to the same object. The number
    // of entries so far fixes its place in the search order.
    FSources.push_back(Source{std::move(source), FEntries.size(), {}, {}});
}

// Turns a source's formula into an entry at its first request and finds it again through met. As
// met holds pointers into source.entries, that container must not move its elements when it grows.
TExprVar* TMyExpressionParser::FormulaEntry(Source& source, const std::string& name)
{
    std::string key = LowerAscii(name);
    if (const auto known = source.met.find(key); known != source.met.end())
        return known->second;
    std::string formula;
    if (!source.names->FindFormula(name, formula) || formula.empty())
        return nullptr;
    TExprVar& entry = source.entries.emplace_back(TExprVar{name, std::move(formula), NoValue(), 0});
    entry.source = source.names.get();
    // A value kept by the source makes the entry count as evaluated, so Resolve is not run for it.
    if (entry.source->FindKeptValue(name, entry.value)) {
        entry.Count = 1;
        entry.Ready = true;
    }
    source.met.emplace(std::move(key), &entry);
    return &entry;
}

// Searches entries and sources in the order they were added. With a set, then a source, then b,
// the source is asked after a and before b. The loop runs one step past the last entry to reach
// sources added after it.
TExprVar* TMyExpressionParser::FindEntry(const std::string& name)
{
    size_t source = 0;
    for (size_t i = 0; i <= FEntries.size(); ++i) {
        for (; source < FSources.size() && FSources[source].entriesBefore == i; ++source)
            if (TExprVar* entry = FormulaEntry(FSources[source], name))
                return entry;
        if (i < FEntries.size() && SameTextAscii(FEntries[i].Varname, name))
            return &FEntries[i];
    }
    return nullptr;
}

double TMyExpressionParser::EntryValue(TExprVar& entry, TExpressionParser& sender, const std::string& name)
{
    if (entry.Count == 0)
        Resolve(entry);
    // The first request takes the fresh value and clears the mark, which sends later ones to the
    // outer handler.
    if (entry.Ready) {
        entry.Ready = false;
    } else if (OnGetVar) {
        // A later request, or one that arrives while the entry is evaluated, sees the
        // kept value (the no-value number until then) through the outer handler.
        bool outerFound = true;
        OnGetVar(sender, name, entry.value, outerFound);
    }
    return entry.value;
}

// Uses its own stack instead of recursion, so a long chain of formulas does not deepen the call
// stack. For a = b + 1 and b = 2, a is started, its word b is started on top and evaluated to 2,
// and then a gives 3.
void TMyExpressionParser::Resolve(TExprVar& root)
{
    std::vector<Step> path;
    const auto start = [&](TExprVar& entry) {
        // Set before evaluation, so a request for the entry meanwhile does not start it again.
        entry.Count = 1;
        entry.Busy = true;
        path.push_back(Step{&entry, Parser.WordsOf(entry.Expr)});
    };
    start(root);
    while (!path.empty()) {
        Step& step = path.back();
        TExprVar* next = nullptr;
        while (!next && step.next < step.words.size()) {
            const std::string& word = step.words[step.next++];
            if (Parser.Knows(word))
                continue;
            TExprVar* entry = FindEntry(word);
            // An entry still on the path closes a ring. It is reported and not started again,
            // which is what ends the loop.
            if (entry && entry->Busy)
                ReportRing(path, *entry);
            else if (entry && entry->Count == 0)
                next = entry;
        }
        if (next) {
            // This may reallocate path, so step must not be used afterwards.
            start(*next);
        } else {
            Evaluate(step);
            path.pop_back();
        }
    }
}

void TMyExpressionParser::Evaluate(Step& step)
{
    TExprVar& entry = *step.entry;
    const std::size_t answersBefore = FOuterAnswers;
    // An entry is evaluated once per parser: its compiled text is not kept.
    entry.value = Parser.EvaluateOnce(entry.Expr);
    entry.Busy = false;
    entry.Ready = true;
    // True when the outer handler answered during this evaluation or when a word of the formula is
    // a name already marked as depending on it.
    const bool own = FOuterAnswers != answersBefore ||
                     std::any_of(step.words.begin(), step.words.end(),
                                 [&](const std::string& word) { return FOuterNames.count(word) != 0; });
    if (own)
        FOuterNames.insert(LowerAscii(entry.Varname));
    else if (entry.source)
        entry.source->KeepValue(entry.Varname, entry.value);
}

// The ring starts where the closing entry stands on the path: with a, b, c on it and c naming b,
// the text is b -> c -> b and the length 2. Beyond eight names the rest is shortened to dots.
void TMyExpressionParser::ReportRing(const std::vector<Step>& path, const TExprVar& closing)
{
    constexpr std::size_t Shown = 8;
    auto from = std::find_if(path.begin(), path.end(), [&](const Step& step) { return step.entry == &closing; });
    const std::size_t length = std::size_t(path.end() - from);
    std::string names;
    for (std::size_t i = 0; from != path.end() && i < Shown; ++from, ++i)
        names += from->entry->Varname + " -> ";
    names += length > Shown ? "... -> " + closing.Varname : closing.Varname;
    LogWarning("Formulas name one another in a ring of " + std::to_string(length) + ": " + names +
               "; the ring is cut at " + closing.Varname);
}

void TMyExpressionParser::ParserGetVar(TExpressionParser& sender, const std::string& name, double& value, bool& found)
{
    // Without an entry and without an outer handler, an unknown name counts as found with the
    // value 0.
    found = true;
    value = 0;
    if (TExprVar* entry = FindEntry(name)) {
        value = EntryValue(*entry, sender, name);
        return;
    }
    if (OnGetVar) {
        // Evaluate compares this count before and after to learn that a formula drew on the outer
        // handler.
        ++FOuterAnswers;
        FOuterNames.insert(name);
        // Here the outer handler has to confirm the name itself.
        found = false;
        OnGetVar(sender, name, value, found);
    }
}

} // namespace kastro
