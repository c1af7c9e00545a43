// An element's line passes: edge lines with holes, outline lines in the element
// colours, outlines in one colour, corner points, and the element's box as twelve
// lines. Boards draw themselves; child elements run the same pass.

#include "model/boardlinestate.h"
#include "model/daska.h"
#include "model/boarddrawkinds.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/scenedrawswitches.h"
#include "render/glhelpers.h"
#include "render/renderer.h"

#include <GL/gl.h>

namespace kastro {

namespace {


// The end points of the twelve edges of the unit box from (0, 0, 0) to (1, 1, -1).
constexpr float kBoxEdges[24][3] = {
    {0, 0, 0},  {1, 0, 0},  {1, 0, 0},  {1, 1, 0},  {1, 1, 0},  {0, 1, 0},  {0, 1, 0},  {0, 0, 0},
    {0, 0, -1}, {1, 0, -1}, {1, 0, -1}, {1, 1, -1}, {1, 1, -1}, {0, 1, -1}, {0, 1, -1}, {0, 0, -1},
    {0, 0, 0},  {0, 0, -1}, {1, 0, 0},  {1, 0, -1}, {1, 1, 0},  {1, 1, -1}, {0, 1, 0},  {0, 1, -1},
};

} // namespace

// The order of the tests is the priority: a selected import still shows the selection colour, and
// an import nested in another element keeps the model colour, not the child one.
Vec4f TElement::LineColour() const
{
    const TSceneDrawSwitches& scene = SceneDrawSwitches();
    if (Selected())
        return scene.SelectionColour;
    if (TipElementa == Import)
        return scene.ModelLineColour;
    return Parent() ? scene.ChildElementLineColour : scene.TopElementLineColour;
}

// An element stopped by the first test takes its whole subtree and its box with it, since children
// are reached only through their parent here. An import draws neither boards nor children.
void TElement::DoLineRender(TbaseRender* rci)
{
    if ((TipElementa == CAparat && !SceneDrawSwitches().ShowAppliances) || SceneDrawSwitches().KindHidden(TipElementa))
        return;
    const bool picking = IsPickPass(rci);
    if (Visible() && TipElementa != Import) {
        // Hole groups, drawn between the boards in the wire-frame view, set their own.
        const TBoardLineState lines(!picking && !SceneDrawSwitches().WireFrameView);
        for (int i = 0; i < fChildDaska->Count(); ++i) {
            Tdaska* board = fChildDaska->GetDaska(i);
            // Pickability is written anew on every pass from this element's Putnames, so a board
            // does not keep the setting of an earlier pass.
            board->SelectionBox().SetPickable(Putnames);
            if (Putnames && picking)
                rci->AddPickOject(board);
            board->DoLineRender(rci);
            if (board->GetCanBeUsed())
                board->DrawDaskaRupe(rci);
        }
        for (int i = 0; i < fElmList->Count(); ++i) {
            TElement* child = fElmList->GetElement(i);
            if (!child->Visible())
                continue;
            if (Putnames && picking)
                rci->AddPickOject(child);
            // The child has just been registered as a pick object itself, so its Putnames is
            // cleared before the recursion. Its boards and its own children then add no pick
            // objects, and a pick ends at the direct child. The flag stays false after the pass.
            child->Putnames = false;
            child->DoLineRender(rci);
        }
    } else if (TipElementa == Import && SceneDrawSwitches().ShowAppliances) {
        if (const auto& draw = ModelServices().DrawImportedModel) {
            TKastroObject::Render(rci);
            draw(*this, rci);
        }
    }
    // Standing outside both branches, this gives an imported top element its box too. Drawbox
    // itself tests visibility and the pick pass.
    if (SceneDrawSwitches().DrawElementBox && !Parent())
        Drawbox(rci);
}

void TElement::LineDraw(TbaseRender* rci)
{
    if (!Visible())
        return;
    const TSceneDrawSwitches& scene = SceneDrawSwitches();
    // The width is GL state that is not restored here; the boards below inherit it.
    glLineWidth(scene.DrawingForPrint ? 2 : 1);
    if (TipElementa != Import && scene.DrawEdges) {
        for (int i = 0; i < fChildDaska->Count(); ++i) {
            Tdaska* board = fChildDaska->GetDaska(i);
            if (!board->Visible())
                continue;
            // The colour is set again before each board, so a board starts from the element's
            // colour whatever the previous one left current. A pick pass leaves the current colour
            // alone.
            if (!IsPickPass(rci) && scene.LineColoursOn)
                GlColour(LineColour());
            board->LineDraw(rci);
        }
        for (int i = 0; i < fElmList->Count(); ++i)
            if (fElmList->GetElement(i)->Visible())
                fElmList->GetElement(i)->LineDraw(rci);
    }
    if (scene.DrawElementBox && !Parent())
        Drawbox(rci);
}

// Unlike LineDraw, this hands one colour down the whole subtree, so selection and nesting make no
// difference, and it leaves out leg boards.
void TElement::OutlineDraw(TbaseRender* rci, const Vec4f& colour)
{
    if (!Visible() || TipElementa == Import)
        return;
    for (int i = 0; i < fChildDaska->Count(); ++i) {
        Tdaska* board = fChildDaska->GetDaska(i);
        if (board->TipDaske() == kLegType || !board->Visible())
            continue;
        GlColour(colour);
        board->LineDraw(rci);
    }
    for (int i = 0; i < fElmList->Count(); ++i)
        if (fElmList->GetElement(i)->Visible())
            fElmList->GetElement(i)->OutlineDraw(rci, colour);
}

void TElement::PointDraw(const void* aMouseOver, TbaseRender* rci)
{
    if (SceneDrawSwitches().DrawingForPrint || TipElementa == Import || !Visible())
        return;
    for (int i = 0; i < fChildDaska->Count(); ++i) {
        Tdaska* board = fChildDaska->GetDaska(i);
        const std::uint8_t type = board->TipDaske();
        if (!board->Visible() || type == kLegType || type == kPlainBoardType)
            continue;
        // The matrix is saved around each board so that a transform applied while drawing its
        // points cannot carry over to the next board.
        glPushMatrix();
        board->PointDraw(aMouseOver, rci);
        glPopMatrix();
    }
    for (int i = 0; i < fElmList->Count(); ++i)
        if (fElmList->GetElement(i)->Visible())
            fElmList->GetElement(i)->PointDraw(aMouseOver, rci);
}

// One counter goes by reference through the boards and then the child elements, so counting runs
// on over the whole subtree and depends on this visiting order. The first board found ends the
// walk. A hidden child returns nullptr from its own first test and leaves the counter untouched.
Tdaska* TElement::GetRubName(int id, int& counter)
{
    if (!Visible() || SceneDrawSwitches().DrawingForPrint || TipElementa == Import)
        return nullptr;
    for (int i = 0; i < fChildDaska->Count(); ++i) {
        Tdaska* board = fChildDaska->GetDaska(i);
        if (board->Visible() && board->TipDaske() != kLegType)
            if (Tdaska* found = board->GetRubName(id, counter))
                return found;
    }
    for (int i = 0; i < fElmList->Count(); ++i)
        if (Tdaska* found = fElmList->GetElement(i)->GetRubName(id, counter))
            return found;
    return nullptr;
}

void TElement::Drawbox(TbaseRender* rci)
{
    if (!Visible() || IsPickPass(rci))
        return;
    // Sizes are scaled by a thousandth for the scene: 600 by 720 by 560 becomes 0.6 by 0.72 by
    // 0.56.
    const Vec3f size = Vec3f{float(Sirina()), float(Visina()), float(Dubina())} * 0.001f;
    TKastroObject::Render(rci);
    // The saved groups cover all that is changed below: the enables, the line width, the blend
    // function and the current colour. glPopAttrib must be reached on every path after this.
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(2);
    if (SceneDrawSwitches().LineColoursOn)
        GlColour(LineColour());
    glBegin(GL_LINES);
    // Each two entries make one line. The table's z is 0 or -1, so the depth runs towards negative
    // z and the far corner of the example lies at (0.6, 0.72, -0.56).
    for (const auto& p : kBoxEdges)
        glVertex3f(p[0] * size.x, p[1] * size.y, p[2] * size.z);
    glEnd();
    glPopAttrib();
}

} // namespace kastro
