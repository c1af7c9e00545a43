/*
 * Makes and retires the form a script places in the element editor. CreateEditorForm first runs
 * KillForm, then asks the service callbacks for the editor, its panel and a new form, and
 * remembers the result in Aform. On a visible panel, TFillPanel keeps that form at the panel's
 * size. Without the callbacks for the editor and the alert form the answer is nullptr.
 */
#include "scripting/ui/scriptactiveform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>

namespace kastro {

namespace {

// Keeps the form over the whole panel while the panel changes size; goes with the form.
class TFillPanel : public QObject {
public:
    TFillPanel(QWidget* form, QWidget* panel) : QObject(form), form_(form), panel_(panel)
    {
        form->setGeometry(panel->rect());
        panel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The parent is compared too, so a form moved elsewhere no longer follows this panel.
        if (watched == panel_ && event->type() == QEvent::Resize && form_->parentWidget() == panel_)
            form_->setGeometry(panel_->rect());
        return false;
    }

private:
    QWidget* form_;
    QWidget* panel_;
};

} // namespace

TScriptActiveFormServices& ScriptActiveFormServices()
{
    static TScriptActiveFormServices services;
    return services;
}

TScriptActiveForm& ScriptActiveForm()
{
    static TScriptActiveForm holder;
    return holder;
}

TScriptActiveForm::~TScriptActiveForm() { KillForm(); }

void TScriptActiveForm::KillForm()
{
    if (!Aform)
        return;
    Aform->hide();
    Aform->close();
    QCoreApplication::processEvents();
}

QWidget* TScriptActiveForm::CreateEditorForm()
{
    KillForm();
    const TScriptActiveFormServices& services = ScriptActiveFormServices();
    // Asked only after KillForm, whose event processing may change which editor is active.
    QWidget* editor = services.ActiveElementEditor ? services.ActiveElementEditor() : nullptr;
    if (!editor || !services.NewAlertForm)
        return nullptr;
    QWidget* panel = services.EditorPanel ? services.EditorPanel(editor) : nullptr;
    QWidget* parent = panel && panel->isVisible() ? panel : editor;
    QWidget* form = services.NewAlertForm(parent);
    if (!form)
        return nullptr;
    form->setParent(parent);
    // No sunken border: the form is part of the editor.
    if (auto* frame = qobject_cast<QFrame*>(form))
        frame->setFrameShape(QFrame::NoFrame);
    if (parent == panel)
        new TFillPanel(form, panel);
    Aform = form;
    return form;
}

} // namespace kastro
