/*
 * Builds the dialog that edits one export setup and writes the edits into the shared TExportSetups
 * it was given by reference. The constructor makes the controls, loads the active setup as the
 * working one and fills the controls. From then on the text fields write folder, fileName and
 * extension directly, and the position rows write setups_.working, while ShowWorking carries the
 * working copy back into the rows. showing_ marks changes made by code, so that the row handlers
 * do not take them for the user's. Accept activates the working copy; Odustani just closes the
 * dialog and rolls nothing back.
 */
#include "reports/ui/setupform.h"

#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/useralerts.h"
#include "reports/exportreplacement.h"
#include "reports/exportsetups.h"
#include "reports/exporttemplate.h"
#include "reports/exporttemplatewriter.h"
#include "reports/partlistrows.h"
#include "reports/ui/zamjenauexportu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <filesystem>

namespace kastro {

namespace {

namespace fs = std::filesystem;

QPushButton* SetupButton(const char* name, const char* caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit
    // would then press one of them. With this off, Enter in the folder or file field neither saves
    // nor closes.
    button->setAutoDefault(false);
    return button;
}

// The template names of the export folder's "template" folder, by name.
QStringList ExportTemplateNames()
{
    QStringList names;
    std::error_code error;
    // Opened with an error_code, a missing folder gives an empty range and so an empty list, not
    // an exception. The extension is compared with regard to case: "Box.Ktemplate" is listed as
    // "Box", "Box.ktemplate" is not listed.
    for (const auto& entry : fs::directory_iterator(ExportTemplateFolder(), error))
        if (entry.is_regular_file() && entry.path().extension() == ".Ktemplate")
            names << QString::fromStdString(entry.path().stem().string());
    names.sort();
    return names;
}

} // namespace

TSetupForm::TSetupForm(TExportSetups& setups, QWidget* parent) : QDialog(parent), setups_(setups)
{
    setObjectName("SetupForm");
    setWindowTitle("Export Setup");
    lbSetup = new QListWidget;
    lbSetup->setObjectName("lbSetup");
    lbSetup->setMaximumWidth(180);
    cbTemplate = new QComboBox;
    cbTemplate->setObjectName("cbTemplate");
    cbTemplate->setEditable(true);
    edFolder = new QLineEdit;
    edFolder->setObjectName("edFolder");
    edFile = new QLineEdit;
    edFile->setObjectName("edFile");
    edFile->setToolTip("%timestamp%");
    btnZapamti = SetupButton("btnZapamti", "Zapamti");
    btnZapamtiKao = SetupButton("btnZapamtiKao", "Zapamti kao ...");
    btnPrihvati = SetupButton("btnPrihvati", "Prihvati");
    btnOdustani = SetupButton("btnOdustani", "Odustani");
    btnZamjena = SetupButton("btnZamjena", "Zamjena vrjednosti");
    // Without a replacement table there is nothing to edit. The click handler still asks for the
    // table again instead of keeping a pointer to it.
    btnZamjena->setEnabled(ExportReplaceList() != nullptr);

    auto* files = new QGridLayout;
    const std::pair<const char*, QWidget*> fields[] = {
        {"Predložak / ekstenzija", cbTemplate}, {"Folder", edFolder}, {"Datoteka", edFile}};
    // The row number advances in the last addWidget, after the label has used it, so the first
    // field gets Label1 in grid row 0.
    for (int row = 0; const auto& [caption, field] : fields) {
        auto* label = new QLabel(caption);
        label->setObjectName(QString("Label%1").arg(row + 1));
        label->setBuddy(field);
        files->addWidget(label, row, 0);
        files->addWidget(field, row++, 1);
    }
    auto* side = new QVBoxLayout;
    side->addWidget(lbSetup);
    for (QPushButton* button : {btnZapamti, btnZapamtiKao, btnZamjena})
        side->addWidget(button);
    auto* body = new QHBoxLayout;
    body->addLayout(side);
    auto* right = new QVBoxLayout;
    right->addLayout(files);
    right->addWidget(MakePositions(), 1);
    body->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPrihvati);
    buttons->addWidget(btnOdustani);
    // The widgets above were made without a parent. Adding their layouts to the one installed on
    // the dialog makes them its children, and the dialog deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // A folder that is gone is forgotten before anything shows it.
    if (!setups_.folder.empty() && !fs::is_directory(setups_.folder))
        setups_.folder.clear();
    // The working name has to be set before the list is filled, because FillSetupList selects the
    // row that equals it.
    setups_.workingName = setups_.activeName;
    FillSetupList();
    LoadExportSetup(setups_, setups_.workingName);
    FillTemplates();
    edFolder->setText(QString::fromStdString(setups_.folder));
    edFile->setText(QString::fromStdString(setups_.fileName));
    ShowWorking();

    // These three are connected after the first fill, so only later changes reach setups_. They
    // are stored at once with each change, not held back until Prihvati.
    connect(cbTemplate, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { setups_.extension = text.toStdString(); });
    connect(edFolder, &QLineEdit::textChanged, this, [this](const QString& text) { setups_.folder = text.toStdString(); });
    connect(edFile, &QLineEdit::textChanged, this, [this](const QString& text) { setups_.fileName = text.toStdString(); });
    // itemClicked comes from a mouse click and not from setCurrentRow, so refilling the list does
    // not load a setup. ShowWorking has to follow the load, since the rows do not watch the
    // working copy.
    connect(lbSetup, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        setups_.workingName = item->text().toStdString();
        LoadExportSetup(setups_, setups_.workingName);
        ShowWorking();
    });
    connect(btnZapamti, &QPushButton::clicked, this, [this] {
        if (!SaveExportSetup(setups_, setups_.workingName))
            ShowMessage("Cannot write file \"" + ExportSetupFileName(setups_.workingName) + "\"");
        // Runs after a failed write too, so the list shows what ExportSetupNames reports now.
        FillSetupList();
    });
    connect(btnZapamtiKao, &QPushButton::clicked, this, &TSetupForm::SaveAs);
    connect(btnPrihvati, &QPushButton::clicked, this, &TSetupForm::Accept);
    connect(btnOdustani, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnZamjena, &QPushButton::clicked, this, [this] {
        if (TreplaceList* table = ExportReplaceList())
            TZamjenaUExportuForm::EditReplacements(*table, 0, this);
    });
    TranslateForm(this, "EXPSET");
    resize(760, 640);
}

// Makes one row per output position. The index p counts from 0 in the three control arrays and in
// the working copy, while captions and object names count from 1: p = 0 is cbPozicija1, cbKolona1
// and edDelimiter1.
QWidget* TSetupForm::MakePositions()
{
    QStringList columns;
    for (int i = 0; i < kExportColumns; ++i)
        columns << QString::fromStdString(TranslateText(ExportColumnLongName(i)));
    auto* page = new QWidget;
    page->setObjectName("Positions");
    auto* grid = new QGridLayout(page);
    for (int p = 0; p < kExportPositions; ++p) {
        const QString number = QString::number(p + 1);
        // References to the array slots, so that the assignments below store the controls where
        // ShowWorking and Tick look for them.
        QCheckBox*& tick = cbPozicija[std::size_t(p)];
        QComboBox*& column = cbKolona[std::size_t(p)];
        QLineEdit*& delimiter = edDelimiter[std::size_t(p)];
        tick = new QCheckBox(number);
        tick->setObjectName("cbPozicija" + number);
        column = new QComboBox;
        column->setObjectName("cbKolona" + number);
        // Filling an empty combo box selects its first entry. The handler is connected further
        // down, so this does not put column 0 into the working copy.
        column->addItems(columns);
        delimiter = new QLineEdit;
        delimiter->setObjectName("edDelimiter" + number);
        delimiter->setMaximumWidth(50);
        grid->addWidget(tick, p, 0);
        grid->addWidget(column, p, 1);
        grid->addWidget(delimiter, p, 2);
        connect(tick, &QCheckBox::toggled, this, [this, p](bool on) { Tick(p, on); });
        // The combo index is the column number itself, as the entries were added in column order.
        // Index -1, no choice, is not stored here; Tick does that.
        connect(column, &QComboBox::currentIndexChanged, this, [this, p](int index) {
            if (!showing_ && index >= 0)
                setups_.working.Redosljed[std::size_t(p)] = index;
        });
        // textEdited is raised by typing and not by setText, so this handler needs no check of
        // showing_.
        connect(delimiter, &QLineEdit::textEdited, this, [this, p](const QString& text) {
            setups_.working.Delimiter[std::size_t(p)] = text.toStdString();
        });
    }
    grid->setColumnStretch(1, 1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName("ScrollPositions");
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    return scroll;
}

void TSetupForm::FillSetupList()
{
    lbSetup->clear();
    for (const std::string& name : ExportSetupNames()) {
        lbSetup->addItem(QString::fromStdString(name));
        if (name == setups_.workingName)
            lbSetup->setCurrentRow(lbSetup->count() - 1);
    }
}

void TSetupForm::FillTemplates()
{
    // Keeps the passing texts of clear and addItems from reaching setups_.extension through the
    // handler of currentTextChanged.
    const QSignalBlocker block(cbTemplate);
    cbTemplate->clear();
    cbTemplate->addItems(ExportTemplateNames());
    const QString current = QString::fromStdString(setups_.extension);
    int index = cbTemplate->findText(current);
    // A value that is no template of the folder, such as a plain extension, becomes the first
    // entry, so that it stays visible and selected.
    if (index < 0) {
        cbTemplate->insertItem(0, current);
        index = 0;
    }
    cbTemplate->setCurrentIndex(index);
}

void TSetupForm::ShowWorking()
{
    // setChecked and setCurrentIndex raise the same signals as the user's actions. Without the
    // flag, showing a setup would run the handlers that write to the working copy.
    showing_ = true;
    for (int p = 0; p < kExportPositions; ++p) {
        // A negative column means the position is unused: -1 clears the tick, empties the combo
        // box and disables the row, while 5 selects the sixth column.
        const int column = setups_.working.Redosljed[std::size_t(p)];
        const bool used = column >= 0;
        cbPozicija[std::size_t(p)]->setChecked(used);
        cbKolona[std::size_t(p)]->setCurrentIndex(column);
        cbKolona[std::size_t(p)]->setEnabled(used);
        edDelimiter[std::size_t(p)]->setText(QString::fromStdString(setups_.working.Delimiter[std::size_t(p)]));
        edDelimiter[std::size_t(p)]->setEnabled(used);
    }
    showing_ = false;
}

void TSetupForm::Tick(int position, bool on)
{
    cbKolona[std::size_t(position)]->setEnabled(on);
    edDelimiter[std::size_t(position)]->setEnabled(on);
    // Ticking a row stores nothing yet. The position stays at -1 until a column is chosen in the
    // combo box just enabled.
    if (showing_ || on)
        return;
    showing_ = true;
    cbKolona[std::size_t(position)]->setCurrentIndex(-1);
    showing_ = false;
    // The combo box handler ignores index -1, so the cleared choice is stored here. The delimiter
    // keeps its text and is merely disabled.
    setups_.working.Redosljed[std::size_t(position)] = -1;
}

void TSetupForm::SaveAs()
{
    bool ok = false;
    const QString proposed = QString::fromStdString(setups_.workingName);
    QString name = QInputDialog::getText(this, QString::fromStdString(TranslateText("Postav exporta")),
                                         QString::fromStdString(TranslateText("Upiši naziv postava")),
                                         QLineEdit::Normal, proposed, &ok);
    // Cancelling falls back to the proposed name, so the save below still runs, under the present
    // working name. An emptied field leaves workingName as it was.
    if (!ok)
        name = proposed;
    // The name becomes a file of the export folder: it may not lead out of it.
    if (!name.isEmpty())
        setups_.workingName = SafeExportFileName(name.toStdString());
    // workingName already holds the new name, so a later Zapamti writes to that file too, even if
    // this write fails.
    if (!SaveExportSetup(setups_, setups_.workingName))
        ShowMessage("Cannot write file \"" + ExportSetupFileName(setups_.workingName) + "\"");
    FillSetupList();
}

void TSetupForm::Accept()
{
    ActivateWorkingSetup(setups_);
    // The active name changes here and not on saving, so after Odustani the next dialog starts
    // again from the former active setup.
    setups_.activeName = setups_.workingName;
    accept();
}

} // namespace kastro
