#pragma once
// The anchored sides of every board and element of the editor's selection at once:
// six check boxes, each checked when all, clear when none and grey when some of the
// objects have that side, and a list of presets. Watches the selection and refreshes
// whenever it reports a change.

#include "foundation/observer.h"

#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;

namespace kastro {

class TKastroObject;

class TAnchorEditForm : public QWidget, public IObserver {
    Q_OBJECT

public:
    explicit TAnchorEditForm(QWidget* parent = nullptr);
    ~TAnchorEditForm() override;

    // The selection's list (not owned) the window works on.
    void SetSelectList(const std::vector<TKastroObject*>* list);
    void SetObservable(IObservable* observable);
    void ObservbleNotify(const void* sender, TobserverData& aData, Toperatoins aOperation) override;
    void UpdateForm();

    // cbleft, cbBottom, cbFront, cbRight, cbTop, cbBack: bits 0 to 5.
    std::array<QCheckBox*, 6> Boxes{};
    QComboBox* ComboBox1 = nullptr;

private:
    void BoxClicked(int bit);
    void PresetChosen(const QString& text);
    std::vector<TKastroObject*> Anchored() const;
    bool Consistent() const;

    const std::vector<TKastroObject*>* fSelList = nullptr;
    IObservable* fObservable = nullptr;
    bool fUpdating = false;
};

// The anchor window the editor keeps, if any.
extern TAnchorEditForm* AnchorEditForm;

} // namespace kastro
