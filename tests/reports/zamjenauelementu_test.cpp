// Part replacement inside elements: which parts are collected, the handle checks and
// their messages, the leg-height rule and when the choice window shows.
#include "reports/zamjenauelementu.h"

#include "foundation/defaultdata.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"
#include "joints/jointservices.h"
#include "joints/link.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/modelservices.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Passing the parent to the constructor is enough to list the child in it. Children are numbered
// in order of creation, and tests rely on that: the door is element 0 of a cabinet and a part
// added later is element 1.
TElement* PartChild(TElement* parent, const char* name, TTipElementa type, double v, double s)
{
    auto* element = new TElement(parent);
    element->SetNaziv(name);
    element->SetTipElementa(type);
    element->Initialize(0, 0, 0, v, s, 20, 20);
    return element;
}

// Makes a part without a parent, ready to be handed over as the replacement. Its height of 150 is
// the value the leg test expects to find in the cabinet, and its description shows whether a part
// was replaced.
std::unique_ptr<TElement> NewPart(TTipElementa type, const char* opis, std::initializer_list<const char*> vars = {})
{
    auto element = std::make_unique<TElement>(nullptr);
    element->SetTipElementa(type);
    element->Initialize(0, 0, 0, 150, 40, 30, 30);
    element->Opis = opis;
    for (const char* line : vars)
        element->Varijable().Add(line);
    return element;
}

// A project of cabinets "K1", "K2" ..., each with a door of 296 x 700 holding a handle.
struct PartReplacementFixture : ::testing::Test {
    PartReplacementFixture()
    {
        holder.MakeCurrent();
        SetMessageHandler([this](const std::string& message) { messages.push_back(message); });
        // Stands in for the choice window: it counts the call and ticks each part offered as
        // enabled, as a user accepting everything would. Disabled parts stay unticked.
        PartReplacementWindows().ChooseParts = [this](const std::vector<TReplaceChoiceItem>& items,
                                                      const std::function<void()>&) {
            ++windowShown;
            TReplaceChoice choice;
            for (const TReplaceChoiceItem& item : items)
                if (item.Enabled)
                    choice.Checked.push_back(item.Part);
            return choice;
        };
    }
    // The window hooks and the message handler hold references to the fixture or to a test's
    // locals, so they are dropped before those could be called again. The leg rule is put back to
    // 0 because it is a program-wide default.
    ~PartReplacementFixture() override
    {
        PartReplacementWindows() = {};
        SetMessageHandler({});
        CurrentHolder = nullptr;
        ProgramDefaults.DefProjekt.ZamjenaNogica = 0;
    }
    TElement* Cabinet(const std::vector<const char*>& doorVars = {})
    {
        auto* cabinet = new TElement(nullptr);
        // Numbered from what the holder contains, so the first cabinet in an empty project is
        // "K1". The expected refusal message depends on this.
        cabinet->SetCleanSifra("K" + std::to_string(holder.Elements().size() + 1));
        cabinet->SetTipElementa(PK);
        cabinet->Initialize(0, 0, 0, 720, 600, 560, 560);
        holder.DodajElement(cabinet);
        TElement* door = PartChild(cabinet, "Vrata", VRE, 700, 296);
        for (const char* line : doorVars)
            door->Varijable().Add(line);
        // Tests read these pointers after a replacement, so they rely on the old handle object
        // staying in place and taking over the new part's content.
        handles.push_back(PartChild(door, "Ruckica", ERuckica, 20, 128));
        handles.back()->Opis = "stara";
        return cabinet;
    }
    // Replacement has two stages: the constructor collects the parts and may show the choice
    // window, and Zamjeni makes the exchange. The last argument, false here, would force the
    // window for several elements too.
    void Replace(std::unique_ptr<TElement> part, int type, std::vector<TKastroObject*> targets)
    {
        TzamjenaUElementu replacement(std::move(targets), std::move(part), type, {}, false);
        replacement.Zamjeni();
    }

    TElementHolder holder{nullptr};
    std::vector<TElement*> handles;
    std::vector<std::string> messages;
    int windowShown = 0;
};

// RTF on the door lists the handle types it refuses, matched against the handle's RTIP, and -1
// refuses all. RS and RV are compared with the front's 296 by 700. RS=300 alone refuses, since 296
// is less than 300, but adding RV=600 lets the handle through because 700 is enough.
TEST_F(PartReplacementFixture, HandleChecksRefuseByTypeListAndFrontSize)
{
    struct Case {
        const char* name;
        std::vector<const char*> doorVars, handleVars;
        bool replaced;
        // Null means that no message may appear: a refusal is silent unless the door supplies
        // RMSG. The shown text is the cabinet's code, an empty line and then the RMSG text.
        const char* message;
    };
    const Case cases[] = {
        {"RTF -1 refuses every handle", {"RTF=-1"}, {}, false, nullptr},
        {"listed type refused with RMSG", {"RTF=2,3", "RMSG=Ne paše"}, {"RTIP=3"}, false, "K1\n\nNe paše"},
        {"type not listed", {"RTF=2,3"}, {"RTIP=4"}, true, nullptr},
        {"front narrower than RS", {}, {"RS=300"}, false, nullptr},
        {"front lower than RV", {}, {"RV=701"}, false, nullptr},
        {"RS and RV both need to fail", {}, {"RS=300", "RV=600"}, true, nullptr},
        {"no rule", {}, {}, true, nullptr},
    };
    for (const Case& c : cases) {
        holder.SelectAll();
        // Walks over a copy, because deleting changes the holder's own list. Emptying the project
        // also makes the next cabinet "K1" again.
        for (TElement* e : std::vector<TElement*>(holder.Elements()))
            holder.ObrisiZadani(e);
        // The old pointers belong to deleted cabinets, and handles[0] must be the handle made in
        // this pass.
        handles.clear();
        messages.clear();
        TElement* cabinet = Cabinet(c.doorVars);
        auto handle = NewPart(ERuckica, "nova");
        for (const char* line : c.handleVars)
            handle->Varijable().Add(line);
        Replace(std::move(handle), ERuckica, {cabinet});
        EXPECT_EQ(handles[0]->Opis, c.replaced ? "nova" : "stara") << c.name;
        EXPECT_EQ(messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.name;
    }
}

TEST_F(PartReplacementFixture, ChoiceWindowShowsForOneElementOrWhenAlwaysAsked)
{
    TElement* first = Cabinet();
    TElement* second = Cabinet();
    // Two elements and no forced window: both handles are exchanged without asking.
    Replace(NewPart(ERuckica, "nova"), ERuckica, {first, second});
    EXPECT_EQ(windowShown, 0);
    EXPECT_EQ(handles[0]->Opis, "nova");
    EXPECT_EQ(handles[1]->Opis, "nova");

    // The count rises without Zamjeni being called, so it is the constructor that shows the
    // window.
    TzamjenaUElementu always({first, second}, NewPart(ERuckica, "treća"), ERuckica, {}, true);
    EXPECT_EQ(windowShown, 1);
    TzamjenaUElementu one({first}, NewPart(ERuckica, "četvrta"), ERuckica, {}, false);
    EXPECT_EQ(windowShown, 2);
    // The list holds the handle found inside the door, not the cabinet that was passed in.
    EXPECT_EQ(one.ZaZamjenu, std::vector<TKastroObject*>{handles[0]});
}

// Rule 0 takes over the new leg's 150 without asking, rule 1 keeps the cabinet's 10, and rule 2
// asks once and lets the answer decide. The old leg is 100 high, so the three heights cannot be
// confused.
TEST_F(PartReplacementFixture, LegHeightFollowsTheNewLegOnlyWhenTheDefaultSaysSo)
{
    struct Case {
        int rule;
        bool answer;
        double legHeight;
        int questions;
    };
    for (const Case& c : {Case{0, false, 150, 0}, Case{1, false, 10, 0}, Case{2, false, 10, 1}, Case{2, true, 150, 1}}) {
        TElement* cabinet = Cabinet();
        PartChild(cabinet, "Nogica", Enogica, 100, 40);
        cabinet->InternaVisinaNogica = 10;
        ProgramDefaults.DefProjekt.ZamjenaNogica = c.rule;
        int questions = 0;
        PartReplacementWindows().AskYesNo = [&](const std::string& question) {
            ++questions;
            EXPECT_EQ(question, "Dali da promjenim visinu i položaj elemenata ?");
            return c.answer;
        };
        Replace(NewPart(Enogica, "noga"), Enogica, {cabinet});
        EXPECT_EQ(cabinet->InternaVisinaNogica, c.legHeight) << c.rule << c.answer;
        EXPECT_EQ(questions, c.questions) << c.rule;
        // The leg itself is exchanged in each case; the rule governs only the cabinet's leg
        // height. Index 1 follows the door at 0.
        EXPECT_EQ(cabinet->ElmList().GetElement(1)->Opis, "noga");
        holder.ObrisiZadani(cabinet);
    }
}

// Here the old part is a board and the new one an element, so the board has to disappear and an
// element take over its name, position and X formula. Only the description comes from the new
// part.
TEST_F(PartReplacementFixture, PlinthBoardsBecomePlinthElementsInTheirPlace)
{
    TElement* cabinet = Cabinet();
    Tdaska* plinth = Tdaska::CreateDaska(cabinet, 25, 0, -50, 100, 560, 18);
    plinth->SetNaziv("CKL");
    plinth->SetTipDaske(3);
    plinth->SetFormulaText(fiX, "25");
    Replace(NewPart(ECokla, "cokla"), ECokla, {cabinet});
    ASSERT_EQ(cabinet->ChildDaska().Count(), 0);
    TElement* made = cabinet->ElmList().GetElement(1);
    EXPECT_EQ(made->Opis, "cokla");
    EXPECT_EQ(made->Naziv(), "CKL");
    EXPECT_EQ(made->XPos(), 25);
    EXPECT_EQ(made->GetFormula(fiX), "25");
}

// A door's front board and a shelf board (the shelf first when asked), the front
// linked to the shelf by a link whose XP marks where it came from; the front allows
// the given openings.
Tdaska* AddLinkedFront(TElement& door, int mark, std::initializer_list<int> openings, bool shelfFirst = false)
{
    // Creation order sets the board's index: the front is 0 normally and 1 when the shelf comes
    // first. This is how a test puts the old front at another place than the new one.
    Tdaska* shelf = shelfFirst ? Tdaska::CreateDaska(&door, 0, 0, 18, 10, 296, 18) : nullptr;
    Tdaska* front = Tdaska::CreateDaska(&door, 0, 0, 0, 700, 296, 18);
    front->SetTipDaske(1);
    for (int opening : openings)
        front->MoguceOtvaranje.set(std::size_t(opening));
    if (!shelf)
        shelf = Tdaska::CreateDaska(&door, 0, 0, 18, 10, 296, 18);
    Tlink::CreateFromObj(&door, front, shelf)->XP = mark;
    return front;
}

TEST_F(PartReplacementFixture, NewFrontBoardTakesTheOldBoardsOpeningsAndLinks)
{
    // RegisterJointServices works on services shared by the whole program, so a copy is kept and
    // put back at the end.
    const TModelServices savedServices = ModelServices();
    RegisterJointServices();
    struct Case {
        const char* name;
        bool keepOwnLinks, oldShelfFirst;
        int links, markAfter;
    };
    const Case cases[] = {
        {"old board's link carried", false, false, 1, 7},
        {"held back: own link kept", true, false, 1, 3},
        // The old front stands at another place of its door: a copy would name other parts.
        {"old board elsewhere: not carried", false, true, 0, 0},
    };
    for (const Case& c : cases) {
        ProgramDefaults.DefVrata.ZmFrNewVarMak = c.keepOwnLinks;
        TElement* cabinet = Cabinet();
        TElement* door = cabinet->ElmList().GetElement(0);
        AddLinkedFront(*door, 7, {1, 3}, c.oldShelfFirst);
        auto newDoor = NewPart(VRE, "nova vrata");
        // Opening 2 and mark 3 appear only on the new door, while openings 1 and 3 and mark 7
        // appear only on the old one, so each result shows its source.
        AddLinkedFront(*newDoor, 3, {2});
        Replace(std::move(newDoor), VRE, {cabinet});

        ASSERT_EQ(door->Opis, "nova vrata") << c.name;
        // The indices are those of the new door, whose front was made first, even when the old
        // door had its shelf first.
        Tdaska* front = door->ChildDaska().GetDaska(0);
        Tdaska* shelf = door->ChildDaska().GetDaska(1);
        EXPECT_TRUE(front->MoguceOtvaranje[1] && front->MoguceOtvaranje[3] && !front->MoguceOtvaranje[2]) << c.name;
        // Never both: the new board's own links went when the old board's came.
        const TlinkList& held = ElementLinkHolder(*door);
        ASSERT_EQ(held.Count(), c.links) << c.name;
        if (c.links == 1) {
            const Tlink* link = held.GetLink(0);
            EXPECT_EQ(link->XP, c.markAfter) << c.name;
            // A carried link must join the boards now in the door, not the ones it joined before,
            // and must also be listed on the front board itself.
            EXPECT_EQ(link->First(), front) << c.name;
            EXPECT_EQ(link->Second(), shelf) << c.name;
            EXPECT_TRUE(ObjectLinkList(*front).Contains(link)) << c.name;
        }
        holder.ObrisiZadani(cabinet);
    }
    ProgramDefaults.DefVrata.ZmFrNewVarMak = false;
    ModelServices() = savedServices;
}

} // namespace
} // namespace kastro
