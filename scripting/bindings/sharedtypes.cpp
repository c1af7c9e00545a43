// The shared record and set types, the settings object and the program-wide objects
// scripts reach as variables (WConfig, MinMaxObj).
#include "foundation/settings.h"
#include "model/innerbox.h"
#include "model/kastroobject.h"
#include "scripting/bindings/bindingclasses.h"
#include "scripting/bindings/scriptbindings.h"
#include "scripting/bindings/routinebindings.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/machine.h"

namespace kastro::bindings {

namespace {

using K = TKastroSettings;

// Makes the shared records, sets and enumerations known to scripts and lets them reach two
// program-wide objects: the settings as WConfig and the picked boundary objects as MinMaxObj. The
// types go into the registry as Pascal declaration text, while the settings get a script class
// whose properties read the live TKastroSettings. MinMaxObj is bound field by field in the
// registry, but WConfig is set on a machine, so BindModelScriptVariables has to run for each
// machine whose scripts use it. Both objects are reached in place, so a script reads their values
// of the moment.
TScriptClass MakeSettingsClass()
{
    TScriptClass cls("TKastroSettings", "tobject");
    const PropAccess rw = PropAccess::ReadWrite;
    // Declared read-write; only the offer counter may be written by scripts.
    cls.Property("Taxtxt", "String", rw, Reader<K>([](K& k) { return k.Pdvtext; }));
    cls.Property("TaxVal", "single", rw, Reader<K>([](K& k) { return k.Pdv; }));
    cls.Property("Odc", "single", rw, Reader<K>([](K& k) { return k.OwnerDiscount; }));
    // The one property given a Writer: an assignment in a script lands in PonudaBroj of the live
    // settings, and the next read of OfCnt returns it. The number is stored as it comes, with no
    // range check here.
    cls.Property("OfCnt", "integer", rw, Reader<K>([](K& k) { return k.PonudaBroj; }),
                 Writer<K, int>([](K& k, int v) { k.PonudaBroj = v; }));
    cls.Property("UserId", "integer", rw, Reader<K>([](K& k) { return k.UserId; }));
    cls.Property("Rate", "single", rw, Reader<K>([](K& k) { return k.Tecaj; }));
    cls.Property("TrMa", "single", rw, Reader<K>([](K& k) { return k.TrgovackaMarza; }));
    return cls;
}

} // namespace

const TScriptClass& KastroSettingsClass()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const TScriptClass cls = MakeSettingsClass();
    return cls;
}

void DeclareSharedTypes(script::Registry& r)
{
    // A type from this table that another entry names stands above it, as Tbox does before
    // TRotRect and TIspuna before TDefuklada; a new record belongs above the records that hold it.
    // Spelling may differ in case (Tdefsobadim, TdefSobaDim) because Pascal names ignore it. The
    // field order of Tbox matters as well: native code reads a box by position, minx as item 0 and
    // maxz as item 5, so moving a field would mix up the axes.
    static const std::pair<const char*, const char*> types[] = {
        {"TSysCharSet", "set of Char"},
        {"TShiftState", "set of TEShiftState"},
        {"ShortString", "array[0..255] of char"},
        {"WShortString", "array[0..50] of char"},
        {"Tside", "( SIDLeft, SIDRight )"},
        {"Tbox", "record minx : Single; maxx : Single; miny : Single; maxy : Single; minz : Single; maxz : Single; end"},
        {"TRotRect", "tbox"},
        {"TMinMaxObj", "record Left : tobject; Right : tobject; Top : tobject; Bottom : tobject; front : tobject; back : "
                       "tobject; end"},
        {"Tdimenzije", "record visina : single; dubina : single; sirina : single; end"},
        {"TDefKant", "record traka : Integer; boja : longint; bojadaske : boolean; end"},
        {"TdefPot", "record tip : integer; Komada : integer; end"},
        {"Tdefkorpdim", "record vis : single; sir : single; dub : single; end"},
        {"Tdefsobadim", "record visd : single; visg : single; sir : single; duz : single; end"},
        {"TdefElm", "record vis : single; sir : single; dub : single; N : boolean; U : boolean; C : boolean; end"},
        {"TdefNog", "record vis : single; deb : single; L : single; D : single; P : single; Z : single; end"},
        {"TdefUrez", "record vis : single; dub : single; end"},
        {"TDefLedja", "record tip : integer; deb : single; ure : single; uvu : single; end"},
        {"TDefOstalo", "record visvis : single; debda : single; DebCokl: single; end"},
        {"TDefGornja", "record tip : integer; sir : single; end"},
        {"TdefVrata", "record l : single; d : single; g : single; de : single; ruckica : boolean; maxsirina : single; "
                      "MaxVisina : single; end"},
        {"TDefRuckice", "record Model : integer; tipr : integer; smjerpodni : integer; smjerviseci : integer; "
                        "polozajpodni : integer; polozajviseci : integer; Duljina : single; OdRuba : single; boja : "
                        "longint; end"},
        {"TdefPoliceRp", "record Policauvucena : integer; RPizvucena : integer; PodnaIzvucena : integer; "
                         "StropnaIzvucena : integer; p4 : integer; poldeb : single; rpdeb : single; podnadeb : single; "
                         "stdeb : single; end"},
        {"TdefTexNames", "record  DefElmName:array[0..8] of String; DefWalName:array[0..8] of String; end"},
        {"Tnadmjera", "record Koristi : boolean; koliko : integer; end"},
        {"TIspuna", "record DrvenaLD : integer; DrvenaGD : integer; StaklenaLD : integer; StaklenaGD : integer; Spoj : "
                    "integer; end"},
        {"TDefuklada", "record sbl : integer; spl : integer; uvecana : integer; debd : integer; debs : integer; Ispuna : "
                       "TIspuna; end"},
        {"TpotFiles", "array[0..10] Of ShortString"},
        {"Tdefaultdata",
         "record ver:integer; DefElmTex:array[0..8] of integer; DefWalTex:array[0..8] of integer; "
         "TexNames:TdefTexNames; defkocka,defkut:Tdefkorpdim; defSobaDim:TdefSobaDim; PodniKO:TdefElm; "
         "PodniKU:TdefElm; ViseciKO:TdefElm; ViseciKU:TdefElm; DefNogice:TDefNog; DefUrPO:TdefUrez; "
         "DefUrVI:TdefUrez; DefLedja:TDefLedja; DefOstalo:TDefOstalo; DefGornja:TDefGornja; DefVrata:TDefVrata; "
         "DefRuckice:TDefRuckice; DefKantKorpus:TDefKant; DefKantFronta:TDefKant; DefPotRuckica:TdefPot; "
         "DefPotNogica:TdefPot; DefpotPant:TdefPot; DefPolice:TdefPoliceRp; NadmjeraDaske:Tnadmjera; "
         "NadmjeraTrake:Tnadmjera; Freza:boolean; DefLedjaViseci:TDefLedja; DefUklada:TDefuklada; "
         "PotFileNames:TpotFiles; end"},
        {"TNazPotTip", "( PoElement, PoBokDesni, PoBokLijevi, PoPod, PoStrop, PoPrednjeOjacanje, PoStraznjeOjacanje, "
                       "PoFronta, PoBlenda, PoLedja, PoPregrada, PoPolica, PoNogica, PoRuckica, PoCokla, PoRadna, "
                       "PoStropna, PoPodna, PoLijevaL, PoDesnaL, PoGornjaL, PoDonjaL, PoUklada, PoFixna )"},
    };
    for (const auto& [name, declaration] : types)
        r.AddType(name, declaration);
}

// The picked boundary objects, field by field through the pointer variable.
void BindMinMaxObj(script::Registry& r)
{
    // Pairs each script field name with the member behind it, so one loop binds them all; a
    // further field needs a line here and one in the TMinMaxObj record declared above.
    const std::pair<const char*, TKastroObject* TMinMaxObj::*> fields[] = {
        {"Left", &TMinMaxObj::Left},   {"Right", &TMinMaxObj::Right}, {"Top", &TMinMaxObj::Top},
        {"Bottom", &TMinMaxObj::Bottom}, {"front", &TMinMaxObj::front}, {"back", &TMinMaxObj::back},
    };
    // The accessors run after this function has returned, so they keep a pointer to the registry,
    // which must outlive them.
    const script::Registry* registry = &r;
    for (const auto& [name, field] : fields) {
        // A plain copy for the lambdas, since a structured binding cannot be captured before
        // C++20.
        auto member = field;
        r.BindHostField("MinMaxObj", name,
                        {[registry, member] {
                             // The member is read at each access, not when bound, so a script sees
                             // the object picked at that moment; a null member reads as nil.
                             TKastroObject* object = MinMaxObj.*member;
                             return object ? ModelObjectValue(*registry, object) : Value();
                         },
                         [registry, member](const Value& v) { MinMaxObj.*member = ModelObjectOf(*registry, v); }});
    }
}

} // namespace kastro::bindings

namespace kastro {

void BindModelScriptVariables(script::Machine& machine)
{
    // The address is taken once, now: if WConfig later holds another settings object, this
    // variable has to be set again. No delete function is passed, so the settings still belong to
    // WConfig when a script lets go of the variable.
    machine.SetVariable("WConfig", ScriptObjectValue(machine, "TKastroSettings", WConfig.get(), nullptr));
    bindings::BindCurrentUser(machine);
}

} // namespace kastro
