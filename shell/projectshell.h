#pragma once
// What the main window's start and link routines need of the project side: the
// project commands, the project window and the element holder. The main window and
// project window fill these in; until then there is no project to act on.

#include <string>

namespace kastro {

class TElementHolder;

// The one open project window.
class IProjectWindow {
public:
    virtual ~IProjectWindow() = default;
    // Reads a project file into the window's scene; throws std::exception with the
    // reason when the file cannot be read. (Element files go through the element
    // reader into the window's holder.)
    virtual void LoadProjectFile(const std::string& fileName) = 0;
    virtual void UpdateAfterLoad() = 0;
    virtual void SetFileName(const std::string& fileName) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void RedrawAll() = 0;
    // The window's project: its elements, selection, walls and undo.
    virtual TElementHolder* Holder() = 0;
};

class IProjectCommands {
public:
    virtual ~IProjectCommands() = default;
    // Switches the commands that need a project on or off.
    virtual void SetProjectCommandsEnabled(bool enabled) = 0;
    virtual void NewProject() = 0;
    // The open dialog and loading what was chosen.
    virtual void LoadProject() = 0;
    // A new, empty project window; nullptr when the open one cannot be closed.
    virtual IProjectWindow* NewProjectWindow() = 0;
    // The open project window, nullptr when none.
    virtual IProjectWindow* ActiveProjectWindow() = 0;
    virtual void RefreshRoomPanel() = 0;
};

} // namespace kastro
