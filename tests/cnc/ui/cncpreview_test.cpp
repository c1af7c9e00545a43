// The CNC preview on an element of three boards, two of them machined: its
// controls, thumbnails, property rows, machine choice, turn buttons and messages;
// and the CNC pictures saved as files that outside programs read.

#include "cnc/cncclass.h"
#include "cnc/cncclasslist.h"
#include "cnc/generalcnc.h"
#include "cnc/metafile.h"
#include "cnc/ui/cncpreview.h"
#include "cnc/ui/metafileplayer.h"
#include "foundation/folders.h"
#include "foundation/messagebus.h"
#include "foundation/settings.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/raspored.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/tockesystem.h"
#include "shell/tempfolder.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace kastro {
namespace {

// A direct writer with nothing to write: the preview only turns and draws it.
class PreviewWriter : public TGeneralCNC {
public:
    using TGeneralCNC::TGeneralCNC;
    void WriteFaceHoles(int) override {}
    void WriteCurveStart(const Vec3f&, TBaseCurve&) override {}
    void WriteCurvePoint(const Vec3f&, TBaseCurve&) override {}
    void TransformHolePoint(int, Vec3f&, float, float, float) override {}
};

// Sets up process-wide state (program folders, WConfig, the machine list) and a cabinet with two
// machined boards and a plain one. The destructor undoes the global part, so tests can run in any
// order.
struct PreviewFixture : ::testing::Test {
    PreviewFixture()
    {
        // Points the program at the temporary folder, where the settings file goes too, so the
        // machine index saved by a test never reaches real settings.
        SetProgramFolders(folder.path().string());
        WConfig = std::make_unique<TKastroSettings>("Kastro.ini", folder.path().string() + "/");
        InitCncClassList();
        // The list hands out its entries as const, while the test has to plug its own factory into
        // the first one.
        kind = const_cast<TCnCClass*>(GetCncClassList()[0].CncClass);
        kind->Create = [](Tdaska& board, TCncMake* driver) {
            return std::make_unique<PreviewWriter>(board, driver);
        };
        cabinet.Initialize(0, 0, 0, 720, 600, 560, 18);
        cabinet.SetNaziv("Sink base");
        // The boards are created under the cabinet and the fixture does not delete them; side and
        // shelf are only handles for the tests.
        side = Tdaska::CreateDaska(&cabinet, 0, 0, 0, 720, 560, 18);
        side->SetTipDaske(0);
        side->SetNaziv("Side");
        // Three holes on face 0 and one in edge 4. The pixel count of the thumbnail test relies on
        // the three.
        for (float y : {37.f, 69.f, 101.f})
            AddHole(*side, 0, 50, y, 8);
        AddHole(*side, 4, 0, 300, 8);
        shelf = Tdaska::CreateDaska(&cabinet, 18, 300, 0, 564, 540, 18);
        shelf->SetTipDaske(3);
        shelf->SetSmjer(Horiz);
        shelf->SetNaziv("Shelf");
        shelf->BProgram = {"P12", "P12B"};
        shelf->TockeIRupe().GetRubne()->SetDoCNC(true);
        AddHole(*shelf, 1, 100, 100, 35);
        // Gets no hole and no outline marked for CNC, so it must be missing from the list.
        Tdaska* back = Tdaska::CreateDaska(&cabinet, 0, 0, 540, 720, 600, 3);
        back->SetTipDaske(4);
        back->SetNaziv("Back");
    }
    ~PreviewFixture() override
    {
        // Cleared while the list still holds the entry, so that no later test meets this factory.
        kind->Create = nullptr;
        GetCncClassList().Clear();
        WConfig.reset();
        SetProgramFolders("");
    }
    // Positions are given as formula texts, hence to_string. Update comes last, once face,
    // diameter and position are all set.
    static void AddHole(Tdaska& board, int face, float x, float y, float fi)
    {
        TgrupaRupa* group = ListaRupa(board).NewGrupa(rtFree, "");
        group->SetPlane(face);
        group->SetFi(fi);
        group->SetPXF(std::to_string(x));
        group->SetPYF(std::to_string(y));
        group->Update();
    }
    // Finds a control by its object name. ASSERT works only in functions that return void, so a
    // missing control is reported with EXPECT and comes back as null; a test that goes on to use
    // the pointer has to check it first.
    template <class T>
    T* Child(QObject& window, const char* name)
    {
        T* child = window.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Members are destroyed after the destructor's body, so the folder is still there when WConfig
    // is let go.
    testing::TempFolder folder;
    TCnCClass* kind = nullptr;
    TElement cabinet;
    Tdaska* side = nullptr;
    Tdaska* shelf = nullptr;
};

TEST_F(PreviewFixture, ShowsTheMachinedBoardsOfTheElement)
{
    TCnCPreview preview;
    preview.SetElement(&cabinet);
    preview.show();
    for (const char* name : {"acRefresh", "acImageSize96", "acImageSize128", "acImageSize256", "acRotate",
                             "acRotate180"})
        Child<QAction>(preview, name);
    auto* list = Child<QListWidget>(preview, "ListView1");
    auto* images = Child<TThumbnailList>(preview, "ImageList1");
    auto* combo = Child<QComboBox>(preview, "ComboBox1");
    auto* vts = Child<QTreeWidget>(preview, "VTS");
    Child<QWidget>(preview, "Panel4");
    auto* image = Child<QLabel>(preview, "Image1");
    ASSERT_TRUE(list && images && combo && vts && image);

    EXPECT_EQ(preview.windowTitle(), "Sink base");
    // The side and the shelf, in the order they were created; later tests rely on row 0 and row 1
    // meaning these.
    ASSERT_EQ(list->count(), 2); // the back carries no machining
    ASSERT_EQ(images->Images.size(), 2u);
    EXPECT_EQ(images->Images[0].width(), 128);
    // The caption has the name on its first line and both program names, joined by a slash, on the
    // second.
    EXPECT_EQ(list->item(1)->text(), "Shelf\nP12/P12B");
    ASSERT_EQ(vts->topLevelItemCount(), 6);
    const char* rows[] = {"Naziv", "Visina", "Širina", "Debljina", "Program", "Program1"};
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(vts->topLevelItem(row)->text(0).toStdString(), rows[row]);
    // The rows exist before a board is selected, with their values blank.
    EXPECT_EQ(vts->topLevelItem(0)->text(1), "");

    list->setCurrentRow(1);
    EXPECT_EQ(preview.SelectedIndex(), 1);
    EXPECT_EQ(vts->topLevelItem(0)->text(1), "Shelf");
    // The first size given to CreateDaska for the shelf, 564.
    EXPECT_EQ(vts->topLevelItem(1)->text(1), "564");
    EXPECT_EQ(vts->topLevelItem(5)->text(1), "P12B");
    preview.resize(900, 600);
    // Lets the resize and its layout take effect before the picture is checked.
    QApplication::processEvents();
    EXPECT_FALSE(image->pixmap().isNull());
    EXPECT_TRUE(SaveScreenshot(preview, "cncpreview.png"));
}

// Pixels of a colour in a picture.
int CountColour(const QImage& image, QColor colour)
{
    // The match is exact: a pixel blended along an edge does not count, so callers compare against
    // low limits instead of exact numbers.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

TEST_F(PreviewFixture, AMachineWhoseWriterDrawsNothingShowsTheBoardsAndIsRemembered)
{
    TCnCPreview preview;
    preview.SetElement(&cabinet);
    preview.resize(900, 600);
    preview.show();
    auto* combo = Child<QComboBox>(preview, "ComboBox1");
    auto* images = Child<TThumbnailList>(preview, "ImageList1");
    auto* list = Child<QListWidget>(preview, "ListView1");
    ASSERT_TRUE(combo && images && list);
    for (const char* machine : {"CUSTOM ISO", "CNI XNC"}) {
        SCOPED_TRACE(machine);
        const int index = combo->findText(machine);
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        // The choice is stored as soon as it changes, not when the preview closes.
        EXPECT_EQ(WConfig->PreviewCncMachineIndex, index);
        ASSERT_EQ(images->Images.size(), 2u);
        // the side on its grey board with the three face holes drawn black
        const QImage thumbnail = images->Images[0].toImage();
        // At 128 pixels the 720 by 560 side covers roughly 126 by 98, some 12000 pixels, so 1000
        // leaves ample room for holes and lines.
        EXPECT_GT(CountColour(thumbnail, QColor(242, 242, 242)), 1000);
        // An 8 mm hole is only about 1.4 pixels across at this scale, so the limit asks for little
        // more than two black pixels a hole.
        EXPECT_GT(CountColour(thumbnail, Qt::black), 6);
        list->setCurrentRow(0);
        QApplication::processEvents();
        EXPECT_FALSE(Child<QLabel>(preview, "Image1")->pixmap().isNull());
        // Selecting the row that is already current sends no change signal, so it is cleared for
        // the next machine to select row 0 afresh.
        list->setCurrentRow(-1);
    }
    list->setCurrentRow(0);
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(preview, "cncpreview_custom_iso.png"));
    // A second preview gets the machine from WConfig alone: no element is set and its combo box is
    // not touched. CNI XNC was the last one chosen in the loop.
    TCnCPreview reopened;
    EXPECT_EQ(Child<QComboBox>(reopened, "ComboBox1")->currentText(), "CNI XNC");
}

// Each thumbnail keeps its icon and both caption lines in a cell of its own.
TEST_F(PreviewFixture, ThumbnailsAndCaptionsDoNotOverlapAtAnySize)
{
    // One name is far wider than a thumbnail and the other short. Both boards have a face hole, so
    // they join the side and the shelf and the list has four items.
    for (const char* name : {"Bočna lijeva stranica s dugim nazivom", "Podnica"}) {
        Tdaska* board = Tdaska::CreateDaska(&cabinet, 0, 0, 0, 560, 564, 18);
        board->SetTipDaske(1);
        board->SetNaziv(name);
        board->BProgram = {"BL", "BLD"};
        AddHole(*board, 0, 37, 50, 5);
    }
    TCnCPreview preview;
    preview.SetElement(&cabinet);
    preview.resize(900, 600);
    preview.show();
    auto* list = Child<QListWidget>(preview, "ListView1");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 4);
    // The height of the two caption lines, name and programs, in the list's own font.
    const int lines = 2 * list->fontMetrics().lineSpacing();
    // 128 is the size the preview opens with, so it comes last, where it is a real change.
    for (const char* size : {"acImageSize96", "acImageSize256", "acImageSize128"}) {
        SCOPED_TRACE(size);
        Child<QAction>(preview, size)->trigger();
        QApplication::processEvents();
        // Read after the action has run, since Height follows the chosen size.
        const int icon = Child<TThumbnailList>(preview, "ImageList1")->Height;
        std::vector<QRect> cells;
        for (int k = 0; k < list->count(); ++k) {
            const QRect cell = list->visualItemRect(list->item(k));
            EXPECT_GE(cell.height(), icon + lines) << k;
            EXPECT_GE(cell.width(), icon) << k;
            // Each cell is compared with those before it, so four boards give all six pairs.
            for (const QRect& other : cells)
                EXPECT_FALSE(cell.intersects(other)) << k;
            cells.push_back(cell);
        }
    }
    EXPECT_TRUE(SaveScreenshot(preview, "cncpreview_thumbnails.png"));
}

// The outline is drawn on all four sides, the bottom edge (y = 0) too, whichever
// side of the board is the longer.
TEST_F(PreviewFixture, TheBoardsOutlineHasAllFourEdges)
{
    // The shelf's outline is already marked by the fixture. Marking this one too gives both
    // thumbnails an outline in a face colour.
    side->TockeIRupe().GetRubne()->SetDoCNC(true);
    TCnCPreview preview;
    preview.SetElement(&cabinet);
    for (const char* size : {"acImageSize96", "acImageSize128", "acImageSize256"}) {
        Child<QAction>(preview, size)->trigger();
        const auto& images = Child<TThumbnailList>(preview, "ImageList1")->Images;
        ASSERT_EQ(images.size(), 2u);
        for (std::size_t k = 0; k < images.size(); ++k) {
            SCOPED_TRACE(std::string(size) + " board " + std::to_string(k));
            const QImage picture = images[k].toImage();
            // the outline is marked for CNC: drawn in a main face's colour
            const auto isOutline = [&picture](int x, int y) {
                const QColor c = picture.pixelColor(x, y);
                // Either colour passes, so the check does not depend on the face a board is drawn
                // from.
                return c == QColor(59, 184, 120) || c == QColor(67, 140, 202);
            };
            // The limits start inside out, so the first outline pixel sets all four. Without one,
            // bottom stays -1 and the assertion below stops the test before run is called with
            // meaningless lengths.
            int top = picture.height(), bottom = -1, left = picture.width(), right = -1;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (isOutline(x, y)) {
                        top = std::min(top, y), bottom = std::max(bottom, y);
                        left = std::min(left, x), right = std::max(right, x);
                    }
            ASSERT_GE(bottom, 0);
            // Walks from a corner along one edge and returns the share of outline pixels in whole
            // tenths, rounded down: of 126 pixels, 101 hits give 8 and 100 give 7. The limit of 8
            // thus means at least 80 percent.
            const auto run = [&](int x0, int y0, int dx, int dy, int length) {
                int count = 0;
                for (int n = 0; n < length; ++n)
                    count += isOutline(x0 + n * dx, y0 + n * dy);
                return count * 10 / length;
            };
            const int w = right - left + 1, h = bottom - top + 1;
            // most of each edge (the zero-corner marker covers a corner)
            EXPECT_GE(run(left, top, 1, 0, w), 8) << "top";
            EXPECT_GE(run(left, bottom, 1, 0, w), 8) << "bottom";
            EXPECT_GE(run(left, top, 0, 1, h), 8) << "left";
            EXPECT_GE(run(right, top, 0, 1, h), 8) << "right";
            // the longer side fills the picture
            EXPECT_GE(std::max(w, h), picture.width() - 2);
        }
    }
}

TEST_F(PreviewFixture, ClosesWithItsButtonAndWithEscape)
{
    TCnCPreview preview;
    preview.SetElement(&cabinet);
    auto* close = Child<QPushButton>(preview, "btnClose");
    ASSERT_TRUE(close);
    EXPECT_EQ(close->text(), "Zatvori");
    preview.show();
    close->click();
    EXPECT_FALSE(preview.isVisible());
    preview.show();
    preview.activateWindow();
    // The window has to be active before the key is sent, or the result would depend on the window
    // system's timing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    // The key goes to the list and not to the window, so the list must not keep Escape for itself.
    QTest::keyClick(Child<QListWidget>(preview, "ListView1"), Qt::Key_Escape);
    EXPECT_FALSE(preview.isVisible());
}

// The project frees boards under the open preview (an editor's cancel puts copies in
// their place): nothing of them stays on show, and the preview lists the element's
// boards again once the project is done; a freed element closes it.
TEST_F(PreviewFixture, HoldsNoFreedBoardAndClosesWithItsElement)
{
    TCnCPreview preview;
    preview.SetElement(&cabinet);
    preview.show();
    auto* list = Child<QListWidget>(preview, "ListView1");
    ASSERT_TRUE(list);
    list->setCurrentRow(0);
    ASSERT_EQ(preview.PropertyValue(0), "Side");
    // Deleted behind the preview's back, with the board selected, as the worst case for a pointer
    // the preview might still hold.
    delete side;
    // The fixture's handle would otherwise dangle.
    side = nullptr;
    EXPECT_EQ(preview.SelectedIndex(), -1);
    EXPECT_EQ(preview.PropertyValue(0), "");
    // The list empties at once and is not refilled yet: the element may be in the middle of a
    // change, so reading its boards waits for the event loop.
    EXPECT_EQ(list->count(), 0);
    QApplication::processEvents();
    ASSERT_EQ(list->count(), 1);
    list->setCurrentRow(0);
    EXPECT_EQ(preview.PropertyValue(0), "Shelf");

    // On the heap, so that the test can destroy it while the preview still shows it.
    auto element = std::make_unique<TElement>();
    element->Initialize(0, 0, 0, 720, 600, 560, 18);
    Tdaska* board = Tdaska::CreateDaska(element.get(), 0, 0, 0, 720, 560, 18);
    board->SetTipDaske(0);
    AddHole(*board, 0, 50, 37, 8);
    preview.SetElement(element.get());
    ASSERT_EQ(list->count(), 1);
    list->setCurrentRow(0);
    element.reset();
    // The pointer is dropped during the destruction itself, while closing the window waits until
    // events are processed.
    EXPECT_EQ(preview.Element(), nullptr);
    EXPECT_EQ(preview.PropertyValue(0), "");
    QApplication::processEvents();
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(PreviewFixture, TurnButtonsClearEachOther)
{
    TCnCPreview preview;
    preview.SetElement(&cabinet);
    preview.show();
    auto* rotate = Child<QAction>(preview, "acRotate");
    auto* rotate180 = Child<QAction>(preview, "acRotate180");
    EXPECT_FALSE(rotate->isEnabled()); // no selection yet
    // Selects a board from outside by message, with its pointer as the last argument; the buttons
    // become usable just as after a choice in the list.
    MessageBus().SendMessage(preview.Wnd(), TCnCPreview::SelectBoardMessage, 0, reinterpret_cast<intptr_t>(side));
    ASSERT_EQ(preview.SelectedIndex(), 0);
    ASSERT_TRUE(rotate->isEnabled());
    // The order 180, 90, 180 checks the clearing in both directions, on the board's set-up as well
    // as on the buttons.
    rotate180->trigger();
    EXPECT_TRUE(side->CncSetupDaske().Rotirana180);
    rotate->trigger();
    EXPECT_TRUE(side->CncSetupDaske().Rotirana);
    EXPECT_FALSE(side->CncSetupDaske().Rotirana180);
    EXPECT_TRUE(rotate->isChecked());
    EXPECT_FALSE(rotate180->isChecked());
    rotate180->trigger();
    EXPECT_FALSE(side->CncSetupDaske().Rotirana);
    EXPECT_TRUE(side->CncSetupDaske().Rotirana180);
}

TEST_F(PreviewFixture, SmallPictureControlShowsNothingAndRefreshKeepsSelection)
{
    TCnCPreview preview;
    preview.SetElement(&cabinet);
    preview.show();
    auto* panel = Child<QWidget>(preview, "Panel4");
    auto* image = Child<QLabel>(preview, "Image1");
    // A fixed size keeps the layout from stretching the panel again. At 19 pixels high there is no
    // room for a picture, although a board gets selected.
    panel->setFixedSize(300, 19);
    QApplication::processEvents();
    Child<QListWidget>(preview, "ListView1")->setCurrentRow(0);
    EXPECT_TRUE(image->pixmap().isNull());
    // Growing the panel alone must bring the picture back, since the selection does not change
    // here.
    panel->setFixedSize(300, 200);
    QApplication::processEvents();
    EXPECT_FALSE(image->pixmap().isNull());
    // The refresh has to find the selected board again and redraw it, not just leave row 0 marked.
    MessageBus().SendMessage(preview.Wnd(), TCnCPreview::RefreshMessage, 0, 0);
    EXPECT_EQ(preview.SelectedIndex(), 0);
    EXPECT_FALSE(image->pixmap().isNull());
}

// The large picture goes with the selection: a refresh that drops the selected board
// from the list, or another element, leaves no picture of a board no longer listed.
TEST_F(PreviewFixture, LargePictureGoesWhenTheSelectionGoes)
{
    // Declared outside the loop, so it outlives the previews that are switched to it.
    TElement other;
    other.Initialize(0, 0, 0, 720, 600, 560, 18);
    Tdaska* board = Tdaska::CreateDaska(&other, 0, 0, 0, 720, 560, 18);
    board->SetTipDaske(0);
    AddHole(*board, 0, 50, 37, 8);
    const std::vector<std::pair<const char*, std::function<void(TCnCPreview&)>>> cases = {
        {"the shelf no longer machined",
         [&](TCnCPreview& preview) {
             // The holes stay on the shelf; the changed type alone takes it off the list.
             shelf->SetTipDaske(5);
             MessageBus().SendMessage(preview.Wnd(), TCnCPreview::RefreshMessage, 0, 0);
         }},
        {"another element", [&](TCnCPreview& preview) { preview.SetElement(&other); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        // Undoes the type set by the first case, so that row 1 is the shelf again.
        shelf->SetTipDaske(3);
        TCnCPreview preview;
        preview.SetElement(&cabinet);
        preview.resize(900, 600);
        preview.show();
        QApplication::processEvents();
        auto* image = Child<QLabel>(preview, "Image1");
        Child<QListWidget>(preview, "ListView1")->setCurrentRow(1);
        // Without a picture at this point the checks after the change would prove nothing.
        ASSERT_FALSE(image->pixmap().isNull());
        change(preview);
        EXPECT_EQ(preview.SelectedIndex(), -1);
        EXPECT_EQ(preview.PropertyValue(0), "");
        EXPECT_TRUE(image->pixmap().isNull());
        // The case's name becomes part of the file name, with underscores for spaces:
        // cncpreview_another_element.png.
        SaveScreenshot(preview, "cncpreview_" + QString(name).replace(' ', '_') + ".png");
    }
}

TEST(CncPictureFiles, SvgAndPngReadByOutsidePrograms)
{
    TMetafile picture(120, 80);
    TMetafileCanvas canvas(picture);
    canvas.Brush.Color = PicRGB(59, 184, 120);
    canvas.Rectangle(10, 10, 60, 40);
    canvas.Ellipse(70, 20, 90, 40);
    // Runs from the first to the last pixel of the 120 by 80 picture, corner to corner.
    canvas.Polyline({{0, 0}, {119, 79}});
    canvas.TextOut(5, 60, "0");
    testing::TempFolder folder;
    // The same call writes both files, and the extension picks the format.
    const std::string svg = (folder.path() / "part.svg").string(), png = (folder.path() / "part.png").string();
    ASSERT_TRUE(SaveMetafile(picture, QString::fromStdString(svg)));
    ASSERT_TRUE(SaveMetafile(picture, QString::fromStdString(png)));
    // xmllint returns 0 only for well-formed XML, and --noout keeps it from printing the document.
    // This and the file command below must be installed where the test runs.
    EXPECT_EQ(std::system(("xmllint --noout " + svg).c_str()), 0);
    // With -b the path is left out of the answer, so the search below sees only the description
    // with its type and size.
    FILE* pipe = popen(("file -b " + png).c_str(), "r");
    ASSERT_TRUE(pipe);
    char line[256] = {};
    ASSERT_TRUE(fgets(line, sizeof line, pipe));
    pclose(pipe);
    EXPECT_NE(std::string(line).find("PNG image data, 120 x 80"), std::string::npos) << line;
}

} // namespace
} // namespace kastro
