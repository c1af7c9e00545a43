// The record behind the script's windows, and TControl and TWinControl.

#include "scripting/ui/scriptguihost.h"

#include "foundation/useralerts.h"
#include "scripting/engine/machine.h"
#include "scripting/scriptenginecustom.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace kastro::scriptgui {

namespace {

using script::NativeCall;

// Keeps a window's record alive for as long as the window lives.
class TControlKeeper : public QObject {
public:
    // The window is the QObject parent, so the keeper is deleted with it and ControlOfObject can
    // find it among the window's children.
    TControlKeeper(QObject* window, std::shared_ptr<TScriptControl> control) : QObject(window), control_(std::move(control)) {}
    const std::shared_ptr<TScriptControl>& Control() const { return control_; }

private:
    std::shared_ptr<TScriptControl> control_;
};

// What a script object holds: one reference to the record.
struct TScriptRef {
    // Keeps the record readable after the window is destroyed, so ControlOf can see that the
    // object is gone instead of reaching into a freed record.
    std::shared_ptr<TScriptControl> control;
};

// Runs once for each script value made by ControlValue. With two values for one window the count
// goes from 2 to 1 and nothing happens, then from 1 to 0 and an owned window is deleted. A window
// with an owner is left to Qt.
void ReleaseRef(void* p)
{
    auto* ref = static_cast<TScriptRef*>(p);
    TScriptControl& control = *ref->control;
    // The last script reference to a window without owner frees the window.
    if (--control.scriptRefs == 0 && control.owned && control.object)
        delete control.object.data();
    // Comes last: deleting the window also deletes its keeper, and this reference may then be all
    // that holds the record used above.
    delete ref;
}

QWidget* WidgetOf(NativeCall& c) { return qobject_cast<QWidget*>(ControlOf(c).object.data()); }

// For members that need a real window. A timer has a record but is no widget, so it raises here
// instead of giving a null reference.
QWidget& Widget(NativeCall& c)
{
    QWidget* widget = WidgetOf(c);
    if (!widget)
        throw script::ScriptRaise("EAccessViolation", "Access violation");
    return *widget;
}

// QWidget must be tested last, since the classes before it are widgets too and would otherwise
// answer their window title. An object that is no widget gives an empty text.
QString ControlText(QObject* o)
{
    if (auto* w = qobject_cast<QLineEdit*>(o))
        return w->text();
    if (auto* w = qobject_cast<QPlainTextEdit*>(o))
        return w->toPlainText();
    if (auto* w = qobject_cast<QComboBox*>(o))
        return w->currentText();
    if (auto* w = qobject_cast<QLabel*>(o))
        return w->text();
    if (auto* w = qobject_cast<QAbstractButton*>(o))
        return w->text();
    if (auto* w = qobject_cast<QGroupBox*>(o))
        return w->title();
    if (auto* w = qobject_cast<QWidget*>(o))
        return w->windowTitle();
    return {};
}

// Tests the classes in the same order as ControlText, so a text is read back from the place it was
// written to. Changing an edit field's text emits textChanged and so fires OnChange.
void SetControlText(QObject* o, const QString& text)
{
    if (auto* w = qobject_cast<QLineEdit*>(o))
        w->setText(text);
    else if (auto* w = qobject_cast<QPlainTextEdit*>(o))
        w->setPlainText(text);
    else if (auto* w = qobject_cast<QComboBox*>(o))
        w->setEditText(text);
    else if (auto* w = qobject_cast<QLabel*>(o))
        w->setText(text);
    else if (auto* w = qobject_cast<QAbstractButton*>(o))
        w->setText(text);
    else if (auto* w = qobject_cast<QGroupBox*>(o))
        w->setTitle(text);
    else if (auto* w = qobject_cast<QWidget*>(o))
        w->setWindowTitle(text);
}

// The script's own geometry: Width and Height keep the other edge.
void SetGeometry(QWidget& w, int left, int top, int width, int height)
{
    // A negative size becomes 0: a Width of -5 gives an empty control, not an inverted rectangle.
    w.setGeometry(left, top, std::max(width, 0), std::max(height, 0));
}

} // namespace

// Each value gets its own TScriptRef and adds one to scriptRefs, which ReleaseRef takes off again.
// Making a value without this count would let ReleaseRef free an owned window too early.
script::Value ControlValue(script::Machine& machine, const std::shared_ptr<TScriptControl>& control)
{
    const script::ClassInfo* cls = machine.Reg().FindClass(control->className);
    ++control->scriptRefs;
    return machine.MakeObject(cls, new TScriptRef{control}, ReleaseRef);
}

// Raises for a nil or freed script object and for a window that is already destroyed. The host
// pointer is cast without a check, so callers must be sure that the object carries a TScriptRef.
TScriptControl& ControlOf(NativeCall& c, int k)
{
    script::ObjectObj* object = c.Object(k);
    auto* ref = object && !object->freed ? static_cast<TScriptRef*>(object->host) : nullptr;
    if (!ref || !ref->control->object)
        throw script::ScriptRaise("EAccessViolation", "Access violation");
    return *ref->control;
}

QWidget* WindowOfComponent(NativeCall& c, int k)
{
    // Only the script's controls hold a window record; other components hold other hosts.
    const script::ObjectObj* object = c.Object(k);
    const script::ClassInfo* control = c.machine->Reg().FindClass("TControl");
    // The class test comes before ControlOf, whose cast would misread the host of another
    // component. Nil, freed and non-window objects give nullptr, so a script may pass nil as
    // owner; a TTimer also gives nullptr, as it derives from TComponent.
    if (!object || object->freed || !object->cls->DerivesFrom(control))
        return nullptr;
    return qobject_cast<QWidget*>(ControlOf(c, k).object.data());
}

std::shared_ptr<TScriptControl> ControlOfObject(QObject* object)
{
    // Looks at direct children only, so a record of a nested control is not taken for this one's.
    // The keeper has no Q_OBJECT macro, hence dynamic_cast.
    if (object)
        for (QObject* child : object->children())
            if (auto* keeper = dynamic_cast<TControlKeeper*>(child))
                return keeper->Control();
    return nullptr;
}

// Makes the record and ties it to the object's life. Pass owned as true only when the object has
// no Qt parent to delete it, because the last script reference then will. An existing record is
// not looked for; a caller that may meet one asks ControlOfObject first.
std::shared_ptr<TScriptControl> AttachControl(QObject* object, const std::string& className, script::Machine* machine,
                                              bool owned)
{
    auto control = std::make_shared<TScriptControl>();
    control->object = object;
    control->className = className;
    control->machine = machine;
    control->owned = owned;
    new TControlKeeper(object, control);
    return control;
}

void Fire(const std::shared_ptr<TScriptControl>& control, script::Value TScriptControl::*handler)
{
    // A copy, so the handler may assign another procedure to its own event while it runs.
    const script::Value procedure = (*control).*handler;
    script::Machine* machine = control->machine;
    // A window that outlived its script calls nothing.
    if (!IsLiveScriptMachine(machine) || (!procedure.ref && procedure.i == 0))
        return;
    // The Sender argument is made by ControlValue and so counts as a script reference like the
    // others.
    std::vector<script::Value> args{ControlValue(*machine, control)};
    // A script error is shown here and not thrown, because Fire is called from Qt signals and
    // paint events, which exceptions must not leave.
    if (!machine->CallValue(procedure, args))
        ShowMessage(machine->Error().Format());
}

// Red sits in the low byte, then green, then blue: 0x0000FF is pure red and 0xFF0000 pure blue.
// Bits above the 24th are ignored.
QColor ToQColor(std::int64_t color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// The inverse of ToQColor, without alpha. Red 255 with green 128 gives 255 + 128 * 256 = 33023.
std::int64_t FromQColor(const QColor& color)
{
    return std::int64_t(color.red()) | (std::int64_t(color.green()) << 8) | (std::int64_t(color.blue()) << 16);
}

// Declares the property and binds its accessors in one step, so the two cannot disagree. Without a
// write function the property is declared read-only, as Font is.
void Property(script::Registry& r, const char* cls, const char* name, const char* type, script::NativeFn read,
              script::NativeFn write)
{
    r.AddProperty(cls, name, type, write ? script::PropAccess::ReadWrite : script::PropAccess::Read);
    r.BindReader(cls, name, std::move(read));
    if (write)
        r.BindWriter(cls, name, std::move(write));
}

// The name must be the one used inside the declaration, since the binding is made by name.
void Method(script::Registry& r, const char* cls, const char* declaration, const char* name, script::NativeFn fn)
{
    r.AddMethod(cls, declaration);
    r.BindMethod(cls, name, std::move(fn));
}

void RegisterControls(script::Registry& r)
{
    r.AddType("TNotifyEvent", "procedure(Sender: TObject) of object");
    r.AddClass("TControl", "TComponent");
    r.AddClass("TWinControl", "TControl");
    const char* cls = "TControl";
    // which selects the edge: 0 left, 1 top, 2 width, 3 height.
    const auto bound = [&r, cls](const char* name, int which) {
        Property(
            r, cls, name, "Integer",
            [which](NativeCall& c) {
                const QRect g = Widget(c).geometry();
                c.ReturnInt(which == 0 ? g.left() : which == 1 ? g.top() : which == 2 ? g.width() : g.height());
            },
            [which](NativeCall& c) {
                QWidget& w = Widget(c);
                QRect g = w.geometry();
                const int v = int(c.Int(1));
                // Replaces one of the four numbers and keeps the others. With left 10 and width
                // 100, setting Left to 30 moves the control and leaves the width at 100.
                SetGeometry(w, which == 0 ? v : g.left(), which == 1 ? v : g.top(), which == 2 ? v : g.width(),
                            which == 3 ? v : g.height());
            });
    };
    bound("Left", 0);
    bound("Top", 1);
    bound("Width", 2);
    bound("Height", 3);
    Method(r, cls, "procedure SetBounds(ALeft, ATop, AWidth, AHeight: Integer)", "SetBounds", [](NativeCall& c) {
        SetGeometry(Widget(c), int(c.Int(1)), int(c.Int(2)), int(c.Int(3)), int(c.Int(4)));
    });
    // Answers what the script asked for, not what is on screen: Qt calls a control invisible while
    // its form is hidden, which would confuse a script that builds the form first.
    Property(
        r, cls, "Visible", "Boolean", [](NativeCall& c) { c.ReturnBool(ControlOf(c).visible); },
        [](NativeCall& c) {
            TScriptControl& control = ControlOf(c);
            control.visible = c.Bool(1);
            // A control shows only inside the parent the script gave it.
            if (control.parented || qobject_cast<QDialog*>(control.object))
                Widget(c).setVisible(control.visible);
        });
    Method(r, cls, "procedure Show", "Show", [](NativeCall& c) {
        ControlOf(c).visible = true;
        Widget(c).show();
    });
    Method(r, cls, "procedure Hide", "Hide", [](NativeCall& c) {
        ControlOf(c).visible = false;
        Widget(c).hide();
    });
    Property(
        r, cls, "Enabled", "Boolean", [](NativeCall& c) { c.ReturnBool(Widget(c).isEnabled()); },
        [](NativeCall& c) { Widget(c).setEnabled(c.Bool(1)); });
    Property(
        r, cls, "Name", "string", [](NativeCall& c) { c.ReturnStr(ControlOf(c).object->objectName().toStdString()); },
        [](NativeCall& c) { ControlOf(c).object->setObjectName(QString::fromStdString(c.Str(1))); });
    // Two names for the same text, so either works on any control.
    for (const char* name : {"Caption", "Text"})
        Property(
            r, cls, name, "string", [](NativeCall& c) { c.ReturnStr(ControlText(ControlOf(c).object).toStdString()); },
            [](NativeCall& c) { SetControlText(ControlOf(c).object, QString::fromStdString(c.Str(1))); });
    Property(r, cls, "Font", "TFont", [](NativeCall& c) { c.result = WidgetFontValue(c, &Widget(c)); });
    Property(
        r, cls, "Hint", "string", [](NativeCall& c) { c.ReturnStr(Widget(c).toolTip().toStdString()); },
        [](NativeCall& c) { Widget(c).setToolTip(QString::fromStdString(c.Str(1))); });
    Property(
        r, cls, "Parent", "TWinControl",
        [](NativeCall& c) {
            // A parent widget that has no script record reads as nil.
            const std::shared_ptr<TScriptControl> parent = ControlOfObject(Widget(c).parentWidget());
            c.result = parent ? ControlValue(*c.machine, parent) : script::Value();
        },
        [](NativeCall& c) {
            QWidget& w = Widget(c);
            TScriptControl& control = ControlOf(c);
            // Nil is tested first, because ControlOf would raise for it; assigning nil takes the
            // control out of its parent.
            QWidget* parent = c.Object(1) ? qobject_cast<QWidget*>(ControlOf(c, 1).object.data()) : nullptr;
            // Saved because setParent moves the widget to the new parent's origin. It also hides
            // the widget, so visibility is set again below.
            const QRect g = w.geometry();
            w.setParent(parent);
            w.setGeometry(g);
            control.parented = parent != nullptr;
            w.setVisible(parent && control.visible);
        });
    // Constructors of every window class: the class decides what the window is.
    r.AddMethod(cls, "constructor Create(AOwner: TComponent)");
    // Argument 0 is the class name here, as no object exists yet, and argument 1 is the owner. The
    // lambda keeps a reference to the registry, which must outlive the binding.
    r.BindMethod(cls, "Create", [&r](NativeCall& c) {
        QWidget* ownerWidget = WindowOfComponent(c, 1);
        const script::ClassInfo* made = r.FindClass(c.Str(0));
        // Uses the registered name and not the script's spelling, because the maker tables compare
        // case exactly.
        QWidget* widget = made ? NewScriptWidget(made->name, ownerWidget) : nullptr;
        if (!widget)
            throw script::ScriptRaise("Exception", "Cannot create " + c.Str(0));
        // Without an owner window the script owns the widget and its last reference deletes it;
        // otherwise the Qt owner does.
        const std::shared_ptr<TScriptControl> record = AttachControl(widget, made->name, c.machine, !ownerWidget);
        // A form is a window, so it starts as not visible and waits for Show. A button with an
        // owner is marked visible but hidden below, and appears once the script sets its Parent.
        record->visible = !widget->isWindow();
        if (ownerWidget)
            widget->hide();
        ConnectScriptEvents(record);
        c.result = ControlValue(*c.machine, record);
    });
}

} // namespace kastro::scriptgui
