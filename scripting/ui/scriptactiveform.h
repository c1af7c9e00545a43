#pragma once
// The form a script opens inside the element editor: one at a time, in the editor's
// Panel3 when that panel shows, else over the whole editor window. A script fills and
// shows the form; outside the element editor there is none.

#include <QPointer>
#include <QWidget>

#include <functional>

namespace kastro {

// What the form needs of the windows above: the element editor when it is the
// screen's active window (filled by the element editor), its panel "Panel3", and a
// toast-window form owned by a parent (filled by the shell). An empty entry: none.
struct TScriptActiveFormServices {
    std::function<QWidget*()> ActiveElementEditor;
    std::function<QWidget*(QWidget* editor)> EditorPanel;
    std::function<QWidget*(QWidget* parent)> NewAlertForm;
};
TScriptActiveFormServices& ScriptActiveFormServices();

class TScriptActiveForm {
public:
    TScriptActiveForm() = default;
    ~TScriptActiveForm();
    TScriptActiveForm(const TScriptActiveForm&) = delete;
    TScriptActiveForm& operator=(const TScriptActiveForm&) = delete;

    // Closes the previous form and makes a new one; none outside the element editor.
    QWidget* CreateEditorForm();
    // Hides and closes the form; it stays, hidden, with its parent.
    void KillForm();

    // Cleared when the form is destroyed with its parent.
    QPointer<QWidget> Aform;
};

// The program-wide holder, made on first use.
TScriptActiveForm& ScriptActiveForm();

} // namespace kastro
