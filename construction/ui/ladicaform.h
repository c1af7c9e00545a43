#pragma once
// The drawer wizard ("Pomocnik"): page by page the user sets the drawer's outer
// sizes, its sides, back, bottom and front, with a turning preview of the drawer;
// accepting builds the drawers into the element's opening.

#include "construction/drawerbuilder.h"

#include <QDialog>

#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;

namespace kastro {

class IDrawerPreview;
class TElement;
class TIntegerEdit;

class TLadicaForm : public QDialog {
    Q_OBJECT
public:
    explicit TLadicaForm(QWidget* parent = nullptr);
    ~TLadicaForm() override;

    // Runs the wizard on the element; the last drawer built, or none when cancelled.
    TElement* StartWizard(TElement* e);
    // Prepares the wizard on the element without showing it.
    void Prepare(TElement* e);
    // Shows page k (10 welcome, 3, 5, 1, 2, 4, then 9 the finished drawer).
    void ShowStep(int k);
    int CurrentStep() const { return fStep; }
    // Writes every working value into its edit, except into the edit of the tag
    // the user is typing in: rewriting it would turn "-", "12." or an emptied field
    // into a number under the caret, which the next key then extends.
    void ShowValues(int typingTag = 0);
    // Measures the opening again, recalculates the heights and shows the values.
    void Remeasure();
    // The item of the catalogue chosen in a list of piece items; -1 without a choice.
    static int CatalogueIndexOf(const QComboBox* list);

    TLadicaBuilder& Builder() { return fBuilder; }
    // The page-6 preview drawer, none on the other pages.
    TElement* FinishedPreview() const { return fPreviewLad.get(); }

    QLabel* Naslov;
    QStackedWidget* Stranice;
    QPushButton* Nastavak;  // "Nastavak..."
    QPushButton* Natrag;    // "Korak natrag..."
    QPushButton* Odustajem;
    QPushButton* Pomoc;
    QPushButton* RubButton;
    QRadioButton *imabocne, *gotovebocne, *Obicnodno, *Urezanodno, *PodDno, *Jednostruka, *dvostruka;
    QRadioButton *Bokchkbut, *ledjachkbut;
    QGroupBox *SidePanel, *MetalPanel, *GroovePanel, *InnerPanel;
    TIntegerEdit *ie1, *ie2;
    QLabel *ie1Label, *ie2Label;
    QComboBox *Bocnatraka, *zadnjatraka, *unuttraka, *vanjskatraka, *vodilice, *MetalBoxList, *RuckicaCombo;
    QCheckBox *btd, *btg, *bto, *ztd, *ztg, *utd, *utg, *vtd, *vtg, *vtl, *vtde, *GodOkrenut;

private:
    QWidget* WelcomePage();
    QWidget* OuterSizePage();
    QWidget* SidesPage();
    QWidget* BackPage();
    QWidget* BottomPage();
    QWidget* FrontPage();
    QWidget* FinishedPage();
    // A number edit of the working value with that tag.
    QLineEdit* ValueEdit(const char* name, int tag, bool readOnly = false);
    void FillCatalogueLists();
    void sirinaladiceChange(int tag, const QString& text);
    void imabocneClick();
    void NextClick();
    void BackClick();
    void RubClick();
    void TimerTick();
    // The choices and lists into the builder before a build.
    void TakeChoices();
    void FreePreview();

    TLadicaBuilder fBuilder;
    std::map<int, QLineEdit*> fEdits;
    std::map<int, int> fPageOfStep;
    int fStep = 10;
    int fNextTag = 3, fBackTag = -1;
    QTimer* fTimer;
    std::unique_ptr<IDrawerPreview> fWelcomePreview, fFinishedPreview;
    std::unique_ptr<TElement> tmplad, fPreviewLad;
};

// Clears the opening's bounds and runs the wizard on the element; the last drawer
// built, or none when cancelled.
TElement* RunLadicaWizard(TElement* element);

} // namespace kastro
