// Running a script file on the project: where its text and includes come from, and
// what the user sees of a missing file, a compile error and a run-time error.
#include "shell/ui/scriptrunner.h"

#include "foundation/folders.h"
#include "foundation/streams.h"
#include "foundation/useralerts.h"
#include "model/holder.h"
#include "projectfiles/webfile.h"
#include "shell/tempfolder.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Runs scripts from a temporary folder and collects the messages in a list where a user would have
// seen them. The folders, the message handler and the store are global, so the destructor resets
// all three.
class ScriptRunner : public ::testing::Test {
protected:
    ScriptRunner()
    {
        SetProgramFolders(folder.path().string() + "/");
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
    }
    ~ScriptRunner() override
    {
        // The store is dropped in the destructor's body, before the members are destroyed and the
        // temporary folder with them.
        WebFileStore.reset();
        SetMessageHandler({});
        SetProgramFolders("");
    }
    // Needs WebFileStore to be set already. The record is filed under the full path, the same form
    // in which the script is later asked for.
    void Cache(const std::string& name, const std::string& text)
    {
        MemoryStream data(std::vector<std::uint8_t>(text.begin(), text.end()));
        WebFileStore->UpdateRecord(folder / name, data);
    }

    testing::TempFolder folder;
    TElementHolder holder{nullptr};
    std::vector<std::string> messages;
};

TEST_F(ScriptRunner, ShowsWhyAScriptDidNotRunOrStopped)
{
    folder.Write("ok.kps", "var a: Integer;\nbegin\n  a := 1;\nend.\n");
    folder.Write("bad.kps", "begin\n  nepoznato := 1;\nend.\n");
    folder.Write("zero.kps", "var a, b: Integer;\nbegin\n  b := 0;\n  a := 1 div b;\nend.\n");
    // Each matcher covers the whole list, so a case also fails on an extra message.
    const struct {
        const char* script;
        ::testing::Matcher<std::vector<std::string>> shown;
    } cases[] = {
        {"ok.kps", ::testing::IsEmpty()},
        {"missing.kps", ElementsAre("Nema " + (folder / "missing.kps"))},
        {"bad.kps", ElementsAre(AllOf(StartsWith("Compile error \r\n"), HasSubstr("nepoznato")))},
        {"zero.kps", ElementsAre(AllOf(HasSubstr("Division by zero"), HasSubstr("zero.kps")))},
    };
    for (const auto& c : cases) {
        messages.clear();
        TScriptRunner::RunScriptHolder(&holder, folder / c.script);
        EXPECT_THAT(messages, c.shown) << c.script;
    }
    messages.clear();
    // This script would report a division by zero if it ran, so an empty list proves that it did
    // not.
    TScriptRunner::RunScriptHolder(nullptr, folder / "zero.kps");
    TScriptRunner::RunScriptHolder(&holder, "");
    EXPECT_TRUE(messages.empty()) << "nothing runs without a project or a script";
}

// The script exists in the store alone, and its include in both places. A script that was not
// found would give a different message, and the include from disk would give 1 div 1 and no
// message, so the one division error proves both came from the store.
TEST_F(ScriptRunner, TheStoresCopiesOfTheScriptAndItsIncludesComeFirst)
{
    // On disk the include gives a divisor of 1; the store's copy gives 0.
    folder.Write("djelitelj.inc", "b := 1;\n");
    WebFileStore = std::make_unique<TWeb_File>(folder.path().string() + "/");
    Cache("samo_u_spremistu.kps", "var a, b: Integer;\nbegin\n  {$I djelitelj.inc}\n  a := 1 div b;\nend.\n");
    Cache("djelitelj.inc", "b := 0;\n");
    TScriptRunner::RunScriptHolder(&holder, folder / "samo_u_spremistu.kps");
    EXPECT_THAT(messages, ElementsAre(HasSubstr("Division by zero")));
}

} // namespace
} // namespace kastro
