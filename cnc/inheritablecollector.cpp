/*
 * Turns the collected operations into program text and saves it. MakeProgram checks the tools and
 * then runs the single-part or the nesting step, which fills fData; SaveToFile writes that text
 * out. SaveBoardProgram wraps the save for one board, passes on the errors and empties the
 * collector, so the text has to be made before it is called.
 */
#include "cnc/inheritablecollector.h"

#include "cnc/nclog.h"
#include "cnc/programtext.h"
#include "model/daska.h"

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

bool TBasicInheritableCollector::SaveBoardProgram(const std::string& fileName, const Tdaska& board,
                                                  TErrorLogStep logStep, std::string& error)
{
    const auto logErrors = [&] {
        // Without a log session the errors stay in the collector, since AssignErroList is what
        // takes them out.
        if (NcLogSession())
            AssignErroList(board.getNamePath("/", 0), *NcLogSession());
    };
    SetFileName(fileName);
    if (logStep == TErrorLogStep::BeforeSave)
        logErrors();
    bool saved = false;
    try {
        saved = SaveToFile();
        if (!saved)
            error = fileName + "empty"; // as the collector's error list says
    } catch (const TProgramSaveError& e) {
        // A program that cannot be written must not pass for written.
        error = e.what();
        LogBoardErrors(board, {error});
    }
    if (logStep == TErrorLogStep::AfterSave)
        logErrors();
    // Also reached after a failed write, because TProgramSaveError is caught above; any other
    // exception leaves the collector filled.
    ClearAll();
    return saved;
}

} // namespace kastro
