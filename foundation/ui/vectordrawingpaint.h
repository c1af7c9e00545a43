#pragma once
// Vector drawings (foundation/vectordrawing.h) drawn as Qt vector pictures: the
// picture the program shows or prints of a view, and the one the page-layout plug-in
// scales into a rectangle. Faces are drawn in list order, later ones over earlier
// ones; a polygon's area is white and hides what lies below it.

#include <QPicture>

class QPainter;

namespace kastro {

class TVMFFaceList;
class TVMObjects;

// One group with points (round(X * Ws), round(Y * Hs)). Filled polygons are only
// painted white; otherwise their edges whose start vertex has W exactly 1 are drawn
// solid in the face's colour. Any number of vertices.
void DrawToMetaScale(const TVMFFaceList& list, bool Filled, QPainter& painter, float Ws, float Hs);
// The same unscaled, except that a filled polygon takes the face's pen and the
// painter's current brush.
void DrawToMetaFile1(const TVMFFaceList& list, bool Filled, QPainter& painter);

// W by H pixels, Arial 10 points, unscaled.
QPicture DrawToMetaFile1(const TVMObjects& drawing, bool Filled, int W, int H);
// round(Width * scale) by round(Height * scale) pixels, drawn at drawing.scale.
QPicture PixDrawTo(const TVMObjects& drawing);
// Sets Wscale = VInch / Width and Hscale = Hinch / Height; the picture is
// round(VInch) by round(Hinch) millimetres, its text 8 points at `inch` pixels per inch.
QPicture MMDrawTo(TVMObjects& drawing, float Hinch, float VInch, int inch);

} // namespace kastro
