/*
 * Helps woodWOP writers settle the machine table, write contours and holes by Build, and save the
 * result. The functions keep no state of their own: they read and set fields of the writer passed
 * in. The table has to be chosen before its number can go into the program name, while the file
 * name is built from plain arguments.
 */
#include "cnc/writers/woodwoptable.h"

#include "cnc/predlozak.h"
#include "cnc/nclog.h"
#include "cnc/programnames.h"
#include "cnc/programtext.h"
#include "cnc/writers/mprtext.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "model/boardprogram.h"
#include "model/daska.h"
#include "model/tockesystem.h"

namespace kastro {
namespace {

// Relies on the name ending with its extension, since only the length is cut off.
std::string WithoutExtension(const TFileNameParts& parts)
{
    return parts.name.substr(0, parts.name.size() - parts.ext.size());
}

} // namespace

int ChooseWoodWopTable(TCcnPredlozak& w, const TWoodWopMarkers& markers)
{
    Tdaska& board = w.Daska();
    const TGrupaList* groups = FindListaRupa(board);
    const int count = groups ? groups->GetCount() : 0;
    if (count == 0 && !board.TockeIRupe().HaveCNCCurve()) {
        w.MasterStol = 0;
        return 0;
    }
    // The search stops at the first group on face 1. With groups on faces 0 and 4 only, the last
    // one gives 4, which becomes main face 0.
    int face = -1;
    for (int g = 0; g < count && face < 0; ++g)
        if (groups->GetGrupa(g)->Plane() == 1)
            face = 1;
    if (face < 0)
        face = count > 0 ? groups->GetGrupa(count - 1)->Plane() : 1;
    w.MasterPlane = face > 1 ? 0 : face;
    w.MasterStol = markers.FaceMark(w.MasterPlane) == MirrorMark ? 2 : 1;
    return w.MasterPlane;
}

bool WriteByBuild(TCcnPredlozak& w, const std::function<void()>& contours, const std::function<void()>& holes)
{
    const bool hasCurves = w.Daska().TockeIRupe().HaveCNCCurve(), hasHoles = w.ImaRupe();
    // A Build other than 0, 1 or 2 counts as having something, so the result is true although
    // neither callback runs.
    const bool nothing = w.Build == 0 ? !hasCurves : w.Build == 1 ? !hasHoles : w.Build == 2 && !hasCurves && !hasHoles;
    if (nothing)
        return false;
    if (w.Build == 0 || w.Build == 2)
        contours();
    if (w.Build == 1 || w.Build == 2)
        holes();
    return true;
}

bool SaveWoodWopProgram(TCcnPredlozak& w, const std::string& fileName)
{
    std::string error;
    if (SaveProgramText(fileName, w.Data.Lines(), &error))
        return true;
    LogBoardErrors(*w.OrgDaska(), {error.empty() ? "Cannot write " + fileName : error});
    return false;
}

void PutTableIntoProgramName(TCcnPredlozak& w, int masterStol)
{
    Tdaska& copy = w.Daska();
    if (w.KeepName && !BProgram(copy, 0).empty())
        return;
    std::string name = GetCleanProgram(copy, 0);
    if (name.empty())
        name = WithoutExtension(SplitProgramFileName(w.Filename()));
    const std::string table = std::to_string(masterStol);
    // With name A12 and table 2 this gives A122 for Barpos 1, otherwise 2A12.
    SetProgram(*w.OrgDaska(), 0, w.Barpos == 1 ? name + table : table + name);
    SetProgram(copy, 0, BProgram(*w.OrgDaska(), 0));
}

std::string TableProgramFileName(const std::string& fileName, bool trimTable, int barpos, const std::string& suffix)
{
    const TFileNameParts parts = SplitProgramFileName(fileName);
    std::string stem = WithoutExtension(parts);
    // The empty check matters because pop_back on an empty string is undefined.
    if (trimTable && !stem.empty()) {
        if (barpos == 0)
            stem.erase(0, 1);
        else if (barpos == 1)
            stem.pop_back();
    }
    return parts.folder + stem + suffix + parts.ext;
}

} // namespace kastro
