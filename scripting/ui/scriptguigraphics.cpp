// Colours, fonts, pens, brushes, canvases and bitmaps for scripts.

#include "scripting/ui/scriptguihost.h"

#include "scripting/engine/machine.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <optional>

namespace kastro::scriptgui {

namespace {

using script::NativeCall;

// A font object: a window's font, or a canvas's.
struct TFontHost {
    // Becomes null by itself when the window is destroyed, so a TFont that a script still holds
    // then reads default values and ignores writes.
    QPointer<QWidget> widget;
    // Borrowed, not owned. When set, it takes precedence over the widget in every property of
    // TFont.
    TCanvasHost* canvas = nullptr;
};

// The canvas points at the image in the same record, so a TBitmapHost must not be copied or moved:
// the copy's canvas would draw on the first one's picture. Assigning a new picture to image is
// fine, as its address stays.
struct TBitmapHost {
    QImage image{1, 1, QImage::Format_ARGB32};
    TCanvasHost canvas;
    TBitmapHost() { canvas.image = &image; }
};

// Finds the record behind argument 0 by an unchecked cast, so T must fit the class the member is
// bound to: TCanvasHost for TCanvas, TPen and TBrush alike, TFontHost for TFont, TBitmapHost for
// TBitmap. Nil, freed or hostless objects raise a script exception.
template <class T>
T& HostOf(NativeCall& c)
{
    script::ObjectObj* object = c.Object(0);
    auto* host = object && !object->freed ? static_cast<T*>(object->host) : nullptr;
    if (!host)
        throw script::ScriptRaise("EAccessViolation", "Access violation");
    return *host;
}

// Each read of a Font property makes a new TFont object with its own small record, but that record
// refers to the same window or canvas. Canvas.Font.Size := 12 therefore changes the canvas
// although the TFont itself is temporary.
script::Value FontValue(NativeCall& c, TFontHost font)
{
    return c.machine->MakeObject(c.machine->Reg().FindClass("TFont"), new TFontHost(std::move(font)),
                                 [](void* p) { delete static_cast<TFontHost*>(p); });
}

// Draws one step on the canvas: into the paint event's painter, else on the bitmap.
template <class Draw>
void Paint(TCanvasHost& canvas, Draw draw)
{
    // A painter opened here on a bitmap ends with this call. That matters because Qt allows one
    // active painter per image, and the next step, a resize or a save needs the image free.
    std::optional<QPainter> own;
    QPainter* painter = canvas.painter;
    if (!painter) {
        // With neither a painter nor a picture the step draws nothing and raises no error.
        if (!canvas.image)
            return;
        own.emplace(canvas.image);
        painter = &*own;
    }
    // Pen, brush and font are set for each step, since a fresh painter starts with Qt's defaults
    // and the script may have changed them since the last step.
    painter->setPen(QPen(canvas.penColor, canvas.penWidth));
    painter->setBrush(canvas.brushColor);
    QFont font = painter->font();
    // An empty name keeps the family the painter already has.
    if (!canvas.fontName.empty())
        font.setFamily(QString::fromStdString(canvas.fontName));
    font.setPointSize(canvas.fontSize);
    painter->setFont(font);
    draw(*painter);
}

void RegisterFont(script::Registry& r)
{
    r.AddClass("TFont", "TPersistent");
    Property(
        r, "TFont", "Name", "string",
        [](NativeCall& c) {
            TFontHost& f = HostOf<TFontHost>(c);
            c.ReturnStr(f.canvas ? f.canvas->fontName : f.widget ? f.widget->font().family().toStdString() : "");
        },
        [](NativeCall& c) {
            TFontHost& f = HostOf<TFontHost>(c);
            if (f.canvas)
                f.canvas->fontName = c.Str(1);
            else if (f.widget) {
                // The font is copied, changed and set again, so the size and style of the window's
                // font survive a change of family.
                QFont font = f.widget->font();
                font.setFamily(QString::fromStdString(c.Str(1)));
                f.widget->setFont(font);
            }
        });
    Property(
        r, "TFont", "Size", "Integer",
        [](NativeCall& c) {
            TFontHost& f = HostOf<TFontHost>(c);
            // Qt reports -1 here for a window font whose size was given in pixels; 0 means that
            // the window is gone.
            c.ReturnInt(f.canvas ? f.canvas->fontSize : f.widget ? f.widget->font().pointSize() : 0);
        },
        [](NativeCall& c) {
            TFontHost& f = HostOf<TFontHost>(c);
            if (f.canvas)
                f.canvas->fontSize = int(c.Int(1));
            else if (f.widget) {
                QFont font = f.widget->font();
                font.setPointSize(int(c.Int(1)));
                f.widget->setFont(font);
            }
        });
    Property(
        r, "TFont", "Color", "TColor",
        [](NativeCall& c) {
            TFontHost& f = HostOf<TFontHost>(c);
            c.ReturnInt(FromQColor(f.canvas ? f.canvas->fontColor
                                   : f.widget ? f.widget->palette().color(QPalette::WindowText)
                                              : QColor(Qt::black)));
        },
        [](NativeCall& c) {
            TFontHost& f = HostOf<TFontHost>(c);
            if (f.canvas)
                f.canvas->fontColor = ToQColor(c.Int(1));
            else if (f.widget) {
                QPalette palette = f.widget->palette();
                // Both roles are set because label-like widgets draw with WindowText and entry
                // fields with Text.
                palette.setColor(QPalette::WindowText, ToQColor(c.Int(1)));
                palette.setColor(QPalette::Text, ToQColor(c.Int(1)));
                f.widget->setPalette(palette);
            }
        });
}

void RegisterCanvas(script::Registry& r)
{
    // Pens and brushes are the canvas's own.
    r.AddClass("TPen", "TPersistent");
    r.AddClass("TBrush", "TPersistent");
    Property(
        r, "TPen", "Color", "TColor", [](NativeCall& c) { c.ReturnInt(FromQColor(HostOf<TCanvasHost>(c).penColor)); },
        [](NativeCall& c) { HostOf<TCanvasHost>(c).penColor = ToQColor(c.Int(1)); });
    Property(
        r, "TPen", "Width", "Integer", [](NativeCall& c) { c.ReturnInt(HostOf<TCanvasHost>(c).penWidth); },
        [](NativeCall& c) { HostOf<TCanvasHost>(c).penWidth = int(c.Int(1)); });
    Property(
        r, "TBrush", "Color", "TColor",
        [](NativeCall& c) { c.ReturnInt(FromQColor(HostOf<TCanvasHost>(c).brushColor)); },
        [](NativeCall& c) { HostOf<TCanvasHost>(c).brushColor = ToQColor(c.Int(1)); });

    r.AddClass("TCanvas", "TPersistent");
    // Capturing the bare pointer is fine because string literals live as long as the program. The
    // first letter picks the class.
    for (const char* part : {"Pen", "Brush"})
        Property(r, "TCanvas", part, part[0] == 'P' ? "TPen" : "TBrush", [part](NativeCall& c) {
            // The pen or brush object carries the canvas record itself as its host, so
            // Canvas.Pen.Color writes straight into the canvas. The null in place of a freeing
            // function keeps the script object from deleting a record that belongs to the canvas's
            // owner.
            c.result = c.machine->MakeObject(c.machine->Reg().FindClass(part[0] == 'P' ? "TPen" : "TBrush"),
                                             &HostOf<TCanvasHost>(c), nullptr);
        });
    Property(r, "TCanvas", "Font", "TFont", [](NativeCall& c) { c.result = FontValue(c, {nullptr, &HostOf<TCanvasHost>(c)}); });
    // Only stores the position; LineTo is what reads it.
    Method(r, "TCanvas", "procedure MoveTo(X, Y: Integer)", "MoveTo", [](NativeCall& c) {
        TCanvasHost& canvas = HostOf<TCanvasHost>(c);
        canvas.x = int(c.Int(1));
        canvas.y = int(c.Int(2));
    });
    Method(r, "TCanvas", "procedure LineTo(X, Y: Integer)", "LineTo", [](NativeCall& c) {
        TCanvasHost& canvas = HostOf<TCanvasHost>(c);
        const QPoint to(int(c.Int(1)), int(c.Int(2)));
        // Draws from the stored position, which then moves to the end point. MoveTo(0, 0),
        // LineTo(10, 0), LineTo(10, 10) thus gives two joined lines.
        Paint(canvas, [&](QPainter& p) { p.drawLine(QPoint(canvas.x, canvas.y), to); });
        canvas.x = to.x();
        canvas.y = to.y();
    });
    Method(r, "TCanvas", "procedure Rectangle(X1, Y1, X2, Y2: Integer)", "Rectangle", [](NativeCall& c) {
        // A QRect built from two points includes both, while X2 and Y2 are meant as exclusive.
        // Rectangle(0, 0, 10, 10) becomes the corners 0 and 9, a QRect 10 wide and not 11.
        const QRect rect(QPoint(int(c.Int(1)), int(c.Int(2))), QPoint(int(c.Int(3)) - 1, int(c.Int(4)) - 1));
        Paint(HostOf<TCanvasHost>(c), [&](QPainter& p) { p.drawRect(rect); });
    });
    Method(r, "TCanvas", "procedure Ellipse(X1, Y1, X2, Y2: Integer)", "Ellipse", [](NativeCall& c) {
        // Same exclusive right and bottom edge as in Rectangle.
        const QRect rect(QPoint(int(c.Int(1)), int(c.Int(2))), QPoint(int(c.Int(3)) - 1, int(c.Int(4)) - 1));
        Paint(HostOf<TCanvasHost>(c), [&](QPainter& p) { p.drawEllipse(rect); });
    });
    Method(r, "TCanvas", "procedure TextOut(X, Y: Integer; const Text: string)", "TextOut", [](NativeCall& c) {
        TCanvasHost& canvas = HostOf<TCanvasHost>(c);
        const QString text = QString::fromStdString(c.Str(3));
        const QPoint at(int(c.Int(1)), int(c.Int(2)));
        Paint(canvas, [&](QPainter& p) {
            // Qt draws text in the pen's colour, and Paint has just set the pen to penColor. The
            // change needs no undoing, because Paint sets the pen again for the next step.
            p.setPen(canvas.fontColor);
            // X and Y are the top left corner of the text, not its baseline. The rectangle is
            // oversized so that its edges do not clip the text.
            p.drawText(QRect(at, QSize(100000, 100000)), Qt::AlignLeft | Qt::AlignTop, text);
        });
    });
}

void RegisterBitmap(script::Registry& r)
{
    r.AddClass("TGraphic", "TPersistent");
    r.AddClass("TBitmap", "TGraphic");
    r.AddMethod("TBitmap", "constructor Create");
    r.BindMethod("TBitmap", "Create", [](NativeCall& c) {
        c.result = c.machine->MakeObject(c.machine->Reg().FindClass("TBitmap"), new TBitmapHost,
                                         [](void* p) { delete static_cast<TBitmapHost*>(p); });
    });
    // One helper serves Width and Height; the flag says which side is read or changed while the
    // other side stays.
    const auto size = [&r](const char* name, bool width) {
        Property(
            r, "TBitmap", name, "Integer",
            [width](NativeCall& c) {
                const QImage& image = HostOf<TBitmapHost>(c).image;
                c.ReturnInt(width ? image.width() : image.height());
            },
            [width](NativeCall& c) {
                QImage& image = HostOf<TBitmapHost>(c).image;
                // Zero and negative sizes become 1, because a QImage without pixels is null and
                // cannot be painted on.
                const int v = std::max(1, int(c.Int(1)));
                // Resizing makes a new white picture and copies the old one to its top left
                // corner. A 10 by 10 bitmap given Width 20 becomes 20 by 10 with a white right
                // half; a smaller value cuts pixels off for good.
                QImage grown(width ? v : image.width(), width ? image.height() : v, QImage::Format_ARGB32);
                grown.fill(Qt::white);
                // The unnamed painter ends with this statement, before the picture is handed over
                // below.
                QPainter(&grown).drawImage(0, 0, image);
                image = grown;
            });
    };
    size("Width", true);
    size("Height", false);
    Property(r, "TBitmap", "Canvas", "TCanvas", [](NativeCall& c) {
        // The canvas lives inside the bitmap's record, so the TCanvas object borrows it and gets
        // no freeing function.
        c.result = c.machine->MakeObject(c.machine->Reg().FindClass("TCanvas"), &HostOf<TBitmapHost>(c).canvas, nullptr);
    });
    Method(r, "TBitmap", "procedure LoadFromFile(const FileName: string)", "LoadFromFile", [](NativeCall& c) {
        QImage loaded;
        // Loading goes into a separate picture first, so a file that fails to load leaves the
        // bitmap as it was.
        if (!loaded.load(QString::fromStdString(c.Str(1))))
            throw script::ScriptRaise("EFOpenError", "Cannot open file \"" + c.Str(1) + "\"");
        // Brings the file's format to the one used for the other bitmaps; QPainter cannot draw on
        // some formats, such as indexed ones.
        HostOf<TBitmapHost>(c).image = loaded.convertToFormat(QImage::Format_ARGB32);
    });
    Method(r, "TBitmap", "procedure SaveToFile(const FileName: string)", "SaveToFile", [](NativeCall& c) {
        // The format is BMP whatever suffix the file name has.
        if (!HostOf<TBitmapHost>(c).image.save(QString::fromStdString(c.Str(1)), "BMP"))
            throw script::ScriptRaise("EFCreateError", "Cannot create file \"" + c.Str(1) + "\"");
    });
}

} // namespace

void RegisterGraphics(script::Registry& r)
{
    r.AddType("TColor", "Integer");
    // The values are $BBGGRR with red in the lowest byte, so clRed is 0x0000FF and clBlue
    // 0xFF0000, the reverse of the usual RGB notation.
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, int>>{
             {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
             {"clNavy", 0x800000}, {"clPurple", 0x800080}, {"clTeal", 0x808000}, {"clGray", 0x808080},
             {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
             {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF}})
        r.AddConstant(name, script::Value::Int(value), "TColor");
    // The order follows the types: the canvas has a TFont property and the bitmap a TCanvas one,
    // and all of them use TColor from above.
    RegisterFont(r);
    RegisterCanvas(r);
    RegisterBitmap(r);
}

// A window's font, for TControl.Font.
script::Value WidgetFontValue(NativeCall& c, QWidget* widget) { return FontValue(c, {widget, nullptr}); }

// The script object owns the new record and frees it; later drawing on it does not change the
// caller's picture.
script::Value BitmapValue(script::Machine& machine, const QImage& image)
{
    auto* host = new TBitmapHost;
    host->image = image.convertToFormat(QImage::Format_ARGB32);
    return machine.MakeObject(machine.Reg().FindClass("TBitmap"), host, [](void* p) { delete static_cast<TBitmapHost*>(p); });
}

// The pointer must come from a TBitmap object, as the cast is unchecked. The returned picture is
// still owned by that object and must not be used after it is freed; null in gives null out.
const QImage* BitmapImage(void* bitmapHost)
{
    return bitmapHost ? &static_cast<TBitmapHost*>(bitmapHost)->image : nullptr;
}

} // namespace kastro::scriptgui
