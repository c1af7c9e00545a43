#pragma once
// A 2D vector drawing of projected faces: face objects, each a list of faces with
// vertices, a short text and a value. Every new face takes the drawing style in force
// when it is made.

#include "foundation/vectormath.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

// The style new faces take; program-wide, starting at type 0, colour 0, width 1.
struct TVMDrawingStyle {
    int LineType = 0;
    int LineColor = 0; // red in the low byte
    int LineWidth = 1;
};
extern TVMDrawingStyle VMDrawingStyle;

struct TVMFace {
    std::vector<Vec3f> Vertices;
    std::string text; // at most 255 characters
    float Value = 0;
    TVMDrawingStyle Style;

    // Keeps the first 255 characters.
    void SetText(const std::string& utf8);
};

class TVMFFaceList {
public:
    // A new face of that many vertices (all zero) with the current drawing style.
    TVMFace& NewFace(int vertexCount);
    int Count() const { return static_cast<int>(faces_.size()); }
    const TVMFace& Face(int index) const { return *faces_[index]; }

private:
    std::vector<std::unique_ptr<TVMFace>> faces_;
};

class TVMObjects {
public:
    float scale = 1;

    TVMFFaceList& NewFaceObject();
    int Count() const { return static_cast<int>(objects_.size()); }
    const TVMFFaceList& Object(int index) const { return *objects_[index]; }

private:
    std::vector<std::unique_ptr<TVMFFaceList>> objects_;
};

} // namespace kastro
