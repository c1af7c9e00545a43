#pragma once
// The object formula evaluator: every position, size and angle of a board or an
// element is a formula text over names. This gives those names their meaning: the
// variables and parts of an element, dimension words, attributes of named parts,
// "SELF", "PARENT" and "GLOBAL", bounding boxes, hardware and edge-band figures. The
// arithmetic is the expression parser's.

#include <array>
#include <memory>
#include <string>

namespace kastro {

class TElement;
class TExpressionParser;
class TKastroObject;
class TMyExpressionParser;

// Up to five formulas of one board evaluated together, and their results.
using tstarr = std::array<std::string, 5>;
using tSiarr = std::array<double, 5>;

class TFormula {
public:
    TFormula();
    ~TFormula();
    TFormula(const TFormula&) = delete;
    TFormula& operator=(const TFormula&) = delete;

    // Builds the parser with the names of the element: its variables, its own sizes,
    // then its boards and its child elements by name. Once per instance. A part is
    // taken as it is when a formula first names it; `early`, a part whose own formulas
    // are about to run, is taken at once.
    void PrepareParser(TElement* element, const TKastroObject* early = nullptr);
    // The text evaluated with the prepared parser, the object being the work object.
    double Calc2(const std::string& text, TKastroObject* object);
    // The text evaluated with a new parser whose every name comes from NewGetVar.
    double DoNewParser(const std::string& text, TKastroObject* object);
    // 0 for an empty text, else DoNewParser.
    double Calc(const std::string& text, TKastroObject* object);
    // The non-empty texts of the five evaluated together for a board; empty slots
    // give 0 and the caller keeps its value for them.
    tSiarr Calc1(const tstarr& texts, TKastroObject* object);
    // Adds a name to the prepared parser; nothing without one.
    void SetVar(const std::string& name, const std::string& expression);
    void SetVar(const std::string& name, double value);
    // Adds the names an element has as a part (N.x, N.Visina ...) to the prepared
    // parser, for an element hanging on a board that names itself.
    void AddElementNames(TElement& element);

    // The parser's answer for a name it does not know.
    void NewGetVar(TExpressionParser& sender, const std::string& name, double& value, bool& found);
    // One word in the context of the object (a dotted one goes to FindByName).
    double TranslateSub(const std::string& text, TKastroObject* object, bool& found);
    double FindByName(const std::string& text, TKastroObject* object, bool& found);
    // The word after "SELF." for the object itself, its formula first.
    void DoHandleSELF(const std::string& word, TKastroObject* object, double& value, bool& found);
    // "ABX", "ABY", "ABZ" give 0, 1, 2.
    static bool AABBIndex(const std::string& word, int& index);
    static float AABBIndexValue(int index, TKastroObject* object);
    // Renames a part in a formula text wherever it stands as a whole name (letter case
    // ignored, a following "." allowed); other occurrences keep their spelling.
    static void Recreate(std::string& text, const std::string& oldName, const std::string& newName);

    TKastroObject* WorkObj() const { return fWorkObj; }
    void SetWorkObj(TKastroObject* object) { fWorkObj = object; }
    const std::string& LastError() const { return fLastError; }

    // Names resolve in the work object itself instead of its parent element.
    bool FNoParent = false;

private:
    // Evaluates the compiled text of the parser: no value and infinities give 0,
    // anything else is rounded to the program's number of decimals.
    static double ResultOf(TExpressionParser& parser, int index);
    // Runs evaluate with the object as work object, restoring the previous one.
    template <typename Evaluate>
    double WithWorkObject(TKastroObject* object, Evaluate evaluate);
    void ReportError(const std::string& suffix, TKastroObject* object, const std::string& text) const;
    // The context of a name that is not "SELF...": where the work object's names live.
    TKastroObject* NameContext(bool& answered) const;
    // A formula of the object evaluated for "SELF", or the stored value when that
    // formula is being evaluated already (a formula that names itself).
    double SelfFormula(TKastroObject* object, int formulaIndex, double stored);
    double NamedObjectValue(const std::string& prefix, const std::string& text, const std::string& rest,
                            TKastroObject* object, bool& found);
    double BoxBound(const std::string& rest, TKastroObject* object);

    TKastroObject* fWorkObj = nullptr;
    std::unique_ptr<TMyExpressionParser> TmpPar;
    std::string fLastError;
};

// The one program-wide evaluator for single evaluations.
TFormula& ProgramFormula();

} // namespace kastro
