#pragma once
// The direct writers that keep a tool table: the streamed tool list named by the
// writer's tool file, curve tool diameters from it, and the saw compensation that
// shortens a saw cut and spreads a slot wider than the blade over several passes.

#include "cnc/generalcnc.h"

#include <memory>
#include <string>

namespace kastro {

class TAbstractCncTool;
class TCncAlatList;
class TrasporedPila;

class TToolSupport : public TGeneralCNC {
public:
    TToolSupport(Tdaska& Ad, TCncMake* Acnc);
    ~TToolSupport() override;
    const TCnCClass& CncClass() const override;

    // Made on first use: empty, then loaded from the Tool folder's ToolFileName when
    // that file exists.
    virtual TCncAlatList& GetToolTable();
    // A table another owner keeps (none makes the writer load its own again).
    void SetToolTable(TCncAlatList* table);

    // The nesting tool's width when all curves take it; otherwise the diameter of the
    // table's tool the curve names, 0 without one.
    double getToolDiameter(const TBaseCurve& Tr) override;

    // Shortens the saw cut for its blade or mill (atool gets that tool), shifts it to
    // its first pass and gives the moves from each pass to the next along the cut's
    // normal; empty for a single pass. A layout with an overlap of 1 % or less gets
    // "100" on the board copy first.
    TAffineVectorList DOKompenzacijaPile(Vec3f& vStart, Vec3f& Vend, TAbstractCncTool*& atool, TrasporedPila& pila);

    std::string ToolFileName;

private:
    std::unique_ptr<TCncAlatList> fOwnTable;
    TCncAlatList* fToolTable = nullptr;
};

// Appends the further passes of a saw cut milled back and forth: for each move that
// DOKompenzacijaPile gives, the cut shifted by it and run the other way.
void AppendBackAndForthPasses(TAffineVectorList& path, Vec3f start, Vec3f end, const TAffineVectorList& moves);

} // namespace kastro
