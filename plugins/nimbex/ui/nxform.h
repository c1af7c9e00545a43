#pragma once
// The cloud upload window: connects to the chosen storage (authorizing when the kept
// tokens do not serve), mirrors the local folder into "Kastro/<InitialFolder>" and
// shows the public link of the HTML page with buttons that open or mail it.

#include "plugins/nimbex/cloudstorage.h"

#include <QDialog>

#include <array>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QProgressBar;
class QToolBar;
class QToolButton;

namespace kastro::nimbex {

class TNXForm : public QDialog {
    Q_OBJECT
public:
    // The storage clients read their sections of the settings file.
    TNXForm(QWidget* owner, const std::string& settingsFile);
    ~TNXForm() override;

    void SetPath(const std::string& path) { Fpath = path; }
    void SetInitialFolder(const std::string& name) { fInitialFolder = name; }
    void SetHtmlFile(const std::string& name) { FhtmlFile = name; }

    void OnConnectRequest();
    void UploadAll();
    TCloudItemPtr GetRootFolder();
    TCloudItemPtr GetSubFolder(const TCloudItemPtr& parent, const std::string& name);
    void MirrorFolder(const TCloudItemPtr& folder, const std::string& directory);
    void UploadFolderFiles(const TCloudItemPtr& folder, const std::string& directory);
    void UploadFile(const TCloudItemPtr& folder, const std::string& filePath);
    // The client of StorageId, none for an index outside the table.
    TCloudStorage* GetStorage();

    void GoogleButtonClick();
    void webButtonClick();
    void ToolButton1Click();
    void cancelButtonClick();

    unsigned StorageId = 0;
    bool Authenticated = false;
    bool IsUploading = false;
    int MaxCount = 0;
    int fCurrent = 0;
    bool DoBreak = false;

    // Escape ends the dialog without a close event; it stops the run as closing does.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ReceivedAccessToken(TCloudStorage& storage);
    void AuthFormClose();
    void SetConnected();
    void SetDisconnected();
    void UploadProgress(std::int64_t position, std::int64_t total);
    void StepFileCounter();
    void ShowProgress(bool shown);

    std::array<std::unique_ptr<TCloudStorage>, 5> storages_;
    std::string fInitialFolder;
    std::string Fpath;
    std::string FhtmlFile;

    QLabel* Progresslabel;
    QLabel* labFileName;
    QProgressBar* ProgressBar1;
    QLabel* labFileProgres;
    QProgressBar* ProgressBar2;
    QLineEdit* Edit1;
    QToolBar* ToolBar1;
    QToolButton* GoogleButton;
    QToolBar* ToolBar2;
    QToolButton* webbuton;
    QToolButton* ToolButton1;
    QToolBar* ToolBar3;
    QToolButton* cancelButton;
};

// The number of files under the folder at every depth; throws when it cannot be listed.
int CountFiles(const std::string& folder);

} // namespace kastro::nimbex
