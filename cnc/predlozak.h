#pragma once
// The writer of one machine program for one board. A writer works on its private
// copy of the board (outline, inner curves, hole groups, saw cuts, pockets), reads
// its own section of CncSetup.ini and writes one program file, or one per machined
// main face; the design's board changes only in its program names. Concrete writers
// derive from it and register their kind's factory (cncclass.h).

#include "foundation/stringlist.h"
#include "foundation/vectormath.h"

#include <array>
#include <bitset>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kastro {

class TBaseCurve;
class TCncMake;
class TgrupaRupa;
class TMetafile;
class TMetafileCanvas;
class TrasporedPila;
class Tdaska;
struct TCnCClass;

// A set of faces (0 and 1 the main faces, 2 to 5 the edges).
using TFaceSet = std::bitset<256>;

// The faces a writer with vertical and horizontal drilling switches machines: the
// main faces for vertical, the four edges for horizontal.
TFaceSet VertHorFaces(bool vertical, bool horizontal);

// The zero-corner marker: start and end, whole millimetres.
struct TPredanjaLinija {
    struct TPoint {
        int X = 0, Y = 0;
    };
    TPoint Nula{0, 15};
    TPoint Kraj{10, 15};
};

// A tool's file holds a diameter that is not a number: the run drops that board.
class TToolDataError : public std::runtime_error {
public:
    TToolDataError(const std::string& toolFile, const std::string& value);
    const std::string ToolFile, Value;
};

// Where a blade of radius R that cuts depth deep leaves the board surface, the half
// chord sqrt(R^2 - (R - depth)^2); 0, with a line in the NC log naming `who`, for a
// depth the blade cannot cut (below 0 or above 2R).
float BladeHalfChord(double R, double depth, const std::string& who);
// How far a saw cut stops short of each drawn end: 0 without a blade radius or in
// mode 0, the blade's half chord at the depth in mode 1, startOffset in mode 2 and 0
// in any other mode.
float SawCutRunOut(double R, double startOffset, int mode, double depth, const std::string& who);

class TCcnPredlozak {
public:
    static constexpr const char* NotImplementedText = "Error, ClassNapravifile not implemented";

    // A writer for the board Ad; the driver may be none (then Build is 2 and the
    // mirror, swap and formula requests are off).
    TCcnPredlozak(Tdaska& Ad, TCncMake* Acnc);
    // Hands table-numbered program names back to the design's board and frees the copy.
    virtual ~TCcnPredlozak();
    TCcnPredlozak(const TCcnPredlozak&) = delete;
    TCcnPredlozak& operator=(const TCcnPredlozak&) = delete;

    // The kind of this writer; the base's when a writer does not say.
    virtual const TCnCClass& CncClass() const;

    // --- the virtual slots, in order ---
    // The milling tool diameter of a curve; throws TToolDataError for a DIAM that
    // is not a number.
    virtual double getToolDiameter(const TBaseCurve& Tr);
    // Puts the machine table number into the program and file names (table mode only).
    virtual void ApplyTableToName(int face);
    // Reads the writer's section; the base drops the saw groups when IGNORESAW is set.
    virtual void LoadIni();
    // The faces of the program of one main face.
    virtual void SetWorkPlanes(int face);
    // Writes the program; the base shows "Error, ClassNapravifile not implemented".
    virtual void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName);
    // Board on the machine table and pictures (their own code fills these in).
    virtual void DrawLine(float xs, float ys, float xe, float ye);
    virtual void FinishPicture();
    virtual void OrjentirajDaskuNaStol();
    virtual TAffineVectorList GetVectorList(TBaseCurve& Tr);
    virtual TAffineVectorList CalcPocketVectors(TgrupaRupa& tg);
    virtual void SetMasterStol(int strana);
    // The whole board copy as a picture with a margin and a face legend; the caller
    // owns it.
    virtual std::unique_ptr<TMetafile> RenderIMage(float scale);

    // --- non-virtual operations ---
    // Sets the file name and the second program's name (a "D" before the extension).
    void SetFilename(const std::string& Value);
    const std::string& Filename() const { return Fn; }
    // The per-tool file named for a tool key ("T5") in Tool.dat, or none.
    std::unique_ptr<StringList> GetToolData(const std::string& tool) const;
    // The pass-type text of a group's layout (pass types above 9 taken modulo 10).
    std::string getTipProlaza(const TgrupaRupa& tr) const;
    bool ImaRupe() const;
    // With flag, drops every saw-cut group of the board copy, last first.
    void RemoveSawGroups(bool flag);
    static void AppendLines(const StringList& source, StringList& target);
    // The program folder's "Tool/".
    static std::string GetToolFolder();
    // The faces with machining: every face with a hole deeper than 0.000001 mm, and
    // face 0 for a board with a CNC curve but neither main face.
    void CollectFaces();

    // --- board on the machine table (boardontable.cpp) ---
    // The nesting margins, sizes and absolute hole positions of the copy.
    void PrepareVectors();
    // PrepareVectors, a swap when aswap differs from the grain turn, and a mirror in
    // MirrorOs when the machined face is not the one on top; the copy.
    Tdaska& PrepareDaska(int MirrorOs, bool aswap);
    void DoSwapXY();
    // Mirrors everything about the middle of the board in axis 0 (X) or 1 (Y).
    void DoMirror(int axis);
    // Moves the zero corner to the other end of one axis: positions only.
    void Originchange(int xy);
    void RotirajSveZa180();
    // The turn the board's own CNC set-up asks for (the preview's turn buttons): half a
    // turn, or a quarter turn (axes swapped, Y mirrored); none without a set-up.
    void TurnAsBoardSetUp();
    // Holes only: faces, saw ends and normals, pocket angles, directions, positions.
    void MirrorHoles(int axis);
    void MirrorHolesXY();
    // Hole positions only.
    void MirrorHolePositions(int axis);
    // Holes (not groups) on face 0 and on face 1; the third count stays 0.
    std::array<int, 3> CountMainFaceHoles() const;
    int GetNestingTopPlane();
    bool HasSawCutAlongX();
    bool HasSawCutAlongY();
    void AllCurveUseNestingTool();
    // Offsets a curve in place (closed within 0.01 as a ring, else as a polyline);
    // an offset that leaves nothing gives an empty list.
    static void DoCurveOffset(TAffineVectorList& Curve, double Offset);
    // The run-out of a saw cut by its mode and depth (SawCutRunOut with the writer's
    // blade radius and run-out).
    float SawRunOut(int mode, double depth) const;
    // Where a blade of radius R that cuts depth deep leaves the board surface:
    // sqrt(R^2 - (R - depth)^2); 0 with a line in the NC log when it cannot reach.
    float BladeRunOut(double R, double depth) const;
    // Moves both ends towards each other by r (nothing for ends under 0.00001 apart).
    static void ShortenSegment(Vec3f& start, Vec3f& end, float r);
    void ShortenSawCut(Vec3f& start, Vec3f& end, const TrasporedPila& pila) const;
    // Two-point milling curves standing for a saw cut; no parent.
    std::unique_ptr<TBaseCurve> SawToMillCurve(Vec3f start, Vec3f end, const TrasporedPila& pila) const;
    std::unique_ptr<TBaseCurve> SawToMillCurveSided(const TgrupaRupa& group) const;

    // --- pictures (writerpictures.cpp) ---
    // A new picture afx by afy millimetres at scale pixels per millimetre, open for
    // the primitives until FinishPicture.
    void MakeImage(float afx, float afy, float scale);
    void DrawCircle(float x, float y, float fi);
    // Scales the list in place and draws it as a polyline.
    void DrawVlist(TAffineVectorList& alist);
    // The last picture; none before the first.
    const TMetafile* Slika() const { return fSlika.get(); }
    // Hands the last picture to the caller.
    std::unique_ptr<TMetafile> TakeSlika();
    // Takes over another writer's picture in place of its own.
    void SetSlika(std::unique_ptr<TMetafile> picture);

    Tdaska& Daska() const { return *FDaska; }
    // False for a writer that only hands the board to another kind's writer.
    bool HasBoardCopy() const { return FDaska != nullptr; }
    Tdaska* OrgDaska() const { return fOrgDaska; }
    double Debljina() const { return Fd; }

    bool KeepName = false;
    int Build = 2;
    bool Proboj = false;
    bool MirorX = false, MirorY = false;
    bool SWapXY = false;
    bool IsMirorX = false, IsMirorY = false, IsSWapXY = false;
    bool Formule = false;
    std::string JedanPlaneFn;
    StringList Data;
    float SizeX = 0, SizeY = 0;
    TFaceSet Strane;
    int MainPlane = 0;
    TFaceSet WorkPlanes;
    StringList ToolList;
    bool FbarkodStol = false;
    int fVERT0 = 1, fVERT1 = 5, fHOR0 = 4, fHOR1 = 8;
    TPredanjaLinija PolozajNule;
    float XFre = 0, YFre = 0, XfreT = 0, YFreT = 0;
    int CloseZeroFace = 0, MinZeroFace = 30;
    std::shared_ptr<void> ZeroList;
    int BackFace = 0;
    bool BackFaceInProgress = false;
    int Barpos = 1;
    std::string BarSignLeft = "0", BarSighRight = "1";
    float Fradiuspile = 0;
    float FpocniPrije = 0;
    bool STRIPTABLEFROMFILENAME = false;
    std::string IniSection;
    float ImageScale = 0;
    bool CalculateToolOffset = false;
    bool IGNORESAW = false;
    int BrojDaske = 0;
    std::vector<std::string> CSVTemplateName, PDFTemplateName;
    TFaceSet DozvoljeneStrane{0x3F};
    Vec3f Offset{};
    int MasterStol = 0;
    int MasterPlane = -1;
    bool Nesting = false;
    double NestingSirinaGlodala = 0;
    std::string MatString, boardname;
    std::array<std::string, 10> Ftipprolaza;

protected:
    // A writer that only hands the board to a writer of another kind: it takes the
    // driver's switches but makes no board copy, so Daska() must not be used.
    struct TBareWriter {};
    TCcnPredlozak(TBareWriter, Tdaska& Ad, TCncMake* Acnc);

    // The open canvas of MakeImage, none outside a picture.
    std::unique_ptr<TMetafileCanvas> Acanvas;

private:
    // Build, pass-through, mirrors, swap and formulas as the run driver set them.
    void TakeDriverSwitches(const TCncMake* Acnc);
    // Every curve of the copy, outline first.
    std::vector<TBaseCurve*> CopyCurves();
    void MirrorCurves(int axis);
    void MirrorMarker(int axis);
    void OffsetOutlineByMargins();

    std::unique_ptr<TMetafile> fSlika;
    std::unique_ptr<Tdaska> FDaska;
    Tdaska* fOrgDaska = nullptr;
    std::string Fn;
    float Fd = 0;
};

} // namespace kastro
