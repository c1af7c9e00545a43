/*
 * Replaces the single worktops, plinths and upstands of a list by summed elements, one for each
 * group of like width, thickness and material. TSumm_Worker holds its own copy of the list and
 * runs one summing object for each kind switched on in the settings. That object gathers its parts
 * in fRPList, which must be filled before MakeWidthGroups sorts them into PartsList, adds up
 * lengths and prices and has MakeElements build the new elements. Replace then swaps the parts for
 * these and keeps the summing object, which owns them.
 */
#include "costing/lengthsums.h"

#include "foundation/messagetexts.h"
#include "foundation/numformat.h"
#include "foundation/settings.h"
#include "model/boardmaterials.h"
#include "model/daska.h"
#include "model/element.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

// Null when the element has no board. CollectOfKind lets no such element through, which is why the
// later steps use the result without a test.
Tdaska* FirstBoard(const TElement& element)
{
    return element.ChildDaska().Count() > 0 ? element.ChildDaska().GetDaska(0) : nullptr;
}

std::string MaterialName(const Tdaska& board)
{
    const TBoardMaterials& materials = BoardMaterials();
    return materials.Name ? materials.Name(board.TexIndex()) : board.MatName;
}

// The worktop ranges (lower end, upper end], a lower end of 0 having no bound. Widths
// above the last get a group of their own that takes only such widths.
constexpr double kWorktopRanges[][2] = {{0, 600}, {600, 900}, {900, 1200}, {1200, 9999}};

// An end of 0 is open on either side. At a shared border the lower range wins: 600 lies in 0 to
// 600, and 600.5 in 600 to 900.
bool InRange(long double w, long double minDim, long double maxDim)
{
    return (minDim == 0 || w > minDim) && (maxDim == 0 || w <= maxDim);
}

} // namespace

TLengthSumAbstract::~TLengthSumAbstract() = default;

// RotiranGod swaps the two board dimensions. GetWidth must make the opposite choice, or one
// dimension would count as both length and width.
double TLengthSumAbstract::GetLength(const Tdaska& board) const
{
    return board.RotiranGod ? board.Sirina() : board.Visina();
}

double TLengthSumAbstract::GetWidth(const Tdaska& board) const
{
    return board.RotiranGod ? board.Visina() : board.Sirina();
}

// Together the tests demand exactly one board and no child elements. An element built of several
// pieces is not collected and so stays in the list unsummed.
void TLengthSumAbstract::CollectOfKind(const std::vector<TElement*>& list, int kind)
{
    for (TElement* element : list)
        if (element && element->TipElementa == kind && element->ChildDaska().Count() <= 1 &&
            element->ElmList().Count() == 0 && FirstBoard(*element))
            fRPList.push_back(element);
}

void TLengthSumAbstract::MakeWidthGroups()
{
    PartsList.clear();
    // The walk runs backwards, so the last part collected opens the first group. A part joins the
    // first group that fits and otherwise opens a new one with its own thickness and material as
    // the measure.
    for (auto it = fRPList.rbegin(); it != fRPList.rend(); ++it) {
        TElement* element = *it;
        auto fits = std::find_if(PartsList.begin(), PartsList.end(),
                                 [&](const TParts_Record& group) { return FitsGroup(*element, group); });
        if (fits != PartsList.end()) {
            fits->AddToList(element);
            continue;
        }
        const Tdaska& board = *FirstBoard(*element);
        TParts_Record group;
        SetWidthGroup(group, GetWidth(board));
        group.CompareDebljina = board.GetDebljina();
        group.CompareMaterial = board.TexIndex();
        group.AddToList(element);
        PartsList.push_back(std::move(group));
    }
    for (TParts_Record& group : PartsList)
        for (TElement* element : group.Parts) {
            group.Duzina += GetLength(*FirstBoard(*element));
            group.Cijena += element->GetCijenaE();
        }
    // The summed elements copy length and price from the groups, so this has to follow the totals.
    MakeSummedElements();
}

void TLengthSumAbstract::MakeElements(const std::string& caption, int kind, bool worktop, bool namedByWidth)
{
    for (TParts_Record& group : PartsList) {
        if (group.Parts.empty())
            continue;
        // All parts of a group share one material index, so the first part can name the material
        // for the whole group.
        const std::string material = MaterialName(*FirstBoard(*group.Parts.front()));
        const long long upper = std::llrint(group.CompareMaxDim);
        const std::string name =
            namedByWidth ? FormatText("%s %d, %s", {FormatArg::Of(caption), FormatArg::Of(upper), FormatArg::Of(material)})
                         : FormatText("%s, %s", {FormatArg::Of(caption), FormatArg::Of(material)});
        auto summed = std::make_unique<TSummedElement>();
        summed->SetVisible(true);
        summed->SetNaziv(name);
        summed->Opis = name;
        const double length = double(group.Duzina);
        // A worktop lies flat: one 38 thick and 580 wide gets height 38 and, as depth, the upper
        // end of its range, 600. The other kinds stand upright: a width of 100 and a thickness of
        // 18 become height 100 and depth 18.
        if (worktop) {
            summed->SetFvisina(double(group.CompareDebljina));
            summed->SetFdubina(double(upper));
        } else {
            summed->SetFvisina(double(group.CompareMaxDim));
            summed->SetFdubina(double(group.CompareDebljina));
        }
        // The total length of the parts becomes the width of the summed element.
        summed->SetFsirina(length);
        summed->SetCijenaE(float(group.Cijena));
        summed->TipIzracunaCijene = 0;
        summed->SetTipElementa(TTipElementa(kind));
        // Copies go into the summed element, so the original parts stay as they are; release()
        // gives up ownership of each copy to it.
        for (TElement* part : group.Parts)
            summed->AddElement(part->DuplicateElement().release());
        summed->Napomena = FormatText(S_00056, {FormatArg::Of(int(group.Parts.size()))});
        // This plain pointer stays valid after the move below, since only the owning pointer moves
        // into fCreated and not the element itself.
        group.CreatedElement = summed.get();
        fCreated.push_back(std::move(summed));
    }
}

// --- worktops ---

void TRadnaPloca_Sum_Length::CollectParts(const std::vector<TElement*>& list)
{
    CollectOfKind(list, RP);
}

// The first range that holds the width is taken, so 580 gives 0 to 600 and 900 gives 600 to 900.
void TRadnaPloca_Sum_Length::SetWidthGroup(TParts_Record& group, double width) const
{
    for (const auto& range : kWorktopRanges)
        if (InRange(width, range[0], range[1])) {
            group.CompareMinDim = range[0];
            group.CompareMaxDim = range[1];
            return;
        }
    // Wider than every range: only widths above it join.
    group.CompareMinDim = kWorktopRanges[3][1];
    group.CompareMaxDim = 0;
}

// Worktops of different widths share a group when they fall in the same range, but thickness and
// material must be equal.
bool TRadnaPloca_Sum_Length::FitsGroup(TElement& element, const TParts_Record& group) const
{
    const Tdaska& board = *FirstBoard(element);
    return InRange(GetWidth(board), group.CompareMinDim, group.CompareMaxDim) &&
           board.GetDebljina() == group.CompareDebljina && board.TexIndex() == group.CompareMaterial;
}

void TRadnaPloca_Sum_Length::MakeSummedElements()
{
    MakeElements(S_00053, RP, true, true);
}

// --- plinths and upstands ---

void TCokla_Sum_Length::CollectParts(const std::vector<TElement*>& list)
{
    CollectOfKind(list, ECokla);
}

// The upper end holds the exact width, which FitsGroup compares for equality; the lower end plays
// no part there.
void TCokla_Sum_Length::SetWidthGroup(TParts_Record& group, double width) const
{
    group.CompareMinDim = 0;
    group.CompareMaxDim = width;
}

// Widths are not put into ranges here: 100 and 101 make two groups.
bool TCokla_Sum_Length::FitsGroup(TElement& element, const TParts_Record& group) const
{
    const Tdaska& board = *FirstBoard(element);
    return GetWidth(board) == group.CompareMaxDim && board.GetDebljina() == group.CompareDebljina &&
           board.TexIndex() == group.CompareMaterial;
}

void TCokla_Sum_Length::MakeSummedElements()
{
    MakeElements(S_00054, ECokla, false, true);
}

void TAlzatina_Sum_Length::CollectParts(const std::vector<TElement*>& list)
{
    CollectOfKind(list, EZl);
}

// The name carries only caption and material, so groups that differ in thickness alone get the
// same name.
void TAlzatina_Sum_Length::MakeSummedElements()
{
    MakeElements(S_00055, EZl, false, false);
}

// --- the worker ---

TSumm_Worker::TSumm_Worker(const std::vector<TElement*>* list)
{
    SetList(list);
}

TSumm_Worker::~TSumm_Worker() = default;

// The vector is copied, so later additions and removals do not reach the caller's list, though
// both point to the same elements. Null keeps the present list.
void TSumm_Worker::SetList(const std::vector<TElement*>* list)
{
    if (list)
        fList = *list;
}

void TSumm_Worker::DoSumAll()
{
    SumRadnaPloca();
    SumCokla();
    SumAlzatina();
}

// Without settings, or with the switch off, the worktops stay in the list as single elements. The
// next two methods follow the same rule.
void TSumm_Worker::SumRadnaPloca()
{
    if (WConfig && WConfig->PonudaSumRadnaPloca)
        Replace(std::make_unique<TRadnaPloca_Sum_Length>(fList));
}

void TSumm_Worker::SumCokla()
{
    if (WConfig && WConfig->PonudaSumCokla)
        Replace(std::make_unique<TCokla_Sum_Length>(fList));
}

void TSumm_Worker::SumAlzatina()
{
    if (WConfig && WConfig->PonudaSumAlzatina)
        Replace(std::make_unique<TAlzatina_Sum_Length>(fList));
}

void TSumm_Worker::Replace(std::unique_ptr<TLengthSumAbstract> summer)
{
    summer->MakeWidthGroups();
    for (const TParts_Record& group : summer->PartsList)
        if (group.CreatedElement)
            fList.push_back(group.CreatedElement);
    // Only the pointers leave the list; the parts themselves are not deleted here.
    for (TElement* part : summer->fRPList)
        std::erase(fList, part);
    // The list now points to elements owned by the summing object, so it must be kept; letting it
    // go here would leave those pointers dangling.
    fSummObjects.push_back(std::move(summer));
}

} // namespace kastro
