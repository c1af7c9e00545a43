#include "cnc/cncstartup.h"

#include "cnc/cncclasslist.h"
#include "cnc/cncmake.h"

namespace kastro {

void StartCnc()
{
    InitCncClassList();
    RegisterCollectorWriters();
    CreateCncJobRecord();
}

void FinishCnc()
{
    FreeCncJobRecord();
}

} // namespace kastro
