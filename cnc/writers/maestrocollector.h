#pragma once
// The Maestro script made from a board face's NC model: the header with the
// machining parameters and the workpiece, then per path a polyline and its routing,
// pocket passes as paths, saw cuts as slots and holes as drillings in the workplane
// of their face; holes near the zero end follow the probing line when the writer
// asks for it. Every setting is the owner writer's.

#include "cnc/inheritablecollector.h"

#include <string>
#include <vector>

namespace kastro {

class TMaestroCNC;

class TMaestroCollector : public TBasicInheritableCollector {
public:
    TMaestroCollector(void* aOwner, const std::string& afileName);

    // Header once per script, then paths, pockets, saw cuts and holes.
    void MakeSinglePartProgram() override;
    // Header once, then holes, saw cuts, pockets and paths.
    void MakeNestingProgram() override;

    // --- own virtual slots, in order ---
    virtual void WriteSaw(TNcPila& cut, int index);
    virtual std::string WorkplaneName(int face) const;

    void WriteHeader(int tableIndex);
    void WriteCurves();
    void WriteCurve(const TncCurve& curve);
    void WritePockets();
    void WritePocket(TNcPocket& pocket);
    void WriteSaws();
    void WriteDrills();
    void WriteDrill(TncDrill& drill, int number);
    void WriteLaserDrills(int firstNumber);
    void AddLaserDrill(TncDrill& drill);

    TMaestroCNC& Writer() const;

private:
    void WriteProgram(bool nesting);

    int fWorkCount = 0;
    std::vector<std::size_t> fLaserList; // indexes into the drillings
};

class TMaestroCyflexCollector : public TMaestroCollector {
public:
    using TMaestroCollector::TMaestroCollector;
};

} // namespace kastro
