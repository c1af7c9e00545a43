/*
 * Shows and edits the visibility and three angles of one sun object. SetSunPosition fills the
 * controls with fupdating raised; afterwards a user's change is written into the sun by its
 * handler and reported through Changed.
 */
#include "scene/ui/sunpositionform.h"

#include "foundation/ui/formtranslator.h"
#include "render/meshobjects.h"
#include "scene/ui/stepslider.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>

namespace kastro {

// Returns a reference so that the creator can store its window here and the destructor can clear
// it.
TSunPositionForm*& SunPositionForm()
{
    static TSunPositionForm* form = nullptr;
    return form;
}

TSunPositionForm::TSunPositionForm(QWidget* parent)
    : QWidget(parent, Qt::Tool),
      cbVisible(new QCheckBox("Prikaži sunce")),
      TurnKut(new TStepSlider("TurnKut", 0, 360, 1, 0)),
      Xkut(new TStepSlider("Xkut", -90, 90, 1, 0)),
      Ykut(new TStepSlider("Ykut", -90, 90, 1, 0))
{
    setObjectName("SunPositionForm");
    setWindowTitle("Sunce");
    cbVisible->setObjectName("cbVisible");
    auto* form = new QFormLayout(this);
    form->addRow(cbVisible);
    form->addRow("Okret", TurnKut);
    form->addRow("Kut X", Xkut);
    form->addRow("Kut Y", Ykut);
    connect(cbVisible, &QCheckBox::toggled, this, [this](bool on) {
        if (fupdating || !fSunPosition)
            return;
        fSunPosition->SetVisible(on);
        Changed();
    });
    // Builds one slider handler per setter. The returned lambda holds its own copy of the member
    // pointer, so it stays valid after this constructor ends.
    const auto angle = [this](void (TSunPosition::*set)(float)) {
        return [this, set](double v) {
            if (fupdating || !fSunPosition)
                return;
            (fSunPosition->*set)(float(v));
            Changed();
        };
    };
    TurnKut->OnChange = angle(&TSunPosition::SetTurnKut);
    Xkut->OnChange = angle(&TSunPosition::SetXkut);
    Ykut->OnChange = angle(&TSunPosition::SetYkut);
    SetSunPosition(nullptr);
    TranslateForm(this, "SunPositionForm");
}

TSunPositionForm::~TSunPositionForm()
{
    // The comparison keeps the destruction of another instance from clearing the registered
    // window.
    if (SunPositionForm() == this)
        SunPositionForm() = nullptr;
}

void TSunPositionForm::SetSunPosition(TSunPosition* value)
{
    fSunPosition = value;
    // MoveTo raises OnChange, so without this flag a turn of 12.4 would be snapped to 12 and
    // written back into the sun merely by showing it.
    fupdating = true;
    for (QWidget* control : std::initializer_list<QWidget*>{cbVisible, TurnKut, Xkut, Ykut})
        control->setEnabled(value != nullptr);
    if (value) {
        // The controls' own change signals run while filling: the guard keeps them out.
        cbVisible->setChecked(value->Visible());
        TurnKut->MoveTo(value->TurnKut());
        Xkut->MoveTo(value->Xkut());
        Ykut->MoveTo(value->Ykut());
    }
    fupdating = false;
}

void TSunPositionForm::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Escape closes; with a modifier held it goes to the base class like other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TSunPositionForm::Changed()
{
    if (fOnchange && fSunPosition)
        fOnchange(*fSunPosition);
}

} // namespace kastro
