#pragma once
// What helpers below the model ask of the open project: its walls, its work-order
// number and its top elements. The element holder of the open project window
// registers itself here; without a project the walls have angle 0 and an empty
// prefix, the work-order number is empty and there are no elements.

#include <string>
#include <vector>

namespace kastro {

class TElement;

class IProjectInfo {
public:
    virtual ~IProjectInfo() = default;
    // Angle in degrees of the wall with that index or wall code (10000 and up).
    virtual double WallAngle(int wall) const = 0;
    // Prefix text of the wall with that index or wall code.
    virtual std::string WallPrefix(int wall) const = 0;
    virtual std::string WorkOrderNumber() const = 0;
    virtual std::vector<TElement*> TopElements() const = 0;
};

// The holder registers itself when it becomes the current project and clears the
// registration (nullptr) before it goes away. Main thread only.
void SetCurrentProjectInfo(IProjectInfo* project);
IProjectInfo* CurrentProjectInfo();

double ProjectWallAngle(int wall);
std::string GetWallPrefix(int wall);
std::string ProjectWorkOrderNumber();
std::vector<TElement*> ProjectTopElements();

} // namespace kastro
