#pragma once
// The routines and record types of the steps, declared on the compile side and bound
// on the run side (each pair in its own file).

namespace kastro::script {
class Machine;
class Registry;
} // namespace kastro::script

namespace kastro::bindings {

void DeclareVariableRoutines(script::Registry& r);
void BindVariableRoutines(script::Registry& r);
void DeclareMaterialTypes(script::Registry& r);
void DeclareMaterialRoutines(script::Registry& r);
void BindMaterialRoutines(script::Registry& r);
void DeclareFilterSetup(script::Registry& r);
void DeclareUtilityRoutines(script::Registry& r);
void BindUtilityRoutines(script::Registry& r);
void DeclareBaseClasses(script::Registry& r);
void BindBaseClasses(script::Registry& r);
void DeclareDummyObjects(script::Registry& r);
void BindDummyObjects(script::Registry& r);
void DeclareHardware(script::Registry& r);
void BindHardware(script::Registry& r);
void DeclareHardwareRoutines(script::Registry& r);
void BindHardwareRoutines(script::Registry& r);
void DeclareProjectHolder(script::Registry& r);
void BindProjectHolder(script::Registry& r);
// CurrentUser, the program's customer record.
void BindCurrentUser(script::Machine& machine);

} // namespace kastro::bindings
