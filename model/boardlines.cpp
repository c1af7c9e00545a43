// A board's line and corner passes: its edges from the line mesh, smooth and thin on
// screen, plain and thick while picking; and its eight corners drawn as half-edges,
// each half registered as its own corner so that a pick finds the corner.

#include "model/boardlinestate.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/scenedrawswitches.h"
#include "foundation/outlineinfo.h"
#include "foundation/settings.h"
#include "render/glhelpers.h"
#include "render/renderablemesh.h"
#include "render/renderer.h"

#include <GL/gl.h>

namespace kastro {

namespace {

// Lines are drawn unlit and untextured; the caller saved the state.
void SetLineState(bool picking, bool selected)
{
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    if (picking) {
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_BLEND);
        // The extra width makes an edge easier to hit.
        glLineWidth(3);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LINE_SMOOTH);
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        glLineWidth(selected ? 2 : 1);
    }
}

// Covers all that SetLineState and the drawing change: the enable switches, line width, blend
// function, smoothing hint and current colour.
constexpr GLbitfield kLineAttributes = GL_ENABLE_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT | GL_HINT_BIT | GL_CURRENT_BIT;

// True while a TBoardLineState has its attributes pushed; DrawEdgeLines then skips its own push
// and pop for each board.
bool gBoardLineStateHeld = false;

// The edges of the front corners and of the back corners; none joins the two faces.
constexpr int kCornerEdges[8][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}};

} // namespace

// A nested instance owns nothing, so only the outermost one pushes, pops and clears the flag.
TBoardLineState::TBoardLineState(bool hold) : own_(hold && !gBoardLineStateHeld)
{
    if (!own_)
        return;
    // The push comes first, so that the later pop brings back the caller's state and not the line
    // state.
    glPushAttrib(kLineAttributes);
    SetLineState(false, false);
    gBoardLineStateHeld = true;
}

TBoardLineState::~TBoardLineState()
{
    if (!own_)
        return;
    glPopAttrib();
    gBoardLineStateHeld = false;
}

std::string TDRubPoint::PickName() const
{
    // Corner 3 of a board named Shelf gives Shelf.3; without a board it is just .3.
    return (fparent ? fparent->Naziv() : std::string()) + "." + std::to_string(fid);
}

bool Tdaska::CanDraw() const
{
    // In this mode usability replaces visibility altogether: a hidden board that can be used is
    // drawn, and a visible one that cannot is not.
    if (WConfig && WConfig->PokaziCanBeUsedULinijama && SceneDrawSwitches().WireFrameView)
        return GetCanBeUsed();
    return Visible();
}

bool Tdaska::PutsNames() const
{
    const TElement* element = ParentElement();
    return element && element->Putnames;
}

void Tdaska::DrawEdgeLines(TbaseRender* rci, bool whateverTheBoardSwitch)
{
    const bool picking = IsPickPass(rci);
    // Under a held line state only the width is the board's own.
    const bool held = gBoardLineStateHeld && !picking;
    if (held) {
        // Set for every board, because the one before may have been selected and left a width of
        // 2.
        glLineWidth(Selected() ? 2 : 1);
    } else {
        glPushAttrib(kLineAttributes);
        SetLineState(picking, Selected());
    }
    const TSceneDrawSwitches& scene = SceneDrawSwitches();
    // A pick pass leaves the current colour alone. Otherwise the selection colour takes precedence
    // over the board's outline style.
    if (!picking && scene.ColourOutlines) {
        const TCOColor& style = OutlineStyle().Color();
        GlColour(Selected() ? scene.SelectionColour : Vec4f{style.R(), style.G(), style.B(), style.A()});
    }
    TKastroObject::Render(rci);
    if (whateverTheBoardSwitch || scene.BoardsDrawn) {
        // The set bit means that geometry is still to be built, which must happen before the lines
        // are rendered.
        if (NeedOperations() & noNewGeometry)
            BuildGeometry();
        if (rci)
            RenderableMesh().Lines().Render(rci);
    }
    // Matches the push above; popping under a held state would take away the holder's attributes.
    if (!held)
        glPopAttrib();
}

void Tdaska::LineDraw(TbaseRender* rci)
{
    if (!CanDraw())
        return;
    // Passing false makes the edges follow the scene's BoardsDrawn switch, whereas DoLineRender
    // draws them regardless.
    DrawEdgeLines(rci, false);
    const bool handleLines = SceneDrawSwitches().HandleLines;
    for (int i = 0; i < RuckeList().Count(); ++i) {
        TKastroObject* handle = RuckeList().Item(i);
        if (auto* board = dynamic_cast<Tdaska*>(handle)) {
            // The switch applies to handles that are boards; handles that are elements draw their
            // lines either way.
            if (handleLines)
                board->LineDraw(rci);
        } else if (auto* element = dynamic_cast<TElement*>(handle)) {
            element->LineDraw(rci);
        }
    }
}

void Tdaska::DoLineRender(TbaseRender* rci)
{
    if (!CanDraw())
        return;
    DrawEdgeLines(rci, true);
    const bool names = PutsNames() && IsPickPass(rci);
    for (int i = 0; i < RuckeList().Count(); ++i) {
        TKastroObject* handle = RuckeList().Item(i);
        // The handle is registered before its lines are drawn, so that they are picked as the
        // handle.
        if (names)
            rci->AddPickOject(handle);
        if (auto* board = dynamic_cast<Tdaska*>(handle))
            board->DoLineRender(rci);
        else if (auto* element = dynamic_cast<TElement*>(handle))
            element->DoLineRender(rci);
    }
}

void Tdaska::PointDraw(const void* aMouseOver, TbaseRender* rci)
{
    const bool picking = IsPickPass(rci);
    const TSceneDrawSwitches& scene = SceneDrawSwitches();
    glPushAttrib(kLineAttributes);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glLineWidth(picking ? 4 : 3);
    TKastroObject::Render(rci);
    if (!picking)
        GlColour(scene.CornerColour);
    // Taken by reference, because the addresses of the board's own corners are registered for
    // picking and compared with aMouseOver.
    std::array<TDRubPoint, CornerCount>& corners = Corners();
    // Each edge is drawn as two lines that meet in its middle. The 8 edges give 16 halves, two for
    // each corner, so a hit on either half finds the nearer corner.
    for (const auto& edge : kCornerEdges) {
        const Vec3f a = corners[size_t(edge[0])].LocalCoord(), b = corners[size_t(edge[1])].LocalCoord();
        const Vec3f middle = (a + b) * 0.5f;
        for (int end : edge) {
            TDRubPoint& corner = corners[size_t(end)];
            // Done before glBegin, since OpenGL accepts only a few calls between glBegin and
            // glEnd.
            if (picking)
                rci->AddPickOject(&corner);
            glBegin(GL_LINES);
            if (!picking)
                GlColour(&corner == aMouseOver ? scene.CornerHighlightColour : scene.CornerColour);
            GlVertex(corner.LocalCoord());
            // A second colour at the middle lets the line fade from the corner's colour when
            // shading is smooth.
            if (!picking)
                GlColour(scene.CornerMidColour);
            GlVertex(middle);
            glEnd();
        }
    }
    glPopAttrib();
}

Tdaska* Tdaska::GetRubName(int id, int& counter)
{
    // The counter runs on from board to board. With id 10 and a counter of 0, the first board
    // raises it to 8 and returns null; the second matches at its corner 2. On a match the counter
    // is overwritten with the corner's number, so the caller gets both board and corner.
    for (int corner = 0; corner < CornerCount; ++corner)
        if (counter++ == id) {
            counter = corner;
            return this;
        }
    return nullptr;
}

} // namespace kastro
