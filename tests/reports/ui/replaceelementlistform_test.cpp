// The part replacement's choice window: order of the parts, size, the buttons, the
// boxes shown in the 3D view and the answer.
#include "reports/ui/replaceelementlistform.h"

#include "foundation/settings.h"
#include "model/element.h"
#include "render/boxobjects.h"
#include "foundation/ui/screenshot.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// A missing child is reported under its object name, and the null pointer goes back to the caller
// because the expectation does not stop the test.
template <typename T>
T* ReplaceFormChild(QWidget& form, const char* name)
{
    T* child = form.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// A part that has no selection box yet counts as not shown, just like one whose box is hidden.
bool BoxShown(TKastroObject& part)
{
    const TselectionBox* box = part.FindSelectionBox();
    return box && box->Visible();
}

// Parts at Y 700, 1500 and 90; the one at 1500 cannot be chosen.
struct ReplaceFormFixture : ::testing::Test {
    ReplaceFormFixture()
    {
        // The vector keeps this order, 700, 1500, 90, while the window lists the parts in another,
        // so an index into parts is not a list row.
        for (double y : {700.0, 1500.0, 90.0}) {
            parts.push_back(std::make_unique<TElement>(nullptr));
            parts.back()->SetYPos(y);
        }
        // The form receives plain pointers; the vector stays the owner of the parts.
        form.AddToCheck("700", "Donji\\Vrata 700", true, true, parts[0].get());
        form.AddToCheck("1500", "Gornji\\Vrata 1500 ne odgovara", true, false, parts[1].get());
        form.AddToCheck("90", "Donji\\Ladica 90", true, true, parts[2].get());
    }
    QListWidget& List() { return *ReplaceFormChild<QListWidget>(form, "CheckListBox1"); }

    // Declared before the form so that it is destroyed after it, and the form's pointers to the
    // parts stay valid for its whole life.
    std::vector<std::unique_ptr<TElement>> parts;
    TReplaceelementListForm form;
};

TEST_F(ReplaceFormFixture, PartsListInDescendingTextOrderAndTheWindowFitsThem)
{
    std::vector<QString> texts;
    for (int i = 0; i < List().count(); ++i)
        texts.push_back(List().item(i)->text());
    // The first argument of AddToCheck sets the order and is compared as text: "90" comes before
    // "700" and "1500" because 9 > 7 > 1. Compared as numbers, 1500 would lead.
    EXPECT_EQ(texts, (std::vector<QString>{"Donji\\Ladica 90", "Donji\\Vrata 700", "Gornji\\Vrata 1500 ne odgovara"}));
    // PartAt takes a list row: row 2 shows the part that was added second.
    EXPECT_EQ(form.PartAt(2), parts[1].get());
    EXPECT_EQ(List().item(2)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(List().item(2)->flags() & Qt::ItemIsEnabled);

    form.FitToItems();
    // Three rows of 20 pixels plus 134 for the rest give a height of 194.
    EXPECT_EQ(form.height(), 3 * 20 + 134);
    EXPECT_GE(form.width(), 290);
    auto* off = ReplaceFormChild<QPushButton>(form, "btnIskljuciSve");
    auto* on = ReplaceFormChild<QPushButton>(form, "btnUkljuciSve");
    auto* accept = ReplaceFormChild<QPushButton>(form, "btnPrihvati");
    ReplaceFormChild<QCheckBox>(form, "cbZadrziFrontu");
    // QRect::bottom() is top + height - 1, so one is added to get the real lower edge.
    EXPECT_EQ(off->geometry().bottom() + 1, form.height() - 15);
    EXPECT_EQ(accept->geometry().bottom() + 1, form.height() - 15);
    EXPECT_EQ(on->geometry().bottom() + 1, off->geometry().top() - 20);

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    test::SaveScreenshot(form, "replaceelementlistform");
    off->click();
    EXPECT_EQ(List().item(0)->checkState(), Qt::Unchecked);
    on->click();
    EXPECT_EQ(List().item(0)->checkState(), Qt::Checked);
    // Switching everything on passes over the row that cannot be chosen.
    EXPECT_EQ(List().item(2)->checkState(), Qt::Unchecked);
    form.hide();
}

// Choosing among a kitchen's boards: more rows than a screen holds keep the window and
// its buttons on the work area, and the list scrolls.
TEST(ReplaceFormLongList, WindowStaysOnTheWorkAreaAndTheListScrolls)
{
    std::vector<std::unique_ptr<TElement>> parts;
    TReplaceelementListForm form;
    for (int i = 0; i < 100; ++i) {
        parts.push_back(std::make_unique<TElement>(nullptr));
        form.AddToCheck(std::to_string(i), "Donji " + std::to_string(i) + "\\Bok", true, true, parts.back().get());
    }
    const QRect area(0, 0, 1366, 768);
    // Unlimited, 100 rows would need 100 * 20 + 134 = 2134 pixels, far more than the 768
    // available.
    form.FitToItems(area);
    // In Qt, pos() includes the window frame but size() does not, so some room is added for the
    // frame.
    EXPECT_TRUE(area.contains(QRect(form.pos(), form.size() + QSize(8, 32)))) << form.height();
    for (const char* name : {"btnIskljuciSve", "btnUkljuciSve", "btnPrihvati", "cbZadrziFrontu"})
        EXPECT_TRUE(form.rect().contains(ReplaceFormChild<QWidget>(form, name)->geometry())) << name;
    auto& list = *ReplaceFormChild<QListWidget>(form, "CheckListBox1");
    EXPECT_LT(list.height(), 100 * 20);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(list.verticalScrollBar()->isVisible());
    test::SaveScreenshot(form, "replaceelementlistform_long");
    form.hide();
}

TEST_F(ReplaceFormFixture, AcceptedWindowGivesTheCheckedPartsAndShowsTheirBoxesMeanwhile)
{
    // WConfig is program-wide, so the test sets its own and resets it at the end.
    WConfig = std::make_unique<TKastroSettings>("unused.ini", "./");
    WConfig->ReplaceElementShowType = 0;
    int redraws = 0;
    form.fOnShowMouseOver = [&redraws] { ++redraws; };
    // Row 1 is the part at 700. With it off and the one at 1500 not selectable, only parts[2]
    // remains checked.
    List().item(1)->setCheckState(Qt::Unchecked);
    bool boxesWhileOpen = false;
    // GetCheckLIst returns only after the window is answered, so the look at the boxes and the
    // click are queued beforehand and run inside its event loop.
    QTimer::singleShot(0, &form, [&] {
        boxesWhileOpen = BoxShown(*parts[2]) && !BoxShown(*parts[0]) && !BoxShown(*parts[1]);
        ReplaceFormChild<QCheckBox>(form, "cbZadrziFrontu")->setChecked(true);
        ReplaceFormChild<QPushButton>(form, "btnPrihvati")->click();
    });
    EXPECT_EQ(form.GetCheckLIst(), std::vector<TKastroObject*>{parts[2].get()});
    EXPECT_TRUE(boxesWhileOpen);
    // The box is shown only while the window is open; closing it hides the box again.
    EXPECT_FALSE(BoxShown(*parts[2]));
    EXPECT_TRUE(form.Zadrzifrontu());
    EXPECT_GE(redraws, 2);

    // A rejected window answers with an empty list.
    QTimer::singleShot(0, &form, [&] { form.reject(); });
    EXPECT_TRUE(form.GetCheckLIst().empty());
    WConfig.reset();
}

} // namespace
} // namespace kastro
