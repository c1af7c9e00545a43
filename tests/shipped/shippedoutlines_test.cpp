// Every board of the shipped library is drawn at its own size: in each library element,
// in the library kitchen with its worktop and plinths, after "Uredi element" resizes a
// cabinet and after the project is saved and opened again, and in an older file whose
// outlines were saved at the size their boards were first made with. The front view
// draws every door of the kitchen from its bottom to its top.

#include "shippedprogram.h"

#include "construction/carcass/fronts.h"
#include "construction/upstandadder.h"
#include "drafting/ui/rendersurfaceform.h"
#include "editor/ui/editelement.h"
#include "model/boarddrawkinds.h"
#include "model/daska.h"
#include "model/rubnetocke.h"
#include "model/selection.h"
#include "model/tockesystem.h"
#include "render/renderablemesh.h"
#include "render/renderer.h"
#include "render/ui/glpanel12.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"
#include "support/screenshot.h"

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace kastro::shipped {
namespace {

void CollectBoards(TElement& element, std::vector<Tdaska*>& boards)
{
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (Tdaska* board = element.ChildDaska().GetDaska(i))
            boards.push_back(board);
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (TElement* child = element.ElmList().GetElement(i))
            CollectBoards(*child, boards);
}

std::vector<Tdaska*> BoardsOf(const std::vector<TElement*>& elements)
{
    std::vector<Tdaska*> boards;
    for (TElement* element : elements)
        CollectBoards(*element, boards);
    return boards;
}

// Length, width and thickness in millimetres.
struct TBoardSize {
    double length = 0, width = 0, thickness = 0;
};

// The extents of the board's drawn mesh along its length, width and thickness.
TBoardSize DrawnSize(Tdaska& board)
{
    board.UpdateMesh();
    const TAffineVectorList corners = board.RenderableMesh().Mesh().GetTriangles();
    if (corners.empty())
        return {};
    Vec3f low = corners.front(), high = low;
    for (const Vec3f& p : corners)
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    const Vec3f e = (high - low) * 1000.0f;
    switch (board.Smjer()) {
    case VertBok: return {e.y, e.z, e.x};
    case VertFront: return {e.y, e.x, e.z};
    default: return {e.x, e.z, e.y};
    }
}

// Every board's drawn mesh spans its length, width and thickness, and its outline its
// rectangle; `where` names the check in failures.
void ExpectDrawnAtTheirSize(const std::vector<Tdaska*>& boards, const std::string& where)
{
    ASSERT_FALSE(boards.empty()) << where;
    for (Tdaska* board : boards) {
        // Legs and handles are drawn as their models, not as boards.
        if (board->Smjer() == Gore || board->TipDaske() == kLegType || board->TipDaske() == kHandleType)
            continue;
        const std::string name = where + ": " + board->Naziv();
        const TBoardSize drawn = DrawnSize(*board);
        EXPECT_NEAR(drawn.length, board->Visina(), 0.1) << name << " length";
        EXPECT_NEAR(drawn.width, board->Sirina(), 0.1) << name << " width";
        EXPECT_NEAR(drawn.thickness, board->GetDebljina(), 0.1) << name << " thickness";
        const TAffineVectorList outline = board->TockeIRupe().GetRubne()->GetOrgVectorlist(false, false);
        ASSERT_FALSE(outline.empty()) << name;
        Vec3f low = outline.front(), high = low;
        for (const Vec3f& p : outline)
            for (int k = 0; k < 2; ++k) {
                low[k] = std::min(low[k], p[k]);
                high[k] = std::max(high[k], p[k]);
            }
        // A shaped outline (the corner cabinet's L-shaped bottom) spans its board too.
        EXPECT_NEAR(low.x * 1000, 0, 0.1) << name << " outline";
        EXPECT_NEAR(low.y * 1000, 0, 0.1) << name << " outline";
        EXPECT_NEAR(high.x * 1000, board->Sirina(), 0.1) << name << " outline width";
        EXPECT_NEAR(high.y * 1000, board->Visina(), 0.1) << name << " outline length";
    }
}

class ShippedOutlines : public ShippedProgram {
protected:
    std::vector<TElement*> Elements() { return CurrentHolder->Elements(); }
    void SkipWithoutWindowSystem()
    {
        if (QGuiApplication::platformName() == "offscreen")
            GTEST_SKIP() << "the GL views need a window system";
    }
};

TEST_F(ShippedOutlines, EveryBoardOfTheLibraryAndOfTheLibraryKitchenIsDrawnAtItsSize)
{
    Start();
    double x = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder / "ELMsav")) {
        if (entry.path().extension() != ".E3D")
            continue;
        TElement* element = Place(fs::relative(entry.path(), folder / "ELMsav").string(), x);
        ASSERT_TRUE(element);
        x += element->Sirina() + 100;
        ExpectDrawnAtTheirSize(BoardsOf({element}), entry.path().filename().string());
    }
    routine->Finish();
    routine.reset();
    Start();
    BuildLibraryKitchen();
    ExpectDrawnAtTheirSize(BoardsOf(Elements()), "kitchen");
    TAlzatinaAdder(CurrentHolder).AutoAlzatina();
    RecalcList.WaitFor();
    ExpectDrawnAtTheirSize(BoardsOf(Elements()), "kitchen with upstands");
    // Legs of 50 mm: the cabinets stand lower, and the plinths are 50 mm high.
    CurrentHolder->Setvisina_Nogica(nullptr, 50);
    RecalcList.WaitFor();
    bool plinths = false;
    for (TElement* e : Elements())
        if (e->TipElementa == ECokla)
            for (Tdaska* board : BoardsOf({e})) {
                plinths = true;
                EXPECT_NEAR(board->Visina(), 50, 0.1) << board->Naziv();
            }
    EXPECT_TRUE(plinths);
    ExpectDrawnAtTheirSize(BoardsOf(Elements()), "kitchen on 50 mm legs");
}

// A sink base saved when its outlines kept the size the builder first made its boards
// at (its shelf 250 mm long, its doors square) is drawn at its boards' sizes, and saved
// again with their rectangles.
TEST_F(ShippedOutlines, AnOlderFileWithOutlinesOfAnotherSizeIsDrawnAndSavedAtItsBoardsSizes)
{
    Start();
    const fs::path older = folder / "ELMsav" / "Sudoper stari.E3D";
    fs::copy_file(fs::path(KASTRO_TEST_DATA) / "Sudoper 800 stale outlines.E3D", older);
    std::unique_ptr<TElement> read = LoadElementFile(older.string(), "", 0);
    ASSERT_TRUE(read);
    ExpectDrawnAtTheirSize(BoardsOf({read.get()}), "opened");
    TElement* placed = read.release();
    CurrentHolder->DodajElement(placed, true);
    RecalcList.WaitFor();
    ASSERT_EQ(SaveAndReopen("sudoper.S3D").size(), 1u);
    for (Tdaska* board : BoardsOf(Elements())) {
        const TrubneTocke& outline = *board->TockeIRupe().GetRubne();
        ASSERT_TRUE(outline.IsPlainRectangle()) << board->Naziv();
        EXPECT_NEAR(outline.GetMainTocka(2)->x * 1000, board->Visina(), 0.01) << board->Naziv() << " saved length";
        EXPECT_NEAR(outline.GetMainTocka(2)->z * 1000, board->Sirina(), 0.01) << board->Naziv() << " saved width";
    }
    EXPECT_EQ(LogErrors(), std::vector<std::string>{});
}

// "Uredi element" makes Donji 600 800 wide, 800 high and 500 deep: every board follows,
// also after the project is saved and opened again.
TEST_F(ShippedOutlines, ACabinetResizedInTheEditorIsDrawnAtItsNewSizeAlsoWhenReopened)
{
    SkipWithoutWindowSystem();
    Start();
    TElement* cabinet = Place("Donji/Donji 600.E3D");
    ASSERT_TRUE(cabinet);
    Window().Holder()->Selekcija()->SelectOne(cabinet, nullptr);
    bool edited = false;
    OnShippedModal([&](QWidget* modal) {
        auto* editor = dynamic_cast<Teditelement*>(modal);
        ASSERT_TRUE(editor) << modal->metaObject()->className();
        // The cabinet chosen in the editor's tree, as a click on it does.
        editor->Select(false, editor->Edited());
        for (const auto& [field, value] : {std::pair{"sedite", "800"}, {"Vedite", "800"}, {"duedite", "500"}}) {
            auto* edit = editor->findChild<QLineEdit*>(field);
            ASSERT_TRUE(edit) << field;
            edit->setText(value);
            edit->setModified(true);
            emit edit->returnPressed();
            RecalcList.WaitFor();
        }
        edited = true;
        editor->findChild<QToolButton*>("SpeedButton4")->click();
    });
    Main().findChild<QAction*>("UrediElement1")->trigger();
    RecalcList.WaitFor();
    ASSERT_TRUE(edited);
    ASSERT_EQ(Elements().size(), 1u);
    TElement& resized = *Elements().front();
    EXPECT_EQ(resized.Sirina(), 800);
    EXPECT_EQ(resized.Visina(), 800);
    EXPECT_EQ(resized.Dubina(), 500);
    ExpectDrawnAtTheirSize(BoardsOf(Elements()), "edited");
    ASSERT_EQ(SaveAndReopen("donji.S3D").size(), 1u);
    EXPECT_EQ(Elements().front()->Sirina(), 800);
    ExpectDrawnAtTheirSize(BoardsOf(Elements()), "reopened");
}

// The doors: the boards of the kitchen's front elements that face the room.
std::vector<Tdaska*> DoorsOf(TElement& element)
{
    std::vector<Tdaska*> doors;
    for (int i = 0; i < element.ElmList().Count(); ++i) {
        TElement* child = element.ElmList().GetElement(i);
        if (!child)
            continue;
        if (dynamic_cast<TfrontaElement*>(child))
            for (int j = 0; j < child->ChildDaska().Count(); ++j)
                if (Tdaska* board = child->ChildDaska().GetDaska(j); board && board->Smjer() == VertFront)
                    doors.push_back(board);
        const std::vector<Tdaska*> inner = DoorsOf(*child);
        doors.insert(doors.end(), inner.begin(), inner.end());
    }
    return doors;
}

// The front view draws each door over its whole height: the pixels that change when
// the door is hidden run from its bottom edge to its top edge on the screen.
TEST_F(ShippedOutlines, TheFrontViewDrawsEveryDoorOfTheKitchenFromItsBottomToItsTop)
{
    SkipWithoutWindowSystem();
    Start();
    BuildLibraryKitchen();
    Main().findChild<QAction*>("CetiriProzora1")->trigger();
    QApplication::processEvents();
    auto* front = Window().Panel4->findChild<TRenderSurfaceForm*>();
    ASSERT_TRUE(front && front->isVisible());
    const auto draw = [front] {
        front->ReDrawSurface();
        return front->GLPanel121->CreateSnapShotBitmap();
    };
    const QImage kitchen = draw();
    EXPECT_TRUE(SaveScreenshot(kitchen, "shipped_outlines_front.png"));
    int doors = 0;
    for (TElement* cabinet : Elements())
        for (Tdaska* door : DoorsOf(*cabinet)) {
            ++doors;
            const std::string name = cabinet->Naziv() + ": " + door->Naziv();
            QRect box;
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3f p = front->Renderer()->WorldToScreen(
                    door->LocalToAbsolute(door->GetPointPosition(corner) * 0.001f));
                const QPoint at(int(std::lround(p.x)), kitchen.height() - 1 - int(std::lround(p.y)));
                box = box.isNull() ? QRect(at, at) : box.united(QRect(at, at));
            }
            ASSERT_GT(box.height(), 8) << name;
            door->SetVisible(false);
            const QImage hidden = draw();
            door->SetVisible(true);
            int top = kitchen.height(), bottom = -1;
            for (int x = box.left() + box.width() / 4; x <= box.right() - box.width() / 4; ++x)
                for (int y = 0; y < kitchen.height(); ++y)
                    if (kitchen.pixel(x, y) != hidden.pixel(x, y)) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            EXPECT_NEAR(bottom - top + 1, box.height(), 4) << name << " drawn from " << top << " to " << bottom
                                                           << ", its box " << box.top() << " to " << box.bottom();
        }
    EXPECT_GE(doors, 6);
}

} // namespace
} // namespace kastro::shipped
