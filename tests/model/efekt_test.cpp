// Edge effects of a board: the value checks and their messages.
#include "model/daska.h"
#include "model/efekt.h"
#include "model/element.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// The check corrects the given data in place and returns a code for what it found, with 0 for
// nothing wrong.
TEST(Efekt, ChecksCorrectTheOffendingValue)
{
    struct Case {
        const char* name;
        TTipEfekta kind;
        int position;
        // The whole structure is compared, so fields that were not at fault must come back
        // unchanged. For a radius on an edge the span sets the lower limit: from 100 to 500 half
        // the span is 200, so 150 is raised to 200 with code 5.
        TEfektData in, out;
        // One code is returned even when two values were corrected: the cut at corner 0 brings 600
        // to 560 and 800 to 720 and reports 3, for the end. The cut on edge 1 instead stops at its
        // first failure and leaves both depths of 900 as they are.
        int code;
    };
    // Data: Smjer, Pocinje, Zavrsava, DubinaP, DubinaK, radijus; the board is 720 x 560.
    const Case cases[] = {
        {"corner radius beyond the width", Radijus, 2, {0, 0, 0, 0, 0, 800}, {0, 0, 0, 0, 0, 560}, 1},
        {"corner radius that fits", Radijus, 0, {0, 0, 0, 0, 0, 100}, {0, 0, 0, 0, 0, 100}, 0},
        {"edge 1 start after end", Radijus, 1, {0, 300, 100, 0, 0, 100}, {0, 0, 100, 0, 0, 100}, 2},
        {"edge 1 end beyond the length", Radijus, 1, {0, 100, 900, 0, 0, 400}, {0, 100, 720, 0, 0, 400}, 3},
        {"edge 1 radius below half the span", Radijus, 5, {0, 100, 500, 0, 0, 150}, {0, 100, 500, 0, 0, 200}, 5},
        {"edge 3 start after end becomes the end", Radijus, 3, {0, 300, 100, 0, 0, 100}, {0, 100, 100, 0, 0, 100}, 2},
        {"edge 7 end beyond the width", Radijus, 7, {0, 0, 600, 0, 0, 300}, {0, 0, 560, 0, 0, 300}, 3},
        {"cut at corner 0: start along the width, end along the length",
         Rez, 0, {0, 600, 800, 0, 0, 0}, {0, 560, 720, 0, 0, 0}, 3},
        {"cut at corner 2: start along the length", Rez, 2, {0, 700, 100, 0, 0, 0}, {0, 700, 100, 0, 0, 0}, 0},
        {"cut at corner 6: start beyond the length", Rez, 6, {0, 800, 100, 0, 0, 0}, {0, 720, 100, 0, 0, 0}, 4},
        {"cut on edge 1 stops at the first failure", Rez, 1, {0, 300, 100, 900, 900, 0}, {0, 0, 100, 900, 900, 0}, 2},
        {"cut on edge 1 too deep at its end", Rez, 1, {0, 0, 100, 10, 600, 0}, {0, 0, 100, 10, 560, 0}, 6},
        {"cut on edge 3 reaches into the length", Rez, 3, {0, 0, 100, 700, 0, 0}, {0, 0, 100, 700, 0, 0}, 0},
        {"trapezoid is not checked", Trapez, 1, {0, 900, 1, 9999, 9999, 0}, {0, 900, 1, 9999, 9999, 0}, 0},
    };
    TElement element;
    Tdaska* board = Tdaska::CreateDaska(&element, 0, 0, 0, 720, 560, 18);
    // The effect is attached to the board and reused for all cases.
    Tefekt& effect = Tefekt::Create(*board);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kind and position select the rules and limits, so they are set before the check: a start
        // after the end becomes 0 on edge 1 but the end's value on edge 3.
        effect.SetTipEfekta(c.kind);
        effect.SetPolozaj(c.position);
        // A copy, because the check writes its corrections into its argument.
        TEfektData value = c.in;
        EXPECT_EQ(effect.ProvjeriPocetak_i_Kraj(value), c.code);
        EXPECT_EQ(value, c.out);
    }
}

// A new effect starts at position 1 as a Radijus with all data zero, and the board lists it
// without a further call.
TEST(Efekt, NewEffectsAndTheirCopies)
{
    TElement element;
    Tdaska* board = Tdaska::CreateDaska(&element, 0, 0, 0, 720, 560, 18);
    Tefekt& effect = Tefekt::Create(*board);
    EXPECT_EQ(effect.Polozaj(), 1);
    EXPECT_EQ(effect.TipEfekta(), Radijus);
    EXPECT_EQ(effect.Data(), TEfektData{});
    ASSERT_EQ(board->Efekti().size(), 1u);
    effect.SetPolozaj(4);
    effect.SetTipEfekta(Rez);
    effect.SetData({1, 10, 20, 3, 4, 5});

    // Copies of the board carry copies of its effects.
    std::unique_ptr<TUndoable> copy = board->NapraviDuplikat();
    // The duplicate comes back as the undo base type, so it is cast to a board. Its effect must
    // name the copy as parent, not the original board.
    auto& copied = static_cast<Tdaska&>(*copy).Efekti();
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0]->Parent(), copy.get());
    EXPECT_EQ(copied[0]->Polozaj(), 4);
    EXPECT_EQ(copied[0]->TipEfekta(), Rez);
    EXPECT_EQ(copied[0]->Data(), (TEfektData{1, 10, 20, 3, 4, 5}));
}

// The code is the index into this list. Only 1 to 6 have a text; 0, 7 and a negative code give an
// empty one and no error.
TEST(Efekt, MessagesOfTheCodes)
{
    const char* const expected[] = {"",
                                    "Prevelik Radijus",
                                    "Početak veći od Završetka",
                                    "Prevelik Završetak",
                                    "Prevelik Početak",
                                    "Premali Radijus",
                                    "Prevelika Dubina",
                                    ""};
    for (int code = 0; code <= 7; ++code)
        EXPECT_EQ(EFGetErrorString(code), expected[code]) << code;
    EXPECT_EQ(EFGetErrorString(-1), "");
}

} // namespace
} // namespace kastro
