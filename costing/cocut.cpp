/*
 * Fills a sheet by recursion: a cell takes one part from the parts list, puts it at its corner and
 * hands the rest of its area to a right and a bottom cell, which draw on the same list one after
 * the other. Alternatives are laid out on copies with lists of their own, and a better one is
 * copied back together with its remaining list. Strips are placed as single items, so UNstrip has
 * to run after the layout before their parts have cells. The measures, the mirroring and the cut
 * lines then walk the finished tree.
 */
#include "costing/cocut.h"

#include "costing/cellpilot.h"
#include "costing/colines.h"
#include "costing/colist.h"
#include "costing/cutpart.h"
#include "costing/partslist.h"

#include <cmath>
#include <limits>

namespace kastro {

namespace {
// Depth-0 cells split in columns (the part with the cell below it, then the rest of the
// sheet to the right); deeper cells split in rows.
constexpr int32_t kColumnSplit = 2;
constexpr int32_t kRowSplit = 1;
// Slack for comparing sizes that went through several float subtractions.
constexpr float kSameSize = 0.01f;
// Part sizes a look-ahead cell simulates at most.
constexpr int kPilotCandidates = 60;
} // namespace

TCoCut::TCoCut(TColist* aOwner, TListaDasaka* list, float cx, float cy, float cw, float ch, int32_t cdepth)
    : fOwner(aOwner), tl(list), x(cx), y(cy), w(cw), h(ch), depth(cdepth)
{
}

TCoCut::~TCoCut() = default;

// Taken from the owner, not from the cell's own Pila field.
float TCoCut::Gap() const
{
    return fOwner->Pila();
}

// First gets depth 0 and therefore splits in columns. With w 1000, left 10 and rightMargin 15 it
// starts at x 10 and is 975 wide.
void TCoCut::CreateFirst(int32_t left, int32_t top, int32_t rightMargin, int32_t bottom)
{
    RubL = left;
    RubG = top;
    RubDe = rightMargin;
    RubDO = bottom;
    First = NewChild(float(left), float(top), w - float(left) - float(rightMargin), h - float(top) - float(bottom), 0);
}

std::unique_ptr<TCoCut> TCoCut::NewChild(float cx, float cy, float cw, float ch, int32_t cdepth) const
{
    return std::make_unique<TCoCut>(fOwner, tl, cx, cy, cw, ch, cdepth);
}

// Turns the chosen part inside the list, so the caller finds its w and h already as it will lie.
// An 800 x 300 part in a 400 x 900 cell fails upright but fits turned, as 800 <= 900 and 300 <=
// 400. The unturned position wins when both fit, and strips are not turned.
int TCoCut::GetFirstFit()
{
    // An index past the end starts again at 0; one equal to the count leaves the loop empty and
    // gives -1.
    if (startindex > tl->Count())
        startindex = 0;
    for (int i = startindex; i < tl->Count(); ++i) {
        Tcd& p = (*tl)[i];
        if (p.w <= w && p.h <= h)
            return i;
        if (p.CanRot && !p.IsStrip() && p.w <= h && p.h <= w) {
            p.Turn();
            return i;
        }
    }
    return -1;
}

// The parts leave the shared list as they are placed, so whatever is laid out later sees only the
// rest. When nothing fits, the cell stays free and has no children.
void TCoCut::Devide()
{
    if (startindex >= tl->Count())
        return;
    fOwner->Limit().CountCell();
    const TOptimizationSetup& setup = fOwner->Setup();
    const TLayoutVariant& variant = fOwner->Variant();
    const float gap = Gap();
    if (variant.strips && setup.VStripCount > 1)
        tl->MakeVerticalStrip(h, w, setup.VStripCount, gap);
    if (variant.strips && setup.HStripCount > 1)
        tl->MakeHorizontalStrip(h, w, setup.HStripCount, gap);
    tl->Sort(variant.sortKey);

    // Once time is up the cheaper first fit takes over from the simulation.
    const bool lookahead = variant.lookahead && !fOwner->TimeUp();
    const int fit = lookahead ? PilotFit(*tl, w, h, depth == 0, gap, variant.power, kPilotCandidates) : GetFirstFit();
    if (fit < 0)
        return;
    // Taken out before BreakVst, which then works on the remaining list only and leaves the placed
    // item as it is. The new sort restores the order that the child cells search in.
    item = tl->Take(fit);
    item->x = x;
    item->y = y;
    tl->BreakVst();
    tl->Sort(variant.sortKey);
    fOwner->ReportProgress();

    const float pw = item->w, ph = item->h;
    // Strictly greater, so a remainder no wider than the gap makes no cell and each child has a
    // positive size.
    const bool roomBelow = h > ph + gap, roomRight = w > pw + gap;
    const int32_t mode = depth == 0 ? kColumnSplit : kRowSplit;
    // For a 600 x 200 part in a 1000 x 500 cell with gap 4, columns give a bottom cell of 600 x
    // 296 and a right one of 396 x 500; rows give a right cell of 396 x 200 and a bottom one of
    // 1000 x 296. The child that spans the full side keeps the depth and with it the split
    // direction.
    if (mode == kColumnSplit) {
        if (roomBelow)
            Bottom = NewChild(x, y + ph + gap, pw, h - ph - gap, depth + 1);
        if (roomRight)
            right = NewChild(x + pw + gap, y, w - pw - gap, h, depth);
        // The narrower child goes first and has first pick of the list. PilotSimulation::Place
        // splits and fills in this same order, so a change here must be made there as well.
        if (Bottom)
            LayOutChild(*Bottom, true);
        if (right)
            LayOutChild(*right, false);
    } else {
        if (roomRight)
            right = NewChild(x + pw + gap, y, w - pw - gap, ph, depth + 1);
        if (roomBelow)
            Bottom = NewChild(x, y + ph + gap, w, h - ph - gap, depth);
        if (right)
            LayOutChild(*right, false);
        if (Bottom)
            LayOutChild(*Bottom, true);
    }
}

void TCoCut::LayOutChild(TCoCut& child, bool isBottom)
{
    // A fired limit stays fired for the rest of the sheet: no variants, so no snapshot.
    if (!fOwner->Variant().variants || fOwner->TimeUp()) {
        child.Devide();
        return;
    }
    // Has to be taken before Devide, which removes parts from the list; the variants start again
    // from this state.
    const auto snapshot = tl->Copy();
    child.Devide();
    if (fOwner->TimeUp() || !child.item)
        return;
    // The w compared is this cell's own. In a row split the bottom cell is equally wide, so its
    // part leaves nothing beside it and variants are skipped. In a column split the bottom cell is
    // only as wide as the part above it, so the test holds only if that part spans the cell too.
    if (isBottom && child.item->w == w)
        return;
    child.MakeVariants(*snapshot);
}

// Each attempt lays out a complete copy of the cell, so the current layout and list stay untouched
// until a winner is known. A setting of 85 gives a target of 0.85, above which no further search
// is made.
void TCoCut::MakeVariants(const TListaDasaka& ntl)
{
    if (!item)
        return;
    const float target = float(fOwner->Setup().Iskoristivost) / 100.0f;
    float best = DajIskoristeno();
    if (best > target)
        return;
    std::unique_ptr<TCoCut> bestVariant;
    int misses = 0;
    for (int k = 1; k <= fOwner->Setup().tryNum; ++k) {
        const int candidate = startindex + k;
        if (fOwner->TimeUp() || candidate >= ntl.Count())
            break;
        // Counted before the size test, so skipped parts of the same size add to the misses, but
        // the limit is checked only after a layout. A gain sets the count back to 0; six misses or
        // more end the search there.
        ++misses;
        const Tcd& c = ntl[candidate];
        if (c.w == item->w && c.h == item->h)
            continue;
        // The candidate is a start index, not a fixed part: first fit may settle on a later one.
        // Parts before it are not lost, because the copy's child cells search from index 0.
        auto copy = CopySelf(ntl.Copy(), candidate);
        copy->Devide();
        const float u = copy->DajIskoristeno();
        if (u > best) {
            best = u;
            bestVariant = std::move(copy);
            misses = 0;
        }
        if (misses > 5 || u > target)
            break;
    }
    if (!bestVariant)
        return;
    // The parts are duplicated first, then the list is replaced as a whole: parts of the dropped
    // layout return to it and those of the winner are gone. The list object itself stays, as other
    // cells point to it.
    Kopiraj(*bestVariant);
    *tl = std::move(*bestVariant->tl);
    // Devide returns ahead of its own BreakVst when nothing fits, so the adopted list is passed
    // through it here.
    tl->BreakVst();
}

// The copy owns its list, and its child cells will point to that list, so they must not outlive
// the copy.
std::unique_ptr<TCoCut> TCoCut::CopySelf(std::unique_ptr<TListaDasaka> ntl, int32_t start) const
{
    auto copy = std::make_unique<TCoCut>(fOwner, ntl.get(), x, y, w, h, depth);
    copy->ownList_ = std::move(ntl);
    copy->startindex = start;
    return copy;
}

// The source must not lie inside this cell's tree, since Kill destroys that first. Position, size
// and start index of this cell stay as they are.
void TCoCut::Kopiraj(const TCoCut& source)
{
    Kill();
    if (source.item)
        item = source.item->Dupliraj();
    const auto copyCell = [this](const std::unique_ptr<TCoCut>& from) -> std::unique_ptr<TCoCut> {
        if (!from)
            return nullptr;
        // Built anew with this cell's list instead of being moved over, because the source's cells
        // point to a list that may end with the source.
        auto c = std::make_unique<TCoCut>(fOwner, tl, from->x, from->y, from->w, from->h, from->depth);
        c->startindex = from->startindex;
        c->Kopiraj(*from);
        return c;
    };
    Bottom = copyCell(source.Bottom);
    right = copyCell(source.right);
    if (source.TcoItem) {
        // A strip's sub-layout keeps a list of its own.
        TcoItem = std::make_unique<TCoCut>(fOwner, nullptr, source.TcoItem->x, source.TcoItem->y, source.TcoItem->w,
                                           source.TcoItem->h, source.TcoItem->depth);
        TcoItem->ownList_ = source.TcoItem->tl ? source.TcoItem->tl->Copy() : std::make_unique<TListaDasaka>();
        // Set before the recursive call, which passes this pointer on to the cells it copies.
        TcoItem->tl = TcoItem->ownList_.get();
        TcoItem->Kopiraj(*source.TcoItem);
    }
}

// Clears the layout only; the list, First and the cut lines stay.
void TCoCut::Kill()
{
    item.reset();
    TcoItem.reset();
    Bottom.reset();
    right.reset();
}

// Only layouts that empty the list compete. If the first one leaves parts over, best is infinity
// and any complete layout beats it; otherwise a smaller MaxWidth wins, say 1500 over 1800. Without
// a winner the first layout stands and its leftover parts remain in the list.
void TCoCut::TryLastPanel()
{
    if (!First)
        return;
    const auto before = tl->Copy();
    First->Devide();
    float best = tl->Empty() ? First->MaxWidth() : std::numeric_limits<float>::infinity();
    std::unique_ptr<TCoCut> bestCopy;
    for (int n = 1; n < before->Count(); ++n) {
        if (fOwner->TimeUp())
            break;
        auto copy = First->CopySelf(before->Copy(), n);
        copy->Devide();
        if (copy->tl->Empty() && copy->MaxWidth() < best) {
            best = copy->MaxWidth();
            bestCopy = std::move(copy);
        }
    }
    if (!bestCopy)
        return;
    First->Kopiraj(*bestCopy);
    // The winner placed all the parts from its own copy of the list, so none may remain here.
    tl->Clear();
}

// The strip moves out of item into the list of TcoItem, which is as large as the strip and not as
// the cell. A second call finds item empty there and changes nothing.
void TCoCut::UNstrip()
{
    if (item && item->IsStrip()) {
        TcoItem = std::make_unique<TCoCut>(fOwner, nullptr, x, y, item->w, item->h, depth);
        TcoItem->ownList_ = std::make_unique<TListaDasaka>();
        TcoItem->tl = TcoItem->ownList_.get();
        // Read now, because the move below leaves item null.
        const bool horizontal = item->hst;
        TcoItem->tl->Add(std::move(item));
        if (horizontal)
            TcoItem->DevideStriphor();
        else
            TcoItem->DevideStripVer();
    }
    for (TCoCut* c : {TcoItem.get(), Bottom.get(), right.get()})
        if (c)
            c->UNstrip();
}

void TCoCut::DevideStriphor()
{
    DevideStrip(true);
}

void TCoCut::DevideStripVer()
{
    DevideStrip(false);
}

// The strip's parts one after the other from the cell's corner: each further part goes
// to the cell beyond the gap (right or below), which keeps the rest of the list. A nested
// strip of the other kind is placed whole and laid out when UNstrip reaches it.
void TCoCut::DevideStrip(bool horizontal)
{
    if (horizontal)
        tl->breakHHstOnly();
    else
        tl->breakVVstOnly();
    if (tl->Empty())
        return;
    item = tl->Take(0);
    item->x = x;
    item->y = y;
    if (tl->Empty())
        return;
    const float gap = Gap();
    // Clamped to the cell's edge: in a 1000 wide cell at x 0 with gap 4, a 700 part puts the next
    // cell at 704 with width 296, while a 998 part gives x 1000 and width 0 instead of 1002 and
    // -2.
    auto next = horizontal ? std::make_unique<TCoCut>(fOwner, nullptr, std::min(x + item->w + gap, x + w), y,
                                                      std::max(w - item->w - gap, 0.0f), h, depth)
                           : std::make_unique<TCoCut>(fOwner, nullptr, x, std::min(y + item->h + gap, y + h), w,
                                                      std::max(h - item->h - gap, 0.0f), depth);
    next->ownList_ = std::make_unique<TListaDasaka>(std::move(*tl));
    next->tl = next->ownList_.get();
    // Brings the moved-from list into a defined, empty state.
    tl->Clear();
    next->DevideStrip(horizontal);
    (horizontal ? right : Bottom) = std::move(next);
}

// The far edge becomes the near one: with PW 1000, a cell at x 10 and 300 wide moves to 690. First
// is not visited, so the call belongs on the layout root, and cut lines built earlier keep their
// old coordinates.
void TCoCut::DoPanelMirror(int XY, float PH, float PW)
{
    if (XY == 0)
        x = PW - x - w;
    else
        y = PH - y - h;
    if (item)
        item->DoMirror(XY, PH, PW);
    for (TCoCut* c : {TcoItem.get(), Bottom.get(), right.get()})
        if (c)
            c->DoPanelMirror(XY, PH, PW);
}

// A laid-out strip counts with its whole rectangle, gaps included, so its inner cells are not
// added again.
float TCoCut::DajKorisno() const
{
    float a = item ? item->Area() : TcoItem ? TcoItem->w * TcoItem->h : 0.0f;
    for (const TCoCut* c : {Bottom.get(), right.get()})
        if (c)
            a += c->DajKorisno();
    return a;
}

// A free cell too small in either direction counts here, any other free cell in
// DajPovrsinuRestrova. The gaps between cells are in neither sum.
float TCoCut::DajOtpad() const
{
    float a = 0;
    if (!HoldsPart() && (w < fOwner->MinRestW() || h < fOwner->MinRestH()))
        a = w * h;
    for (const TCoCut* c : {Bottom.get(), right.get()})
        if (c)
            a += c->DajOtpad();
    return a;
}

float TCoCut::DajPovrsinuRestrova() const
{
    // Stopping here loses nothing, as the cells below are no larger than this one.
    if (w < fOwner->MinRestW() || h < fOwner->MinRestH())
        return 0;
    float a = HoldsPart() ? 0.0f : w * h;
    for (const TCoCut* c : {Bottom.get(), right.get()})
        if (c)
            a += c->DajPovrsinuRestrova();
    return a;
}

float TCoCut::DajIskoristeno() const
{
    const float area = w * h;
    return area > 0 ? DajKorisno() / area : 0.0f;
}

// How far right the top row reaches: a free cell starts at its own x; a part without a
// cell to its right ends at its right edge.
float TCoCut::MaxWidth() const
{
    if (!HoldsPart())
        return x;
    if (right)
        return right->MaxWidth();
    return item ? item->x + item->w : TcoItem->x + TcoItem->w;
}

// In a 2000 x 1000 root a free cell of 2000 x 500 gives 0.5, one of 2000 x 480 gives 1.
float TCoCut::GetPlocaCijelaILIPola() const
{
    std::vector<const TCoCut*> cells;
    Flatten(cells);
    const TCoCut* widest = nullptr;
    const TCoCut* tallest = nullptr;
    for (const TCoCut* c : cells) {
        if (c->HoldsPart())
            continue;
        if (!widest || c->w > widest->w)
            widest = c;
        if (!tallest || c->h > tallest->h)
            tallest = c;
    }
    const bool wideBand = widest && std::fabs(widest->w - w) <= kSameSize && widest->h >= h / 2;
    const bool tallBand = tallest && std::fabs(tallest->h - h) <= kSameSize && tallest->w >= w / 2;
    return wideBand || tallBand ? 0.5f : 1.0f;
}

void TCoCut::Flatten(std::vector<const TCoCut*>& alist) const
{
    // A cell too small is left out, but its children are still visited.
    if (w >= fOwner->MinRestW() && h >= fOwner->MinRestH())
        alist.push_back(this);
    for (const TCoCut* c : {TcoItem.get(), Bottom.get(), right.get()})
        if (c)
            c->Flatten(alist);
}

// The pointers are borrowed and end with the layout. Before UNstrip a strip appears as one item,
// afterwards as its separate parts.
void TCoCut::GetItemList(std::vector<const Tcd*>& list) const
{
    if (item)
        list.push_back(item.get());
    for (const TCoCut* c : {TcoItem.get(), Bottom.get(), right.get()})
        if (c)
            c->GetItemList(list);
}

// With power 1.5 one 200 x 100 part counts about 2,828,000, two of 100 x 100 only 2,000,000
// together.
double TCoCut::PlacedPartsArea(double power) const
{
    std::vector<const Tcd*> placed;
    GetItemList(placed);
    double a = 0;
    for (const Tcd* p : placed)
        a += power == 1 ? double(p->w) * p->h : std::pow(double(p->w) * p->h, power);
    return a;
}

std::vector<std::unique_ptr<Tcd>> TCoCut::GetListaOptimiziranihDaski() const
{
    std::vector<const Tcd*> placed;
    GetItemList(placed);
    std::vector<std::unique_ptr<Tcd>> copies;
    copies.reserve(placed.size());
    for (const Tcd* p : placed)
        copies.push_back(p->Dupliraj());
    return copies;
}

void TCoCut::BuildCutLines(int32_t bt, ISawPathReceiver* fmsgwnd, float sirinaGlodala)
{
    CoLines = std::make_unique<TCoLines>(bt, fmsgwnd);
    if (First)
        First->AddCutLines(*CoLines, bt, sirinaGlodala / 2);
    CoLines->BuildLines();
}

// Lines lie half the tool width outside the edges they cut along.
void TCoCut::AddCutLines(TCoLines& lines, int32_t bt, float c) const
{
    // With bt 2 only the parts are outlined, otherwise the cells too. For a part at 10, 100 wide,
    // with c 2 and gap 4, its right line lies at 112, and so does the left line of the neighbour
    // that starts at 114. TCoLines can then merge the two.
    if (bt == 2) {
        if (item)
            lines.AddRect(item->x - c, item->y - c, item->x + item->w + c, item->y + item->h + c);
    } else {
        lines.AddRect(x - c, y - c, x + w + c, y + h + c);
        if (item) {
            const float r = item->x + item->w + c, b = item->y + item->h + c;
            lines.AddLine(r, item->y - c, r, b);
            lines.AddLine(item->x - c, b, r, b);
        }
    }
    for (const TCoCut* child : {TcoItem.get(), Bottom.get(), right.get()})
        if (child)
            child->AddCutLines(lines, bt, c);
}

} // namespace kastro
