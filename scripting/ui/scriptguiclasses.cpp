// The window classes scripts make: which Qt window each is, its signals, and the
// members beyond TControl's.

#include "scripting/ui/scriptguihost.h"

#include "scripting/engine/machine.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <map>

namespace kastro::scriptgui {

namespace {

using script::NativeCall;

// A paint box: its paint event runs the script's OnPaint on its canvas.
class TScriptPaintBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The script can draw only during this call: the painter is a local, so the canvas gets its
    // address just before OnPaint runs and loses it right after. A pointer left behind would
    // dangle once the painter is destroyed.
    void paintEvent(QPaintEvent*) override
    {
        const std::shared_ptr<TScriptControl> control = ControlOfObject(this);
        // The record is attached after the widget is made, and the canvas later still in
        // ConnectScriptEvents, so a paint box may lack either.
        if (!control || !control->canvas)
            return;
        QPainter painter(this);
        control->canvas->painter = &painter;
        Fire(control, &TScriptControl::onPaint);
        control->canvas->painter = nullptr;
    }
};

// Being a QLabel, the result takes Caption through the label branch of SetControlText and draws it
// centred inside the frame.
QLabel* FramedLabel(QWidget* owner, QFrame::Shape shape)
{
    auto* label = new QLabel(owner);
    label->setFrameShape(shape);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

using TWidgetMaker = QWidget* (*)(QWidget* owner);

// The lookup is exact and case sensitive, so keys must match the names the classes are registered
// under. The owner becomes the Qt parent, which deletes the widget along with itself; with a null
// owner someone else must free it. The makers capture nothing, which lets them convert to plain
// function pointers.
const std::map<std::string, TWidgetMaker>& Makers()
{
    static const std::map<std::string, TWidgetMaker> makers = {
        {"TForm", [](QWidget* owner) -> QWidget* {
             // A QDialog because ShowModal, Close and ModalResult reach the form through
             // As<QDialog>. The size is just a start value the script can change.
             auto* form = new QDialog(owner);
             form->resize(320, 240);
             return form;
         }},
        {"TGroupBox", [](QWidget* owner) -> QWidget* { return new QGroupBox(owner); }},
        {"TLabel", [](QWidget* owner) -> QWidget* { return new QLabel(owner); }},
        {"TEdit", [](QWidget* owner) -> QWidget* { return new QLineEdit(owner); }},
        {"TMemo", [](QWidget* owner) -> QWidget* { return new QPlainTextEdit(owner); }},
        {"TComboBox", [](QWidget* owner) -> QWidget* {
             auto* box = new QComboBox(owner);
             // Editable, because writing Text goes through setEditText, which has no effect on a
             // combo box without a line edit.
             box->setEditable(true);
             return box;
         }},
        {"TButton", [](QWidget* owner) -> QWidget* { return new QPushButton(owner); }},
        {"TBitBtn", [](QWidget* owner) -> QWidget* { return new QPushButton(owner); }},
        {"TSpeedButton", [](QWidget* owner) -> QWidget* { return new QToolButton(owner); }},
        {"TCheckBox", [](QWidget* owner) -> QWidget* { return new QCheckBox(owner); }},
        {"TRadioButton", [](QWidget* owner) -> QWidget* { return new QRadioButton(owner); }},
        {"TListBox", [](QWidget* owner) -> QWidget* { return new QListWidget(owner); }},
        {"TScrollBar", [](QWidget* owner) -> QWidget* { return new QScrollBar(Qt::Horizontal, owner); }},
        {"TPanel", [](QWidget* owner) -> QWidget* { return FramedLabel(owner, QFrame::Panel); }},
        {"TBevel", [](QWidget* owner) -> QWidget* { return FramedLabel(owner, QFrame::Box); }},
        {"TShape", [](QWidget* owner) -> QWidget* { return FramedLabel(owner, QFrame::Box); }},
        {"THeader", [](QWidget* owner) -> QWidget* { return FramedLabel(owner, QFrame::StyledPanel); }},
        {"TImage", [](QWidget* owner) -> QWidget* { return new QLabel(owner); }},
        {"TMImage", [](QWidget* owner) -> QWidget* { return new QLabel(owner); }},
        {"TPaintBox", [](QWidget* owner) -> QWidget* { return new TScriptPaintBox(owner); }},
        {"TNotebook", [](QWidget* owner) -> QWidget* { return new QStackedWidget(owner); }},
        {"TRadioGroup", [](QWidget* owner) -> QWidget* { return new QGroupBox(owner); }},
    };
    return makers;
}

// Turns the object of a script call into the Qt class a member needs. A base class may be asked
// for: As<QAbstractButton> serves check boxes and radio buttons alike. A widget of another class
// raises a script error, so callers can use the reference without a null test.
template <class W>
W& As(NativeCall& c)
{
    auto* w = qobject_cast<W*>(ControlOf(c).object.data());
    if (!w)
        throw script::ScriptRaise("EAccessViolation", "Access violation");
    return *w;
}

// An event property: the handler the script assigned, kept in the record.
void EventProperty(script::Registry& r, const char* cls, const char* name, script::Value TScriptControl::*slot)
{
    // Only the record's slot is read or written; no signal is connected here. Fire reads the slot
    // when the event happens, so a script may assign, replace or clear the handler at any time
    // after creation.
    Property(
        r, cls, name, "TNotifyEvent", [slot](NativeCall& c) { c.result = ControlOf(c).*slot; },
        [slot](NativeCall& c) { ControlOf(c).*slot = c.Arg(1); });
}

// OnClick runs first, so the handler can still set or clear ModalResult before it is tested. With
// ModalResult 1 the enclosing dialog ends with done(1) and ShowModal returns 1; with 0 the dialog
// stays open.
void ClickedButton(const std::shared_ptr<TScriptControl>& control)
{
    Fire(control, &TScriptControl::onClick);
    auto* widget = qobject_cast<QWidget*>(control->object.data());
    if (control->modalResult != 0 && widget)
        if (auto* form = qobject_cast<QDialog*>(widget->window()))
            form->done(control->modalResult);
}

} // namespace

// Window classes the program adds (the edge-banding editor), by class name.
std::map<std::string, std::function<QWidget*(QWidget*)>>& AddedMakers()
{
    // A function-local static, so that registration from another file works whatever the order in
    // which files are initialised.
    static std::map<std::string, std::function<QWidget*(QWidget*)>> makers;
    return makers;
}

void AddScriptWidgetMaker(const std::string& className, std::function<QWidget*(QWidget* owner)> maker)
{
    // Adding the same name again replaces the earlier maker.
    AddedMakers()[className] = std::move(maker);
}

// The built-in table is asked first, so an added maker cannot replace a class such as TForm. An
// unknown name or an empty maker gives nullptr, which the script constructor turns into an error.
QWidget* NewScriptWidget(const std::string& className, QWidget* owner)
{
    if (const auto it = Makers().find(className); it != Makers().end())
        return it->second(owner);
    const auto added = AddedMakers().find(className);
    return added == AddedMakers().end() || !added->second ? nullptr : added->second(owner);
}

void ConnectScriptEvents(const std::shared_ptr<TScriptControl>& control)
{
    // The window owns the connections; they capture no more than a weak reference.
    const std::weak_ptr<TScriptControl> weak = control;
    // Builds the slot for one event: the outer call picks the record's handler, and the returned
    // lambda fires it each time the signal comes. The strong pointer taken by lock keeps the
    // record alive while the handler runs, even if the handler destroys the window.
    const auto fire = [weak](script::Value TScriptControl::*slot) {
        return [weak, slot] {
            if (const std::shared_ptr<TScriptControl> c = weak.lock())
                Fire(c, slot);
        };
    };
    QObject* o = control->object;
    // This branch covers push, tool, check and radio buttons, which share QAbstractButton. They go
    // through ClickedButton instead of fire because a click may also have to close the dialog. The
    // widget is the context object of each connection, so the connections end with it.
    if (auto* w = qobject_cast<QAbstractButton*>(o))
        QObject::connect(w, &QAbstractButton::clicked, w, [weak] {
            if (const std::shared_ptr<TScriptControl> c = weak.lock())
                ClickedButton(c);
        });
    else if (auto* w = qobject_cast<QLineEdit*>(o))
        QObject::connect(w, &QLineEdit::textChanged, w, fire(&TScriptControl::onChange));
    else if (auto* w = qobject_cast<QPlainTextEdit*>(o))
        QObject::connect(w, &QPlainTextEdit::textChanged, w, fire(&TScriptControl::onChange));
    else if (auto* w = qobject_cast<QComboBox*>(o))
        QObject::connect(w, &QComboBox::currentTextChanged, w, fire(&TScriptControl::onChange));
    else if (auto* w = qobject_cast<QScrollBar*>(o))
        QObject::connect(w, &QScrollBar::valueChanged, w, fire(&TScriptControl::onChange));
    else if (auto* w = qobject_cast<QListWidget*>(o))
        QObject::connect(w, &QListWidget::currentRowChanged, w, fire(&TScriptControl::onClick));
    else if (auto* w = qobject_cast<QTimer*>(o))
        QObject::connect(w, &QTimer::timeout, w, fire(&TScriptControl::onTimer));
    // The paint box has no Q_OBJECT macro, so qobject_cast cannot tell it from a plain QWidget and
    // dynamic_cast is needed. Paint events do nothing until this canvas exists.
    if (dynamic_cast<TScriptPaintBox*>(o))
        control->canvas = std::make_unique<TCanvasHost>();
}

// Declares the everyday controls to the script and binds their members. The parents TControl and
// TWinControl come from RegisterControls and supply Caption, Visible, Parent and the constructor.
void RegisterStandardControls(script::Registry& r)
{
    for (const char* cls : {"TGroupBox", "TEdit", "TMemo", "TComboBox", "TButton", "TCheckBox", "TRadioButton",
                            "TListBox", "TScrollBar"})
        r.AddClass(cls, "TWinControl");
    r.AddClass("TLabel", "TControl");
    for (const char* cls : {"TLabel", "TEdit", "TMemo", "TComboBox", "TButton", "TCheckBox", "TRadioButton",
                            "TListBox", "TScrollBar", "TGroupBox"})
        EventProperty(r, cls, "OnClick", &TScriptControl::onClick);
    for (const char* cls : {"TEdit", "TMemo", "TComboBox", "TScrollBar", "TCheckBox"})
        EventProperty(r, cls, "OnChange", &TScriptControl::onChange);
    // In a writer, argument 0 is the control and argument 1 the assigned value.
    for (const char* cls : {"TCheckBox", "TRadioButton"})
        Property(
            r, cls, "Checked", "Boolean", [](NativeCall& c) { c.ReturnBool(As<QAbstractButton>(c).isChecked()); },
            [](NativeCall& c) { As<QAbstractButton>(c).setChecked(c.Bool(1)); });
    // Kept in the record, since a Qt button has no such value; ClickedButton reads it after
    // OnClick.
    Property(
        r, "TButton", "ModalResult", "Integer", [](NativeCall& c) { c.ReturnInt(ControlOf(c).modalResult); },
        [](NativeCall& c) { ControlOf(c).modalResult = int(c.Int(1)); });
    // Zero-based, with -1 for no selection in both directions, as Qt counts.
    Property(
        r, "TComboBox", "ItemIndex", "Integer", [](NativeCall& c) { c.ReturnInt(As<QComboBox>(c).currentIndex()); },
        [](NativeCall& c) { As<QComboBox>(c).setCurrentIndex(int(c.Int(1))); });
    Property(
        r, "TListBox", "ItemIndex", "Integer", [](NativeCall& c) { c.ReturnInt(As<QListWidget>(c).currentRow()); },
        [](NativeCall& c) { As<QListWidget>(c).setCurrentRow(int(c.Int(1))); });
    Method(r, "TComboBox", "procedure AddItem(Item: string; AObject: TObject)", "AddItem",
           [](NativeCall& c) { As<QComboBox>(c).addItem(QString::fromStdString(c.Str(1))); });
    Method(r, "TListBox", "procedure AddItem(Item: string; AObject: TObject)", "AddItem",
           [](NativeCall& c) { As<QListWidget>(c).addItem(QString::fromStdString(c.Str(1))); });
    Method(r, "TComboBox", "procedure Clear", "Clear", [](NativeCall& c) { As<QComboBox>(c).clear(); });
    Method(r, "TListBox", "procedure Clear", "Clear", [](NativeCall& c) { As<QListWidget>(c).clear(); });
    // One pair of accessors serves three properties: which is 0 for the value, 1 for the minimum
    // and 2 for the maximum.
    const auto range = [&r](const char* name, int which) {
        Property(
            r, "TScrollBar", name, "Integer",
            [which](NativeCall& c) {
                const QScrollBar& s = As<QScrollBar>(c);
                c.ReturnInt(which == 0 ? s.value() : which == 1 ? s.minimum() : s.maximum());
            },
            [which](NativeCall& c) {
                QScrollBar& s = As<QScrollBar>(c);
                const int v = int(c.Int(1));
                // Qt holds the value inside the range, so order matters to scripts. With Qt's
                // default range of 0 to 99, setting Position to 150 gives 99 unless Max is raised
                // first. Lowering Max below the current value moves the value, which also fires
                // OnChange.
                which == 0 ? s.setValue(v) : which == 1 ? s.setMinimum(v) : s.setMaximum(v);
            });
    };
    range("Position", 0);
    range("Min", 1);
    range("Max", 2);
}

void RegisterForms(script::Registry& r)
{
    // These numbers travel unchanged through done() and come back from ShowModal, so a script can
    // compare the answer with the names.
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, int>>{
             {"mrNone", 0}, {"mrOk", 1}, {"mrCancel", 2}, {"mrAbort", 3}, {"mrRetry", 4}, {"mrIgnore", 5},
             {"mrYes", 6}, {"mrNo", 7}, {"mrAll", 8}, {"mrNoToAll", 9}, {"mrYesToAll", 10}})
        r.AddConstant(name, script::Value::Int(value), "Integer");
    r.AddClass("TScrollingWinControl", "TWinControl");
    r.AddClass("TScrollBox", "TScrollingWinControl");
    r.AddClass("TForm", "TScrollingWinControl");
    // Blocks in a nested event loop until the dialog ends. Handlers and timers keep running
    // meanwhile, and the answer is the code the dialog ended with.
    Method(r, "TForm", "function ShowModal: Integer", "ShowModal",
           [](NativeCall& c) { c.ReturnInt(As<QDialog>(c).exec()); });
    Method(r, "TForm", "procedure Close", "Close", [](NativeCall& c) {
        QDialog& form = As<QDialog>(c);
        // A form running in ShowModal ends with 2, the value of mrCancel, so the waiting script
        // gets a defined answer. A modeless form has nobody waiting and is just closed.
        if (form.isModal())
            form.done(2);
        else
            form.close();
    });
    Property(
        r, "TForm", "ModalResult", "Integer", [](NativeCall& c) { c.ReturnInt(As<QDialog>(c).result()); },
        [](NativeCall& c) {
            QDialog& form = As<QDialog>(c);
            // A non-zero value on a visible form ends it at once: assigning 1 calls done(1) and
            // ShowModal returns 1. Zero, or a form not yet shown, only stores the value; exec
            // resets the stored result to 0 when it starts.
            if (form.isVisible() && c.Int(1) != 0)
                form.done(int(c.Int(1)));
            else
                form.setResult(int(c.Int(1)));
        });

    r.AddClass("TApplication", "TComponent");
    // Reads and writes the display name of the whole process, so a change stays after the script
    // has finished.
    Property(
        r, "TApplication", "Title", "string",
        [](NativeCall& c) { c.ReturnStr(QApplication::applicationDisplayName().toStdString()); },
        [](NativeCall& c) { QApplication::setApplicationDisplayName(QString::fromStdString(c.Str(1))); });
    // Other handlers may run inside this call, so script state can change before it returns.
    Method(r, "TApplication", "procedure ProcessMessages", "ProcessMessages",
           [](NativeCall&) { QApplication::processEvents(); });
}

void RegisterExtendedControls(script::Registry& r)
{
    for (const char* cls : {"TShape", "TImage", "TPaintBox", "TBevel"})
        r.AddClass(cls, "TControl");
    for (const char* cls : {"TPanel", "TNotebook", "THeader", "TRadioGroup"})
        r.AddClass(cls, "TWinControl");
    // The script borrows the canvas: the null release function leaves it to the record, which
    // holds it in a unique_ptr. Its painter is set only while paintEvent runs.
    Property(r, "TPaintBox", "Canvas", "TCanvas", [](NativeCall& c) {
        TCanvasHost* canvas = ControlOf(c).canvas.get();
        c.result = c.machine->MakeObject(c.machine->Reg().FindClass("TCanvas"), canvas, nullptr);
    });
    EventProperty(r, "TPaintBox", "OnPaint", &TScriptControl::onPaint);
    EventProperty(r, "TPanel", "OnClick", &TScriptControl::onClick);
    // Qt reports -1 for a notebook without pages and ignores an index that has no page.
    Property(
        r, "TNotebook", "PageIndex", "Integer", [](NativeCall& c) { c.ReturnInt(As<QStackedWidget>(c).currentIndex()); },
        [](NativeCall& c) { As<QStackedWidget>(c).setCurrentIndex(int(c.Int(1))); });

    // A timer is no window: a component that ticks while it is enabled.
    r.AddClass("TTimer", "TComponent");
    // TTimer does not derive from TControl, so it does not inherit the window constructor and
    // needs its own.
    r.AddMethod("TTimer", "constructor Create(AOwner: TComponent)");
    r.BindMethod("TTimer", "Create", [](NativeCall& c) {
        // Enabled with a second's interval, as the class library made timers.
        auto* timer = new QTimer;
        timer->setInterval(1000);
        // Starting before the signal is connected loses no tick, because timeouts arrive only
        // through the event loop.
        timer->start();
        // The timer has no Qt parent, so it is marked as owned: when the last script reference
        // goes, ReleaseRef deletes it and the ticking stops.
        const std::shared_ptr<TScriptControl> record = AttachControl(timer, "TTimer", c.machine, true);
        ConnectScriptEvents(record);
        c.result = ControlValue(*c.machine, record);
    });
    // Milliseconds. With 0 the timer fires as often as the event loop gets round to it.
    Property(
        r, "TTimer", "Interval", "Integer", [](NativeCall& c) { c.ReturnInt(As<QTimer>(c).interval()); },
        [](NativeCall& c) { As<QTimer>(c).setInterval(int(c.Int(1))); });
    Property(
        r, "TTimer", "Enabled", "Boolean", [](NativeCall& c) { c.ReturnBool(As<QTimer>(c).isActive()); },
        [](NativeCall& c) {
            QTimer& timer = As<QTimer>(c);
            // Starting a running timer begins its interval anew, so setting Enabled to True again
            // delays the next tick.
            c.Bool(1) ? timer.start() : timer.stop();
        });
    EventProperty(r, "TTimer", "OnTimer", &TScriptControl::onTimer);
}

// TBitBtn takes OnClick and ModalResult from TButton, which RegisterStandardControls declares.
// TSpeedButton derives from TControl, so it needs an OnClick of its own.
void RegisterButtons(script::Registry& r)
{
    r.AddClass("TSpeedButton", "TControl");
    r.AddClass("TBitBtn", "TButton");
    EventProperty(r, "TSpeedButton", "OnClick", &TScriptControl::onClick);
}

} // namespace kastro::scriptgui
