#pragma once
// Drawing helpers of the views: the axis arrows and gizmo of a selection, and the
// state switches for filled or wireframe, textured or plain views and for smoothing.
// All draw with the current context.

#include "foundation/vectormath.h"

#include <array>

namespace kastro {

class TbaseRender;

// Program-wide display switches, both on at start: views draw filled (else as
// wireframe) and textured. The main window, the element editor and the scene set them.
extern bool DrawFilled;
extern bool DrawTextures;

// Pick numbers of the axis arrows and gizmo arms: X, Y and Z.
constexpr int kPickAxisX = 20000, kPickAxisY = 20001, kPickAxisZ = 20002;

// Three arrows from the origin (Z, then X, then Y), each a shaft and a cone; in a pick
// pass drawn in the pick colours of the three axis numbers. Drawn always in front
// with culling off; the depth test, culling, wireframe and texturing are restored
// from the display switches afterwards.
void DrawAxisArrows(bool big, bool picking);

// A small three-axis gizmo at a point, its arms `size` metres long.
void DrawAxisGizmoAt(const Vec3f& point, bool picking, float size);

// A wire box from the origin to (width, height, depth) millimetres, drawn in metres:
// green, alpha 0.8, two pixels wide, unlit, smoothed and blended.
void DrawElementWireBox(float sirina, float visina, float dubina);

// Short translucent green axis lines, 0.03 x size long, at a board's eight corners
// (given in millimetres, drawn in metres), smoothed and blended.
void DrawBoardCornerAxes(const std::array<Vec3f, 8>& cornersMm, float size);

// Filled views: texturing as switched, filled polygons, lighting on, no blending.
// Wireframe views: no texturing, polygons as lines, blending on, no lighting, blue.
void SetTextureMode();

// Line and polygon smoothing and the perspective hint from the settings' AAline,
// AAPoly and AAPersp (all off without settings).
void SetLineSmoothing();

// The current GL colour from a colour vector.
void GlColour(const Vec4f& c);

// One immediate-mode vertex from a point.
void GlVertex(const Vec3f& v);

// Whether there is a renderer and it is drawing a pick pass.
bool IsPickPass(const TbaseRender* rci);

} // namespace kastro
