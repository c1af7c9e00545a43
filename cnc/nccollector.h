#pragma once
// The NC model of one board: everything its machine program must do (drillings, saw
// cuts, milling paths and pockets), already in table coordinates and each bound to a
// tool of a tool list. Collector-driven writers feed it; machine collectors and the
// G-code generators walk its four arrays and write the program text. The tool check
// gathers what lacks a usable tool as short error lines.

#include "cnc/cncalatlist.h"
#include "foundation/stringlist.h"
#include "foundation/vectormath.h"
#include "model/cncmillinfo.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kastro {

class TBaseCurve;

// The tilt of an angled drilling; all zero for a plain one.
struct TAngleData {
    double AA = 0, CA = 0;
    Vec3f AngVec{};
    static TAngleData Create(double aAA, double aCA, Vec3f aAngVec) { return {aAA, aCA, aAngVec}; }
};

struct TncDrill {
    Vec3f V{}; // X and Y of the centre; the third component is the drilling depth
    double Z = 0; // height of the entry point
    double Diametar = 0;
    int TipProlaza = 0; // pass type; selects the drill by its DrillType
    int Strana = 0;     // face 0 to 5
    TAbstractCncTool* T = nullptr;
    int Index = 0; // position in the optimised drilling order
    bool Done = false;
    bool Skip = false;
    TAngleData AngleData;
    bool IsTested = false;
    static TncDrill Create(Vec3f aV, double aZ, double aDia, int aprolaz, int aStrana, const TAngleData& aAngleData);
};

struct TncCurve {
    TAffineVectorList vList;
    bool isSnake = false; // keeps its point order when the program is mirrored
    TLeadInType LeadInType = liDefault;
    TAbstractCncTool* T = nullptr;
    std::string RequestedToolName; // for the error message
    bool Done = false;
    bool Skip = false;
    int strana = 0;
    TFileWorker* MillInfo = nullptr; // the curve's milling set-up or what the writer passes; not owned
    bool IsTested = false;
};

// The angles of a tilted saw cut; all zero for a plain one.
struct TAnglePila {
    double AA = 0, CA = 0;
    double Thickness = 0;
    int Mode = 0;
    double Offset = 0;
    Vec3f AngVec{};
    static TAnglePila Create(float aAA, float aCA, double aThickness, int aMode, double aOffset)
    {
        return {aAA, aCA, aThickness, aMode, aOffset, {}};
    }
};

struct TNcPila {
    Vec3f CutStart{}, CutEnd{};
    double Depth = 0;
    TAbstractCncTool* T = nullptr;
    bool Done = false;
    bool Skip = false;
    int strana = 0;
    int Kompenzacija = 0;
    TAnglePila AnglePila;
    bool IsTested = false;
    // A cut with no tool.
    static TNcPila Create(Vec3f aCutStart, Vec3f aCutEnd, double aDepth, int aStrana, int aKompenzacija,
                          const TAnglePila& aAnglePila);
};

// A rectangular pocket (X, Y, Z, size, corner radius, angle) or a shaped one.
struct TNcPocket {
    TAbstractCncTool* T = nullptr;
    std::string RequestedToolName;
    bool Done = false;
    bool Skip = false;
    double Overlap = 0; // step-over, percent of the tool diameter
    int strana = 0;
    double Depth = 0;
    int Korak = 0; // depth passes; 0 counts as 1
    double X = 0, Y = 0, Z = 0;
    double Length = 0, Width = 0;
    double CornerRadius = 0;
    double Angle = 0;
    std::optional<TAffineVectorList> Shape; // the closed outline of a shaped pocket
    bool IsTested = false;
    bool CutThrough = false; // only the contour is milled
};

using PncDrill = TncDrill*;
using PNcPila = TNcPila*;
using TDrillArray = std::vector<TncDrill>;
using PDrillArray = TDrillArray*;
using TNcCurveArray = std::vector<TncCurve>;
using TNcPilaArray = std::vector<TNcPila>;
using TNcPocketArray = std::vector<TNcPocket>;
using TAffineListArray = std::vector<TAffineVectorList>;
// Depths of the passes of one tool.
using TSingleList = std::vector<float>;

enum TOptimizationType : std::uint8_t { otDontCare, otToolNumber };

// The direction a drill must point in for a drilling on a face: toZminus for the
// main faces, toYminus, toYplus, toXplus, toXminus for faces 2 to 5; any other face
// takes a drill of any direction.
TToolOrientation FaceDrillDirection(int face);

class TNcCollector {
public:
    // aOwner is the object that made the collector (a writer, or a collector for a
    // generator); it is never freed here. The collector starts with its own empty
    // tool list.
    TNcCollector(void* aOwner, const std::string& afileName);
    virtual ~TNcCollector();
    TNcCollector(const TNcCollector&) = delete;
    TNcCollector& operator=(const TNcCollector&) = delete;

    // --- virtual slots, in order ---
    // Depths of the passes of tool T down to Z (positive): m, 2m, … and Z itself last,
    // with m its largest depth per pass; Z alone when m is at most 0.01 or reaches Z.
    virtual TSingleList GetDepthSteps(const TAbstractCncTool* T, float Z);
    // Checks each operation once for a usable tool, adding error lines; false while
    // errors wait in the list or a checked operation still lacks a tool.
    virtual bool ToolCheck();

    bool FileStarted() const { return fFileStarted; }
    void SetFileStarted(bool value) { fFileStarted = value; }
    // Loads the current tool list from the file when it exists; otherwise nothing.
    void SetToolFileName(const std::string& value);
    TCncAlatList* ToolList() const { return fToolList; }
    // Frees the list the collector owns, then uses value without owning it.
    void SetToolList(TCncAlatList* value);
    void* Owner() const { return fOwner; }
    const std::string& FileName() const { return ffileName; }
    void SetFileName(const std::string& value) { ffileName = value; }
    StringList& ErrorList() { return ferrorList; }
    TDrillArray& DrillList() { return fDrillList; }
    TNcCurveArray& CurveList() { return fCurveList; }
    TNcPilaArray& PilaList() { return fPilaList; }
    TNcPocketArray& PocketList() { return fPocketList; }
    bool UseAnyDirrection() const { return fUseAnyDirrection; }
    void SetUseAnyDirrection(bool value) { fUseAnyDirrection = value; }

    // Empties the four arrays with their point lists.
    void ClearLists();
    // Moves all operations of aCollector behind this one's, array by array, and
    // leaves aCollector's arrays empty.
    void AssignCollector(TNcCollector& aCollector);

    // --- feeders: each appends one operation ---
    // A copy with its drill looked up; the reference lives until the next drilling.
    PncDrill DrillAdd(const TncDrill& ancDrill);
    void AddDrill(float X, float Y, float Depth, double Z, double Dia, int aprolaz, int aStrana);
    void AddDrill(Vec3f V, double Z, double Dia, int aprolaz, int aStrana);
    void AddAngleDrill(float X, float Y, float Depth, double Z, double Dia, int aprolaz, int aStrana,
                       const TAngleData& aAngleData);
    // The collector owns the path from here on.
    void AddMill(TAffineVectorList aList, TAbstractCncTool* aTool, int strana, TLeadInType LeadInType,
                 TFileWorker* aMillInfo);
    void AddMill(TAffineVectorList aList, int AtoolNumber, int strana, TLeadInType LeadInType, TFileWorker* aMillInfo);
    void AddMill(TAffineVectorList aList, bool aisSnake, TAbstractCncTool* aTool, const std::string& aToolName,
                 int strana, TLeadInType LeadInType, TFileWorker* aMillInfo);
    // The tool and lead-in of the curve's milling set-up when it names a tool.
    void AddMill(TAffineVectorList aList, const TBaseCurve* abrr, bool aisSnake, int strana, TFileWorker* aMillInfo);
    // A copy; the saw of that number is kept only when its axis fits the cut.
    PNcPila PilaAdd(const TNcPila& aNcPila, int aToolNumber);
    void AddAnglePila(Vec3f astart, Vec3f aend, double adepth, int aToolNumber, int aStrana, int aKompenzacija,
                      const TAnglePila& aAnglePila);
    void AddPila(Vec3f astart, Vec3f aend, double adepth, int aToolNumber, int aStrana, int aKompenzacija);
    // The tool is kept when it is a saw, whatever its axis.
    void AddPila(Vec3f astart, Vec3f aend, double adepth, TAbstractCncTool* aTool, int aStrana, int aKompenzacija);
    // The tool is kept when it is a milling tool.
    void AddSqurePocket(double X, double Y, double Z, double depth, int strana, double ALength, double Width,
                        double CornerRadius, double Angle, double Overlap, TAbstractCncTool* Tool, bool aCutThrough);
    void AddSqurePocket(double X, double Y, double Z, double depth, int strana, double ALength, double Width,
                        double CornerRadius, double Angle, double Overlap, int Tool, bool aCutThrough);
    void AddShapePocket(TAffineVectorList List, double depth, int strana, double Overlap, int Korak, int Tool,
                        bool aCutThrough);
    void AddShapePocket(TAffineVectorList List, double depth, int strana, double Overlap, int Korak,
                        const std::string& Tool, bool aCutThrough);

    // --- queries ---
    // True when every drilling is done (or skipped, when CountSkippedAsDone).
    bool IsAllDrillDone(bool CountSkippedAsDone) const;
    // With errors waiting: "-" and aText, the errors and an empty line go to aList and
    // the errors are cleared. Without errors nothing happens.
    void AssignErroList(const std::string& aText, StringList& aList);
    // By face, then diameter, then pass type.
    void SortDrillByTool();

protected:
    // The drill of a drilling from the current list, or none.
    TAbstractCncTool* LookUpDrill(const TncDrill& drill) const;
    // The saw of that number when its axis fits the cut, which it then makes exactly
    // axis-parallel; else none.
    TAbstractCncTool* FittingSaw(int aToolNumber, TNcPila& cut) const;
    TAbstractCncTool* ToolByNumber(int number) const;

private:
    void AddPocket(TNcPocket pocket, TAbstractCncTool* tool);

    bool fFileStarted = false;
    StringList ferrorList;
    void* fOwner = nullptr;
    std::string ffileName;
    std::unique_ptr<TCncAlatList> fOwnedToolList;
    TCncAlatList* fToolList = nullptr;
    TDrillArray fDrillList;
    TNcCurveArray fCurveList;
    TNcPilaArray fPilaList;
    TNcPocketArray fPocketList;
    bool fUseAnyDirrection = true;
};

// A collector class: makes a collector of that class for an owner and a file name.
using TNcCollectorClass = std::unique_ptr<TNcCollector> (*)(void* aOwner, const std::string& afileName);
template <class Collector>
constexpr TNcCollectorClass CollectorClassOf = [](void* aOwner, const std::string& afileName) {
    return std::unique_ptr<TNcCollector>(std::make_unique<Collector>(aOwner, afileName));
};

} // namespace kastro
