#pragma once
// The CNC preview of one element: a thumbnail per board that carries machining as it
// lies on the table of the chosen machine writer, the selected board large, its
// properties, and two buttons that turn the board on the table through its own CNC
// set-up. Message 4024 refreshes it; 4025 selects the board its second parameter
// names. It follows the project: a board freed under it (an editor's cancel puts
// copies in place of the boards) refreshes it, its element freed closes it, and an
// element editor closing refreshes it.

#include "cnc/cncimagecreator.h"
#include "foundation/observer.h"

#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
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

class TCnCPreview : public QWidget, private IObserver {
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
    void ObservbleNotify(const void* sender, TobserverData& aData, Toperatoins aOperation) override;
    // The creator has dropped freed boards: nothing of them stays on show.
    void BoardsFreed();
    // The selected board, none without a selection.
    Tdaska* SelectedBoard() const;
    // Icons and captions of the thumbnails in cells of one size, so neither overlaps.
    void LayOutThumbnails();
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
    QPushButton* btnClose;
    QTimer* refreshLater_;
    std::unique_ptr<TBusReceiver> receiver_;
};

// The open preview window, none while none is open.
TCnCPreview* CncPreview();
// Opens the preview (or brings the open one forward) on the element; the element
// editor and the main window call it.
TCnCPreview* ShowCncPreview(TElement* element, QWidget* parent = nullptr);

} // namespace kastro
