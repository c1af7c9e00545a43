// Drawing the dimension rows in the element's orthogonal views: chain segments
// with extension lines, arrows and values, the single annotations, levels stacked
// outward from the element side, and in feedback mode the pass-through tokens a
// vector export rebuilds the dimensions from.
#include "drafting/dimensions/kotasystem.h"

#include "foundation/folders.h"
#include "foundation/numformat.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/kastroobject.h"
#include "model/rubnetocke.h"
#include "model/segment.h"
#include "model/tocka.h"
#include "render/renderer.h"
#include "render/texturefont.h"

#include <GL/gl.h>
#include <cmath>

namespace kastro {

namespace {

constexpr float kArrow = 0.005f;  // d: arrows 2d long and 2d/2.5 wide
const Vec4f kActiveColour{1.0f, 0.5f, 0.5f, 1.0f};
const Vec4f kRowColour{0.2f, 0.2f, 0.2f, 0.8f};

// Axis numbers (0 x, 1 y, 2 z) of a row's layout: the row measures along one axis, is moved aside
// on the across axis and is seen along the view axis. The code tells the font in which plane the
// text lies.
struct TRaspored {
    int across, along, view, code;
};

// Looks the layout up by view and measured axis. View 1 with axis 0 gives across 1 and along 0: a
// measure in x, moved aside in y. Each view has two entries; for its own viewing axis there is
// none, and r is then left as it was.
bool RasporedOf(int view, int axis, TRaspored& r)
{
    static const struct {
        int view, axis;
        TRaspored r;
    } table[] = {{0, 0, {2, 0, 1, 1}}, {0, 2, {0, 2, 1, 0}}, {1, 0, {1, 0, 2, 3}},
                 {1, 1, {0, 1, 2, 2}}, {2, 1, {2, 1, 0, 5}}, {2, 2, {1, 2, 0, 4}}};
    for (const auto& row : table)
        if (row.view == view && row.axis == axis) {
            r = row.r;
            return true;
        }
    return false;
}

bool Picking(const TbaseRender* rci)
{
    return rci && rci->GLStates.isPicking;
}

// Asks OpenGL itself for the render mode, so an exporter only has to switch to feedback before it
// draws.
bool Feedback()
{
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    return mode == GL_FEEDBACK;
}

// Puts a marker into the feedback buffer; OpenGL ignores the call in the other render modes.
void Pass(float token)
{
    glPassThrough(token);
}

// Adds two vertices, so it belongs between glBegin(GL_LINES) and glEnd.
void Line(const Vec3f& a, const Vec3f& b)
{
    glVertex3f(a.x, a.y, a.z);
    glVertex3f(b.x, b.y, b.z);
}

std::string Decimals(double v)
{
    return FormatFloatMask("0.###", v);
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::string RoundedEven(double v)
{
    return FloatFixed(v, 0, false, TRounding::HalfEven);
}

} // namespace

TTextureFont& TkotaSystem::Font()
{
    // One font for every dimension system of the program.
    static std::unique_ptr<TTextureFont> font;
    const std::string file = SystemFolder + "eurofont.tga";
    if (!font)
        font = CreateTextureFont(file);
    // The font is shared, so picture and text size are set again at each call. A reference kept
    // while another system calls Font() would write in that system's size.
    font->SetPicture(file);
    font->Xs = font->Ys = FNtXY;
    return *font;
}

// On false the three outputs keep their old values.
bool TRedKotaElementa::GetARaspored(int& ai, int& a1, int& a0) const
{
    TRaspored r{};
    if (!RasporedOf(Pogled, Polozaj, r))
        return false;
    ai = r.across, a1 = r.along, a0 = r.view;
    return true;
}

// The fallback 0 is also the valid code of view 0 with axis 2, so the result alone does not tell
// whether a layout exists; GetARaspored does.
int TRedKotaElementa::GetFontPoLozaj() const
{
    TRaspored r{};
    return RasporedOf(Pogled, Polozaj, r) ? r.code : 0;
}

// The edge of the owner's box, in metres, from which stacked rows move outward. The key is view *
// 3 + axis, so view 1 with axis 1 is case 4: for an owner 600 wide the plus side starts at 0.6 and
// the minus side at 0. Depth runs towards negative z, which is why its minus side starts at
// -size.z.
float TRedKotaElementa::PossibleOffset() const
{
    const Vec3f size = fOwner->OwnerSize() * 0.001f;
    const bool plus = PN > 0;
    switch (Pogled * 3 + Polozaj) {
    case 0: return plus ? 0 : -size.z;       // view 0, X
    case 2: return plus ? size.x : 0;        // view 0, Z
    case 3: return plus ? size.y : 0;        // view 1, X
    case 4: return plus ? size.x : 0;        // view 1, Y
    case 7: return plus ? 0 : -size.z;       // view 2, Y
    case 8: return plus ? size.y : 0;        // view 2, Z
    default: return 0;
    }
}

// Gives the place of the dimension line on the across axis, in metres. Offset has two units:
// metres from PossibleOffset for a stacked row, millimetres from the cursor for a free one. A
// stacked row with PN 1, NullOffset 0.05, Offset 0.6, level 2 and RazmakKote 0.03 lies at 0.71; a
// free one with its first point at 100 and Offset -150 lies at 0.25.
float TRedKotaElementa::LineAcross(const TTockaKote* first, float fallbackAcross) const
{
    if (!SlobobnaKota)
        return PN * fOwner->NullOffset + Offset + Nivo * PN * fOwner->RazmakKote;
    TRaspored r{};
    RasporedOf(Pogled, Polozaj, r);
    const float across = first ? first->tCoord[r.across] : fallbackAcross;
    return (across - Offset) / 1000;
}

// Draws one segment of a chain. Without Tg1 it starts at the owner's origin; without Tg2 it ends
// at endp, which is how the part that follows the cursor is drawn. Point coordinates are
// millimetres, what goes to OpenGL is metres.
void TRedKotaElementa::Draw(TTockaKote* Tg1, TTockaKote* Tg2, const Vec4f& Kcolor, bool Zadnja, const Vec3f& endp,
                            TbaseRender* rci)
{
    TRaspored r{};
    if (!RasporedOf(Pogled, Polozaj, r))
        return;
    if (!SlobobnaKota)
        Offset = PossibleOffset();
    const bool picking = Picking(rci), feedback = fOwner->FeedbackMode;
    const Vec3f c1 = Tg1 ? Tg1->tCoord : Vec3f{}, c2 = Tg2 ? Tg2->tCoord : endp;
    // The first point of the row fixes the line for every segment, so the chain stays straight
    // even when its points lie at different heights.
    const TTockaKote* first = ListaNivoa.empty() ? nullptr : ListaNivoa.front().get();
    const float L = LineAcross(first, c1[r.across]);
    const auto at = [&](float along, float across) {
        Vec3f v{};
        v[r.along] = along;
        v[r.across] = across;
        return v;
    };
    const float a1 = c1[r.along] / 1000, a2 = c2[r.along] / 1000;
    const float f1 = Tg1 ? Tg1->FntOffset / 1000 : 0, f2 = Tg2 ? Tg2->FntOffset / 1000 : 0;
    // Signed and in millimetres: a cursor that lies before the last point gives a negative value.
    const double value = double(c2[r.along]) - double(c1[r.along]);
    // The value stands in the middle unless the text at an end of the chain was moved. With a1 at
    // 0.1 and an FntOffset of 80 on the first point it stands at 0.18; offsets of inner points do
    // not move it.
    float textAlong = (a1 + a2) / 2;
    if (Tg1 && Tg1 == first && Tg1->FntOffset != 0)
        textAlong = a1 + f1;
    else if (Tg2 && Tg2 == LastPoint && Tg2->FntOffset != 0)
        textAlong = a2 + f2;

    // Token 5 goes ahead of the lines of a dimension.
    if (feedback)
        Pass(5);
    // During picking, width and colour stay as the caller set them.
    if (!picking) {
        glLineWidth(1);
        glColor4fv(&Kcolor.x);
    }
    const Vec3f v1 = at(a1, L), v2 = at(a2, L);
    glBegin(GL_LINES);
    Line(v1, v2);
    if (Tg1)
        Line(v1, at(a1 + f1, L));
    // The line out to a moved text is drawn for the second point only if the first has no offset,
    // so a segment gets one such line at most.
    if (Tg2 && (!Tg1 || Tg1->FntOffset == 0))
        Line(v2, at(a2 + f2, L));
    // Arrowheads need a real second point, so the part following the cursor has none. For a1 = 0.1
    // the strokes run from the line's end to 0.11, 0.002 to either side; a turned arrow runs to
    // 0.09 instead.
    if (Tg2) {
        const float s1 = Tg1 && Tg1->StrelicaOkrenuta ? -1.0f : 1.0f, s2 = Tg2->StrelicaOkrenuta ? -1.0f : 1.0f;
        for (const float side : {1.0f, -1.0f}) {
            Line(v1, at(a1 + 2 * kArrow * s1, L + side * kArrow / 2.5f));
            Line(v2, at(a2 - 2 * kArrow * s2, L + side * kArrow / 2.5f));
        }
    }
    glEnd();
    // Extension lines run from the measured point to just past the dimension line. The second
    // point gets one only in the last segment, because the next segment draws it as its own first
    // point. In feedback, token 11 stands in for the dash pattern, which the buffer does not
    // carry.
    if (!picking) {
        if (feedback)
            Pass(11);
        else {
            glLineStipple(1, 0xF00F);
            glEnable(GL_LINE_STIPPLE);
        }
        glBegin(GL_LINES);
        Line(at(a1, c1[r.across] / 1000), at(a1, L + PN * kArrow));
        if (Zadnja)
            Line(at(a2, c2[r.across] / 1000), at(a2, L + PN * kArrow));
        glEnd();
        glDisable(GL_LINE_STIPPLE);
    }
    TTextureFont& font = fOwner->Font();
    // The exporter gets token 1, the text's centre, the value and a closing 0 in place of drawn
    // letters.
    if (feedback) {
        Pass(1);
        font.WriteCenterPoint(r.code, textAlong, -L);
        Pass(float(value));
        Pass(0);
    } else {
        font.PrepareToDraw(picking);
        font.Write(picking, Decimals(value), textAlong, -L, 0, r.code);
        // If texturing stayed on, the lines of the next row would be drawn textured.
        glDisable(GL_TEXTURE_2D);
    }
}

// Shared by the length, radius and hole annotations, which have a text but no dimension line.
// ListaNivoa must not be empty; DrawRed sees to that. In feedback the token names the kind,
// followed by the centre, one or two values and a closing 0.
void TRedKotaElementa::DrawSingleText(TTockaKote* gt1, const std::string& text, int token, float v1, float v2,
                                      int values)
{
    TRaspored r{};
    if (!RasporedOf(Pogled, Polozaj, r))
        return;
    const float along = (gt1->tCoord[r.along] + gt1->FntOffset) / 1000;
    const float L = LineAcross(ListaNivoa.front().get(), gt1->tCoord[r.across]);
    TTextureFont& font = fOwner->Font();
    if (fOwner->FeedbackMode) {
        Pass(float(token));
        font.WriteCenterPoint(r.code, along, -L);
        Pass(v1);
        if (values > 1)
            Pass(v2);
        Pass(0);
        return;
    }
    font.PrepareToDraw(false);
    font.Write(false, text, along, -L, 0, r.code);
    glDisable(GL_TEXTURE_2D);
}

// Adds the straight distances between neighbouring points, so a bend counts by its chords. Points
// (0,0), (30,40) and (30,100) give 50 + 60 and the text "L=110". A point that belongs to no
// segment draws nothing.
void TRedKotaElementa::DrawTkDuzina(TTockaKote* gt1, const Vec4f&, TbaseRender* rci)
{
    TTocka* t = gt1->Tocka();
    TrubneTocke* curve = t ? t->Parent() : nullptr;
    TSegment* segment = curve ? curve->GetSegment(curve->IndexOfMain(t)) : nullptr;
    if (!segment)
        return;
    double length = 0;
    for (int i = 1; i < segment->Count(); ++i)
        length += Length(segment->gettocka(i)->GetOrg1() - segment->gettocka(i - 1)->GetOrg1());
    if (fOwner->FeedbackMode)
        Pass(5);
    if (!Picking(rci))
        DrawSingleText(gt1, "L=" + Decimals(length), 13, float(length), 0, 1);
}

void TRedKotaElementa::DrawTkRadius(TTockaKote* gt1, const Vec4f&, TbaseRender* rci)
{
    TTocka* t = gt1->Tocka();
    if (!t)
        return;
    // The arc radius is kept in metres: 0.25 is shown as R=250.
    const double radius = double(t->ArcRadius()) * 1000;
    if (fOwner->FeedbackMode)
        Pass(5);
    if (!Picking(rci))
        DrawSingleText(gt1, "R=" + RoundedEven(radius), 14, float(radius), 0, 1);
}

// A single hole gives its own diameter and depth, a hole group those of the group; a point on
// something else draws nothing. A diameter of 35 with depth 12.5 is shown as 35/12, since ties
// round to even.
void TRedKotaElementa::DrawTkFi(TTockaKote* gt1, const Vec4f&, TbaseRender* rci)
{
    double fi = 0, depth = 0;
    if (auto* hole = KindCast<TBrupa>(gt1->Parent()))
        fi = hole->GetFI(), depth = hole->GetZ();
    else if (auto* group = KindCast<TgrupaRupa>(gt1->Parent()))
        fi = group->Fi(), depth = group->Dubina();
    else
        return;
    if (fOwner->FeedbackMode)
        Pass(5);
    // The texture font is single-byte: 0xD8 is its diameter sign.
    if (!Picking(rci))
        DrawSingleText(gt1, "\xD8\xD8" + RoundedEven(fi) + "/" + RoundedEven(depth), 16, float(fi), float(depth), 2);
}

// The leader runs from the measured point to ExtraPoint, where the cursor left it, and from there
// by FntOffset along the row's axis to the text. While picking only this leader is drawn, so a
// marker is hit by its line and not by its text.
void TRedKotaElementa::DrawTkMarker(TTockaKote* gt1, const Vec4f& Kcolor, TbaseRender* rci)
{
    TRaspored r{};
    if (!RasporedOf(Pogled, Polozaj, r))
        return;
    const Vec3f P = gt1->tCoord * 0.001f, E = gt1->ExtraPoint * 0.001f;
    Vec3f K = E;
    K[r.along] += gt1->FntOffset / 1000;
    const bool picking = Picking(rci), feedback = fOwner->FeedbackMode;
    if (feedback)
        Pass(5);
    if (!picking) {
        glLineWidth(1);
        glColor4fv(&Kcolor.x);
    }
    glBegin(GL_LINE_STRIP);
    glVertex3f(P.x, P.y, P.z);
    glVertex3f(E.x, E.y, E.z);
    glVertex3f(K.x, K.y, K.z);
    glEnd();
    if (picking)
        return;
    TTextureFont& font = fOwner->Font();
    if (feedback) {
        // The value is the row's place in its system: the exporter reads the text there.
        int index = 0;
        while (index < fOwner->RowCount() && fOwner->Row(index) != this)
            ++index;
        Pass(17);
        font.WriteCenterPoint(r.code, K[r.along], -K[r.across]);
        Pass(float(index));
        Pass(0);
        return;
    }
    font.PrepareToDraw(false);
    font.Write(false, gt1->Opis, K[r.along], -K[r.across], K[r.view], r.code);
    glDisable(GL_TEXTURE_2D);
}

// The angle comes from the line between the two points or, with one point on a hole group, from
// the first angle of the group's layout. An arc, two dashed legs and the text in degrees show it.
void TRedKotaElementa::DrawTkKut(TTockaKote* gt1, TTockaKote* gt2, const Vec4f& Kcolor, TbaseRender* rci)
{
    TRaspored r{};
    if (!RasporedOf(Pogled, Polozaj, r))
        return;
    // The view's first and second axes in the plane the angle is measured in.
    const int u = r.view == 0 ? 1 : 0, w = r.view == 2 ? 1 : 2;
    double angle = 0;
    const Vec3f vertex = gt1->tCoord;
    if (gt2) {
        // DrawRed has refreshed only the first point.
        gt2->SetCoord();
        // Rounding to whole millimetres keeps small coordinate errors from tilting a straight
        // line: 99.9996 against 100 counts as equal.
        const double du = std::round(gt2->tCoord[u]) - std::round(vertex[u]);
        const double dw = std::round(gt2->tCoord[w]) - std::round(vertex[w]);
        // TKHor measures from axis w, the other kinds from axis u. With du = 100 and dw = 0 the
        // first gives 90 degrees and the second 0.
        angle = ATipKote == TKHor ? std::atan2(du, dw) : std::atan2(dw, du);
        angle *= 180.0 / M_PI;
    } else if (auto* group = KindCast<TgrupaRupa>(gt1->Parent());
               group && dynamic_cast<TRasporedSvakih*>(group->Raspored())) {
        angle = static_cast<TRasporedSvakih*>(group->Raspored())->GetByIndex(0);
        // The complement, to fit the other reference axis: 30 becomes 60.
        if (ATipKote == TKHor)
            angle = 90 - angle;
    } else {
        return;
    }
    const bool picking = Picking(rci), feedback = fOwner->FeedbackMode;
    if (feedback)
        Pass(5);
    if (!picking) {
        glLineWidth(1);
        glColor4fv(&Kcolor.x);
    }
    const float radius = 0.03f;
    const Vec3f c = vertex * 0.001f;
    Vec3f start = c;
    // The arc starts 30 millimetres from the vertex on the axis the angle is measured from.
    start[ATipKote == TKHor ? w : u] += radius;
    double step = angle / 15;
    if (ATipKote == TKVert)
        step = -step;
    if (Pogled != 1)
        step = -step;
    const auto rotated = [&](double degrees) {
        const double a = degrees * M_PI / 180;
        const Vec3f d = start - c;
        Vec3f p = c;
        p[u] += float(d[u] * std::cos(a) - d[w] * std::sin(a));
        p[w] += float(d[u] * std::sin(a) + d[w] * std::cos(a));
        return p;
    };
    Vec3f end = start;
    // An angle of zero has no arc or legs; only its text is drawn.
    if (angle != 0) {
        glBegin(GL_LINE_STRIP);
        // Fifteen steps need sixteen vertices; an angle of 90 advances by 6 degrees each time. The
        // last vertex stays in end for the second leg.
        for (int i = 0; i <= 15; ++i) {
            end = rotated(step * i);
            glVertex3f(end.x, end.y, end.z);
        }
        glEnd();
        if (!picking) {
            if (feedback)
                Pass(11);
            else {
                glLineStipple(1, 0xF00F);
                glEnable(GL_LINE_STIPPLE);
            }
            glBegin(GL_LINES);
            Line(c, start);
            Line(c, end);
            glEnd();
            glDisable(GL_LINE_STIPPLE);
        }
    }
    if (picking)
        return;
    // Half of the fifteen steps: the text sits at the middle of the arc.
    const Vec3f mid = rotated(step * 7.5);
    TTextureFont& font = fOwner->Font();
    if (feedback) {
        Pass(15);
        font.WriteCenterPoint(r.code, mid[r.along], -mid[r.across]);
        // Sent in tenths of a degree as a whole number: 45.5 is passed as 455.
        Pass(float(std::fabs(std::round(angle * 10))));
        Pass(0);
        return;
    }
    font.PrepareToDraw(false);
    font.Write(false, FloatFixed(std::fabs(angle), 1, true), mid[r.along], -mid[r.across], 0, r.code);
    glDisable(GL_TEXTURE_2D);
}

// View 0 draws the rows of all views, view n those with Pogled n - 1. A row left out here takes no
// level, so the remaining ones stack without gaps.
void TRedKotaElementa::DrawRed(const Vec4f& Kcolor, int view, TbaseRender* rci)
{
    if ((view != 0 && view != Pogled + 1) || ListaNivoa.empty())
        return;
    TRaspored r{};
    if (!RasporedOf(Pogled, Polozaj, r))
        return;
    // The level is counted separately for each view, axis and side, so the order of the rows in
    // ListaRedova decides which lies further out. The stored Nivo is overwritten at every drawing.
    int& level = fOwner->LevelCounter(Pogled, Polozaj, PN);
    Nivo = std::int8_t(++level);
    if (!SlobobnaKota)
        Offset = PossibleOffset();
    TTockaKote* first = ListaNivoa.front().get();
    first->SetCoord();
    switch (AvrstaKote) {
    case TVNone:
        // A stacked chain that starts away from the origin gets a leading segment from there:
        // points at 100 and 400 show 100 and 300.
        if (first->tCoord[r.along] > 0 && !SlobobnaKota)
            Draw(nullptr, first, Kcolor, true, {}, rci);
        for (int i = 1; i < Count(); ++i) {
            ListaNivoa[size_t(i)]->SetCoord();
            Draw(ListaNivoa[size_t(i - 1)].get(), ListaNivoa[size_t(i)].get(), Kcolor, i == Count() - 1, {}, rci);
        }
        break;
    case TVDuzina: DrawTkDuzina(first, Kcolor, rci); break;
    case TVRadius: DrawTkRadius(first, Kcolor, rci); break;
    case TVFi: DrawTkFi(first, Kcolor, rci); break;
    // With a single point the second argument is null, and DrawTkKut turns to the hole group.
    case TVKut: DrawTkKut(first, GettockaKote(1), Kcolor, rci); break;
    case TVMarker: DrawTkMarker(first, Kcolor, rci); break;
    }
}

// The open segment from the last point to the cursor position that Decide keeps in Lpp.
void TRedKotaElementa::DrawLastRed(const Vec4f& Kcolor, int view, TbaseRender* rci)
{
    if ((view != 0 && view != Pogled + 1) || !LastPoint)
        return;
    Draw(LastPoint, nullptr, Kcolor, false, fOwner->Lpp, rci);
}

void TkotaSystem::DrawKoteElementa(int view, TbaseRender* rci)
{
    if (ListaRedova.empty())
        return;
    getParentPolozaj();
    const bool picking = Picking(rci);
    Font().PrepareToDraw(picking);
    glDisable(GL_TEXTURE_2D);
    // Without this reset the rows would move further out at every repaint.
    fLevels.fill(0);
    FeedbackMode = Feedback();
    // While a row is being edited, no row can be picked.
    if (fActiveLine && picking)
        return;
    for (const auto& row : ListaRedova) {
        const bool active = row.get() == fActiveLine;
        // The row is registered before its lines are drawn, so that the hits on them count for it.
        if (PutNames && !fActiveLine && picking && rci)
            rci->AddPickOject(row.get());
        try {
            row->DrawRed(active ? kActiveColour : kRowColour, view, rci);
        } catch (const std::exception&) {
            // A row that cannot be drawn is skipped; the others are drawn.
        }
    }
    // While an end text is being moved, the cursor drags that text and not a new segment.
    if (fActiveLine && EditMode == TEdefault && fActiveLine->IsChain())
        fActiveLine->DrawLastRed(kActiveColour, view, rci);
    FeedbackMode = false;
}

void TkotaSystem::DrawMeasureLine()
{
    if (!afirst || !tmpg1)
        return;
    const Vec3f a = tmpg1->tCoord * 0.001f;
    Vec3f b = Lpp * 0.001f;
    // Once an end object is set, the line ends on it; until then it follows the cursor.
    if (tmpg2) {
        tmpg2->SetCoord();
        b = tmpg2->tCoord * 0.001f;
    }
    // Without the depth test the line stays visible through the boards.
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_LINES);
    Line(a, b);
    glEnd();
    glEnable(GL_DEPTH_TEST);
}

} // namespace kastro
