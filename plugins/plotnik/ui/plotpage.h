#pragma once
// The on-screen page: 3 view pixels to the millimetre, so that a box's bounds equal its
// object's coordinates; it shows the margins and the page frame and holds the boxes.
#include "plugins/plotnik/pagedata.h"

#include <QWidget>
#include <functional>

namespace kastro {

class TNewPrintObject;
class TpageEditor;
class TRectBox;

// Margins narrower than the printer's unprintable edges widen to them; nothing without
// a printer. The definition's orientation goes to an idle printer first.
void FitMarginsToPrinter(TPagedef& pagedef, TNewPrintObject& print);

class TplotPage : public QWidget {
    Q_OBJECT
public:
    explicit TplotPage(QWidget* owner);

    const TPagedef& Pagedef() const { return FPagedef; }
    // Passed on to the page shown.
    void SetPagedef(const TPagedef& Value);
    const TCoordinates& Koord() const { return FKoord; }
    void SetKoord(const TCoordinates& Value);
    TNewPrintObject* PrintObject() const { return FPrintObject; }
    void SetPrintObject(TNewPrintObject* Value);
    TpageData* Page() const { return FPage; }
    void SetPage(TpageData* Value);
    TpageEditor* PageEditor() const { return FPageEditor; }
    void SetPageEditor(TpageEditor* Value) { FPageEditor = Value; }
    bool Snap() const { return FSnap; }
    void SetSnap(bool Value) { FSnap = Value; }
    double Fscale() const { return 3.0; }

    void UpdateSize();
    QRect GetMarginRect() const;
    void SelfAllignToCenter();
    void AlignBoxes();

    std::function<void(TplotPage&)> OnAfterPaint;
    std::function<void(QKeyEvent*)> OnKeyDown;
    // The editor's mouse-down handling, given to every box too.
    std::function<void(TRectBox*, QMouseEvent*)> OnPageMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    void DrawMargins(QPainter& canvas) const;
    TPagedef FPagedef;
    TCoordinates FKoord;
    TNewPrintObject* FPrintObject = nullptr;
    TpageData* FPage = nullptr;
    TpageEditor* FPageEditor = nullptr;
    bool FSnap = true;
};

} // namespace kastro
