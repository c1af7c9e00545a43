#pragma once
// Drawing a writer's board copy into a picture: the renderer maps millimetres (X to
// the right, Y upwards) into a square thumbnail or a picture at a given scale, and
// draws the board, its zero-corner marker, its CNC curves and its holes, saw cuts
// and pockets in the face colours. The CNC preview, the report part pictures and a
// writer's own RenderIMage draw through it.

#include "cnc/metafile.h"
#include "foundation/vectormath.h"

#include <memory>

namespace kastro {

class TCcnPredlozak;

// Face 0 green, face 1 blue, the edges white.
TPicColor CncFaceColor(int face);

class TMetaFileRenderer {
public:
    TMetaFileRenderer() = default;
    virtual ~TMetaFileRenderer();

    // A size x size picture in which the larger of Fx and Fy (plus 2 mm, and at least
    // a pixel each side) fills the side, the board centred.
    void MakeSizeImage(int size, float Fx, float Fy);
    // A picture of Fx by Fy millimetres at ascale pixels per millimetre.
    void MakeScaleImage(float Fx, float Fy, float ascale);
    // A picture of the given pixels with fixed offsets of the origin.
    void MakeMarginImage(int width, int height, float ascale, int margin);

    TPicPoint Map(float x, float y) const;
    void DrawLine(float xs, float ys, float xe, float ye);
    // Radius round(fi * Scale) div 2, at least MinRadius.
    void DrawCircle(float x, float y, float fi);
    // Scales the list in place by Scale and draws it as a polyline.
    void DrawVlist(TAffineVectorList& alist);
    void DrawRect(float x1, float y1, float x2, float y2);
    // The writer's zero-corner marker as a grey triangle of a fixed length in pixels;
    // the shortened marker is written back into the writer.
    void DrawZeroLine(TCcnPredlozak& generator);
    // The outline (red when it is not marked for CNC) and the CNC inner curves in the
    // face colour of the writer's main face.
    void DrawCurves(TCcnPredlozak& generator);
    // Every hole group: saw cuts as lines, pockets as outlines, holes as circles on
    // the main faces and as rectangles from the edges.
    void DrawHoles(TCcnPredlozak& generator);

    // Closes the canvas and hands the picture over.
    std::unique_ptr<TMetafile> TakeImage();
    TMetafileCanvas* Canvas() const { return acanvas.get(); }

    int offsetX = 0, OffsetY = 0, ImgW = 0, ImgH = 0;
    float Scale = 1;
    int MinRadius = 1;

protected:
    void NewPicture(int width, int height);

    std::unique_ptr<TMetafile> fimage;
    std::unique_ptr<TMetafileCanvas> acanvas;
};

class TCncRenderer : public TMetaFileRenderer {
public:
    // The board on its grey rectangle with the marker, curves and holes, in a size x
    // size picture; the writer must already lie on its table.
    std::unique_ptr<TMetafile> RenderDaska(TCcnPredlozak& generator, int size);
    // Turns the writer onto its table and draws it at a scale, board rectangle
    // unfilled.
    static std::unique_ptr<TMetafile> RenderCNC(TCcnPredlozak& generator, float Fx, float Fy, float ascale);
    // Turns the writer onto its table and draws it as RenderDaska does.
    static std::unique_ptr<TMetafile> RenderCNCImage(TCcnPredlozak& generator, int size);

private:
    void DrawBoard(TCcnPredlozak& generator, bool filled);
};

} // namespace kastro
