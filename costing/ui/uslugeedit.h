#pragma once
// The services windows: the editor of a services list (the program-wide list of
// KUsluge.dat, or the services of one board curve, which take copies of program-wide
// ones), the picker of the services a costing item applies to (with its edge-processing
// form), and the material-type picker of the costing template editor.

#include "catalogues/usluge.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace kastro {

// Where a dragged service row lands: above, on or below a row, or on no row.
enum class TServiceDropPlace { Above, On, Below, Nowhere };

class TUslugeEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TUslugeEditForm(QWidget* parent = nullptr);

    // The list edited (not owned); the window arranges itself for the program-wide list
    // or another one and refills the tree.
    void SetItemList(TUslugeItemsList* list);
    // Enables every action by its own check.
    void UpdateActions();
    // A text typed into a cell of the program-wide list's tree: name, description, or
    // a value that is taken only above 0.
    void VTSNewText(int row, int column, const std::string& text);
    void FocusRow(int row);
    int FocusedRow() const;
    // A dragged row dropped: a copy appends a duplicate at the end; a move goes to the
    // target's place (after it when on or below it, the end on no row).
    void DropRow(int dragged, int target, TServiceDropPlace place, bool copy);

    QTreeWidget* VTS;
    QComboBox* cbUsluge;
    QToolButton* btnEdit;
    QToolButton* btnGlodanje;
    QToolButton* btnSpajanje;
    QToolButton* bthUgradnja;
    QToolButton* btAddMainUsluga;
    QAction* acMillingUsluga;
    QAction* acSpajaneUsluga;
    QAction* acUgradnjaUsluga;
    QAction* acmoveup;
    QAction* acMoveDown;
    QAction* acDeleteService;
    QAction* acAddMain;
    QAction* acMainServiceEdit;

private:
    void FillTree();
    void FillMainCombo();
    void AddKind(TUslugeTipovi kind);
    void MoveFocused(int by);

    TUslugeItemsList* fItemList = nullptr;
    TUslugeItemsList* mainItemList = nullptr;
    TUslugeTipoviset fDozvoljenitipovi;
    bool fFilling = false;
};

class TUslugeEditTipAddForm : public QDialog {
    Q_OBJECT
public:
    explicit TUslugeEditTipAddForm(QWidget* parent = nullptr);
    ~TUslugeEditTipAddForm() override;

    void SetUslugaType(TUslugeTipovi kind);
    // Loads the codes of a comma text; throws std::invalid_argument for a code that is
    // not a whole number.
    void SetTipovi(const std::string& codes);
    std::string GetTipovi() const;
    void UpdateActions();
    // The edge-processing form: one plain service per edge-processing definition.
    static std::unique_ptr<TUslugeEditTipAddForm> SowObradaruba(QWidget* owner);

    QComboBox* cbUsluge;
    QTreeWidget* VTS;
    QToolButton* btnEditUsluga;
    QWidget* ToolBar1;
    QWidget* ButtonPanel;
    QAction* acDodajBroj;
    QAction* acDodajsve;
    QAction* acDodajPocket;
    QAction* acDodajBezUsluge;
    QAction* acObrisi;

private:
    const TUslugeItemsList& Source() const;
    void FillCombo();
    void FillTree();
    bool HasCode(const std::string& code) const;
    void AddCode(const std::string& code, TUslugeAbstract* service);

    struct TTipEntry {
        std::string code;
        TUslugeAbstract* service = nullptr;
    };
    std::vector<TTipEntry> TipArray;
    TUslugeTipovi fUslugaType = utMilling;
    bool fShowObradaRuba = false;
    std::unique_ptr<TUslugeItemsList> Obradaruba;
};

// The program-wide services edited modally over the owner, then written to their file;
// a file that cannot be written is told.
void EditMainServices(QWidget* owner);

// The material-type picker: the numbers of the checked types of a check list of the
// 28 type names, ascending and comma-joined; the given comma text's numbers below 28
// start checked. Throws std::invalid_argument for an entry that is not a number.
std::string PickMaterialTypes(const std::string& types, QWidget* parent = nullptr);
// The picker's dialog without running it, for callers that show it themselves.
std::unique_ptr<QDialog> MakeMaterialTypesDialog(const std::string& types, QWidget* parent = nullptr);
std::string CheckedMaterialTypes(const QDialog& dialog);

} // namespace kastro
