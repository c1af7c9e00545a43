/*
 * Keeps the fold state and the header's look in plain fields and leaves the work to Qt's event
 * handlers. SetOtvoren and SetH change the height through ResizeKeepingParent, and resizeEvent
 * follows size changes made elsewhere. The header is painted by the panel and is no child widget,
 * so clicks are tested against HeaderRect.
 */
#pragma once
// A panel with a clickable header that folds it to the header and opens it again,
// growing and shrinking its parent by the same amount.

#include <QColor>
#include <QWidget>

namespace kastro {

class TTipkaPanel : public QWidget {
    Q_OBJECT
public:
    enum THeaderStyle { hsGradient, hsFlat };
    // Bit flags, joined in FEdgeBorders: ebTop | ebBottom is 10 and draws the two horizontal edges
    // alone.
    enum EdgeBorder { ebLeft = 1, ebTop = 2, ebRight = 4, ebBottom = 8 };
    enum EdgeKind { ekNone, ekRaised, ekLowered };

    explicit TTipkaPanel(QWidget* parent = nullptr);

    // The open height, also while the panel is folded; height() gives the current one.
    int H() const { return FH; }
    void SetH(int height);
    bool Otvoren() const { return Fotvoren; }
    void SetOtvoren(bool open);
    bool ParentResize() const { return FparentResize; }
    // Counts from the next resize on; earlier ones are not made up for in the parent.
    void SetParentResize(bool on) { FparentResize = on; }
    int ButtonHeight() const { return FbuttonHeight; }
    void SetButtonHeight(int height);
    QString Caption() const { return aCaption; }
    void SetCaption(const QString& caption);
    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment alignment);
    THeaderStyle HeaderStyle() const { return FHeaderStyle; }
    void SetHeaderStyle(THeaderStyle style);
    QColor HeaderColor() const { return fHeaderColor; }
    void SetHeaderColor(const QColor& color);
    QColor Gradientend() const { return fGradientend; }
    void SetGradientend(const QColor& color);
    bool GradientBorder() const { return FgradientBorder; }
    void SetGradientBorder(bool on);
    int EdgeBorders() const { return FEdgeBorders; }
    void SetEdgeBorders(int borders);
    EdgeKind EdgeInner() const { return FEdgeInner; }
    void SetEdgeInner(EdgeKind kind);
    EdgeKind EdgeOuter() const { return FEdgeOuter; }
    void SetEdgeOuter(EdgeKind kind);

    QRect HeaderRect() const { return QRect(0, 0, width(), FbuttonHeight); }

signals:
    // The sender is the panel itself, and State is true when it is open.
    void OnStateChange(QObject* sender, bool State);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ResizeKeepingParent(int height);
    void PaintHeader(QPainter& canvas);
    void PaintEdges(QPainter& canvas, QRect& rect) const;

    int FH = 0;
    bool Fotvoren = true;
    // True when an outside resize should move the parent too; off until the first SetOtvoren and
    // during the panel's own resizes.
    bool fchg = false;
    bool FparentResize = true;
    THeaderStyle FHeaderStyle = hsFlat;
    // The whole fill of a flat header and the first colour of a gradient one.
    QColor fHeaderColor{0xF2F2F2};
    QColor fGradientend{0xD2D2D2};
    bool FgradientBorder = false;
    // The edge fields matter for hsFlat alone, fGradientend and FgradientBorder for hsGradient
    // alone.
    int FEdgeBorders = ebTop | ebBottom;
    EdgeKind FEdgeInner = ekRaised;
    EdgeKind FEdgeOuter = ekLowered;
    int FbuttonHeight = 20;
    QString aCaption;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
};

} // namespace kastro
