#pragma once
// The Xilog program text made from a board face's NC model: the header and extra
// lines, the milled paths, the pocket passes, the saw lines from the writer's saw
// templates, the holes (those near the far end after the laser block when the
// writer asks for it) and the program's end. Every setting is the owner writer's.
// TCyflexCollector writes the Cyflex header, face codes and path compensation.

#include "cnc/inheritablecollector.h"

#include <string>

namespace kastro {

class TStupidXilogCNC;

class TXilogCollector : public TBasicInheritableCollector {
public:
    TXilogCollector(void* aOwner, const std::string& afileName);

    // Header once per program, then paths, pockets, saw cuts, holes and the end.
    void MakeSinglePartProgram() override;
    // Header once, then holes, saw cuts, pockets, paths and the end.
    void MakeNestingProgram() override;

    // --- own virtual slots, in order ---
    virtual void WriteHeader(int tableIndex);
    virtual void WriteSaw(TNcPila& cut);
    virtual std::string CurveCompensation(const TncCurve& curve) const;
    virtual std::string SawCompensation(const TNcPila& cut) const;
    virtual std::string FaceCode(int face) const;

    void WriteEnd();
    void WriteCurves();
    // Nothing for a path without a tool, done or skipped.
    void WriteCurve(const TncCurve& curve);
    void WritePockets();
    // The step-over paths, once per depth pass.
    void WritePocket(TNcPocket& pocket);
    void WriteSaws();
    std::string FillSawMacro(const std::string& pattern, const TNcPila& cut) const;
    // Pass 0 every hole but the laser block's, then the block and its holes.
    void WriteDrills();
    void WriteDrill(TncDrill& drill, int pass);

    TStupidXilogCNC& Writer() const;

protected:
    // The header line and the extra lines after it.
    void AddHeader(int tableIndex, bool withBoxFields);

private:
    void WriteProgram(bool nesting);
};

class TCyflexCollector : public TXilogCollector {
public:
    using TXilogCollector::TXilogCollector;
    // Without the BX, BY and BZ fields.
    void WriteHeader(int tableIndex) override;
    std::string CurveCompensation(const TncCurve& curve) const override;
    std::string FaceCode(int face) const override;
};

} // namespace kastro
