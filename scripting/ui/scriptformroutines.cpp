#include "scripting/ui/scriptformroutines.h"

#include "scripting/bindings/bindingservices.h"
#include "scripting/engine/machine.h"
#include "scripting/scriptregistry.h"
#include "scripting/ui/scriptactiveform.h"
#include "scripting/ui/scriptguihost.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

namespace kastro {

namespace {

using script::NativeCall;
using namespace scriptgui;

// A window made for a script: owned by its parent, shown when the script shows it.
void ReturnForm(NativeCall& c, QWidget* form)
{
    if (!form) {
        c.result = {};
        return;
    }
    form->setVisible(false);
    std::shared_ptr<TScriptControl> control = ControlOfObject(form);
    if (!control) {
        control = AttachControl(form, "TForm", c.machine, false);
        ConnectScriptEvents(control);
    }
    c.result = ControlValue(*c.machine, control);
}

// A toast-style window inside the parent when asked for one, else a plain form.
QWidget* NewForm(QWidget* parent, bool alert)
{
    if (alert && ScriptActiveFormServices().NewAlertForm)
        return ScriptActiveFormServices().NewAlertForm(parent);
    return NewScriptWidget("TForm", parent);
}

void RegisterImageControl(script::Registry& r)
{
    r.AddClass("TMImage", "TImage");
    r.AddMethod("TMImage", "procedure LoadFromFile(const Fn:String)");
}

void BindImageControl(script::Registry& r)
{
    r.BindMethod("TMImage", "LoadFromFile", [](NativeCall& c) {
        auto* label = qobject_cast<QLabel*>(ControlOf(c).object.data());
        const QString file = QString::fromStdString(c.Str(1));
        // A missing file leaves the picture as it is.
        if (label && QFileInfo(file).isFile())
            label->setPixmap(QPixmap(file));
    });
}

} // namespace

TScriptWindowServices& ScriptWindowServices()
{
    static TScriptWindowServices services;
    return services;
}

void RegisterScriptFormRoutines()
{
    SetScriptCompileStep(11, RegisterImageControl);
    SetScriptRunStep(12, BindImageControl);
    TScriptBindingServices& s = ScriptBindingServices();
    s.CreateFreeForm = [](NativeCall& c) {
        auto* parent = qobject_cast<QWidget*>(ControlOf(c, 0).object.data());
        ReturnForm(c, parent ? NewForm(parent, true) : nullptr);
    };
    s.CreateEditorForm = [](NativeCall& c) { ReturnForm(c, ScriptActiveForm().CreateEditorForm()); };
    s.CreateParentedForm = [](NativeCall& c) {
        // Inside the element editor when it is the active window, else the main window.
        QWidget* parent = ScriptActiveFormServices().ActiveElementEditor ? ScriptActiveFormServices().ActiveElementEditor()
                                                                         : nullptr;
        if (!parent && ScriptWindowServices().MainWindow)
            parent = ScriptWindowServices().MainWindow();
        ReturnForm(c, parent ? NewForm(parent, c.Bool(0)) : nullptr);
    };
    s.GetPreviewImage = [](NativeCall& c) {
        const QImage image = ScriptWindowServices().PreviewImage ? ScriptWindowServices().PreviewImage() : QImage();
        c.result = image.isNull() ? script::Value() : BitmapValue(*c.machine, image);
    };
    s.GetRenderImage = [](NativeCall& c) {
        const QImage image = ScriptWindowServices().RenderImage
            ? ScriptWindowServices().RenderImage(int(c.Int(0)), int(c.Int(1)))
            : QImage();
        c.result = image.isNull() ? script::Value() : BitmapValue(*c.machine, image);
    };
}

} // namespace kastro
