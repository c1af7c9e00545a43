/*
 * Connects the script routines that answer windows and pictures to the program's windows.
 * RegisterScriptFormRoutines puts the image control and edge-banding classes into the host's
 * compile and run steps and fills the binding callbacks. Those callbacks look up the window
 * services when a script calls them, so the shell may fill the services after registration. Forms
 * go through ReturnForm, which gives the window a script record and hands the script a reference
 * to it, or nil when no window was made.
 */
#include "scripting/ui/scriptformroutines.h"

#include "catalogues/potdataobj.h"
#include "joints/ui/generalfiltereditorform.h"

#include "model/daska.h"
#include "scripting/bindings/bindingservices.h"
#include "scripting/bindings/referencewrites.h"
#include "scripting/engine/machine.h"
#include "scripting/scriptregistry.h"
#include "scripting/ui/scriptactiveform.h"
#include "scripting/ui/scriptguihost.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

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
    // Hidden first, so the script can fill the form before showing it.
    form->setVisible(false);
    // One window must keep one record: ControlOfObject answers the first keeper it finds, so a
    // second record would never be found through the window.
    std::shared_ptr<TScriptControl> control = ControlOfObject(form);
    if (!control) {
        // Not owned by the script: dropping the last script reference leaves the form to its Qt
        // parent.
        control = AttachControl(form, "TForm", c.machine, false);
        ConnectScriptEvents(control);
    }
    c.result = ControlValue(*c.machine, control);
}

// A toast-style window inside the parent when asked for one, else a plain form; either
// is placed inside its parent, not over it.
QWidget* NewForm(QWidget* parent, bool alert)
{
    QWidget* form = alert && ScriptActiveFormServices().NewAlertForm ? ScriptActiveFormServices().NewAlertForm(parent)
                                                                     : NewScriptWidget("TForm", parent);
    // A QDialog is a top-level window even with a parent; the plain widget flag embeds it as a
    // child.
    if (form)
        form->setWindowFlags(Qt::Widget);
    return form;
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

// The name the editor inside a TKantiranjeEdit form carries.
constexpr const char* EdgeBandingEditorName = "KantiranjeEdit";

void RegisterEdgeBandingEditor(script::Registry& r)
{
    r.AddClass("TKantiranjeEdit", "Tform");
    r.AddProperty("TKantiranjeEdit", "List", "Tlist", script::PropAccess::ReadWrite);
}

// Scripts hand the boards of a list over; reading the list back is not bound.
void BindEdgeBandingEditor(script::Registry& r)
{
    // Argument 0 is the form and argument 1 the assigned list. The editor is found by the object
    // name that NewEdgeBandingForm gave it.
    r.BindWriter("TKantiranjeEdit", "List", [](NativeCall& c) {
        QObject* form = ControlOf(c).object.data();
        auto* editor = form ? form->findChild<QWidget*>(EdgeBandingEditorName) : nullptr;
        if (!editor || !ScriptWindowServices().SetEdgeBandingList)
            return;
        // Objects that are not Tdaska are dropped and the order of the rest is kept. A list
        // without boards still reaches the editor, as an empty vector.
        std::vector<TKastroObject*> boards;
        for (TKastroObject* object : bindings::ModelObjectsOfList(c, c.Arg(1)))
            if (KindCast<Tdaska>(object))
                boards.push_back(object);
        ScriptWindowServices().SetEdgeBandingList(editor, boards);
    });
}

// A form holding the edge-banding editor over its whole area.
QWidget* NewEdgeBandingForm(QWidget* owner)
{
    QWidget* form = NewScriptWidget("TForm", owner);
    if (form && ScriptWindowServices().NewEdgeBandingEditor)
        if (QWidget* editor = ScriptWindowServices().NewEdgeBandingEditor(form)) {
            // The List writer finds the editor by this name, so both must use the same constant.
            editor->setObjectName(EdgeBandingEditorName);
            auto* layout = new QVBoxLayout(form);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(editor);
        }
    return form;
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
    SetScriptCompileStep(22, RegisterEdgeBandingEditor);
    SetScriptRunStep(24, BindEdgeBandingEditor);
    AddScriptWidgetMaker("TKantiranjeEdit", NewEdgeBandingForm);
    TScriptBindingServices& s = ScriptBindingServices();
    // Answers null when the filtered object is not a TPotDataObj.
    s.GetPotrosniFiltered = [](const TFilterSetup& filter) {
        return dynamic_cast<TPotDataObj*>(GetPotrosniFiltered(filter));
    };
    s.CreateFreeForm = [](NativeCall& c) {
        // A nil or non-window argument gives no parent, and the script gets nil instead of a form
        // without an owner.
        QWidget* parent = WindowOfComponent(c, 0);
        ReturnForm(c, parent ? NewForm(parent, true) : nullptr);
    };
    s.CreateEditorForm = [](NativeCall& c) { ReturnForm(c, ScriptActiveForm().CreateEditorForm()); };
    s.CreateParentedForm = [](NativeCall& c) {
        // Inside the element editor when it is the active window, else the main window.
        QWidget* parent = ScriptActiveFormServices().ActiveElementEditor ? ScriptActiveFormServices().ActiveElementEditor()
                                                                         : nullptr;
        if (!parent && ScriptWindowServices().MainWindow)
            parent = ScriptWindowServices().MainWindow();
        // These are plain routines without an object in front, so argument 0 is already the first
        // one the script wrote.
        ReturnForm(c, parent ? NewForm(parent, c.Bool(0)) : nullptr);
    };
    s.GetPreviewImage = [](NativeCall& c) {
        const QImage image = ScriptWindowServices().PreviewImage ? ScriptWindowServices().PreviewImage() : QImage();
        // A null image becomes an empty value, which a script can test before drawing.
        c.result = image.isNull() ? script::Value() : BitmapValue(*c.machine, image);
    };
    s.GetRenderImage = [](NativeCall& c) {
        // Width and height come from the script in that order and are passed on without a range
        // check here.
        const QImage image = ScriptWindowServices().RenderImage
            ? ScriptWindowServices().RenderImage(int(c.Int(0)), int(c.Int(1)))
            : QImage();
        c.result = image.isNull() ? script::Value() : BitmapValue(*c.machine, image);
    };
}

} // namespace kastro
