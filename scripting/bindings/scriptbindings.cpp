/*
 * Groups the registration of the model's script classes, types and routines into numbered steps,
 * offered as one table for the compile side and one for the run side. Compile steps declare names
 * in the registry they are given, and run steps bind the code behind them. The functions here
 * bundle several classes into one step, while other entries point straight at routines from the
 * binding headers. Order counts, since a step may build on classes an earlier one registered.
 */
#include "scripting/bindings/scriptbindings.h"

#include "scripting/bindings/bindingclasses.h"
#include "scripting/bindings/routinebindings.h"
#include "scripting/bindings/vectorlists.h"

namespace kastro {

namespace {

using namespace bindings;

void DeclareObjectModel(script::Registry& r)
{
    DeclareObjectModelTypes(r);
    // Announced first, so declarations can name them before their members exist.
    for (const char* name : {"TElement", "Tdaska", "TFormula", "TtockeSystem"})
        r.AddClass(name, "TObject");
    DeclareCurveTypes(r);
    for (const TScriptClass* cls : {&TockaClass(), &SegmentListClass(), &RubneTockeClass(), &TockeSystemClass(),
                                    &ChildElementClass(), &DaskaClass(), &ElementClass()})
        cls->Declare(r);
}

void BindObjectModel(script::Registry& r)
{
    for (const TScriptClass* cls : {&TockaClass(), &SegmentListClass(), &RubneTockeClass(), &TockeSystemClass(),
                                    &ChildElementClass(), &DaskaClass(), &ElementClass()})
        cls->Bind(r);
    BindMinMaxObj(r);
    BindDefaultdata(r);
}

void DeclareElementKinds(script::Registry& r)
{
    // The parent class must already be registered: TElement comes from DeclareObjectModel at 17,
    // and this step is 18. ModelScriptClassName falls back to TElementEx for such elements when
    // their own class is not registered.
    r.AddClass("TElementEx", "TElement");
    FrontaElementClass().Declare(r);
    RuckicaElementClass().Declare(r);
}

void BindElementKinds(script::Registry& r)
{
    FrontaElementClass().Bind(r);
    RuckicaElementClass().Bind(r);
}

void DeclareVariables(script::Registry& r)
{
    VarijableClass().Declare(r);
    r.AddType("TVarDataType", "( dtvNone, dtvInteger, dtvString, dtvCombo, dtvColor, dtvExtended, dtvButton, dtvDate, dtvCheck )");
    EditVarValuesClass().Declare(r);
    EditVarClass().Declare(r);
    EditableVarListClass().Declare(r);
    // Classes and routines share this step, but the run side splits them: classes at 14, routines
    // at 15.
    DeclareVariableRoutines(r);
}

void BindVariableClasses(script::Registry& r)
{
    VarijableClass().Bind(r);
    EditVarValuesClass().Bind(r);
    EditVarClass().Bind(r);
    EditableVarListClass().Bind(r);
}

void DeclareMaterials(script::Registry& r)
{
    DeclareMaterialTypes(r);
    MaterijalObjClass().Declare(r);
    DeclareMaterialRoutines(r);
}

void DeclareExtraData(script::Registry& r) { ExtraDataClass().Declare(r); }
void BindExtraData(script::Registry& r) { ExtraDataClass().Bind(r); }
void BindMaterialClasses(script::Registry& r) { MaterijalObjClass().Bind(r); }
void DeclareSettingsObject(script::Registry& r) { KastroSettingsClass().Declare(r); }
void BindSettingsObject(script::Registry& r) { KastroSettingsClass().Bind(r); }

} // namespace

const std::vector<TScriptBindingStep>& ModelScriptCompileSteps()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The numbers skip 22 and 26, so a number is not a position: the tenth entry carries
    // 23.
    static const std::vector<TScriptBindingStep> steps = {
        {13, DeclareVariables},       {14, DeclareExtraData},         {15, DeclareSharedTypes},    {16, DeclareHardware},
        {17, DeclareObjectModel},     {18, DeclareElementKinds},      {19, DeclareUtilityRoutines},
        {20, DeclareVectorLists},     {21, DeclareSettingsObject},    {23, DeclareFilterSetup},     {24, DeclareHardwareRoutines},
        {25, DeclareMaterials},       {27, DeclareProjectHolder},     {28, DeclareBaseClasses},       {29, DeclareDummyObjects},
    };
    return steps;
}

const std::vector<TScriptBindingStep>& ModelScriptRunSteps()
{
    // Numbers do not pair up with the compile table: vector lists are declared after the element
    // kinds (20 against 18) but bound before them (19 against 20).
    static const std::vector<TScriptBindingStep> steps = {
        {14, BindVariableClasses},  {15, BindVariableRoutines}, {16, BindExtraData},      {17, BindHardware},
        {18, BindObjectModel},      {19, BindVectorLists},      {20, BindElementKinds},
        {21, BindMaterialClasses},  {22, BindUtilityRoutines},  {23, BindSettingsObject},   {25, BindHardwareRoutines},
        {26, BindMaterialRoutines}, {28, BindProjectHolder},    {29, BindBaseClasses},      {30, BindDummyObjects},
    };
    return steps;
}

} // namespace kastro
