// The utility routines scripts call: boxes and their overlaps, numbers and their
// texts, files, names, joints, translation, the room and the window routines the
// windows above fill in.
#include "foundation/boardboxes.h"
#include "foundation/plangeometry.h"
#include "foundation/settings.h"
#include "foundation/systemconstants.h"
#include "foundation/texthelpers.h"
#include "foundation/translator.h"
#include "foundation/varvaluenames.h"
#include "foundation/vectormath.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementactions.h"
#include "model/innerbox.h"
#include "model/objectboxes.h"
#include "model/treegeometry.h"
#include "scripting/bindings/bindingclasses.h"
#include "scripting/bindings/bindingservices.h"
#include "scripting/bindings/routinebindings.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/bindings/scriptroutinetexts.h"

#include "foundation/inneropening.h"

#include <cmath>
#include <filesystem>

namespace kastro::bindings {

namespace {

// Answers the general helper routines of the script language from one table that holds each
// routine's name, Pascal declaration and native function. DeclareUtilityRoutines gives the
// registry the declarations and BindUtilityRoutines attaches the functions by name, so both walk
// the same list. A native function takes its arguments by position, counted from 0, converts them
// to program types, calls a helper and stores the result or writes var parameters back. Routines
// that need a window go through the callbacks of ScriptBindingServices, looked up at call time,
// and do nothing or answer 0 while none is set.
Value PlanBoxValue(const TPlanBox& b) { return BoxValue(b.MinX, b.MaxX, b.MinY, b.MaxY, b.MinZ, b.MaxZ); }

// Reads a script box by position, the reverse of PlanBoxValue: items 0 to 5 are minx, maxx, miny,
// maxy, minz, maxz. The order has to match both the Tbox record and the members of TPlanBox.
// Values narrow to float.
TPlanBox PlanBoxOf(const Value& v)
{
    return {float(FloatItem(v, 0)), float(FloatItem(v, 1)), float(FloatItem(v, 2)),
            float(FloatItem(v, 3)), float(FloatItem(v, 4)), float(FloatItem(v, 5))};
}

// The routines in declaration order, each with its binding.
struct TRoutine {
    const char* name;
    const char* declaration;
    NativeFn call;
};

// Turns an intersect function over two boxes into a routine with the var result in argument 0 and
// the boxes in 1 and 2. YIntersect takes elements instead, so the table binds it by hand.
template <bool (*Intersect)(float&, const TPlanBox&, const TPlanBox&)>
void PlanIntersect(NativeCall& c)
{
    // What the script gets back when Intersect leaves it alone. The variable's earlier value is
    // not read, and the result is written back with or without an overlap.
    float out = 9999;
    const bool overlap = Intersect(out, PlanBoxOf(c.Arg(1)), PlanBoxOf(c.Arg(2)));
    c.SetVar(0, Value::Float(out));
    c.ReturnBool(overlap);
}

// A routine answered by a window service; nil while no window fills it.
NativeFn Service(std::function<void(NativeCall&)> TScriptBindingServices::*entry)
{
    // Just the member pointer is kept and the callback is fetched at each call, so a window may
    // set or clear its service after the routines are bound.
    return [entry](NativeCall& c) {
        if (const auto& service = ScriptBindingServices().*entry)
            service(c);
    };
}

const std::vector<TRoutine>& Routines()
{
    // Built once, on first use. The name has to be the one inside the declaration text, because
    // declaration and function reach the registry separately and meet by that name.
    static const std::vector<TRoutine> routines = {
        {"GetRotRectDE", "Function GetRotRectDE( da : tdaska; kut : Single; osrotacije : byte) : TRotRect",
         [](NativeCall& c) {
             // The board's corners turned about the vertical by the angle given.
             TBoardPlacement placement = BoardPlacementOf(Arg<Tdaska>(c, 0));
             // Set on the local placement, so the board itself is not turned.
             placement.Kut = float(c.Float(1));
             TPlanBox box;
             if (!GetRotRectDE(placement, box))
                 box = {};
             c.result = PlanBoxValue(box);
         }},
        {"RotEBox", "Function RotEBox( t : tobject) : TrotRect",
         [](NativeCall& c) {
             TPlanBox box;
             // A nil argument and a failed computation end alike, in a reset box, so no
             // half-filled one reaches the script.
             if (auto* object = ModelObjectArg(c, 0); !object || !RotEBox(*object, box))
                 box = {};
             c.result = PlanBoxValue(box);
         }},
        {"rotateBox", "Function rotateBox( e : telement) : TRotRect",
         [](NativeCall& c) {
             TPlanBox box;
             rotateBox(Arg<TElement>(c, 0), box);
             c.result = PlanBoxValue(box);
         }},
        {"Max", "Function Max( v1, v2 : Single) : Single",
         [](NativeCall& c) { c.ReturnFloat(c.Float(1) > c.Float(0) ? c.Float(1) : c.Float(0)); }},
        {"Min", "Function Min( v1, v2 : Single) : Single",
         [](NativeCall& c) { c.ReturnFloat(c.Float(1) >= c.Float(0) ? c.Float(0) : c.Float(1)); }},
        {"XIntersect", "Function XIntersect( var X : single; rct, rct1 : TRotRect) : boolean", PlanIntersect<XIntersect>},
        {"YIntersect", "Function YIntersect( var Y : single; e, e1 : telement) : boolean",
         [](NativeCall& c) {
             float out = 9999;
             const bool overlap = YIntersect(out, Arg<TElement>(c, 1), Arg<TElement>(c, 2));
             c.SetVar(0, Value::Float(out));
             c.ReturnBool(overlap);
         }},
        {"ZIntersect", "Function ZIntersect( var z : single; rct, rct1 : TRotRect) : boolean", PlanIntersect<ZIntersect>},
        {"InBox", "Function InBox( e : telement; Polozaj : integer) : tbox",
         [](NativeCall& c) {
             TInnerOpening opening;
             // Polozaj counts as a yes or no: 1, 2 and -1 all give the same opening, 0 the other.
             GetElementInnerSize(Arg<TElement>(c, 0), c.Int(1) != 0, opening);
             // The opening has no depth here: left and right fill the x pair, bottom and top the y
             // pair, and both z values are 0.
             c.result = BoxValue(opening.left, opening.right, opening.bottom, opening.top, 0, 0);
         }},
        {"ArcSin", "Function ArcSin(const X: Extended) : extended", [](NativeCall& c) { c.ReturnFloat(std::asin(c.Float(0))); }},
        {"RadToDeg", "function RadToDeg(const Radians: Extended): Extended",
         [](NativeCall& c) { c.ReturnFloat(c.Float(0) * 180.0L / 3.14159265358979323846L); }},
        {"DegToRad", "function DegToRad(const Degrees: Extended): Extended",
         [](NativeCall& c) { c.ReturnFloat(c.Float(0) * 3.14159265358979323846L / 180.0L); }},
        {"FloatToStrc", "function FloatToStrc(E: Extended;n,d:integer): string",
         [](NativeCall& c) { c.ReturnStr(FixedNumberText(double(c.Float(0)), int(c.Int(1)), int(c.Int(2)))); }},
        {"FloatToStrC1", "function FloatToStrC1(E: Extended;n,d:integer): string",
         [](NativeCall& c) {
             const std::string text = FixedNumberText(double(c.Float(0)), int(c.Int(1)), int(c.Int(2)));
             // Strips the blanks the width put in front: 3.14159 with n = 8 and d = 2 is first
             // four blanks and "3.14", then just "3.14". If the text has no other character than
             // blanks, find_first_not_of gives npos; std::min turns that into the text's size, so
             // substr returns an empty string instead of throwing.
             c.ReturnStr(text.substr(std::min(text.find_first_not_of(' '), text.size())));
         }},
        {"FloatToStrC2", "function FloatToStrC2(E: Extended;n,d:integer): string",
         [](NativeCall& c) { c.ReturnStr(GroupedNumberText(double(c.Float(0)), int(c.Int(1)), int(c.Int(2)))); }},
        {"RunElementEvent", "Procedure RunElementEvent(element:telement;EvNum:integer)",
         [](NativeCall& c) { RunElementEvent(KindCast<TElement>(ModelObjectArg(c, 0)), int(c.Int(1))); }},
        {"FileExists", "Function FileExists(FileName:string): Boolean",
         [](NativeCall& c) {
             // With an error_code the query reports failure through the status rather than by
             // throwing, so a missing path answers False. Directories answer False too, and
             // symlink_status looks at a link itself, so a link to a file does not count as a
             // file.
             std::error_code ec;
             c.ReturnBool(std::filesystem::is_regular_file(std::filesystem::symlink_status(c.Str(0), ec)));
         }},
        {"ReadVarValueName", "Function ReadVarValueName(VarName:string;varValue:integer):string",
         [](NativeCall& c) {
             // A bad number becomes an EConvertError raised in the script; other exceptions pass
             // through unchanged.
             try {
                 c.ReturnStr(ReadVarValueName(c.Str(0), int(c.Int(1))));
             } catch (const std::invalid_argument&) {
                 throw script::ScriptRaise("EConvertError", "Value is not a valid integer");
             }
         }},
        {"SysConstVal", "Function SysConstVal(name:string):single",
         [](NativeCall& c) { c.ReturnFloat(float(GetSystemConstant(c.Str(0)))); }},
        {"WordWrap",
         "function WordWrap(const Line, BreakStr: string; const BreakChars: TSysCharSet;MaxCol: Integer): string",
         [](NativeCall& c) {
             // Stays without break characters when the argument is nil or not a set; otherwise the
             // set's bits are taken over as they are, one for each character code.
             std::bitset<256> breakChars;
             if (const Value& set = c.Arg(2); set.ref && set.ref.get()->heapKind == script::HeapKind::Set)
                 breakChars = set.ref.as<script::SetObj>()->bits;
             c.ReturnStr(WrapWords(c.Str(0), c.Str(1), breakChars, int(c.Int(3))));
         }},
        {"WebUserLogoFileName", "Function WebUserLogoFileName:string", [](NativeCall& c) { c.ReturnStr({}); }},
        {"GetProjectCoord", "Procedure GetProjectCoord(e:telement;Var V:tvector3f;doKraja:boolean)",
         [](NativeCall& c) {
             // V is used both ways: its current value goes in, GetProjectCoord works on this local
             // copy, and SetVar carries the outcome back. Without that last step the script's
             // vector would keep its old value.
             Vec3f point = Vector3Of(c.Var(1));
             GetProjectCoord(&Arg<TElement>(c, 0), point, c.Bool(2));
             c.SetVar(1, Vector3Value(point));
         }},
        {"CreateFreeForm", "Function CreateFreeForm(aparent:Tcomponent):TForm", Service(&TScriptBindingServices::CreateFreeForm)},
        {"CreateEditorForm", "Function CreateEditorForm:TForm", Service(&TScriptBindingServices::CreateEditorForm)},
        {"CreateParentedForm", "Function CreateParentedForm(aNew:boolean):TForm",
         Service(&TScriptBindingServices::CreateParentedForm)},
        {"getdaskanamePath", "Function getdaskanamePath(Aobj:tobject;delimit:string;tip:byte):string",
         [](NativeCall& c) {
             // The parameter tip is declared as byte, so just the low eight bits count: 257
             // arrives as 1 and -1 as 255.
             c.ReturnStr(GetDaskaNamePath(ModelObjectArg(c, 0), c.Str(1), int(std::uint8_t(c.Int(2)))));
         }},
        {"ObrisiSpoj", "Function ObrisiSpoj(Fd1,fd2:tobject):boolean",
         [](NativeCall& c) { c.ReturnBool(ObrisiSpoj(ModelObjectArg(c, 0), ModelObjectArg(c, 1))); }},
        {"StrReplace", "Function StrReplace(const S, OldPattern, NewPattern: string): string",
         [](NativeCall& c) { c.ReturnStr(ReplaceTextAll(c.Str(0), c.Str(1), c.Str(2))); }},
        {"getCurrLang", "Function getCurrLang:string",
         [](NativeCall& c) { c.ReturnStr(WConfig ? std::string(WConfig->CurrentLang.Get()) : std::string()); }},
        {"_sTranslate", "Function _sTranslate(const aValue:string):string",
         [](NativeCall& c) { c.ReturnStr(TranslateText(c.Str(0))); }},
        {"StartEditor", "procedure StartEditor(elm:Telement)",
         [](NativeCall& c) {
             // Nil, an object that is not an element and an unset StartEditor callback all end
             // quietly, with no error raised here.
             if (auto* element = KindCast<TElement>(ModelObjectArg(c, 0)); element && ScriptBindingServices().StartEditor)
                 ScriptBindingServices().StartEditor(*element);
         }},
        {"GetPreviewImage", "Function GetPreviewImage:Tbitmap", Service(&TScriptBindingServices::GetPreviewImage)},
        {"GetRenderImage", "Function GetRenderImage(w,h:integer):Tbitmap;", Service(&TScriptBindingServices::GetRenderImage)},
        {"ProstorSirina", "Function ProstorSirina:single;",
         [](NativeCall& c) { c.ReturnFloat(ScriptBindingServices().RoomWidth ? ScriptBindingServices().RoomWidth() : 0); }},
        {"ProstorDuzina", "Function ProstorDuzina:single;",
         [](NativeCall& c) { c.ReturnFloat(ScriptBindingServices().RoomLength ? ScriptBindingServices().RoomLength() : 0); }},
    };
    return routines;
}

} // namespace

void DeclareUtilityRoutines(script::Registry& r)
{
    for (const TRoutine& routine : Routines())
        r.AddRoutine(routine.declaration);
}

void BindUtilityRoutines(script::Registry& r)
{
    for (const TRoutine& routine : Routines())
        r.BindRoutine(routine.name, routine.call);
}

} // namespace kastro::bindings
