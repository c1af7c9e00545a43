/*
 * Runs the installer's wizard as a stack of seven pages over one TInstaller, which holds the
 * settings and does the work. Initialize must come first: it loads the pictures, lets the
 * installer start behind a small waiting window, then builds the pages and fills them from the
 * installer's state. Set ticks and a chosen folder are passed on at once, the advanced settings
 * only when StartRun reads them. StartRun turns to the last page, whose TProgressPage is the view
 * the run reports to. In both phases a TInstallFatal becomes a message and a false result.
 */
#include "install/ui/postavkoform.h"

#include "foundation/paths.h"
#include "foundation/useralerts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTextEdit>

namespace kastro::install {

namespace {

constexpr int kPageWidth = 601;
constexpr int kPageHeight = 393;
// Stack index of the progress page. MakePage appends pages 0 to 5 in the order BuildPages calls it
// and progress_ is added after them, so a further page would shift this value.
constexpr int kProgressPage = 6;

// The borderless window shown while the sets are measured.
class TAnalyzingView : public TInstallView {
public:
    // The window appears as soon as the view is constructed and closes when the view is destroyed,
    // since window_ is a direct member and owns its labels.
    TAnalyzingView() : window_(nullptr, Qt::FramelessWindowHint)
    {
        window_.setObjectName("AnalyzingWindow");
        window_.setFixedSize(600, 60);
        PlaceLabel(&window_, "AnalyzingText", "Please wait. Analizing source data...", 10, 10);
        folder_ = PlaceLabel(&window_, "AnalyzingFolder", QString(), 10, 32);
        folder_->setFixedWidth(580);
        window_.move(window_.screen()->availableGeometry().center() - window_.rect().center());
        window_.show();
    }
    void Message(const std::string& text) override { ShowMessage(text); }
    void Analyzing(const std::string& folder) override
    {
        folder_->setText(QString::fromStdString(folder));
        // The form does not return to the event loop while the installer starts, so pending paint
        // events are handled here; otherwise the new folder name would not appear.
        QApplication::processEvents();
    }

private:
    QWidget window_;
    QLabel* folder_;
};

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

TPostavkoForm::TPostavkoForm(const std::string& sourceFolder) : QWidget(nullptr)
{
    setObjectName("PostavkoForm");
    setFixedSize(kPageWidth, kPageHeight);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName("Pages");
    pages_->setGeometry(0, 0, kPageWidth, kPageHeight);
    // Made before the installer, which takes it as its view. It stays hidden until BuildPages puts
    // it into the stack, or it would lie over the other pages.
    progress_ = new TProgressPage(this, "Instalacija se izvršava...");
    progress_->hide();
    installer_ = std::make_unique<TInstaller>(sourceFolder, *progress_);
    back_ = new QPushButton("Natrag", this);
    next_ = new QPushButton("Nastavi", this);
    start_ = new QPushButton("Start!", this);
    cancel_ = new QPushButton("Odustani", this);
    back_->setObjectName("BackButton");
    next_->setObjectName("NextButton");
    start_->setObjectName("StartButton");
    cancel_->setObjectName("CancelButton");
    back_->setGeometry(330, 355, 80, 26);
    next_->setGeometry(420, 355, 80, 26);
    start_->setGeometry(420, 355, 80, 26);
    cancel_->setGeometry(510, 355, 80, 26);
    connect(back_, &QPushButton::clicked, this, [this] { ShowPage(CurrentPage() - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { ShowPage(CurrentPage() + 1); });
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
    // StartRun itself only reports a fatal end; ending the program with exit code 1 is left to
    // this handler.
    connect(start_, &QPushButton::clicked, this, [this] {
        if (!StartRun())
            QApplication::exit(1);
    });
}

TPostavkoForm::~TPostavkoForm() = default;

// Appends an empty page to the stack, which becomes its owner, with a picture stretched over the
// left 190 pixels. An index beyond pictures_ leaves that strip blank.
QWidget* TPostavkoForm::MakePage(const char* name, int picture)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* image = new QLabel(page);
    image->setObjectName(QString(name) + "Picture");
    image->setGeometry(0, 0, 190, kPageHeight);
    image->setScaledContents(true);
    if (picture < static_cast<int>(pictures_.size()))
        image->setPixmap(pictures_[static_cast<std::size_t>(picture)]);
    pages_->addWidget(page);
    return page;
}

bool TPostavkoForm::Initialize(const std::string& languageName)
{
    try {
        {
            // Lives only while the installer starts. Leaving the block, normally or by a throw,
            // closes the waiting window before the pages are built or the message is shown.
            TAnalyzingView analyzing;
            // The pictures are checked by the start-up; here they are loaded.
            for (const char* picture : kPagePictures) {
                QPixmap pixmap(Q(FindPathNoCase(installer_->SourceFolder, std::string("pct/") + picture)));
                pictures_.push_back(pixmap);
            }
            installer_->SetView(analyzing);
            installer_->Start(languageName);
            // The waiting view is about to be destroyed, so the installer is pointed back to
            // progress_ for the later run.
            installer_->SetView(*progress_);
            // A picture that cannot be loaded gives a null pixmap, not an error. The test comes
            // after Start, so a fatal case found there is reported first.
            if (std::any_of(pictures_.begin(), pictures_.end(), [](const QPixmap& p) { return p.isNull(); }))
                throw TInstallFatal("No picture(s) find! Closing.");
        }
    } catch (const TInstallFatal& fatal) {
        ShowMessage(fatal.what());
        return false;
    }
    BuildPages();
    FillFromInstaller();
    ShowPage(0);
    // With an available area of 1920 by 1080 at the origin the centres are (959, 539) and (300,
    // 196), so the window goes to (659, 343).
    move(screen()->availableGeometry().center() - rect().center());
    return true;
}

// Everything sits at fixed coordinates, right of the picture strip: text starts at 200, and a
// width of 390 ends at 590 of 601. Labels made empty here are filled by FillFromInstaller or
// ShowSpace.
void TPostavkoForm::BuildPages()
{
    const int x = 200;
    QWidget* welcome = MakePage("WelcomePage", 0);
    PlaceLabel(welcome, "WelcomeTitle", "Dobrodošli!", x, 20, true);
    productLine_ = PlaceWrappedLabel(welcome, "ProductLine", x, 60, 390);
    typeLabel_ = PlaceLabel(welcome, "TypeLabel", QString(), x, 110, true);
    PlaceLabel(welcome, "InstallerName", "Postavko", x, 145, true);
    languageLabel_ = PlaceLabel(welcome, "LanguageLabel", QString(), x, 185);
    PlaceLabel(welcome, "KeysHint",
               "U daljnjem radu ovog programa koristite tipke:\n"
               "- \"Nastavi\" - za slijedeći korak instalacije\n"
               "- \"Natrag\" - za prethodni korak instalacije\n"
               "- \"Odustani\" - za prekid instalacije i izlazak iz programa",
               x, 220);

    QWidget* eula = MakePage("EulaPage", 1);
    PlaceLabel(eula, "EulaTitle", "Zakonske odredbe", x, 20, true);
    PlaceLabel(eula, "EulaHint",
               "Pažljivo pročitajte zakonske odredbe o korištenju programa.\n"
               "Nastavkom instalacije potvrđujete da prihvaćate ove odredbe.",
               x, 60);
    eula_ = new QTextEdit(eula);
    eula_->setObjectName("EulaText");
    eula_->setReadOnly(true);
    eula_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    eula_->setGeometry(x, 100, 390, 240);

    QWidget* destination = MakePage("DestinationPage", 2);
    PlaceLabel(destination, "DestinationTitle", "Odredišna mapa", x, 20, true);
    PlaceLabel(destination, "DestinationHint", "Odredišna mapa instalacijskog procesa inicijalno je:", x, 70);
    destination_ = PlaceWrappedLabel(destination, "DestinationFolder", x, 95, 390);
    PlaceLabel(destination, "DestinationAdvice",
               "Preporučljivo je ostaviti ovu inicijalnu postavku!\n"
               "Ukoliko ipak želite promijeniti odredišnu mapu odaberite je sami",
               x, 140);
    auto* change = new QPushButton("Promijeni Mapu", destination);
    change->setObjectName("ChangeFolderButton");
    change->setGeometry(x, 200, 130, 26);
    connect(change, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, "Odaberi odredišnu mapu",
                                                                 Q(installer_->Destination));
        // A cancelled dialog returns an empty string and leaves the destination as it was.
        if (!folder.isEmpty())
            ChangeDestination(folder.toStdString());
    });

    QWidget* components = MakePage("ComponentsPage", 3);
    PlaceLabel(components, "ComponentsTitle", "Mogućnosti", x, 20, true);
    PlaceLabel(components, "ComponentsHint", "Odaberite komponente za instaliranje:", x, 60);
    sets_ = new QListWidget(components);
    sets_->setObjectName("SetList");
    sets_->setGeometry(x, 85, 390, 180);
    required_ = PlaceLabel(components, "RequiredSize", QString(), x, 275);
    drive_ = PlaceLabel(components, "DriveLabel", QString(), x, 295);
    free_ = PlaceLabel(components, "FreeSize", QString(), x, 315);
    // The signal comes for other changes of an item too, so a tick equal to the installer's value
    // is ignored. The row can index Sets because FillFromInstaller adds the items in that order.
    connect(sets_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const auto row = static_cast<std::size_t>(sets_->row(item));
        const bool checked = item->checkState() == Qt::Checked;
        if (row < installer_->Sets.size() && installer_->Sets[row].checked != checked) {
            installer_->SetChecked(row, checked);
            ShowSpace();
        }
    });

    QWidget* advanced = MakePage("AdvancedPage", 4);
    PlaceLabel(advanced, "AdvancedTitle", "Napredno podešavanje", x, 20, true);
    PlaceLabel(advanced, "AdvancedHint",
               "Ukoliko niste sigurni čemu služe ove postavke\nne dirajte ih i nastavite s instalacijom.", x, 55);
    PlaceLabel(advanced, "ExistingHint", "U slučaju postojanja podataka u odredišnoj mapi:", x, 95);
    backup_ = new QCheckBox("Napravi zaštitnu kopiju postojećih podataka", advanced);
    backup_->setObjectName("BackupBox");
    backup_->move(x, 115);
    // The two choices exclude each other because radio buttons with the same parent do so by
    // default; another parent for one of them would end that.
    keepNewer_ = new QRadioButton("Ne diraj datoteke koje su novije od instalacijskih", advanced);
    keepNewer_->setObjectName("KeepNewerChoice");
    keepNewer_->move(x, 140);
    overwriteAll_ = new QRadioButton("Piši preko svih postojećih datoteka", advanced);
    overwriteAll_->setObjectName("OverwriteAllChoice");
    overwriteAll_->move(x, 162);
    PlaceLabel(advanced, "IntegrationHint", "Odredite integraciju programa u operativni sustav", x, 200);
    register_ = new QCheckBox("Registriraj ekstenzije za automatsko pokretanje", advanced);
    menu_ = new QCheckBox("Kreiraj stavke u Start Izborniku", advanced);
    desktop_ = new QCheckBox("Kreiraj Desktop ikonu", advanced);
    register_->setObjectName("RegisterBox");
    menu_->setObjectName("MenuBox");
    desktop_->setObjectName("DesktopBox");
    int y = 222;
    for (QCheckBox* box : {register_, menu_, desktop_}) {
        box->setChecked(true);
        box->move(x, y);
        y += 22;
    }

    QWidget* ready = MakePage("ReadyPage", 5);
    PlaceLabel(ready, "ReadyTitle", "Instalacija je spremna", x, 20, true);
    PlaceLabel(ready, "ReadyText",
               "Prikupljeni su svi podaci potrebni za instalaciju\n\n"
               "Tipkom \"Start!\" započnite proces instalacije.\n"
               "Tipkom \"Prethodno\" vratite se na pregled i podešavanje.\n\n"
               "Proces će potrajati nekoliko minuta.\n\n"
               "Prije nego što pritisnete tipku za nastavak\n"
               "obavezno zatvorite sve Kastro programe i \n"
               "sve datoteke koje možda koristi Kastro!",
               x, 70);

    auto* image = new QLabel(progress_);
    image->setObjectName("ProgressPagePicture");
    image->setGeometry(0, 0, 190, kPageHeight);
    image->setScaledContents(true);
    // The page was made in the constructor, before the pictures were loaded, so its strip is added
    // here. Index 6 needs at least seven loaded pictures.
    image->setPixmap(pictures_[6]);
    pages_->addWidget(progress_);
    connect(progress_->ExitButton, &QPushButton::clicked, this, &QWidget::close);
}

void TPostavkoForm::FillFromInstaller()
{
    const TInstallConfig& cfg = installer_->Config;
    setWindowTitle(Q("Postavko Setup: " + cfg.Value("name")));
    SetWrappedText(productLine_, Q(cfg.Value("name") + "   verzija: " + cfg.Value("version") + "   datum: " +
                                   cfg.Value("created")));
    typeLabel_->setText(installer_->Type == 1 ? "Instalacija" : installer_->Type == 2 ? "Nadogradnja" : "");
    typeLabel_->adjustSize();
    languageLabel_->setText(Q("Jezik: " + installer_->LanguageName));
    languageLabel_->adjustSize();
    eula_->setPlainText(Q(installer_->Eula));
    SetWrappedText(destination_, Q(installer_->Destination));
    // Signals stay off while the list is filled: setFlags already counts as a change, before the
    // tick is set, so the handler would see a ticked set as unticked and clear it in the
    // installer.
    sets_->blockSignals(true);
    sets_->clear();
    for (const TFileSet& set : installer_->Sets) {
        auto* item = new QListWidgetItem(Q(set.listText), sets_);
        // Without ItemIsEnabled a mandatory set is shown greyed and the user cannot change its
        // tick.
        item->setFlags(set.mandatory ? Qt::ItemIsUserCheckable : Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(set.checked ? Qt::Checked : Qt::Unchecked);
    }
    sets_->blockSignals(false);
    keepNewer_->setChecked(installer_->OverwriteMode == TCopyMode::KeepNewer);
    overwriteAll_->setChecked(installer_->OverwriteMode == TCopyMode::OverwriteAll);
    ShowSpace();
}

// Called after filling and after a change of set or folder, as either can alter the figures.
// Without an existing installation the backup box is cleared and locked, so StartRun then reads
// false from it.
void TPostavkoForm::ShowSpace()
{
    const TSpaceCheck space = installer_->CheckSpace();
    required_->setText(QString("Potrebno: ~%1MB").arg(space.requiredMegabytes));
    drive_->setText(Q("Drive " + installer_->Destination.substr(0, 1)));
    free_->setText(QString("Slobodno: ~%1MB").arg(space.freeMegabytes));
    for (QLabel* l : {required_, drive_, free_})
        l->adjustSize();
    backup_->setEnabled(installer_->InstallationExists);
    backup_->setChecked(installer_->InstallationExists);
    keepNewer_->setEnabled(installer_->InstallationExists);
    overwriteAll_->setEnabled(installer_->InstallationExists);
}

void TPostavkoForm::ChangeDestination(const std::string& folder)
{
    installer_->ChangeDestination(folder);
    SetWrappedText(destination_, Q(installer_->Destination));
    ShowSpace();
}

int TPostavkoForm::CurrentPage() const
{
    return pages_->currentIndex();
}

void TPostavkoForm::ShowPage(int index)
{
    // Limits the index to 0 to 5, so Natrag and Nastavi need no checks of their own: 5 + 1 stays 5
    // and 0 - 1 stays 0. The progress page is reached only through StartRun.
    pages_->setCurrentIndex(std::clamp(index, 0, kProgressPage - 1));
    UpdateButtons();
}

// Derives the buttons from the current page alone: 0 shows Nastavi and Odustani, 1 to 4 add
// Natrag, 5 has Start! in the place of Nastavi, and 6 hides all four. Needed after each change of
// page.
void TPostavkoForm::UpdateButtons()
{
    const int page = CurrentPage();
    const bool running = page == kProgressPage;
    back_->setVisible(page > 0 && !running);
    next_->setVisible(page < kProgressPage - 1);
    start_->setVisible(page == kProgressPage - 1);
    cancel_->setVisible(!running);
}

bool TPostavkoForm::StartRun()
{
    // Disabled controls still report their state, so a mode is passed on even when there is no
    // existing installation.
    installer_->OverwriteMode = overwriteAll_->isChecked() ? TCopyMode::OverwriteAll : TCopyMode::KeepNewer;
    installer_->MakeBackup = backup_->isChecked();
    installer_->RegisterExtension = register_->isChecked();
    installer_->CreateMenuItems = menu_->isChecked();
    installer_->CreateDesktopIcon = desktop_->isChecked();
    // Set directly because ShowPage would turn 6 into 5, and before Run because the run reports on
    // this page.
    pages_->setCurrentIndex(kProgressPage);
    UpdateButtons();
    // Izlaz is enabled again only after a successful run; after a fatal one it stays disabled.
    progress_->ExitButton->setEnabled(false);
    try {
        installer_->Run();
    } catch (const TInstallFatal& fatal) {
        ShowMessage(fatal.what());
        return false;
    }
    progress_->Title->setText("Instalacija je gotova");
    progress_->Title->adjustSize();
    progress_->ExitButton->setEnabled(true);
    return true;
}

} // namespace kastro::install
