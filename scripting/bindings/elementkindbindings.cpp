// The element kinds: fronts (TfrontaElement) and handles (TRuckicaElement).
#include "construction/carcass/fronts.h"
#include "construction/carcass/handleplacement.h"
#include "scripting/bindings/bindingclasses.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/machine.h"

namespace kastro::bindings {

namespace {

template <class Kind>
void DeleteKindHost(void* p)
{
    delete static_cast<TKastroObject*>(p);
}

// A new element of the kind: owned by its parent, or by the script without one.
template <class Kind>
void CreateKind(NativeCall& c)
{
    TKastroObject* parent = ModelObjectArg(c, 1);
    Kind* element = new Kind(parent);
    c.result = ScriptObjectValue(*c.machine, ModelScriptClassName(*c.machine, element),
                                 static_cast<TKastroObject*>(element), element, parent ? nullptr : DeleteKindHost<Kind>);
}

// The element a front or handle copies: nil is an access violation, any other object
// that is no element cannot be copied.
TElement& CopySource(const NativeCall& c)
{
    if (!c.Host(1))
        throw script::ScriptRaise("EAccessViolation", "Access violation");
    TElement* source = KindCast<TElement>(ModelObjectArg(c, 1));
    if (!source)
        throw script::ScriptRaise("Exception", "Cannot copy, Telement");
    return *source;
}

// The members both kinds have, each on its own class.
template <class Kind>
void AddKindMembers(TScriptClass& cls, const char* duplicateDeclaration)
{
    cls.Method("Create", "Constructor Create( aparent : tobject)", CreateKind<Kind>);
    cls.Method("Kopiraj", "Procedure Kopiraj( asource : Tobject)", [](NativeCall& c) {
        CopyUnlessSame(Self<Kind>(c), CopySource(c), [](Kind& k, TElement& s) { k.Kopiraj(s); });
    });
    cls.Method("Zamjeni", "Procedure Zamjeni( asource : Tobject)", [](NativeCall& c) {
        CopyUnlessSame(Self<Kind>(c), CopySource(c), [](Kind& k, TElement& s) { k.Zamjeni(s); });
    });
    cls.Method("NapraviDuplikat", duplicateDeclaration, [](NativeCall& c) {
        std::unique_ptr<TElement> copy = Self<Kind>(c).DuplicateElement();
        TElement* made = copy.release();
        c.result = ScriptObjectValue(*c.machine, ModelScriptClassName(*c.machine, made), static_cast<TKastroObject*>(made),
                                     made, DeleteKindHost<Kind>);
    });
    // Names the model's base class, which is no script type: dropped by the compiler.
    cls.Method("CreateParented", "Constructor CreateParented( AParent : TKastroObject; v, de : double)");
}

TScriptClass MakeFrontaClass()
{
    using F = TfrontaElement;
    TScriptClass cls("TfrontaElement", "TElementEx");
    AddKindMembers<F>(cls, "Function NapraviDuplikat : Tobject");
    cls.Property("DozvoljenaOtvaranja", "longword", PropAccess::ReadWrite,
                 Reader<F>([](F& f) { return std::uint32_t(f.RuckicaNaFronti().DozvoleFronte().fDozvoljenaOtvaranja.Bits); }),
                 Writer<F, std::int64_t>([](F& f, std::int64_t v) {
                     f.RuckicaNaFronti().DozvoleFronte().fDozvoljenaOtvaranja.Bits = std::uint32_t(v);
                 }));
    cls.Property("Otvaranje", "integer", PropAccess::ReadWrite, Reader<F>([](F& f) { return f.GetOtvaranje(); }),
                 Writer<F, int>([](F& f, int v) {
                     if (v < 0 || v >= OpeningCount)
                         throw script::ScriptRaise("ERangeError", "Range check error");
                     f.SetOtvaranje(TotvaranjeFronte(v));
                 }));
    return cls;
}

TScriptClass MakeRuckicaClass()
{
    TScriptClass cls("TRuckicaElement", "TElementEx");
    AddKindMembers<TRuckicaElement>(cls, "Function NapraviDuplikat : TObject");
    return cls;
}

} // namespace

const TScriptClass& FrontaElementClass()
{
    static const TScriptClass cls = MakeFrontaClass();
    return cls;
}

const TScriptClass& RuckicaElementClass()
{
    static const TScriptClass cls = MakeRuckicaClass();
    return cls;
}

} // namespace kastro::bindings
