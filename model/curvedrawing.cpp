// Drawing a board curve in the editor's 3D view: its parts, and for the selected
// curve its main points and the handles of the selected part, with depth ranges
// that make points and handles win a pick over the lines.
#include "model/curvepick.h"
#include "model/rubnetocke.h"
#include "model/tockesystem.h"
#include "render/glhelpers.h"
#include "render/renderer.h"

#include <GL/gl.h>

namespace kastro {

namespace {

const Vec4f kHighlight{1, 0, 0, 0.9f};
const Vec4f kSelectedPart{1, 1, 1, 0.9f};
const Vec4f kMainPoint{0, 1, 1, 1};
const Vec4f kHandle{0, 0, 1, 1};
const Vec4f kHandleLine{0, 1, 0, 1};

// A null renderer counts as not picking, so the colour branches run and the registrations, which
// need rci, are skipped.
bool Picking(const TbaseRender* rci)
{
    return rci && rci->GLStates.isPicking;
}

} // namespace

void TrubneTocke::DrawVectorList()
{
    // Each inner vector is sent twice, as the end of one line and the start of the next: 4 vectors
    // give 3 lines.
    const TAffineVectorList& list = VectorList();
    if (list.size() < 2)
        return;
    glBegin(GL_LINES);
    for (std::size_t i = 1; i < list.size(); ++i) {
        GlVertex(list[i - 1]);
        GlVertex(list[i]);
    }
    glEnd();
}

// Puts a pooled target on the renderer's pick list just before the piece is drawn. Callers pass
// one non-null piece; all three fields are written because a reused target still holds the piece
// of an earlier pass.
void TrubneTocke::RegisterPick(TbaseRender* rci, TTocka* point, TSegment* segment, TControlpoint* handle)
{
    if (!fPicks)
        fPicks = std::make_unique<TCurvePickPool>();
    TCurvePickTarget& target = fPicks->Next();
    target.Point = point;
    target.Segment = segment;
    target.Handle = handle;
    rci->AddPickOject(&target);
}

void TrubneTocke::DrawCurve(const void* MouseOverObject, TbaseRender* rci)
{
    // Without this rewind every pick pass would take new targets and the pool would keep growing.
    if (fPicks)
        fPicks->Restart();
    TBaseCurve::DrawCurve(MouseOverObject, rci);
    const bool picking = Picking(rci);
    for (int i = 0; i < Count(); ++i) {
        TSegment* S = GetSegment(i);
        // Parts are registered only on a selected curve; an unselected one still draws its lines
        // while picking.
        if (Selected()) {
            if (picking && S)
                RegisterPick(rci, nullptr, S, nullptr);
            else if (!picking)
                GlColour((S && S == MouseOverObject) || i == SelSegment ? kHighlight : kSelectedPart);
        } else if (!picking) {
            GlColour(CurveColor());
        }
        if (S && S->Count() > 1) {
            glBegin(GL_LINES);
            for (int k = 1; k < S->Count(); ++k) {
                GlVertex(S->gettocka(k - 1)->GetOrg());
                GlVertex(S->gettocka(k)->GetOrg());
            }
            glEnd();
        }
    }
    // Leaving here needs no restoring, since the depth range has not been touched yet.
    if (InEditMode(TsNoNames))
        return;
    GLint renderMode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    if (renderMode != GL_FEEDBACK && Selected()) {
        // The smaller range squeezes window depth: what would land at 0.8 lands at 0.4 for a
        // handle and at 0.24 for a main point. At equal distance a point thus beats a handle, and
        // both beat the lines drawn above.
        if (picking)
            glDepthRange(0, 0.5);
        if (!InEditMode(TsBusenje))
            DrawHandles(MouseOverObject, rci);
        if (picking)
            glDepthRange(0, 0.3);
        DrawMainPoints(MouseOverObject, rci);
    }
    if (picking)
        glDepthRange(0, 1);
}

void TrubneTocke::DrawMainPoints(const void* MouseOverObject, TbaseRender* rci)
{
    const bool picking = Picking(rci);
    for (const auto& p : Mainlist) {
        if (picking)
            RegisterPick(rci, p.get(), nullptr, nullptr);
        else
            GlColour(p.get() == FselTocka || p.get() == MouseOverObject ? kHighlight : kMainPoint);
        glBegin(GL_POINTS);
        GlVertex(p->GetOrg());
        glEnd();
    }
}

void TrubneTocke::DrawHandle(const TTocka& from, TControlpoint& handle, const void* MouseOverObject,
                             TbaseRender* rci)
{
    const bool picking = Picking(rci);
    if (picking)
        RegisterPick(rci, nullptr, nullptr, &handle);
    else
        GlColour(&handle == MouseOverObject ? kHighlight : kHandle);
    glBegin(GL_POINTS);
    GlVertex(handle.FCoord);
    glEnd();
    if (!picking)
        GlColour(kHandleLine);
    // The dashed line to the handle gets no target of its own; it is drawn after the handle's
    // registration.
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0xF00F);
    glBegin(GL_LINES);
    GlVertex(from.GetOrg());
    GlVertex(handle.FCoord);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
}

void TrubneTocke::DrawHandles(const void* MouseOverObject, TbaseRender* rci)
{
    // The first two handles shape the selected part itself. The outer handle at either end shapes
    // the neighbouring part, so it shows only if that part is an Rcurve too.
    TTocka* P = GetMainTocka(SelSegment);
    if (!P || P->AStyle() != Rcurve)
        return;
    TTocka& N = *MainAfter(SelSegment);
    DrawHandle(*P, P->NextControlpoint(), MouseOverObject, rci);
    DrawHandle(N, N.PrevControlpoint(), MouseOverObject, rci);
    if (N.AStyle() == Rcurve)
        DrawHandle(N, N.NextControlpoint(), MouseOverObject, rci);
    if (MainBefore(SelSegment)->AStyle() == Rcurve)
        DrawHandle(*P, P->PrevControlpoint(), MouseOverObject, rci);
}

} // namespace kastro
