#pragma once
// The one registry every script host compiles and runs against, built on first use
// from two tables of registration steps: the compile side (declarations, 31 steps)
// and the run side (bindings, 32 steps), each run in order. The compiler drops a
// declaration that names a type not yet known, so a step may only use the types of
// the steps before it. A step's slot is filled by the part of the program that
// declares those classes; an empty slot registers nothing. Steps are filled at
// start-up, before the first host is made; filling one later makes the next host
// build the registry anew (hosts already made keep theirs).
//
// Compile steps: 1 base classes, 2 string lists and streams, 3 TStrings and TList,
// 4 graphics, 5 controls, 6 standard controls, 7 forms and the application, 8 dialog
// routines and dialog classes, 9 extended controls, 10 buttons, 11 image control,
// 12 date and time, 13 variables, 14 hardware extra data, 15 shared record types,
// 16 hardware of objects, 17 object model, 18 element kinds, 19 utility routines,
// 20 vector lists, 21 settings object, 22 edge-banding editor, 23 filter set-up,
// 24 hardware routines, 25 materials, 26 PDF object, 27 project holder, 28 base
// classes, 29 dummy objects, 30 CNC tools, 31 NC generators. Steps 1 to 3 and 12 are
// the engine's system library, which every registry holds from its creation.

#include <functional>
#include <memory>

namespace kastro::script {
class Machine;
class Registry;
} // namespace kastro::script

namespace kastro {

using TScriptRegistrationStep = std::function<void(script::Registry&)>;

constexpr int ScriptCompileStepCount = 31;
constexpr int ScriptRunStepCount = 32;

// Fills a slot (1-based); numbers outside the table are ignored.
void SetScriptCompileStep(int number, TScriptRegistrationStep step);
void SetScriptRunStep(int number, TScriptRegistrationStep step);

// Program-wide objects a step declares as script variables (Application, WConfig,
// ...) are bound by a binder the step adds; every host runs all binders before each
// run, after binding E, ElmList and ElmHolder.
void AddScriptVariableBinder(std::function<void(script::Machine&)> binder);
void BindProgramScriptVariables(script::Machine& machine);

// The program-wide registry, built on first use.
std::shared_ptr<script::Registry> ProgramScriptRegistry();
// A new registry built from the tables as they stand (what the first use does).
std::shared_ptr<script::Registry> BuildScriptRegistry();

} // namespace kastro
