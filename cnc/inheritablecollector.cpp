#include "cnc/inheritablecollector.h"

#include "cnc/programtext.h"

namespace kastro {

TBasicInheritableCollector::TBasicInheritableCollector(void* aOwner, const std::string& afileName)
    : TNcCollector(aOwner, afileName)
{
}

void TBasicInheritableCollector::ClearOperations()
{
    ClearLists();
}

void TBasicInheritableCollector::ClearAll()
{
    ClearLists();
    SetFileStarted(false);
    fData.Clear();
}

void TBasicInheritableCollector::MakeProgram()
{
    fToolingError = !ToolCheck();
    if (fIsNesting)
        MakeNestingProgram();
    else
        MakeSinglePartProgram();
}

bool TBasicInheritableCollector::SaveToFile()
{
    if (FileName().empty())
        return false;
    if (fData.Empty()) {
        ErrorList().Add(FileName() + "empty");
        return false;
    }
    std::string error;
    if (!SaveProgramText(FileName(), fData.Lines(), &error))
        throw TProgramSaveError(error);
    return true;
}

} // namespace kastro
