// Materials (TMaterijalObj with its render and add-on records), the extra catalogue
// data of hardware items and the hardware filter record.
#include "catalogues/hardwareclassification.h"
#include "catalogues/materijal.h"
#include "catalogues/mattexlist.h"
#include "scripting/bindings/bindingclasses.h"
#include "scripting/bindings/routinebindings.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/machine.h"

namespace kastro::bindings {

namespace {

using M = TMaterijalObj;
using X = TDPKSExtraData;

// Gives the fields of an aggregate value, or a shared empty list when the value has no heap object
// or one of another kind. Callers can therefore test the size instead of the kind. The result is a
// reference into the value's own object, so it must not outlive that object.
const std::vector<Value>& ItemsOf(const Value& v)
{
    static const std::vector<Value> none;
    return v.ref && v.ref.get()->heapKind == script::HeapKind::Aggregate ? v.ref.as<script::AggObj>()->items : none;
}

Value ColourValue(const std::array<float, 4>& c) { return FloatAggregate({c[0], c[1], c[2], c[3]}); }
// Reads items 0 to 3 in the order ColourValue writes them, so a colour keeps its channels on the
// way to a script and back.
std::array<float, 4> ColourOf(const Value& v)
{
    return {float(FloatItem(v, 0)), float(FloatItem(v, 1)), float(FloatItem(v, 2)), float(FloatItem(v, 3))};
}

// TMatPropObj field by field, in the order of its declaration.
Value MatPropValue(const TMatPropObj& p)
{
    // ReadMatProp finds these ten items by position, and the record text in DeclareMaterialTypes
    // lists them in the same order. A field moved or added here has to move in all three places.
    return script::MakeAggregate({ColourValue(p.Ambient), ColourValue(p.Diffuse), ColourValue(p.Specular), ColourValue(p.Emission),
                      Value::Int(p.Shininess), Value::Int(p.TwoSided), Value::Int(p.MinFilter), Value::Int(p.MagFilter),
                      Value::Int(p.Mode), Value::Int(p.AlfaMode)});
}

// Copies a script record into the material, all or nothing: a value with fewer than ten items
// leaves p as it was.
void ReadMatProp(const Value& v, TMatPropObj& p)
{
    const auto& items = ItemsOf(v);
    // This must come before the indexing below, because ItemsOf returns an empty list for a value
    // that is no aggregate.
    if (items.size() < 10)
        return;
    p.Ambient = ColourOf(items[0]);
    p.Diffuse = ColourOf(items[1]);
    p.Specular = ColourOf(items[2]);
    p.Emission = ColourOf(items[3]);
    // Script integers are cast to the width and sign of the native field without a range check.
    // TwoSided takes any non-zero number as true, so 2 reads back as 1.
    p.Shininess = std::int32_t(items[4].i);
    p.TwoSided = items[5].i != 0;
    p.MinFilter = std::uint32_t(items[6].i);
    p.MagFilter = std::uint32_t(items[7].i);
    p.Mode = std::uint32_t(items[8].i);
    p.AlfaMode = std::int32_t(items[9].i);
}

// TKpcMat: the record's first field, the user's material name, has no place in the
// material; it reads empty and is not kept.
Value AddonValue(const TKpcMat& a)
{
    // The empty first item holds the place of UserMatName, so Refleksija stays at index 1 and
    // refpic at index 4, where ReadAddon looks for them.
    return script::MakeAggregate({Value(), Value::Int(a.Refleksija), Value::Int(a.Tiprefleksije), Value::Int(a.TipBlendanja),
                      script::MakeStr(a.refpic)});
}

void ReadAddon(const Value& v, TKpcMat& a)
{
    const auto& items = ItemsOf(v);
    // Five items are required although four are used, since index 4 is read and index 0 is the
    // skipped name.
    if (items.size() < 5)
        return;
    // Starts at index 1: whatever a script put into UserMatName is dropped here.
    a.Refleksija = items[1].i != 0;
    a.Tiprefleksije = std::int32_t(items[2].i);
    a.TipBlendanja = std::int32_t(items[3].i);
    a.refpic = script::StrOf(items[4]);
}

// Builds the script view of a material. Accessors reach the native object through Self, and the
// written value or first method parameter is argument 1. Tip is cut to a byte on writing, so 257
// is stored as 1.
TScriptClass MakeMaterijalClass()
{
    TScriptClass cls("TMaterijalObj", "TOBJECT");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Property("Naziv", "string", rw, Reader<M>([](M& m) { return m.Naziv; }),
                 Writer<M, std::string>([](M& m, const std::string& v) { m.Naziv = v; }));
    cls.Property("PicFile", "string", rw, Reader<M>([](M& m) { return m.PicFile; }),
                 Writer<M, std::string>([](M& m, const std::string& v) { m.PicFile = v; }));
    // The file name is the picture's; scripts only read it.
    cls.Property("FileName", "string", rw, Reader<M>([](M& m) { return m.PicFile; }));
    cls.Property("TexX", "integer", rw, Reader<M>([](M& m) { return m.TexX; }), Writer<M, int>([](M& m, int v) { m.TexX = v; }));
    cls.Property("TexY", "integer", rw, Reader<M>([](M& m) { return m.TexY; }), Writer<M, int>([](M& m, int v) { m.TexY = v; }));
    cls.Property("TexZ", "integer", rw, Reader<M>([](M& m) { return m.TexZ; }), Writer<M, int>([](M& m, int v) { m.TexZ = v; }));
    // Held in one byte: writing keeps the low byte.
    cls.Property("Tip", "Integer", rw, Reader<M>([](M& m) { return int(std::uint8_t(m.Tip)); }),
                 Writer<M, std::int64_t>([](M& m, std::int64_t v) { m.Tip = TTipmaterijala(std::uint8_t(v & 0xFF)); }));
    cls.Property("Mv", "integer", rw, Reader<M>([](M& m) { return m.Mv; }), Writer<M, int>([](M& m, int v) { m.Mv = v; }));
    cls.Property("Ms", "integer", rw, Reader<M>([](M& m) { return m.Ms; }), Writer<M, int>([](M& m, int v) { m.Ms = v; }));
    cls.Property("God", "boolean", rw, Reader<M>([](M& m) { return m.God; }), Writer<M, bool>([](M& m, bool v) { m.God = v; }));
    // The number passes through an unsigned 32-bit value on its way in, so -1 goes to the field as
    // 4294967295.
    cls.Property("TipIzracuna", "integer", rw, Reader<M>([](M& m) { return int(m.TipIzracuna); }),
                 Writer<M, int>([](M& m, int v) { m.TipIzracuna = std::uint32_t(v); }));
    // This property and the next two give scripts shorter names than the members have. Scripts
    // refer to the quoted names, so those must stay even if a member is renamed.
    cls.Property("KategorijaCJ", "integer", rw, Reader<M>([](M& m) { return m.KategorijaCijene; }),
                 Writer<M, int>([](M& m, int v) { m.KategorijaCijene = v; }));
    cls.Property("KategorijaSO", "integer", rw, Reader<M>([](M& m) { return m.KategorijaStrojneObrade; }),
                 Writer<M, int>([](M& m, int v) { m.KategorijaStrojneObrade = v; }));
    cls.Property("KategorijaPO", "integer", rw, Reader<M>([](M& m) { return m.KategorijaPovrsinskeObrade; }),
                 Writer<M, int>([](M& m, int v) { m.KategorijaPovrsinskeObrade = v; }));
    // Reading builds a new record from the material's fields. The material itself changes when the
    // setter receives a whole record, which ReadMatProp copies in.
    cls.Property("MatProp", "TMatPropobj", rw, [](NativeCall& c) { c.result = MatPropValue(Self<M>(c).MatProp); },
                 [](NativeCall& c) { ReadMatProp(c.Arg(1), Self<M>(c).MatProp); });
    // Writing back a record that was just read keeps four fields; the user's material name is
    // lost, as AddonValue and ReadAddon skip it.
    cls.Property("AddonData", "TKpcMat", rw, [](NativeCall& c) { c.result = AddonValue(Self<M>(c).AddonData); },
                 [](NativeCall& c) { ReadAddon(c.Arg(1), Self<M>(c).AddonData); });
    // The three sizes are positional and narrowed to float, so the order in the declaration text
    // must match arguments 1, 2 and 3.
    cls.Method("GetSifra", "Function GetSifra(Sirina,duzina,debljina:single):string", [](NativeCall& c) {
        c.ReturnStr(Self<M>(c).GetSifra(float(c.Float(1)), float(c.Float(2)), float(c.Float(3))));
    });
    cls.Method("GetCijena", "Function GetCijena(Sirina,duzina,debljina:single):single", [](NativeCall& c) {
        c.ReturnFloat(Self<M>(c).GetCijena(float(c.Float(1)), float(c.Float(2)), float(c.Float(3))));
    });
    return cls;
}

// No property here is given a writer, which is what keeps the record unchanged by scripts despite
// the read-write declaration.
TScriptClass MakeExtraDataClass()
{
    TScriptClass cls("TDPKSExtraData", "tobject");
    const PropAccess rw = PropAccess::ReadWrite;
    // Declared read-write; scripts only read them.
    cls.Property("Dobavljac", "integer", rw, Reader<X>([](X& x) { return x.Dobavljac; }));
    cls.Property("Proizvodjac", "integer", rw, Reader<X>([](X& x) { return x.Proizvodjac; }));
    cls.Property("Category", "integer", rw, Reader<X>([](X& x) { return x.Category; }));
    cls.Property("Subcategory", "integer", rw, Reader<X>([](X& x) { return x.Subcategory; }));
    cls.Property("SifraDobavljaca", "string", rw, Reader<X>([](X& x) { return x.SifraDobavljaca; }));
    cls.Property("SifraProizvodjaca", "string", rw, Reader<X>([](X& x) { return x.SifraProizvodjaca; }));
    cls.Property("Tezina", "extended", rw, Reader<X>([](X& x) { return x.Tezina; }));
    cls.Property("ModelFile", "string", rw, Reader<X>([](X& x) { return x.ModelFile; }));
    cls.Property("ElementFile", "string", rw, Reader<X>([](X& x) { return x.ElementFile; }));
    cls.Property("Pakiranje", "Integer", rw, Reader<X>([](X& x) { return x.Pakiranje; }));
    return cls;
}

} // namespace

// The table is built on the first call and kept until the program ends, so callers may hold on to
// the reference.
const TScriptClass& MaterijalObjClass()
{
    static const TScriptClass cls = MakeMaterijalClass();
    return cls;
}

const TScriptClass& ExtraDataClass()
{
    static const TScriptClass cls = MakeExtraDataClass();
    return cls;
}

// Both texts must list their fields in the order the conversion functions above use, because
// record items are matched by position and not by name.
void DeclareMaterialTypes(script::Registry& r)
{
    r.AddType("TKpcMat", "record UserMatName : string; Refleksija : boolean; Tiprefleksije : integer; TipBlendanja : "
                         "integer; refpic : string; end");
    // The colour type named here is the one DeclareObjectModelTypes adds as TVector4f, an array of
    // four singles, which fits the four items of ColourValue.
    r.AddType("TMatPropObj", "record Ambient : tvector4f; Diffuse : tvector4f; Specular : tvector4f; Emission : tvector4f; "
                             "Shininess : Integer; TwoSided : Boolean; MinFilter : Cardinal; MagFilter : Cardinal; Mode "
                             ": Cardinal; AlfaMode : integer; end");
}

// Gives the compiler the signatures; BindMaterialRoutines attaches the code by name, so a routine
// renamed here must be renamed there too.
void DeclareMaterialRoutines(script::Registry& r)
{
    r.AddRoutine("Function GetMaterijalData( index : integer) : TMaterijalObj");
    r.AddRoutine("Function GetMaterijalId(Value:string):integer");
}

void BindMaterialRoutines(script::Registry& r)
{
    // A free routine has no object in front of its parameters, so the index is argument 0, while
    // class methods count from 1.
    r.BindRoutine("GetMaterijalData", [](NativeCall& c) {
        c.result = ScriptObjectValue(*c.machine, "TMaterijalObj", GetMaterijalData(int(c.Int(0))), nullptr);
    });
    r.BindRoutine("GetMaterijalId", [](NativeCall& c) { c.ReturnInt(GetMaterijalId(c.Str(0))); });
}

// Twelve fields: four codes, the MaxDim vector and seven flags. The first four flags carry the
// names of the four codes, in the same order.
void DeclareFilterSetup(script::Registry& r)
{
    r.AddType("TFilterSetup", "record Dobavljac : integer; Proizvodjac : integer; Kategorija : integer; PodKategorija : "
                              "integer; MaxDim : Tvector3f; UseDobavljac : Boolean; UseProizvodjac : Boolean; "
                              "UseKategorija : Boolean; UsePodKategorija : Boolean; UseSet : boolean; UseAccessories : "
                              "boolean; UseRest : boolean; end");
}

} // namespace kastro::bindings
