// The element editor's dimension rows and labels, made by presses on the front view
// in their modes on the page "Kote i oznake", and kept in the element's records.
#include "editor/ui/editelement.h"

#include "drafting/dimensions/dimensionservices.h"
#include "drafting/dimensions/kastromark.h"
#include "drafting/dimensions/kotasystem.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "render/renderer.h"
#include "render/ui/glpanel12.h"
#include "scene/camerasetups.h"
#include "scene/ui/simpleglscene.h"
#include "support/programfolder.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QPainter>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// An editor in its front view on a cabinet of two side boards, with the page of the
// dimension rows and labels open.
class ElementEditorMarks : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() == "offscreen")
            GTEST_SKIP() << "the GL panel needs a window system (ctest: editor_ui_gl_panels)";
        saved = ModelServices();
        RegisterElementDimensions();
        element = std::make_unique<TElement>(nullptr);
        element->Initialize(0, 0, 0, 720, 600, 560, 18);
        left = Tdaska::CreateDaska(element.get(), 0, 0, 0, 720, 560, 18);
        right = Tdaska::CreateDaska(element.get(), 582, 0, 0, 720, 560, 18);
        for (Tdaska* board : {left, right})
            board->SetSmjer(VertBok);
        editor = std::make_unique<Teditelement>();
        editor->OpenOn(element.get(), true);
        editor->resize(1000, 700);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        editor->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(4);
        // The front view fitted to the cabinet in the panel's size.
        editor->ViewSetups().ViewSetup(2)->SetCentar({0, 0, -0.56f}, {0.6f, 0.72f, 0}, true);
        editor->SetEditorView(2, false);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        editor.reset();
        element.reset();
        ModelServices() = saved;
    }

    template <typename T> T* Child(const char* name) const
    {
        T* child = editor->findChild<T*>(name);
        EXPECT_TRUE(child) << name;
        return child;
    }
    // The panel point over a point of the element (millimetres) in a fresh frame.
    QPoint Over(const Vec3f& mm) const
    {
        QApplication::processEvents();
        editor->Redraw();
        const Vec3f s = editor->Scene().Renderer().WorldToScreen(mm * 0.001f);
        return {int(s.x), editor->Panel()->height() - int(s.y)};
    }
    void Press(const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
    {
        const TShiftState shift = button == Qt::LeftButton ? ssLeft : ssRight;
        editor->MyMouseDown(button, shift, at.x(), at.y());
        editor->MyMouseUp(button, shift, at.x(), at.y());
    }
    TkotaSystem& Dimensions() const { return *static_cast<TkotaSystem*>(element->KotaSystem()); }
    TKastroMark* Label(Tdaska* board) const { return static_cast<TKastroMark*>(board->ExistingMark()); }
    void Shoot(const char* name) const
    {
        QImage shot = editor->grab().toImage();
        const QImage view = editor->Panel()->CreateSnapShotBitmap();
        if (!view.isNull()) {
            QPainter painter(&shot);
            painter.drawImage(editor->Panel()->mapTo(editor.get(), QPoint(0, 0)), view);
        }
        EXPECT_TRUE(SaveScreenshot(shot, name));
    }

    test::ShippedFontsFolder fonts;
    TModelServices saved;
    std::unique_ptr<TElement> element;
    Tdaska *left = nullptr, *right = nullptr;
    std::unique_ptr<Teditelement> editor;
};

TEST_F(ElementEditorMarks, PressesOnBoardsMakeARowThatIsPickedAndDeleted)
{
    Child<QComboBox>("cbSmjerKote")->setCurrentIndex(1);  // along the width
    Child<QToolButton>("btnDodajKotu")->click();
    // A press beside the boards with no row makes none; the bottom corners of both
    // boards make a row of the front view; a right press ends it.
    Press(Over({300, 360, 0}));
    EXPECT_EQ(Dimensions().RowCount(), 0);
    Press(Over({4, 20, 0}));
    ASSERT_EQ(Dimensions().RowCount(), 1);
    Press(Over({596, 20, 0}));
    editor->MyMouseMove(0, Over({300, -80, 0}).x(), Over({300, -80, 0}).y());
    Press(Over({300, -80, 0}), Qt::RightButton);
    ASSERT_EQ(Dimensions().RowCount(), 1);
    TRedKotaElementa& row = *Dimensions().Row(0);
    EXPECT_EQ(row.Count(), 2);
    EXPECT_EQ(row.Pogled, 1);
    EXPECT_EQ(row.Polozaj, 0);
    EXPECT_EQ(row.GettockaKote(0)->tCoord.x, 0);
    EXPECT_EQ(row.GettockaKote(1)->tCoord.x, 600);
    EXPECT_FALSE(Dimensions().ActiveLine());
    // The element's record keeps the row.
    const std::string record = Dimensions().GetKastroSaveString(0);
    EXPECT_NE(record.find("\"KOTLPOG=1\""), std::string::npos) << record;
    Shoot("editelement-dimension-row.png");

    // The row is drawn 50 mm below the element: a press on its value picks it, and
    // "Obriši kotu" deletes it.
    Press(Over({300, -50, 0}));
    EXPECT_EQ(Dimensions().ActiveLine(), &row);
    Child<QToolButton>("btnObrisiKotu")->click();
    EXPECT_EQ(Dimensions().RowCount(), 0);
    EXPECT_EQ(editor->Undo().GetCount(), 2) << "one step for the new row, one for deleting it";
}

TEST_F(ElementEditorMarks, LabelsArePlacedNumberedDraggedAndPlacedAgain)
{
    Child<QToolButton>("btnDodajOznaku")->click();
    // A press on a board labels it at the pressed point, outside the element's outline.
    Press(Over({9, 360, 0}));
    ASSERT_TRUE(Label(left));
    EXPECT_FALSE(Label(right));
    const Vec3f end = Label(left)->EndV();
    EXPECT_LT(left->LocalToAbsolute(end).x, element->LocalToAbsolute(Vec3f{0, 0, 0}).x) << "left of the element";
    // "Označi sve" labels the other board; a frame numbers them in drawing order.
    Child<QToolButton>("btnOznakeSvima")->click();
    ASSERT_TRUE(Label(right));
    editor->Panel()->ReDraw();
    EXPECT_EQ(Label(left)->Text(), "1");
    EXPECT_EQ(Label(right)->Text(), "2");
    Shoot("editelement-labels.png");

    // The label's box is dragged by the mouse.
    const Vec3f box = element->AbsoluteToLocal(left->LocalToAbsolute(Label(left)->EndV())) * 1000.0f;
    const QPoint from = Over(box);
    editor->MyMouseDown(Qt::LeftButton, ssLeft, from.x(), from.y());
    for (int i = 1; i <= 4; ++i)
        editor->MyMouseMove(ssLeft, from.x(), from.y() - 15 * i);
    editor->MyMouseUp(Qt::LeftButton, ssLeft, from.x(), from.y() - 60);
    EXPECT_GT(Label(left)->EndV().y, end.y + 0.05f) << "the box went up with the mouse";

    // A larger distance and "Postavi oznake" put the labels farther out again.
    Child<QSlider>("tbUdaljenostOznaka")->setValue(20);
    Child<QToolButton>("btnPostaviOznake")->click();
    EXPECT_LT(left->LocalToAbsolute(Label(left)->EndV()).x, left->LocalToAbsolute(end).x - 0.1f);

    // The label's record reads back into the same places.
    TKastroMark copy(right);
    copy.LoadRecordText(Label(left)->RecordText());
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(copy.EndV()[axis], Label(left)->EndV()[axis]);
        EXPECT_EQ(copy.StartV()[axis], Label(left)->StartV()[axis]);
    }
}

} // namespace
} // namespace kastro
