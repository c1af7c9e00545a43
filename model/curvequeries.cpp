// What the rest of the program reads of a board curve: point lists, edge tracks,
// lengths, orientation and the text form of the main points.
#include "foundation/numtext.h"
#include "model/rubnetocke.h"

#include <string>

namespace kastro {

namespace {

// Appends v unless it equals the last vector added.
void AddUnlessRepeated(TAffineVectorList& list, Vec3f v)
{
    // The comparison is exact and looks only at the last vector, so a closing point equal to the
    // first one stays in the list.
    if (list.empty() || list.back().x != v.x || list.back().y != v.y || list.back().z != v.z)
        list.push_back(v);
}

} // namespace

TAffineVectorList TrubneTocke::GetOrgVectorlist(bool MainOnly, bool IzbaciDuple) const
{
    // The lambda is generic because the main list and the output list are different container
    // types; both give their points through a pointer-like element.
    const auto collect = [IzbaciDuple](const auto& list) {
        TAffineVectorList out;
        out.reserve(list.size());
        for (const auto& p : list) {
            if (IzbaciDuple)
                AddUnlessRepeated(out, p->GetOrg());
            else
                out.push_back(p->GetOrg());
        }
        return out;
    };
    return MainOnly ? collect(Mainlist) : VisitWalkedList(collect);
}

std::vector<TTocka*> TrubneTocke::WalkedPoints() const
{
    return VisitWalkedList([](const auto& list) {
        std::vector<TTocka*> out;
        out.reserve(list.size());
        // Taking the address of the dereferenced element gives a plain pointer from either list.
        // The curve keeps ownership.
        for (const auto& p : list)
            out.push_back(&*p);
        return out;
    });
}

TAffineVectorList TrubneTocke::GetVectorlist(TSmjerDaske smjer) const
{
    return VisitWalkedList([smjer](const auto& list) {
        TAffineVectorList out;
        for (const auto& p : list)
            AddUnlessRepeated(out, p->GetCoord(smjer, 0));
        return out;
    });
}

// The points of one edge, in the board's frame (board true) or as org vectors.
template <class List>
static TAffineVectorList Track(const List& list, bool mainList, int wanted, TSmjerDaske smjer, bool boardFrame)
{
    // The walk relies on s not falling along the list: the first point with a larger s ends the
    // edge.
    TAffineVectorList out;
    if (list.empty())
        return out;
    const auto vectorOf = [&](const TTocka& p) { return boardFrame ? p.GetCoord(smjer, 0) : p.GetOrg(); };
    for (const auto& p : list) {
        if (p->s == wanted) {
            AddUnlessRepeated(out, vectorOf(*p));
        } else if (p->s > wanted) {
            // The start of the next edge closes this one on the main list.
            if (mainList)
                AddUnlessRepeated(out, vectorOf(*p));
            return out;
        }
    }
    // Reached when no later edge follows, so the edge runs back to the first point. With s of 0,
    // 1, 2, 3 on the main list, edge 3 is the fourth point and then the first.
    if (boardFrame || mainList)
        out.push_back(vectorOf(*list.front()));
    return out;
}

TAffineVectorList TrubneTocke::GetTockeTrake(std::uint8_t aRub, TSmjerDaske smjer) const
{
    // In RTDisable mode the points carry the edge number itself; otherwise the output points are
    // matched one higher, so edge 0 is looked up as 1.
    const bool mainList = FMode == RTDisable;
    return VisitWalkedList(
        [&](const auto& list) { return Track(list, mainList, mainList ? aRub : aRub + 1, smjer, true); });
}

TAffineVectorList TrubneTocke::GetORGTockeTrake(std::uint8_t aRub) const
{
    const bool mainList = FMode == RTDisable;
    return VisitWalkedList(
        [&](const auto& list) { return Track(list, mainList, mainList ? aRub : aRub + 1, VertFront, false); });
}

double TrubneTocke::GetSegmentLength(bool allSeg) const
{
    // An open curve has no part from its last point back to the first: 4 points give 3 parts
    // instead of 4.
    const int parts = Fotvorena ? Count() - 1 : Count();
    double total = 0;
    for (int i = 0; i < parts; ++i) {
        const TTocka& P = *Mainlist[size_t(i)];
        const TSegment* segment = P.MojSegment();
        if ((!allSeg && !P.CalcLength) || !segment)
            continue;
        // The length is the sum of the chords between output points, so a curved part measures as
        // its drawn polyline.
        for (int k = 1; k < segment->Count(); ++k)
            total += Length(segment->gettocka(k)->GetOrg1() - segment->gettocka(k - 1)->GetOrg1());
    }
    return total;
}

int TrubneTocke::DajOrjentaciju(const std::vector<TTocka*>* alist) const
{
    // Declared outside the branch because alist may point to it until the end of the method.
    std::vector<TTocka*> mains;
    if (!alist) {
        mains = MainPointers();
        alist = &mains;
    }
    const std::vector<TTocka*>& list = *alist;
    // The sum is the signed area in the x-z plane. The square (0, 0), (1, 0), (1, 1), (0, 1) gives
    // 1 and so the answer -1; the reverse order gives 1, as does an empty list or one with no
    // area.
    double S = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TTocka& a = *list[i];
        const TTocka& b = *list[(i + 1) % list.size()];
        S += a.x * (b.z - a.z);
    }
    return S <= 0 ? 1 : -1;
}

std::string TrubneTocke::GetTockeString() const
{
    std::string out;
    for (int i = 0; i < Count(); ++i) {
        const TTocka& p = *Mainlist[size_t(i)];
        // A straight point next to a part of another style counts as curved too, since one of its
        // handles may shape that neighbour.
        const bool curved = p.AStyle() != RLine || MainBefore(i)->AStyle() != RLine || MainAfter(i)->AStyle() != RLine;
        p.AppendTextFields(out, i, curved);
    }
    return out;
}

} // namespace kastro
