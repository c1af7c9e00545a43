#pragma once
// The wall picker of the main window's side panel: a small plan of the room with one
// target per wall row (four walls, each with a lower and an upper row) and the floor
// in the middle for freely placed elements. A click makes that row the program-wide
// active wall, a button reverses the active row's line-up direction, a toggle
// switches the project between lined-up and free placement, and elements dragged from
// the project tree or the wall list onto a target move to that wall. The frame only
// fires events; the main window redraws and keeps the project's books.

#include "drafting/ui/wallpanels.h"

#include <QFrame>

#include <array>
#include <functional>

class QAction;
class QToolButton;

namespace kastro {

// One click target of the plan; drops of tree nodes and wall-list rows land here.
class TWallTarget : public QWidget {
    Q_OBJECT
public:
    TWallTarget(int tag, QWidget* parent);
    int Tag() const { return fTag; }
    QColor Brush() const { return fBrush; }
    void SetBrush(const QColor& colour);

    std::function<void(TWallTarget&)> OnPress;
    std::function<bool(QObject* source)> OnDragOver;
    std::function<void(QObject* source, TWallTarget&)> OnDrop;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int fTag;
    QColor fBrush = Qt::white;
};

class TWallHandler : public QFrame, public IWallPanel {
    Q_OBJECT
public:
    explicit TWallHandler(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void EnDis(bool on) override;
    // Colours the target of the active wall red, the others white, and tells the
    // owner the row now chosen.
    void NewWall() override;
    int Slaganje() const { return Fslaganje; }
    void SetSlaganje(int mode) override;
    void SetLayingDirectionEnabled(bool on) override;
    void SetArrangementVisible(bool on) override;

    // A drag from a string grid or a tree view, and only while someone takes drops.
    bool AcceptsDragFrom(QObject* source) const;
    void DropOn(QObject* source, int wallCode);
    // The enabled states of the two buttons, recomputed from the open project.
    void UpdateActions();

    // The target of a wall index (wall code - 10000).
    TWallTarget* Shape(int index) const { return fShape[size_t(index)]; }
    // The row the list beside the picker should show: the free list in free
    // placement; 0 without a project.
    std::function<void(int wallCode)> OnShowRow;

    QAction* acPromjeniSmjer;
    QAction* acSlaganje;
    QToolButton* tbSmjerSlaganja;
    QToolButton* tbNacinSlaganja;

protected:
    bool event(QEvent* e) override;

private:
    void ShapeMouseDown(TWallTarget& target);
    void PromjeniSmjer();
    void PromijeniSlaganje();

    std::array<TWallTarget*, 9> fShape{};
    int Fslaganje = 0;
    bool fDirectionAllowed = true;
};

} // namespace kastro
