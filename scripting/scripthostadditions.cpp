/*
 * Adds the host's own routines and variables to a registry whose classes are already declared. The
 * routines look up the output memo and the host services at each call, so a service filled in or a
 * memo changed after registration still takes effect. Most variables are only declared here and
 * get their values before a run, but RunShift is tied to the services record and is read and
 * written there directly.
 */
#include "scripting/scripthostadditions.h"

#include "foundation/folders.h"
#include "model/element.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/registry.h"
#include "scripting/scriptenginecustom.h"
#include "scripting/scripthostservices.h"

namespace kastro {

void RegisterHostAdditions(script::Registry& r)
{
    // Without an output memo the text is dropped silently.
    r.AddRoutine("procedure Writeln(s: string);", [](script::NativeCall& c) {
        if (IScriptMemo* memo = ScriptOutputMemo())
            memo->Add(c.Str(0));
    });
    r.AddRoutine("Function PrgFolder:string", [](script::NativeCall& c) { c.ReturnStr(ProgramFolder); });
    r.AddRoutine("Function ElementFolder:string", [](script::NativeCall& c) { c.ReturnStr(ProgramFolder + "ELMsav/"); });
    r.AddRoutine("Function ScriptFolder:string", [](script::NativeCall& c) {
        const auto& folder = ScriptHostServices().ScriptFolder;
        // Falls back to a folder under the program folder when no service is set.
        c.ReturnStr(folder ? folder() : ProgramFolder + "Skripte/");
    });
    r.AddRoutine("Function LoadParentedElement(Parent:telement;Fn:string):telement;", [](script::NativeCall& c) {
        const auto& load = ScriptHostServices().LoadParentedElement;
        // A missing loader and a failed load look the same to the script: both return nil.
        TElement* element = load ? load(static_cast<TElement*>(c.Host(0)), c.Str(1)) : nullptr;
        c.result = element ? ModelObjectValue(*c.machine, element) : script::Value();
    });
    r.AddVariable("Application", "TApplication");
    r.AddVariable("E", "Telement");
    r.AddVariable("Dummy", "Tdummy");
    r.AddVariable("ElmList", "Tlist");
    r.AddVariable("ElmHolder", "TElementHolder");
    r.AddVariable("WConfig", "TKastroSettings");
    r.AddVariable("CurrentUser", "TProject_Creator");
    r.AddPointerVariable("Defaultdata", "Tdefaultdata");
    r.AddPointerVariable("MinMaxObj", "TMinMaxObj");
    r.AddPointerVariable("RunShift", "TShiftState");
    // TShiftState's flags are the bits of the script's set, in the same order.
    r.BindHostField("RunShift", "",
                    {[] {
                         // Each read builds a new set, so changing that set does not alter
                         // RunShift until it is assigned back.
                         auto* set = new script::SetObj;
                         set->bits = std::bitset<256>(ScriptHostServices().RunShift);
                         script::Value v;
                         v.ref = script::Ref(set);
                         return v;
                     },
                     [](const script::Value& v) {
                         // The mask keeps the lowest seven flags: members 0, 2 and 8 make 261, of
                         // which 5 remains. A nil value clears all flags.
                         ScriptHostServices().RunShift =
                             v.ref ? TShiftState(v.ref.as<script::SetObj>()->bits.to_ulong() & 0x7F) : 0;
                     }});
}

} // namespace kastro
