/*
 * Collects the data of each kind of print into a window's tables, then shows that window or goes
 * straight to one named report. Each print entry makes its own TFRPrintForm on the stack, sets the
 * template folder, fills the tables, restarts them and builds the tree; if filling throws a
 * standard exception, the entry returns after the message. The tables belong to the window and go
 * with it when the entry returns. RegisterReportPrinting connects the element, project and offer
 * entries to the hooks through which other windows call them.
 */
#include "reports/ui/frprintentries.h"

#include "costing/lengthsums.h"
#include "costing/ui/costingwindowhooks.h"
#include "editor/ui/elementreport.h"
#include "foundation/paths.h"
#include "foundation/useralerts.h"
#include "model/holder.h"
#include "reports/cuttingcollectors.h"
#include "reports/elementcollectors.h"
#include "reports/hardwarecollectors.h"
#include "reports/partscollectors.h"
#include "reports/projectcollectors.h"
#include "reports/ui/frprintform.h"
#include "model/mainwindowservices.h"
#include "foundation/programfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPicture>

namespace kastro {

namespace {

// Fills the window's tables; a failure reaches the user with its own message and the
// window goes with the scope that made it.
template <class Fill>
bool FillPrintTables(Fill fill)
{
    try {
        // The call finishes before this function returns, so the callers' lambdas may capture
        // their locals by reference.
        fill();
        return true;
    } catch (const std::exception& error) {
        ShowMessage(error.what());
        return false;
    }
}

// The offer and cutting-plan templates: the named file, whose folder the tree shows.
// The settings name it as written on any system: "\" between folders, any letter case.
QString NamedTemplate(const QString& kind, const QString& reportName, TFRPrintForm& form)
{
    const QString file =
        QString::fromStdString(FindPathNoCase(ReportTemplateFolder(kind).toStdString(), reportName.toStdString()));
    // Taken from the file and not from the kind, because reportName may itself hold a folder: for
    // "a/b.fr3" the tree shows the folder "a" of that kind.
    const QString folder = QFileInfo(file).absolutePath();
    QDir().mkpath(folder);
    // absolutePath gives no trailing slash, while the folders from ReportTemplateFolder end in
    // one; adding it keeps both forms alike.
    form.SetInitialFolder(folder + QLatin1Char('/'));
    return file;
}

// The window itself is not shown here: it serves as holder of the tables and parent of the
// preview. When loading fails, LoadReport has already told the user.
void ShowNamedReport(TFRPrintForm& form, const QString& file)
{
    if (form.LoadReport(file))
        form.ShowReport();
}

QImage RenderPicture(const QPicture& picture)
{
    const QRect bounds = picture.boundingRect();
    // An empty picture still gives an image of 1 x 1 pixel, so the result is not a null image,
    // which the caller would take for no picture.
    QImage image(bounds.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The drawing need not begin at 0,0. With bounds starting at (-10, 5), everything is moved by
    // (10, -5), so its top left corner meets the image's.
    painter.translate(-bounds.topLeft());
    painter.drawPicture(0, 0, picture);
    return image;
}

// Adapts the element editor's report interface to the print window. A bitmap wins over a vector
// picture, which is rendered only when there is no bitmap; with neither, the element prints
// without a picture.
class TReportElementPrint : public IElementReport {
public:
    void ElementPrint(QWidget* window, TElement& element, TElementHolder* project, const QImage* picture,
                      const QPicture* vectorPicture) override
    {
        // Lives on this stack frame and is passed on by address; that holds because ElementPrint
        // returns only after its modal window has closed.
        QImage rendered;
        if (!picture && vectorPicture)
            rendered = RenderPicture(*vectorPicture);
        TFRPrintForm::ElementPrint(window, element, picture ? picture : rendered.isNull() ? nullptr : &rendered, project);
    }
};

} // namespace

// The parts are simply joined, so TemplateFolder and kind must each bring their own trailing
// slash.
QString ReportTemplateFolder(const QString& kind)
{
    return QString::fromStdString(TemplateFolder) + QStringLiteral("fr3/") + kind;
}

void FillElementTables(TPrintSourceList& tables, TElement& element, const QImage* bmp, TElementHolder* project)
{
    TelementCollector elements(&tables);
    // The element and its picture are set first, since Collect works from what the collector has
    // been given by then.
    elements.SetElement(&element);
    elements.SetMainimg(bmp);
    elements.Collect(0, 0);
    TNPRElementCollector tree(&tables);
    tree.SetElement(&element);
    int index = 0;
    tree.CollectTree(index, -1);
    TSimpleProjectCollector projects(&tables, QStringLiteral("PROJECTS"), project);
    projects.Collect(0, -1);
}

void FillProjectTables(TPrintSourceList& tables, TElementHolder& project, const QImage* bmp, TSumm_Worker* sums)
{
    TProjectCollector collector(&tables, false);
    collector.SetProject(&project);
    // SetImg takes an image and not a pointer, so without a picture the call is left out.
    if (bmp)
        collector.SetImg(*bmp);
    collector.SetSumm_Worker(sums);
    collector.Collect(0, -1);
}

void FillOptimizationTables(TPrintSourceList& tables, const TOptimizacija& optimisation)
{
    // The collector is a temporary that ends with this statement; the tables given to it are what
    // remains.
    TOptimization_Collector(&tables, &optimisation, {}).Collect(0, -1);
    // A plan without sheets still offers its tables, empty.
    TOptimizationPage_Collector(&tables, QStringLiteral("OPTPAGE"));
    TOptimizationPart_Collector(&tables, QStringLiteral("OPTIPART"));
    TSimpleProjectCollector(&tables, QStringLiteral("PROJECTS"), nullptr);
}

void FillPartListTables(TPrintSourceList& tables, const TUtrosak& takeoff, const TPotrosniUtrosak* hardware,
                        const std::vector<const TElementHolder*>& projects)
{
    TProjects_Parts_Collector collector(&tables, QStringLiteral("PARTS"));
    // The collector keeps only the address of the project list, which must therefore stay valid
    // until Collect has run.
    collector.fProjects = &projects;
    collector.fPotUt = hardware;
    collector.SetUtroseno(&takeoff);
    collector.Collect(0, -1);
    // Without a hardware take-off its tables still exist, empty, for the templates.
    TFittingCollector(&tables, QStringLiteral("PRJFIT"));
    TEdgeBandCollector(&tables, QStringLiteral("EDGE"));
    TSimpleProjectCollector(&tables, QStringLiteral("PROJECTS"), nullptr);
}

// The owner argument is not used: the window is made without a parent and centres itself on the
// primary screen.
void TFRPrintForm::ElementPrint(QWidget*, TElement& value, const QImage* bmp, TElementHolder* aProject)
{
    TFRPrintForm form;
    const QString folder = ReportTemplateFolder(QStringLiteral("elm/"));
    QDir().mkpath(folder);
    form.SetInitialFolder(folder);
    if (!FillPrintTables([&] { FillElementTables(form.Tables(), value, bmp, aProject); }))
        return;
    // Element, project and part-list prints sort their tables before restarting them; offers and
    // cutting plans skip this step and print without it.
    form.BasicPrinter().sortAll();
    form.BasicPrinter().Restart();
    form.FillReportTree();
    // Blocks until the window closes, so the element and the picture need to live only as long as
    // this call.
    form.exec();
}

void TFRPrintForm::ProjectPrint(TElementHolder& value, const QImage* bmp)
{
    TFRPrintForm form;
    const QString folder = ReportTemplateFolder(QStringLiteral("prj/"));
    QDir().mkpath(folder);
    form.SetInitialFolder(folder);
    // No sums are handed over here, unlike in the offer print, so the collector receives a null
    // pointer for them.
    if (!FillPrintTables([&] { FillProjectTables(form.Tables(), value, bmp); }))
        return;
    form.BasicPrinter().sortAll();
    form.BasicPrinter().Restart();
    form.FillReportTree();
    form.exec();
}

void TFRPrintForm::PonudaPrint(TElementHolder& value, const QString& reportName)
{
    TFRPrintForm form;
    const QString file = NamedTemplate(QStringLiteral("pon/"), reportName, form);
    // The sums work through a pointer to this vector, so it is a named local declared before them
    // and outlives them.
    const std::vector<TElement*> elements = value.Elements();
    TSumm_Worker sums(&elements);
    const bool filled = FillPrintTables([&] {
        // Summing comes first because the project tables are filled with these sums. It runs
        // inside the guarded call so that its exceptions reach the user in the same way.
        sums.DoSumAll();
        FillProjectTables(form.Tables(), value, nullptr, &sums);
    });
    if (!filled)
        return;
    form.BasicPrinter().Restart();
    form.FillReportTree();
    // Folder and language nodes count too: a lone template gives 1 and prints at once, while one
    // template inside a folder node gives 2 and opens the window for the user to choose.
    if (form.TreeNodeCount() == 1)
        ShowNamedReport(form, file);
    else
        form.exec();
}

void TFRPrintForm::OptimizationPrint(const TOptimizacija& value, const QString& reportName)
{
    TFRPrintForm form;
    const QString file = NamedTemplate(QStringLiteral("opti/"), reportName, form);
    if (!FillPrintTables([&] { FillOptimizationTables(form.Tables(), value); }))
        return;
    form.BasicPrinter().Restart();
    form.FillReportTree();
    // A path that does not exist or names a folder is no template, so the window opens and lets
    // the user choose one.
    if (QFileInfo(file).isFile())
        ShowNamedReport(form, file);
    else
        form.exec();
}

void TFRPrintForm::DoPrint(const TUtrosak& value, const TPotrosniUtrosak* aPotUt,
                           const std::vector<const TElementHolder*>& aProjects)
{
    TFRPrintForm form;
    form.SetInitialFolder(ReportTemplateFolder(QStringLiteral("ex/")));
    // Only the address is kept; aProjects belongs to the caller and outlasts the window, which is
    // gone when this function returns.
    form.SetProjects(&aProjects);
    if (!FillPrintTables([&] { FillPartListTables(form.Tables(), value, aPotUt, aProjects); }))
        return;
    form.BasicPrinter().sortAll();
    form.BasicPrinter().Restart();
    form.FillReportTree();
    form.exec();
}

void RegisterReportPrinting()
{
    // Static because SetElementReport receives its address, which must stay valid after this
    // function has returned.
    static TReportElementPrint elementPrint;
    SetElementReport(&elementPrint);
    // A project printed from the main window has no picture of its own, hence the null.
    MainWindowServices().PrintProject = [](TElementHolder& holder) { TFRPrintForm::ProjectPrint(holder, nullptr); };
    CostingWindowHooks().PonudaPrint = [](TElementHolder& holder, const std::string& reportName) {
        TFRPrintForm::PonudaPrint(holder, QString::fromStdString(reportName));
    };
}

} // namespace kastro
