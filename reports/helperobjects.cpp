/*
 * Walks trees of elements and boards to answer questions about them. The front and macro searches
 * give their filters to TSerch_Helper and read its object list afterwards, while the front
 * collector, the part-code walk and the material walk recurse over ElmList and ChildDaska
 * themselves. The clear-opening finder compares the extents of an element's direct boards and
 * children, without going deeper. RegisterElementSearches puts lambdas over these searches into
 * the service tables, through which other modules reach them. Results are plain pointers to model
 * objects, which the searches do not own.
 */
#include "reports/helperobjects.h"

#include "catalogues/mattexlist.h"
#include "construction/carcass/fronts.h"
#include "construction/openingservices.h"
#include "foundation/textcase.h"
#include "joints/link.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementactions.h"
#include "model/modelservices.h"
#include "model/selection.h"
#include "model/treeplacement.h"
#include "model/treeservices.h"
#include "model/mainwindowservices.h"
#include "reports/zamjenaelementa.h"

#include <algorithm>
#include <limits>

namespace kastro {

namespace {

// Compared with TipDaske, whereas kSeparateFront below is compared with GetTipFronte, so the two
// numbers belong to different scales.
constexpr std::uint8_t kFrontBoard = 1;
constexpr std::uint8_t kSeparateFront = 8;

constexpr TElementTypeSet kFrontHolderTypes = ElementTypeBit(MojElement) | ElementTypeBit(PC) | ElementTypeBit(PK) |
                                              ElementTypeBit(VC) | ElementTypeBit(VK) | ElementTypeBit(LA) |
                                              ElementTypeBit(VRE) | ElementTypeBit(VRZ) | ElementTypeBit(Ekolona);

// Parts that do not bound a clear opening.
constexpr std::uint8_t kLegBoard = 5, kSinkBoard = 6, kHandleBoard = 7, kTDZlBoard = 16;
constexpr TElementTypeSet kNotBoundingTypes = ElementTypeBit(PRO) | ElementTypeBit(LAM) | ElementTypeBit(TEZid) |
                                              ElementTypeBit(CAparat) | ElementTypeBit(ERuckica) |
                                              ElementTypeBit(Enogica) | ElementTypeBit(Esudoper) |
                                              ElementTypeBit(ECokla) | ElementTypeBit(EZl) | ElementTypeBit(EDekor);

// Runs a Tfront_Search and keeps the hits that really are TfrontaElement; the filter also passes
// types that merely may hold fronts, so the cast decides. Reading and setting openings both start
// here and so work on the same fronts.
std::vector<TfrontaElement*> FrontElementsIn(TElement& element)
{
    Tfront_Search search(sElm, true);
    search.FIgnoreVisible = true;
    search.COScanOne(element);
    std::vector<TfrontaElement*> fronts;
    for (TKastroObject* object : search.ObjectList())
        if (auto* front = dynamic_cast<TfrontaElement*>(object))
            fronts.push_back(front);
    return fronts;
}

TSetOtvaranjaFronte AllowedOpenings(const TfrontaElement& front)
{
    return TSetOtvaranjaFronte(front.RuckicaNaFronti().DozvoleFronte().fDozvoljenaOtvaranja.Bits & AllOpenings);
}

// A candidate's extent in its element's frame, millimetres: its eight corners turned
// by its own angles and moved by its position, so turned boards and child elements
// bound the opening where they really stand.
struct TOpeningExtent {
    TKastroObject* Object;
    double MinX, MaxX, MinY, MaxY;
};

TOpeningExtent ExtentOf(TKastroObject& candidate)
{
    // The extremes start reversed, so the first corner replaces all four. The maxima need
    // lowest(), because min() of a double is the smallest positive value and would hide negative
    // coordinates.
    TOpeningExtent extent{&candidate, std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                          std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    const Vec3f position{float(candidate.XPos()), float(candidate.YPos()), float(candidate.ZPos())};
    for (int corner = 0; corner < 8; ++corner) {
        // Turned first, moved afterwards. Adding the position before the turn would swing the part
        // round the element's origin instead of its own.
        const Vec3f p = TurnByObjectAngles(candidate.GetPointPosition(corner), candidate.XKut(), candidate.Kut(),
                                           candidate.ZKut()) +
                        position;
        extent.MinX = std::min(extent.MinX, double(p.x));
        extent.MaxX = std::max(extent.MaxX, double(p.x));
        extent.MinY = std::min(extent.MinY, double(p.y));
        extent.MaxY = std::max(extent.MaxY, double(p.y));
    }
    return extent;
}

// The walk of the applied-material search with its parameters and counts.
class TAppliedMaterialWalk {
public:
    // Keeps a reference to the caller's materials and a pointer to its counts, so both must
    // outlive the walk. A null counts pointer turns counting off.
    TAppliedMaterialWalk(int partCode, TElementTypeSet skip, std::vector<TMatTex*>& materials, std::vector<int>* counts)
        : fPartCode(partCode), fBoardType(PartCodeBoardType(partCode)), fSkip(skip), fMaterials(materials),
          fCounts(counts)
    {
    }

    void Visit(TKastroObject* object)
    {
        if (auto* board = dynamic_cast<Tdaska*>(object))
            Test(*board);
        else if (auto* element = dynamic_cast<TElement*>(object))
            Walk(*element);
    }

private:
    void Walk(TElement& element)
    {
        // Tested before the boards, so a skipped type loses its own boards and its whole subtree,
        // also when it is the listed element itself.
        if (fSkip & ElementTypeBit(element.TipElementa))
            return;
        for (int i = 0; i < element.ChildDaska().Count(); ++i)
            if (Tdaska* board = element.ChildDaska().GetDaska(i))
                Test(*board);
        for (int i = 0; i < element.ElmList().Count(); ++i)
            if (TElement* child = element.ElmList().GetElement(i))
                Walk(*child);
    }

    // The board type has to fit first. The part code then separates boards that share a type: by
    // direction, by whether the parent is a drawer part, or by separate front. A board without a
    // parent fits none of the codes 3 to 6.
    bool Matches(const Tdaska& board) const
    {
        if (board.Fixtex || board.TipDaske() != fBoardType)
            return false;
        const bool separateFront = board.GetTipFronte() == kSeparateFront;
        const TElement* parent = board.ParentElement();
        switch (fPartCode) {
        case 7: return board.Smjer() == Horiz;
        case 8: return board.Smjer() == VertBok;
        case 3:
        case 5: return parent && !IsDrawerPart(parent) && !separateFront;
        case 4:
        case 6: return parent && IsDrawerPart(parent) && !separateFront;
        case 11: return separateFront;
        case 2: return !separateFront;
        default: return true;
        }
    }

    // Records the material of a matching board, comparing materials by address. When both lists
    // start empty they run parallel: boards with materials A, B, A give the list A, B and the
    // counts 2, 1.
    void Test(const Tdaska& board)
    {
        if (!Matches(board))
            return;
        TMatTex* material = Materijali().GetMatTex(board.TexIndex());
        if (!material)
            return;
        const auto at = std::find(fMaterials.begin(), fMaterials.end(), material);
        if (at == fMaterials.end()) {
            fMaterials.push_back(material);
            if (fCounts)
                fCounts->push_back(1);
        } else if (fCounts && std::size_t(at - fMaterials.begin()) < fCounts->size()) {
            // The bound in the condition matters when the caller's list already held materials:
            // counts started empty, so the position found may lie past its end.
            ++(*fCounts)[std::size_t(at - fMaterials.begin())];
        }
    }

    int fPartCode;
    int fBoardType;
    TElementTypeSet fSkip;
    std::vector<TMatTex*>& fMaterials;
    std::vector<int>* fCounts;
};

} // namespace

bool Tfront_Search::BoardFilter(Tdaska& board)
{
    return board.TipDaske() == kFrontBoard;
}

bool Tfront_Search::ElementFilter(TElement& element)
{
    return kFrontHolderTypes & ElementTypeBit(element.TipElementa);
}

bool Tfront_Search::StopBelow(TElement& element)
{
    return dynamic_cast<TfrontaElement*>(&element) != nullptr;
}

bool TFronte_Za_Farbanje::BoardFilter(Tdaska& board)
{
    if (board.Fixtex)
        return false;
    // A front code must be on the board and wanted at once. Codes 2 and 7 on the board with 5 and
    // 7 wanted leave just 7, and the board is refused.
    const Ttexset codes = BoardPartCodes(board) & tipovikojetrazim;
    return codes.test(2) || codes.test(5) || codes.test(6);
}

void TIma_Makro::COScanAll()
{
    for (TElement* element : elmList)
        if (element)
            COScanOne(*element);
}

bool TIma_Makro::ElementFilter(TElement& element)
{
    // An element without a link holder gives null here and is no hit.
    const TlinkList* held = FindElementLinkHolder(element);
    return held && held->ImaMakroimena(MakroName);
}

// Joins the sets of the fronts found: 0011 and 0110 give 0111. One front that allows an opening is
// enough to offer it, which is why SetOtvaranje tests each front again. Null or an element without
// fronts gives 0.
TSetOtvaranjaFronte TOtvaranje_fronte::GetOtvaranjeMenu(TElement* element)
{
    TSetOtvaranjaFronte openings = 0;
    if (element)
        for (const TfrontaElement* front : FrontElementsIn(*element))
            openings |= AllowedOpenings(*front);
    return openings;
}

// Changes the fronts that allow the opening, leaves the others as they are, and recalculates once
// at the end. The recalculation depends on fronts being found, not on one having changed.
void TOtvaranje_fronte::SetOtvaranje(TElement* element, TotvaranjeFronte opening)
{
    if (!element)
        return;
    // The fronts' new openings are no element choice of the browser's callers.
    ElementAcceptedFlag() = false;
    const std::vector<TfrontaElement*> fronts = FrontElementsIn(*element);
    // The limit is tested before the shift, and & binds tighter than &&: opening 3 tests the
    // allowed set against 1 << 3 = 8.
    for (TfrontaElement* front : fronts)
        if (opening <= 7 && AllowedOpenings(*front) & (1u << opening))
            front->RuckicaNaFronti().SetOtvaranjeFronte(opening);
    // Set to true whatever it was before, and ahead of RecalcFromTop, so the recalculation starts
    // with the flag on.
    ElementAcceptedFlag() = true;
    if (!fronts.empty())
        element->RecalcFromTop();
}

// Two passes fix the order: fronts directly under the element first, then those below its other
// children. The count returned includes entries the list held before the call; a null element adds
// nothing.
int TFrontCollector::getFrontarray(const TElement* element, std::vector<TfrontaElement*>& list)
{
    if (!element)
        return int(list.size());
    const Tchildelement& children = element->ElmList();
    for (int i = 0; i < children.Count(); ++i)
        if (auto* front = dynamic_cast<TfrontaElement*>(children.GetElement(i)))
            list.push_back(front);
    for (int i = 0; i < children.Count(); ++i)
        if (const TElement* child = children.GetElement(i); child && !dynamic_cast<const TfrontaElement*>(child))
            getFrontarray(child, list);
    return int(list.size());
}

// Follows the order of getFrontarray: a front directly under the element wins over a deeper one,
// even when the deeper one sits in an earlier child.
TfrontaElement* TFrontCollector::getFirstFront(const TElement* element)
{
    std::vector<TfrontaElement*> fronts;
    return getFrontarray(element, fronts) > 0 ? fronts.front() : nullptr;
}

// Left and bottom are the parts whose upper edge (MaxX, MaxY) is lowest, right and top those whose
// lower edge (MinX, MinY) is highest. With sides at X 0 to 18 and 582 to 600, left ends at 18 and
// right starts at 582, which leaves 564 between them.
void TSvjetliOtvorFinder::GetSvjetliOtvor(TElement* element, TMinMaxObj& result)
{
    // Cleared first, so a null element or one without candidates does not keep an earlier answer.
    result = {};
    if (!element)
        return;
    std::vector<TOpeningExtent> candidates;
    for (int i = 0; i < element->ChildDaska().Count(); ++i)
        if (Tdaska* board = element->ChildDaska().GetDaska(i); board && board->GetCanBeUsed()) {
            const std::uint8_t type = board->TipDaske();
            if (type != kLegBoard && type != kSinkBoard && type != kHandleBoard && type != kTDZlBoard)
                candidates.push_back(ExtentOf(*board));
        }
    for (int i = 0; i < element->ElmList().Count(); ++i)
        if (TElement* child = element->ElmList().GetElement(i);
            child && child->GetCanBeUsed() && !(kNotBoundingTypes & ElementTypeBit(child->TipElementa)))
            candidates.push_back(ExtentOf(*child));
    if (candidates.empty())
        return;
    // Strict comparisons keep the earlier candidate on ties.
    const TOpeningExtent* left = &candidates[0];
    const TOpeningExtent* right = left;
    const TOpeningExtent* bottom = left;
    const TOpeningExtent* top = left;
    for (const TOpeningExtent& c : candidates) {
        if (c.MaxX < left->MaxX)
            left = &c;
        if (c.MinX > right->MinX)
            right = &c;
        if (c.MaxY < bottom->MaxY)
            bottom = &c;
        if (c.MinY > top->MinY)
            top = &c;
    }
    result.Left = left->Object;
    // A right part that starts before the left one ends bounds nothing. A single candidate from 0
    // to 18 is both left and right; 0 < 18, so right becomes null. Top is tested against bottom in
    // the same way.
    result.Right = right->MinX < left->MaxX ? nullptr : right->Object;
    result.Bottom = bottom->Object;
    result.Top = top->MinY < bottom->MaxY ? nullptr : top->Object;
}

// Filter is asked about elements and about boards met on the walk; a board listed by itself goes
// straight to VisitBoard.
void TSveDaske::Run(const std::vector<TKastroObject*>& list)
{
    for (TKastroObject* object : list) {
        if (auto* element = dynamic_cast<TElement*>(object))
            Walk(*element);
        else if (auto* board = dynamic_cast<Tdaska*>(object))
            VisitBoard(*board);
    }
}

void TSveDaske::Walk(TElement& element)
{
    // A refused element takes its boards and children with it, so TTipFarbanja does not count
    // visible boards inside a hidden element.
    if (!Filter(element))
        return;
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (Tdaska* board = element.ChildDaska().GetDaska(i); board && Filter(*board))
            VisitBoard(*board);
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (TElement* child = element.ElmList().GetElement(i))
            Walk(*child);
}

bool TTipFarbanja::Filter(TKastroObject& object)
{
    return object.Visible();
}

void TTipFarbanja::VisitBoard(Tdaska& board)
{
    fFound |= BoardPartCodes(board);
}

Ttexset TTipFarbanja::GetTexset(const std::vector<TKastroObject*>& list)
{
    TTipFarbanja walk({}, {});
    walk.Run(list);
    return walk.fFound;
}

// Codes 1 to 22 are translated by GetPartKindOfType, so the cast to a byte loses nothing. Code 23
// gives 23, and 0 or less gives -1.
int PartCodeBoardType(int partCode)
{
    if (partCode <= 0)
        return -1;
    if (partCode > 22)
        return partCode;
    return GetPartKindOfType(std::uint8_t(partCode));
}

void TcollectCurrentMat::GetApplyedMaterial(const std::vector<TKastroObject*>& list, int partCode,
                                            TElementTypeSet skip, bool counting, std::vector<TMatTex*>* materials)
{
    if (!materials)
        return;
    std::vector<int> counts;
    TAppliedMaterialWalk walk(partCode, skip, *materials, counting ? &counts : nullptr);
    for (TKastroObject* object : list)
        walk.Visit(object);
}

// Both vectors start empty, so counts[i] belongs to materials[i]. Counts of 2, 5, 5 pick the
// second material.
TMatTex* TcollectCurrentMat::GetMostUsedMaterial(const std::vector<TKastroObject*>& list, int partCode,
                                                 TElementTypeSet skip)
{
    std::vector<TMatTex*> materials;
    std::vector<int> counts;
    TAppliedMaterialWalk walk(partCode, skip, materials, &counts);
    for (TKastroObject* object : list)
        walk.Visit(object);
    if (materials.empty())
        return nullptr;
    const auto most = std::max_element(counts.begin(), counts.end());  // the first of equal counts
    return materials[std::size_t(most - counts.begin())];
}

TMatTex* TcollectCurrentMat::GetMostUsedMaterial(TElement* element, int partCode, TElementTypeSet skip)
{
    return element ? GetMostUsedMaterial(std::vector<TKastroObject*>{element}, partCode, skip) : nullptr;
}

void RegisterElementSearches()
{
    // The answer goes into the shared MinMaxObj, so callers must read it before the next call
    // replaces it.
    OpeningServices().GetSvjetliOtvor = [](TElement& element) {
        TSvjetliOtvorFinder::GetSvjetliOtvor(&element, MinMaxObj);
    };
    ModelServices().FirstFrontElement = [](const TElement& element) -> TElement* {
        return TFrontCollector::getFirstFront(&element);
    };
    MainWindowServices().FrontOpenings = [](TElement& element) -> unsigned {
        return TOtvaranje_fronte::GetOtvaranjeMenu(&element);
    };
    MainWindowServices().SetFrontOpening = [](TElement& element, int opening) {
        // The plain int is checked before the cast, so a number outside the named openings changes
        // nothing.
        if (opening >= otvLijevo && opening <= otvDolje)
            TOtvaranje_fronte::SetOtvaranje(&element, TotvaranjeFronte(opening));
    };
    TreeServices().ElementsUsingMacro = [](const std::string& macro, const std::vector<TElement*>& tops) {
        TIma_Makro search(macro, tops);
        search.COScanAll();
        std::vector<TElement*> found;
        // The unchecked cast relies on TIma_Makro searching with sElm, which makes its hits
        // elements.
        for (TKastroObject* object : search.ObjectList())
            found.push_back(static_cast<TElement*>(object));
        return found;
    };
}

} // namespace kastro
