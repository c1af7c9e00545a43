/*
 * Keeps one global, non-owning pointer to the open project and forwards the wall, work-order and
 * element queries to it, or returns a neutral value while it is null, so those callers need no
 * check.
 */
#include "foundation/projectinfo.h"

namespace kastro {

namespace {
IProjectInfo* currentProject = nullptr;
}

void SetCurrentProjectInfo(IProjectInfo* project)
{
    currentProject = project;
}

IProjectInfo* CurrentProjectInfo()
{
    return currentProject;
}

double ProjectWallAngle(int wall)
{
    return currentProject ? currentProject->WallAngle(wall) : 0.0;
}

std::string GetWallPrefix(int wall)
{
    return currentProject ? currentProject->WallPrefix(wall) : std::string();
}

std::string ProjectWorkOrderNumber()
{
    return currentProject ? currentProject->WorkOrderNumber() : std::string();
}

std::vector<TElement*> ProjectTopElements()
{
    return currentProject ? currentProject->TopElements() : std::vector<TElement*>();
}

} // namespace kastro
