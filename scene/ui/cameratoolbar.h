#pragma once
// The camera toolbar: the quad view, the standard views 3D, plan, front and side, and
// the named views of the active view's setup list. It acts on the view command
// interface the active view registered.

#include <QWidget>

class QComboBox;
class QToolButton;

namespace kastro {

class TViewSetup;
class TViewSetupList;

class TCameraToolbarForm : public QWidget {
public:
    explicit TCameraToolbarForm(QWidget* parent = nullptr);
    ~TCameraToolbarForm() override;

    // The active view's setups, none when it has none; refills the list.
    void SetViewSetups(TViewSetupList* Value);
    TViewSetupList* ViewSetups() const { return fViewSetups; }
    // A view the surface made: listed, selected and applied; the add button goes up.
    void AddNewSetup(TViewSetup* aSetup);
    // Views 0 to 3 (3D, plan, front, side).
    void SelectView(int index);
    void DeleteActiveView();
    // Enables the controls by the setups, the registered interface and the active view.
    void UpdateEnabled();

    QToolButton* Quad;
    QToolButton* Add;
    QToolButton* Delete;
    QComboBox* Pogledi;

private:
    void Refill();
    void Redraw();

    TViewSetupList* fViewSetups = nullptr;
    QToolButton* viewButtons_[4] = {};
};

// The toolbar made at start-up, for the surfaces that hand it their views.
extern TCameraToolbarForm* CameraToolbarForm;

} // namespace kastro
