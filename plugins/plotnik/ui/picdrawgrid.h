#pragma once
// The one-column grid on the left of the editor window: one thumbnail per page with a
// shadow and the page number below it.
#include <QPicture>
#include <QTableWidget>
#include <vector>

namespace kastro {

class TPicDrawGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TPicDrawGrid(QWidget* owner);

    const std::vector<QPicture>* PicList() const { return FPicList; }
    // Not owned; the rows follow the list.
    void SetPicList(const std::vector<QPicture>* Value);
    int PicBorder() const { return FPicBorder; }
    // Only values below half the client width less 4.
    void SetPicBorder(int Value);
    int Okvir() const { return FOkvir; }
    void SetOkvir(int Value);
    QColor BojaOkvira() const { return FBojaOkvira; }
    void SetBojaOkvira(const QColor& Value);
    int StartPagenum() const { return FStartPagenum; }
    void SetStartPagenum(int Value);
    bool ShowPageNum() const { return FShowPageNum; }
    void SetShowPageNum(bool Value);
    int MaxW() const { return FMaxW; }

    // Recomputes MaxW and the row heights; call after the pictures change.
    void UpdateRowHeights();
    void DrawPageCell(QPainter& canvas, int row, const QRect& cell, bool selected) const;
    // The height of the number band below each thumbnail.
    int NumberBand() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    const std::vector<QPicture>* FPicList = nullptr;
    int FPicBorder = 2;
    int FOkvir = 2;
    QColor FBojaOkvira = Qt::black;
    int FStartPagenum = 1;
    bool FShowPageNum = true;
    int FMaxW = 0;
};

} // namespace kastro
