#pragma once
// The small painted buttons of desktop alerts: arrows, close, maximise, minimise,
// drop-down, chevron, restore, or a picture.

#include "shell/ui/graphicbutton.h"

#include <QList>
#include <QPixmap>

namespace kastro {

enum TDesktopAlertButtonType {
    abtArrowLeft, abtArrowRight, abtClose, abtMaximize, abtMinimize,
    abtDropDown, abtDropDownChevron, abtRestore, abtImage,
};

class TDesktopAlertButton : public TMyCustomGraphicButton {
    Q_OBJECT
public:
    explicit TDesktopAlertButton(QWidget* parent = nullptr);

    TDesktopAlertButtonType ToolType() const { return type_; }
    void SetToolType(TDesktopAlertButtonType type);
    // The pictures of abtImage, one of which the button shows.
    void SetImages(const QList<QPixmap>& images);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);

protected:
    void PaintFace(QPainter& canvas) override;

private:
    void PaintImage(QPainter& canvas);

    TDesktopAlertButtonType type_ = abtClose;
    QList<QPixmap> images_;
    int imageIndex_ = -1;
};

} // namespace kastro
