#pragma once
// The automatic dimension lines of a room: every shown element's extents along the
// three room axes are collected, equal extents merged, and arranged into chains of
// non-overlapping pieces with the gaps between them, which are drawn beside the room
// in the plan, front and side views, or beside one wall, each piece with its length.
// Extents and room sizes in millimetres; drawing in metres.

#include "foundation/vectormath.h"
#include "model/walllist.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TTextureFont;
class TbaseRender;

// One extent: its start and length, rounded to whole millimetres (halves to even).
struct TKota {
    TKota(float low, float high, float depth, bool sel, bool strana = true);
    // Start (7), length (6) and depth (7 digits), each padded with "0" on the left,
    // at most 20 characters.
    void MakeSort();

    float Low = 0, High = 0;
    bool Sel = false;
    std::string SortStr;
    float Depth = 0;
    bool Strana = true;
};

// A piece of a chain: a gap (tip 0) or an element (tip 1), start and length.
struct Tsegment {
    float start = 0, endpos = 0;
    std::uint8_t tip = 0;
    bool sel = false;
};

struct TcrtaKote {
    std::vector<Tsegment> Segmenti;
    bool TopLeft = true;
    std::uint32_t color = 0;
};

using TKotaList = std::vector<std::unique_ptr<TKota>>;
using TKoteChains = std::vector<TcrtaKote>;

enum TpogledKamere { Tlocrt, Nacrt, Bokocrt, OTlocrt, ONacrt, OBokocrt };

class TListaKota : public IWallDimensions {
public:
    TListaKota();
    ~TListaKota() override;

    // Room size, colour, cleared extents and chains, then both collection passes.
    void MakeNewList(const std::vector<TElement*>& elml, float wx, float wy, float wz, std::uint32_t clr);
    // The extents again (the chains are kept); the new chains are appended.
    void AddToList(const std::vector<TElement*>& elml, std::uint32_t clr);
    // Arranges the extents into chains appended to the list; `end` closes each chain.
    void BuildChains(TKotaList& extents, TKoteChains& chains, float end) const;

    void DrawKote(TbaseRender& rci, TpogledKamere pgl);
    void DrawKotePoZidu(TbaseRender& rci, TpogledKamere pgl, int zid, const Vec3f& Fmin, const Vec3f& Fmax);
    void DrawKotePoZidu(TbaseRender& rci, TpogledKamere pgl, int zid, float Fminx, float Fminy, float Fminz);
    // Plane codes 0 to 5; the k-th chain stands 0.1 + 0.15 k metres off.
    void Crtaj(TbaseRender& rci, const TKoteChains& ll, int cros);
    // Plane codes 0 to 9, only the chains of side tpl, from zidOdmak outward.
    void CrtajPoZidu(TbaseRender& rci, const TKoteChains& ll, int cros, float zidOdmak, bool tpl);

    float xsobe = 0, ysobe = 0, zsobe = 0;
    TKotaList TlcList, TlcListRight, BKClist, BKClistBottom, NACList;
    TKoteChains XZC, XYC, YXC, YZC, ZXC, ZYC;
    const std::vector<TElement*>* Ell = nullptr;
    std::unique_ptr<TTextureFont> TXFnt;
    std::uint32_t color = 0;

private:
    void Collect(const std::vector<TElement*>& elml);
    void AddElement(const TElement& element, int pass);
    void ClearExtents();
    void DrawChains(TbaseRender& rci, const TKoteChains& ll, int cros, bool byWall, float zidOdmak, bool tpl);
};

} // namespace kastro
