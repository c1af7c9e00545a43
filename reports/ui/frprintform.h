#pragma once
// The report window: the templates of one kind in a tree (the current language's, or
// every language's), the chosen template's name, description and picture, and the
// buttons "Print" (prepare and preview), "Edit" (the template designer) and "Close"
// (as Escape does). It owns
// the tables of its print run; the print entries of frprintentries.h fill them.

#include "reports/engine/frxtemplate.h"
#include "reports/printsources.h"

#include <QDialog>
#include <QIcon>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QImage;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kastro {

class TElement;
class TElementHolder;
class TOptimizacija;
class TPotrosniUtrosak;
class TUtrosak;
class TLNGNameStorage;
class TFolderItem;

class TFRPrintForm : public QDialog {
    Q_OBJECT
public:
    // The languages are "name=marker" lines; without them those of the settings.
    explicit TFRPrintForm(QWidget* owner = nullptr);
    TFRPrintForm(QWidget* owner, const QStringList& languages, const QString& currentLanguage);
    ~TFRPrintForm() override;

    // The five ways into report printing. Each fills the tables of its kind into a new
    // window over that kind's template folder (under "Template/fr3/"), then shows the
    // window modally, or, for offers and cutting plans with a named template, the
    // report at once; the window is freed when it closes.
    // "elm/": the element with its part, hardware, edge and material tables, the
    // element tree and one PROJECTS row.
    static void ElementPrint(QWidget* aOwner, TElement& value, const QImage* bmp, TElementHolder* aProject);
    // "prj/": every project table.
    static void ProjectPrint(TElementHolder& value, const QImage* bmp);
    // The offer template "pon/" + reportName over the project with its sums; the
    // report at once when the tree holds that template only.
    static void PonudaPrint(TElementHolder& value, const QString& reportName);
    // The cutting plan through "opti/" + reportName; at once when the file exists.
    static void OptimizationPrint(const TOptimizacija& value, const QString& reportName);
    // "ex/": the part list of the take-off over the projects.
    static void DoPrint(const TUtrosak& value, const TPotrosniUtrosak* aPotUt,
                        const std::vector<const TElementHolder*>& aProjects);

    // The template folder of this kind; the tree shows what lies in it.
    void SetInitialFolder(const QString& folder);
    const QString& InitialFolder() const { return fInitialFolder; }
    TBasicPrinter& BasicPrinter() { return *fBasicPrinter; }
    TPrintSourceList& Tables() { return fBasicPrinter->PrintSourceList(); }
    // The projects of a part-list print; not owned.
    void SetProjects(const std::vector<const TElementHolder*>* projects) { fProjects = projects; }

    void FillReportTree();
    // Loads the template file as the window's report; a template the engine cannot
    // read shows the engine's message and leaves no report loaded.
    bool LoadReport(const QString& fileName);
    bool HasReport() const { return fReport.has_value(); }
    const TfrxReportTemplate& Report() const { return *fReport; }
    // Prepares the loaded report over the tables and opens its preview; a fault shows
    // the engine's message.
    void ShowReport();
    // The image-list index a tree node shows (0 folder, 1 template, 2 language).
    static constexpr int ImageIndexRole = Qt::UserRole + 2;
    // The tree's number of nodes at every level.
    int TreeNodeCount() const;
    // The all-languages action's picture: 3 showing the current language, 4 all.
    int ShowAllLangImage() const { return fShowAllLangImage; }

private:
    void BuildControls();
    void ReportTreeChange(QTreeWidgetItem* node);
    void btnPrintClick();
    void btnEditClick();
    void acShowAllLangExecute();
    void ClearPanel();

    std::unique_ptr<TBasicPrinter> fBasicPrinter;
    const std::vector<const TElementHolder*>* fProjects = nullptr;
    QString fInitialFolder;
    std::unique_ptr<TLNGNameStorage> FileStorage;
    std::optional<TfrxReportTemplate> fReport;
    QString fReportFile;
    std::vector<QIcon> ImageList1;
    int fShowAllLangImage = 3;

    QTreeWidget* ReportTree;
    QLabel* FileNameL;
    QPlainTextEdit* DescriptionM;
    QLabel* Image1;
    QPushButton* btnEdit;
    QPushButton* btnPrint;
    QPushButton* btnClose;
    QAction* acShowAllLang;
};

} // namespace kastro
