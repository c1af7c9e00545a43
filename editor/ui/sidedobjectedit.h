#pragma once
// A board-side marker, such as the 3D model of a fitting that brings its own drilling:
// its offset, the side or corner of its parent it sits on, its drilling direction,
// roll and turn, mirroring of the model and whether the model's drilling is used.
// Docked in the element editor's right-hand panel while a marker is selected; every
// change is reported through the change event.

#include "render/originmarkers.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;

namespace kastro {

class TSideRenderingObject;

class TSidedObjectEdit : public QWidget {
    Q_OBJECT

public:
    explicit TSidedObjectEdit(QWidget* parent = nullptr);

    void SetSideRenderingObject(TSideRenderingObject* marker);
    TSideRenderingObject* SideRenderingObject() const { return fSideRenderingObject; }
    std::function<void(TSidedObjectEdit&)> fOnchange;

    QLabel* Panel1 = nullptr;
    std::array<QLineEdit*, 3> Offsets{}; // xedit, yedit, zedit
    QToolBar *OriginToolBar = nullptr, *coskoviToolBar = nullptr;
    std::array<QToolButton*, 6> SideButtons{}, DirButtons{};
    std::array<QToolButton*, 8> CornerButtons{};
    std::array<QToolButton*, 3> RollButtons{}, TurnButtons{}, MirrorButtons{};
    QLabel *lbRoll = nullptr, *lbTurn = nullptr;
    QCheckBox *cbUseSides = nullptr, *cbUseDrill = nullptr;

private:
    void Refresh();
    void Changed();
    void OffsetEdited(int axis);
    void SideClicked(int tag);
    void DirClicked(int tag);
    void AngleClicked(bool roll, float by);
    void MirrorClicked(int axis);
    void UseSidesClicked();
    void ShowPressed();

    TSideRenderingObject* fSideRenderingObject = nullptr;
    TGetPointPosition fOriginProc;
    bool fHaveDrill = false;
    bool fShowing = false;
};

} // namespace kastro
