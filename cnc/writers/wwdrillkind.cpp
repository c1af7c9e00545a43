/*
 * Fetches the drill kind for an index through PassTypeBM; a failed lookup does not stop the
 * caller, since it only adds an entry to the collector's error list.
 */
#include "cnc/writers/wwdrillkind.h"

#include "cnc/nccollector.h"
#include "cnc/numberforms.h"
#include "cnc/writers/mprblocks.h"

namespace kastro {

std::string CollectorDrillKind(TNcCollector& nc, const TncDrill& drill, int kind)
{
    std::string bm;
    if (!PassTypeBM(kind, bm))
        nc.ErrorList().Add("Drilling X " + G6(drill.V.x) + " Y " + G6(drill.V.y) + " face " +
                           std::to_string(drill.Strana) + ": pass type " + std::to_string(drill.TipProlaza) +
                           " has no drill kind (BM)");
    return bm;
}

} // namespace kastro
