/*
 * Takes one CNC export from the user's selection to the written files. A single settings object
 * carries the chosen folder from the dialog into the run and on to the summary. The folder is
 * stored before the run starts, so a cancelled or failed run still sets the starting point of the
 * next dialog. During the run a callback feeds the progress window and passes its cancel state
 * back. The run's result then leads either to a plain message or to the tabbed summary.
 */
#include "shell/ui/cncruncommand.h"

#include "cnc/cncmake.h"
#include "foundation/inifile.h"
#include "foundation/settings.h"
#include "foundation/ui/folderdialog.h"
#include "foundation/useralerts.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/selection.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace kastro {
namespace {

// Below this many boards a run is over before a progress window could be read.
constexpr int kProgressFromBoards = 5;

// Selected objects count only if they are elements found in the holder's top list; other objects
// and nested elements are skipped. When nothing passes, all top elements are returned, so
// selecting just one board still exports the whole project. The chosen elements keep the order of
// the selection.
std::vector<TElement*> RunElements(TElementHolder& holder)
{
    std::vector<TElement*> chosen;
    const std::vector<TElement*>& top = holder.Elements();
    if (Tselection* selection = holder.Selekcija())
        for (TKastroObject* object : selection->Items())
            if (auto* element = dynamic_cast<TElement*>(object);
                element && std::find(top.begin(), top.end(), element) != top.end())
                chosen.push_back(element);
    return chosen.empty() ? top : chosen;
}

// The last run's folder lives in Kastro.ini beside the settings the program keeps.
constexpr const char* kRunFolderKey = "CncRunFolder";

// Empty when there is no WConfig, which the callers treat as nowhere to keep the folder.
std::string SettingsFile()
{
    return WConfig ? WConfig->Folder() + WConfig->FileName() : std::string();
}

void KeepRunFolder(const std::string& folder)
{
    if (SettingsFile().empty())
        return;
    IniFile ini(SettingsFile());
    ini.WriteString("Main", kRunFolderKey, folder);
    ini.UpdateFile();
}

std::string StartFolder()
{
    const std::string last =
        SettingsFile().empty() ? std::string() : IniFile(SettingsFile()).ReadString("Main", kRunFolderKey, "");
    // With an error code the check gives false for an unreadable path instead of throwing, and the
    // start falls back to HOME.
    std::error_code failure;
    if (!last.empty() && std::filesystem::is_directory(last, failure))
        return last;
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

// The caption's %1 becomes the number of lines. Tabs appear in the order of the calls.
QListWidget* SummaryList(QTabWidget* tabs, const char* name, const QString& caption,
                         const std::vector<std::string>& lines)
{
    auto* list = new QListWidget(tabs);
    list->setObjectName(name);
    for (const std::string& line : lines)
        list->addItem(QString::fromStdString(line));
    tabs->addTab(list, caption.arg(lines.size()));
    return list;
}

} // namespace

TCncRunSummary::TCncRunSummary(const TCncRunResult& result, const std::string& folder, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("CncRunSummary");
    setWindowTitle("Spremi CNC");
    resize(560, 380);
    auto* layout = new QVBoxLayout(this);
    auto* summary = new QLabel(this);
    summary->setObjectName("lbSummary");
    summary->setWordWrap(true);
    // The folder is filled in last, so a percent sign in its path is not taken for a placeholder.
    QString text = QString("Spremljeno datoteka: %1 u mapu %2.").arg(result.Files.size()).arg(QString::fromStdString(folder));
    if (result.Cancelled)
        text += "\nRad je prekinut: datoteke spremljene do prekida su zadržane.";
    summary->setText(text);
    layout->addWidget(summary);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("pcSummary");
    std::vector<std::string> names;
    for (const std::string& file : result.Files)
        names.push_back(std::filesystem::path(file).filename().string());
    SummaryList(tabs, "lvFiles", "Datoteke (%1)", names);
    SummaryList(tabs, "lvUnmachined", "Daske bez obrade (%1)", result.Unmachined);
    SummaryList(tabs, "lvErrors", "Greške (%1)", result.Errors);
    // Index 2 is the error list, the third one added above; reordering those calls changes what
    // opens here.
    if (!result.Errors.empty())
        tabs->setCurrentIndex(2);
    layout->addWidget(tabs);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* open = buttons->addButton("Otvori mapu", QDialogButtonBox::ActionRole);
    open->setObjectName("btnOpenFolder");
    QPushButton* close = buttons->addButton("Zatvori", QDialogButtonBox::AcceptRole);
    close->setObjectName("btnClose");
    layout->addWidget(buttons);
    // The folder is captured by value because the click comes after the constructor's argument may
    // be gone.
    connect(open, &QPushButton::clicked, this,
            [folder] { QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder))); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void RunCncCommand(QWidget* owner, TElementHolder& holder)
{
    TCncRunSettings settings = DefaultCncRunSettings();
    if (!CncMachineClass(settings.MachineIndex)) {
        ShowMessage("Nije podešen CNC stroj (CncSetup.ini, [Main] Tip).");
        return;
    }
    BrowseForFolder("Spremi CNC", StartFolder(), settings.Folder);
    // An empty folder ends the command before anything is stored or run.
    if (settings.Folder.empty())
        return;
    KeepRunFolder(settings.Folder);
    const std::vector<TElement*> elements = RunElements(holder);
    QProgressDialog progress("Spremam CNC programe ...", "Prekini", 0, 1, owner);
    progress.setObjectName("CncProgress");
    progress.setWindowTitle("Spremi CNC");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // Reaching the maximum would otherwise reset and hide the window while the run is still going;
    // it is closed explicitly below.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // With 5 boards the window is left alone; with 6 it is updated on each report. Processing
    // events is what lets a click on the cancel button arrive, and returning false reports it to
    // the run.
    const TCncRunResult result = RunCnc(elements, settings, [&progress](int done, int total) {
        if (total > kProgressFromBoards) {
            progress.setMaximum(total);
            progress.setValue(done);
            QApplication::processEvents();
        }
        return !progress.wasCanceled();
    });
    progress.close();
    // A failed run shows just its first error, or the command's title when none was logged, and no
    // summary.
    if (result.Failed) {
        ShowMessage(result.Errors.empty() ? "Spremi CNC" : result.Errors.front());
        return;
    }
    TCncRunSummary summary(result, settings.Folder, owner);
    summary.exec();
}

} // namespace kastro
