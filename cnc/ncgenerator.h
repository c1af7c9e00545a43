#pragma once
// A collector and a G-code writer in one: the direct InfoTec writer feeds a board's
// operations into it with machine heights, and Make checks the tools, orders the
// drillings, writes the program with the same line templates as the collector-driven
// generator and saves it. Heights are written as they are; every drilling is vertical.

#include "cnc/gcodegenerator.h"
#include "cnc/nccollector.h"

#include <string>

namespace kastro {

// Mirrors every operation about the plane coordinate = Dimenzija / 2 of the axis
// (0 X, 1 Y): drillings, both ends of saw cuts, path points and pocket outlines;
// paths that are not snake paths are then reversed.
void MirrorNcModel(TNcCollector& nc, int axis, double Dimenzija);

class TAbstractNcGenerator : public TNcCollector {
public:
    TAbstractNcGenerator(void* aOwner, const std::string& afileName);

    // --- virtual slot after those of the NC model ---
    virtual void Mirror(int axis, double Dimenzija) = 0;

    TSspeedTime TSU{}; // per tool type, the dwell after the spindle starts
    TSspeedTime TSD{}; // and after it stops
    float LeadInAngle = 45;
    double SafeZUP = 0;  // safe machine height
    float Thickness = 0; // the machine height of the top face
    TOptimizationType OptimizationType = otDontCare;
    int CurrentSpeed = 0;
    TAbstractCncTool* CurrentTool = nullptr;
    StringList DataList;
};

class TNcGenerator : public TAbstractNcGenerator {
public:
    TNcGenerator(void* aOwner, const std::string& afileName);

    // Machine heights from the top face down to Z: Thickness - m, Thickness - 2m, ...
    // and Z last; Z alone when m is at most 0.01 or reaches Z.
    TSingleList GetDepthSteps(const TAbstractCncTool* T, float Z) override;
    // False (nothing written or saved) when the tool check fails; a failure while
    // writing or saving is shown to the user.
    bool Make();
    void Mirror(int axis, double Dimenzija) override;

    void AddCenterPoint(Vec3f V) { FCentralPosition.push_back(V); }
    // One line "G0 X.. Y.." per centre point (at most two decimals); nothing without points.
    void SaveCenterPoint(const std::string& fn) const;

private:
    TAffineVectorList FCentralPosition;
};

} // namespace kastro
