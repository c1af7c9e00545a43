/*
 * Writes the formulas that place shelves and partitions between the objects in the shared
 * MinMaxObj. Raspored prepares one board and then sets its X, Y and depth, each subclass choosing
 * the bounds and the axis along which SpacingFormula spreads the boards. MinMaxObj has to describe
 * the opening before a layout runs, and ApplyDepthFromBehind updates its back entry. EqualDistance
 * works out with numbers the same gap that the equal formulas express as text.
 */
#include "construction/shelflayout.h"

#include "construction/carcass/carcassboards.h"
#include "construction/carcass/carcasswords.h"
#include "construction/shelfdata.h"
#include "foundation/defaultdata.h"
#include "foundation/numtext.h"
#include "foundation/parsednumberlist.h"
#include "foundation/variables.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/hardwareroles.h"
#include "model/innerbox.h"
#include "model/modelservices.h"

#include <cmath>
#include <cstring>

namespace kastro {

namespace {

// The face's index in the object's transformed box.
int FaceIndex(const char* face)
{
    // The order is that of the AABBObjectBox indexes, with YMAX before YMIN and ZMAX before ZMIN.
    // An unknown face falls back to index 0, XMIN.
    static const char* const faces[] = {"XMIN", "XMAX", "YMAX", "YMIN", "ZMAX", "ZMIN"};
    for (int i = 0; i < 6; ++i)
        if (std::strcmp(face, faces[i]) == 0)
            return i;
    return 0;
}

std::string BoxTerm(const TKastroObject& object, const char* face)
{
    return object.Naziv() + ".AABB." + face;
}

// The shelf's board name, for "+" entries that count from the previous shelf.
const std::string& BoardNameAt(const TPolicaList& list, int index)
{
    static const std::string none;
    const Tdaska* board = list[std::size_t(index)]->Daska();
    return board ? board->Naziv() : none;
}

} // namespace

std::string PaddedFixed(double value, int decimals)
{
    // 5 with one decimal becomes " 5.0", while 18 gives "18.0" and needs no blank.
    std::string text = FloatToFixed(value, decimals);
    if (text.size() < 4)
        text.insert(0, 4 - text.size(), ' ');
    return text;
}

std::string TOpeningBound::Term(const std::string& fallback) const
{
    return Object ? BoxTerm(*Object, Face) : fallback;
}

double TOpeningBound::Value(double fallback) const
{
    return Object ? Object->AABBObjectBox(FaceIndex(Face)) : fallback;
}

TOpeningBound ChooseBound(TKastroObject* primary, const char* face, TKastroObject* cross1, const char* face1,
                          TKastroObject* cross2, const char* face2)
{
    // An object that is both the primary and a cross object is measured by its cross face. If
    // Bottom and Left are the same object, the lower bound is its YMIN and not its YMAX.
    if (primary && primary != cross1 && primary != cross2)
        return {primary, face};
    if ((!primary || primary == cross1) && cross1)
        return {cross1, face1};
    if ((!primary || primary == cross2) && cross2)
        return {cross2, face2};
    return {};
}

TOpeningBound ShelfLowerBound()
{
    return ChooseBound(MinMaxObj.Bottom, "YMAX", MinMaxObj.Left, "YMIN", MinMaxObj.Right, "YMIN");
}

TOpeningBound ShelfUpperBound()
{
    return ChooseBound(MinMaxObj.Top, "YMIN", MinMaxObj.Left, "YMAX", MinMaxObj.Right, "YMAX");
}

TOpeningBound PartitionLeftBound()
{
    return ChooseBound(MinMaxObj.Left, "XMAX", MinMaxObj.Bottom, "XMIN", MinMaxObj.Top, "XMIN");
}

TOpeningBound PartitionRightBound()
{
    return ChooseBound(MinMaxObj.Right, "XMIN", MinMaxObj.Bottom, "XMAX", MinMaxObj.Top, "XMAX");
}

TPoliceRaspored::TPoliceRaspored(TElement* parent, TPolicaList& list, TComplexNumberExtractor& parser)
    : FParentElement(parent), fNewDaskaList(list), fNumberParser(parser)
{
}

void TPoliceRaspored::Raspored(TPolicaData& data, int index, bool jednakiRaspored)
{
    if (!data.Daska())
        return;
    JednakiRaspored = jednakiRaspored;
    data.Daska()->SetDebljina(data.Debljina);
    PrepareDaska(data, index);
    ApplyAll(data, index);
}

void TPoliceRaspored::ApplyAll(TPolicaData& data, int index)
{
    // Depth comes last because it recalculates the board to find what is behind it, and that needs
    // the X and Y formulas in place.
    ApplyXAxis(data, index);
    ApplyYAxis(data, index);
    ApplyDepth(data, index);
}

void TPoliceRaspored::PrepareBoard(TPolicaData& data, int orientation, const char* name, int type, int slot,
                                   int hardware)
{
    Tdaska& board = *data.Daska();
    // Layouts run again on the same board after each change of settings, so the old hardware and
    // links go before the default ones are added; otherwise they would pile up.
    ClearBoardFittings(board);
    board.SetSmjer(TSmjerDaske(orientation));
    SetBoardMaterial(board, ProgramDefaults.DefElmTex[std::size_t(slot)]);
    if (!data.NameChanged)
        board.SetNaziv(name);
    board.SetTipDaske(std::uint8_t(type));
    GiveDefaultHardware(FParentElement, &board, hardware);
    JoinBoard(DinaTip, &board, nullptr, FParentElement, 4);
}

std::string TPoliceRaspored::SpacingFormula(TPolicaData& data, int index, const std::string& low,
                                            const std::string& high, int equalDecimals, const char* face)
{
    // The count covers the whole list, so a shelf switched off still keeps its place in the
    // spacing.
    const int n = Count();
    const double t = data.Debljina;
    // `low` follows a minus without brackets, so it has to be a single term such as "0" or a box
    // face, not a sum.
    const std::string span = high + "-" + low;
    if (JednakiRaspored) {
        // Two shelves of 18 between 0 and 700 get a gap of round((700-36)/3) = 221. They start at
        // 221 and at 221*2+18 = 460, and the last gap takes the rounding remainder with 222.
        if (Rounded) {
            const std::string g =
                "round((" + span + "-" + PaddedFixed(n * t, 1) + ")/" + std::to_string(n + 1) + ")";
            if (index == 0)
                return low + "+" + g;
            return low + "+" + g + "*" + std::to_string(index + 1) + "+" + PaddedFixed(index * t, 1);
        }
        return low + "+(" + span + "-" + PaddedFixed(n * t, equalDecimals) + ")/" + std::to_string(n + 1) + "*" +
               std::to_string(index + 1) + "+" + PaddedFixed(index * t, equalDecimals);
    }
    Tvarijable& vars = FParentElement->Varijable();
    const auto deleteVar = [&vars](const std::string& name) {
        if (const int at = vars.IndexOfName(name); at >= 0)
            vars.DeleteLine(at);
    };
    // A renamed variable would otherwise stay in the element under its old name beside the new
    // one.
    if (!data.OldVarName().empty())
        deleteVar(data.OldVarName());
    const TComplexParseType kind = fNumberParser.getItemType(index);
    const double v = double(fNumberParser.getItemValue(index));
    std::string amount = PaddedFixed(v, 2);
    std::string fraction = PaddedFixed(v / 100, 2);
    if (data.HasUsableVariableName()) {
        const std::string& name = data.VariableName();
        // Deleting before adding replaces the value instead of leaving two lines with the same
        // name.
        deleteVar(name);
        vars.Add(name + "=" + PaddedFixed(v, 1));
        amount = name;
        fraction = "(" + name + "/100)";
    }
    // A "+" entry is the clear gap above or beside the previous board. The first board has none
    // before it and falls through to be measured from the lower bound.
    if (kind == fadd && index > 0)
        return BoardNameAt(fNewDaskaList, index - 1) + ".AABB." + face + "+" + amount;
    // The percentage is taken of the whole opening, without deducting board thicknesses: 25 of 700
    // puts the board 175 from the lower bound.
    if (kind == fpercent)
        return Rounded ? low + "+round((" + span + ")*" + fraction + ")" : low + "+(" + span + ")*" + fraction;
    return low + "+" + amount;
}

void TPoliceRaspored::ApplyDepthFromBehind(Tdaska& board)
{
    // The board's position must be current before its neighbour is looked up, so Z has to be set
    // before this call.
    board.RecalcFormula(nullptr);
    TKastroObject* behind = nullptr;
    if (const auto& touch = ModelServices().TouchDistanceAndObject)
        touch(board, nullptr, 5, behind);
    MinMaxObj.back = behind;
    // Z is negative for a set-back board and so shortens it: a face behind at -550 and Z -20 give
    // a depth of 530.
    board.SetFormulaText(fiS, behind ? "abs(" + BoxTerm(*behind, "ZMAX") + ")+self.Z" : SizeWords().D + "+self.Z");
}

double TPoliceRaspored::EqualOver(double span) const
{
    if (!JednakiRaspored)
        return 0;
    // The first shelf's thickness stands for all of them, and an empty list gives the whole span.
    const int n = Count();
    const double t0 = n > 0 ? fNewDaskaList.front()->Debljina : 0;
    const double distance = (span - n * t0) / (n + 1);
    return Rounded ? std::nearbyint(float(distance)) : distance;
}

// ---- shelves ----

void THorizontalneRaspored::PrepareDaska(TPolicaData& data, int)
{
    // DinaTip has to be set before PrepareBoard, which passes it on to JoinBoard.
    if (data.Fixna) {
        DinaTip = 3;
        PrepareBoard(data, Horiz, "F_PO", 0, 1, PoFixna);
    } else {
        DinaTip = 2;
        PrepareBoard(data, Horiz, "POL", 2, 5, PoPolica);
    }
}

void THorizontalneRaspored::ApplyXAxis(TPolicaData& data, int)
{
    Tdaska& board = *data.Daska();
    const TSizeWords words = SizeWords();
    TKastroObject* left = MinMaxObj.Left;
    std::string xf;
    // Without a left object the X formula is left as it was, and the length below is then the
    // right term alone.
    if (left) {
        xf = BoxTerm(*left, "XMAX");
        board.SetFormulaText(fiX, xf);
    }
    std::string right;
    // With no right object, the right end of the bottom or top object serves, unless that object
    // is also the left bound; the last resort is the element's width.
    if (MinMaxObj.Right)
        right = BoxTerm(*MinMaxObj.Right, "XMIN");
    else if (MinMaxObj.Bottom && MinMaxObj.Bottom != left)
        right = BoxTerm(*MinMaxObj.Bottom, "XMAX");
    else if (MinMaxObj.Top && MinMaxObj.Top != left)
        right = BoxTerm(*MinMaxObj.Top, "XMAX");
    else
        right = words.S;
    // Faces at 782 on the right and 18 on the left give a length of 764.
    std::string hf = xf.empty() ? right : right + "-(" + xf + ")";
    if (const int narrower = ProgramDefaults.DefPolice.PolicaUza; !data.Fixna && narrower > 0) {
        hf += "-" + words.NarrowShelf;
        // The variable is added once, so a value already changed in the element is kept. Fixed
        // shelves are not narrowed.
        if (!FParentElement->Varijable().IsVar(words.NarrowShelf))
            FParentElement->AddNewVar(words.NarrowShelf + "=" + std::to_string(narrower));
    }
    board.SetFormulaText(fiH, hf);
    board.SetZPos(-data.Uvucena);
}

void THorizontalneRaspored::ApplyYAxis(TPolicaData& data, int index)
{
    const std::string low = ShelfLowerBound().Term("0");
    const std::string high = ShelfUpperBound().Term(SizeWords().V);
    data.Daska()->SetFormulaText(fiY, SpacingFormula(data, index, low, high, 1, "YMAX"));
}

void THorizontalneRaspored::ApplyDepth(TPolicaData& data, int)
{
    ApplyDepthFromBehind(*data.Daska());
}

double THorizontalneRaspored::EqualDistance()
{
    // The fallbacks, element height and 0, match the terms in ApplyYAxis, so the distance shown
    // agrees with the formulas.
    return EqualOver(ShelfUpperBound().Value(FParentElement->Visina()) - ShelfLowerBound().Value(0));
}

double THorizontalneRaspored::getSirinaOdZadneDoKraja(Tdaska* board)
{
    if (!board)
        return 0;
    const TElement* element = board->ParentElement();
    // The bound comes from the current MinMaxObj, so the result holds only while that describes
    // the opening of this board.
    const double top = ShelfUpperBound().Value(element ? element->Visina() : 0);
    return top - (board->GetDebljina() + board->YPos());
}

// ---- partitions ----

void TVertikalneRaspored::PrepareDaska(TPolicaData& data, int)
{
    DinaTip = 10;
    PrepareBoard(data, VertBok, "PR", 2, 1, PoPregrada);
}

void TVertikalneRaspored::ApplyXAxis(TPolicaData& data, int index)
{
    const std::string low = PartitionLeftBound().Term("0");
    const std::string high = PartitionRightBound().Term(SizeWords().S);
    data.Daska()->SetFormulaText(fiX, SpacingFormula(data, index, low, high, 2, "XMAX"));
}

void TVertikalneRaspored::ApplyYAxis(TPolicaData& data, int)
{
    Tdaska& board = *data.Daska();
    const TOpeningBound lower = ShelfLowerBound();
    const std::string high = ShelfUpperBound().Term(SizeWords().V);
    // A partition standing on a lower bound starts there and loses that much height; without one,
    // Y is left alone and the height is the upper term.
    if (lower) {
        const std::string yf = lower.Term("");
        board.SetFormulaText(fiY, yf);
        board.SetFormulaText(fiH, high + "-(" + yf + ")");
    } else {
        board.SetFormulaText(fiH, high);
    }
}

void TVertikalneRaspored::ApplyDepth(TPolicaData& data, int)
{
    // The recalculation in ApplyDepthFromBehind needs this Z.
    data.Daska()->SetZPos(-data.Uvucena);
    ApplyDepthFromBehind(*data.Daska());
}

double TVertikalneRaspored::EqualDistance()
{
    return EqualOver(PartitionRightBound().Value(FParentElement->Sirina()) - PartitionLeftBound().Value(0));
}

double TVertikalneRaspored::getSirinaOdZadneDoKraja(Tdaska* board)
{
    if (!board)
        return 0;
    const TElement* element = board->ParentElement();
    return PartitionRightBound().Value(element ? element->Sirina() : 0) - board->XPos();
}

std::unique_ptr<TPoliceRaspored> NewRaspored(TRasporedAddType type, TElement* parent, TPolicaList& list,
                                             TComplexNumberExtractor& parser)
{
    // Any type other than atVertikalne gives shelves. The layout keeps references to the list and
    // the parser, so both must outlive it.
    if (type == atVertikalne)
        return std::make_unique<TVertikalneRaspored>(parent, list, parser);
    return std::make_unique<THorizontalneRaspored>(parent, list, parser);
}

} // namespace kastro
