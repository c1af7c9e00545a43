// Front and handle elements: attaching a handle's setup to its front, placing the
// handles with the free area they leave, saved positions, extra data and copies.

#include "construction/carcass/fronts.h"
#include "foundation/defaultdata.h"
#include "model/childelement.h"
#include "model/daska.h"
#include "model/formula.h"

#include <gtest/gtest.h>

#include <memory>

namespace kastro {
namespace {

// Exercises a front together with the handles that are its children, using a face of 600 by 700
// and 19 thick. A handle connects its setup to the front that is its parent, and the front then
// takes the current position from that setup, places the handle and works out the area left for
// the door board. Changing the parent, deleting, copying or replacing a handle has to keep that
// link right, and the tests follow it through each case. Positions 0 to 8 lie on the face and 9 to
// 12 on the edges, so a change of handle kind converts between the two ranges.
class FrontElements : public ::testing::Test {
protected:
    FrontElements()
    {
        // Done before anything else, as one test creates fronts and handles by their class names.
        RegisterFrontClasses();
        front = std::make_unique<TfrontaElement>();
        front->SetSirina(600);
        front->SetVisina(700);
        front->SetFdubina(19);
    }
    // Passing the front as parent is what attaches the setup; no separate call is needed. The size
    // is that of the unturned handle, so a profile for a side edge is still given its length as
    // the width.
    TRuckicaElement* Handle(TTipRuckice kind, int position, float w, float h)
    {
        auto* handle = new TRuckicaElement(front.get());
        handle->RuckicaSetup().SetTipRuckice(kind);
        handle->RuckicaSetup().SetPolozaj(std::uint8_t(position));
        handle->SetSirina(w);
        handle->SetVisina(h);
        handle->SetFdubina(30);
        return handle;
    }
    std::unique_ptr<TfrontaElement> front;
};

TEST_F(FrontElements, FreeAreaOfMountedProfiles)
{
    TelementClientRect rect = front->ElementClientRect();
    EXPECT_FLOAT_EQ(rect.size.x, 600);
    EXPECT_FLOAT_EQ(rect.size.y, 700);

    // Edge 9 is the top. A profile 20 high takes 700 - 20 = 680 and leaves the origin where it
    // was.
    Handle(trNasadna, 9, 600, 20);
    rect = front->ElementClientRect();
    EXPECT_FLOAT_EQ(rect.position.x, 0);
    EXPECT_FLOAT_EQ(rect.size.x, 600);
    EXPECT_FLOAT_EQ(rect.size.y, 680);
    EXPECT_FLOAT_EQ(rect.size.z, 19);

    // Edge 12 is the left side, so here the origin moves by 20 as well as the width shrinking to
    // 580. The height stays at 680 because the cuts of both profiles add up.
    TRuckicaElement* left = Handle(trNasadna, 12, 700, 20);
    rect = front->ElementClientRect();
    EXPECT_FLOAT_EQ(rect.position.x, 20);
    EXPECT_FLOAT_EQ(rect.position.y, 0);
    EXPECT_FLOAT_EQ(rect.size.x, 580);
    EXPECT_FLOAT_EQ(rect.size.y, 680);
    EXPECT_FLOAT_EQ(left->Sirina(), 700) << "a profile takes its edge's length";
    EXPECT_FLOAT_EQ(left->ZKut(), 90);

    // The door board reads the free area through the front's formula words.
    Tdaska* door = Tdaska::CreateDaska(front.get(), 0, 0, 0, 700, 600, 19);
    TFormula formula;
    EXPECT_DOUBLE_EQ(formula.Calc("CLRX", door), 20);
    EXPECT_DOUBLE_EQ(formula.Calc("CLRW", door), 580);
    // The same words also work when asked of the front itself, not only of a board inside it.
    EXPECT_DOUBLE_EQ(formula.Calc("CLRH", front.get()), 680);
}

TEST_F(FrontElements, HandleFollowsTheFrontsSize)
{
    TRuckicaElement* handle = Handle(trFrontalna, 8, 128, 20);
    front->PostaviRuckice();
    // The offset from the edges is 50, so x is 600 - 50 - 128 = 422 and y is 700 - 50 - 20 = 630.
    EXPECT_FLOAT_EQ(handle->XPos(), 422);
    EXPECT_FLOAT_EQ(handle->YPos(), 630);
    // Setting the width is enough to move the handle: 800 - 50 - 128 = 622, with no second call to
    // place it.
    front->SetSirina(800);
    EXPECT_FLOAT_EQ(handle->XPos(), 622);
}

TEST_F(FrontElements, SetupAttachesToTheParentFrontAndLeavesWithTheHandle)
{
    // The front's own stored position. An attached setup's 7 hides it without overwriting it, so 3
    // returns whenever the handle leaves.
    front->RuckicaNaFronti().SetPolozajFromIndex(3);
    TRuckicaElement* handle = Handle(trFrontalna, 7, 128, 20);
    EXPECT_EQ(front->RuckicaNaFronti().RuckicaSetup(), &handle->RuckicaSetup());
    EXPECT_EQ(front->RuckicaNaFronti().GetCurrentPolozaj(), 7);

    TfrontaElement other;
    handle->SetParent(&other);
    EXPECT_EQ(front->RuckicaNaFronti().RuckicaSetup(), nullptr);
    EXPECT_EQ(front->RuckicaNaFronti().GetCurrentPolozaj(), 3);
    EXPECT_EQ(other.RuckicaNaFronti().RuckicaSetup(), &handle->RuckicaSetup());
    // Back to the first front, so that the deletion below is that of its child.
    handle->SetParent(front.get());

    // Freed while still the front's child: the front forgets the setup.
    delete handle;
    EXPECT_EQ(front->RuckicaNaFronti().RuckicaSetup(), nullptr);
    EXPECT_EQ(front->RuckicaNaFronti().GetCurrentPolozaj(), 3);
    // Measured again after the deletion, so the calculation has to run over the front's handles
    // with the freed one gone.
    const TelementClientRect rect = front->ElementClientRect();
    EXPECT_FLOAT_EQ(rect.size.x, 600);
}

TEST_F(FrontElements, SavedPositionsConvertToTheHandlesKind)
{
    TRuckicaElement* profile = Handle(trNasadna, 9, 600, 20);
    TRuckicaElement* frontal = Handle(trFrontalna, 0, 128, 20);
    // One saved position per handle, in the order the handles were added. The profile cannot sit
    // at 6, the lower right corner, and gets the bottom edge 11; the frontal handle cannot sit on
    // edge 12 and gets 1.
    front->VratiPolozajeRuckica({6, 12});
    EXPECT_EQ(profile->RuckicaSetup().GetPolozaj(), 11);
    EXPECT_EQ(frontal->RuckicaSetup().GetPolozaj(), 1) << "left edge on a right-opening front";
}

TEST_F(FrontElements, ExtraDataAndCopies)
{
    front->RuckicaNaFronti().SetOtvaranjeFronte(otvLijevo);
    front->RuckicaNaFronti().SetMiddleYOffset(250);
    // Built with a zero offset on purpose, so the 50 found after loading must come from the saved
    // text.
    TfrontaElement read(nullptr, 0, 0);
    EXPECT_FLOAT_EQ(read.RuckicaNaFronti().Odmak().x, 0) << "the registry's constructor sets no offset";
    read.LoadDataFromString(front->SaveDataToString());
    EXPECT_EQ(read.RuckicaNaFronti().OtvaranjeFronte(), otvLijevo);
    EXPECT_FLOAT_EQ(read.RuckicaNaFronti().MiddleYOffset(), 250);
    EXPECT_FLOAT_EQ(read.RuckicaNaFronti().Odmak().x, 50);

    TRuckicaElement* handle = Handle(trUkopna, 5, 128, 20);
    // A turn flag belongs to one combination of orientation, opening and position, so the copy is
    // asked for the same three.
    handle->RuckicaSetup().setRotacijeAsBoolean(roVertical, otvGore, 5, true);
    TRuckicaElement copy;
    copy.LoadDataFromString(handle->SaveDataToString());
    EXPECT_EQ(copy.RuckicaSetup().TipRuckice(), trUkopna);
    EXPECT_EQ(copy.RuckicaSetup().GetPolozaj(), 5);
    EXPECT_TRUE(copy.RuckicaSetup().getRotacijeAsBoolean(roVertical, otvGore, 5));

    std::unique_ptr<TElement> made(TElement::CreateFromClassName("TRuckicaElement", nullptr));
    ASSERT_NE(dynamic_cast<TRuckicaElement*>(made.get()), nullptr);
    made.reset(TElement::CreateFromClassName("TfrontaElement", nullptr));
    ASSERT_NE(dynamic_cast<TfrontaElement*>(made.get()), nullptr);

    auto duplicate = front->DuplicateElement();
    auto* frontCopy = dynamic_cast<TfrontaElement*>(duplicate.get());
    ASSERT_NE(frontCopy, nullptr);
    EXPECT_EQ(frontCopy->RuckicaNaFronti().OtvaranjeFronte(), otvLijevo);
    ASSERT_EQ(frontCopy->getRucList().size(), 1u);
    // The copied front must refer to the setup of its own copied handle; a pointer to the
    // original's setup would break once the original is gone.
    EXPECT_EQ(frontCopy->RuckicaNaFronti().RuckicaSetup(), &frontCopy->getRucList()[0]->RuckicaSetup());

    TElement plain;
    copy.Kopiraj(plain); // another class: the element part only
    EXPECT_EQ(copy.RuckicaSetup().TipRuckice(), trUkopna);
}

TEST_F(FrontElements, ReplacingKeepsHandlePositionsOrHandles)
{
    Handle(trFrontalna, 6, 128, 20);
    TfrontaElement source;
    auto* profile = new TRuckicaElement(&source);
    profile->RuckicaSetup().SetTipRuckice(trNasadna);
    profile->RuckicaSetup().SetPolozaj(9);

    // The defaults are shared by the whole program, so the old value is kept and put back at the
    // end.
    const bool saved = ProgramDefaults.DefVrata.ZmFrNewRuckice;
    ProgramDefaults.DefVrata.ZmFrNewRuckice = true;
    front->Zamjeni(source);
    ASSERT_EQ(front->getRucList().size(), 1u);
    // The handle is the source's profile but its place comes from the handle it replaces: 6, a
    // lower corner, becomes the bottom edge 11, not the source's own 9.
    EXPECT_EQ(front->getRucList()[0]->RuckicaSetup().GetPolozaj(), 11);

    // Remembered by address, so the second replacement can prove that the very same handle stayed.
    TRuckicaElement* own = front->getRucList()[0];
    ProgramDefaults.DefVrata.ZmFrNewRuckice = false;
    front->Zamjeni(source);
    ASSERT_EQ(front->getRucList().size(), 1u);
    EXPECT_EQ(front->getRucList()[0], own);
    EXPECT_TRUE(source.getRucList().empty()) << "the source gives up its handles";
    ProgramDefaults.DefVrata.ZmFrNewRuckice = saved;

    // A left-edge profile replaced by a frontal handle on a right-opening front.
    TRuckicaElement* edge = Handle(trNasadna, 12, 700, 20);
    // Has no parent and so no front to consult; the opening that decides the conversion is that of
    // the front holding the replaced handle.
    TRuckicaElement frontal;
    edge->Zamjeni(frontal);
    EXPECT_EQ(edge->RuckicaSetup().TipRuckice(), trFrontalna);
    EXPECT_EQ(edge->RuckicaSetup().GetPolozaj(), 1);
}

} // namespace
} // namespace kastro
