#pragma once
// The text set-up: font, size, style, alignment, layout and vertical offset of one
// plane text or of the defaults new texts start from, and the text's frame.

#include "drafting/sketch/planetext.h"

#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QPushButton;

namespace kastro {

class TIntegerEdit;

class TGLTextSetupEditForm : public QWidget {
    Q_OBJECT
public:
    explicit TGLTextSetupEditForm(QWidget* parent = nullptr);
    // Without an edited text the window's settings become the program-wide defaults.
    ~TGLTextSetupEditForm() override;

    TCText* CText() const { return fCText; }
    // A text: its settings are edited in place. None: the program-wide defaults.
    void SetCText(TCText* value);
    const TdefaultTextInfo& LocalDefaultTextInfo() const { return fInfo; }
    // Edits these settings instead of a text.
    void SetLocalDefaultTextInfo(const TdefaultTextInfo& value);
    const TTextBorderInfo& LocalTextBorder() const { return fBorder; }
    void SetLocalTextBorder(const TTextBorderInfo& value);
    // Fired after every edit.
    std::function<void()> OnChange;

    // Fills the controls from the edited settings.
    void UpdateForm();
    // The edited settings become the program-wide defaults.
    void StoreAsDefaults() const;
    // The frame colour picked in the colour dialog (alpha 1).
    void SetBorderColor(const QColor& color);

private:
    QWidget* MakeTextPage();
    QWidget* MakeBorderPage();
    QAction* MakeAction(const char* name, const char* hint, int tag, const QString& picture);
    void FontEdited();
    void PlacementEdited();
    void BorderEdited();
    void Changed();

    TCText* fCText = nullptr;
    TdefaultTextInfo fInfo;
    TTextBorderInfo fBorder;
    bool fUpdating = false;

    QComboBox* cbFonts;
    QComboBox* cbSize;
    QAction* acBold;
    QAction* acItalic;
    QAction* alignActions[3];   // by alignment
    QAction* layoutActions[3];  // by layout
    TIntegerEdit* ediYoffset;
    QCheckBox* cbBoderVisible;
    QWidget* pnlBorder;
    TIntegerEdit* ediBorderOffset;
    QPushButton* BorderColor;
    QComboBox* cbBorderTh;
};

} // namespace kastro
