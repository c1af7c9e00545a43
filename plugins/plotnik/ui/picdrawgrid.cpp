/*
 * Lays out a list of recorded pictures as rows of thumbnails and paints them. Row heights depend
 * on the widest picture, the column width, the border and the font, so a new list, border or
 * viewport size runs the heights again, while colours, shadow and page numbers need just a
 * repaint. A delegate hands each cell to the grid's own drawing method, which uses the widest
 * width that the layout pass left behind.
 */
#include "plugins/plotnik/ui/picdrawgrid.h"

#include "plugins/plotnik/ui/rectboxgeometry.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <cstdlib>

namespace kastro {
namespace {

class PageCellDelegate : public QStyledItemDelegate {
public:
    explicit PageCellDelegate(TPicDrawGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        grid_->DrawPageCell(*painter, index.row(), option.rect, option.state & QStyle::State_Selected);
    }

private:
    // The grid is also the delegate's parent, so Qt deletes the delegate with it.
    TPicDrawGrid* grid_;
};

// The font's height as a negative pixel size, the way the cell rules count it.
int StoredFontHeight(const QFont& font)
{
    // pixelSize() is -1 for a font set in points, so the measured height stands in. A 12 pixel
    // font gives -12.
    return font.pixelSize() > 0 ? -font.pixelSize() : -QFontMetrics(font).height();
}

} // namespace

TPicDrawGrid::TPicDrawGrid(QWidget* owner) : QTableWidget(owner)
{
    setColumnCount(1);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new PageCellDelegate(this));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Dark));
    setPalette(pal);
}

void TPicDrawGrid::SetPicList(const std::vector<QPicture>* Value)
{
    FPicList = Value;
    setRowCount(Value ? static_cast<int>(Value->size()) : 0);
    UpdateRowHeights();
    viewport()->update();
}

void TPicDrawGrid::SetPicBorder(int Value)
{
    // A wider border is dropped and the old one stays. At a viewport width of 100 the limit is 46,
    // and 45 still leaves 100 - 2 * (45 + 4) = 2 pixels for the picture before any inset.
    if (Value >= viewport()->width() / 2 - 4)
        return;
    FPicBorder = Value;
    UpdateRowHeights();
    viewport()->update();
}

void TPicDrawGrid::SetOkvir(int Value)
{
    FOkvir = Value;
    viewport()->update();
}

void TPicDrawGrid::SetBojaOkvira(const QColor& Value)
{
    FBojaOkvira = Value;
    viewport()->update();
}

void TPicDrawGrid::SetStartPagenum(int Value)
{
    FStartPagenum = Value;
    viewport()->update();
}

void TPicDrawGrid::SetShowPageNum(bool Value)
{
    FShowPageNum = Value;
    viewport()->update();
}

int TPicDrawGrid::NumberBand() const
{
    // The stored height is negative, so the subtraction adds: -12 gives 22 pixels.
    return std::abs(10 - StoredFontHeight(font()));
}

void TPicDrawGrid::UpdateRowHeights()
{
    FMaxW = 0;
    if (!FPicList)
        return;
    for (const QPicture& pic : *FPicList)
        FMaxW = std::max(FMaxW, pic.boundingRect().width());
    const int c = columnWidth(0);
    for (int r = 0; r < rowCount() && r < static_cast<int>(FPicList->size()); ++r) {
        const QPicture& pic = (*FPicList)[r];
        setRowHeight(r, ThumbnailRowHeight(pic.boundingRect().width(), pic.boundingRect().height(), FMaxW, c, FPicBorder, StoredFontHeight(font())));
    }
}

void TPicDrawGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    // The column must take the new width first, because the heights are worked out from
    // columnWidth(0).
    setColumnWidth(0, viewport()->width());
    UpdateRowHeights();
}

void TPicDrawGrid::DrawPageCell(QPainter& canvas, int row, const QRect& cell, bool selected) const
{
    const QColor gridColour = palette().color(QPalette::Base);
    canvas.fillRect(cell, gridColour);
    const int band = NumberBand();
    const QPicture* pic = FPicList && row < static_cast<int>(FPicList->size()) ? &(*FPicList)[row] : nullptr;
    if (pic) {
        // QRect::right() is the last pixel inside, so one is added to get the edge.
        const int cellRight = cell.right() + 1;
        const int inset = ThumbnailInset(pic->boundingRect().width(), FMaxW, cellRight);
        QRect picture = cell;
        if (FPicBorder > 0)
            picture.adjust(FPicBorder + inset + 4, 4, -(FPicBorder + inset + 4), -4);
        picture.setBottom(picture.bottom() - band);
        if (FOkvir > 0)
            canvas.fillRect(picture.translated(2, 2), FBojaOkvira);
        canvas.fillRect(picture, Qt::white);
        const QRect own = pic->boundingRect();
        // An empty picture would divide by zero in the scale.
        if (own.width() > 0 && own.height() > 0) {
            // Keeps the scaling away from the selection frame and the page number drawn later.
            canvas.save();
            canvas.translate(picture.topLeft());
            canvas.scale(double(picture.width()) / own.width(), double(picture.height()) / own.height());
            canvas.drawPicture(-own.topLeft(), *pic);
            canvas.restore();
        }
        if (selected) {
            canvas.setPen(Qt::white);
            canvas.setBrush(Qt::NoBrush);
            canvas.drawRect(picture.adjusted(-4, -4, 4, 4));
        }
    }
    if (FShowPageNum) {
        canvas.setPen(palette().color(QPalette::Text));
        canvas.setFont(font());
        canvas.drawText(QRect(cell.left(), cell.bottom() - band + 1, cell.width(), band), Qt::AlignCenter,
                        QString::number(row + FStartPagenum));
    }
}

} // namespace kastro
