// The types of the object model and of its curves, as scripts name them.
#include "scripting/bindings/bindingclasses.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/machine.h"

namespace kastro::bindings {

// Registers the types from top to bottom. Some entries build on earlier ones: TVector4f on
// THomogeneousFltVector, TVector3f on TAffineVector, TNmsg on TNemsg and TSetTipDaske on
// TTipDaske. Keep a type above those that name it.
void DeclareObjectModelTypes(script::Registry& r)
{
    // Pascal numbers enumeration names from 0 in the order written, so Kocka is 0 and Kru is 1. A
    // name inserted in the middle shifts the number of those after it, so the order must agree
    // with the native values.
    static const std::pair<const char*, const char*> types[] = {
        {"THomogeneousFltVector", "array[0..3] of Single"},
        {"Tvector4I", "array[0..3] of Integer"},
        {"TVector4f", "THomogeneousFltVector"},
        {"TVector", "THomogeneousFltVector"},
        {"TAffineVector", "array[0..2] of Single"},
        {"TVector3f", "TAffineVector"},
        {"TTipFronte", "Integer"},
        {"TSmjerDaske", "( VertBok, VertFront, Horiz, Gore )"},
        {"TIzgledDaske", "( Kocka, Kru, Krur, Kruu, Kruu1, Kuu, Ou, Okrugla, Dugoljasta, Zaobljena, Kutna )"},
        {"TTipDaske", "( Korpus, Fronta, Polica, Cokla, RadnaPloca, Nogica, Sudoper, Ruckica, TDLedja, TDZidD, TDZidG, "
                      "TDPod, TDStrop, TDOkvir, TDCustom,TdBok,TDZl,TDStropna,TDPodna )"},
        {"Tipobjekta", "( Prostorija, Element, Daska, KantTraka, Pant, Tipla )"},
        {"TTipElementa", "( MojElement, Import, PC, PK, VC, VK, LA, VRE, RP, VRZ, PRO, LAM, TEZid, CAparat, ERuckica, "
                         "Ekolona, Enogica, Esudoper ,Emaska,Ecokla,EZl,EBocnaPloha,Estropna,EPodna)"},
        {"TNemsg", "( NMCopyDone )"},
        {"TNmsg", "set of TNemsg"},
        {"TSetTipDaske", "set of TTipDaske"},
    };
    for (const auto& [name, declaration] : types)
        r.AddType(name, declaration);
}

// Here no entry refers to another, so their order is free, but the order of names inside an
// enumeration still sets their numbers: TCFix is 0, TcFree is 2.
void DeclareCurveTypes(script::Registry& r)
{
    static const std::pair<const char*, const char*> types[] = {
        {"TSideType", "( TSFront, TSBack, TSBoth, TSBothOut, TSOpen, TsSpeen, TSPath, TSFree )"},
        {"TmodeRubneTocke", "( RTDisable, RTRadius, RTCurve, RTSurface )"},
        {"TcentarMode", "( TCFix, TcAuto, TcFree )"},
        {"TstrechType", "( TSCentar, TsNula, TsFirstPoint )"},
        {"TALineStyle", "( RLine, Rcurve, Rarc )"},
        {"TarcStyle", "( ARplus, Arminus )"},
        {"TtangentMode", "( TAtangentFree, TaTangentNotEqual, TaTangentEqual, TaRadius )"},
        {"TBasePoint", "(TBPMinimum,TBPNula,TBPCentar)"},
    };
    for (const auto& [name, declaration] : types)
        r.AddType(name, declaration);
}

Value ObjectValue(const NativeCall& c, TKastroObject* object)
{
    // A null object becomes an empty value, so ModelObjectValue is not called with null from here.
    return object ? ModelObjectValue(*c.machine, object) : Value();
}

void ReturnObject(NativeCall& c, TKastroObject* object) { c.result = ObjectValue(c, object); }

} // namespace kastro::bindings
