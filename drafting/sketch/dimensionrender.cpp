/*
 * Draws the dimensions with immediate-mode OpenGL. Each Render lets TrenderingObject go first,
 * gathers its vertices in the dimension's local frame, and draws them only if BeginLines, which
 * sets the line state for the normal or the picking pass, returns true. The main line comes first,
 * then the extras of the normal pass, then the text. BeginLines turns face culling off even when
 * it returns false, so the Render methods turn it on again outside that condition.
 */
#include "drafting/sketch/dimensions.h"

#include "render/camera.h"
#include "render/renderer.h"

#include <cmath>
#include <vector>

namespace kastro {

namespace {

void DrawVertices(GLenum mode, const std::vector<Vec3f>& vertices)
{
    glBegin(mode);
    for (const Vec3f& v : vertices)
        glVertex3fv(&v.x);
    glEnd();
}

} // namespace

// With orthogonalOnly the camera style is not looked at, so a perspective camera also gets the
// inverse of its SceneScale: 4 gives 0.25. No camera, or a SceneScale of 0, gives 1.
float TBaseKota::ViewScale(TbaseRender* rci, bool orthogonalOnly)
{
    TGLCamera* camera = rci ? rci->Camera : nullptr;
    if (!camera)
        return 1;
    if (!orthogonalOnly && camera->CameraStyle() == csPerspective)
        return camera->DistanceToTarget() * 20;
    if ((orthogonalOnly || camera->CameraStyle() == csOrthogonal) && camera->SceneScale() != 0)
        return 1 / camera->SceneScale();
    return 1;
}

bool TBaseKota::BeginLines(TbaseRender* rci)
{
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    if (rci->GLStates.isPicking) {
        glDisable(GL_BLEND);
        glDisable(GL_LINE_SMOOTH);
        // The wide line gives picking a larger target than the drawn width would.
        glLineWidth(6);
        // A dimension still being placed is not pickable: the constructor switches that off until
        // Completed or the reading of "f2" switches it on.
        if (!Pickable())
            return false;
        rci->AddPickOject(this);
        return true;
    }
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_COLOR_MATERIAL);
    // A circular dimension shows thick and blue whatever its own colour and width are.
    if (ErrorState & ksCircular) {
        glLineWidth(3);
        glColor4f(0, 0, 1, 1);
    } else {
        glLineWidth(float(DebljinaLinije));
        glColor4fv(&Boja.x);
    }
    return true;
}

void TBaseKota::DrawText(TbaseRender* rci, const Vec3f& at, const std::string& text)
{
    fCText->SetText(text);
    fCText->Position().SetVektor(at);
    fCText->Render(rci);
}

void TBaseKota::Render(TbaseRender* rci)
{
    if (!rci || !Visible())
        return;
    TrenderingObject::Render(rci);
    Vec3f F, S;
    GetFirstPoint(F);
    GetSecondPoint(S);
    // The dimension line lies on the local x axis. The z of both ends is kept, since the help
    // lines run from the line to that depth.
    F.y = S.y = 0;
    const float d = S.x - F.x;
    const Vec3f A{F.x, 0, 0}, B{F.x + d, 0, 0};
    const float s = ViewScale(rci, false);
    // Turns the end symbols towards each other when the second end lies on the negative side. With
    // d = -3 the wings of the symbol at A extend towards -x, where B is.
    const float inward = d >= 0 ? 1.0f : -1.0f;
    std::vector<Vec3f> lines;
    for (const Vec3f& e : fKotaEndArr)
        lines.push_back(A + e * (s * inward));
    for (const Vec3f& e : fKotaEndArr)
        lines.push_back(B - e * (s * inward));
    lines.push_back(A);
    lines.push_back(B);
    const bool picking = rci->GLStates.isPicking;
    // B less d / 2 is the middle of the line, and the arrow there points towards B, the end that a
    // typed value moves. This shape is unscaled, so the end scale is applied here; fKotaEndArr
    // already contains it.
    if (Selected())
        for (const Vec3f& e : MiddleArrowShape())
            lines.push_back(B - e * (float(fEndScale) / 100 * s * inward) - Vec3f{d / 2, 0, 0});
    if (BeginLines(rci)) {
        DrawVertices(GL_LINES, lines);
        if (!picking && (Showing & swHelpLines)) {
            glLineWidth(1);
            glColor4f(Boja.x, Boja.y, Boja.z, 0.3f);
            DrawVertices(GL_LINES, {A, {F.x, 0, F.z}, B, {S.x, 0, S.z}});
        }
        // The corners are added in absolute space and then brought back, so the square stays 0.1
        // wide and level with the absolute axes however the dimension is turned or scaled.
        if (!picking && Selected()) {
            std::vector<Vec3f> square;
            for (const Vec3f& corner : {Vec3f{-0.05f, 0, -0.05f}, Vec3f{0.05f, 0, -0.05f}, Vec3f{0.05f, 0, 0.05f},
                                        Vec3f{-0.05f, 0, 0.05f}})
                square.push_back(AbsoluteToLocal(LocalToAbsolute(S) + corner));
            glColor4f(0, 0.3984f, 1.0f, 0.7f);
            DrawVertices(GL_TRIANGLES, {square[0], square[1], square[2], square[0], square[2], square[3]});
        }
        if (Showing & (swValue | swText))
            DrawText(rci, {F.x + d / 2, 0, 0}, DisplayText());
    }
    glEnable(GL_CULL_FACE);
}

const TkotaEndData& TBaseKota::MiddleArrowShape()
{
    static const TkotaEndData arrow{{{0, 0, 0}, {0.25f, 0, 0.1f}, {0, 0, 0}, {0.25f, 0, -0.1f}}};
    return arrow;
}

void TRadiusKota::Render(TbaseRender* rci)
{
    if (!rci || !Visible())
        return;
    TrenderingObject::Render(rci);
    // The length comes from the bound object's radius, not from the two ends, which sit on the
    // same object.
    const float R = float(GetValueAsFloat());
    const float s = ViewScale(rci, true);
    std::vector<Vec3f> lines{{0, 0, 0}, {R, 0, 0}};
    for (const Vec3f& e : fKotaEndArr)
        lines.push_back(Vec3f{R, 0, 0} - e * s);
    if (BeginLines(rci)) {
        DrawVertices(GL_LINES, lines);
        if (Showing & (swValue | swText))
            DrawText(rci, {R / 2, 0, 0}, DisplayText());
    }
    glEnable(GL_CULL_FACE);
}

void TMarkKota::Render(TbaseRender* rci)
{
    if (!rci || !Visible() || !fSecond)
        return;
    TrenderingObject::Render(rci);
    // Takes the stored point and not GetValue, which would give the origin of the bound object and
    // a line of no length.
    const Vec3f end = AbsoluteToLocal(fSecond->fposition);
    if (BeginLines(rci)) {
        DrawVertices(GL_LINES, {{0, 0, 0}, end});
        DrawText(rci, end, DodatniText);
    }
    glEnable(GL_CULL_FACE);
}

void TKutKota::Render(TbaseRender* rci)
{
    if (!rci || !Visible())
        return;
    TrenderingObject::Render(rci);
    if (BeginLines(rci)) {
        DrawVertices(GL_LINE_STRIP, farc);
        // The arc has to be non-empty before front and back are read. Both help lines start at the
        // vertex, the local origin.
        if (!rci->GLStates.isPicking && (Showing & swHelpLines) && !farc.empty()) {
            glLineWidth(1);
            glColor4f(Boja.x, Boja.y, Boja.z, 0.3f);
            DrawVertices(GL_LINES, {{0, 0, 0}, farc.front(), {0, 0, 0}, farc.back()});
        }
        // Marks the third end, the one SetValueAsFloat turns about the vertex.
        if (!rci->GLStates.isPicking && Selected() && fThird) {
            std::vector<Vec3f> square;
            for (const Vec3f& corner : {Vec3f{-0.05f, 0, -0.05f}, Vec3f{0.05f, 0, -0.05f}, Vec3f{0.05f, 0, 0.05f},
                                        Vec3f{-0.05f, 0, 0.05f}})
                square.push_back(AbsoluteToLocal(fThird->GetValue() + corner));
            glColor4f(0, 0.3984f, 1.0f, 0.7f);
            DrawVertices(GL_TRIANGLES, {square[0], square[1], square[2], square[0], square[2], square[3]});
        }
        // The text sits at the middle of the arc, which BuildArc centres on local -z.
        if (Showing & (swValue | swText))
            DrawText(rci, {0, 0, -std::fabs(fR)}, DisplayText());
    }
    glEnable(GL_CULL_FACE);
}

} // namespace kastro
