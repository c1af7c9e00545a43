/*
 * Maps a decimal range onto an integer slider, where position n stands for min_ + n * step_. The
 * bar's valueChanged signal refreshes the label and then calls OnChange, unless SetValue has
 * raised setting_ around its own move.
 */
#include "scene/ui/stepslider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

#include <cmath>

namespace kastro {

TStepSlider::TStepSlider(const char* name, double min, double max, double step, int decimals, QWidget* parent)
    : QWidget(parent), bar_(new QSlider(Qt::Horizontal)), label_(new QLabel), min_(min), step_(step), decimals_(decimals)
{
    setObjectName(name);
    bar_->setObjectName(QString(name) + "Bar");
    label_->setObjectName(QString(name) + "Value");
    label_->setMinimumWidth(36);
    // Rounding absorbs floating-point error: 0.1 to 10 in steps of 0.1 gives positions 0 to 99.
    bar_->setRange(0, int(std::lround((max - min) / step)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(bar_, 1);
    row->addWidget(label_);
    connect(bar_, &QSlider::valueChanged, this, [this] {
        ShowValue();
        if (!setting_ && OnChange)
            OnChange(Value());
    });
    ShowValue();
}

double TStepSlider::Value() const
{
    return min_ + bar_->value() * step_;
}

void TStepSlider::SetValue(double value)
{
    setting_ = true;
    // Snaps to the nearest step: with minimum and step 0.1, 1.04 becomes position 9, shown as 1.0.
    bar_->setValue(int(std::lround((value - min_) / step_)));
    setting_ = false;
    ShowValue();
}

void TStepSlider::MoveTo(double value)
{
    // Qt signals only a changed position, so moving to the current one calls nothing.
    bar_->setValue(int(std::lround((value - min_) / step_)));
}

void TStepSlider::ShowValue()
{
    label_->setText(QString::number(Value(), 'f', decimals_));
}

} // namespace kastro
