#pragma once
// Runs small scripts through the host with E bound to an element of the test (and
// ElmHolder to a project) and
// gives back what they wrote with Writeln, or the host's error line.

#include "foundation/stringlist.h"
#include "foundation/useralerts.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "scripting/scriptenginecustom.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace kastro::testing {

class BindingsMemo : public IScriptMemo {
public:
    void Clear() override { lines.clear(); }
    void Add(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// One script of a table, what it writes, or part of the error it stops with.
struct ScriptRow {
    const char* what;
    const char* script;
    std::vector<std::string> output;
    const char* error = nullptr; // part of the compile, load or run-time error
};

class BindingScript : public ::testing::Test {
protected:
    BindingScript() { SetMessageHandler([this](const std::string& m) { boxes.push_back(m); }); }
    ~BindingScript() override { SetMessageHandler({}); }

    // Compiles and runs; true when it ran to its end. `output` holds the Writeln lines,
    // `error` the host's message of a compile, load or run-time failure.
    bool Run(const std::string& text, TElement* element = nullptr, TElementHolder* holder = nullptr)
    {
        BindingsMemo memo;
        TSriptEngineCustom host;
        host.SetMemo(&memo);
        host.CuElement = element;
        host.FelmObject = holder;
        StringList lines;
        lines.SetText(text);
        const bool ok = host.RunScript(&lines, TRunType::CompileAndRun, "test.kps");
        output.clear();
        error.clear();
        for (const std::string& line : memo.lines) {
            if (line == "Compiling" || line == "Compiled succesfully" || line == "Succesfully executed")
                continue;
            if (line.rfind("Compiler: ", 0) == 0 || line == "Compiling failed" || line.find(" at ") != std::string::npos)
                error += line + "\n";
            else
                output.push_back(line);
        }
        host.SetMemo(nullptr);
        return ok && error.empty();
    }

    // Checks one row of a table of scripts against how `Run` ended for it.
    void ExpectRow(const ScriptRow& row, bool ran) const
    {
        if (row.error) {
            EXPECT_FALSE(ran);
            EXPECT_THAT(error, ::testing::HasSubstr(row.error));
            // What a script may name but the host turns away is refused at load, not by the compiler.
            if (std::string(row.what).find("refused") != std::string::npos) {
                EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr("Compiling failed")));
            }
        } else {
            EXPECT_TRUE(ran) << error;
        }
        EXPECT_THAT(output, ::testing::ElementsAreArray(row.output));
    }

    // An element of the given sizes with one board per name, each 600 x 300 x 18.
    static std::unique_ptr<TElement> MakeBindingElement(const std::vector<std::string>& boards = {})
    {
        auto element = std::make_unique<TElement>();
        element->Initialize(0, 0, 0, 720, 600, 560, 18);
        for (const std::string& name : boards) {
            Tdaska* board = Tdaska::CreateDaska(element.get(), 0, 0, 0, 600, 300, 18);
            board->SetNaziv(name);
        }
        return element;
    }

    std::vector<std::string> output;
    std::string error;
    std::vector<std::string> boxes;
};

} // namespace kastro::testing
