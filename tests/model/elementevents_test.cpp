// Script events of an element and its price.
#include "model/elementevents.h"

#include "foundation/settings.h"
#include "model/element.h"
#include "model/elementactions.h"
#include "model/modelservices.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Scripts are not executed here: RunScript records each script's name in ran, then calls onScript,
// which stands in for what the script does to the element.
class ElementEvents : public ::testing::Test {
protected:
    ElementEvents()
    {
        ModelServices() = TModelServices();
        ModelServices().RunScript = [this](TElement& e, const std::string& script) {
            ran.push_back(script);
            if (onScript)
                onScript(e);
        };
    }
    ~ElementEvents() override
    {
        // The installed callback holds this, and services and settings are global, so both are
        // cleared before the fixture goes.
        ModelServices() = TModelServices();
        WConfig.reset();
    }

    // The lines stand in the order change, insert, load, select, price, so index must be 0 to 4.
    // SetLines takes the whole list back, with the other lines unchanged.
    void Assign(TElement& e, const std::string& line, int index)
    {
        std::vector<std::string> lines = e.Events().Lines();
        lines[std::size_t(index)] = line;
        e.Events().SetLines(lines);
    }

    TElement element;
    std::vector<std::string> ran;
    std::function<void(TElement&)> onScript;
};

TEST_F(ElementEvents, TheChangeEventRunsItsScriptUnderEitherName)
{
    Assign(element, "Izmjena=promjena.kps", 0);
    EXPECT_TRUE(element.Events().isEventAssigned(EonChangeEvent));
    element.RunPostEvent();
    EXPECT_EQ(ran, std::vector<std::string>{"promjena.kps"});
    element.Loading = true;
    element.RunPostEvent();
    EXPECT_EQ(ran.size(), 1u) << "nothing runs while the element is read";
}

// Names match in any letter case, and an unassigned event gives -1. Of the five calls, ONLOAD and
// number 2 reach the script; 5 and OnNothing name no event, and 0 is refused.
TEST_F(ElementEvents, EventsByNumberAndName)
{
    Assign(element, "OnLoad=ucitan.kps", 2);
    EXPECT_EQ(element.Events().isEventAssigned("onload"), 2);
    EXPECT_EQ(element.Events().isEventAssigned("OnSelect"), -1) << "an empty value is not assigned";
    element.Events().RunEvent("ONLOAD");
    RunElementEvent(&element, 2);
    RunElementEvent(&element, 5);  // no such event
    RunElementEvent(&element, 0);  // the change event is not run by scripts
    element.Events().RunEvent("OnNothing");
    EXPECT_EQ(ran, (std::vector<std::string>{"ucitan.kps", "ucitan.kps"}));
}

// The lines are brought to one for each event: the first filled one wins, so cijena.kps beats both
// the empty OnGetPrice and the later drugi.kps, and keeps its spelling. Events without a line get
// an empty one.
TEST_F(ElementEvents, AnEmptyLineOfAnEventNeverHidesItsScript)
{
    element.Events().SetLines({"OnGetPrice=", "OnChange=", "ONGETPRICE=cijena.kps", "OnGetPrice=drugi.kps"});
    EXPECT_EQ(element.Events().Lines(), (std::vector<std::string>{"OnChange=", "OnInsert=", "OnLoad=", "OnSelect=",
                                                                  "ONGETPRICE=cijena.kps"}));
    onScript = [](TElement& e) { e.FiksnaCijena = 40; };
    EXPECT_EQ(element.GetCijenaE(), 40);
    EXPECT_EQ(ran, std::vector<std::string>{"cijena.kps"});

    // Setting an event twice keeps its one line, under the name it has.
    element.Events().SetEvent(EonGetPriceEvent, "a.kps");
    element.Events().SetEvent(EonGetPriceEvent, "b.kps");
    element.Events().SetEvent(EonSelectEvent, "");
    element.Events().SetEvent(7, "x.kps");
    EXPECT_EQ(element.Events().Lines(),
              (std::vector<std::string>{"OnChange=", "OnInsert=", "OnLoad=", "OnSelect=", "ONGETPRICE=b.kps"}));
    EXPECT_EQ(element.Events().isEventAssigned("OnGetPrice"), 4);

    // A copy takes the lines as they are.
    TElement copy;
    CopyEventsOfElement(element, copy);
    EXPECT_EQ(copy.Events().Lines(), element.Events().Lines());
}

// What counts is where the path ends up: a/../x.kps comes back into the folder and runs, while
// a/../../x.kps climbs one level above it and does not.
TEST_F(ElementEvents, ScriptsOutsideTheScriptsFolderDoNotRun)
{
    const struct {
        const char* name;
        bool runs;
    } cases[] = {
        {"..\\x.kps", false}, {"a/../../x.kps", false}, {"/etc/x.kps", false}, {"C:\\x.kps", false},
        {"\\\\server\\x.kps", false}, {"sub\\x.kps", true}, {"a/../x.kps", true},
    };
    for (const auto& c : cases) {
        ran.clear();
        Assign(element, std::string("OnInsert=") + c.name, 1);
        element.Events().RunEvent(EonInsertEvent);
        EXPECT_EQ(ran.size(), c.runs ? 1u : 0u) << c.name;
    }
}

TEST_F(ElementEvents, APriceReadInsideTheChangeScriptDoesNotRunThePriceScript)
{
    Assign(element, "OnChange=promjena.kps", 0);
    Assign(element, "OnGetPrice=cijena.kps", 4);
    element.FiksnaCijena = 7;
    float seen = 0;
    onScript = [&](TElement& e) {
        // RunScript adds the name before it calls this, so the last entry is the script now
        // running. The read inside the change script gives the stored 7; the later read outside it
        // runs cijena.kps and gives 40.
        if (ran.back() == "promjena.kps")
            seen = e.GetCijenaE();
        else
            e.FiksnaCijena = 40;
    };
    element.RunPostEvent();
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(ran, std::vector<std::string>{"promjena.kps"});
    EXPECT_EQ(element.GetCijenaE(), 40);
}

TEST_F(ElementEvents, PricesByKind)
{
    ModelServices().ProjectPrice = [](TElement&, int kind) { return kind == 3 ? 100.0 : 0.0; };
    ModelServices().ElementArea = [](TElement&) { return 0.5; };
    WConfig = std::make_unique<TKastroSettings>("Kastro.ini", "/nonexistent/");
    TElement front;
    front.TipElementa = VRE;
    front.TipIzracunaCijene = 3;
    // Price times area, 100 x 0.5. With the setting below at 1 the project's price is taken as it
    // is, without the area.
    EXPECT_EQ(front.GetCijenaE(), 50);
    WConfig->TipCjeneFronteIzVanjskeDat = 1;
    EXPECT_EQ(front.GetCijenaE(), 100);

    auto* child = new TElement(&element);
    child->TipIzracunaCijene = 0;
    child->FiksnaCijena = 5;
    element.TipIzracunaCijene = 0;
    element.FiksnaCijena = 10;
    EXPECT_EQ(element.GetCijenaE(), 10);
    // The hybrid calculation adds the visible children: 10 + 5 = 15, and 10 again once the child
    // is hidden.
    element.HibridniIzracun = true;
    EXPECT_EQ(element.GetCijenaE(), 15);
    child->SetVisible(false);
    EXPECT_EQ(element.GetCijenaE(), 10);
    element.TipIzracunaCijene = 1;
    EXPECT_EQ(element.GetCijenaE(), 0) << "no costing engine";
    // A locked element ignores the new price, so the 10 set earlier stays.
    element.Locked = true;
    element.SetCijenaE(99);
    EXPECT_EQ(element.FiksnaCijena, 10);
}

} // namespace
} // namespace kastro
