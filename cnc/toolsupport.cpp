/*
 * Looks up tools in a table that is either borrowed or loaded on first use, and turns a saw cut
 * into tool passes. DOKompenzacijaPile picks the blade or mill, moves the cut's ends onto the
 * first pass and returns the sideways moves for the rest, in the form AppendBackAndForthPasses
 * takes to extend a path.
 */
#include "cnc/toolsupport.h"

#include "cnc/cncalatlist.h"
#include "cnc/cncclass.h"
#include "foundation/defaultdata.h"
#include "foundation/paths.h"
#include "foundation/textcase.h"
#include "joints/holegroup.h"
#include "joints/rasporedkinds.h"
#include "model/basecurve.h"
#include "model/cncmillinfo.h"

#include <filesystem>

namespace kastro {

TToolSupport::TToolSupport(Tdaska& Ad, TCncMake* Acnc) : TGeneralCNC(Ad, Acnc)
{
    FpocniPrije = 0;
}

TToolSupport::~TToolSupport() = default;

const TCnCClass& TToolSupport::CncClass() const
{
    return kastro::CncClass("TToolSupport");
}

TCncAlatList& TToolSupport::GetToolTable()
{
    if (!fToolTable) {
        fOwnTable = std::make_unique<TCncAlatList>();
        fToolTable = fOwnTable.get();
        if (!ToolFileName.empty()) {
            const std::string path = FindPathNoCase(GetToolFolder(), ToolFileName);
            if (std::filesystem::is_regular_file(path))
                fOwnTable->LoadFromFile(path);
        }
    }
    return *fToolTable;
}

// The table passed in is not owned and must outlive its use here. After null, GetToolTable makes
// its own table again on the next call.
void TToolSupport::SetToolTable(TCncAlatList* table)
{
    fToolTable = table;
    if (table != fOwnTable.get())
        fOwnTable.reset();
}

double TToolSupport::getToolDiameter(const TBaseCurve& Tr)
{
    if (Nesting && ProgramDefaults.defCNC.NestingToolOnly)
        return NestingSirinaGlodala;
    const std::string& tool = Tr.MillSettings().Tool;
    if (tool.empty())
        return 0;
    const TAbstractCncTool* found = GetToolTable().getAlatPoImenu(TrimBlanks(tool));
    return found ? found->DIAMeter() : 0;
}

// The ends are changed in place. An empty result means a single pass or no usable tool; atool is
// null when none was found.
TAffineVectorList TToolSupport::DOKompenzacijaPile(Vec3f& vStart, Vec3f& Vend, TAbstractCncTool*& atool,
                                                   TrasporedPila& pila)
{
    double w = 0;
    atool = nullptr;
    if (pila.fConvertToMiling == 1) {
        atool = GetToolTable().getPoBrojuAlata(pila.fMilingTool);
        if (atool) {
            w = atool->DIAMeter();
            ShortenSegment(vStart, Vend, float(w / 2));
        }
    } else {
        const bool alongY = std::abs(double(vStart.x) - Vend.x) < 1E-40;
        TCncToolSaw* saw = GetToolTable().GetPilaTool(alongY ? 1 : 0);
        atool = saw;
        if (saw) {
            w = saw->Thickness();
            float runOut = 0;
            if (pila.Mode() == 1)
                runOut = BladeRunOut(saw->DIAMeter() / 2, pila.GetByIndex(5));
            else if (pila.Mode() == 2)
                runOut = FpocniPrije;
            ShortenSegment(vStart, Vend, runOut);
        }
    }
    if (!atool || w <= 0)
        return {};
    const Vec3f normal{pila.Fnormala[0], pila.Fnormala[1], pila.Fnormala[2]};
    const int side = pila.Strana();
    const double S = pila.GetByIndex(4);
    const auto shift = [&](double q) {
        vStart = vStart + normal * float(q);
        Vend = Vend + normal * float(q);
    };
    if (pila.Fautomatic || S - w < 1E-40) {
        shift(side == 1 ? w / 2 : side == 2 ? -w / 2 : 0);
        return {};
    }
    shift(side == 0 ? -S / 2 + w / 2 : side == 1 ? w / 2 : -w / 2);
    // A step of 0 percent would keep the loop below from ending, so 1 or less is stored in the cut
    // as 100.
    if (pila.GetByIndex(6) <= 1)
        pila.SetFormulaText(6, "100");
    const double step = pila.GetByIndex(6) * w / 100;
    const double k = side == 2 ? -1 : 1;
    TAffineVectorList passes;
    // Width 10 with a tool 4 wide at 100 percent gives a move of 4 and then the remaining 2, so
    // the last pass ends exactly on the far edge.
    double covered = w;
    for (; covered + step < S; covered += step)
        passes.push_back(normal * float(step * k));
    passes.push_back(normal * float(k * (S - covered)));
    return passes;
}

// The path should already hold the first pass, which is not added here. From X 0 to 100 with moves
// of 4 and 2 in Y, this adds (100,4), (0,4), (0,6), (100,6).
void AppendBackAndForthPasses(TAffineVectorList& path, Vec3f start, Vec3f end, const TAffineVectorList& moves)
{
    for (const Vec3f& move : moves) {
        std::swap(start, end);
        start = start + move;
        end = end + move;
        path.push_back(start);
        path.push_back(end);
    }
}

} // namespace kastro
