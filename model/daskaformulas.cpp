// A board's formulas: storing and evaluating them, applying their results and the
// board's own words in formulas.
#include "foundation/textcase.h"
#include "foundation/varmultinames.h"
#include "model/boardmaterials.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/formula.h"
#include "model/potrosni.h"
#include "model/recalcqueue.h"
#include "model/tockesystem.h"

#include <cmath>
#include <limits>

namespace kastro {

namespace {

// Marks a formula that gave no result. Zero cannot serve, as it is a valid position or angle.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

} // namespace

// The text is stored even while recalculation is off; it is then only kept, not evaluated. An
// empty text clears the formula and leaves the board's current value alone.
void Tdaska::SetFormula(int index, const std::string& value)
{
    if (index < 0 || index >= FormulaCount)
        return;
    FormulaField(index) = value;
    if (RecalcEnabled && !value.empty()) {
        TFormula evaluator;
        ApplyFormulaValue(index, evaluator.Calc(value, this));
    }
    SetChanged(true);
}

void Tdaska::ClearFormule()
{
    for (int index = fiX; index <= fiD; ++index)
        FormulaField(index).clear();
}

// Takes one result per formula index, with NaN for none. Positions go straight into the fields and
// sizes through SetFvisina and SetFsirina, because SetXPos or SetVisina would ask the element to
// recalculate, and that may be what is running now. The return value tells of a move or resize; a
// changed angle alone gives false.
bool Tdaska::ApplyFormulaResults(const std::array<double, FormulaCount>& values)
{
    bool moved = false, resized = false;
    for (int index : {fiY, fiX, fiZ}) {
        double& field = index == fiX ? FXpos : index == fiY ? FyPos : FzPos;
        if (!std::isnan(values[index]) && values[index] != field) {
            field = values[index];
            moved = true;
        }
    }
    if (moved)
        UpdateScenePosition();
    // The old sizes are needed for the curve ratios below. A height going from 600 to 720 with the
    // width unchanged gives 1.2 and 1; an old size of 0 gives 0 instead of a division by zero.
    const double oldV = FFvisina, oldS = FFsirina;
    // The comparison with 0 also fails for NaN, so a missing result, a zero and a negative size
    // all leave the height as it is.
    if (values[fiH] > 0 && values[fiH] != FFvisina) {
        SetFvisina(values[fiH]);
        resized = true;
    }
    if (values[fiS] > 0 && values[fiS] != FFsirina) {
        SetFsirina(values[fiS]);
        resized = true;
    }
    if (moved || resized)
        SetChanged(true);
    // Runs after both sizes are stored, so the curves are scaled once and the material check sees
    // the final board.
    if (resized) {
        ResizeCurves(oldV != 0 ? FFvisina / oldV : 0, oldS != 0 ? FFsirina / oldS : 0);
        RunMaterialCheck();
    }
    RecalcHandles();
    // kx turns about X, ky is the turn angle, kz the roll.
    for (int index : {fiKX, fiKY, fiKZ})
        if (!std::isnan(values[index]))
            TKastroObject::SetKut(index - fiKX, values[index]);
    TransformChanged();
    return moved || resized;
}

void Tdaska::UpdateFormula(TFormula& caller)
{
    if (!RecalcEnabled)
        return;
    // All formulas are evaluated before any result is applied, so each one sees the board as it
    // was before this pass. The thickness formula is left out and its slot stays NaN.
    std::array<double, FormulaCount> values;
    values.fill(kNoValue);
    for (int index = 0; index < FormulaCount; ++index)
        if (index != fiD && !FormulaField(index).empty())
            values[index] = caller.Calc2(FormulaField(index), this);
    ApplyFormulaResults(values);
}

void Tdaska::RecalcFormula(TKastroObject*)
{
    // The flag stops re-entry. Applying results can run the material check, which through
    // SetTexIndex and SetDebljina asks the element to recalculate; a call that comes back to this
    // board then returns here.
    if (fIncalc || !RecalcEnabled)
        return;
    fIncalc = true;
    TFormula evaluator;
    std::array<double, FormulaCount> values;
    values.fill(kNoValue);
    for (int index = 0; index < FormulaCount; ++index)
        if (index != fiD && !FormulaField(index).empty())
            values[index] = evaluator.Calc(FormulaField(index), this);
    ApplyFormulaResults(values);
    fIncalc = false;
}

namespace {

bool IsOneOfWords(const std::string& word, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (word == w)
            return true;
    return false;
}

} // namespace

// Resolves a word for a formula about this board. The board's own words are tried first and the
// owner last, so an owner's variable named like a board word is not reached from here. A known
// word without data, such as a missing edge band, still counts as found and gives 0.
double Tdaska::GetOutVarValue(const std::string& Varname, bool& Found)
{
    Found = true;
    // Own words match in any letter case, while the owner lookup at the end gets the original
    // spelling.
    const std::string name = UpperUtf8(Varname);
    // The size words also answer the aliases the system variable table gives them.
    const TVarMuliNamesSystem& aliases = SystemVarNames();
    if (IsOneOfWords(name, {"VISINA", "V", "HEIGHT", "H"}) || HasVarName(aliases.Visina(), name))
        return FFvisina;
    if (IsOneOfWords(name, {"ŠIRINA", "Š", "S", "SIRINA", "WIDTH"}) || HasVarName(aliases.Sirina(), name))
        return FFsirina;
    if (IsOneOfWords(name, {"DEBLJINA", "DE", "THICKNESS", "TH"}) || HasVarName(aliases.Debljina(), name))
        return Fdebljina;
    if (name == "X")
        return FXpos;
    if (name == "Y")
        return FyPos;
    if (name == "Z")
        return FzPos;
    if (IsOneOfWords(name, {"KUTX", "ANGX"}))
        return FXKut;
    if (IsOneOfWords(name, {"KUTY", "ANGY"}))
        return FKut;
    if (IsOneOfWords(name, {"KUTZ", "ANGZ"}))
        return Fzkut;
    if (IsOneOfWords(name, {"TIPFRONTE", "FRONTTYPE"}))
        return GetTipFronte();
    if (name == "OTVARANJE") {
        const TElement* element = ParentElement();
        return element ? element->GetOtvaranje() : 0;
    }
    if (name == "VRSTA")
        return Fvrsta;
    if (name == "TIPOBJEKTA")
        return FtipDaske;
    if (name.starts_with("PARAM")) {
        // The prefix alone does not make the word known, so the parameter lookup has to set Found
        // itself.
        Found = false;
        return GetHardwareParam(name, Found);
    }
    if (IsOneOfWords(name, {"SMJER", "SM", "ORJ", "ORJENTATION"}))
        return Fsmjer;
    if (IsOneOfWords(name, {"KMC", "KMSO", "KMPO", "MATTYPE"})) {
        const std::optional<TMaterialData> material = BoardMaterialData(Ftexindex);
        if (!material)
            return 0;
        return name == "KMC"    ? material->KategorijaCijene
               : name == "KMSO" ? material->KategorijaStrojneObrade
               : name == "KMPO" ? material->KategorijaPovrsinskeObrade
                                : material->Tip;
    }
    // Sides count from 0 but the words from 1, so TRD1 or ETH1 is the band of side 0 and TRD4 that
    // of side 3.
    for (int side = 0; side < 4; ++side)
        if (name == "TRD" + std::to_string(side + 1) || name == "ETH" + std::to_string(side + 1)) {
            const TDuzni* band = Fpotmat->GetTraka(side);
            return band ? band->GetDebljina() : 0;
        }
    if (name == "NESTNODRILL")
        return NestingDoNotDrill() ? 1 : 0;
    // Any other word is looked up in the owner as a formula would: its variables,
    // its words and named parts ("Bok.DEBLJINA", "self.SIRINA").
    if (TKastroObject* owner = ParentObject())
        return ProgramFormula().TranslateSub(Varname, owner, Found);
    // Reached only by a board without an owner.
    Found = false;
    return 0;
}

} // namespace kastro
