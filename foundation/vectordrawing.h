#pragma once
// A 2D vector drawing of a 3D view: groups of projected faces (polygons with
// hidden-line flags, single lines and text labels), each with its own pen. The main
// program and the page-layout plug-in both build this unit; drawings cross between
// them as the text form below ("[VE]" streams and .VEC files). The pictures drawn from
// a drawing are in foundation/ui/vectordrawingpaint.h.

#include "foundation/vectormath.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class Stream;
class TVMFFaceList;

// The pen every new face takes; a producer changes them between faces.
// TVMObjects' constructor resets them to solid (0), 1 and black.
extern int CurLntype;            // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 clear
extern int CurLnwidth;           // device units
extern std::uint32_t CurLncolor; // 0x00BBGGRR

// One projected face: 1 vertex is a label, 2 a line, 3 or more a polygon.
class TVMFface {
public:
    // Acount vertices with W 1.0 (X, Y, Z zero for the caller to fill); none below 1.
    explicit TVMFface(int Acount = 0, TVMFFaceList* aparent = nullptr);
    std::unique_ptr<TVMFface> CreateSelf() const;
    // Copies vertices, Value, pen and text; not Depth, not Parent.
    void Kopiraj(const TVMFface& Source);

    int vcount() const { return static_cast<int>(Vertices.size()); }
    void CalcDepth();
    // The plane of the first three vertices: unit normal and, as W, minus V0 . normal.
    Vec4f GetNorm() const;
    Vec3f GetMin() const;
    Vec3f GetMax() const;
    // vis becomes the new vertex's W: 1 draws the edge that starts there.
    void AddVertice(Vec3f FV, int vis);
    // Keeps the first 255 characters.
    void SetText(const std::string& utf8);
    // The label as drawn: text, then Value when it is not 0.
    std::string LabelText() const;
    std::string GetSaveString() const;

    // X, Y drawing coordinates (Y down), Z depth, W 1.0 when the edge from here is drawn.
    std::vector<Vec4f> Vertices;
    double Depth = 0;
    std::string text; // UTF-8 in memory, Windows-1250 in files
    float Value = 0;
    int Lntype = 0;
    int Lnwidth = 1;
    std::uint32_t Lncolor = 0;
    TVMFFaceList* Parent = nullptr;
};

// One group of faces: the unit of depth sorting and drawing order. Owns its faces.
class TVMFFaceList {
public:
    TVMFFaceList() = default;
    TVMFFaceList(const TVMFFaceList&) = delete;
    TVMFFaceList& operator=(const TVMFFaceList&) = delete;

    std::unique_ptr<TVMFFaceList> CreateSelf() const;
    void Kopiraj(const TVMFFaceList& Source);

    // A new face of acount vertices with the current pen, appended.
    TVMFface& NewFace(int acount);
    int Count() const { return static_cast<int>(faces_.size()); }
    TVMFface& getFace(int index) { return *faces_[index]; }
    const TVMFface& getFace(int index) const { return *faces_[index]; }

    void DODepth();
    void PutResults() { DODepth(); }
    // By depth, ascending.
    void Sortiraj();
    // Hides every edge that the two faces share (in either direction) in both.
    void RemoveDijagonalu(TVMFface& f1, TVMFface& f2);
    // Joins f2 into f1 over their first shared edge; f2 leaves the list and is freed.
    void JoinFace(TVMFface& f1, TVMFface& f2);
    // Four zeros for a list without faces.
    void GetMinMax(float& mix, float& miy, float& max, float& may) const;
    void OduZmiMinMax(float mix, float miy);
    std::string GetSaveString() const;

private:
    std::vector<std::unique_ptr<TVMFface>> faces_;
};

// The drawing: a list of face groups, owning them.
class TVMObjects {
public:
    TVMObjects();
    TVMObjects(const TVMObjects&) = delete;
    TVMObjects& operator=(const TVMObjects&) = delete;

    void Ocisti();
    // Copies the faces only: Width, Height, the extents and scale stay this drawing's.
    void Kopiraj(const TVMObjects& Source);

    TVMFFaceList& NewFaceObject();
    int Count() const { return static_cast<int>(objects_.size()); }
    TVMFFaceList& GetFaceObject(int index) { return *objects_[index]; }
    const TVMFFaceList& GetFaceObject(int index) const { return *objects_[index]; }

    // Shifts the drawing so that its extents plus a margin of 20 start at (0, 0) and
    // sets Width and Height; a drawing without vertices gets 0 by 0.
    void SetDimension();
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // Lines each ended by CR LF (UTF-8 here; files and streams hold Windows-1250).
    std::string GetSaveString() const;
    // Replaces the faces with those of the lines; numbers may use "." or ",".
    void SetLoaded(const std::vector<std::string>& ts);
    // False when the file cannot be written.
    bool SaveToFile(const std::string& filename) const;
    // A missing or unreadable file changes nothing.
    void LoadFromFile(const std::string& AFileName);
    // "[VE]", the 32-bit little-endian length and the text; write errors are swallowed.
    void SaveToStream(Stream& stream) const;
    // The tag is optional; a length beyond the stream's end reads nothing.
    void LoadFromStream(Stream& stream);

    float Fminx = 0, Fminy = 0, Fmaxx = 0, Fmaxy = 0;
    float Wscale = 0, Hscale = 0; // set by MMDrawTo
    float scale = 0;             // pixels per drawing unit for PixDrawTo; the caller sets it

private:
    int FWidth = 0, FHeight = 0;
    std::vector<std::unique_ptr<TVMFFaceList>> objects_;
};

// round() of the drawing code: to the nearest integer, halves to even, kept in range.
int RoundToIntHalfEven(double value);

} // namespace kastro
