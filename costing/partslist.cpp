#include "costing/partslist.h"

#include "costing/cutpart.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <unordered_map>

namespace kastro {

TListaDasaka::TListaDasaka() = default;
TListaDasaka::~TListaDasaka() = default;
TListaDasaka::TListaDasaka(TListaDasaka&&) noexcept = default;
TListaDasaka& TListaDasaka::operator=(TListaDasaka&&) noexcept = default;

std::unique_ptr<TListaDasaka> TListaDasaka::Copy() const
{
    auto copy = std::make_unique<TListaDasaka>();
    copy->items_.reserve(items_.size());
    for (const auto& p : items_)
        copy->items_.push_back(p->Dupliraj());
    return copy;
}

void TListaDasaka::Add(std::unique_ptr<Tcd> part)
{
    items_.push_back(std::move(part));
}

std::unique_ptr<Tcd> TListaDasaka::Take(int i)
{
    auto part = std::move(items_[i]);
    items_.erase(items_.begin() + i);
    return part;
}

void TListaDasaka::Clear()
{
    items_.clear();
}

void TListaDasaka::Sort(int sortType)
{
    const auto key = [sortType](const Tcd& p) {
        switch (sortType) {
        case 1: return p.w;
        case 2: return p.h;
        case 3: return std::max(p.w, p.h);
        case 4: return p.w + p.h;
        default: return p.w * p.h;
        }
    };
    const auto larger = [&](const std::unique_ptr<Tcd>& a, const std::unique_ptr<Tcd>& b) { return key(*a) > key(*b); };
    // The list is mostly in order already: most placements only take one entry out.
    if (!std::is_sorted(items_.begin(), items_.end(), larger))
        std::stable_sort(items_.begin(), items_.end(), larger);
}

void TListaDasaka::TurnAll(bool lying)
{
    for (const auto& p : items_)
        if (p->CanRot && !p->IsStrip() && (lying ? p->w < p->h : p->w > p->h))
            p->Turn();
}

bool TListaDasaka::AnyTurnable() const
{
    return std::any_of(items_.begin(), items_.end(), [](const auto& p) { return p->CanRot && !p->IsStrip(); });
}

void TListaDasaka::MakeVerticalStrip(float H, float W, int maxParts, float gap)
{
    MakeStrips(true, H, W, maxParts, gap);
}

void TListaDasaka::MakeHorizontalStrip(float H, float W, int maxParts, float gap)
{
    MakeStrips(false, H, W, maxParts, gap);
}

// Vertical strips stack entries of exactly the base's width downwards within H; horizontal
// strips put entries of exactly the base's height side by side within W. Bases run from
// the last entry down to the third; joiners are looked for before the base, nearest first.
void TListaDasaka::MakeStrips(bool vertical, float H, float W, int maxParts, float gap)
{
    const int n = Count();
    if (n < 3 || maxParts < 2)
        return;
    const auto across = [vertical](const Tcd& p) { return vertical ? p.w : p.h; };
    const auto along = [vertical](const Tcd& p) { return vertical ? p.h : p.w; };
    const float room = vertical ? H : W;

    // The entries of each exact cross size, in list order (one run per size, counting
    // sort), with the shortest entry from the run's start up to each position: once the
    // strip cannot take even that one, no entry further back fits.
    std::unordered_map<uint32_t, int> runOfSize;
    std::vector<int> run(n);
    for (int i = 0; i < n; ++i)
        run[i] = runOfSize.try_emplace(std::bit_cast<uint32_t>(across(*items_[i])), int(runOfSize.size())).first->second;
    const int runs = int(runOfSize.size());
    std::vector<int> runStart(runs + 1, 0);
    for (int i = 0; i < n; ++i)
        ++runStart[run[i] + 1];
    for (int r = 0; r < runs; ++r)
        runStart[r + 1] += runStart[r];
    std::vector<int> bySize(n);
    std::vector<int> next(runStart.begin(), runStart.end() - 1);
    for (int i = 0; i < n; ++i)
        bySize[next[run[i]]++] = i;
    std::vector<float> shortestSoFar(n);
    for (int k = 0; k < n; ++k) {
        const float a = along(*items_[bySize[k]]);
        const bool runStarts = k == 0 || run[bySize[k - 1]] != run[bySize[k]];
        shortestSoFar[k] = runStarts ? a : std::min(a, shortestSoFar[k - 1]);
    }

    std::vector<bool> consumed(n, false);
    std::vector<std::unique_ptr<Tcd>> strips;
    for (int b = n - 1; b >= 2; --b) {
        if (consumed[b])
            continue;
        const Tcd& base = *items_[b];
        if (vertical ? base.w > W : (base.h > H || base.w >= W))
            continue;
        const int r = run[b];
        float t = along(base);
        // The entries of the base's size before it, nearest first.
        const auto first = bySize.begin() + runStart[r];
        auto it = std::lower_bound(first, bySize.begin() + runStart[r + 1], b);
        std::vector<int> joined;
        while (it != first && static_cast<int>(joined.size()) + 1 < maxParts) {
            --it;
            if (t + shortestSoFar[it - bySize.begin()] + gap > room)
                break;
            const int j = *it;
            if (consumed[j])
                continue;
            const Tcd& e = *items_[j];
            const bool fits = vertical ? t + e.h + gap <= H : (e.h <= H && e.w < W && t + e.w + gap <= W);
            if (!fits)
                continue;
            joined.push_back(j);
            t += along(e) + gap;
        }
        if (joined.empty())
            continue;
        auto strip = std::make_unique<Tcd>();
        (vertical ? strip->vst : strip->hst) = true;
        strip->CanRot = false;
        strip->w = vertical ? base.w : t;
        strip->h = vertical ? t : base.h;
        consumed[b] = true;
        strip->children.push_back(std::move(items_[b]));
        for (int j : joined) {
            consumed[j] = true;
            strip->children.push_back(std::move(items_[j]));
        }
        strips.push_back(std::move(strip));
    }
    if (strips.empty())
        return;
    std::erase_if(items_, [](const std::unique_ptr<Tcd>& p) { return !p; });
    for (auto& s : strips)
        items_.push_back(std::move(s));
}

void TListaDasaka::BreakVst()
{
    BreakStrips(Dissolve::All);
}

void TListaDasaka::breakHHstOnly()
{
    BreakStrips(Dissolve::Horizontal);
}

void TListaDasaka::breakVVstOnly()
{
    BreakStrips(Dissolve::Vertical);
}

void TListaDasaka::BreakStrips(Dissolve which)
{
    const auto dissolves = [which](const Tcd& p) {
        switch (which) {
        case Dissolve::All: return p.IsStrip();
        case Dissolve::Horizontal: return p.hst;
        case Dissolve::Vertical: return p.vst;
        }
        return false;
    };
    std::vector<std::unique_ptr<Tcd>> freed;
    // Children of a dissolved strip are looked at again: a nested strip of the same kind goes too.
    std::vector<std::unique_ptr<Tcd>> pending;
    for (auto& p : items_)
        if (dissolves(*p))
            pending.push_back(std::move(p));
    if (pending.empty())
        return;
    std::erase_if(items_, [](const std::unique_ptr<Tcd>& p) { return !p; });
    for (size_t i = 0; i < pending.size(); ++i) {
        for (auto& c : pending[i]->children) {
            if (dissolves(*c))
                pending.push_back(std::move(c));
            else
                items_.push_back(std::move(c));
        }
    }
}

int TListaDasaka::PartCount() const
{
    int n = 0;
    for (const auto& p : items_)
        n += p->GetCnt();
    return n;
}

double TListaDasaka::GetImaDosta() const
{
    double a = 0;
    for (const auto& p : items_)
        a += double(p->w) * p->h;
    return a;
}

} // namespace kastro
