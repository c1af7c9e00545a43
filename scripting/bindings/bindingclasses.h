#pragma once
// The member tables of the script classes, one function per class; the steps
// (scriptbindings.cpp) declare and bind them in the host's order.

#include "scripting/bindings/bindingkit.h"

namespace kastro {
class TKastroObject;
}

namespace kastro::bindings {

const TScriptClass& ElementClass();
const TScriptClass& DaskaClass();
const TScriptClass& ChildElementClass();
const TScriptClass& TockaClass();
const TScriptClass& SegmentListClass();
const TScriptClass& RubneTockeClass();
const TScriptClass& TockeSystemClass();
const TScriptClass& FrontaElementClass();
const TScriptClass& RuckicaElementClass();
const TScriptClass& VarijableClass();
const TScriptClass& EditVarClass();
// A TEditVar's values list as a TStringList over the variable's own list.
const TScriptClass& EditVarValuesClass();
const TScriptClass& EditableVarListClass();
const TScriptClass& ExtraDataClass();
const TScriptClass& MaterijalObjClass();
const TScriptClass& KastroSettingsClass();

// The object-model types, the curve types and the shared record types, declared by
// the compile steps (run steps bind no types).
void DeclareObjectModelTypes(script::Registry& r);
void DeclareCurveTypes(script::Registry& r);
void DeclareSharedTypes(script::Registry& r);

// A model object under its most derived class; nil for none.
Value ObjectValue(const NativeCall& c, TKastroObject* object);
void ReturnObject(NativeCall& c, TKastroObject* object);

// The host fields of the pointer variables MinMaxObj and Defaultdata.
void BindMinMaxObj(script::Registry& r);
void BindDefaultdata(script::Registry& r);

} // namespace kastro::bindings
