/*
 * Measures and prices the pieces of a material group, tests them against its sheet and merges
 * identical ones. A new piece is built with its cutting data, then either adds its count to a
 * matching piece or is appended to both the owning list and the index by size. Group totals are
 * summed from the pieces at each call, so nothing has to be refreshed after a count changes.
 */
#include "costing/takeoff.h"

#include "catalogues/mattex.h"
#include "costing/functionrunner.h"
#include "foundation/defaultdata.h"
#include "model/daska.h"

#include <cmath>
#include <cstring>

namespace kastro {

namespace {

const TMaterijalObj* RecordOf(const TpovList* group)
{
    return group && group->Mat() ? &group->Mat()->Materijal() : nullptr;
}

// The quantity of a size by the calculation type: square or cubic metres, running
// metres along the length, or pieces.
double Quantity(std::uint32_t type, double x, double y, double thickness, double count)
{
    // A 600 x 2000 piece, 18 thick, counted twice gives 2.4 square metres, 0.0432 cubic metres, 4
    // running metres or 2 pieces. An unknown type gives 0.
    switch (type) {
    case tiKvadratniMetri: return x * y * count / 1000000;
    case tiKubniMetri: return (x / 1000) * (y / 1000) * (thickness / 1000) * count;
    case tiDuzniMetri: return y * count / 1000;
    case tiKomadi: return count;
    default: return 0;
    }
}

// Merging compares the texts exactly and the outline within a thousandth.
bool SameOutline(const TDataPovrsine& a, const TDataPovrsine& b)
{
    // Both outlines must have the same number of points, which SameCuttingData checks before
    // calling.
    for (std::size_t i = 0; i < a.Tdata.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (std::abs(a.Tdata[i][std::size_t(k)] - b.Tdata[i][std::size_t(k)]) > 0.001)
                return false;
    return true;
}

bool SameCuttingData(const TDataPovrsine& a, const TDataPovrsine& b)
{
    // The defaults can leave remarks, names and codes out of the comparison; programs, outline and
    // bands count in every case.
    const TDefProjekt& rules = ProgramDefaults.DefProjekt;
    const TPodaciPovrsine& p = a.Bdata;
    const TPodaciPovrsine& q = b.Bdata;
    if (!rules.ZanemariPrimjedbu && (p.Primjedbaarray != q.Primjedbaarray || !(p.Primjedba == q.Primjedba)))
        return false;
    if (!(p.Bprogram == q.Bprogram) || !(p.Bprogram1 == q.Bprogram1) || a.Tdata.size() != b.Tdata.size())
        return false;
    if ((!rules.ZanemariIme && !(p.Ime == q.Ime)) || (!rules.ZanemariImeE && !(p.ImeE == q.ImeE)))
        return false;
    if (!rules.ZanemariSifru && (!(p.SifraD == q.SifraD) || !(p.SifraEl == q.SifraEl)))
        return false;
    return SameOutline(a, b) && p.TrakaNaziv == q.TrakaNaziv && p.TrakaDeb == q.TrakaDeb && p.TrNaz == q.TrNaz &&
           p.TrTip == q.TrTip;
}

std::uint64_t SizeKey(float x, float y)
{
    // The key joins the bit patterns of both floats, width in the upper half, so 600 x 400 and 400
    // x 600 get different keys and nearly equal sizes do not meet.
    std::uint32_t a, b;
    std::memcpy(&a, &x, sizeof a);
    std::memcpy(&b, &y, sizeof b);
    return std::uint64_t(a) << 32 | b;
}

} // namespace

// ---- Tpovrsina

Tpovrsina::Tpovrsina(TpovList* Aparent, float Fx, float Fy, std::int32_t Fkom, std::unique_ptr<TReznaPovData> data,
                     std::int32_t ind, const TElementHolder* aElementHolder)
    : index(ind), x(Fx), y(Fy), Kom(Fkom), Parent(Aparent),
      DaData(data ? std::move(data) : std::make_unique<TReznaPovData>()), ElementHolder(aElementHolder)
{
    // The flags are taken from the group's sheet size at this moment, so that size has to be set
    // before pieces are added. On a sheet 2070 wide and 2800 long, a 2070 x 1000 piece is premali,
    // since one shorter side is enough. Without a group both flags stay false.
    if (Aparent) {
        Prevelik = CheckPrevelik(Aparent->duzina, Aparent->sirina);
        premali = Aparent->duzina > Fy || Aparent->sirina > Fx;
    }
}

Tpovrsina::~Tpovrsina() = default;

bool Tpovrsina::CheckPrevelik(float H, float W) const
{
    if (y <= H && x <= W)
        return false;
    // A board that ignores the grain may turn even on a material with grain.
    const TMaterijalObj* material = RecordOf(Parent);
    const bool grain = material && material->God && !(Daska() && Daska()->FZanemariGod);
    if (grain)
        return true;
    // With W 2070 and H 2800 a 2500 x 1000 piece fits when turned, but a 2800 x 1000 piece does
    // not, because equality is accepted only unturned.
    return !(x < H && y < W);
}

double Tpovrsina::GetPovrsina() const
{
    return Quantity(Parent ? Parent->TipIzracuna() : 0, x, y, Parent ? Parent->Fd : 0, Kom);
}

double Tpovrsina::SQRSurface(bool multiplybyKom) const
{
    const double area = double(x) * y / 1000000;
    return multiplybyKom ? area * Kom : area;
}

double Tpovrsina::Getcijena() const
{
    // This is a price per unit; Vrijednost and Ukupnacijena multiply it by the quantity. A record
    // is found only through a group, so Parent can be read after the test.
    const TMaterijalObj* material = RecordOf(Parent);
    return material ? material->GetCijena(x, y, Parent->Fd) : 0;
}

float Tpovrsina::DebljinaTrake(int index, bool& Imatraka) const
{
    // The slot number is not checked, and the stored thickness is returned even when Imatraka
    // comes back false.
    const TPodaciPovrsine& d = Bdata();
    Imatraka = d.TrIndex[std::size_t(index)] >= 0;
    return d.TrakaDeb[std::size_t(index)];
}

std::unique_ptr<Tpovrsina> Tpovrsina::Kopija(TpovList* aparent) const
{
    // The caller owns the copy, which is not yet in aparent's list. Its fit flags are computed
    // anew against aparent's sheet.
    auto copy = std::make_unique<Tpovrsina>(aparent, x, y, Kom, std::make_unique<TReznaPovData>(*DaData), index,
                                            ElementHolder);
    return copy;
}

void Tpovrsina::Kopiraj(const Tpovrsina& Source)
{
    // The index, group, holder and fit flags of this piece stay as they are.
    x = Source.x;
    y = Source.y;
    Kom = Source.Kom;
    DaData->Kopija(*Source.DaData);
}

// ---- TpovList

TpovList::TpovList(const TMatTex* Value, bool sm, float D) : Fmat(Value), Fd(D), sum(sm) {}

TpovList::~TpovList() = default;

std::uint32_t TpovList::TipIzracuna() const
{
    return Fmat ? Fmat->Materijal().TipIzracuna : tiKvadratniMetri;
}

Tpovrsina* TpovList::PovAdd(float x, float y, std::int32_t kom, Tdaska* p, Tdaska* orgObj, bool First,
                            const TElementHolder* aElementHolder)
{
    // The allowance goes on both sides, so 600 with koliko 5 becomes 610. It is added before the
    // piece is built, so the fit flags and merging see the enlarged size.
    const TnadmjeraDasaka& oversize = ProgramDefaults.NadmjeraDaske;
    if (oversize.Koristi) {
        x += 2.0f * float(oversize.koliko);
        y += 2.0f * float(oversize.koliko);
    }
    auto data = std::make_unique<TReznaPovData>(p, aElementHolder);
    data->PostaviOriginalnuDasku(orgObj, First, aElementHolder);
    return Place(std::make_unique<Tpovrsina>(this, x, y, kom, std::move(data), Count() + 1, aElementHolder));
}

Tpovrsina* TpovList::Add1(float x, float y, std::int32_t kom, const TPodaciPovrsine& p,
                          const TElementHolder* aElementHolder)
{
    // With no board set, SpojiIste finds no match, so such a piece is appended even when merging
    // is on.
    auto data = std::make_unique<TReznaPovData>();
    data->Povdata.Bdata = p;
    return Place(std::make_unique<Tpovrsina>(this, x, y, kom, std::move(data), Count() + 1, aElementHolder));
}

Tpovrsina* TpovList::Place(std::unique_ptr<Tpovrsina> piece)
{
    // An absorbed piece is destroyed on return, so callers must go on with the returned pointer: 2
    // pieces merged into 3 leave one piece with Kom 5.
    if (sum)
        if (Tpovrsina* same = SpojiIste(*piece)) {
            same->Kom += piece->Kom;
            return fpov = same;
        }
    return fpov = Append(std::move(piece));
}

Tpovrsina* TpovList::Append(std::unique_ptr<Tpovrsina> piece)
{
    // The piece stays at the same address when the vector grows, which keeps the pointers in
    // bySize_ and fpov valid.
    Tpovrsina* added = piece.get();
    pieces_.push_back(std::move(piece));
    bySize_[SizeKey(added->x, added->y)].push_back(added);
    return added;
}

Tpovrsina* TpovList::SpojiIste(const Tpovrsina& fp) const
{
    const Tdaska* board = fp.Daska();
    if (!board)
        return nullptr;
    const auto same = bySize_.find(SizeKey(fp.x, fp.y));
    if (same == bySize_.end())
        return nullptr;
    // The size is compared again because x and y of a stored piece can change after it was
    // indexed. The first match in list order wins.
    for (Tpovrsina* q : same->second) {
        const Tdaska* other = q->Daska();
        if (!other || q->x != fp.x || q->y != fp.y)
            continue;
        if (SameCuttingData(q->DaData->Povdata, fp.DaData->Povdata) && (other == board || other->Equals(board)))
            return q;
    }
    return nullptr;
}

void TpovList::RemovePOV(Tpovrsina* piece)
{
    // The index entries go before the piece is destroyed. All sizes are searched, so a piece whose
    // size has changed since is found too.
    for (auto& [size, pieces] : bySize_)
        std::erase(pieces, piece);
    std::erase_if(pieces_, [piece](const std::unique_ptr<Tpovrsina>& p) { return p.get() == piece; });
    if (fpov == piece)
        fpov = nullptr;
}

Tpovrsina* TpovList::Povrsina(int index) const
{
    return index >= 0 && index < Count() ? pieces_[std::size_t(index)].get() : nullptr;
}

double TpovList::GetPovrsina() const
{
    double total = 0;
    for (const auto& p : pieces_)
        total += p->GetPovrsina();
    return total;
}

double TpovList::SQRSurface() const
{
    double total = 0;
    for (const auto& p : pieces_)
        total += p->SQRSurface(true);
    return total;
}

double TpovList::Ukupnacijena() const
{
    double total = 0;
    for (const auto& p : pieces_)
        total += p->Getcijena() * p->GetPovrsina();
    return total;
}

double TpovList::JedinicnaCijena() const
{
    // The average is weighted by quantity: 2 units at 10 and 1 unit at 16 give 36 / 3 = 12.
    const float quantity = float(GetPovrsina());
    return quantity == 0 ? 0 : double(float(Ukupnacijena()) / quantity);
}

double TpovList::VrijednostPloce() const
{
    // The sheet is priced like a single piece of its own size; 2070 x 2800 by area counts as 5.796
    // square metres.
    const double sheet = Quantity(TipIzracuna(), sirina, duzina, Fd, 1);
    return Fmat ? sheet * Fmat->Materijal().GetCijena(sirina, duzina, Fd) : 0;
}

void TpovList::Kopija(const TpovList& source)
{
    sirina = source.sirina;
    duzina = source.duzina;
    ProjectName = source.ProjectName;
    ProjectRNBR = source.ProjectRNBR;
    KupacName = source.KupacName;
    SifraMaterijala = source.SifraMaterijala;
    RazlicitiMaterijali = source.RazlicitiMaterijali;
    // Pieces are appended without merging, so equal ones stay separate. The source must be another
    // group, as the list being walked may not grow.
    for (const auto& p : source.pieces_) {
        auto copy = p->Kopija(this);
        // The constructor has just computed the flags from the bare sheet; the source's values
        // replace them to keep the result of an earlier trim check.
        copy->Prevelik = p->Prevelik;
        copy->premali = p->premali;
        copy->PrevelikNakonTrimanja = p->PrevelikNakonTrimanja;
        Append(std::move(copy));
    }
}

bool TpovList::CheckFitAfterTrim(float Obrubx, float Obruby, float ObrubW, float ObrubH)
{
    if (Fmat && Fmat->Materijal().GetOptimizationSetup()->Active) {
        const TOptimizationSetup& own = *Fmat->Materijal().GetOptimizationSetup();
        Obrubx = float(own.Obrubx);
        Obruby = float(own.Obruby);
        ObrubW = float(own.ObrubW);
        ObrubH = float(own.ObrubH);
    }
    const float H = duzina - Obruby - ObrubH;
    const float W = sirina - Obrubx - ObrubW;
    bool tooLarge = false;
    for (const auto& p : pieces_) {
        // Differing flags mark a piece that was too large before any trimming, and it stays marked
        // that way. A piece that failed an earlier trim has both flags set, so it is tested again
        // and can fit with smaller margins.
        if (p->Prevelik != p->PrevelikNakonTrimanja)
            continue;
        const bool misfit = p->CheckPrevelik(H, W);
        p->Prevelik = p->PrevelikNakonTrimanja = misfit;
        tooLarge = tooLarge || misfit;
    }
    return tooLarge;
}

} // namespace kastro
