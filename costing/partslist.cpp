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
    const auto key = [sortType](const Tcd& p) { return sortType == 1 ? p.w : p.w * p.h; };
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const std::unique_ptr<Tcd>& a, const std::unique_ptr<Tcd>& b) { return key(*a) > key(*b); });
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

    // Entries grouped by their exact cross size, in list order, with the shortest of each.
    struct Group {
        std::vector<int> members;
        float shortest = std::numeric_limits<float>::max();
    };
    std::unordered_map<uint32_t, Group> groups;
    for (int i = 0; i < n; ++i) {
        Group& g = groups[std::bit_cast<uint32_t>(across(*items_[i]))];
        g.members.push_back(i);
        g.shortest = std::min(g.shortest, along(*items_[i]));
    }

    std::vector<bool> consumed(n, false);
    std::vector<std::unique_ptr<Tcd>> strips;
    for (int b = n - 1; b >= 2; --b) {
        if (consumed[b])
            continue;
        const Tcd& base = *items_[b];
        if (vertical ? base.w > W : (base.h > H || base.w >= W))
            continue;
        const Group& g = groups[std::bit_cast<uint32_t>(across(base))];
        float t = along(base);
        if (t + g.shortest + gap > room)
            continue;
        std::vector<int> joined;
        auto it = std::lower_bound(g.members.begin(), g.members.end(), b);
        while (it != g.members.begin() && static_cast<int>(joined.size()) + 1 < maxParts) {
            const int j = *--it;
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
