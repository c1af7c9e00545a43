/*
 * Gives scripts a PDF printer object. One table maps script names to calls on a TpdfPrinter, and
 * the same table serves first the declaring and then the binding step. Arguments are read by
 * position from 1, and a wrapper around the members other than the constructor turns an operation
 * without a page into a script exception. Font styles are a set on the script side and a bit mask
 * on the printer's, and pictures of bitmap objects come through a hook that other code fills.
 */
#include "scripting/pdf/pdfbindings.h"

#include "scripting/bindings/bindingkit.h"
#include "scripting/engine/machine.h"
#include "scripting/pdf/pdfprinter.h"

namespace kastro {

namespace {

using bindings::NativeCall;
using bindings::Self;
using bindings::TScriptClass;
using script::PropAccess;

// Handed to MakeObject with each new printer; the cast must name the type that Create allocates,
// since the pointer arrives untyped.
void DeletePdfPrinter(void* p) { delete static_cast<TpdfPrinter*>(p); }

// A page operation before the first page is the script's invalid operation.
template <class F>
bindings::NativeFn OnPage(F f)
{
    // The returned function holds its own copy of f, so it outlives the table building. Only
    // EInvalidOperation is translated; library and file errors pass through as the C++ exceptions
    // they are.
    return [f](NativeCall& c) {
        try {
            f(c, Self<TpdfPrinter>(c));
        } catch (const EInvalidOperation& e) {
            throw script::ScriptRaise("EInvalidOperation", e.what());
        }
    };
}

// Scripts compute in a wider type; the printer takes single precision, so the value is narrowed
// here.
float F(const NativeCall& c, int k) { return float(c.Float(k)); }

// Turns a script set into the printer's mask, one bit per position in TFontStyle: a set of fsBold
// (0) and fsUnderline (2) gives 1 + 4 = 5. A value without a set object counts as no styles.
int StylesOf(const script::Value& v)
{
    const auto* set = v.ref ? v.ref.as<script::SetObj>() : nullptr;
    // The mask keeps the four declared styles. It also keeps to_ulong from being the only guard on
    // the range: that call throws when a bit beyond an unsigned long is set.
    return set ? int(set->bits.to_ulong() & 0xF) : 0;
}

// The reverse of StylesOf: 5 becomes a set holding elements 0 and 2. A fresh set is made on each
// read, so a script that changes the result does not change the printer until it assigns the
// property.
script::Value StylesValue(int styles)
{
    auto* set = new script::SetObj;
    set->bits = std::bitset<256>(unsigned(styles));
    script::Value v;
    v.ref = script::Ref(set);
    return v;
}

TScriptClass MakePdfPrinterClass()
{
    using P = TpdfPrinter;
    TScriptClass cls("TpdfPrinter", "TOBJECT");
    const PropAccess rw = PropAccess::ReadWrite;
    // Not wrapped in OnPage, which would ask for a printer that does not exist yet.
    cls.Method("Create", "Constructor Create(ACodePage: integer)", [](NativeCall& c) {
        c.result = c.machine->MakeObject(c.machine->Reg().FindClass("TpdfPrinter"), new P(int(c.Int(1))), DeletePdfPrinter);
    });
    cls.Method("EndDoc", "Procedure EndDoc", OnPage([](NativeCall&, P& p) { p.EndDoc(); }));
    cls.Method("NewPage", "Procedure NewPage", OnPage([](NativeCall&, P& p) { p.NewPage(); }));
    cls.Method("DrawLine", "Procedure DrawLine( x1, y1, x2, y2 : single)",
               OnPage([](NativeCall& c, P& p) { p.DrawLine(F(c, 1), F(c, 2), F(c, 3), F(c, 4)); }));
    cls.Method("DrawRectangle", "Procedure DrawRectangle( x1, y1, x2, y2 : single)",
               OnPage([](NativeCall& c, P& p) { p.DrawRectangle(F(c, 1), F(c, 2), F(c, 3), F(c, 4)); }));
    cls.Method("TextOut", "Procedure TextOut( X, Y : single; const Text : string)",
               OnPage([](NativeCall& c, P& p) { p.TextOut(F(c, 1), F(c, 2), c.Str(3)); }));
    cls.Method("Textbox", "Procedure Textbox( X, Y, W : single; alignment : TAlignment; const Text : string)",
               OnPage([](NativeCall& c, P& p) { p.Textbox(F(c, 1), F(c, 2), F(c, 3), TAlignment(c.Int(4)), c.Str(5)); }));
    cls.Method("BitmapOut", "Procedure BitmapOut( X, Y, W, H : single; ABitmap : string)",
               OnPage([](NativeCall& c, P& p) { p.BitmapOut(F(c, 1), F(c, 2), F(c, 3), F(c, 4), c.Str(5)); }));
    cls.Method("PrintBitmap", "procedure PrintBitmap(X, Y, W, H: single; ABitmap: Tbitmap)",
               OnPage([](NativeCall& c, P& p) {
                   // Both the object and the hook are tested first, because calling an empty
                   // std::function throws. Either one missing leads to a null image.
                   void* host = c.Host(5);
                   const QImage* image = host && PdfBitmapImage() ? PdfBitmapImage()(host) : nullptr;
                   p.PrintBitmap(F(c, 1), F(c, 2), F(c, 3), F(c, 4), image);
               }));
    cls.Method("SetRGBColor", "Procedure SetRGBColor( R, G, B : single)",
               OnPage([](NativeCall& c, P& p) { p.SetRGBColor(F(c, 1), F(c, 2), F(c, 3)); }));
    cls.Method("SetFont", "Procedure SetFont( FntName : string; Size : single)",
               OnPage([](NativeCall& c, P& p) { p.SetFont(c.Str(1), F(c, 2)); }));
    cls.Method("ShowPdf", "Procedure ShowPdf", OnPage([](NativeCall&, P& p) { p.ShowPdf(); }));
    // In the property pairs the getter puts its answer into the call's result and the setter finds
    // the new value as argument 1.
    cls.Property("FileName", "string", rw, OnPage([](NativeCall& c, P& p) { c.ReturnStr(p.FileName()); }),
                 OnPage([](NativeCall& c, P& p) { p.SetFileName(c.Str(1)); }));
    cls.Property("PageNumber", "Integer", PropAccess::Read, OnPage([](NativeCall& c, P& p) { c.ReturnInt(p.PageNumber()); }));
    cls.Property("PageWidth", "Integer", rw, OnPage([](NativeCall& c, P& p) { c.ReturnInt(p.PageWidth()); }),
                 OnPage([](NativeCall& c, P& p) { p.SetPageWidth(int(c.Int(1))); }));
    cls.Property("PageHeight", "Integer", rw, OnPage([](NativeCall& c, P& p) { c.ReturnInt(p.PageHeight()); }),
                 OnPage([](NativeCall& c, P& p) { p.SetPageHeight(int(c.Int(1))); }));
    cls.Property("LineWidth", "single", rw, OnPage([](NativeCall& c, P& p) { c.ReturnFloat(p.LineWidth()); }),
                 OnPage([](NativeCall& c, P& p) { p.SetLineWidth(F(c, 1)); }));
    // The document details and the compression can only be written by scripts, so their getter is
    // left empty.
    cls.Property("Author", "string", PropAccess::Write, {}, OnPage([](NativeCall& c, P& p) { p.SetAuthor(c.Str(1)); }));
    cls.Property("Creator", "string", PropAccess::Write, {}, OnPage([](NativeCall& c, P& p) { p.SetCreator(c.Str(1)); }));
    cls.Property("Subject", "string", PropAccess::Write, {}, OnPage([](NativeCall& c, P& p) { p.SetSubject(c.Str(1)); }));
    cls.Property("Title", "string", PropAccess::Write, {}, OnPage([](NativeCall& c, P& p) { p.SetTitle(c.Str(1)); }));
    cls.Property("Compress", "boolean", PropAccess::Write, {}, OnPage([](NativeCall& c, P& p) { p.SetCompress(c.Bool(1)); }));
    cls.Property("FontStyles", "TFontStyles", rw, OnPage([](NativeCall& c, P& p) { c.result = StylesValue(p.FontStyles()); }),
                 OnPage([](NativeCall& c, P& p) { p.SetFontStyles(StylesOf(c.Arg(1))); }));
    // Despite its name the value is used as a Windows character set, which picks the encoding of
    // the text.
    cls.Property("FontOrjentation", "integer", rw, OnPage([](NativeCall& c, P& p) { c.ReturnInt(p.FontOrjentation()); }),
                 OnPage([](NativeCall& c, P& p) { p.SetFontOrjentation(int(c.Int(1))); }));
    cls.Property("PageLandscape", "boolean", rw, OnPage([](NativeCall& c, P& p) { c.ReturnBool(p.PageLandscape()); }),
                 OnPage([](NativeCall& c, P& p) { p.SetPageLandscape(c.Bool(1)); }));
    return cls;
}

// Built on the first call and then shared, so that declaring and binding work from the same member
// list.
const TScriptClass& PdfPrinterClass()
{
    static const TScriptClass cls = MakePdfPrinterClass();
    return cls;
}

} // namespace

// Returned by reference so that other code can assign the hook; it stays empty until then.
std::function<const QImage*(void*)>& PdfBitmapImage()
{
    static std::function<const QImage*(void*)> image;
    return image;
}

// The types must exist before the class is declared, and TFontStyle before the set made from it.
// The order of the names matters too: Textbox casts the alignment's ordinal straight to the C++
// enumeration, and StylesOf uses the ordinals as bit numbers.
void DeclarePdfPrinter(script::Registry& r)
{
    // The graphics import declares these where windows are registered; a host
    // without them still gets the types the object's members name.
    if (!r.FindType("TAlignment"))
        r.AddType("TAlignment", "( taLeftJustify, taRightJustify, taCenter )");
    if (!r.FindType("TFontStyle"))
        r.AddType("TFontStyle", "( fsBold, fsItalic, fsUnderline, fsStrikeOut )");
    if (!r.FindType("TFontStyles"))
        r.AddType("TFontStyles", "set of TFontStyle");
    PdfPrinterClass().Declare(r);
}

void BindPdfPrinter(script::Registry& r) { PdfPrinterClass().Bind(r); }

} // namespace kastro
