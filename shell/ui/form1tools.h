#pragma once
// The tool windows of the main window that other subsystems build: the wall panel and
// the wall list of the side panel, the collision window, the view manager and the
// camera toolbar in the control bar, and the visibility tool. Each subsystem registers a maker at start-up; the main window makes
// its tools once when it is created and goes on without a tool nobody registered.

#include "drafting/ui/wallpanels.h"

#include <functional>
#include <memory>

class QWidget;

namespace kastro {

class TElementHolder;

// The collision switches, docked in the main window's control bar.
class ICollisionWindow {
public:
    virtual ~ICollisionWindow() = default;
    virtual QWidget* Widget() = 0;
    // The language changed.
    virtual void DoTranslate() = 0;
    std::function<void()> FonChange;
};

// Shows and hides elements of a project; its show/hide toolbar lives under the tree.
class IVisibilityTool {
public:
    virtual ~IVisibilityTool() = default;
    virtual QWidget* ShowHideToolbar() = 0;
    // None: the tool has no project.
    virtual void SetElmList(TElementHolder* holder) = 0;
    // The language changed.
    virtual void DoTranslate() = 0;
    std::function<void()> FonChange;
};

// A toolbar that steers the current view, docked in the control bar.
class IViewToolbar {
public:
    virtual ~IViewToolbar() = default;
    virtual QWidget* Widget() = 0;
    // A project window became current, or the last one closed.
    virtual void ProjectChanged() = 0;
    // The language changed: only the sketch tools take the new texts.
    virtual void DoTranslate() {}
};

struct TMainWindowTools {
    std::function<std::unique_ptr<IWallPanel>()> WallPanel;
    std::function<std::unique_ptr<IWallList>()> WallList;
    std::function<std::unique_ptr<ICollisionWindow>()> CollisionWindow;
    std::function<std::unique_ptr<IVisibilityTool>()> VisibilityTool;
    std::function<std::unique_ptr<IViewToolbar>()> ViewManager;
    std::function<std::unique_ptr<IViewToolbar>()> CameraToolbar;
    // The sketch tools of the drawing planes.
    std::function<std::unique_ptr<IViewToolbar>()> ShapeToolBar;
};

TMainWindowTools& MainWindowTools();

} // namespace kastro
