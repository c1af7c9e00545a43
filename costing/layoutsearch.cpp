// The search for a group's layout on the fewest sheets: whole layouts of the group made
// in several ways, each sheet the best of several ways, and the closing step that tries
// to save the lightest sheet.

#include "costing/colist.h"

#include "costing/cocut.h"
#include "costing/cutpart.h"
#include "costing/partslist.h"
#include "costing/sheetrepack.h"
#include "costing/takeoff.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace kastro {

namespace {

// The look-ahead layouts weigh a part by its area to these powers, and a sheet by the sum
// of its parts' areas to kSheetPower: a sheet that takes large parts is preferred to one
// that takes the same area in small parts, which are easier to fit into later sheets.
constexpr double kPilotPowers[] = {1.15, 1.45};
constexpr double kSheetPower = 1.3;
// How many of the lightest sheets the closing step lays out afresh three at a time.
constexpr size_t kLightSheets = 6;

} // namespace

// The sheet that holds least is emptied into the free cells of the others or laid out
// afresh with others, for as long as that brings a gain.
void TColist::SaveSheets(Pass& pass, int bound)
{
    variant_ = TLayoutVariant{setup_.sortType, TLayoutVariant::Turn::AsTheyAre, false, false, true, kPilotPowers[0]};
    while (WorthSearching(pass, bound) &&
           (EmptyLightestSheet(pass.sheets, *pass.list, setup_.sortType) || RelayOutWithLightest(pass))) {
    }
}

bool TColist::WorthSearching(const Pass& p, int bound)
{
    return p.list->Empty() && int(p.sheets.size()) > bound && !limit_.GroupSpent();
}

// Fewer parts left out, then fewer sheets, then fewer sheets counted (half sheets).
bool TColist::Better(const Pass& a, const Pass& b)
{
    if (a.list->PartCount() != b.list->PartCount())
        return a.list->PartCount() < b.list->PartCount();
    if (a.sheets.size() != b.sheets.size())
        return a.sheets.size() < b.sheets.size();
    const auto counted = [](const Pass& p) {
        float n = 0;
        for (const auto& s : p.sheets)
            n += s->First->GetPlocaCijelaILIPola();
        return n;
    };
    return counted(a) < counted(b);
}

TColist::Pass TColist::LayOutPass(PassKind kind)
{
    Pass pass{tl_->Copy(), {}};
    // Progress counts down the parts of the first layout; later passes report the parts
    // the best layout so far leaves, so that the count never climbs back.
    if (kind == PassKind::Quick)
        active_ = pass.list.get();
    TLayoutVariant own{setup_.sortType};
    own.variants = kind != PassKind::Quick;
    const std::vector<TLayoutVariant> variants =
        kind == PassKind::BestOfVariants ? SheetVariants(*pass.list) : std::vector<TLayoutVariant>{own};
    while (!pass.list->Empty()) {
        limit_.Arm();
        auto sheet = BestSheet(*pass.list, variants);
        sheet->BuildCutLines(0, nullptr, gap_);
        const bool placed = sheet->First->HoldsPart();
        if (placed)
            pass.sheets.push_back(std::move(sheet));
        ReportProgress();
        if (!placed)
            break;
    }
    return pass;
}

// The parts of the sheet that holds least and of one other sheet (or, when no pair
// gives a better layout, of two other light sheets) are laid out afresh; the new sheets
// replace the old when they are fewer, or as many with the lightest of them holding less
// than the lightest of the old did, which brings the next attempt closer to saving a
// sheet. False when no such layout was found.
bool TColist::RelayOutWithLightest(Pass& pass)
{
    if (pass.sheets.size() < 2 || !pass.list->Empty())
        return false;
    std::vector<double> areas;
    for (const auto& s : pass.sheets)
        areas.push_back(s->First->PlacedPartsArea());
    std::vector<size_t> order(areas.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return areas[a] < areas[b]; });
    for (size_t k = 1; k < order.size(); ++k) {
        if (limit_.GroupSpent())
            return false;
        if (RelayOut(pass, {order[0], order[k]}, areas[order[0]]))
            return true;
    }
    const size_t light = std::min(order.size(), kLightSheets);
    for (size_t i = 1; i < light; ++i)
        for (size_t k = i + 1; k < light; ++k) {
            if (limit_.GroupSpent())
                return false;
            if (RelayOut(pass, {order[0], order[i], order[k]}, areas[order[0]]))
                return true;
        }
    return false;
}

bool TColist::RelayOut(Pass& pass, std::vector<size_t> chosen, double lightest)
{
    TListaDasaka& list = *pass.list;
    for (const size_t s : chosen) {
        std::vector<const Tcd*> parts;
        pass.sheets[s]->First->GetItemList(parts);
        for (const Tcd* p : parts)
            list.Add(p->Dupliraj());
    }
    std::vector<std::unique_ptr<TCoCut>> fresh;
    while (!list.Empty() && fresh.size() < chosen.size()) {
        limit_.Arm();
        auto sheet = BestSheet(list, SheetVariants(list));
        if (!sheet->First->HoldsPart())
            break;
        fresh.push_back(std::move(sheet));
    }
    const bool placed = list.Empty();
    list.Clear();
    if (!placed)
        return false;
    double lighter = std::numeric_limits<double>::infinity();
    for (const auto& s : fresh)
        lighter = std::min(lighter, s->First->PlacedPartsArea());
    if (fresh.size() == chosen.size() && lighter >= lightest * (1 - 1e-9))
        return false;
    std::sort(chosen.begin(), chosen.end(), std::greater<>());
    for (const size_t s : chosen)
        pass.sheets.erase(pass.sheets.begin() + std::ptrdiff_t(s));
    for (auto& s : fresh) {
        s->BuildCutLines(0, nullptr, gap_);
        pass.sheets.push_back(std::move(s));
    }
    return true;
}

// Look-ahead layouts in every part order, the set's own first, with the parts that may
// turn as they are, lying and standing, without strips and with them.
std::vector<TLayoutVariant> TColist::SheetVariants(const TListaDasaka& list) const
{
    using Turn = TLayoutVariant::Turn;
    std::vector<Turn> turns{Turn::AsTheyAre};
    if (list.AnyTurnable())
        turns.insert(turns.end(), {Turn::Lying, Turn::Standing});
    std::vector<TLayoutVariant> result;
    for (const bool strips : {false, true})
        for (const double power : kPilotPowers)
            for (const Turn t : turns)
                for (int32_t k = 0; k < 5; ++k)
                    result.push_back({(setup_.sortType + k) % 5, t, strips, false, true, power});
    return result;
}

std::unique_ptr<TCoCut> TColist::NewSheet(TListaDasaka& list)
{
    auto sheet = std::make_unique<TCoCut>(this, &list, 0.0f, 0.0f, Radni->sirina, Radni->duzina);
    sheet->CreateFirst(setup_.Obrubx, setup_.Obruby, setup_.ObrubW, setup_.ObrubH);
    sheet->Radni = Radni;
    sheet->Pila = gap_;
    return sheet;
}

void TColist::LayOutSheet(TCoCut& sheet, const TLayoutVariant& variant)
{
    variant_ = variant;
    TListaDasaka& list = *sheet.tl;
    if (variant.turn != TLayoutVariant::Turn::AsTheyAre)
        list.TurnAll(variant.turn == TLayoutVariant::Turn::Lying);
    list.Sort(variant.sortKey);
    if (variant.lookahead || list.GetImaDosta() > double(Radni->sirina) * Radni->duzina)
        sheet.First->Devide();
    else
        sheet.TryLastPanel();
    sheet.First->UNstrip();
    list.BreakVst();
    list.Sort(variant.sortKey);
}

// With one way the sheet is laid out from the list itself. With several, each lays out
// a copy; the sheet that places every part wins (the narrowest top row among them, as
// the last sheet prefers), else the one whose parts weigh most (areas to kSheetPower).
std::unique_ptr<TCoCut> TColist::BestSheet(TListaDasaka& list, const std::vector<TLayoutVariant>& variants)
{
    auto sheet = NewSheet(list);
    if (variants.size() == 1) {
        LayOutSheet(*sheet, variants.front());
        return sheet;
    }
    // Each sheet still to come gets an even share of the search allowance left, and the
    // closing step one more.
    const double sheetArea = double(Radni->sirina) * Radni->duzina;
    const double sheetsLeft = std::ceil(list.GetImaDosta() / sheetArea);
    const double leftAtStart = limit_.GroupLeft();
    const double share = leftAtStart / (sheetsLeft + 1);
    std::unique_ptr<TListaDasaka> bestRest;
    std::unique_ptr<TCoCut> best;
    bool bestAll = false;
    double bestArea = 0, bestWidth = 0;
    for (size_t i = 0; i < variants.size(); ++i) {
        if (i > 0 && (limit_.GroupSpent() || leftAtStart - limit_.GroupLeft() > share))
            break;
        auto rest = list.Copy();
        auto candidate = NewSheet(*rest);
        LayOutSheet(*candidate, variants[i]);
        const bool all = rest->Empty();
        const double area = candidate->First->PlacedPartsArea(kSheetPower);
        const double width = candidate->First->MaxWidth();
        const bool better = !best || (all != bestAll ? all : all ? width < bestWidth : area > bestArea);
        if (better) {
            best = std::move(candidate);
            bestRest = std::move(rest);
            bestAll = all;
            bestArea = area;
            bestWidth = width;
        }
    }
    sheet->First->Kopiraj(*best->First);
    list = std::move(*bestRest);
    return sheet;
}

int TColist::SheetLowerBound(const TListaDasaka& parts) const
{
    if (!Radni)
        return 0;
    const double w = double(Radni->sirina) - setup_.Obrubx - setup_.ObrubW;
    const double h = double(Radni->duzina) - setup_.Obruby - setup_.ObrubH;
    const double sheet = (w + gap_) * (h + gap_);
    if (!(sheet > 0))
        return 0;
    // A large part is more than half the sheet both ways in every way it fits: no two of
    // them share a sheet, and the other parts have only what they leave free.
    const auto large = [&](const Tcd& p) {
        bool fits = false, everyWay = true;
        for (const bool turned : {false, true}) {
            const double pw = turned ? p.h : p.w, ph = turned ? p.w : p.h;
            if ((turned && !p.CanRot) || pw > w || ph > h)
                continue;
            fits = true;
            everyWay = everyWay && 2 * pw + gap_ > w && 2 * ph + gap_ > h;
        }
        return fits && everyWay;
    };
    double area = 0, otherArea = 0, freeBeside = 0;
    int largeParts = 0;
    for (int i = 0; i < parts.Count(); ++i) {
        const double a = (double(parts[i].w) + gap_) * (double(parts[i].h) + gap_);
        area += a;
        if (large(parts[i])) {
            ++largeParts;
            freeBeside += sheet - a;
        } else {
            otherArea += a;
        }
    }
    const auto sheetsFor = [&](double a) { return int(std::ceil(std::max(0.0, a) / sheet - 1e-9)); };
    return std::max(sheetsFor(area), largeParts + sheetsFor(otherArea - freeBeside));
}

} // namespace kastro
