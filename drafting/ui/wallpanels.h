#pragma once
// The wall tools of the main window's side panel as the main window sees them: the
// panel of the chosen wall and the list of its elements. The main window makes them
// through its registered makers and talks to them only through these interfaces.

#include <functional>

class QWidget;

namespace kastro {

class TKastroObject;

// The wall panel: the chosen wall (10000 to 10007 a wall, 10008 the floor), the
// arrangement mode (0 lined up along the walls, 1 free) and elements dropped on a wall.
class IWallPanel {
public:
    virtual ~IWallPanel() = default;
    virtual QWidget* Widget() = 0;
    virtual void EnDis(bool on) = 0;
    // Offers the wall under the last click as a new chosen wall.
    virtual void NewWall() = 0;
    virtual void SetSlaganje(int mode) = 0;
    // The laying-direction button's enabled state, the arrangement button's visibility.
    virtual void SetLayingDirectionEnabled(bool on) = 0;
    virtual void SetArrangementVisible(bool on) = 0;

    std::function<void()> FChangeNotify;
    std::function<void(int mode)> FChangeMode;
    std::function<void()> FOnNewWall;
    std::function<void(int wall)> FonWallClick;
    std::function<void(int wall)> FonAceptDrag;
};

// The elements of the chosen wall in their order along it.
class IWallList {
public:
    virtual ~IWallList() = default;
    virtual QWidget* Widget() = 0;
    virtual void SetModSlaganja(int mode) = 0;
    virtual void RefreshList() = 0;
    // 0: no wall.
    virtual void SetSellWall(int wall) = 0;
    virtual void SetDragEnabled(bool on) = 0;

    std::function<void(bool add, TKastroObject* object)> FSelectElement;
    std::function<void(TKastroObject* sender)> FChangeNotify;
};

} // namespace kastro
