/*
 * Runs a user's G-code script for the generator: one engine compiles the text, answers whether a
 * procedure exists and calls it with the generator as its single argument. The generator's lines
 * travel as a copy, put into a script string list before the call and written back after it.
 * Compile comes first, since HasProc and Call look names up in that same engine.
 */
#include "scripting/ncscripthost.h"

#include "cnc/generalgenerator.h"
#include "cnc/ncscripthost.h"
#include "foundation/stringlist.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/registry.h"
#include "scripting/engine/systemlib.h"
#include "scripting/ncbindings.h"
#include "scripting/scriptenginecustom.h"

#include <stdexcept>

namespace kastro {
namespace {

using script::Value;

class TNcScriptHost : public INcScriptHost {
public:
    // The host shows what failed.
    bool Compile(const std::string& text, const std::string& fileName) override
    {
        StringList lines;
        lines.SetText(text);
        return engine_.RunScript(&lines, TRunType::Compile, fileName);
    }
    bool HasProc(const std::string& name) const override { return bool(engine_.GetProcMethod(name)); }
    void Call(const std::string& name, TGeneral_Generator& generator) override
    {
        const TSriptEngineCustom::TScriptMethod proc = engine_.GetProcMethod(name);
        if (!proc)
            throw std::runtime_error("Unable to call " + name);
        TGeneratorScriptView view{&generator, engine_.StringListValue(generator.DataList().Lines())};
        // The script object points at the local view, so it is valid only until Call returns.
        std::vector<Value> args{engine_.HostObjectValue("TGeneral_Generator", &view)};
        const bool ran = proc(args, nullptr);
        // The lines written before an error stay.
        if (const std::vector<std::string>* lines = TSriptEngineCustom::StringListLines(view.dataList))
            generator.DataList().SetLines(*lines);
        // Tested after the copy back, because the throw would otherwise skip it.
        if (!ran)
            throw std::runtime_error(engine_.LastError());
    }

private:
    // Mutable so that the const HasProc can look up a procedure in it.
    mutable TSriptEngineCustom engine_;
};

} // namespace

void RegisterNcScriptHost()
{
    SetNcScriptHostFactory([] { return std::make_unique<TNcScriptHost>(); });
}

} // namespace kastro
