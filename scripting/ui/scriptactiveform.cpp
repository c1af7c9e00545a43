#include "scripting/ui/scriptactiveform.h"

#include <QCoreApplication>
#include <QFrame>

namespace kastro {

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
        form->setGeometry(panel->rect());
    Aform = form;
    return form;
}

} // namespace kastro
