// The message and input routines and the file and colour dialogs for scripts.

#include "scripting/ui/scriptguihost.h"

#include "foundation/useralerts.h"
#include "scripting/engine/machine.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace kastro::scriptgui {

namespace {

using script::NativeCall;

// An index in this array is at once the ordinal in TMsgDlgBtn, the bit in a script's button set
// and the index into the two arrays below, so a button has to be added or moved in all three
// together.
constexpr const char* DialogButtonNames[] = {"mbYes", "mbNo", "mbOK", "mbCancel", "mbAbort", "mbRetry",
                                             "mbIgnore", "mbAll", "mbNoToAll", "mbYesToAll", "mbHelp"};
// YesToAll stands at 7 for mbAll and again at 9 for mbYesToAll, so a pressed button alone does not
// tell which name the script used.
constexpr QMessageBox::StandardButton DialogButtons[] = {
    QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Abort,
    QMessageBox::Retry, QMessageBox::Ignore, QMessageBox::YesToAll, QMessageBox::NoToAll, QMessageBox::YesToAll,
    QMessageBox::Help};
// The mr... result of each button, in the order above.
constexpr int DialogResults[] = {6, 7, 1, 2, 3, 4, 5, 8, 9, 10, 0};

QString Text(NativeCall& c, int k) { return QString::fromStdString(c.Str(k)); }

// Turns the bits of the script's set into Qt buttons, runs the box and maps the pressed button
// back to its result number. With [mbYes, mbNo] bits 0 and 1 are set, and pressing No matches
// index 1 and returns 7.
int MessageDlg(const QString& text, std::int64_t type, const script::Value& buttons)
{
    const QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical, QMessageBox::Information,
                                       QMessageBox::Question, QMessageBox::NoIcon};
    // A type outside 0 to 4 gets no icon instead of reading past the array.
    QMessageBox box(type >= 0 && type < 5 ? icons[type] : QMessageBox::NoIcon, QApplication::applicationDisplayName(),
                    text, QMessageBox::NoButton, QApplication::activeWindow());
    // A value without a reference leaves the set null; the loops below then skip every button and
    // OK is the one shown.
    const auto* set = buttons.ref ? buttons.ref.as<script::SetObj>() : nullptr;
    for (std::size_t k = 0; k < std::size(DialogButtons); ++k)
        if (set && set->bits.test(k))
            box.addButton(DialogButtons[k]);
    if (box.buttons().isEmpty())
        box.addButton(QMessageBox::Ok);
    box.exec();
    // If the box closes with no button clicked, clickedButton() is null and this becomes NoButton,
    // which matches no entry below.
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    // The bit is tested along with the button because of the doubled YesToAll: a set with mbAll
    // alone gives 8, one with mbYesToAll alone gives 10.
    for (std::size_t k = 0; k < std::size(DialogButtons); ++k)
        if (set && set->bits.test(k) && DialogButtons[k] == pressed)
            return DialogResults[k];
    // Reached for the OK added to an empty set, which gives 1, and for a box closed without a
    // button, which gives 2, the same as mbCancel.
    return pressed == QMessageBox::Ok ? 1 : 2;
}

// Holds the property values between script calls; they are handed to Qt only when Execute runs.
struct TFileDialogHost {
    std::string fileName, filter, initialDir, title;
};

// The colour stays in the script's own number form and is converted just around the Qt dialog.
struct TColorDialogHost {
    std::int64_t color = 0;
};

// Argument 0 is the object the member is called on. The cast is unchecked, so T must be the host
// type that the class's Create made. Nil, a freed object or one without a host raises a script
// exception instead of following a null pointer.
template <class T>
T& DialogOf(NativeCall& c)
{
    script::ObjectObj* object = c.Object(0);
    auto* host = object && !object->freed ? static_cast<T*>(object->host) : nullptr;
    if (!host)
        throw script::ScriptRaise("EAccessViolation", "Access violation");
    return *host;
}

// The file filter as scripts write it ("Scripts|*.kps|All|*.*") in Qt's words.
QString QtFilter(const std::string& filter)
{
    // "Scripts|*.kps|All|*.*" splits into four parts and becomes "Scripts (*.kps);;All (*.*)".
    // Several patterns in one part, such as "*.a;*.b", become "*.a *.b", as Qt separates them by
    // spaces.
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    // Parts are taken in pairs of label and pattern; a last label without a pattern is dropped.
    for (int k = 0; k + 1 < parts.size(); k += 2)
        filters << parts[k] + " (" + QString(parts[k + 1]).replace(';', ' ') + ")";
    return filters.join(";;");
}

void RegisterDialogClasses(script::Registry& r)
{
    r.AddClass("TCommonDialog", "TComponent");
    r.AddClass("TOpenDialog", "TCommonDialog");
    r.AddMethod("TOpenDialog", "constructor Create(AOwner: TComponent)");
    r.BindMethod("TOpenDialog", "Create", [](NativeCall& c) {
        // For a constructor argument 0 is read as a class name, not as an object, and the new
        // object gets that class. The function passed last frees the host with its real type,
        // since the object holds it as an untyped pointer. AOwner is not read.
        c.result = c.machine->MakeObject(c.machine->Reg().FindClass(c.Str(0)), new TFileDialogHost,
                                         [](void* p) { delete static_cast<TFileDialogHost*>(p); });
    });
    // Binds one string field as a property. The member pointer is captured by value because the
    // bound functions run long after this helper is gone. In the setter argument 0 is the object
    // and argument 1 the new value.
    const auto text = [&r](const char* name, std::string TFileDialogHost::*field) {
        Property(
            r, "TOpenDialog", name, "string", [field](NativeCall& c) { c.ReturnStr(DialogOf<TFileDialogHost>(c).*field); },
            [field](NativeCall& c) { DialogOf<TFileDialogHost>(c).*field = c.Str(1); });
    };
    text("FileName", &TFileDialogHost::fileName);
    text("Filter", &TFileDialogHost::filter);
    text("InitialDir", &TFileDialogHost::initialDir);
    text("Title", &TFileDialogHost::title);
    Method(r, "TOpenDialog", "function Execute: Boolean", "Execute", [](NativeCall& c) {
        TFileDialogHost& d = DialogOf<TFileDialogHost>(c);
        // A file name already set wins over InitialDir, so a second Execute starts from the last
        // chosen file.
        const QString start = QString::fromStdString(d.fileName.empty() ? d.initialDir : d.fileName);
        const QString chosen = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString::fromStdString(d.title),
                                                            start, QtFilter(d.filter));
        // Qt returns an empty string on cancel; the old FileName is then kept and the script gets
        // False.
        if (!chosen.isEmpty())
            d.fileName = chosen.toStdString();
        c.ReturnBool(!chosen.isEmpty());
    });

    r.AddClass("TColorDialog", "TCommonDialog");
    r.AddMethod("TColorDialog", "constructor Create(AOwner: TComponent)");
    r.BindMethod("TColorDialog", "Create", [](NativeCall& c) {
        c.result = c.machine->MakeObject(c.machine->Reg().FindClass(c.Str(0)), new TColorDialogHost,
                                         [](void* p) { delete static_cast<TColorDialogHost*>(p); });
    });
    Property(
        r, "TColorDialog", "Color", "TColor", [](NativeCall& c) { c.ReturnInt(DialogOf<TColorDialogHost>(c).color); },
        [](NativeCall& c) { DialogOf<TColorDialogHost>(c).color = c.Int(1); });
    Method(r, "TColorDialog", "function Execute: Boolean", "Execute", [](NativeCall& c) {
        TColorDialogHost& d = DialogOf<TColorDialogHost>(c);
        // Opens on the current colour. Cancel gives an invalid QColor, which must not reach
        // FromQColor, so Color keeps its value and the result is False.
        const QColor chosen = QColorDialog::getColor(ToQColor(d.color), QApplication::activeWindow());
        if (chosen.isValid())
            d.color = FromQColor(chosen);
        c.ReturnBool(chosen.isValid());
    });
}

} // namespace

void RegisterDialogs(script::Registry& r)
{
    r.AddType("TMsgDlgType", "(mtWarning, mtError, mtInformation, mtConfirmation, mtCustom)");
    // The enumeration text is built from the name array so that its ordinals match the button
    // arrays. The size exceeds 1 once a name follows the bracket, which puts the comma before the
    // second name and later ones.
    std::string buttons = "(";
    for (const char* name : DialogButtonNames)
        buttons += std::string(buttons.size() > 1 ? ", " : "") + name;
    r.AddType("TMsgDlgBtn", buttons + ")");
    r.AddType("TMsgDlgButtons", "set of TMsgDlgBtn");
    // The program's own message window, so a script's message reads like the program's.
    r.AddRoutine("procedure ShowMessage(const Msg: string)", [](NativeCall& c) { ShowMessage(c.Str(0)); });
    // X and Y are not read; the message appears just as with ShowMessage.
    r.AddRoutine("procedure ShowMessagePos(const Msg: string; X, Y: Integer)",
                 [](NativeCall& c) { ShowMessage(c.Str(0)); });
    // The set goes over as a raw value because MessageDlg tests its bits itself; HelpCtx is not
    // read.
    r.AddRoutine("function MessageDlg(const Msg: string; DlgType: TMsgDlgType; Buttons: TMsgDlgButtons; HelpCtx: Longint): Integer",
                 [](NativeCall& c) { c.ReturnInt(MessageDlg(Text(c, 0), c.Int(1), c.Arg(2))); });
    r.AddRoutine("function InputBox(const ACaption, APrompt, ADefault: string): string", [](NativeCall& c) {
        bool ok = false;
        const QString value = QInputDialog::getText(QApplication::activeWindow(), Text(c, 0), Text(c, 1),
                                                    QLineEdit::Normal, Text(c, 2), &ok);
        // The flag, not the text, decides: an empty entry confirmed with OK returns empty, while
        // cancel returns ADefault.
        c.ReturnStr(ok ? value.toStdString() : c.Str(2));
    });
    r.AddRoutine("function InputQuery(const ACaption, APrompt: string; var Value: string): Boolean", [](NativeCall& c) {
        bool ok = false;
        const QString value = QInputDialog::getText(QApplication::activeWindow(), Text(c, 0), Text(c, 1),
                                                    QLineEdit::Normal, QString::fromStdString(script::StrOf(c.Var(2))), &ok);
        // The var argument supplies the starting text and is written back only after OK, so cancel
        // leaves the script's variable untouched.
        if (ok)
            c.SetVar(2, script::MakeStr(value.toStdString()));
        c.ReturnBool(ok);
    });
    RegisterDialogClasses(r);
}

} // namespace kastro::scriptgui
