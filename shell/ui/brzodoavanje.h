#pragma once
// The quick element insert: height, width and depth and a kind (corner carcass,
// plain carcass or a ready-made element of System/PreDefElm); the carcass hangs on
// an upper wall row and stands elsewhere. Shown sizes come from the program defaults
// of that carcass kind, and confirmed sizes go back into them.

#include "shell/quicksizes.h"

#include <QDialog>

#include <array>
#include <memory>

class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kastro {

class TElement;
class TIntegerEdit;

class TBrzoDoavanje : public QDialog {
    Q_OBJECT
public:
    explicit TBrzoDoavanje(QWidget* parent = nullptr);

    // Shows the window modally; the new element, or nullptr when cancelled or when
    // nothing could be built.
    std::unique_ptr<TElement> BrziElement();

    TQuickChoice Choice() const;
    void SetChoice(TQuickChoice choice);
    int TopKind() const;
    TQuickSizes Sizes() const;

    int Index = 0; // list position of the last ready-made element built

    QGroupBox* RadioGroup1;
    std::array<QRadioButton*, 3> KindButtons; // "&Kutni", "&Zidni", "&Gotovi"
    QGroupBox* RadioGroup2;
    std::array<QRadioButton*, 2> TopButtons;  // "&Puni strop", "&Ojačanje"
    TIntegerEdit* edVisina;
    TIntegerEdit* edSirina;
    TIntegerEdit* edDubina;
    QListWidget* ListBox1;
    QPushButton* BitBtn1; // "Prihvati"
    QPushButton* BitBtn2; // "Početne postavke"
    QPushButton* BitBtn3; // "Odustani"

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RadioGroup1Click(TQuickChoice clicked);
    void ShowQuickSizes();
    void ShowReadyList();
    void BitBtn2Click();
    std::unique_ptr<TElement> BuildQuickElement();
};

} // namespace kastro
