// The curve system in the curve editor's 3D view: every curve (stippled while names
// are off), the links between corresponding points of a surface's curves, the
// background picture and the preview of the CNC tool paths. What must not be picked
// is drawn in the colour of the name that picks nothing.

#include "construction/edgegeometry/polylineoffset.h"
#include "model/background.h"
#include "model/cncmillinfo.h"
#include "model/curvepick.h"
#include "model/scenedrawswitches.h"
#include "model/tockesystem.h"
#include "foundation/outlineinfo.h"
#include "render/glhelpers.h"
#include "render/picking.h"
#include "render/renderer.h"

#include <GL/gl.h>

namespace kastro {

namespace {

// Its colour is beyond every pick colour, so what is drawn in it hits nothing.
constexpr int kPicksNothing = 2147483647;

} // namespace

// The pick pool restarts on each call and is created only in a pick pass, once the first
// unselected curve needs a target while names are on. Later passes take their targets from the
// same pool.
void TtockeSystem::Draw(const void* MouseOverObject, TbaseRender* rci)
{
    const bool picking = IsPickPass(rci);
    glPushAttrib(GL_ENABLE_BIT | GL_POINT_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    if (fCurvePicks)
        fCurvePicks->Restart();
    for (const auto& curve : Curves()) {
        glPointSize(6);
        if (FEditModes & TsNoNames) {
            glEnable(GL_LINE_STIPPLE);
            // GL reads the pattern from its lowest bit, so 0xF0F0 gives four pixels off, then four
            // on.
            glLineStipple(1, 0xF0F0);
        } else {
            glDisable(GL_LINE_STIPPLE);
            if (curve->Selected() && picking) {
                SetPickColor(kPicksNothing);
            } else if (picking) {
                if (!fCurvePicks)
                    fCurvePicks = std::make_unique<TCurvePickPool>();
                TCurvePickTarget& target = fCurvePicks->Next();
                target.Curve = curve.get();
                rci->AddPickOject(&target);
                // Points are drawn at 10 instead of 6 in a pick pass, so the area that can be hit
                // is wider than the visible point.
                glPointSize(10);
            }
        }
        curve->DrawCurve(MouseOverObject, rci);
    }
    // The last curve may have left the stipple on, and the links and background that follow must
    // not inherit it.
    glDisable(GL_LINE_STIPPLE);
    if (FMode == RTSurface && FSideType != TSFree && !(FEditModes & TsBusenje))
        DrawLineSurface(OutlineInfo().ShowMainSurfaceLines(), rci);
    if (!(FEditModes & TsBusenje) && fBackGround && fBackGround->Enabled)
        fBackGround->Draw();
    const TSceneDrawSwitches& switches = SceneDrawSwitches();
    if (switches.LineEditorOpen && switches.CurveToolPathShown)
        DrawToolOffset(rci);
    glPopAttrib();
}

// Point k of each curve is joined to point k of the next, and the last curve is not joined back to
// the first. Three curves of 4 points each give 8 lines.
void TtockeSystem::DrawLineSurface(bool mainOnly, TbaseRender* rci)
{
    if (FSideType == TSPath || Curves().size() < 2)
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    if (IsPickPass(rci))
        SetPickColor(kPicksNothing);
    else
        glColor4f(0, 0, 0, 1);
    glBegin(GL_LINES);
    // This call and the one in the loop run between glBegin and glEnd, where GL accepts little
    // beyond vertex data, so GetOrgVectorlist must not change other GL state.
    TAffineVectorList previous = Curves().front()->GetOrgVectorlist(mainOnly, false);
    for (std::size_t i = 1; i < Curves().size(); ++i) {
        TAffineVectorList current = Curves()[i]->GetOrgVectorlist(mainOnly, false);
        if (current.size() >= 2 && current.size() == previous.size())
            for (std::size_t k = 0; k < current.size(); ++k) {
                GlVertex(previous[k]);
                GlVertex(current[k]);
            }
        // The current list moves on even when its pair was skipped: with counts 5, 5, 4, 4 the
        // first two and the last two curves are linked, but not the middle pair.
        previous = std::move(current);
    }
    glEnd();
    glPopAttrib();
}

void TtockeSystem::DrawToolOffset(TbaseRender* rci)
{
    // Leaving before glPushAttrib keeps the attribute stack balanced.
    if (IsPickPass(rci))
        return;
    // GL_COLOR_BUFFER_BIT is what brings the blend function back; GL_ENABLE_BIT restores only
    // whether blending is on.
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0xF00F);
    for (const auto& curve : Curves()) {
        if (!curve->DoCNC())
            continue;
        TAffineVectorList path = curve->GetOrgVectorlist(false, true);
        const TcncToolCompenzation compensation = curve->MillSettings().CncToolCompensation;
        // A centred tool follows the curve itself. Otherwise the factor is scaled by a hundredth,
        // so a factor of 1 passes an offset of 0.01.
        if (compensation != ctcCenter)
            DoCurveOffset(path, CompensationFactor(compensation) * 0.01f);
        glBegin(GL_LINE_STRIP);
        for (const Vec3f& p : path)
            GlVertex(p);
        glEnd();
    }
    glPopAttrib();
}

} // namespace kastro
