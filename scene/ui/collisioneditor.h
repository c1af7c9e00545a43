#pragma once
// The collision switches: a one-button toolbar docked in the main window's control
// bar that shows a drop-down with "Blokiraj prolaz", "Pokaži sudar", "Dijelovi",
// "Cijeli", the collision list button and the collision-box colour set-up. Every
// switch writes its setting at once and tells FonChange, whose receiver re-runs the
// project's collision test and redraws.

#include <QColor>
#include <QWidget>

#include <functional>

class QAction;
class QToolButton;

namespace kastro {

class TCollisionSetupForm;
class TCollisionViewerForm;

// Stores the collision-box colour and alpha in the "Collision" settings and makes
// them the program-wide collision-box colour.
void SetCollisionBoxColor(const QColor& colour, float alpha);
// The colour of the "CollisionBoxColor" setting (red in the low byte).
QColor CollisionBoxColor();

class TCollisionEditorForm : public QWidget {
public:
    explicit TCollisionEditorForm(QWidget* parent = nullptr);
    ~TCollisionEditorForm() override;

    // Docks the toolbar into aControl at Pt.
    void AttachTo(QWidget* aControl, const QPoint& Pt);
    // Shows or hides the drop-down below the toolbar.
    void ToggleDropDown();
    // Takes the texts of the current language, the embedded set-up's too.
    void DoTranslate();
    QWidget* DropDown() const { return dropDown_; }
    TCollisionSetupForm* CollisionSetup() const { return setup_; }
    TCollisionViewerForm* CollisionList() const { return list_; }

    std::function<void()> FonChange;

    QToolButton* SetupButton = nullptr; // "Postavke sudara"
    QAction* acBlokiraj = nullptr;
    QAction* acPokaziSudar = nullptr;
    QAction* acDijelovi = nullptr;
    QAction* acCijeli = nullptr;
    QAction* acLista = nullptr;

private:
    void Changed();
    void TranslateOwnTexts();
    void ShowSetupValues();
    void UpdatePartsButtons();
    void ToggleList();

    QWidget* dropDown_ = nullptr;
    TCollisionSetupForm* setup_ = nullptr;
    TCollisionViewerForm* list_ = nullptr;
};

} // namespace kastro
