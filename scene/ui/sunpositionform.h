#pragma once
// The sun window: whether the scene's sun shows and its three angles. Changes go into
// the sun at once and then to the change event; filling the controls changes nothing.
// One window at most, kept program-wide.

#include <QWidget>

#include <functional>

class QCheckBox;

namespace kastro {

class TStepSlider;
class TSunPosition;

class TSunPositionForm : public QWidget {
public:
    using TSunChange = std::function<void(TSunPosition&)>;

    explicit TSunPositionForm(QWidget* parent = nullptr);
    ~TSunPositionForm() override;

    // Without a sun the controls are disabled.
    void SetSunPosition(TSunPosition* value);
    TSunPosition* SunPosition() const { return fSunPosition; }
    void SetOnChange(TSunChange value) { fOnchange = std::move(value); }

    QCheckBox* cbVisible;
    TStepSlider* TurnKut;
    TStepSlider* Xkut;
    TStepSlider* Ykut;

protected:
    // Escape closes the window, as it closes the program's dialogs.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Changed();

    TSunPosition* fSunPosition = nullptr;
    TSunChange fOnchange;
    bool fupdating = false;
};

// The program's sun window, or none.
TSunPositionForm*& SunPositionForm();

} // namespace kastro
