/*
 * Checks the geometry behind a resizable frame, then the frame widget itself, then the thumbnail
 * grid. The geometry tests call free functions with plain numbers and need no window. The widget
 * tests build a shown, active view with one page, put a box over a page object and drive it
 * through ApplyBounds, synthetic mouse events or SnapRect. A change must show up both in the box
 * and in the object it frames, so several tests read both. Hovering comes before ApplyBounds or
 * SnapRect wherever the drag kind matters, because the last hover decides which handle counts.
 */
#include "plugins/plotnik/ui/picdrawgrid.h"
#include "plugins/plotnik/ui/rectbox.h"

#include "plugins/plotnik/pagedata.h"
#include "plugins/plotnik/printablepic.h"
#include "plugins/plotnik/sastavnica.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// The left band answers for itself: at (2, 15) it lies between two handles and gives dbNone,
// without falling through to dbDrag. The top strip does fall through, so (27, 2), on the open end
// of the middle column, gives dbDrag. At (0, 2) the left band is open too, hence dbDrag. The
// middle column has no handle at half height, so (30, 30) gives dbNone.
TEST(RectBoxGeometry, HandlesAreOpenBandsTestedLeftThenRightThenMiddle)
{
    struct Case {
        int x, y;
        TDragBox expected;
    };
    // A box 60 by 60 with handles of 5: the middle column is (27, 32), open at both ends.
    const Case cases[] = {
        {2, 2, TDragBox::dbTopLeft},     {2, 30, TDragBox::dbMidLeft},    {2, 57, TDragBox::dbBottomLeft},
        {57, 2, TDragBox::dbTopRight},   {57, 30, TDragBox::dbMidRight},  {57, 57, TDragBox::dbBottomRight},
        {28, 2, TDragBox::dbTopMid},     {31, 57, TDragBox::dbBottomMid}, {27, 2, TDragBox::dbDrag},
        {30, 30, TDragBox::dbNone},      {2, 15, TDragBox::dbNone},       {0, 2, TDragBox::dbDrag},
        {15, 15, TDragBox::dbDrag},      {70, 10, TDragBox::dbNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RectBoxHit(60, 60, 5, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(RectBoxGeometry, AlignmentLimitsWhichHandlesResize)
{
    const QRect box(10, 10, 50, 50);
    QRect out;
    // An object aligned to the top can change only its height: the top and side handles and moving
    // are refused, and the bottom handle is left.
    EXPECT_FALSE(RectBoxDragRect(TDragBox::dbTopMid, alTop, box, 20, 0, 20, 0, out));
    EXPECT_FALSE(RectBoxDragRect(TDragBox::dbMidLeft, alTop, box, 0, 20, 0, 20, out));
    EXPECT_FALSE(RectBoxDragRect(TDragBox::dbMidRight, alTop, box, 70, 20, 0, 20, out));
    EXPECT_FALSE(RectBoxDragRect(TDragBox::dbDrag, alTop, box, 5, 5, 0, 0, out));
    // The pointer's y of 80 becomes the new height, while left, top and width stay.
    ASSERT_TRUE(RectBoxDragRect(TDragBox::dbBottomMid, alTop, box, 20, 80, 20, 50, out));
    EXPECT_EQ(out, QRect(10, 10, 50, 80));
    // Moving adds the pointer's way since the press: 25 - 20 = 5 and 30 - 20 = 10, so (10, 10)
    // becomes (15, 20) at the same size.
    ASSERT_TRUE(RectBoxDragRect(TDragBox::dbDrag, alNone, box, 25, 30, 20, 20, out));
    EXPECT_EQ(out, QRect(15, 20, 50, 50));
}

TEST(RectBoxGeometry, ThumbnailInsetsAndRowHeights)
{
    // The picture takes 50 * 122 / 100 = 61 of the column, and half of the remaining 61 is the
    // inset.
    EXPECT_EQ(ThumbnailInset(50, 100, 122), 30); // 30.5 to even
    EXPECT_EQ(ThumbnailInset(100, 100, 122), 0);
    EXPECT_EQ(ThumbnailInset(0, 100, 122), 0);
    // Column 122, border 10, font height -11 (band 21): a picture 100 by 50 at full width.
    EXPECT_EQ(ThumbnailRowHeight(100, 50, 100, 122, 10, -11), 61 + 21 - 10);
    // An empty picture has no proportion to scale by, so the column's width stands in for its
    // height.
    EXPECT_EQ(ThumbnailRowHeight(0, 0, 100, 122, 10, -11), 122 + 21 - 20);
    // Scaled, this picture is about 1 high, and 1 + 21 - 10 would leave 12. The row stays at 22,
    // so the text band still fits.
    EXPECT_EQ(ThumbnailRowHeight(100, 1, 100, 122, 10, -11), 22);
}

// Supplies what a box needs to work: a parent of 800 by 800 that is shown and active, since a
// child gets keyboard focus only in the active window, and a page with its paper set.
struct RectBoxView {
    RectBoxView()
    {
        view.resize(800, 800);
        view.show();
        view.activateWindow();
        QApplication::setActiveWindow(&view);
        page.SetPagedef([] {
            TPagedef def;
            def.Papir = {0, 297, 210, {}};
            return def;
        }());
    }
    // The view is the box's parent and deletes it, so callers keep only the reference. The object
    // stays with its page.
    TRectBox& Box(TplotPrintableObject& object)
    {
        auto* box = new TRectBox(&view);
        box->SetPrintableObject(&object);
        box->show();
        return *box;
    }
    QWidget view;
    TPageSList document;
    // Initialized from document, so it has to stay declared after it.
    TpageData& page = document.NewPage(-1);
};

TEST(RectBox, BoundsRefuseTinySizesClampAndFollowTheObject)
{
    RectBoxView fixture;
    Ttext& text = fixture.page.NewText();
    text.SetCoordinates({100, 100, 60, 60, 0, 0, 0, 0});
    TRectBox& box = fixture.Box(text);
    // A width of 14 is refused as a whole and 60 stays; 15 is the smallest width taken here.
    box.ApplyBounds(100, 100, 14, 60);
    EXPECT_EQ(box.width(), 60);
    box.ApplyBounds(100, 100, 15, 60);
    EXPECT_EQ(box.width(), 15);
    EXPECT_EQ(text.Width(), 15);
    // The left edge of -20 is clamped to 0. Since 790 + 40 = 830 passes the view's 800, the top
    // remains at 100, while the requested width of 30 and height of 40 are taken.
    box.ApplyBounds(-20, 790, 30, 40); // past the parent's bottom: top and height stay
    EXPECT_EQ(box.geometry(), QRect(0, 100, 30, 40));
    EXPECT_EQ(text.XTop(), 0);

    // An even size goes up to the next odd one, 6 to 7. Sizes of 1 and 51 are out of range and
    // leave the 7 as it was.
    box.SetBoxSize(6);
    EXPECT_EQ(box.BoxSize(), 7);
    box.SetBoxSize(1);
    box.SetBoxSize(51);
    EXPECT_EQ(box.BoxSize(), 7);
}

TEST(RectBox, ProportionalPictureKeepsItsOwnProportionOnEdgeHandles)
{
    RectBoxView fixture;
    TPrintablePic& pic = fixture.page.NewPic();
    // The image is 2 to 1, the proportion the height must follow below: 300 wide gives 150.
    QImage own(400, 200, QImage::Format_RGB32);
    own.fill(Qt::blue);
    static_cast<TAPic*>(pic.Picture())->SetPicture(own);
    pic.SetPropResize(true);
    pic.SetCoordinates({10, 10, 200, 100, 0, 0, 0, 0});
    TRectBox& box = fixture.Box(pic);
    box.setFocus();
    ASSERT_TRUE(box.hasFocus());
    // Right middle handle dragged to 300 wide: the height follows.
    QRect wanted;
    ASSERT_TRUE(RectBoxDragRect(TDragBox::dbMidRight, alNone, box.geometry(), 300, 50, 199, 50, wanted));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(198, 50), QPointF(208, 60), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
    // A move with no button held picks the handle under the pointer; x 198 of 200 at half height
    // is the right middle one. ApplyBounds then acts on that kind.
    QMouseEvent hover(QEvent::MouseMove, QPointF(198, 50), QPointF(208, 60), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&box, &hover);
    ASSERT_EQ(box.DragKind(), TDragBox::dbMidRight);
    box.ApplyBounds(wanted.left(), wanted.top(), wanted.width(), wanted.height());
    EXPECT_EQ(box.size(), QSize(300, 150));
    EXPECT_EQ(pic.Height(), 150);

    // The corner keeps the free rectangle.
    QMouseEvent corner(QEvent::MouseMove, QPointF(298, 148), QPointF(308, 158), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(&box, &corner);
    ASSERT_EQ(box.DragKind(), TDragBox::dbBottomRight);
    // At 2 to 1 a width of 400 would ask for a height of 200; the corner handle leaves 150 alone.
    box.ApplyBounds(10, 10, 400, 150);
    EXPECT_EQ(box.size(), QSize(400, 150));
}

TEST(RectBox, TableKeepsItsHeightAndMovesSnapToSiblings)
{
    RectBoxView fixture;
    auto table = std::make_unique<Tsastavnica>(&fixture.page);
    // Taken before the move below empties the pointer; the page owns the table afterwards, so the
    // reference stays valid.
    Tsastavnica& sast = *table;
    fixture.page.Add(std::move(table));
    sast.SetCoordinates({300, 300, 150, 0, 0, 0, 0, 0});
    sast.NewRed(-1);
    sast.SetHeight(0); // the rows decide: 41
    TRectBox& tableBox = fixture.Box(sast);
    const int height = tableBox.height();
    // The 200 asked for is dropped, because a table's height comes from its rows.
    tableBox.ApplyBounds(300, 300, 150, 200);
    EXPECT_EQ(tableBox.height(), height);
    EXPECT_EQ(sast.Height(), height);

    Ttext& text = fixture.page.NewText();
    text.SetCoordinates({100, 100, 50, 50, 0, 0, 0, 0});
    TRectBox& moving = fixture.Box(text);
    moving.setFocus();
    ASSERT_TRUE(moving.hasFocus());
    QMouseEvent hover(QEvent::MouseMove, QPointF(20, 20), QPointF(120, 120), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    // The hover sets the drag kind to dbDrag first, so that SnapRect treats the rectangle as
    // moved, not resized.
    QApplication::sendEvent(&moving, &hover);
    ASSERT_EQ(moving.DragKind(), TDragBox::dbDrag);
    // Left edge 3 past the table's right edge (450): the edges meet.
    EXPECT_EQ(moving.SnapRect(QRect(453, 600, 50, 50)).left(), 450);
    // The box at top 600 is well below the table and still snapped, so the two need not overlap
    // vertically. With snapping off the same rectangle comes back unchanged.
    moving.SetSnap(false);
    EXPECT_EQ(moving.SnapRect(QRect(453, 600, 50, 50)).left(), 453);
}

TEST(PicDrawGrid, ThumbnailsGetRowsAndShadows)
{
    TPicDrawGrid grid(nullptr);
    grid.resize(140, 400);
    grid.show();
    std::vector<QPicture> pics(2);
    pics[0].setBoundingRect(QRect(0, 0, 100, 141));
    pics[1].setBoundingRect(QRect(0, 0, 141, 100));
    grid.SetPicList(&pics);
    EXPECT_EQ(grid.rowCount(), 2);
    // The widest picture sets the scale for the column. At a common scale the upright picture, 141
    // high, needs a taller row than the one 100 high.
    EXPECT_EQ(grid.MaxW(), 141);
    EXPECT_GT(grid.rowHeight(0), grid.rowHeight(1));
    grid.SetPicBorder(1000);
    EXPECT_EQ(grid.PicBorder(), 2);
    // The grid was given the address of a vector that dies before it does. A null list detaches it
    // and takes the rows away.
    grid.SetPicList(nullptr);
    EXPECT_EQ(grid.rowCount(), 0);
}

} // namespace
} // namespace kastro
