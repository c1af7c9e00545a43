// Deleting parts of a cabinet from its own change script: they leave their lists at
// once and are freed when the running recalculation ends. Run under
// AddressSanitizer, these also prove that a deferred object never reaches a partner
// that was freed before it.
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/recalcqueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace kastro {
namespace {

// Records its own end in a set shared by the test.
template <class Base>
class Tracked : public Base {
public:
    Tracked(TKastroObject* parent, std::string name, std::set<std::string>& freed) : Base(parent), freed(freed)
    {
        this->SetNaziv(name);
    }
    ~Tracked() override { freed.insert(this->Naziv()); }
    std::set<std::string>& freed;
};

class DeleteFromScript : public testing::Test {
protected:
    DeleteFromScript()
    {
        RecalcList.WaitFor();
        ModelServices().RunEvent = [this](TElement& element, TElementEvent) {
            if (&element == top && script)
                std::exchange(script, nullptr)();
        };
    }
    ~DeleteFromScript() override { ModelServices().RunEvent = nullptr; }

    // Queues the top element and waits until its recalculation (and the script) ran.
    void Recalculate()
    {
        RecalcList.AddToList(top);
        RecalcList.WaitFor();
    }

    std::set<std::string> freed;
    TElement* top = nullptr;
    std::function<void()> script;
};

TEST_F(DeleteFromScript, PartsLeaveAtOnceAndAreFreedAfterTheRecalculation)
{
    auto owner = std::make_unique<TElement>();
    top = owner.get();
    auto* drawer = new Tracked<TElement>(top, "Ladica", freed);
    auto* side = new Tracked<Tdaska>(top, "Bok", freed);
    top->AddDaska(side);
    auto* handle = Tdaska::CreateRucka(side);
    handle->SetNaziv("R");

    script = [&] {
        drawer->Obrisi(true);
        side->Obrisi(true);
        RecalcList.WaitFor();  // returns at once inside the script
        EXPECT_EQ(top->ElmList().Count(), 0);
        EXPECT_EQ(top->ChildDaska().Count(), 0);
        EXPECT_EQ(drawer->Parent(), nullptr);
        EXPECT_TRUE(freed.empty()) << "nothing is freed while the recalculation runs";
    };
    Recalculate();
    EXPECT_EQ(script, nullptr) << "the script ran";
    EXPECT_EQ(freed, (std::set<std::string>{"Ladica", "Bok"}));
}

TEST_F(DeleteFromScript, ADeferredPartOutlivesItsFormerOwner)
{
    // The script frees the top element first and its child after it: the top goes
    // first at the end of the run, and the child must not tell it of its own end.
    auto* owner = new TElement();
    top = owner;
    auto* drawer = new Tracked<TElement>(top, "Ladica", freed);
    auto* board = new Tracked<Tdaska>(drawer, "Dno", freed);
    drawer->AddDaska(board);
    script = [&] {
        owner->Obrisi(false);
        drawer->Obrisi(true);
    };
    Recalculate();
    EXPECT_EQ(freed, (std::set<std::string>{"Ladica", "Dno"}));
}

TEST_F(DeleteFromScript, DeletionOutsideARecalculationFreesAtOnce)
{
    TElement owner;
    auto* drawer = new Tracked<TElement>(&owner, "Ladica", freed);
    drawer->Obrisi(false);
    EXPECT_EQ(freed, (std::set<std::string>{"Ladica"}));
}

} // namespace
} // namespace kastro
