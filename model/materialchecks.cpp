/*
 * Checks whether a board's material, thickness and edge bands exist in the catalogues, and
 * corrects or rejects what does not. Findings gather in a set of numbers: 1 for a thickness not
 * made, 2 and 4 for sheet size, 5 for a changed thickness, 6 for an edge band. The material and
 * thickness checks both go through SettleThickness, which tries the designed thickness, then the
 * current one, then asks the user. Callers receive corrections through reference parameters, and
 * the ErrorChk defaults decide which checks run.
 */
#include "model/materialchecks.h"

#include "catalogues/mattexlist.h"
#include "foundation/defaultdata.h"
#include "foundation/messagetexts.h"
#include "foundation/useralerts.h"
#include "catalogues/potrosnidata.h"
#include "model/daska.h"
#include "model/materialpicker.h"

#include <cmath>

namespace kastro {

// While this is not 0 it replaces both the board's own and its designed thickness in
// CheckBoardMaterial. Nothing here resets it.
int MaterialDropThickness = 0;

namespace {

const TErrorChk& Chk()
{
    return ProgramDefaults.ErrorChk;
}

bool HasSizeProblem(const TMatProblems& p)
{
    // Problem 1 is left out because turning the grain cannot supply a missing thickness.
    return p.count(2) || p.count(3) || p.count(4);
}

// The thickness check, with the grain turned back when only the turned board fits.
TMatProblems ThicknessProblems(Tdaska& board, const TMaterijalObj& material, double x)
{
    TMatProblems problems;
    CheckThickness(board, material, problems, x);
    return problems;
}

// The thickness part shared by the material and thickness checks: x2 (the designed
// thickness) is tried first and, when it passes, replaces x with problem 5.
TMatProblems CheckDesigned(Tdaska& board, const TMaterijalObj& material, double& x, double x2)
{
    if (!Chk().ChkDebljina)
        return {};
    if (x2 == x || x2 <= 0)
        return ThicknessProblems(board, material, x);
    // With x = 18, x2 = 19 and a fitting row of 19, x becomes 19 and the result is {5}. If 19
    // fails, its problems are dropped and those of 18 are returned. A failed trial leaves
    // RotiranGod as it was.
    TMatProblems problems = ThicknessProblems(board, material, x2);
    if (!problems.empty())
        return ThicknessProblems(board, material, x);
    x = x2;
    return {5};
}

// Asks for one of the material's thicknesses when it is not made in this one.
void AskForThickness(Tdaska& board, const TMaterijalObj& material, double& x, TMatProblems& problems)
{
    if (problems.count(5) || !problems.count(1))
        return;
    const int line = GetMatDebList(&board, material);
    const std::vector<TMatDebLine> lines = MatDebLines(material);
    // The chosen line counts from 1. A value outside the list leaves x and problem 1 untouched, so
    // the material is still refused.
    if (line < 1 || line > int(lines.size()))
        return;
    x = lines[std::size_t(line - 1)].Debljina;
    problems = ThicknessProblems(board, material, x);
    // Added to whatever the recheck found: a chosen thickness whose sheet is too small gives {4,
    // 5}, which SettleThickness does not accept.
    problems.insert(5);
}

// The problems left after the designed thickness and the user's choice; true when
// the only one is the change of thickness and the defaults allow it.
bool SettleThickness(Tdaska& board, const TMaterijalObj& material, double& x, double x2, TMatProblems& problems)
{
    problems = CheckDesigned(board, material, x, x2);
    if (!problems.empty())
        AskForThickness(board, material, x, problems);
    // When the defaults forbid the change, {5} stays in the set and the callers treat it like any
    // other problem.
    return problems == TMatProblems{5} && Chk().TPromjeniDebljinu;
}

// Sets the thickness without running the checks again.
void SetThicknessUnchecked(Tdaska& board, double x)
{
    // The old value is kept and put back, since the checks may already have been off before this
    // call.
    const bool was = ProgramDefaults.ErrorChk.ErrorSystem;
    ProgramDefaults.ErrorChk.ErrorSystem = false;
    board.SetDebljina(x);
    ProgramDefaults.ErrorChk.ErrorSystem = was;
}

} // namespace

void ShowMaterialErrors(const TMatProblems& problems)
{
    if (!Chk().ShowerrorMsg || problems.empty())
        return;
    // The order here sets the order of the message, so the note on a changed thickness (5) comes
    // last, after the edge bands (6).
    const std::pair<int, const std::string*> texts[] = {{1, &S_00002}, {2, &S_00003}, {3, &S_00004},
                                                        {4, &S_00005}, {6, &S_00006}, {5, &S_00007}};
    std::string message;
    for (const auto& [member, text] : texts)
        if (problems.count(member))
            message += *text + "\r";
    ShowMessage(message);
}

void CheckSheetSize(const TMaterijalObj& material, int row, TMatProblems& problems, double a, double b)
{
    const double W = material.GetPlocaW(row), H = material.GetPlocaH(row);
    const bool grain = material.God;
    switch (material.TipIzracuna) {
    case 0:
    case 1: {
        // For W = 2070, H = 2800, a = 2500 and b = 600 the board does not fit as laid, but it does
        // turned, since 2500 <= 2800 and 600 <= 2070. With grain it may not be turned, and problem
        // 4 results.
        const bool laid = a <= W && b <= H;
        const bool turned = a <= H && b <= W;
        if (!laid && !(!grain && turned))
            problems.insert(4);
        break;
    }
    case 2:
        // Postforming has to match the sheet width exactly: with W = 600, a = 590 is problem 2,
        // while a = 600 passes on to the length test against H.
        if (material.Tip == Postforming) {
            if (W != a)
                problems.insert(2);
            else if (b > H)
                problems.insert(4);
        } else if (W < a && (grain || H <= a)) {
            problems.insert(2);
        } else if (!(b <= H || (!grain && W > b))) {
            problems.insert(4);
        }
        break;
    case 3:
        // This type has to match the sheet exactly, either way round when there is no grain.
        if (!((b == H && a == W) || (!grain && a == H && b == W)))
            problems.insert(4);
        break;
    default: break;
    }
}

void CheckThickness(Tdaska& board, const TMaterijalObj& material, TMatProblems& problems, double x)
{
    const double a = board.RotiranGod ? board.Visina() : board.Sirina();
    const double b = board.RotiranGod ? board.Sirina() : board.Visina();
    // Problem 1 stands until a row matches. The thickness is rounded down first, so 18.4 matches a
    // row of 18. Several rows may share a thickness: the first that fits ends the search,
    // otherwise the problems of the last match remain.
    problems = {1};
    for (int row = 0; row < int(material.CijeneIDimenzije().Count()); ++row) {
        if (material.GetCjDimData(row)->debljina != std::floor(x))
            continue;
        problems.clear();
        if (Chk().ChkDimenzije)
            CheckSheetSize(material, row, problems, a, b);
        if (problems.empty())
            return;
    }
    const TErrorChk& chk = Chk();
    if (problems.empty() || !chk.TurnOfRotGod || !chk.ChkDimenzije || !chk.ChkDebljina || !board.RotiranGod ||
        !HasSizeProblem(problems))
        return;
    // The recursive call runs with RotiranGod false and so cannot come back here, which limits the
    // recursion to one level. The flag stays off only if the unrotated board has no problems;
    // otherwise it is restored.
    board.RotiranGod = false;
    TMatProblems unrotated;
    CheckThickness(board, material, unrotated, x);
    if (unrotated.empty())
        problems.clear();
    else
        board.RotiranGod = true;
}

void CheckBoardMaterial(Tdaska& board, int& materialIndex, TMatProblems& problems)
{
    problems.clear();
    const TErrorChk& chk = Chk();
    if (!chk.ErrorSystem)
        return;
    const TMaterijalObj* material = materialIndex >= 1 ? Materijali().GetMatData(materialIndex) : nullptr;
    // An index below 1 or without material data is no reported problem; at most it is normalised
    // to 0.
    if (!material) {
        if (chk.SetNullMatOnError)
            materialIndex = 0;
        return;
    }
    if (board.Fkopiranje || board.FProzirno)
        return;
    // With a drop thickness both values are equal, so CheckDesigned skips its trial of the
    // designed one.
    double x = MaterialDropThickness ? MaterialDropThickness : board.GetDebljina();
    const double x2 = MaterialDropThickness ? MaterialDropThickness : board.FprojektiranaDebljina;
    if (SettleThickness(board, *material, x, x2, problems)) {
        // The full check would run again for a thickness just accepted. The caller still finds {5}
        // in problems and keeps its material index.
        SetThicknessUnchecked(board, x);
        return;
    }
    if (problems.empty())
        return;
    if (chk.SetNullMatOnError)
        materialIndex = 0;
    ShowMaterialErrors(problems);
}

void CheckNewThickness(Tdaska& board, double& newThickness, TMatProblems& problems)
{
    problems.clear();
    const TErrorChk& chk = Chk();
    const TMaterijalObj* material = Materijali().GetMatData(board.GetTexIndex());
    if (!chk.ErrorSystem || !material || board.Fkopiranje || board.FProzirno)
        return;
    double x = newThickness;
    if (SettleThickness(board, *material, x, board.FprojektiranaDebljina, problems)) {
        newThickness = x;
        return;
    }
    if (problems.empty())
        return;
    // Rejection hands back the board's current thickness. The board's own thickness is not written
    // here, so the caller has to apply newThickness.
    newThickness = board.GetDebljina();
    ShowMaterialErrors(problems);
}

// Prefers the thickest band not above the default's thickness and falls back to the thinnest one
// above it. For a wanted 1.0, bands of 0.4 and 1.1 give 0.4, although 1.1 is nearer. Among equal
// thicknesses the later catalogue entry wins. The result is empty when no band comes in this decor
// and width.
TPotDataRef FindClosestEdgeBand(const TPotDataObj& defaultItem, int decor, double width)
{
    TPotDataRef below, above;
    const TPotrosniData& catalogue = PotrosniData();
    for (int i = 0; i < catalogue.GetCount(Duzni); ++i) {
        TPotDataRef item = RefOf(catalogue.GetData(Duzni, i));
        if (item->data->TipDuznog == 3 || !item->data->ExistSifra(decor, float(width)))
            continue;
        const double thickness = item->data->debljina, wanted = defaultItem.data->debljina;
        if (thickness <= wanted && (!below || thickness >= below->data->debljina))
            below = item;
        if (thickness >= wanted && (!above || thickness <= above->data->debljina))
            above = item;
    }
    return below ? below : above;
}

void CheckEdgeBands(Tdaska& board, const std::array<bool, 4>& sides, std::array<int, 4>& bandIndexes,
                    TMatProblems& problems)
{
    problems.clear();
    if (!Chk().ErrorSystem || !Chk().ChkSirinaTrake)
        return;
    Tpotrosni& list = *board.Potrosni();
    const double width = board.GetDebljina();
    for (int side = 0; side < 4; ++side) {
        TDuzni* band = list.GetTraka(side);
        const TDuzni* def = list.GetDefault(side);
        if (!sides[std::size_t(side)] || !band || !def || !def->Data())
            continue;
        int& decor = bandIndexes[std::size_t(side)];
        // The default item is tried first and counts as no problem. A replacement is still
        // reported as 6, and without one the side loses its band.
        if (def->Data()->data->ExistSifra(decor, float(width))) {
            band->SetData(def->DataRef());
            band->SetStranica(side, true);
            continue;
        }
        if (TPotDataRef replacement = FindClosestEdgeBand(*def->Data(), decor, width)) {
            band->SetData(replacement);
            band->SetStranica(side, true);
        } else {
            band->SetStranica(side, false);
        }
        problems.insert(6);
        // The decor is cleared after the search, which needs its original value.
        if (Chk().SetNullMatOnError)
            decor = 0;
    }
    ShowMaterialErrors(problems);
}

void CheckEdgeBandsForThickness(Tdaska& board, TMatProblems& problems, double x)
{
    problems.clear();
    if (!Chk().ErrorSystem || !Chk().ChkSirinaTrake)
        return;
    for (int side = 0; side < 4; ++side) {
        TDuzni* band = board.Potrosni()->GetTraka(side);
        // The thickness comes as a parameter, so a new value can be tested before the board has
        // it. Unlike CheckEdgeBands this keeps the band item and at most clears its decor.
        if (!band || !band->Data() || band->Data()->data->ExistSifra(band->Matindex(), float(x)))
            continue;
        problems.insert(6);
        if (Chk().SetNullMatOnError)
            band->SetMatindex(0);
    }
    ShowMaterialErrors(problems);
}

namespace {

// Takes the bands off the sides, or puts bands of the defaults' items back on.
void ApplyEdgeRule(bool oldSet, bool newSet, Tdaska& board, std::initializer_list<int> sides, bool keepDecor)
{
    Tpotrosni& list = *board.Potrosni();
    if (newSet) {
        for (int side : sides)
            if (TDuzni* band = list.GetTraka(side)) {
                // The side is switched off first, while the band still belongs to the list; it is
                // not used after its removal.
                band->SetStranica(side, false);
                list.RemoveAItem(band);
            }
        return;
    }
    // Bands return only when the rule has just ceased to apply. If it applied neither before nor
    // now, the user's bands stay untouched.
    if (!oldSet)
        return;
    for (int side : sides) {
        const TDuzni* def = list.GetDefault(side);
        if (!def || !def->Data())
            continue;
        const TPotDataRef item = def->DataRef();
        const int decor = def->Matindex();
        list.SetTraka(side, item);
        TDuzni* band = list.GetTraka(side);
        if (keepDecor)
            band->SetMatindex(decor);
        band->SetStranica(side, true);
    }
}

} // namespace

void ApplySurfaceEdgeRule(bool oldHasSurface, bool newHasSurface, Tdaska& board)
{
    // Affects all four sides, and returning bands do not take over the default's decor.
    ApplyEdgeRule(oldHasSurface, newHasSurface, board, {0, 1, 2, 3}, false);
}

void ApplyPostformingEdgeRule(bool oldPostforming, bool newPostforming, Tdaska& board)
{
    // Affects just these two sides, and returning bands take the decor index of their defaults.
    ApplyEdgeRule(oldPostforming, newPostforming, board, {rtPrednja, rtZadnja}, true);
}

} // namespace kastro
