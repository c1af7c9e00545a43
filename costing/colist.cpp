/*
 * Turns the pieces of one material group into single parts and lays them out on sheets, keeping
 * the best of up to three complete layouts. CreateList has to run before DoCo: it fills tl_ with
 * one part per copy and leftOut_ with the pieces refused beforehand. DoCo then replaces tl_ with
 * the list of the winning layout, so afterwards tl_ holds the parts that got no sheet. The reports
 * of unplaced parts combine that remainder with leftOut_.
 */
#include "costing/colist.h"

#include "costing/cocut.h"
#include "costing/cutpart.h"
#include "costing/partslist.h"
#include "costing/takeoff.h"
#include "catalogues/mattex.h"
#include "model/daska.h"
#include "foundation/settings.h"
#include "foundation/useralerts.h"

#include <cmath>
#include <map>

namespace kastro {

namespace {

bool UsableSize(float v)
{
    // Infinity passes a plain comparison with 0, so it needs the separate finiteness test.
    return std::isfinite(v) && v > 0;
}

std::string SizeText(float a, float b)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g x %g", double(a), double(b));
    return text;
}

std::string PieceName(const Tpovrsina& p)
{
    std::string name = "piece " + std::to_string(p.index);
    const std::string board = p.Ime(), element = p.ImeE();
    if (!board.empty() || !element.empty())
        name += " (" + board + (element.empty() ? "" : " / " + element) + ")";
    return name;
}

std::string GroupName(const TpovList& g)
{
    return g.Mat() ? g.Mat()->Materijal().Naziv : g.SifraMaterijala;
}

} // namespace

TColist::TColist(const TpovList* radni) : Radni(radni), tl_(std::make_unique<TListaDasaka>()), gap_(kCutGap)
{
    // Without a configuration both minimum rest sizes stay 0.
    if (WConfig) {
        minRestW_ = float(WConfig->OptMinRestW);
        minRestH_ = float(WConfig->OptMinRestH);
    }
}

TColist::~TColist() = default;

void TColist::CreateList()
{
    tl_->Clear();
    leftOut_.clear();
    if (!Radni)
        return;
    // On a grained material a part may turn only if its board says to ignore the grain; a part
    // without a board then keeps its direction.
    const bool grain = Radni->Mat() && Radni->Mat()->Materijal().God;
    for (int i = 0; i < Radni->Count(); ++i) {
        Tpovrsina& p = *Radni->Povrsina(i);
        if (p.Kom <= 0)
            continue;
        if (!UsableSize(p.x) || !UsableSize(p.y)) {
            ShowMessage("Cutting optimisation of " + GroupName(*Radni) + ": " + PieceName(p) + " has no usable size (" +
                        SizeText(p.x, p.y) + ") and is left out.");
            leftOut_.push_back({&p, p.Kom});
            continue;
        }
        if (p.Prevelik) {
            leftOut_.push_back({&p, p.Kom});
            continue;
        }
        for (int k = 0; k < p.Kom; ++k) {
            auto part = std::make_unique<Tcd>();
            // Copies share the number of their piece, and skipped pieces still use one up: the
            // third piece with Kom 4 gives four parts with rb 3.
            part->rb = i + 1;
            part->w = p.x;
            part->h = p.y;
            part->CanRot = !grain || (p.Daska() && p.Daska()->FZanemariGod);
            part->Povrsina = &p;
            part->daska = p.Daska();
            tl_->Add(std::move(part));
        }
    }
}

bool TColist::SheetUsable() const
{
    const float tw = Radni->sirina - float(setup_.Obrubx) - float(setup_.ObrubW);
    const float th = Radni->duzina - float(setup_.Obruby) - float(setup_.ObrubH);
    return UsableSize(Radni->sirina) && UsableSize(Radni->duzina) && UsableSize(tw) && UsableSize(th);
}

void TColist::DoCo()
{
    // SheetUsable and the usable sizes below read setup_, so the current set must be fetched
    // first.
    setup_ = CurrentSetup();
    if (!Radni || tl_->Empty())
        return;
    if (!SheetUsable()) {
        ShowMessage("Cutting optimisation of " + GroupName(*Radni) + ": the sheet " +
                    SizeText(Radni->sirina, Radni->duzina) + " leaves no room inside its margins; its parts are left out.");
        // The parts stay in tl_, which is what makes GetUnplaced and UnplacedCount include them.
        return;
    }
    if (!limit_.Deterministic())
        limit_.UseTime(EffectiveTimeLimit(setup_));
    limit_.StartGroup();
    // Parts no empty sheet takes stay out of the search and are left over at the end.
    std::vector<std::unique_ptr<Tcd>> tooLarge;
    const float usableW = Radni->sirina - float(setup_.Obrubx) - float(setup_.ObrubW);
    const float usableH = Radni->duzina - float(setup_.Obruby) - float(setup_.ObrubH);
    // Counts down so that taking out entry i leaves the lower indexes, still to be visited,
    // unchanged.
    for (int i = tl_->Count() - 1; i >= 0; --i) {
        const Tcd& p = (*tl_)[i];
        // A part stays if it fits as it lies or, when it may turn, with its sides exchanged. On a
        // usable 2000 x 1000, a part of 900 x 1500 fails upright but fits turned; with CanRot
        // false it goes to tooLarge.
        if (!(p.w <= usableW && p.h <= usableH) && !(p.CanRot && p.h <= usableW && p.w <= usableH))
            tooLarge.push_back(tl_->Take(i));
    }
    tl_->Sort(setup_.sortType);
    const int bound = SheetLowerBound(*tl_);
    // A quick layout first: a group it lays out on the fewest sheets possible is done.
    // Then, while the search allowance lasts, the best of several look-ahead ways per
    // sheet and the cells' own variant search, each closed by emptying the lightest sheet.
    Pass best = LayOutPass(PassKind::Quick);
    for (const PassKind kind : {PassKind::BestOfVariants, PassKind::Own}) {
        if (!WorthSearching(best, bound))
            break;
        Pass next = LayOutPass(kind);
        SaveSheets(next, bound);
        if (Better(next, best))
            best = std::move(next);
        // The losing pass is destroyed at the end of this round, so progress must count the list
        // that survives.
        active_ = best.list.get();
    }
    // From here on tl_ is the remainder of the kept layout; the oversized parts join it so that
    // they are reported as unplaced too.
    tl_ = std::move(best.list);
    for (auto& p : tooLarge)
        tl_->Add(std::move(p));
    active_ = tl_.get();
    variant_ = TLayoutVariant{setup_.sortType};
    for (auto& sheet : best.sheets)
        sheets_.push_back(std::move(sheet));
    ReportProgress();
}

void TColist::ReportProgress()
{
    if (!OnProgressList)
        return;
    constexpr auto kQuietTime = std::chrono::milliseconds(50);
    const int64_t left = (active_ ? active_ : tl_.get())->PartCount();
    const auto now = std::chrono::steady_clock::now();
    // A changed count is reported at once, an unchanged one after 50 ms at the earliest: 40
    // followed by 40 after 20 ms is dropped, 39 after 20 ms is passed on.
    if (left == lastReported_ && now - lastReport_ < kQuietTime)
        return;
    lastReported_ = left;
    lastReport_ = now;
    OnProgressList(left);
}

std::vector<TColist::Unplaced> TColist::GetUnplaced() const
{
    std::vector<Unplaced> result = leftOut_;
    // tl_ holds one entry per copy, so the copies are gathered by piece: three parts left of one
    // piece become a single entry with count 3.
    std::map<const Tpovrsina*, int> left;
    for (int i = 0; i < tl_->Count(); ++i)
        left[(*tl_)[i].Povrsina] += 1;
    for (const auto& [piece, count] : left)
        result.push_back({piece, count});
    return result;
}

std::vector<std::string> TColist::UnplacedTexts() const
{
    std::vector<std::string> texts;
    for (const Unplaced& u : GetUnplaced())
        texts.push_back(GroupName(*Radni) + ": " + PieceName(*u.piece) + " " +
                        SizeText(u.piece->x, u.piece->y) + ", " + std::to_string(u.count) + " pcs");
    return texts;
}

int TColist::UnplacedCount() const
{
    int n = tl_->PartCount();
    for (const Unplaced& u : leftOut_)
        n += u.count;
    return n;
}

} // namespace kastro
