/*
 * Shows the upload window and mirrors a local folder into the cloud storage. A click on the Google
 * button counts the files, connects, finds or makes the target folders and then sends directory
 * after directory. All of this runs on the window's own thread, with events handled between files.
 * Cancelling or closing sets DoBreak, which the loops check before each entry. The Drive and
 * Children lists of the storage are updated along with the server, so later look-ups find what was
 * just made.
 */
#include "plugins/nimbex/ui/nxform.h"

#include "foundation/useralerts.h"
#include "plugins/nimbex/storages.h"
#include "plugins/nimbex/ui/authorizeform.h"
#include "plugins/nimbex/ui/nxicons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace kastro::nimbex {

namespace {

QToolBar* MakeToolBar(QWidget* parent, const char* name, QPoint at)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setIconSize(QSize(24, 24));
    bar->setStyleSheet("QToolBar { border: none; background: transparent; }");
    bar->move(at);
    return bar;
}

QToolButton* AddButton(QToolBar* bar, const char* name, int image, const QString& hint)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setIcon(NimbexButtonImage(image));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(31, 30);
    button->setAutoRaise(true);
    button->setToolTip(hint);
    bar->addWidget(button);
    // The bar belongs to no layout, so it has to be resized after each button to show it.
    bar->adjustSize();
    return button;
}

QProgressBar* MakeBar(QWidget* parent, const char* name, QRect at)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setGeometry(at);
    bar->setTextVisible(false);
    bar->setStyleSheet("QProgressBar { border: 1px solid #a0a0a0; background: white; }"
                       "QProgressBar::chunk { background: #87ceeb; }");
    return bar;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QPoint at)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->move(at);
    return label;
}

// Reads the whole directory before the first upload and sorts it, since the iterator promises no
// order. It throws when the directory cannot be read; both callers catch that.
std::vector<fs::directory_entry> Listing(const std::string& directory)
{
    std::vector<fs::directory_entry> entries{fs::directory_iterator(directory), fs::directory_iterator{}};
    std::sort(entries.begin(), entries.end());
    return entries;
}

} // namespace

// Counts regular files at all depths: index.html beside a folder with two pictures gives 3. Throws
// when the folder cannot be opened.
int CountFiles(const std::string& folder)
{
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            ++count;
    return count;
}

TNXForm::TNXForm(QWidget* owner, const std::string& settingsFile) : QDialog(owner)
{
    setObjectName("NXForm");
    setWindowFlags(Qt::Tool | Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    setFixedSize(552, 135);
    setStyleSheet("TNXForm { background: rgb(242, 242, 242); }");
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(242, 242, 242));
    setPalette(palette);
    setFont(QFont("Tahoma", 8));

    Progresslabel = MakeLabel(this, "Progresslabel", {72, 15});
    labFileName = MakeLabel(this, "labFileName", {190, 15});
    labFileName->setFixedWidth(346);
    labFileName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ProgressBar1 = MakeBar(this, "ProgressBar1", {70, 34, 466, 17});
    labFileProgres = MakeLabel(this, "labFileProgres", {70, 57});
    ProgressBar2 = MakeBar(this, "ProgressBar2", {70, 73, 466, 17});
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(72, 99, 464, 21);
    Edit1->setFrame(false);
    Edit1->setReadOnly(true);

    ToolBar1 = MakeToolBar(this, "ToolBar1", {14, 32});
    GoogleButton = AddButton(ToolBar1, "GoogleButton", 0, tr("Google Drive"));
    ToolBar2 = MakeToolBar(this, "ToolBar2", {8, 73});
    webbuton = AddButton(ToolBar2, "webbuton", 1, tr("Open the link in the web browser"));
    ToolButton1 = AddButton(ToolBar2, "ToolButton1", 2, tr("Send the link by mail"));
    ToolBar3 = MakeToolBar(this, "ToolBar3", {491, 96});
    cancelButton = AddButton(ToolBar3, "cancelButton", 3, tr("Cancel"));

    // At the start just the Google and cancel buttons are visible. ShowProgress brings up the
    // labels and bars, and GoogleButtonClick the link field and its buttons at the end.
    for (QWidget* hidden : std::initializer_list<QWidget*>{Progresslabel, labFileName, ProgressBar1, labFileProgres,
                                                             ProgressBar2, Edit1, ToolBar2})
        hidden->hide();

    connect(GoogleButton, &QToolButton::clicked, this, &TNXForm::GoogleButtonClick);
    connect(webbuton, &QToolButton::clicked, this, &TNXForm::webButtonClick);
    connect(ToolButton1, &QToolButton::clicked, this, &TNXForm::ToolButton1Click);
    connect(cancelButton, &QToolButton::clicked, this, &TNXForm::cancelButtonClick);

    // The position in storages_ is the index that CreateStorage knows and that StorageId selects.
    // The callback may capture this because the form owns the storages.
    for (unsigned i = 0; i < storages_.size(); ++i) {
        storages_[i] = CreateStorage(i, settingsFile);
        if (storages_[i])
            storages_[i]->OnUploadProgress = [this](const std::string&, std::int64_t position, std::int64_t total) {
                UploadProgress(position, total);
            };
    }
}

TNXForm::~TNXForm() = default;

// Null when StorageId is out of range or that place has no client.
TCloudStorage* TNXForm::GetStorage()
{
    return StorageId < storages_.size() ? storages_[StorageId].get() : nullptr;
}

void TNXForm::GoogleButtonClick()
{
    try {
        // Counting comes before connecting, so an unreadable or empty folder ends the run before
        // the user is asked to sign in.
        MaxCount = CountFiles(Fpath);
    } catch (const std::exception& e) {
        ShowMessage(e.what());
        return;
    }
    StorageId = 0;
    if (MaxCount <= 0)
        return;
    try {
        OnConnectRequest();
    } catch (const std::exception& e) {
        // The root items could not be listed.
        ShowMessage(e.what());
        return;
    }
    fCurrent = 0;
    // Still false when the sign-in window was closed without tokens or no application ID is set.
    if (!Authenticated)
        return;
    try {
        UploadAll();
    } catch (const std::exception& e) {
        // The root folder or the named sub-folder could not be found or made.
        ShowMessage(e.what());
        return;
    }
    // The link field moves to where the first progress bar was. With the bar at 34 and a field
    // height of 21, the buttons land at 34 + 21 + 15 = 70. They appear only if UploadFile has set
    // a link.
    Edit1->move(Edit1->x(), ProgressBar1->y());
    Edit1->show();
    if (!Edit1->text().isEmpty()) {
        ToolBar2->move(Edit1->x(), Edit1->y() + Edit1->height() + 15);
        ToolBar2->show();
    }
}

// Tries the least troublesome way first: stored tokens that pass a test, then a refresh, then the
// sign-in window. It returns nothing; the caller reads the result from Authenticated.
void TNXForm::OnConnectRequest()
{
    for (auto& storage : storages_) {
        if (storage) {
            storage->Key = storage->Settings().Key;
            storage->Secret = storage->Settings().Secret;
        }
    }
    TCloudStorage* storage = GetStorage();
    if (!storage)
        return;
    if (storage->Key.empty()) {
        ShowMessage("Please provide a valid application ID for the Storage component");
        return;
    }
    bool access = storage->LoadTokens() && storage->TestTokens();
    // The refresh is also tried when no tokens could be loaded. New tokens are stored at once, so
    // the next run starts with them.
    if (!access && storage->RefreshAccess()) {
        access = true;
        storage->SaveTokens();
    }
    if (access) {
        // Override cursors are stacked, so each one set must be taken back, on the failing path
        // too, or the wait cursor would stay.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            storage->GetDriveInfo();
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        SetConnected();
        return;
    }
    // Blocks until the window has closed and one of the two callbacks has run.
    DoAuth(
        *storage, this, [this](TCloudStorage& s) { ReceivedAccessToken(s); }, [this] { AuthFormClose(); });
}

void TNXForm::ReceivedAccessToken(TCloudStorage& storage)
{
    Authenticated = true;
    storage.GetDriveInfo();
    // If the listing above throws, the tokens are not stored.
    storage.SaveTokens();
    SetConnected();
}

void TNXForm::AuthFormClose()
{
    if (!Authenticated)
        SetDisconnected();
}

void TNXForm::SetConnected()
{
    Authenticated = true;
    // UploadFolderFiles handles events between files; with the button enabled, a second click
    // could start another run inside the first.
    GoogleButton->setEnabled(false);
}

void TNXForm::SetDisconnected()
{
    Authenticated = false;
    GoogleButton->setEnabled(true);
}

void TNXForm::ShowProgress(bool shown)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ProgressBar1, labFileName, Progresslabel, labFileProgres,
                                                        ProgressBar2})
        w->setVisible(shown);
}

// Files go into the sub-folder named by fInitialFolder, or straight into the root folder if none
// came back.
void TNXForm::UploadAll()
{
    ShowProgress(true);
    if (TCloudItemPtr root = GetRootFolder()) {
        TCloudItemPtr sub = GetSubFolder(root, fInitialFolder);
        MirrorFolder(sub ? sub : root, Fpath);
    }
    ShowProgress(false);
}

// Finds the top-level folder regardless of case, so "kastro" and "KASTRO" both match and the first
// one is taken. Only a folder made here gets the public share; one that was found keeps the rights
// it has. The new folder joins Drive, so the next search finds it.
TCloudItemPtr TNXForm::GetRootFolder()
{
    TCloudStorage* storage = GetStorage();
    if (!storage)
        return nullptr;
    for (const auto& item : storage->Drive)
        if (item->IsFolder && QString::fromStdString(item->FileName).toUpper() == "KASTRO")
            return item;
    TCloudItemPtr root = storage->CreateFolder(nullptr, "Kastro");
    if (root) {
        storage->Drive.push_back(root);
        storage->SetPublicShare(*root);
    }
    return root;
}

// Finds or makes a child by its exact name, case included, unlike the root search. Without a
// usable parent the folder is made at the top level.
TCloudItemPtr TNXForm::GetSubFolder(const TCloudItemPtr& parent, const std::string& name)
{
    TCloudStorage* storage = GetStorage();
    if (!storage)
        return nullptr;
    if (!parent || !parent->IsFolder) {
        TCloudItemPtr made = storage->CreateFolder(nullptr, name);
        storage->Drive.push_back(made);
        return made;
    }
    // The children must be loaded before the search, or an existing folder would be missed and
    // made a second time.
    storage->LoadChildren(*parent);
    for (const auto& child : parent->Children)
        if (child->FileName == name)
            return child;
    TCloudItemPtr made = storage->CreateFolder(parent.get(), name);
    parent->Children.push_back(made);
    return made;
}

// Sends the files of a directory first and then descends into its sub-directories. A deeper call
// handles its own failures, so what ends this loop early is a failed listing or a sub-folder that
// cannot be found or made here.
void TNXForm::MirrorFolder(const TCloudItemPtr& folder, const std::string& directory)
{
    UploadFolderFiles(folder, directory);
    if (DoBreak)
        return;
    try {
        for (const auto& entry : Listing(directory)) {
            if (DoBreak)
                break;
            if (!entry.is_directory())
                continue;
            TCloudItemPtr child = GetSubFolder(folder, entry.path().filename().string());
            MirrorFolder(child, entry.path().string());
        }
    } catch (const std::exception&) {
        // The rest of this level is skipped; the run goes on above it.
    }
}

void TNXForm::UploadFolderFiles(const TCloudItemPtr& folder, const std::string& directory)
{
    try {
        for (const auto& entry : Listing(directory)) {
            if (DoBreak)
                break;
            if (!entry.is_regular_file())
                continue;
            UploadFile(folder, entry.path().string());
            // The cancel button is seen here, between files.
            QApplication::processEvents();
        }
    } catch (const std::exception&) {
        // The exception left UploadFile before it could reset the flag.
        IsUploading = false;
        // The rest of this directory is skipped; its sub-directories still go.
    }
}

// Runs before the transfer, so "3/10" means that the third file is under way, and a file that
// fails is still counted.
void TNXForm::StepFileCounter()
{
    ++fCurrent;
    ProgressBar2->setMaximum(MaxCount);
    ProgressBar2->setValue(fCurrent);
    labFileProgres->setText(QString("%1/%2").arg(fCurrent).arg(MaxCount));
    labFileProgres->adjustSize();
}

// Sends one file and keeps the child list in step with the server. A storage must be selected;
// UploadAll gets here only after GetRootFolder has found one.
void TNXForm::UploadFile(const TCloudItemPtr& folder, const std::string& filePath)
{
    TCloudStorage* storage = GetStorage();
    ProgressBar1->setValue(0);
    StepFileCounter();
    labFileName->setText(QString::fromStdString(filePath));
    IsUploading = true;
    // A null target sends the file to the top level, and no child list is updated then.
    TCloudItem* target = folder && folder->IsFolder ? folder.get() : nullptr;
    const std::string name = fs::path(filePath).filename().string();

    TCloudItemPtr old;
    if (target) {
        // The list has to be complete before the search, or an older file of this name would go
        // unnoticed.
        storage->LoadChildren(*target);
        for (const auto& child : target->Children)
            if (child->FileName == name) {
                old = child;
                break;
            }
    }
    // The old item goes only once its replacement is safely stored.
    TCloudItemPtr sent = storage->Upload(target, filePath, old.get());
    if (target && sent) {
        // With Google, children a and b become a alone after the delete and then a and the new b.
        // A storage that replaces in place keeps its list length: the new data is copied into the
        // old object, so pointers to it stay valid.
        if (old && !storage->ReplacesInPlace()) {
            storage->Delete(*old);
            std::erase(target->Children, old);
        }
        if (old && storage->ReplacesInPlace())
            *old = *sent;
        else
            target->Children.push_back(sent);
    }
    // Compares the bare file name, so a page in any sub-directory matches too, and the last match
    // sets the link.
    if (sent && name == FhtmlFile && StorageId == 0) {
        storage->SetPublicShare(*sent);
        Edit1->setText(QString::fromStdString(storage->PublicLink(target ? *target : TCloudItem(), *sent)));
    }
    IsUploading = false;
    Progresslabel->clear();
    labFileName->clear();
}

void TNXForm::UploadProgress(std::int64_t position, std::int64_t total)
{
    // The bar takes int values, so larger sizes are capped: for 3000000000 bytes the maximum is
    // 2147483647. The label shows the uncapped numbers.
    ProgressBar1->setMaximum(static_cast<int>(std::min<std::int64_t>(total, INT32_MAX)));
    ProgressBar1->setValue(static_cast<int>(std::min<std::int64_t>(position, INT32_MAX)));
    if (IsUploading) {
        Progresslabel->setText(QString("%1 / %2").arg(position).arg(total));
        Progresslabel->adjustSize();
    }
}

void TNXForm::webButtonClick()
{
    NimbexUrlOpener()(Edit1->text().toStdString());
}

void TNXForm::ToolButton1Click()
{
    // Encoding keeps an "&" in the link from starting a new field of the mail address.
    NimbexUrlOpener()("mailto:?body=" + QUrl::toPercentEncoding(Edit1->text()).toStdString());
}

void TNXForm::cancelButtonClick()
{
    // A transfer under way is not interrupted; the loops stop after the current file. The upload
    // runs inside a click handler of the modal loop, so exec() can return only once they have.
    DoBreak = true;
    close();
}

// Covers the ways a dialog ends without the cancel button, such as the Escape key.
void TNXForm::done(int result)
{
    DoBreak = true;
    QDialog::done(result);
}

void TNXForm::closeEvent(QCloseEvent* event)
{
    DoBreak = true;
    QDialog::closeEvent(event);
}

} // namespace kastro::nimbex
