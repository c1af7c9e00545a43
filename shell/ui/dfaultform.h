#pragma once
// The program defaults dialog: every control edits its field of ProgramDefaults at
// once; closing by any way writes the record to "Default.kpo" in the program folder.
// "Odustani" reads that file again, "Ucitaj" reads another; a file that does not
// read whole changes nothing.

#include "shell/programdefaultsfile.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace kastro {

class TCurveOutlineForm;
class TDefaultsBinder;

struct TDefaultsMaterial {
    std::string Name;        // what the defaults file keeps: the catalogue's key
    std::string PictureFile; // empty or missing: the picture stays as it was
    std::string Caption;     // what the dialog shows; empty: the name
    const std::string& Shown() const { return Caption.empty() ? Name : Caption; }
};

// What the dialog reaches beyond the shell. The program fills in what exists; a
// button whose editor is missing stays disabled.
struct TDfaultformLinks {
    // The materials window: the window itself, its picking mode (0 normal, 2 board
    // roles, 3 room surfaces) and a material of the catalogue by index.
    std::function<QWidget*()> MaterialsWindow;
    std::function<void(int mode)> SetMaterialsMode;
    std::function<std::optional<TDefaultsMaterial>(std::int32_t index)> MaterialOf;
    // The custom field editor on the open project's fields, captioned; and whether a
    // project is open.
    std::function<void(QWidget* owner, const std::string& caption)> EditProjectFields;
    std::function<bool()> HasProject;
    // The custom variable editor on a list file (loaded when it exists, saved on
    // closing), without the date, colour and file value kinds.
    std::function<void(QWidget* owner, const std::string& fileName)> EditMacroVariables;
    std::function<void(QWidget* owner)> EditServices;      // and saves the services list
    std::function<void(QWidget* owner)> EditCalcTemplates;
    std::function<void(QWidget* owner)> EditDynamicJoints;
    // Fills the page "Potrošni materijal" with the default hardware per board role.
    std::function<void(QWidget& page)> HardwarePage;
    // "Prihvati" saves, "Odustani" reloads.
    std::function<void()> SaveHardwareDefinitions;
    std::function<void()> SavePriceMargins;
    std::function<void()> ReloadPriceMargins;
    // Material ids, hardware definitions and the program-wide decimal count when a
    // file is read; the decimal count also when "Broj decimala" changes.
    DefaultsLinks FileLinks;
};

// The program-wide links of every defaults dialog.
TDfaultformLinks& DfaultformLinks();

class TDfaultform : public QDialog {
    Q_OBJECT
public:
    explicit TDfaultform(QWidget* parent = nullptr);
    ~TDfaultform() override;

    // Fills every control from ProgramDefaults and the settings.
    void SetForm();
    // The material picked in the materials window for the role being picked.
    void SetDefPic(std::int32_t materialIndex);
    // Shows the page of that object name (the tree leaves some pages out).
    void ShowPage(const QString& pageName);
    QWidget* ActivePage() const;

    // The commands without their file choosers.
    void LoadFile(const std::string& fileName);
    void SaveAsFile(const std::string& fileName);
    void Cancel();
    void Accept();

    std::function<void(TDfaultform*)> Onchange;
    std::function<void(TDfaultform*)> OnOutlineChange;

    int index = 0; // role being picked: 1 to 8 board roles, 9 to 12 room surfaces
    std::string FName;

    QTreeWidget* TreeView1;
    QTabWidget* PageControl1; // its tabs hidden: the tree chooses the page
    QPushButton* okbut;
    QPushButton* cancbut;
    QPushButton* saveas;
    QPushButton* loadbut;
    TCurveOutlineForm* OutlineForm = nullptr;
    std::array<QLabel*, 13> Images{};     // 1 to 12: the role pictures
    std::array<QLabel*, 13> ImageNames{}; // the material name under each

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPages();
    void BuildMaterialPages();
    void BuildCarcassPages();
    void BuildFrontPages();
    void BuildListPages();
    void BuildCheckPages();
    void BuildProjectPages();
    QWidget* AddPage(const char* name, const char* caption, int tag = 0);
    void BuildPageTree();
    void AddPicture(int tag);
    void PickMaterial(int tag);
    // Loads the role's material picture and name; false when it cannot (both stay).
    bool ShowRolePicture(int tag);
    void OutlineChanged();
    void ChooseFolder(std::string& field, const char* title, const char* fallback, QLabel* label);
    void DropFocus();

    std::unique_ptr<TDefaultsBinder> binder_;
    QWidget* active_ = nullptr;
    bool f5 = false; // the materials window was visible when the dialog was made
};

// The page of door gaps and handles, which the door dialog opens the dialog on.
inline constexpr const char* DefaultsDoorPage = "tsVrata";

// Creates the dialog, shows it modally (on the page of that name when given), frees it.
void ShowDfaultform(QWidget* owner, const QString& pageName = {});

} // namespace kastro
