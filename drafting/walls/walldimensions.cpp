/*
 * Turns the placed boxes of the shown elements into dimension chains and draws them as OpenGL
 * lines with texture-font numbers. Collect runs two passes: AddElement sorts each element's
 * extents into lists by axis and room half, and BuildChains arranges every list into chains
 * appended to the six chain members, which MakeNewList empties and AddToList extends. The room
 * size has to be known before collecting, since it splits the halves and closes the chains; xsobe
 * runs along z, ysobe along y and zsobe along x. Drawing works from the finished chains, scaled to
 * metres.
 */
#include "drafting/walls/walldimensions.h"

#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "foundation/plangeometry.h"
#include "model/element.h"
#include "model/scenedrawswitches.h"
#include "model/treegeometry.h"
#include "render/glentrypoints.h"
#include "render/renderer.h"
#include "render/texturefont.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace kastro {

namespace {

// Half a tick mark in metres: it reaches 3.5 cm to each side of its line.
constexpr float kTick = 0.035f;
constexpr float kChainStep = 0.15f;

// A whole number with "," between thousands, padded with "0" on the left.
std::string SortField(float value, std::size_t width)
{
    const long long whole = std::llround(value);
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    // Counts back from the end in threes and stops before position 0, so 1234 becomes 1,234 while
    // 600 gets no comma.
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(std::size_t(i), ",");
    if (whole < 0)
        digits.insert(0, "-");
    // The zeros make text order follow number order for values from 0 up that fit the width: at
    // width 7, 600 gives 0000600 and 1234 gives 001,234.
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

// Adds the extent unless one with the same start and length is there; that one is
// marked selected when the new one is.
void Merge(TKotaList& list, std::unique_ptr<TKota> kota)
{
    // Comparing floats exactly works because the constructor rounded both to whole numbers. The
    // extent already listed keeps its own depth and side, and the new one is dropped.
    for (const auto& k : list)
        if (k->Low == kota->Low && k->High == kota->High) {
            k->Sel = k->Sel || kota->Sel;
            return;
        }
    list.push_back(std::move(kota));
}

bool Shown(const TElement& e)
{
    const TSceneDrawSwitches& switches = SceneDrawSwitches();
    const int tip = e.TipElementa;
    if (switches.KindHidden(tip) || !ProgramDefaults.Deflabele.Vidljivi.test(std::size_t(tip)))
        return false;
    // A non-empty import name counts as an appliance whatever the element's kind, so the switch
    // hides those too.
    if (!switches.ShowAppliances && (tip == Import || !e.ImportName.empty()))
        return false;
    return e.Visible();
}

// A point of a chain in room coordinates: `along` the dimension, `across` it.
Vec3f ChainPoint(int code, float along, float across)
{
    // Codes 0 to 5 stand for themselves; 6 to 9 fold back onto planes 2 to 5, for example 7 % 6 +
    // 2 = 3.
    switch (code % 6 + (code > 5 ? 2 : 0)) {
    case 0: return {across, 0, along};
    case 1: return {along, 0, across};
    case 2: return {across, along, 0};
    case 3: return {along, across, 0};
    case 4: return {0, across, along};
    default: return {0, along, across};
    }
}

void Line(const Vec3f& a, const Vec3f& b)
{
    glVertex3f(a.x, a.y, a.z);
    glVertex3f(b.x, b.y, b.z);
}

std::string LengthText(float length)
{
    char text[32];
    // Six significant digits print whole numbers up to 999999 plainly; from 1000000 on the format
    // changes to an exponent.
    std::snprintf(text, sizeof text, "%.6g", double(std::nearbyint(length)));
    return text;
}

} // namespace

// High is the length and not the end: an element from 600 to 1400 has Low 600 and High 800. Depth
// stays unrounded here, as SortField rounds it for the sort text, which is built once all fields
// are set.
TKota::TKota(float low, float high, float depth, bool sel, bool strana)
    : Low(std::nearbyint(low)), High(std::nearbyint(high)), Sel(sel), Depth(depth), Strana(strana)
{
    MakeSort();
}

// Sorting by this text orders extents by start, then length, then depth. Start 600, length 800 and
// depth 0 give 00006000008000000000; a start wider than its field pushes the tail of the depth
// past the cut.
void TKota::MakeSort()
{
    SortStr = SortField(Low, 7).substr(0, 20);
    SortStr = (SortStr + SortField(High, 6)).substr(0, 20);
    SortStr = (SortStr + SortField(Depth, 7)).substr(0, 20);
}

TListaKota::TListaKota() : TXFnt(CreateTextureFont(SystemFolder + "font16x16n.tga")) {}

// Defined here because deleting the font through its unique_ptr needs the complete TTextureFont,
// which the header only declares.
TListaKota::~TListaKota() = default;

void TListaKota::ClearExtents()
{
    for (TKotaList* list : {&TlcList, &TlcListRight, &BKClist, &BKClistBottom, &NACList})
        list->clear();
}

void TListaKota::MakeNewList(const std::vector<TElement*>& elml, float wx, float wy, float wz, std::uint32_t clr)
{
    xsobe = wx;
    ysobe = wy;
    zsobe = wz;
    color = clr;
    ClearExtents();
    for (TKoteChains* chains : {&XZC, &XYC, &YXC, &YZC, &ZXC, &ZYC})
        chains->clear();
    Collect(elml);
}

// Relies on the room size set earlier by MakeNewList or by a wall drawing. Each chain copies the
// colour when it is built, so chains already in the lists keep theirs.
void TListaKota::AddToList(const std::vector<TElement*>& elml, std::uint32_t clr)
{
    color = clr;
    ClearExtents();
    Collect(elml);
}

void TListaKota::Collect(const std::vector<TElement*>& elml)
{
    // Only the address of the caller's vector is kept, so Ell is valid no longer than that vector.
    Ell = &elml;
    // Both passes find the same starts and lengths but take the depth from another side of the
    // box: for extents along z it is MinX in pass 0 and MinY in pass 1.
    for (int pass = 0; pass < 2; ++pass) {
        for (const TElement* e : elml)
            if (e && Shown(*e))
                AddElement(*e, pass);
        TKoteChains& alongZ = pass == 0 ? ZXC : ZYC;
        BuildChains(TlcList, alongZ, xsobe);
        BuildChains(TlcListRight, alongZ, xsobe);
        TKoteChains& alongX = pass == 0 ? XZC : XYC;
        BuildChains(BKClist, alongX, zsobe);
        BuildChains(BKClistBottom, alongX, zsobe);
        BuildChains(NACList, pass == 0 ? YXC : YZC, ysobe);
        // Merge keeps the extent it finds, so without this the second pass would go on with the
        // depths of the first.
        ClearExtents();
    }
}

void TListaKota::AddElement(const TElement& element, int pass)
{
    TPlanBox box;
    GetPlacedBoxCorners(box, float(element.Kut() + GetKutZida(element)), float(element.Dubina()),
                        float(element.Visina()), float(element.Sirina()), float(element.ZPos()),
                        float(element.YPos()), float(element.XPos()));
    const bool sel = element.Selected();
    // Heights are given no side and so default to true; drawing them by wall with side false would
    // show nothing.
    Merge(NACList, std::make_unique<TKota>(float(element.YPos()), float(element.Visina()),
                                           pass == 0 ? box.MinX : box.MinZ, sel));
    // The lower edge of the box alone decides the half: with xsobe 4000, a box starting at z 2000
    // is near and one starting at 2001 is not, however far either reaches.
    const bool near = xsobe / 2 >= box.MinZ;
    Merge(near ? BKClist : BKClistBottom, std::make_unique<TKota>(box.MinX, box.MaxX - box.MinX,
                                                                  pass == 0 ? box.MinZ : box.MinY, sel, near));
    const bool left = zsobe / 2 >= box.MinX;
    Merge(left ? TlcList : TlcListRight, std::make_unique<TKota>(box.MinZ, box.MaxZ - box.MinZ,
                                                                 pass == 0 ? box.MinX : box.MinY, sel, left));
}

// Fills one chain at a time with every extent that starts at or after the end of the previous one,
// and leaves the overlapping ones for the next chain. With end 3000, the extents 0+600, 300+600
// and 600+400 (start+length) give a first chain of 0+600, 600+400 and the gap 1000+2000, and a
// second of the gap 0+300, 300+600 and the gap 900+2100.
void TListaKota::BuildChains(TKotaList& extents, TKoteChains& chains, float end) const
{
    std::vector<const TKota*> left;
    for (const auto& k : extents)
        left.push_back(k.get());
    std::stable_sort(left.begin(), left.end(),
                     [](const TKota* a, const TKota* b) { return a->SortStr < b->SortStr; });
    bool side = true;
    while (!left.empty()) {
        TcrtaKote& chain = chains.emplace_back();
        chain.color = color;
        chain.TopLeft = side;
        // Starting at the first remaining extent means that it is always taken, so each round
        // shortens the list and the outer loop ends.
        float position = left.front()->Low;
        if (position > 0)
            chain.Segmenti.push_back({0, position, 0, false});
        for (auto it = left.begin(); it != left.end();) {
            const TKota& k = **it;
            // Collect passes lists whose extents all share one side, so it does not matter which
            // of them sets the chain's side last, even one skipped below.
            side = chain.TopLeft = k.Strana;
            if (k.Low < position) {
                ++it;
                continue;
            }
            if (k.Low > position)
                chain.Segmenti.push_back({position, k.Low - position, 0, false});
            chain.Segmenti.push_back({k.Low, k.High, 1, k.Sel});
            position = k.Low + k.High;
            it = left.erase(it);
        }
        // An element that reaches or passes the end of the room leaves no closing gap.
        if (position < end)
            chain.Segmenti.push_back({position, end - position, 0, false});
    }
}

void TListaKota::DrawChains(TbaseRender& rci, const TKoteChains& ll, int cros, bool byWall, float zidOdmak,
                            bool tpl)
{
    if (cros < 0 || cros > (byWall ? 9 : 5))
        return;
    const bool picking = rci.GLStates.isPicking;
    // Without the depth test the lines stay visible over whatever was drawn before. It is switched
    // on again at the end, whatever its state was on entry.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    if (byWall)
        glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    std::vector<std::pair<const TcrtaKote*, float>> drawn;
    float distance = zidOdmak;
    for (std::size_t k = 0; k < ll.size(); ++k) {
        // Chains of the other side are passed over before the distance moves on, so they leave no
        // empty step between the drawn ones.
        if (byWall && ll[k].TopLeft != tpl)
            continue;
        // Steps away from zero in the direction of zidOdmak, with 0 counting as positive. The
        // distance is negated when drawn: -4 gives -4.15 for the first chain, which then stands at
        // +4.15, beyond the far wall.
        if (byWall)
            distance += zidOdmak < 0 ? -kChainStep : kChainStep;
        drawn.push_back({&ll[k], byWall ? distance : 0.1f + kChainStep * float(k + 1)});
    }
    for (const auto& [chain, D] : drawn) {
        const std::uint32_t c = chain->color;
        glBegin(GL_LINES);
        for (std::size_t i = 0; i < chain->Segmenti.size(); ++i) {
            const Tsegment& piece = chain->Segmenti[i];
            // endpos is a length, so start 600 with endpos 800 runs from 0.6 to 1.4 m and its
            // number stands at 1.0 m.
            const float s = piece.start / 1000, e = (piece.start + piece.endpos) / 1000;
            // While picking, no colour is set here, so the one current on entry stays in force.
            // Otherwise it is set anew for each piece, because the tick below leaves black behind.
            if (!picking) {
                if (piece.sel)
                    glColor4f(1.0f, 0.5f, 0.5f, 1.0f);
                else if (byWall)
                    glColor4f(float(c & 0xFF) / 255, float((c >> 8) & 0xFF) / 255, float((c >> 16) & 0xFF) / 255, 1);
                else if (piece.tip == 0)
                    glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
                else
                    glColor4f(0.2f, 0.2f, 0.2f, 0.8f);
            }
            Line(ChainPoint(cros, s, -D), ChainPoint(cros, e, -D));
            if (!picking)
                glColor3f(0, 0, 0);
            Line(ChainPoint(cros, s, -D + kTick), ChainPoint(cros, s, -D - kTick));
            // Pieces of a chain follow each other without a break, so each start tick also ends
            // the piece before; only the last piece needs an end tick.
            if (i + 1 == chain->Segmenti.size()) {
                const float t = cros == 1 ? 0.02f : kTick;
                Line(ChainPoint(cros, e, -D + t), ChainPoint(cros, e, -D - t));
            }
        }
        glEnd();
    }
    // Filling has to be back before the numbers are written, or polygons drawn by the font would
    // come out as outlines.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    TXFnt->PrepareToDraw(picking);
    for (const auto& [chain, D] : drawn)
        for (const Tsegment& piece : chain->Segmenti)
            TXFnt->Write(picking, LengthText(piece.endpos), (piece.start + piece.endpos / 2) / 1000, D, 0, cros);
    glEnable(GL_DEPTH_TEST);
}

// The side handed on has no effect without a wall: chains of both sides are drawn and share one
// sequence of distances.
void TListaKota::Crtaj(TbaseRender& rci, const TKoteChains& ll, int cros)
{
    DrawChains(rci, ll, cros, false, 0, true);
}

void TListaKota::CrtajPoZidu(TbaseRender& rci, const TKoteChains& ll, int cros, float zidOdmak, bool tpl)
{
    DrawChains(rci, ll, cros, true, zidOdmak, tpl);
}

void TListaKota::DrawKote(TbaseRender& rci, TpogledKamere pgl)
{
    switch (pgl) {
    case Tlocrt: Crtaj(rci, ZXC, 0); Crtaj(rci, XZC, 1); break;
    case Nacrt: Crtaj(rci, XYC, 3); Crtaj(rci, YXC, 2); break;
    case Bokocrt: Crtaj(rci, ZYC, 4); Crtaj(rci, YZC, 5); break;
    default: break;
    }
}

void TListaKota::DrawKotePoZidu(TbaseRender& rci, TpogledKamere pgl, int zid, const Vec3f& Fmin, const Vec3f& Fmax)
{
    // Replaces the stored room size with the far corner in millimetres, z going to xsobe and x to
    // zsobe. A later AddToList closes its chains at these values.
    xsobe = Fmax.z * 1000;
    ysobe = Fmax.y * 1000;
    zsobe = Fmax.x * 1000;
    DrawKotePoZidu(rci, pgl, zid, Fmin.x, Fmin.y, Fmin.z);
}

void TListaKota::DrawKotePoZidu(TbaseRender& rci, TpogledKamere pgl, int zid, float Fminx, float Fminy, float Fminz)
{
    const float X = xsobe / 1000, Y = ysobe / 1000, Z = zsobe / 1000;
    struct TWallChain {
        TpogledKamere view;
        int wall;
        TKoteChains TListaKota::*chains;
        int code;
        bool side;
        float distance;
    };
    // One row per chain list to draw; a view and wall may have several, as wall 8 in the plan has
    // four, for both directions and both sides. A negative distance such as -X puts the chains
    // past the far end of the room. A pair without a row draws nothing.
    const TWallChain table[] = {
        {Tlocrt, 0, &TListaKota::XZC, 1, true, Fminx},
        {Tlocrt, 1, &TListaKota::XZC, 1, true, Fminz},
        {Tlocrt, 2, &TListaKota::ZXC, 0, true, Fminx},
        {Tlocrt, 3, &TListaKota::ZXC, 0, true, Fminz},
        {Tlocrt, 4, &TListaKota::XZC, 1, true, -X},
        {Tlocrt, 5, &TListaKota::XZC, 1, true, -(X + 0.5f)},
        {Tlocrt, 6, &TListaKota::ZXC, 0, true, -Z},
        {Tlocrt, 7, &TListaKota::ZXC, 0, true, -(Z + 0.5f)},
        {Tlocrt, 8, &TListaKota::ZXC, 0, true, -Fminx},
        {Tlocrt, 8, &TListaKota::ZXC, 0, false, -Z},
        {Tlocrt, 8, &TListaKota::XZC, 1, true, -Fminz},
        {Tlocrt, 8, &TListaKota::XZC, 1, false, -X},
        {Nacrt, 0, &TListaKota::XZC, 3, true, -Fminy},
        {Nacrt, 0, &TListaKota::YXC, 2, true, -Fminx},
        {Nacrt, 1, &TListaKota::XZC, 3, true, -Y},
        {Nacrt, 1, &TListaKota::YXC, 2, true, -Z},
        {Bokocrt, 2, &TListaKota::ZXC, 4, true, -Fminy},
        {Bokocrt, 2, &TListaKota::YZC, 5, true, -Fminz},
        {Bokocrt, 3, &TListaKota::ZXC, 4, true, -Y},
        {Bokocrt, 3, &TListaKota::YZC, 5, true, -X},
        {ONacrt, 4, &TListaKota::XZC, 7, true, 0},
        {ONacrt, 4, &TListaKota::YXC, 6, true, 0},
        {ONacrt, 5, &TListaKota::XZC, 7, true, -Y},
        {ONacrt, 5, &TListaKota::YXC, 6, true, -Z},
        {OBokocrt, 6, &TListaKota::ZXC, 8, true, 0},
        {OBokocrt, 6, &TListaKota::YZC, 9, true, 0},
        {OBokocrt, 7, &TListaKota::ZXC, 8, true, -Y},
        {OBokocrt, 7, &TListaKota::YZC, 9, true, -X},
    };
    for (const TWallChain& entry : table)
        if (entry.view == pgl && entry.wall == zid)
            CrtajPoZidu(rci, this->*entry.chains, entry.code, entry.distance, entry.side);
}

} // namespace kastro
