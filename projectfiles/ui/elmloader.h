#pragma once
// The element and appliance library browser ("Učitaj element"): the library as a
// tree of folders (under the catalogue's models and their element kinds when the
// model catalogue is active), the current folder's files, a turning 3D preview of
// the chosen element with its height, width and depth among the values it allows
// and its price, handed to the caller. It reaches the library only through the
// program's current element library, which it puts back when it closes.
//
// Entry points: StartEload (the main window's load command: repeated loading into
// callbacks), LoadOne (replacing a part: one element from a named folder),
// ElementLoad (the element editor), ModelLoad (appliance models) and ModelFind (a
// model file an element names but the library lacks).

#include "projectfiles/ui/elmloaderrules.h"
#include "model/elementlibrary.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSlider;
class QTimer;
class QWidget;

namespace kastro {

class TElement;
class TElmPreview;
class Tfld;

class TElmLoader : public QDialog {
    Q_OBJECT
public:
    // The previewed element, still owned by the window, and whether it was dragged.
    using TELoadNotify = std::function<void(TElement* LoadedElm, bool drag)>;
    // Several rows chosen: the caller reads each with GetLoadElm.
    using TMultiLoadedNotify = std::function<void(TElmLoader& ELLoad, const std::vector<int>& rows)>;

    explicit TElmLoader(QWidget* parent = nullptr);
    ~TElmLoader() override;

    // Opens the element browser for repeated loading; modal when OneLoadMode is set.
    void StartEload(TELoadNotify ALNproc, TMultiLoadedNotify AMultiLoadedNotify);
    // The element chosen in top-level folder From, or none; the caller owns it.
    std::unique_ptr<TElement> LoadOne(const std::string& From);
    // Modal; the chosen element stays in LoadedE. 1 for OK.
    int ElementLoad();
    // Modal over the appliance models; LoadedE, Filename and Folder tell the choice.
    int ModelLoad();
    // As ModelLoad, titled with the missing file's name, over 3d1, wrl and obj only.
    int ModelFind(const std::string& value);
    // The element of a file-list row, tagged with the active model; the caller owns it.
    std::unique_ptr<TElement> GetLoadElm(int index);

    void SetLimitVrsta(const std::string& Value) { Limits.FlimitVrsta = Value; }
    TElmLoadLimits Limits;
    TElement* fLastLow = nullptr;
    TElement* FlastTop = nullptr;
    bool OneLoadMode = false;

    // The choice: the element (owned by the window until a caller takes it), its
    // file's full path and its folder relative to the library's base folder.
    std::unique_ptr<TElement> LoadedE;
    std::string Filename;
    std::string Folder;
    // The chosen model file relative to the Modeli folder (Folder and file name).
    std::string ChosenModelFile() const;

    const std::string& ActiveGuid() const { return ActiveGuid_; }
    QListWidget* FileList() const { return ListView1; }
    QListWidget* PathList() const { return ListView2; }
    // Opens a row of the file list as a click does: a folder opens, a file previews.
    void OpenRow(int row);
    TElmPreview& Preview() const { return *preview_; }

    // The shell's calculating window around slow steps; none in tests.
    static void SetCalculatingNotice(std::function<void(bool show)> notice);

protected:
    // Closing puts the remembered library back and keeps the window's place.
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    enum TEntry { eStartEload, eLoadOne, eElementLoad, eModelLoad, eModelFind };

    void BuildControls();
    // Steps 1 to 5 of every opening; false (after the message) without a library.
    bool Open(TEntry entry, const char* error);
    void BuildTree();
    void AddModelNodes();
    void ReadFolder(Tfld* node);
    void FillList();
    void CollectMatches(const Tfld* node, const std::string& filter, std::vector<const Tfld*>& rows) const;
    void OpenFolderNode(Tfld* node);
    void PathRowClicked(int row);
    // The Info action for the last path row; its page opens while the button is down.
    void UpdateInfo();
    void GoHome();
    void GoUp();
    // A file node's folder relative to the library's base folder, "\" at the end or empty.
    std::string FolderOf(const Tfld* file) const;
    void PreviewFile(const Tfld* node);
    void FillSizeBox(QComboBox* box, int dimension);
    void SizeChanged(QComboBox* box);
    // The price box: the element's price after its queued recalculation.
    void ShowPrice();
    void UpdateLoadButton();
    void LoadClicked();
    void TagWithModel(TElement& e) const;
    void ActivateModel(const void* model);
    void SetTimerRunning(bool run);
    void TogglePreview();
    std::shared_ptr<ILoadElementList> Library() const;

    std::vector<std::string> AllExt;
    std::string master;
    std::string ext;
    int mode = 0;
    TLibraryList Folders;
    TELoadNotify LnEProc;
    TMultiLoadedNotify MultiLoadedNotify;
    bool ContLoad = false;
    std::string ActiveGuid_, ActiveOznaka;
    std::unique_ptr<Tfld> Afld;
    Tfld* Activfld = nullptr;
    bool NeadModelLoad = false;
    int Panel2Width = 0;
    bool fResizable = false;
    bool DrawStatus = true;
    // The library current when the window was made and its base folder, put back when it closes.
    std::shared_ptr<ILoadElementList> remembered_;
    std::string rememberedBase_;

    std::unique_ptr<TElmPreview> preview_;
    QAction* actHome = nullptr;
    QAction* actUp = nullptr;
    QAction* actInfo = nullptr;
    QLineEdit* FilterEdit = nullptr;
    QListWidget* ListView2 = nullptr;
    QListWidget* ListView1 = nullptr;
    QWidget* BottomPanel = nullptr;
    QComboBox* cbVisina = nullptr;
    QComboBox* cbSirina = nullptr;
    QComboBox* cbDubina = nullptr;
    QLabel* CijenaLabel = nullptr;
    QLineEdit* Cije = nullptr;
    QPushButton* btnUcitaj = nullptr;
    QWidget* Panel2 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QTimer* Timer1 = nullptr;
};

// Lets the element readers ask the user for a 3D model file an element names but
// the Modeli folder lacks; start-up calls it once.
void RegisterModelFind();

} // namespace kastro
