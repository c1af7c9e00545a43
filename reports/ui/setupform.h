#pragma once
// The export setup window: the working copy of a setup's 29 output positions (column
// and delimiter), the setup files of the export folder, the template or extension,
// and the export folder and file name.

#include "reports/exportsetup.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kastro {

struct TExportSetups;

class TSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetupForm(TExportSetups& setups, QWidget* parent = nullptr);

    QListWidget* lbSetup;
    QComboBox* cbTemplate;
    QLineEdit* edFolder;
    QLineEdit* edFile;
    std::array<QCheckBox*, kExportPositions> cbPozicija;
    std::array<QComboBox*, kExportPositions> cbKolona;
    std::array<QLineEdit*, kExportPositions> edDelimiter;
    QPushButton* btnZapamti;
    QPushButton* btnZapamtiKao;
    QPushButton* btnPrihvati;
    QPushButton* btnOdustani;
    QPushButton* btnZamjena;

private:
    QWidget* MakePositions();
    void FillSetupList();
    void FillTemplates();
    // The working copy into the 29 rows of controls.
    void ShowWorking();
    void Tick(int position, bool on);
    void SaveAs();
    void Accept();

    TExportSetups& setups_;
    bool showing_ = false;
};

} // namespace kastro
