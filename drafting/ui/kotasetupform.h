#pragma once
// The dimension style set-up: colour, line width, end symbol and size, what a
// dimension shows and its extra text, with the text set-up above. It edits one
// dimension, or the default style, which is kept in DefKotaText.dat when the
// window closes.

#include "drafting/sketch/dimensions.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace kastro {

class TGLTextSetupEditForm;
class TIntegerEdit;

class TKotaSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit TKotaSetupForm(QWidget* parent = nullptr);

    // Shows the set-up of aKota, or of the default style for none, modally.
    static void EditKotaSetup(TBaseKota* aKota, std::function<void()> callback, QWidget* parent = nullptr);

    TBaseKota* Kota() const { return fKota; }
    void SetKota(TBaseKota* aKota);
    const TdefaultKotaRec& DefaultKotaRecord() const { return fdefaultKotaRec; }
    // Edits a copy of the default style.
    void SetDefaultKotaRec(const TdefaultKotaRec& value);
    TGLTextSetupEditForm* TextSetupEditForm() const { return fTextSetupEditForm; }
    // Fired after every change.
    std::function<void()> OnChange;

    void UpdateSetupControls();
    // The colour picked in the colour dialog (alpha 1).
    void SetKotaColor(const QColor& color);

    // An edited default style becomes the program's and is written to the system folder.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakeKotaPanel();
    void LineWidthEdited(int index);
    void EndTypeEdited(int tag);
    void EndScaleEdited();
    void ShowingEdited();
    void ExtraTextEdited();
    void Changed();

    TBaseKota* fKota = nullptr;
    TdefaultKotaRec fdefaultKotaRec;
    TGLTextSetupEditForm* fTextSetupEditForm;
    bool fUpdating = false;

    QFrame* shpColor;
    QComboBox* cbLineTh;
    QToolButton* endButtons[3];  // by end type
    TIntegerEdit* ediEndScale;
    QCheckBox* cbShowValue;
    QCheckBox* cbShowText;
    QCheckBox* cbPomocneLinije;
    QLabel* lbDodatniText;
    QLineEdit* edDodatniText;
};

} // namespace kastro
