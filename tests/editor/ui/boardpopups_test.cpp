// The small board windows of the editor: the sided-object editor, the anchor editor
// and the board-as-front pop-up.
#include "editor/ui/anchoreditform.h"
#include "editor/ui/daskafrontaeditform.h"
#include "editor/ui/sidedobjectedit.h"

#include "foundation/observer.h"
#include "model/daska.h"
#include "model/element.h"
#include "render/originmarkers.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(SidedObjectEdit, OffsetsRollSidesAndAMarkerWithoutModel)
{
    TSideRenderingObject marker;
    marker.ChildOffset().SetVektor({0.05f, 0.01f, 0});
    int changes = 0;
    TSidedObjectEdit editor;
    editor.fOnchange = [&changes](TSidedObjectEdit&) { ++changes; };
    editor.show();
    editor.SetSideRenderingObject(&marker);
    // The field shows the stored offset times 1000 with two decimals, so 0.05 reads as "50.00".
    EXPECT_EQ(editor.Offsets[0]->text(), "50.00");
    EXPECT_FALSE(editor.cbUseDrill->isVisible());
    EXPECT_TRUE(editor.OriginToolBar->isVisible());

    // Text that is no number ends as zero: after the clear and "abc" the marker's x is 0, not the
    // earlier 0.05.
    editor.Offsets[0]->clear();
    QTest::keyClicks(editor.Offsets[0], "abc");
    EXPECT_FLOAT_EQ(marker.ChildOffset().Vektor().x, 0);
    // Each click adds 90 degrees, so three make 270. The fourth would make 360 and wraps to 0, in
    // the marker and in the label alike.
    for (int i = 0; i < 3; ++i)
        editor.RollButtons[0]->click();
    EXPECT_FLOAT_EQ(marker.RollAngleValue(), 270);
    editor.RollButtons[0]->click();
    EXPECT_FLOAT_EQ(marker.RollAngleValue(), 0);
    EXPECT_EQ(editor.lbRoll->text(), "0");
    editor.TurnButtons[2]->click();
    EXPECT_EQ(editor.lbTurn->text(), "180");

    editor.SideButtons[2]->click();
    EXPECT_EQ(marker.Side(), 2);
    EXPECT_TRUE(editor.SideButtons[2]->isChecked());
    editor.DirButtons[3]->click();
    EXPECT_EQ(marker.DrillDirAsInt(), 3);
    // The click unticks the box, which swaps the two tool bars: the side buttons' bar goes and the
    // corner bar comes, whose buttons write OriginPoint().
    editor.cbUseSides->click();
    EXPECT_FALSE(marker.UsePlanes());
    EXPECT_TRUE(editor.coskoviToolBar->isVisible());
    EXPECT_FALSE(editor.OriginToolBar->isVisible());
    editor.CornerButtons[5]->click();
    EXPECT_EQ(marker.OriginPoint(), 5);
    // The edits above have already raised the counter, so the mirror click is judged against its
    // present value rather than against zero.
    const int before = changes;
    editor.MirrorButtons[0]->click();
    EXPECT_EQ(changes, before) << "nothing to mirror";
    EXPECT_TRUE(SaveScreenshot(editor, "sidedobjectedit.png"));
}

// Boards and an element of one cabinet, and the window watching their selection.
class AnchorBench : public testing::Test {
protected:
    // Each board gets one anchored side, and not the same one, so selecting both gives two sides
    // that are set on one board and clear on the other.
    AnchorBench()
    {
        cabinet.Initialize(0, 0, 0, 720, 600, 560, 18);
        a = Tdaska::CreateDaska(&cabinet, 0, 0, 0, 700, 500, 18);
        b = Tdaska::CreateDaska(&cabinet, 0, 0, 0, 700, 500, 18);
        a->SetAnchorset(AnchorBit(acLijevo));
        b->SetAnchorset(AnchorBit(acDolje));
        form.show();
        form.SetObservable(&observed);
        form.SetSelectList(&selection);
    }
    // The form holds a pointer to this same vector, so the new objects must be in place before the
    // notification makes it read them again.
    void Select(std::vector<TKastroObject*> objects)
    {
        selection = std::move(objects);
        TobserverData data;
        observed.NotifyObserver(nullptr, data, 0);
    }
    // Members are destroyed in reverse order, so the form goes first, while the selection and the
    // observer it points to still exist. Keep it last.
    TElement cabinet;
    Tdaska *a = nullptr, *b = nullptr;
    std::vector<TKastroObject*> selection;
    TObserver observed;
    TAnchorEditForm form;
};

TEST_F(AnchorBench, GreySideClickedAnchorsAll)
{
    Select({a, b});
    QCheckBox* left = form.Boxes[acLijevo];
    // The left side is set on a and not on b, hence the partial state. The acGore side is set on
    // neither board and reads unchecked.
    EXPECT_EQ(left->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(form.Boxes[acGore]->checkState(), Qt::Unchecked);
    // Clicking a mixed side sets it on all selected boards instead of clearing it, so b gains the
    // side and a keeps it.
    left->click();
    EXPECT_TRUE(a->Anchorset() & AnchorBit(acLijevo));
    EXPECT_TRUE(b->Anchorset() & AnchorBit(acLijevo));
    EXPECT_EQ(left->checkState(), Qt::Checked);
    EXPECT_TRUE(SaveScreenshot(form, "anchoreditform.png"));
}

TEST_F(AnchorBench, PresetsAndMixedSelections)
{
    Select({a, b});
    form.ComboBox1->setCurrentText("Fronta");
    // Changing the text from code does not raise textActivated, which Qt sends only for a user's
    // choice, so the test emits it.
    emit form.ComboBox1->textActivated("Fronta");
    // 31 is 1 + 2 + 4 + 8 + 16, the five lowest bits, and replaces the single side each board
    // started with.
    EXPECT_EQ(a->Anchorset(), 31);
    EXPECT_EQ(b->Anchorset(), 31);
    emit form.ComboBox1->textActivated("Nešto");
    EXPECT_EQ(a->Anchorset(), 31) << "a text that names no preset changes nothing";

    // A board together with an element locks the whole form, while the element alone can be
    // edited.
    auto* child = new TElement(&cabinet);
    Select({a, child});
    for (QCheckBox* box : form.Boxes)
        EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(form.ComboBox1->isEnabled());
    Select({child});
    EXPECT_TRUE(form.Boxes[0]->isEnabled());
    // Boards alone are not enough: turning b makes its orientation differ from a's, and the form
    // locks again.
    b->SetSmjer(Horiz);
    Select({a, b});
    EXPECT_FALSE(form.Boxes[0]->isEnabled()) << "boards of different orientations";
    Select({});
    EXPECT_FALSE(form.Boxes[0]->isEnabled());
}

TEST(DaskaFrontaEditForm, DifferentTypesShowNoneAndAChoiceSetsOnlyFrontBoards)
{
    TElement cabinet;
    cabinet.Initialize(0, 0, 0, 720, 600, 560, 18);
    Tdaska* left = Tdaska::CreateDaska(&cabinet, 0, 0, 0, 700, 500, 18);
    Tdaska* right = Tdaska::CreateDaska(&cabinet, 0, 0, 0, 700, 500, 18);
    Tdaska* side = Tdaska::CreateDaska(&cabinet, 0, 0, 0, 700, 500, 18);
    // Only these two become front boards. The third stays in the selection to show that a choice
    // passes it by.
    left->SetTipDaske(1);
    right->SetTipDaske(1);
    left->FtipFronte = 1;
    right->FtipFronte = 2;
    side->FtipFronte = 0;
    // Box i stands for opening i + 1: opening 1 is on both fronts (checked), 2 only on the right
    // one (partial), 3 on neither (unchecked).
    left->MoguceOtvaranje.set(1);
    right->MoguceOtvaranje.set(1);
    right->MoguceOtvaranje.set(2);
    int changes = 0;
    auto* popup = new TDaskaFrontaEditForm();
    DaskaFrontaEditForm = popup;
    popup->fSelected = {left, right, side};
    popup->PopUp({100, 300}, [&changes](TDaskaFrontaEditForm&) { ++changes; });
    EXPECT_TRUE(popup->isVisible());
    // The given y is where the window's bottom edge goes, so it opens upwards from 300.
    EXPECT_EQ(popup->y() + popup->height(), 300);
    // The fronts have types 1 and 2, so no entry is current and the italic font marks the mixed
    // state.
    EXPECT_EQ(popup->TipF->currentIndex(), -1);
    EXPECT_TRUE(popup->TipF->font().italic());
    EXPECT_EQ(popup->Otvaranja[0]->checkState(), Qt::Checked);
    EXPECT_EQ(popup->Otvaranja[1]->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(popup->Otvaranja[2]->checkState(), Qt::Unchecked);
    EXPECT_FALSE(popup->gbOtvaranja->isEnabled());
    EXPECT_TRUE(SaveScreenshot(*popup, "daskafrontaedit.png"));

    popup->TipF->setCurrentIndex(2);
    // Setting the index from code does not raise activated, so the user's choice is emitted by
    // hand.
    emit popup->TipF->activated(2);
    EXPECT_EQ(left->FtipFronte, 2);
    EXPECT_EQ(right->FtipFronte, 2);
    EXPECT_EQ(side->FtipFronte, 0);
    // Two boards were written but the callback ran once: it counts choices, not boards.
    EXPECT_EQ(changes, 1);

    // Without front boards nothing changes, but the editor still hears of it.
    popup->fSelected = {side};
    popup->Refresh();
    // With no front board to read, the box shows the partial state rather than unchecked.
    EXPECT_EQ(popup->Otvaranja[0]->checkState(), Qt::PartiallyChecked);
    emit popup->TipF->activated(4);
    EXPECT_EQ(side->FtipFronte, 0);
    EXPECT_EQ(changes, 2);

    popup->close();
    // Closing only queues the deletion. Sending the deferred deletes runs it now, after which the
    // global pointer is null and popup must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(DaskaFrontaEditForm, nullptr);
}

} // namespace
} // namespace kastro
