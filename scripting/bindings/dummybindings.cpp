// The persistent base classes (colours, vectors, positioned objects) and the dummy
// boxes scripts place in the scene.
#include "scene/dummycube.h"
#include "foundation/xyzobject.h"
#include "model/kastroobject.h"
#include "scripting/bindings/bindingclasses.h"
#include "scripting/bindings/routinebindings.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/systemlib.h"

namespace kastro::bindings {

namespace {

using ColorHost = TCOColor;
using XyzHost = TXYZObject;
using PosHost = TPositonObject;
using BoxHost = TDummyCubeBase;

// Hosts of positioned objects are kept as TPositonObject pointers; the boxes are
// reached from there.
BoxHost& Box(NativeCall& c) { return static_cast<BoxHost&>(Self<PosHost>(c)); }
// The checked way from the stored host to a TDummy. Box() casts without asking, which is enough
// for members that work on any box, but the members bound on TDummy need the real type, so the
// object itself is asked.
TDummy& DummyOf(NativeCall& c)
{
    auto* dummy = dynamic_cast<TDummy*>(&Self<PosHost>(c));
    // The cast gives null when the positioned object is some other kind, for example a box made as
    // TDummyCubeBase. Raising here turns that into an exception in the script instead of a null
    // dereference in the host.
    if (!dummy)
        throw script::ScriptRaise("EAccessViolation", "Access violation");
    return *dummy;
}

// The pointer must have been a TPositonObject pointer when it became void*, because that is the
// type it is turned back into. CreateBox keeps to this by converting both kinds of box to PosHost*
// before handing them over.
void DeleteBox(void* p) { delete static_cast<PosHost*>(p); }

// Wraps a positioned object under the most specific script class that fits. No delete function is
// passed, so reading a box through Parent, Owner or Dummy does not make the script its owner,
// unlike a box from CreateBox.
Value PositionedValue(const NativeCall& c, PosHost* box)
{
    // A missing object, such as the parent of a top-level box, becomes the empty value, which is
    // nil to the script.
    if (!box)
        return Value();
    // The narrower class is asked first. TDummy is bound as a descendant of TDummyCubeBase, so
    // with the tests swapped a dummy would come back as a plain box and the script could not reach
    // AddNewDummy or BlendMode on it.
    const char* cls = dynamic_cast<TDummy*>(box) ? "TDummy" : dynamic_cast<BoxHost*>(box) ? "TDummyCubeBase" : "TPositonObject";
    return ScriptObjectValue(*c.machine, cls, box, box);
}

// An owner or parent as a script object: a board or element, a box, or nil.
Value FileWorkerValue(const NativeCall& c, TFileWorker* worker)
{
    // Boards and elements are tried before boxes. A null worker, or one that is neither, fails
    // both casts and ends as nil through PositionedValue.
    if (auto* model = dynamic_cast<TKastroObject*>(worker))
        return ModelObjectValue(*c.machine, model);
    return PositionedValue(c, dynamic_cast<PosHost*>(worker));
}

// The owner a script names: a board, an element or a box; none for nil.
TFileWorker* FileWorkerOf(const NativeCall& c, int k)
{
    // An argument that yields no model object falls through to the box lookup, so nil is settled
    // there and comes back as a null pointer.
    if (TKastroObject* model = ModelObjectArg(c, k))
        return model;
    return ArgOrNil<PosHost>(c, k, "TPositonObject");
}

// Has no members of its own, but the class must exist because TOwnedOnChangePersistent, TCOColor
// and TXYZObject all name it as their parent.
TScriptClass MakeOnChangePersistentClass() { return TScriptClass("TOnChangePersistent", "TPersistent"); }

TScriptClass MakeOwnedOnChangePersistentClass()
{
    // Every bound class derived from it keeps its host as a TPositonObject or a tool,
    // both TOwnedOnChangePersistent at the same address.
    TScriptClass cls("TOwnedOnChangePersistent", "TOnChangePersistent");
    // In a setter, argument 0 is the object and argument 1 the value assigned. Assigning nil
    // therefore reaches SetOwner as a null pointer.
    cls.Property(
        "Owner", "tobject", PropAccess::ReadWrite,
        [](NativeCall& c) { c.result = FileWorkerValue(c, Self<TOwnedOnChangePersistent>(c).Owner()); },
        [](NativeCall& c) { Self<TOwnedOnChangePersistent>(c).SetOwner(FileWorkerOf(c, 1)); });
    return cls;
}

TScriptClass MakeColorClass()
{
    TScriptClass cls("TCOColor", "TOnChangePersistent");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Method("Init", "Procedure Init( const AR, AG, AB,AA: single)", [](NativeCall& c) {
        Self<ColorHost>(c).Init(float(c.Float(1)), float(c.Float(2)), float(c.Float(3)), float(c.Float(4)));
    });
    // Reads and writes all four components in one step; the single-letter properties below work on
    // one component of the same colour.
    cls.Property("Color", "TVector", rw, [](NativeCall& c) { c.result = Vector4Value(Self<ColorHost>(c).Color()); },
                 [](NativeCall& c) { Self<ColorHost>(c).SetColor(Vector4Of(c.Arg(1))); });
    // The position in this array is the component index used by Color()[k] and SetComponent, so
    // the order must stay as it is. "B" stands at 2: reading it returns Color()[2] and writing it
    // calls SetComponent(2, value).
    const char* names[] = {"R", "G", "B", "A"};
    // The lambdas are stored in the class and run long after the loop has ended, so k has to be
    // captured by value.
    for (int k = 0; k < 4; ++k)
        cls.Property(names[k], "single", rw, [k](NativeCall& c) { c.ReturnFloat(Self<ColorHost>(c).Color()[k]); },
                     [k](NativeCall& c) { Self<ColorHost>(c).SetComponent(k, float(c.Float(1))); });
    return cls;
}

TScriptClass MakeXYZClass()
{
    TScriptClass cls("TXYZObject", "TOnChangePersistent");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Method("Add", "Procedure Add( Avector : tvector3f)", [](NativeCall& c) { Self<XyzHost>(c).Add(Vector3Of(c.Arg(1))); });
    cls.Method("Init", "Procedure Init( const Ax, Ay, Az: single)", [](NativeCall& c) {
        Self<XyzHost>(c).Init(float(c.Float(1)), float(c.Float(2)), float(c.Float(3)));
    });
    // As with the colour, the array position is the index: "Y" reads Coord(1) and writes
    // SetCoord(1, value).
    const char* names[] = {"X", "Y", "Z"};
    for (int k = 0; k < 3; ++k)
        cls.Property(names[k], "single", rw, [k](NativeCall& c) { c.ReturnFloat(Self<XyzHost>(c).Coord(k)); },
                     [k](NativeCall& c) { Self<XyzHost>(c).SetCoord(k, float(c.Float(1))); });
    cls.Property("Vektor", "Tvector3F", rw, [](NativeCall& c) { c.result = Vector3Value(Self<XyzHost>(c).Vektor()); },
                 [](NativeCall& c) { Self<XyzHost>(c).SetVektor(Vector3Of(c.Arg(1))); });
    return cls;
}

TScriptClass MakePositionClass()
{
    TScriptClass cls("TPositonObject", "TOwnedOnChangePersistent");
    const PropAccess rw = PropAccess::ReadWrite;
    // Script numbers arrive wider than the host's floats, so distances and angles are narrowed to
    // float on the way in.
    cls.Method("Move", "Procedure Move( ADistance : Single)", [](NativeCall& c) { Self<PosHost>(c).Move(float(c.Float(1))); });
    cls.Method("Lift", "Procedure Lift( ADistance : Single)", [](NativeCall& c) { Self<PosHost>(c).Lift(float(c.Float(1))); });
    cls.Method("Slide", "Procedure Slide( ADistance : Single)", [](NativeCall& c) { Self<PosHost>(c).Slide(float(c.Float(1))); });
    cls.Method("AbsoluteToLocal", "Function AbsoluteToLocal( const v : TVector3f) : TVector3f",
               [](NativeCall& c) { c.result = Vector3Value(Self<PosHost>(c).AbsoluteToLocal(Vector3Of(c.Arg(1)))); });
    cls.Method("Pitch", "Procedure Pitch( angle : Single)", [](NativeCall& c) { Self<PosHost>(c).Pitch(float(c.Float(1))); });
    cls.Method("Roll", "Procedure Roll( angle : Single)", [](NativeCall& c) { Self<PosHost>(c).Roll(float(c.Float(1))); });
    cls.Method("Turn", "Procedure Turn( angle : Single)", [](NativeCall& c) { Self<PosHost>(c).Turn(float(c.Float(1))); });
    // Read-only means that the script cannot put another object in its place. The value returned
    // refers to the host's own position object, so Position.X := 5 still moves this object through
    // SetCoord(0, 5). The positioned object is passed along as the one this part belongs to.
    cls.Property("Position", "TXYZObject", PropAccess::Read, [](NativeCall& c) {
        PosHost& p = Self<PosHost>(c);
        c.result = ScriptObjectValue(*c.machine, "TXYZObject", &p.Position(), &p);
    });
    cls.Property("Rotation", "TXYZObject", PropAccess::Read, [](NativeCall& c) {
        PosHost& p = Self<PosHost>(c);
        c.result = ScriptObjectValue(*c.machine, "TXYZObject", &p.Rotation(), &p);
    });
    // The same absolute position is offered twice: here as a four-component vector, and below as
    // AbsoluteAffinePosition with three.
    cls.Property("AbsolutePosition", "TVector", rw, [](NativeCall& c) { c.result = Vector4Value(Self<PosHost>(c).AbsolutePosition()); },
                 [](NativeCall& c) { Self<PosHost>(c).SetAbsolutePosition(Vector4Of(c.Arg(1))); });
    cls.Property("AbsoluteAffinePosition", "TVector3f", rw,
                 [](NativeCall& c) { c.result = Vector3Value(Self<PosHost>(c).AbsoluteAffinePosition()); },
                 [](NativeCall& c) { Self<PosHost>(c).SetAbsoluteAffinePosition(Vector3Of(c.Arg(1))); });
    // Goes through PositionedValue so that the parent appears under its real class, and an object
    // without a parent gives nil.
    cls.Property("Parent", "tobject", PropAccess::Read, [](NativeCall& c) { c.result = PositionedValue(c, Self<PosHost>(c).Parent()); });
    return cls;
}

// Both constructors make a box the script owns, of the class the script names.
void CreateBox(NativeCall& c)
{
    // In a constructor call, argument 0 is the name of the class and argument 1 the owner.
    TFileWorker* owner = FileWorkerOf(c, 1);
    // The name is compared in upper case because Pascal identifiers ignore case, so
    // "TDummyCubeBase" and "tdummycubebase" both match. Any other name makes a TDummy. Both
    // branches convert to PosHost* to share one type, which is also the type DeleteBox expects.
    PosHost* box = UpperUtf8(c.Str(0)) == "TDUMMYCUBEBASE" ? static_cast<PosHost*>(new BoxHost(owner)) : static_cast<PosHost*>(new TDummy(owner));
    // DeleteBox goes along even when an owner was given, so here the owner does not decide who
    // frees the box, as a parent does for a new element.
    c.result = HandOverToScript(*c.machine, dynamic_cast<TDummy*>(box) ? "TDummy" : "TDummyCubeBase", box, box, DeleteBox);
}

TScriptClass MakeDummyCubeBaseClass()
{
    TScriptClass cls("TDummyCubeBase", "TPositonObject");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Method("Create", "Constructor Create( aowner : tobject)", CreateBox);
    cls.Method("Clear", "Procedure Clear", [](NativeCall& c) { Box(c).Clear(); });
    // Like Position, this hands out the box's own colour object: the script can change its
    // components but cannot replace it.
    cls.Property("Color", "TCOColor", PropAccess::Read, [](NativeCall& c) {
        BoxHost& box = Box(c);
        c.result = ScriptObjectValue(*c.machine, "TCOColor", &box.Color(), &box);
    });
    // Reader and Writer are typed for TPositonObject, the type the host pointer is stored as, and
    // the step down to the box is made inside the lambda. Typing them for the box directly would
    // skip that conversion.
    cls.Property("Pickable", "Boolean", rw, Reader<PosHost>([](PosHost& p) { return static_cast<BoxHost&>(p).Pickable; }),
                 Writer<PosHost, bool>([](PosHost& p, bool v) { static_cast<BoxHost&>(p).Pickable = v; }));
    cls.Property("Count", "integer", PropAccess::Read, Reader<PosHost>([](PosHost& p) { return static_cast<BoxHost&>(p).Count(); }));
    // The script's own list, kept with the box's script object.
    cls.Property("Data", "tlist", PropAccess::Read, [](NativeCall& c) {
        Box(c);
        script::ObjectObj* object = c.Object(0);
        // The list is made on the first read and kept in slot 0 of the object's fields, so later
        // reads return the same list with whatever the script has added. Slot 0 is reserved for
        // it: anything else stored there first would be returned as Data.
        if (object->fields.empty())
            object->fields.push_back(script::NewListValue(*c.machine, {}));
        c.result = object->fields.front();
    });
    cls.Property("Modified", "Boolean", rw, Reader<PosHost>([](PosHost& p) { return static_cast<BoxHost&>(p).Modified; }),
                 Writer<PosHost, bool>([](PosHost& p, bool v) { static_cast<BoxHost&>(p).Modified = v; }));
    cls.Property("Visible", "boolean", rw, Reader<PosHost>([](PosHost& p) { return static_cast<BoxHost&>(p).Visible; }),
                 Writer<PosHost, bool>([](PosHost& p, bool v) { static_cast<BoxHost&>(p).Visible = v; }));
    cls.Property("Size", "TXYZObject", PropAccess::Read, [](NativeCall& c) {
        BoxHost& box = Box(c);
        c.result = ScriptObjectValue(*c.machine, "TXYZObject", &box.Size(), &box);
    });
    cls.Property("Name", "String", rw, Reader<PosHost>([](PosHost& p) { return static_cast<BoxHost&>(p).Name; }),
                 Writer<PosHost, std::string>([](PosHost& p, const std::string& v) { static_cast<BoxHost&>(p).Name = v; }));
    cls.Property("TAG", "INTEGER", rw, Reader<PosHost>([](PosHost& p) { return static_cast<BoxHost&>(p).Tag; }),
                 Writer<PosHost, std::int32_t>([](PosHost& p, std::int32_t v) { static_cast<BoxHost&>(p).Tag = v; }));
    return cls;
}

TScriptClass MakeDummyClass()
{
    TScriptClass cls("TDummy", "TDummyCubeBase");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Method("Create", "Constructor Create( aowner : tobject)", CreateBox);
    cls.Method("AddNewDummy", "Function AddNewDummy : TDummy", [](NativeCall& c) {
        c.result = PositionedValue(c, DummyOf(c).AddNewDummy());
    });
    // The value is cut to eight bits without a range check, so 255 is kept while 256 is stored as
    // 0.
    cls.Property("BlendMode", "Byte", rw, [](NativeCall& c) { c.ReturnInt(DummyOf(c).BlendMode); },
                 [](NativeCall& c) { DummyOf(c).BlendMode = std::uint8_t(c.Int(1)); });
    cls.Property(
        "Dummy", "TDummy", PropAccess::Read,
        [](NativeCall& c) {
            TDummy& d = DummyOf(c);
            // The index is checked against the current count before Dummy() is called, so a wrong
            // index is dealt with ahead of the lookup.
            CheckListIndex(c.Int(1), d.Count());
            c.result = PositionedValue(c, d.Dummy(int(c.Int(1))));
        },
        {}, "index: integer");
    cls.Property("OFFSET", "INTEGER", rw, [](NativeCall& c) { c.ReturnInt(DummyOf(c).Offset); },
                 [](NativeCall& c) { DummyOf(c).Offset = std::int32_t(c.Int(1)); });
    return cls;
}

const std::vector<TScriptClass>& BaseClasses()
{
    // Built once on first use and shared by the declare and bind steps, so both work from the same
    // members. Parents stand before the classes that name them; keep that order when adding one.
    static const std::vector<TScriptClass> classes = {MakeOnChangePersistentClass(), MakeOwnedOnChangePersistentClass(),
                                                      MakeColorClass(), MakeXYZClass(), MakePositionClass()};
    return classes;
}

const std::vector<TScriptClass>& DummyClasses()
{
    // The parent of the first class, TPositonObject, is in BaseClasses() and not in this list.
    static const std::vector<TScriptClass> classes = {MakeDummyCubeBaseClass(), MakeDummyClass()};
    return classes;
}

} // namespace

// Declaring and binding are separate passes over the same list, so a member added to a class above
// is picked up by both without a change here.
void DeclareBaseClasses(script::Registry& r)
{
    for (const TScriptClass& cls : BaseClasses())
        cls.Declare(r);
}

void BindBaseClasses(script::Registry& r)
{
    for (const TScriptClass& cls : BaseClasses())
        cls.Bind(r);
}

void DeclareDummyObjects(script::Registry& r)
{
    for (const TScriptClass& cls : DummyClasses())
        cls.Declare(r);
}

void BindDummyObjects(script::Registry& r)
{
    for (const TScriptClass& cls : DummyClasses())
        cls.Bind(r);
}

} // namespace kastro::bindings
