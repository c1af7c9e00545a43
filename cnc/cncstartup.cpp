/*
 * Brings up the shared CNC objects in a fixed order and frees the log before the job record, the
 * reverse of their creation.
 */
#include "cnc/cncstartup.h"

#include "cnc/cncclasslist.h"
#include "cnc/cncmake.h"
#include "cnc/nclog.h"

namespace kastro {

void StartCnc()
{
    InitCncClassList();
    RegisterCollectorWriters();
    CreateCncJobRecord();
    CreateNcLogSession();
}

void FinishCnc()
{
    FreeNcLogSession();
    FreeCncJobRecord();
}

} // namespace kastro
