// The curve system of a board, its curves, their points and segments.
#include "foundation/variables.h"
#include "model/daska.h"
#include "model/rubnetocke.h"
#include "model/segment.h"
#include "model/tocka.h"
#include "model/tockesystem.h"
#include "scripting/bindings/bindingclasses.h"
#include "scripting/bindings/referencewrites.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/systemlib.h"

namespace kastro::bindings {

namespace {

using S = TtockeSystem;
using R = TrubneTocke;
using T = TTocka;
using G = TSegment;

// What a script's DodajKocku and DodajCircle make, the declarations carrying no size:
// the shapes of the size of DodajTriangle's, a 20 x 20 mm square and a circle of
// 10 mm radius, around the point given.
constexpr float ScriptSquareSide = 20;
constexpr float ScriptCircleRadius = 10;

// These deleters go with values the script owns. Each casts the void pointer back to the type it
// was stored as, so a deleter must be paired with a host of exactly that type; objects that belong
// to the model are wrapped without one.
void DeleteCurveSystemHost(void* p) { delete static_cast<TtockeSystem*>(p); }
void DeleteCurveHost(void* p) { delete static_cast<TrubneTocke*>(p); }
void DeletePointHost(void* p) { delete static_cast<TTocka*>(p); }
void DeleteSegmentCopy(void* p) { delete static_cast<TSegment*>(p); }

// Wraps a curve without a deleter, so the script gets access but not ownership. The dynamic_cast
// turns a curve of another kind into null; without it such an object would travel under the name
// TrubneTocke, and the bindings of that class cast their host back without checking its type.
Value CurveValue(const NativeCall& c, TBaseCurve* curve)
{
    auto* rubne = dynamic_cast<TrubneTocke*>(curve);
    return ScriptObjectValue(*c.machine, "TrubneTocke", rubne, rubne);
}

// Like CurveValue, a wrapper without a deleter: the point is both the host and the object watched.
Value PointValue(const NativeCall& c, TTocka* point) { return ScriptObjectValue(*c.machine, "TTocka", point, point); }

// A segment crosses as a copy of its few numbers, watching its curve: the curve
// rebuilds its segments whenever it changes.
Value SegmentValue(const NativeCall& c, const TSegment* segment)
{
    // No segment gives an empty value.
    if (!segment)
        return {};
    auto* copy = new TSegment(*segment);
    // The script owns the copy, which DeleteSegmentCopy frees, but the object watched is the
    // curve: watching the copy would say nothing about whether the points it refers to still
    // exist.
    return ScriptObjectValue(*c.machine, "TSegmentList", copy, segment->Parent(), DeleteSegmentCopy);
}

// Script enumerations arrive as plain integers, and checking them before the cast keeps undefined
// values out of the model. With a last ordinal of 3, the values 0 to 3 pass while -1 and 4 raise.
// This relies on the enumeration starting at 0 without gaps; if one gains a new last enumerator,
// the calls naming the old one must change too.
template <class E>
int EnumIn(int value, E last)
{
    if (value < 0 || value > int(last))
        throw script::ScriptRaise("ERangeError", "Range check error");
    return value;
}

// In these functions argument 0 is the object itself, so the declared parameters start at 1.
TScriptClass MakeTockeSystemClass()
{
    TScriptClass cls("TtockeSystem", "TObject");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Method("Create", "Constructor Create( aparent : Tdaska)", [](NativeCall& c) {
        // KindCast gives null for a parent that is not a board, and the system is then created
        // with that null.
        auto* system = new S(KindCast<Tdaska>(ModelObjectArg(c, 1)));
        c.result = ScriptObjectValue(*c.machine, "TtockeSystem", system, system, DeleteCurveSystemHost);
    });
    cls.Method("Clear", "Procedure Clear", [](NativeCall& c) { Self<S>(c).Clear(); });
    cls.Method("Kopiraj", "Procedure Kopiraj( source : TtockeSystem)",
               [](NativeCall& c) { Self<S>(c).Kopiraj(Arg<S>(c, 1)); });
    cls.Method("Resize", "Procedure Resize( x, z : single)",
               [](NativeCall& c) { Self<S>(c).Resize(float(c.Float(1)), float(c.Float(2))); });
    cls.Method("DodajKocku", "Procedure DodajKocku( first : tvector3f)", [](NativeCall& c) {
        Self<S>(c).DodajKocku(Vector3Of(c.Arg(1)), ScriptSquareSide, ScriptSquareSide);
    });
    cls.Method("DodajTriangle", "Procedure DodajTriangle( first : tvector3f)",
               [](NativeCall& c) { Self<S>(c).DodajTriangle(Vector3Of(c.Arg(1))); });
    cls.Method("DodajCircle", "Procedure DodajCircle( first : tvector3f)",
               [](NativeCall& c) { Self<S>(c).DodajCircle(Vector3Of(c.Arg(1)), ScriptCircleRadius); });
    cls.Method("RemoveCurve", "Procedure RemoveCurve( index : integer)", [](NativeCall& c) {
        // The bound is CurveCount(), not the Count() that the Rupa property uses.
        CheckListIndex(c.Int(1), Self<S>(c).CurveCount());
        Self<S>(c).RemoveCurve(int(c.Int(1)));
    });
    cls.Method("AddLine", "Procedure AddLine(aCurve:TrubneTocke);", [](NativeCall& c) {
        S& system = Self<S>(c);
        R& curve = Arg<R>(c, 1);
        // A curve already in this system is left alone: adding it again would put two owning
        // pointers on one object and delete it twice.
        if (system.IndexOf(&curve) >= 0)
            return;
        // Ownership moves from the script to the system here. The script object's deleter is
        // cleared before the unique_ptr takes the curve, otherwise both would delete it. The
        // parent is set before the curve is added, so it already knows its system by then.
        script::ObjectObj* given = TakeScriptOwned(c, 1);
        given->destroy = nullptr;
        curve.SetParent(&system);
        system.AddCurve(std::unique_ptr<TBaseCurve>(&curve));
    });
    cls.Method("InitRubneTocke", "Procedure InitRubneTocke", [](NativeCall& c) { Self<S>(c).InitRubneTocke(); });
    // Declared read-write but given no writer, so only reading is bound. The same goes for
    // Parentd, Owner and Mainlist of a curve and Parent of a point.
    cls.Property("Parent", "tdaska", rw, [](NativeCall& c) { ReturnObject(c, Self<S>(c).Parentd()); });
    cls.Property("Count", "integer", PropAccess::Read, Reader<S>([](S& s) { return s.Count(); }));
    cls.Property("Rubne", "TrubneTocke", PropAccess::Read, [](NativeCall& c) { c.result = CurveValue(c, Self<S>(c).GetRubne()); });
    cls.Property("Rupa", "TrubneTocke", PropAccess::Read, [](NativeCall& c) {
        const long long index = c.Int(1);
        S& system = Self<S>(c);
        // An index outside the range answers an empty value instead of raising, unlike MainTocke
        // and Tocka of a curve, so a script has to test what it gets.
        c.result = index >= 0 && index < system.Count() ? CurveValue(c, system.GetRupa(int(index))) : Value();
    }, {}, "Index : integer");
    cls.Property("Mode", "TmodeRubneTocke", rw, Reader<S>([](S& s) { return int(s.Mode()); }),
                 Writer<S, int>([](S& s, int v) { s.SetMode(TmodeRubneTocke(EnumIn(v, RTSurface))); }));
    cls.Property("SideType", "TSideType", rw, Reader<S>([](S& s) { return int(s.SideType()); }),
                 Writer<S, int>([](S& s, int v) { s.SetSideType(TSideType(EnumIn(v, TSFree))); }));
    cls.Property("Varijable", "Tvarijable", PropAccess::Read, [](NativeCall& c) {
        S& system = Self<S>(c);
        // The variables are held by the system and reached by reference, so the value has no
        // deleter and watches the system instead of the variables.
        c.result = ScriptObjectValue(*c.machine, "Tvarijable", &system.Varijable(), &system);
    });
    cls.Property("SpeenSeg", "integer", rw, Reader<S>([](S& s) { return s.SpeenSeg(); }),
                 Writer<S, int>([](S& s, int v) { s.SetSpeenSeg(v); }));
    cls.Property("BasePoint", "TBasePoint", rw, Reader<S>([](S& s) { return int(s.BasePoint()); }),
                 Writer<S, int>([](S& s, int v) { s.SetBasePoint(TBasePoint(EnumIn(v, TBPCentar))); }));
    cls.Property("SpeenStart", "integer", rw, Reader<S>([](S& s) { return s.SpeenStart(); }),
                 Writer<S, int>([](S& s, int v) { s.SetSpeenStart(v); }));
    cls.Property("SpeenEnd", "integer", rw, Reader<S>([](S& s) { return s.SpeenEnd(); }),
                 Writer<S, int>([](S& s, int v) { s.SetSpeenEnd(v); }));
    // TxXtile, TxYtile and SphereMap are plain fields, so no setter runs when a script writes
    // them. Numbers arrive as double and are narrowed to float for the two tile fields.
    cls.Property("TxXtile", "single", rw, Reader<S>([](S& s) { return s.TxXtile; }),
                 Writer<S, double>([](S& s, double v) { s.TxXtile = float(v); }));
    cls.Property("TxYtile", "single", rw, Reader<S>([](S& s) { return s.TxYtile; }),
                 Writer<S, double>([](S& s, double v) { s.TxYtile = float(v); }));
    cls.Property("SphereMap", "boolean", rw, Reader<S>([](S& s) { return s.SphereMap; }),
                 Writer<S, bool>([](S& s, bool v) { s.SphereMap = v; }));
    // Names a type no registration declares: dropped by the compiler.
    cls.Property("EditModes", "TEditModesSet", rw, {});
    return cls;
}

TScriptClass MakeRubneTockeClass()
{
    TScriptClass cls("TrubneTocke", "TObject");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Method("CreateParented", "Constructor CreateParented( aparent : tdaska; Aowner : TtockeSystem)",
               [](NativeCall& c) {
                   // Either argument may end up null: the board when it is of another kind, the
                   // system when it is nil or of another class. The curve belongs to the script
                   // until AddLine takes it over.
                   auto* curve = new R(KindCast<Tdaska>(ModelObjectArg(c, 1)), ArgOrNil<S>(c, 2, "TtockeSystem"));
                   c.result = ScriptObjectValue(*c.machine, "TrubneTocke", curve, curve, DeleteCurveHost);
               });
    // Declared for older scripts but unbound: a curve needs its board (CreateParented).
    cls.Method("Create", "Constructor Create(Aowner : TtockeSystem)");
    cls.Method("BildOutList", "Procedure BildOutList", [](NativeCall& c) { Self<R>(c).BildOutList(); });
    cls.Method("Kopiraj", "Procedure Kopiraj( source : TrubneTocke)", [](NativeCall& c) {
        CopyUnlessSame(Self<R>(c), Arg<R>(c, 1), [](R& r, R& s) { r.Kopiraj(s); });
    });
    cls.Method("ObrisiTocku", "Procedure ObrisiTocku( index : integer)", [](NativeCall& c) {
        // Checked against Count(), the same range as MainTocke, and not against TockaCount().
        CheckListIndex(c.Int(1), Self<R>(c).Count());
        Self<R>(c).ObrisiTocku(int(c.Int(1)));
    });
    cls.Method("Strech", "Procedure Strech( sType : TstrechType; strength : tvector3f; Propor : boolean)",
               [](NativeCall& c) {
                   Self<R>(c).Strech(TstrechType(EnumIn(int(c.Int(1)), TsFirstPoint)), Vector3Of(c.Arg(2)), c.Bool(3));
               });
    cls.Method("Rotate", "Procedure Rotate( Plane : integer; Kut : single)",
               [](NativeCall& c) { Self<R>(c).Rotate(int(c.Int(1)), float(c.Float(2))); });
    cls.Method("AddNewTocka", "Function AddNewTocka( Index : integer; Value : tvector3f) : ttocka", [](NativeCall& c) {
        // The script gets the new point without a deleter, so dropping the value does not delete
        // the point.
        c.result = PointValue(c, Self<R>(c).AddNewTocka(int(c.Int(1)), Vector3Of(c.Arg(2))));
    });
    cls.Property("Parentd", "tdaska", rw, [](NativeCall& c) { ReturnObject(c, Self<R>(c).ParentDaska); });
    cls.Property("Owner", "TtockeSystem", rw, [](NativeCall& c) {
        S* owner = Self<R>(c).Parent();
        c.result = ScriptObjectValue(*c.machine, "TtockeSystem", owner, owner);
    });
    cls.Property("Mainlist", "tlist", rw, [](NativeCall& c) {
        // The list is built anew on each read. Adding or removing entries changes that list alone,
        // while writing to a point in it changes the curve's own point.
        std::vector<Value> points;
        for (TTocka* point : Self<R>(c).MainPointers())
            points.push_back(PointValue(c, point));
        c.result = script::NewListValue(*c.machine, std::move(points));
    });
    cls.Property("Name", "String", rw, Reader<R>([](R& r) { return r.Name(); }),
                 Writer<R, std::string>([](R& r, const std::string& v) { r.SetName(v); }));
    cls.Property("Mode", "TmodeRubneTocke", rw, Reader<R>([](R& r) { return int(r.Mode()); }),
                 Writer<R, int>([](R& r, int v) { r.SetMode(TmodeRubneTocke(EnumIn(v, RTSurface))); }));
    // The vector crosses whole, and items missing from the script's value are read as 0. The new
    // value is argument 1 because the property has no index.
    cls.Property("Centar", "Tvector3f", rw, [](NativeCall& c) { c.result = Vector3Value(Self<R>(c).Centar()); },
                 [](NativeCall& c) { Self<R>(c).SetCentar(Vector3Of(c.Arg(1))); });
    cls.Property("CentarMode", "TcentarMode", rw, Reader<R>([](R& r) { return int(r.CentarMode()); }),
                 Writer<R, int>([](R& r, int v) { r.SetCentarMode(TcentarMode(EnumIn(v, TcFree))); }));
    // Two names for one state: both entries read and write the same flag.
    for (const char* name : {"Otvorena", "Fotvorena"})
        cls.Property(name, "boolean", rw, Reader<R>([](R& r) { return r.Otvorena(); }),
                     Writer<R, bool>([](R& r, bool v) { r.SetOtvorena(v); }));
    cls.Property("DoCNC", "boolean", rw, Reader<R>([](R& r) { return r.DoCNC(); }),
                 Writer<R, bool>([](R& r, bool v) { r.SetDoCNC(v); }));
    cls.Property("Count", "integer", PropAccess::Read, Reader<R>([](R& r) { return r.Count(); }));
    cls.Property("SegCount", "integer", PropAccess::Read, Reader<R>([](R& r) { return r.SegCount(); }));
    cls.Property("TockaCount", "integer", PropAccess::Read, Reader<R>([](R& r) { return r.TockaCount(); }));
    // MainTocke is bounded by Count() and Tocka by TockaCount(). Were these 4 and 40, index 10
    // would be refused by the first and accepted by the second.
    cls.Property("MainTocke", "TTocka", PropAccess::Read, [](NativeCall& c) {
        CheckListIndex(c.Int(1), Self<R>(c).Count());
        c.result = PointValue(c, Self<R>(c).GetMainTocka(int(c.Int(1))));
    }, {}, "Index : integer");
    cls.Property("Tocka", "TTocka", PropAccess::Read, [](NativeCall& c) {
        CheckListIndex(c.Int(1), Self<R>(c).TockaCount());
        c.result = PointValue(c, Self<R>(c).GetTocka(int(c.Int(1))));
    }, {}, "Index : integer");
    // Each read makes a fresh copy, so two reads of one index give separate objects.
    cls.Property("Segment", "TSegmentList", PropAccess::Read,
                 [](NativeCall& c) { c.result = SegmentValue(c, Self<R>(c).GetSegment(int(c.Int(1)))); }, {},
                 "Index : Integer");
    return cls;
}

TScriptClass MakeTockaClass()
{
    TScriptClass cls("TTocka", "TObject");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Method("Create", "Constructor Create( aparent : tobject)", [](NativeCall& c) {
        // A parent that is nil or not a TrubneTocke becomes null here instead of raising an access
        // violation.
        auto* point = new T(ArgOrNil<R>(c, 1, "TrubneTocke"));
        c.result = ScriptObjectValue(*c.machine, "TTocka", point, point, DeletePointHost);
    });
    cls.Method("Kopiraj", "Procedure Kopiraj( source : ttocka; all : boolean)",
               [](NativeCall& c) { Self<T>(c).Kopiraj(Arg<T>(c, 1), c.Bool(2)); });
    cls.Method("Rebuild", "Procedure Rebuild", [](NativeCall& c) { Self<T>(c).Rebuild(); });
    cls.Method("GetOrg", "Function GetOrg : tvector3f", [](NativeCall& c) { c.result = Vector3Value(Self<T>(c).GetOrg()); });
    cls.Method("GetOrg1", "Function GetOrg1 : tvector3f", [](NativeCall& c) { c.result = Vector3Value(Self<T>(c).GetOrg1()); });
    cls.Property("Parent", "tobject", rw, [](NativeCall& c) { c.result = CurveValue(c, Self<T>(c).Parent()); });
    cls.Property("x", "double", rw, Reader<T>([](T& t) { return double(t.x); }),
                 Writer<T, double>([](T& t, double v) { t.x = v; }));
    cls.Property("z", "double", rw, Reader<T>([](T& t) { return double(t.z); }),
                 Writer<T, double>([](T& t, double v) { t.z = v; }));
    cls.Property("depth", "double", rw, Reader<T>([](T& t) { return double(t.depth); }),
                 Writer<T, double>([](T& t, double v) { t.depth = v; }));
    cls.Property("s", "integer", rw, Reader<T>([](T& t) { return t.s; }), Writer<T, int>([](T& t, int v) { t.s = v; }));
    cls.Property("Segments", "integer", rw, Reader<T>([](T& t) { return t.Segments(); }),
                 Writer<T, int>([](T& t, int v) { t.SetSegments(v); }));
    // The reader builds a new aggregate from FCoord, so the control point changes only when the
    // writer receives a whole vector. NextControlpoint works the same way.
    cls.Property("PrevControlpoint", "TVector3f", rw,
                 [](NativeCall& c) { c.result = Vector3Value(Self<T>(c).PrevControlpoint().FCoord); },
                 [](NativeCall& c) { Self<T>(c).PrevControlpoint().FCoord = Vector3Of(c.Arg(1)); });
    cls.Property("NextControlpoint", "TVector3f", rw,
                 [](NativeCall& c) { c.result = Vector3Value(Self<T>(c).NextControlpoint().FCoord); },
                 [](NativeCall& c) { Self<T>(c).NextControlpoint().FCoord = Vector3Of(c.Arg(1)); });
    cls.Property("AStyle", "TALineStyle", rw, Reader<T>([](T& t) { return int(t.AStyle()); }),
                 Writer<T, int>([](T& t, int v) { t.SetAStyle(TALineStyle(EnumIn(v, Rarc))); }));
    cls.Property("TangentMode", "TtangentMode", rw, Reader<T>([](T& t) { return int(t.TangentMode()); }),
                 Writer<T, int>([](T& t, int v) { t.SetTangentMode(TtangentMode(EnumIn(v, TaRadius))); }));
    // Reads through GetOrg, just as the method of that name does, and writes through SetOrgCoord.
    // OrgCoord1 is the reading of GetOrg1 and is declared read-only.
    cls.Property("OrgCoord", "tvector3f", rw, [](NativeCall& c) { c.result = Vector3Value(Self<T>(c).GetOrg()); },
                 [](NativeCall& c) { Self<T>(c).SetOrgCoord(Vector3Of(c.Arg(1))); });
    cls.Property("OrgCoord1", "tvector3f", PropAccess::Read,
                 [](NativeCall& c) { c.result = Vector3Value(Self<T>(c).GetOrg1()); });
    cls.Property("ArcStyle", "TarcStyle", rw, Reader<T>([](T& t) { return int(t.ArcStyle()); }),
                 Writer<T, int>([](T& t, int v) { t.SetArcStyle(TarcStyle(EnumIn(v, Arminus))); }));
    cls.Property("ArcRadius", "single", rw, Reader<T>([](T& t) { return t.ArcRadius(); }),
                 Writer<T, double>([](T& t, double v) { t.SetArcRadius(float(v)); }));
    cls.Property("ArcCentar", "boolean", rw, Reader<T>([](T& t) { return t.ArcCentar(); }),
                 Writer<T, bool>([](T& t, bool v) { t.SetArcCentar(v); }));
    const char* formulas[] = {"XF", "YF", "ZF", "FiF"};
    // The names map to formula indexes in array order, XF to 0 and FiF to 3, so reordering the
    // array would attach them to other formulas. k is captured by value because the functions
    // outlive the loop.
    for (int k = 0; k < 4; ++k)
        cls.Property(formulas[k], "string", rw, Reader<T>([k](T& t) { return t.Formula(k); }),
                     Writer<T, std::string>([k](T& t, const std::string& v) { t.SetByIndex(k, v); }));
    return cls;
}

// The points of one segment; a TList to scripts, so the TList members are bound
// again here (a segment's points are the curve's and cannot be changed through it).
TScriptClass MakeSegmentListClass()
{
    TScriptClass cls("TSegmentList", "TList");
    // Serves Add, Delete, Clear and the write of Items. It raises without looking at the
    // arguments, so a bad index gets this same message.
    auto readOnly = [](NativeCall&) {
        throw script::ScriptRaise("EListError", "The points of a segment cannot be changed");
    };
    // Declared, bound under another name only: scripts read the points through Items.
    cls.Property("Tocka", "TTocka", PropAccess::Read, {}, {}, "Index : integer");
    cls.Property("Count", "Integer", PropAccess::Read, Reader<G>([](G& g) { return g.Count(); }));
    cls.Property("Items", "TObject", PropAccess::ReadWrite, [](NativeCall& c) {
        // The count comes from the segment copy, but the point handed out is the curve's own, so
        // writing to its members changes the curve.
        CheckListIndex(c.Int(1), Self<G>(c).Count());
        c.result = PointValue(c, Self<G>(c).gettocka(int(c.Int(1))));
    }, readOnly, "Index: Integer");
    cls.Method("IndexOf", "function IndexOf(Item: TObject): Integer", [](NativeCall& c) {
        // Compares addresses, so it finds the same point object and not one with equal
        // coordinates. In a segment of points A, B and C it answers 2 for C; the first match wins,
        // and -1 means not found.
        G& segment = Self<G>(c);
        const void* item = c.Host(1);
        for (int k = 0; k < segment.Count(); ++k)
            if (segment.gettocka(k) == item) {
                c.ReturnInt(k);
                return;
            }
        c.ReturnInt(-1);
    });
    cls.Method("Add", "function Add(Item: TObject): Integer", readOnly);
    cls.Method("Delete", "procedure Delete(Index: Integer)", readOnly);
    cls.Method("Clear", "procedure Clear", readOnly);
    return cls;
}

} // namespace

// The table is built on the first call and shared by later ones, so compile and run steps walk the
// same members and the reference stays valid between them. The three functions below work alike.
const TScriptClass& TockeSystemClass()
{
    static const TScriptClass cls = MakeTockeSystemClass();
    return cls;
}

const TScriptClass& RubneTockeClass()
{
    static const TScriptClass cls = MakeRubneTockeClass();
    return cls;
}

const TScriptClass& TockaClass()
{
    static const TScriptClass cls = MakeTockaClass();
    return cls;
}

const TScriptClass& SegmentListClass()
{
    static const TScriptClass cls = MakeSegmentListClass();
    return cls;
}

} // namespace kastro::bindings
