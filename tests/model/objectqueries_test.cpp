// Queries over an element's boards and child elements.
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// The size is the same for every board, so the tests differ just in kind, direction, colour index
// and front type.
Tdaska* Board(TElement& parent, int kind, TSmjerDaske smjer, int tex, int frontType = 0)
{
    Tdaska* board = Tdaska::CreateDaska(&parent, 0, 0, 0, 700, 500, 18);
    board->SetTipDaske(std::uint8_t(kind));
    board->SetSmjer(smjer);
    board->SetTexIndex(tex);
    board->FtipFronte = std::uint8_t(frontType);
    return board;
}

TEST(ObjectQueries, CarcassColourIsTheLastFlatCarcassBoard)
{
    TElement e;
    Board(e, 0, VertBok, 3);
    Board(e, 0, Horiz, 5);
    Tdaska* last = Board(e, 0, Horiz, 7);
    // The board added last wins, 7 over 5.
    EXPECT_EQ(e.GetBojaKorpusa(), 7);
    EXPECT_EQ(last->GetBojaKorpusa(), 7);  // a board asks its element

    TElement outer;
    // With no boards to ask, the answer is -1; once the child has a board, the search goes down
    // into it.
    EXPECT_EQ(outer.GetBojaKorpusa(), -1);
    auto* inner = new TElement(&outer);
    Board(*inner, 0, Horiz, 4);
    EXPECT_EQ(outer.GetBojaKorpusa(), 4);
}

TEST(ObjectQueries, FrontColourSkipsKindsWithoutFronts)
{
    TElement e;
    Board(e, 1, VertFront, 8, 0);
    Board(e, 1, VertFront, 9, 2);
    EXPECT_EQ(e.GetBojaFronte(), 9);
    for (TTipElementa kind : {Import, RP, ERuckica, Enogica, EDekor}) {
        e.TipElementa = kind;
        EXPECT_EQ(e.GetBojaFronte(), -1) << int(kind);
    }
    // Back to PC on the same element: the -1 above came from the kind and not from a change to the
    // boards.
    e.TipElementa = PC;
    EXPECT_EQ(e.GetBojaFronte(), 9);
}

TEST(ObjectQueries, OneFrontStandsForTheElement)
{
    struct Case {
        const char* name;
        std::vector<int> frontTypes;
        int expected;  // index of the board, -1 for none
    };
    // Two fronts of type 3 agree and the later one is returned. Types 1 and 2 disagree, so there
    // is none. In {5, 4} the first board does not count, which leaves the second alone.
    const Case cases[] = {{"none", {}, -1},
                          {"one", {2}, 0},
                          {"same type", {3, 3}, 1},
                          {"different types", {1, 2}, -1},
                          {"uncounted type 5 ignored", {5, 4}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TElement e;
        std::vector<Tdaska*> boards;
        for (int type : c.frontTypes)
            boards.push_back(Board(e, 1, VertFront, 0, type));
        // The sign is tested first, because -1 cast to size_t would index far outside the vector.
        EXPECT_EQ(e.JednaFronta(), c.expected < 0 ? nullptr : boards[size_t(c.expected)]);
    }
    TElement e;
    auto* drawer = new TElement(&e);
    drawer->TipElementa = VRE;
    Tdaska* front = Board(*drawer, 1, VertFront, 0, 1);
    // A front inside a child of kind VRE also stands for the outer element, and a board asked
    // directly answers with itself.
    EXPECT_EQ(e.JednaFronta(), front);
    EXPECT_EQ(front->JednaFronta(), front);
}

TEST(ObjectQueries, CountsReachIntoChildElements)
{
    TElement e;
    Board(e, 15, VertBok, 0)->FinheritFront = true;
    auto* child = new TElement(&e);
    Board(*child, 15, VertBok, 0);
    Board(*child, 0, VertBok, 0)->FinheritFront = true;
    // One board of kind 15 in each element gives 2. The inherited fronts are also 2, from a board
    // of kind 15 and one of kind 0, so that flag counts whatever the kind.
    EXPECT_EQ(e.BokCount(), 2);
    EXPECT_EQ(e.InhertedFrontCount(), 2);
}

TEST(ObjectQueries, ModelNameAndLabelComeFromTheCatalogue)
{
    TElement e;
    EXPECT_EQ(e.ModelName(), "");
    EXPECT_EQ(e.ModelAsInteger(), 0);
    // The services are shared, so the fakes set here are replaced by a default object at the end
    // of the test.
    TModelServices& services = ModelServices();
    services.ModelName = [](const std::string& id) -> std::optional<std::string> {
        if (id == "7")
            return "Donji 60";
        return std::nullopt;
    };
    services.ModelLabel = [](const std::string& id) -> std::optional<std::string> {
        if (id == "7")
            return "42";
        return "x";
    };
    services.ModelIdByName = [](const std::string& name) -> std::optional<std::string> {
        if (name == "Donji 60")
            return "7";
        return std::nullopt;
    };
    e.SetModelName("Donji 60");
    EXPECT_EQ(e.Model, "7");
    EXPECT_EQ(e.ModelName(), "Donji 60");
    EXPECT_EQ(e.ModelAsInteger(), 42);
    // Id 8 has no name, and its label "x" is not a number, so the integer reads as 0.
    e.Model = "8";
    EXPECT_EQ(e.ModelName(), "");
    EXPECT_EQ(e.ModelAsInteger(), 0);
    e.SetModelName("Nepoznat");
    // An unknown name overwrites the former id 8 with "-1".
    EXPECT_EQ(e.Model, "-1");
    services = TModelServices();
}

TEST(ObjectQueries, VisibleBoardsSkipMaskedKinds)
{
    TElement e;
    Board(e, 0, VertBok, 0);
    Board(e, 0, VertBok, 0)->SetVisible(false);
    auto* appliance = new TElement(&e);
    appliance->TipElementa = CAparat;
    Board(*appliance, 0, VertBok, 0);
    std::vector<Tdaska*> list;
    // The mask has one bit for each element kind. With the CAparat bit set the appliance's board
    // is left out, and with mask 0 it counts; the hidden board is missing both times.
    CollectVisibleDaske(&e, &list, 1 << CAparat);
    EXPECT_EQ(list.size(), 1u);
    list.clear();
    CollectVisibleDaske(&e, &list, 0);
    EXPECT_EQ(list.size(), 2u);
    // A null element or a null list must simply return.
    CollectVisibleDaske(nullptr, &list, 0);
    CollectVisibleDaske(&e, nullptr, 0);
}

} // namespace
} // namespace kastro
