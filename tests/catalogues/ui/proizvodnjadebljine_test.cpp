/*
 * Exercises the window that builds a board's thickness from layers. The form edits the board's own
 * layer list and oversize settings in place through pointers, so edits are checked on the board
 * and not on a returned copy. Adding creates an empty layer, EditCell fills it, and accept drops
 * the layers without thickness before it decides whether the window may close. The second test
 * covers reordering by drag and editing by keyboard, both of which must keep the rows and the
 * layer list in step.
 */
#include "catalogues/ui/proizvodnjadebljine.h"

#include "foundation/useralerts.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "support/screenshot.h"

#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(ProizvodnjaDebljineForm, OneLayerLeftRefusesClosing)
{
    std::vector<std::string> messages;
    // The handler is program-wide and captures a local vector, so it has to be removed before this
    // test returns.
    SetMessageHandler([&](const std::string& m) { messages.push_back(m); });
    Tdaska* board = Tdaska::CreateDaska(nullptr, 0, 0, 0, 700, 500, 18);
    TCncSetupDaske& setup = board->CncSetupDaske();
    TProizvedenaDebljina& layers = setup.GetProizvedenaDebljina();
    layers.SetEnabled(true);
    {
        // The form lives in an inner block so that it is gone before the board, whose layers and
        // oversize it points to, is deleted.
        TProizvodnjaDebljineForm form;
        form.SetProizvedenaDebljina(&layers);
        form.SetNadmjera(&setup.Oversize());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        for (const char* name : {"cbEnabled", "VTS", "gbNadmjera", "cbNadmjera", "edOversizeX"})
            EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
        EXPECT_TRUE(form.cbEnabled->isChecked());
        EXPECT_FALSE(form.acPrimjeni->isEnabled()) << "no selection list";
        form.acDodaj->trigger();
        form.acDodaj->trigger();
        ASSERT_EQ(form.VTS->topLevelItemCount(), 2);
        EXPECT_EQ(form.VTS->topLevelItem(0)->text(2), "Material daske");
        // Column 1 holds the thickness and column 2 the material. Only the first layer gets a
        // thickness, which leaves the second to be found by accept.
        form.EditCell(0, 1, "10");
        EXPECT_EQ(layers.getPart(0)->Debljina(), 10.0f);

        int asked = 0;
        // Takes the place of the question box. Answering yes lets accept delete the empty layer.
        form.AskYesNo = [&](const std::string& q) {
            EXPECT_EQ(q, "Ima dijelova bez debljine. Obrisati?");
            ++asked;
            return true;
        };
        EXPECT_TRUE(SaveScreenshot(form, "proizvodnjadebljine.png"));
        // Two checks run in order: the empty layer is removed after the question, and the single
        // layer left then causes the refusal. Counting before the removal would see two layers and
        // let the window close.
        form.accept();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(layers.Count(), 1u);
        EXPECT_EQ(messages, std::vector<std::string>{"Nemože biti samo jedna debljina."});
        EXPECT_TRUE(form.isVisible());

        // A second layer with a thickness lifts the count to two, so this accept closes the window
        // and ends the material picker as well.
        form.acDodaj->trigger();
        form.EditCell(1, 1, "8");
        bool ended = false;
        form.EndMaterialPicker = [&] { ended = true; };
        form.accept();
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(ended);

        // The oversize frame: ticking enables the edits and shows the cut sizes.
        form.NadmjeraFrame->cbNadmjera->setChecked(true);
        EXPECT_TRUE(setup.Oversize().Enabled());
        form.NadmjeraFrame->edOversizeX->setValue(4);
        EXPECT_EQ(setup.Oversize().OversizeX(), 4.0f);
        // The oversize is added once to the board's 500, giving 504, and not once for each side.
        EXPECT_EQ(form.NadmjeraFrame->lbCutWidth->text().trimmed(), "504.00");
    }
    delete board;
    // Removes the handler while the vector it refers to still exists.
    SetMessageHandler(nullptr);
}

// Layers are reordered by dragging a row above or below another, and Enter edits
// the focused thickness or material cell.
TEST(ProizvodnjaDebljineForm, ARowDroppedOnAnotherMovesItsLayerAndEnterEdits)
{
    Tdaska* board = Tdaska::CreateDaska(nullptr, 0, 0, 0, 700, 500, 18);
    TProizvedenaDebljina& layers = board->CncSetupDaske().GetProizvedenaDebljina();
    layers.SetEnabled(true);
    {
        TProizvodnjaDebljineForm form;
        int changes = 0;
        form.fOnChange = [&](TProizvedenaDebljina*) { ++changes; };
        form.SetProizvedenaDebljina(&layers);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        for (int i = 0; i < 3; ++i) {
            form.acDodaj->trigger();
            // Gives the layers 3, 5 and 7, all different, so the order can be read from the
            // thicknesses alone.
            form.EditCell(i, 1, std::to_string(3 + 2 * i));
        }
        const auto order = [&] {
            std::vector<float> thicknesses;
            for (std::size_t i = 0; i < layers.Count(); ++i)
                thicknesses.push_back(layers.getPart(i)->Debljina());
            return thicknesses;
        };
        ASSERT_EQ(order(), (std::vector<float>{3, 5, 7}));

        // The dragged row is the focused one; the drop lands above or below the row
        // under the pointer, by the half of the row it is in.
        const auto drop = [&](int dragged, int onto, bool lowerHalf) {
            // The drop handler takes the focused row as the dragged one, so this has to come
            // before the event.
            form.VTS->setCurrentItem(form.VTS->topLevelItem(dragged));
            const QRect rect = form.VTS->visualItemRect(form.VTS->topLevelItem(onto));
            // The point lies one pixel inside the row's edge, clearly in the upper or lower half
            // and still on that row.
            const QPoint at(rect.center().x(), lowerHalf ? rect.bottom() - 1 : rect.top() + 1);
            QMimeData data;
            // This is the format Qt's item views use for their own drags. The data can stay empty
            // because the moved row is known from the focus.
            data.setData("application/x-qabstractitemmodeldatalist", QByteArray());
            QDropEvent event(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            // Straight to the window's filter: outside a real drag the application
            // delivers no drop.
            QObject& window = form;
            window.eventFilter(form.VTS->viewport(), &event);
            // After a drag that ends as a move, Qt's view removes the dragged rows itself. The
            // window has already reordered the layers, so a row would be lost without this.
            EXPECT_EQ(event.dropAction(), Qt::IgnoreAction) << "the view takes no row out after the move";
        };
        // The cases run on the same layers, each starting from the order the one before left. The
        // third takes 3, 5, 7, puts row 1 above row 0 and gets 5, 3, 7.
        const struct {
            int dragged, onto;
            bool lowerHalf;
            std::vector<float> after;
        } cases[] = {
            {0, 2, true, {5, 7, 3}},  // first row below the last
            {2, 0, false, {3, 5, 7}}, // last row above the first
            {1, 0, false, {5, 3, 7}},
            {0, 0, true, {5, 3, 7}},  // onto itself: nothing moves
        };
        for (const auto& c : cases) {
            const int before = changes;
            const std::vector<float> previous = order();
            drop(c.dragged, c.onto, c.lowerHalf);
            EXPECT_EQ(order(), c.after) << c.dragged << " onto " << c.onto;
            EXPECT_EQ(form.VTS->topLevelItemCount(), 3);
            // The change callback must fire exactly when the order differs, so dropping a row onto
            // itself has to stay silent.
            EXPECT_EQ(changes > before, order() != previous) << "a move is reported as a change";
        }
        EXPECT_EQ(form.VTS->topLevelItem(0)->text(1), "5");
        EXPECT_EQ(form.VTS->topLevelItem(0)->text(0), "1") << "row numbers follow the new order";

        form.VTS->setFocus();
        // The column matters as well as the row, since Enter opens the editor of the current cell.
        // Row 1 holds 3 after the moves.
        form.VTS->setCurrentItem(form.VTS->topLevelItem(1), 1);
        QTest::keyClick(form.VTS, Qt::Key_Return);
        auto* editor = form.VTS->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << "Enter opens the cell's editor";
        EXPECT_EQ(editor->text(), "3");
        editor->setText("9");
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt can hand the edited text over through the event loop after the key press returns, so
        // the layer is polled for up to two seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return layers.getPart(1)->Debljina() == 9.0f; }, 2000))
            << "the edited thickness reaches its layer";
        EXPECT_TRUE(SaveScreenshot(form, "proizvodnjadebljine-moved.png"));
    }
    delete board;
}

} // namespace
} // namespace kastro
