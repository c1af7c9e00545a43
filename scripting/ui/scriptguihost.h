#pragma once
// What the script window classes share: the record behind every window object a
// script holds, and the helpers that declare and bind their members.

#include "scripting/engine/registry.h"

#include <QPointer>
#include <QColor>

#include <functional>
#include <memory>
#include <string>

class QObject;
class QWidget;
class QPainter;
class QImage;

namespace kastro::scriptgui {

// What a canvas draws on: the painter of a paint event, or a bitmap's picture.
struct TCanvasHost {
    QPainter* painter = nullptr;
    QImage* image = nullptr;
    QColor penColor = Qt::black;
    int penWidth = 1;
    QColor brushColor = Qt::white;
    std::string fontName;
    int fontSize = 8;
    QColor fontColor = Qt::black;
    int x = 0, y = 0;
};

// One window (or timer) a script made, kept alive by the window and by every script
// object that refers to it.
struct TScriptControl {
    QPointer<QObject> object;
    std::string className;
    script::Machine* machine = nullptr;
    int scriptRefs = 0;
    bool owned = false;    // the script frees it: it has no owner
    bool visible = true;   // shown once it has a parent
    bool parented = false; // the script gave it a parent
    int modalResult = 0;   // a button's: closes its modal form with it
    script::Value onClick, onChange, onTimer, onPaint;
    std::unique_ptr<TCanvasHost> canvas;
};

// A new script-owned TBitmap holding a copy of the picture.
script::Value BitmapValue(script::Machine& machine, const QImage& image);

// The script object of a control (a new reference to it).
script::Value ControlValue(script::Machine& machine, const std::shared_ptr<TScriptControl>& control);
// The control of argument k; raises an access violation when it is gone.
TScriptControl& ControlOf(script::NativeCall& c, int k = 0);
// The window of a component argument (an owner); none for nil, a freed object or a
// component that is no window, such as the application or a dialog.
QWidget* WindowOfComponent(script::NativeCall& c, int k);
// The control record a window carries, when a script made it.
std::shared_ptr<TScriptControl> ControlOfObject(QObject* object);
// Gives a window made for a script its record.
std::shared_ptr<TScriptControl> AttachControl(QObject* object, const std::string& className, script::Machine* machine,
                                              bool owned);
// The window of a control class, made inside the owner; none for a class that is no
// window. Its signals call the record's handlers once connected.
QWidget* NewScriptWidget(const std::string& className, QWidget* owner);
// A window class the program adds for scripts (made by its registered class name).
void AddScriptWidgetMaker(const std::string& className, std::function<QWidget*(QWidget* owner)> maker);
void ConnectScriptEvents(const std::shared_ptr<TScriptControl>& control);
// Calls a handler with the control as sender; run-time errors are shown.
void Fire(const std::shared_ptr<TScriptControl>& control, script::Value TScriptControl::*handler);

// The script object of a window's font.
script::Value WidgetFontValue(script::NativeCall& c, QWidget* widget);
// Colours as scripts write them ($BBGGRR) and back.
QColor ToQColor(std::int64_t color);
std::int64_t FromQColor(const QColor& color);

// A property with both sides bound.
void Property(script::Registry& r, const char* cls, const char* name, const char* type, script::NativeFn read,
              script::NativeFn write = {});
void Method(script::Registry& r, const char* cls, const char* declaration, const char* name, script::NativeFn fn);

void RegisterGraphics(script::Registry& r);
void RegisterControls(script::Registry& r);
void RegisterStandardControls(script::Registry& r);
void RegisterForms(script::Registry& r);
void RegisterDialogs(script::Registry& r);
void RegisterExtendedControls(script::Registry& r);
void RegisterButtons(script::Registry& r);

// The picture of a script's TBitmap object (its host).
const QImage* BitmapImage(void* bitmapHost);

} // namespace kastro::scriptgui
