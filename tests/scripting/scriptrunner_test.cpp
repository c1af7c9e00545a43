// Running a script file on an element or on the project: where its text and includes
// come from, what the script sees, and what the user sees of a missing file, a
// compile error and a run-time error.
#include "scripthostfixture.h"

#include "model/element.h"
#include "model/elementevents.h"
#include "model/holder.h"
#include "model/modelservices.h"
#include "model/projectservices.h"
#include "scripting/scriptrunner.h"

namespace kastro {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class ScriptRunnerRuns : public testing::ScriptHostFixture {
protected:
    std::unique_ptr<TElementHolder> holder = TElementHolder::CreateZaRucniUnos();
};

// A script shows what it sees by raising it: the host reports the error in a box.
const char* const kTellContext =
    "var s: string;\n"
    "begin\n"
    "  if Assigned(E) then s := E.Naziv else s := 'bez E';\n"
    "  if Assigned(ElmList) then s := s + ' ' + IntToStr(ElmList.Count) + ' ' + TElement(ElmList.Items[1]).Naziv;\n"
    "  raise Exception.Create('[' + s + ']');\n"
    "end.\n";

TEST_F(ScriptRunnerRuns, ShowsWhyAScriptDidNotRunOrStopped)
{
    folder.Write("ok.kps", "var a: Integer;\nbegin\n  a := 1;\nend.\n");
    folder.Write("bad.kps", "begin\n  nepoznato := 1;\nend.\n");
    folder.Write("zero.kps", "var a, b: Integer;\nbegin\n  b := 0;\n  a := 1 div b;\nend.\n");
    // The order of the cases matters little, since messages is emptied before each run. A script
    // that succeeds shows nothing, and a missing one is reported with its full path.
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
        TScriptRunner::RunScriptHolder(holder.get(), folder / c.script);
        EXPECT_THAT(messages, c.shown) << c.script;
    }
    messages.clear();
    // zero.kps ends in an error box whenever it really runs, so an empty message list proves that
    // none of these calls executed it.
    TScriptRunner::RunScriptHolder(nullptr, folder / "zero.kps");
    TScriptRunner::RunScriptHolder(holder.get(), "");
    TElement element;
    TScriptRunner::RunScript(nullptr, "zero.kps");
    TScriptRunner::RunScript(&element, "");
    TScriptRunner::RunScript2(&holder->Elements(), folder / "zero.kps");
    TScriptRunner::RunCleanScript(folder / "zero.kps");
    EXPECT_TRUE(messages.empty()) << "nothing runs without an object or a script, and two runs never run";
}

TEST_F(ScriptRunnerRuns, TheStoresCopiesOfTheScriptAndItsIncludesComeFirst)
{
    // On disk the include gives a divisor of 1; the store's copy gives 0.
    folder.Write("djelitelj.inc", "b := 1;\n");
    folder.Write("oboje.kps", "begin\n  raise Exception.Create('s diska');\nend.\n");
    MakeStore();
    // This script exists only in the store and its include exists in both places, so the division
    // fails only if the store's divisor of 0 is used.
    Cache(folder / "samo_u_spremistu.kps", "var a, b: Integer;\nbegin\n  {$I djelitelj.inc}\n  a := 1 div b;\nend.\n");
    Cache(folder / "djelitelj.inc", "b := 0;\n");
    // The two copies raise different texts, and the box therefore tells which one ran.
    Cache(folder / "oboje.kps", "begin\n  raise Exception.Create('iz spremišta');\nend.\n");
    TScriptRunner::RunScriptHolder(holder.get(), folder / "samo_u_spremistu.kps");
    TScriptRunner::RunScriptHolder(holder.get(), folder / "oboje.kps");
    EXPECT_THAT(messages, ElementsAre(HasSubstr("Division by zero"), HasSubstr("iz spremišta")));
}

TEST_F(ScriptRunnerRuns, TheProjectScriptSeesTheTopElementsAndNoElement)
{
    for (const char* name : {"Donji", "Gornji"}) {
        auto* element = new TElement;
        element->SetNaziv(name);
        // Order counts: the script reads Items[1], the second element added, and so reports
        // "Gornji" with a count of 2.
        holder->DodajElement(element);
    }
    folder.Write("projekt.kps", kTellContext);
    TScriptRunner::RunScriptHolder(holder.get(), folder / "projekt.kps");
    EXPECT_THAT(messages, ElementsAre(StartsWith("[bez E 2 Gornji]")));
}

TEST_F(ScriptRunnerRuns, AnElementEventRunsItsScriptFromTheScriptsFolderOnTheElement)
{
    // Connects element events to the script runner through global services. Both are set back to
    // null before the checks, so that later tests do not run scripts by accident.
    RegisterScriptRunner();
    folder.Write("Skripte/promjena.kps", kTellContext);
    TElement element;
    element.SetNaziv("Kuhinja");
    // OnChange is the event run as number 0. The script is named without a folder and is looked
    // for in the scripts folder.
    element.Events().SetLines({"OnChange=promjena.kps"});
    element.Events().RunEvent(0);
    // This path leads out of the scripts folder. Neither a run nor a message about a missing file
    // may follow, so the list below still holds one entry.
    element.Events().SetLines({"OnChange=../izvan.kps"});
    element.Events().RunEvent(0);
    ModelServices().RunScript = nullptr;
    ProjectServices().RunScript = nullptr;
    EXPECT_THAT(messages, ElementsAre(StartsWith("[Kuhinja]")));
}

} // namespace
} // namespace kastro
