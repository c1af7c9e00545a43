#pragma once
// The part-list export window: the export rows in a grid through the active export
// setup, written to a file (plain or through a template), copied to the clipboard,
// put through the replacement table, and saved orders loaded into it.

#include "foundation/stringlist.h"
#include "reports/exportreplacement.h"

#include <QDialog>

#include <string>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace kastro {

class Texport1;

class TExportform : public QDialog {
    Q_OBJECT
public:
    explicit TExportform(QWidget* parent = nullptr);
    ~TExportform() override;

    // Keeps the list (not owned), shows its rows modally and discards them when the
    // window closes. The callers' script flag changes nothing here: a template's
    // script export is always called with 1.
    void StartForm(Texport1* list, int scriptFlag);
    // Shows the window modally without rows.
    void StartForm1();

    // The rows shown: from the export list, or loaded from an order.
    void SetRows(Texport1* list);
    // Writes the rows to the file: through the template of the setup's extension
    // when there is one, else as the plain list.
    void Doexport(const std::string& fileName);
    // The extension the save dialog proposes: the template's "EXT", else the
    // setup's extension text.
    std::string DialogExtension() const;
    // Loads a saved order; false (with the message shown) when it is refused.
    bool LoadOrder(const std::string& fileName);
    void CopyToClipboard();
    // The printed list of the rows, note and active setup in the preview.
    void Ispis();
    void MakeReplacement();
    // Adds the current grid cell's value as a new key of its column and opens the
    // replacement editor there.
    void PutIntoReplacement();

    void FillGrid();
    void SetSirina();

    const StringList& Rows() const { return Slist; }
    TreplaceList& ReplaceTable() { return replaceTable_; }

    QComboBox* cbSetup;
    QTableWidget* sgExport;
    QPlainTextEdit* memoNapomena;
    QPushButton* btnPostavi;
    QPushButton* btnExport;
    QPushButton* btnNarudba;
    QPushButton* btnIspis;
    QPushButton* btnKopiraj;
    QPushButton* btnZamjena;
    QPushButton* btnZamjenaExport;
    QAction* StaviUZamjenu;

private:
    void ChooseSetup(const QString& name);
    void OpenSetup();
    void Export();
    void AskOrder();
    // Display widths follow the grid's columns and the active setup is saved.
    void WidthsChanged();

    StringList Slist;
    Texport1* vexport = nullptr;
    TreplaceList replaceTable_;
    bool settingWidths_ = false;
};

// Makes the window for one call: mode 0 shows the list's rows, mode 1 an empty window.
void OpenExportForm(Texport1* list, int mode, int scriptFlag);

// The part-list export's entries open this window.
void RegisterExportForm();

} // namespace kastro
