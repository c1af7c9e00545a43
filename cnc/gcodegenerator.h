#pragma once
// The G-code program of one board, written from the NC model of a collector as ISO
// lines: drillings (in a short tour), saw cuts, pockets (cleared ring by ring) and
// milling paths (entered by a zig-zag ramp), in that order. The collector's heights
// are relative to the part's top face; every Z written is a machine height that
// never lies below SAFEZDOWN. A generator lives for one program.

#include "cnc/nccollector.h"
#include "foundation/numformat.h"

#include <array>
#include <string>
#include <vector>

namespace kastro {

// Per tool type (drill, mill, saw), a dwell written after the spindle starts or stops.
using TSspeedTime = std::array<int, 3>;

struct TPartRecord {
    TSspeedTime TSU{};
    TSspeedTime TSD{};
    float LeadInAngle = 0;
    double safeZUP = 0;   // safe height above the top face
    double SAFEZDOWN = 0; // lowest machine Z ever written
    TOptimizationType OptimizationType = otDontCare;
    float Thickness = 0;
    float Xsize = 0, Ysize = 0;
    std::string PartName;
};

class TNC_Gcode_FileGenerator {
public:
    // The collector is not owned; the part data is copied.
    TNC_Gcode_FileGenerator(TNcCollector* acollector, const TPartRecord& aPartRecord);
    virtual ~TNC_Gcode_FileGenerator() = default;
    TNC_Gcode_FileGenerator(const TNC_Gcode_FileGenerator&) = delete;
    TNC_Gcode_FileGenerator& operator=(const TNC_Gcode_FileGenerator&) = delete;

    // --- virtual slots, in order ---
    // Program start with the tool made current.
    virtual void StartProgram(TAbstractCncTool* tool);
    // A tool change; speed 0 takes the tool's RotationSpeed.
    virtual void ChangeTool(TAbstractCncTool* tool, int speed);
    virtual void EndProgram();

    // Appends all program lines; nothing for no list.
    void DataAssign(StringList* alist) const;
    // The machine Z of a height relative to the top face: Thickness + z, never below SAFEZDOWN.
    double SetRealZ(float z) const;
    // Pass heights (relative, negative downwards) down to Z, never below the lowest
    // allowed height: -m, -2m, ... and the target last, with m the tool's depth per pass.
    virtual TSingleList GetDepthSteps(const TAbstractCncTool* T, float Z);
    // The points of a pecking drilling from pStart to pEnd along pDirrection, m apart
    // and the end last; empty when one pass reaches the end.
    TAffineVectorList GetVectorDepthSteps(const TAbstractCncTool* T, Vec3f pStart, Vec3f pEnd, Vec3f pDirrection) const;

    bool FileStarted() const { return fFileStarted; }
    void SetFileStarted(bool value) { fFileStarted = value; }
    StringList& DataList() { return fDataList; }
    const StringList& DataList() const { return fDataList; }
    int CurrentSpeed() const { return fCurrentSpeed; }
    void SetCurrentSpeed(int value) { fCurrentSpeed = value; }
    TAbstractCncTool* CurrentTool() const { return fCurrentTool; }
    // Without a tool change: scripts keep their own track of the tool.
    void SetCurrentTool(TAbstractCncTool* tool) { fCurrentTool = tool; }
    TNcCollector* Collector() const { return fcollector; }
    TPartRecord& PartRecord() { return fPartRecord; }
    const TPartRecord& PartRecord() const { return fPartRecord; }

protected:
    // The machine height written for a model height.
    virtual double MachineZ(float z) const { return SetRealZ(z); }
    // The height every retract goes to.
    virtual double SafeHeight() const { return SetRealZ(float(fPartRecord.safeZUP)); }

    void Line(const std::string& format, const std::vector<FormatArg>& args = {});
    void RapidAbove(float x, float y);
    void Retract();
    // Feed 0 takes the current tool's DesSpeed.
    void Plunge(float z, double feed);
    // Without feed when feed is 0.
    void StraightCut(float x, float y, double feed);
    void Move3(Vec3f p, double feed);
    void MakeCurrent(TAbstractCncTool* tool, int speed);

private:
    bool fFileStarted = false;
    StringList fDataList;
    int fCurrentSpeed = 0;
    TAbstractCncTool* fCurrentTool = nullptr;
    TNcCollector* fcollector = nullptr;
    TPartRecord fPartRecord;
};

class TNcGcodeGenerator : public TNC_Gcode_FileGenerator {
public:
    using TNC_Gcode_FileGenerator::TNC_Gcode_FileGenerator;

    // Writes the whole program; an error while writing is shown and ends it, the
    // lines written so far stay. The result carries no information.
    virtual bool Make();

protected:
    // Sorts the drillings by face and size, then orders them in a short tour (an
    // error of the tour leaves the sorted order).
    void OrderDrillings();
    // Drillings, saw cuts, pockets, paths and the program end.
    void WriteOperations();
    // A tool change when the tool differs from the current one.
    void UseTool(TAbstractCncTool* tool);

    virtual void WriteDrill(const TncDrill& drill);
    void WriteSawCut(const TNcPila& cut);
    void WritePocket(const TNcPocket& pocket);
    void WriteMill(const TAffineVectorList& path, TLeadInType leadIn, TAbstractCncTool* T);
    // The height of pocket pass j of k down to the pocket's depth.
    virtual float PocketPassHeight(double depth, int j, int k) const { return float(j * depth / k); }
};

// The ISAC NEST control: its own program start, tool change and end, no dwells.
class TISACNESTGcodeGenerator : public TNcGcodeGenerator {
public:
    using TNcGcodeGenerator::TNcGcodeGenerator;
    void StartProgram(TAbstractCncTool* tool) override;
    void ChangeTool(TAbstractCncTool* tool, int speed) override;
    void EndProgram() override;
};

} // namespace kastro
