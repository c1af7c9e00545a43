// Copying and deleting elements with their subtrees.
#include "foundation/parsednumberlist.h"
#include "model/childelement.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/recalcqueue.h"
#include "support/kitchen.h"
#include "mark_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kastro {
namespace {

TEST(ElementCopy, CopiesTheSubtreeKeepingClassesAndNames)
{
    TElement source;
    source.Initialize(100, 0, -20, 720, 600, 560, 18);
    source.SetNaziv("K1");
    source.ZidIndex = 10002;
    source.SetNewEditPassword("", "Abc");
    source.SetFormulaText(fiS, "600");
    Tdaska* side = Tdaska::CreateDaska(&source, 0, 0, 0, 720, 560, 18);
    side->SetNaziv("Bok");
    Tdaska::CreateRucka(side);
    auto* front = new TElementEx(&source);
    front->SetNaziv("Vrata");
    Tdaska::CreateDaska(front, 0, 0, 0, 700, 596, 18)->SetNaziv("V");
    auto* parented = new TElement(&source);
    // Set to 7 so that the 1 read from its copy below shows that the copied child again has a
    // parent.
    parented->Quantity = 7;

    // The copy has no parent and belongs to the caller. With no siblings to clash with, it keeps
    // the name "K1" without a number.
    std::unique_ptr<TElement> copy = source.DuplicateElement();
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(copy->Naziv(), "K1");
    EXPECT_EQ(copy->XPos(), 100);
    EXPECT_EQ(copy->Sirina(), 600);
    EXPECT_EQ(copy->ZidIndex, 10002);
    EXPECT_EQ(copy->LockPassWord(), "Abc");
    EXPECT_EQ(copy->GetFormula(fiS), "600");
    ASSERT_EQ(copy->ChildDaska().Count(), 1);
    Tdaska* copiedSide = copy->ChildDaska().GetDaska(0);
    EXPECT_NE(copiedSide, side);
    EXPECT_EQ(copiedSide->Naziv(), "Bok");
    EXPECT_EQ(copiedSide->RuckeList().Count(), 1);
    ASSERT_EQ(copy->ElmList().Count(), 2);
    TElement* copiedFront = copy->ElmList().GetElement(0);
    // The copy is made in the child's real class. Creating plain TElement objects for the children
    // would lose what a derived class adds.
    EXPECT_STREQ(copiedFront->ClassName(), "TElementEx");
    EXPECT_EQ(copiedFront->Naziv(), "Vrata");
    EXPECT_EQ(copiedFront->ChildDaska().GetDaska(0)->Naziv(), "V");
    EXPECT_EQ(copy->ElmList().GetElement(1)->GetQuantity(), 1);

    // Copying again replaces the children instead of adding to them.
    copy->Kopiraj(source);
    EXPECT_EQ(copy->ChildDaska().Count(), 1);
    EXPECT_EQ(copy->ElmList().Count(), 2);

    Tdaska board;
    try {
        // A board is refused with an exception; the try block is there so that its message can be
        // compared as well.
        copy->Kopiraj(board);
        FAIL() << "copied a board into an element";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot copy, Telement");
    }
}

// The allowed widths, heights and depths go with a copy (undo, duplicate, paste), and a
// copy of an element without them drops the ones the target had.
TEST(ElementCopy, CarriesTheAllowedSizeLists)
{
    TElement source;
    source.Initialize(0, 0, 0, 720, 600, 560, 18);
    // Fills limiter 0, and SetVString below fills limiter 1. The texts are kept as written, one
    // separated by commas and the other by blanks.
    source.SetSString("300,400,600");
    source.SetVString("720 900");
    source.SKorakOn = false;

    std::unique_ptr<TElement> copy = source.DuplicateElement();
    EXPECT_EQ(copy->LimitDimenzije().getLimiter(0).DataString(), "300,400,600");
    EXPECT_EQ(copy->LimitDimenzije().getLimiter(1).DataString(), "720 900");
    // Makes sure that 450, which is not in the list, really gets changed. Otherwise the comparison
    // that follows would pass without any limits.
    EXPECT_NE(source.IzracunajNovuSirinu(450), 450);
    EXPECT_EQ(copy->IzracunajNovuSirinu(450), source.IzracunajNovuSirinu(450)) << "the copy keeps to the allowed widths";

    TElement plain;
    copy->Kopiraj(plain);
    EXPECT_TRUE(copy->LimitDimenzije().Empty());
}

TEST(ElementCopy, CarriesHardwareAndFollowsTheSourcesLabel)
{
    ModelServices().NewMark = [](TKastroObject& o) { return std::make_unique<testmark::TextMark>(o.Naziv()); };
    TElement source;
    source.SetNaziv("K1");
    auto piece = std::make_unique<TKomadni>();
    piece->SetKolicina(4);
    source.Potrosni()->Add(std::move(piece));
    // The first call makes the label, so the source has one reading "K1" before it is duplicated.
    ASSERT_NE(source.MArk(), nullptr);

    std::unique_ptr<TElement> copy = source.DuplicateElement();
    ASSERT_EQ(copy->Potrosni()->Count(), 1);
    EXPECT_NE(copy->Potrosni()->GetItem(0), source.Potrosni()->GetItem(0));
    // Equal in content while the items are separate objects, so changing one list leaves the other
    // alone.
    EXPECT_TRUE(copy->Potrosni()->Equals(*source.Potrosni()));
    ASSERT_NE(copy->MArk(), nullptr);
    EXPECT_EQ(copy->MArk()->Text(), "K1");

    // Copying a source without label or hardware frees the copy's.
    TElement plain;
    plain.SetNaziv("P");
    copy->Kopiraj(plain);
    EXPECT_EQ(copy->Potrosni()->Count(), 0);
    // The new name must be set before MArk() is called, because the label takes its text when it
    // is made.
    copy->SetNaziv("Q");
    EXPECT_EQ(copy->MArk()->Text(), "Q");  // made afresh, not the old "K1"
    ModelServices().NewMark = nullptr;
}

TEST(ElementCopy, TopLevelCopyAsksToRelinkItsReferences)
{
    const TElement* seenSource = nullptr;
    TElement* seenCopy = nullptr;
    ModelServices().RelinkCopiedReferences = [&](const TElement& source, TElement& copy) {
        seenSource = &source;
        seenCopy = &copy;
    };
    TElement source;
    auto* child = new TElement(&source);
    child->SetNaziv("Ladica");
    std::unique_ptr<TElement> copy = source.DuplicateElement();
    EXPECT_EQ(seenSource, &source);
    // A call for the child after the one for the top would overwrite seenCopy and fail here. The
    // service gets the finished pair of trees to work on.
    EXPECT_EQ(seenCopy, copy.get());  // once, for the top only
    ModelServices().RelinkCopiedReferences = nullptr;
}

TEST(ElementCopy, DeletingAChildCleansTheSiblingsFormulas)
{
    TElement top;
    auto* ladica = new TElement(&top);
    ladica->SetNaziv("Ladica");
    Tdaska* board = Tdaska::CreateDaska(&top, 0, 0, 0, 700, 400, 18);
    board->SetFormulaText(fiY, "Ladica.V+18");
    board->SetFormulaText(fiX, "5");
    // A formula that mentions the deleted child is emptied as a whole: "Ladica.V+18" does not
    // shrink to "18". The formula "5" has no such reference and stays.
    ladica->Obrisi(true);
    EXPECT_EQ(top.ElmList().Count(), 0);
    EXPECT_EQ(board->GetFormula(fiY), "");
    EXPECT_EQ(board->GetFormula(fiX), "5");

    board->Obrisi(false);
    EXPECT_EQ(top.ChildDaska().Count(), 0);
}

TEST(ElementCopy, DeletedPartsLeaveTheirListsAtOnce)
{
    TElement top;
    auto* child = new TElement(&top);
    Tdaska::CreateDaska(child, 0, 0, 0, 700, 400, 18);
    Tdaska* board = Tdaska::CreateDaska(&top, 0, 0, 0, 700, 400, 18);
    Tdaska* handle = Tdaska::CreateRucka(board);

    child->Obrisi(true);
    handle->Obrisi(true);
    EXPECT_EQ(top.ElmList().Count(), 0);
    EXPECT_EQ(board->RuckeList().Count(), 0);
    std::vector<TFileWorker*> list;
    // With the child and the handle gone one entry remains, so the board inside the deleted child
    // is not collected either.
    top.MakeListForIndex(list);
    EXPECT_EQ(list.size(), 1u);
}

TEST(ElementCopy, KitchenCopyMatchesItsSource)
{
    const std::unique_ptr<TElement> kitchen = testkitchen::MakeKitchen(3);
    std::unique_ptr<TElement> copy = kitchen->DuplicateElement();
    std::vector<TFileWorker*> a, b;
    kitchen->MakeListForIndex(a);
    copy->MakeListForIndex(b);
    // Has to stop the test on a mismatch, because the loop uses a's size to index b as well.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto* x = dynamic_cast<TKastroObject*>(a[i]);
        const auto* y = dynamic_cast<TKastroObject*>(b[i]);
        ASSERT_TRUE(x && y);
        EXPECT_STREQ(x->ClassName(), y->ClassName());
        // Both lists are compared position by position, so the copy must keep the order of the
        // parts and must not renumber their names.
        EXPECT_EQ(x->Naziv(), y->Naziv()) << i;
        for (int f = 0; f < FormulaCount; ++f)
            EXPECT_EQ(x->GetFormula(f), y->GetFormula(f)) << x->Naziv();
    }
    EXPECT_EQ(copy->ElmList().GetElement(0)->ChildDaska().Count(), 20);
}

} // namespace
} // namespace kastro
