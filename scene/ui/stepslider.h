#pragma once
// A horizontal slider over a decimal range in fixed steps, with a label that shows the
// value. Setting the value from code raises no change.

#include <QWidget>

#include <functional>

class QLabel;
class QSlider;

namespace kastro {

class TStepSlider : public QWidget {
public:
    TStepSlider(const char* name, double min, double max, double step, int decimals, QWidget* parent = nullptr);

    double Value() const;
    // Clamped to the range; no change is raised.
    void SetValue(double value);
    // Moves as the user would: the change runs.
    void MoveTo(double value);
    QLabel* ValueLabel() const { return label_; }
    QSlider* Bar() const { return bar_; }
    std::function<void(double)> OnChange;

private:
    void ShowValue();

    QSlider* bar_;
    QLabel* label_;
    double min_, step_;
    int decimals_;
    bool setting_ = false;
};

} // namespace kastro
