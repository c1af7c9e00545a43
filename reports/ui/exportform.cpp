/*
 * Runs the modal export window around one list of comma-text rows. The rows come from an export
 * list through SetRows or from a saved order through LoadOrder, and the grid, file export,
 * clipboard and printed list read that same list. The shared export setups decide which columns
 * appear, in what order and how wide, so new rows or another setup are followed by FillGrid and
 * then SetSirina. The replacement table belongs to the window but is registered for other export
 * code from the constructor until the destructor withdraws it.
 */
#include "reports/ui/exportform.h"

#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/useralerts.h"
#include "reports/exportorder.h"
#include "reports/exportsetups.h"
#include "reports/exporttemplate.h"
#include "reports/exporttemplatewriter.h"
#include "reports/partlistexport.h"
#include "reports/partlistrows.h"
#include "reports/plainexport.h"
#include "reports/ui/exportispisform.h"
#include "reports/ui/reportpreview.h"
#include "reports/ui/setupform.h"
#include "reports/ui/zamjenauexportu.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <vector>

namespace kastro {

namespace {

namespace fs = std::filesystem;

QPushButton* ExportButton(const char* name, const char* caption)
{
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// The export columns of the used output positions, in position order.
std::vector<int> UsedExportColumns(const TExportLayout& layout)
{
    // Entry k is the export column shown in grid column k. Negative positions are unused and leave
    // no gap: an order of 3, -1, 5 gives 3, 5, so grid column 1 shows export column 5.
    std::vector<int> columns;
    for (int column : layout.Redosljed)
        if (column >= 0)
            columns.push_back(column);
    return columns;
}

std::string OrdersFolder()
{
    return FindPathNoCase(ProgramFolder, "Narudba") + "/";
}

} // namespace

TExportform::TExportform(QWidget* parent) : QDialog(parent)
{
    setObjectName("Exportform");
    setWindowTitle("Export");
    cbSetup = new QComboBox;
    cbSetup->setObjectName("cbSetup");
    cbSetup->setMinimumWidth(200);
    sgExport = new QTableWidget;
    sgExport->setObjectName("sgExport");
    sgExport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgExport->setContextMenuPolicy(Qt::CustomContextMenu);
    memoNapomena = new QPlainTextEdit;
    memoNapomena->setObjectName("memoNapomena");
    memoNapomena->setMaximumHeight(70);
    btnPostavi = ExportButton("btnPostavi", "Postavi exporta");
    btnExport = ExportButton("btnExport", "EXPORT");
    btnNarudba = ExportButton("btnNarudba", "Ucitaj narudbu");
    btnIspis = ExportButton("btnIspis", "Ispis");
    btnKopiraj = ExportButton("btnKopiraj", "Kopiraj u memoriju");
    btnZamjena = ExportButton("btnZamjena", "Napravi zamjenu");
    btnZamjenaExport = ExportButton("btnZamjenaExport", "Zamjena+EXPORT");
    auto* menu = new QMenu(this);
    menu->setObjectName("PopupMenu1");
    StaviUZamjenu = menu->addAction("Stavi u zamjenu");
    StaviUZamjenu->setObjectName("StaviUZamjenu");

    auto* top = new QHBoxLayout;
    top->addWidget(cbSetup);
    for (QPushButton* button : {btnPostavi, btnNarudba, btnZamjena, btnIspis, btnKopiraj})
        top->addWidget(button);
    top->addStretch();
    top->addWidget(btnZamjenaExport);
    top->addWidget(btnExport);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(memoNapomena);
    layout->addWidget(sgExport, 1);

    // The setups of the export folder: the first is the active one.
    TExportSetups& setups = ExportSetups();
    for (const std::string& name : ExportSetupNames())
        cbSetup->addItem(QString::fromStdString(name));
    // Without any setup in the list the active name keeps its earlier value, and the load below
    // uses that.
    if (cbSetup->count() > 0)
        setups.activeName = cbSetup->itemText(0).toStdString();
    LoadExportSetup(setups, setups.activeName);
    ActivateWorkingSetup(setups);
    replaceTable_.ReadFromFile(ExportReplaceFileName());
    // The address of a member is handed out here, so it must not stay registered after this window
    // is gone; the destructor sees to that.
    SetExportReplaceList(&replaceTable_);

    // This signal reports the user's choices, not selections made by code, so setting the current
    // entry does not load a setup again.
    connect(cbSetup, &QComboBox::textActivated, this, &TExportform::ChooseSetup);
    connect(sgExport->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { WidthsChanged(); });
    connect(sgExport, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(sgExport->viewport()->mapToGlobal(at)); });
    connect(StaviUZamjenu, &QAction::triggered, this, &TExportform::PutIntoReplacement);
    connect(btnPostavi, &QPushButton::clicked, this, &TExportform::OpenSetup);
    connect(btnExport, &QPushButton::clicked, this, &TExportform::Export);
    connect(btnNarudba, &QPushButton::clicked, this, &TExportform::AskOrder);
    connect(btnIspis, &QPushButton::clicked, this, &TExportform::Ispis);
    connect(btnKopiraj, &QPushButton::clicked, this, &TExportform::CopyToClipboard);
    connect(btnZamjena, &QPushButton::clicked, this, &TExportform::MakeReplacement);
    // The replacement comes first so that the file receives the replaced values. Cancelling the
    // save dialog afterwards does not bring the earlier rows back.
    connect(btnZamjenaExport, &QPushButton::clicked, this, [this] {
        MakeReplacement();
        Export();
    });
    TranslateForm(this, "MEXP");
    resize(1000, 600);
}

TExportform::~TExportform()
{
    // Another window may have registered its own table in the meantime; that one is left in place.
    if (ExportReplaceList() == &replaceTable_)
        SetExportReplaceList(nullptr);
}

void TExportform::StartForm(Texport1* list, int)
{
    SetRows(list);
    exec();
    // exec returns when the window closes. The rows and the pointer are dropped then, because the
    // list belongs to the caller and may not outlive this call.
    Slist.Clear();
    vexport = nullptr;
}

void TExportform::StartForm1()
{
    exec();
}

void TExportform::SetRows(Texport1* list)
{
    vexport = list;
    Slist.Clear();
    MakeExportLines(Slist, list);
    // FillGrid sets the number of columns that SetSirina then walks over, so the order matters.
    FillGrid();
    SetSirina();
}

void TExportform::FillGrid()
{
    const TExportLayout& layout = ExportSetups().active;
    const std::vector<int> columns = UsedExportColumns(layout);
    // Rebuilding the columns resizes header sections. With the header's signals let through,
    // WidthsChanged would store those passing widths in the active setup.
    const QSignalBlocker block(sgExport->horizontalHeader());
    sgExport->clear();
    if (Slist.Empty()) {
        sgExport->setRowCount(0);
        sgExport->setColumnCount(0);
        return;
    }
    sgExport->setColumnCount(int(columns.size()));
    sgExport->setRowCount(Slist.Count());
    QStringList headers;
    for (int column : columns)
        headers << QString::fromStdString(TranslateText(ExportColumnLongName(column)));
    sgExport->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < Slist.Count(); ++r) {
        // A row holds its values by export column number, independent of the setup. With columns 3
        // and 5 in use, grid column 0 takes value 3 and grid column 1 takes value 5; a row too
        // short for a column gives an empty cell.
        const std::vector<std::string> values = SplitCommaText(Slist[r]);
        for (int c = 0; c < int(columns.size()); ++c) {
            const auto index = std::size_t(columns[std::size_t(c)]);
            sgExport->setItem(r, c, new QTableWidgetItem(index < values.size() ? QString::fromStdString(values[index])
                                                                                 : QString()));
        }
    }
}

void TExportform::SetSirina()
{
    const TExportLayout& layout = ExportSetups().active;
    // Each setColumnWidth call can raise sectionResized. Without the flag, setting column 0 would
    // make WidthsChanged copy the old grid width of column 1 over its stored width before this
    // loop has read it.
    settingWidths_ = true;
    for (int c = 0; c < sgExport->columnCount() && c < kExportPositions; ++c)
        sgExport->setColumnWidth(c, layout.Sirina[std::size_t(c)]);
    settingWidths_ = false;
}

void TExportform::WidthsChanged()
{
    if (settingWidths_)
        return;
    TExportSetups& setups = ExportSetups();
    // Widths are stored by grid column, not by export column or output position. SetSirina and the
    // printed list read them the same way, so the three have to stay in step.
    for (int c = 0; c < sgExport->columnCount() && c < kExportPositions; ++c)
        setups.active.Sirina[std::size_t(c)] = sgExport->columnWidth(c);
    SaveActiveExportSetup(setups);
}

void TExportform::ChooseSetup(const QString& name)
{
    TExportSetups& setups = ExportSetups();
    // The name has to be set before loading, and the loaded setup is activated before the grid is
    // drawn from it. The rows themselves are untouched, since they hold the values of unused
    // columns too.
    setups.activeName = name.toStdString();
    LoadExportSetup(setups, setups.activeName);
    ActivateWorkingSetup(setups);
    FillGrid();
    SetSirina();
}

void TExportform::OpenSetup()
{
    TExportSetups& setups = ExportSetups();
    TSetupForm form(setups, this);
    form.exec();
    // The box is emptied and refilled from the current setup names, as these may differ after the
    // setup window; its signals stay quiet meanwhile.
    const QSignalBlocker block(cbSetup);
    cbSetup->clear();
    for (const std::string& name : ExportSetupNames())
        cbSetup->addItem(QString::fromStdString(name));
    // A name no longer in the list gives index -1, which leaves the box without a selection.
    cbSetup->setCurrentIndex(cbSetup->findText(QString::fromStdString(setups.activeName)));
    FillGrid();
    SetSirina();
}

std::string TExportform::DialogExtension() const
{
    const std::string& extension = ExportSetups().extension;
    if (const auto lines = GetExtFile(extension)) {
        // A template that cannot be parsed must not keep the save dialog from opening, so the
        // setup's own extension text serves instead.
        try {
            if (const std::string ext = TExportTemplate::Parse(*lines).EXT; !ext.empty())
                return ext;
        } catch (const std::exception&) {
            // The export itself names the bad setting.
        }
    }
    return extension;
}

void TExportform::Export()
{
    TExportSetups& setups = ExportSetups();
    // A stored folder that no longer exists is forgotten, and the dialog opens without a given
    // folder.
    if (!setups.folder.empty() && !fs::is_directory(setups.folder))
        setups.folder.clear();
    const QString ext = QString::fromStdString(DialogExtension());
    const QString active = QString::fromStdString(setups.activeName);
    QFileDialog dialog(this, "Export -> " + active, QString::fromStdString(setups.folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!ext.isEmpty()) {
        dialog.setDefaultSuffix(ext);
        dialog.setNameFilter(active + " (*." + ext + ")");
    }
    dialog.selectFile(QString::fromStdString(ReplaceExportTimestamp(setups.fileName)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    Doexport(dialog.selectedFiles().front().toStdString());
}

void TExportform::Doexport(const std::string& fileName)
{
    const TExportSetups& setups = ExportSetups();
    if (const auto lines = GetExtFile(setups.extension)) {
        try {
            FileExport(Slist, fileName, setups.extension, *lines, setups.active);
        } catch (const std::exception& e) {
            ShowMessage(e.what());
        }
        // Once a template is found the plain writer is not tried, even when the template export
        // has failed.
        return;
    }
    if (!WritePlainExport(Slist, setups.active, fileName))
        ShowMessage("Cannot write file \"" + fileName + "\"");
}

void TExportform::CopyToClipboard()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(PlainExportClipboardText(Slist, ExportSetups().active)));
}

void TExportform::Ispis()
{
    // Laying out the pages can throw; the message is shown here so that the exception does not
    // leave a button handler.
    try {
        const TExportIspisForm list(Slist, ExportSetups().active, memoNapomena->toPlainText().toStdString());
        TReportPreview preview(list.Pages(), "Export");
        preview.exec();
    } catch (const std::exception& e) {
        ShowMessage(e.what());
    }
}

void TExportform::MakeReplacement()
{
    // Works on the rows themselves, so later exports, copies and prints carry the replaced values
    // as well.
    ApplyExportReplacement(Slist, &replaceTable_);
    FillGrid();
    SetSirina();
}

void TExportform::PutIntoReplacement()
{
    const std::vector<int> columns = UsedExportColumns(ExportSetups().active);
    const int c = sgExport->currentColumn();
    const QTableWidgetItem* cell = sgExport->currentItem();
    if (c < 0 || c >= int(columns.size()) || !cell)
        return;
    // The key is filed under the export column, not the grid column, so it still belongs to the
    // same kind of value after the setup's order changes.
    const int column = columns[std::size_t(c)];
    replaceTable_.AddKey(column, cell->text().toStdString());
    TZamjenaUExportuForm::EditReplacements(replaceTable_, column, this);
}

void TExportform::AskOrder()
{
    QFileDialog dialog(this, {}, QString::fromStdString(OrdersFolder()),
                       QString::fromStdString(TranslateText("Naruđba")) + " (*.nar)");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    LoadOrder(dialog.selectedFiles().front().toStdString());
}

bool TExportform::LoadOrder(const std::string& fileName)
{
    setWindowTitle(QFileInfo(QString::fromStdString(fileName)).fileName());
    TExportOrder order;
    std::string error;
    // Reading goes into a local order first, so a refused file leaves the present rows and note as
    // they were.
    if (!ReadExportOrder(fileName, order, error)) {
        ShowMessage(error);
        return false;
    }
    memoNapomena->setPlainText(QString::fromStdString(order.note));
    // The rows no longer come from an export list, so the pointer to it is cleared.
    vexport = nullptr;
    Slist.Clear();
    for (std::string& row : order.rows)
        Slist.Add(std::move(row));
    // The replacement is applied to an order as soon as it is loaded, without the user pressing
    // the button.
    ApplyExportReplacement(Slist, &replaceTable_);
    FillGrid();
    SetSirina();
    return true;
}

void OpenExportForm(Texport1* list, int mode, int scriptFlag)
{
    // The window lives for this one call. Both start methods are modal, so it is destroyed, and
    // its replacement table withdrawn, only after the user has closed it.
    TExportform form;
    if (mode == 0)
        form.StartForm(list, scriptFlag);
    else
        form.StartForm1();
}

void RegisterExportForm()
{
    // A call without a list opens the empty window: a null list becomes mode 1, any other list
    // mode 0.
    SetExportFormOpener([](Texport1* list, int scriptFlag) { OpenExportForm(list, list ? 0 : 1, scriptFlag); });
}

} // namespace kastro
