#pragma once
// The CNC preview of one element: a thumbnail per board that carries machining as it
// lies on the table of the chosen machine writer, the selected board large, its
// properties, and two buttons that turn the board on the table through its own CNC
// set-up. Message 4024 refreshes it; 4025 selects the board its second parameter
// names.

#include "cnc/cncimagecreator.h"

#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QTreeWidget;

namespace kastro {

class TBusReceiver;
class TElement;

// The thumbnails, all of one size.
class TThumbnailList : public QObject {
public:
    explicit TThumbnailList(QObject* parent) : QObject(parent) {}
    int Width = 128, Height = 128;
    std::vector<QPixmap> Images;
};

class TCnCPreview : public QWidget {
public:
    static constexpr unsigned RefreshMessage = 4024;
    static constexpr unsigned SelectBoardMessage = 4025;

    explicit TCnCPreview(QWidget* parent = nullptr);
    ~TCnCPreview() override;

    TElement* Element() const { return fcreator.Element(); }
    void SetElement(TElement* value);
    int SelectedIndex() const { return selectedIndex_; }
    // The window's handle on the message bus.
    unsigned Wnd() const;

    // The translated texts of the property rows (name, height, width, thickness and
    // the two programs) and the selected board's values.
    QString PropertyName(int row) const;
    QString PropertyValue(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildThumbnails();
    void BuildBoardList();
    void ShowSelected();
    void SelectIndex(int index);
    void Refresh();
    void SetImageSize(int size);
    void Rotate(bool by180);
    void UpdateActions();
    void FillProperties();
    QPixmap Thumbnail(const TMetafile* picture) const;

    TCncImageCreator fcreator;
    int selectedIndex_ = -1;
    QStringList propertyNames_;
    QTreeWidget* VTS;
    QListWidget* ListView1;
    TThumbnailList* ImageList1;
    QComboBox* ComboBox1;
    QWidget* Panel4;
    QLabel* Image1;
    QAction *acRefresh, *acImageSize96, *acImageSize128, *acImageSize256, *acRotate, *acRotate180;
    std::unique_ptr<TBusReceiver> receiver_;
};

// The open preview window, none while none is open.
TCnCPreview* CncPreview();
// Opens the preview (or brings the open one forward) on the element; the element
// editor and the main window call it.
TCnCPreview* ShowCncPreview(TElement* element, QWidget* parent = nullptr);

} // namespace kastro
