#pragma once
// The graphics set-up "Postavke grafike": antialiasing, vertical synchronisation and
// (hidden) depth bits of a view's OpenGL context on the property grid. A change goes
// into the view's context buffer at once, becomes the default for new contexts and is
// written into the settings. One window at a time, kept program-wide.

#include <QWidget>

class QPushButton;

namespace kastro {

class TCVirtualPropertyTree;
class TContextBuffer;
class TPropertyDataBase;

class TGraphicSetupForm : public QWidget {
public:
    explicit TGraphicSetupForm(QWidget* parent = nullptr);
    ~TGraphicSetupForm() override;

    // Fills the grid from the buffer; without one the grid has no rows.
    void SetContextBuffer(TContextBuffer* value);
    // Lets go of the buffer and closes when its owner goes, which takes the buffer
    // with it; an earlier owner is no longer followed.
    void CloseWith(QObject* owner);
    TContextBuffer* ContextBuffer() const { return fCtxBuffer; }
    // 0 shows the bottom panel with "OK"; anything else hides it.
    void SetShowOptions(int value);
    int PropCount() const { return FpropCount; }

    TCVirtualPropertyTree* VTS;
    QWidget* BottomPanel;
    QPushButton* btnOK;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CheckChanged(TPropertyDataBase& row);
    void ListChanged(TPropertyDataBase& row);

    TContextBuffer* fCtxBuffer = nullptr;
    QMetaObject::Connection ownerGone_;
    int FpropCount = 0;
    int fShowOptions = 0;
};

// The program's graphics set-up window, or none.
TGraphicSetupForm*& GraphicSetupForm();
// "Postavke grafike": the window (made on first use) on the buffer, shown without
// waiting, until the owner of the buffer goes; nothing without a buffer.
void ShowGraphicSetup(TContextBuffer* buffer, QObject* owner);

} // namespace kastro
