#pragma once
// The materials window ("Materijali"): the catalogue's groups as tabs, the materials of
// a group as thumbnails under a thickness filter, a search over the shown groups, and
// picking a material for the selection, for a receiver or for the program defaults.
// Made once at start and kept until the end of the program.

#include "catalogues/materiallisting.h"
#include "catalogues/ui/materialapply.h"
#include "catalogues/ui/materialmodelfilter.h"

#include <QWidget>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabBar;
class QToolBar;

namespace kastro {

class TCjDimData;
class Tmatdata;
class Tmodel;
class TMatTex;
class TVRImaterialViewerForm;
class TVrstaItem;
class TKastroObject;

class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

    // The program-wide window; none before it is made.
    static TForm5* Instance();

    void SetShow(int index);
    void DoShowForm(int who, const std::string& folder = {});
    void PostaviOsnovu(int tip);
    void PostaviListBox();
    void SetTex(int index, int oldIndex);
    // The model tabs from the model catalogue when it is active (the program's models
    // and the project's), the first applied; otherwise no model filter.
    void SetModel();
    // The active model restricts the groups; none switches the filter off.
    void SetActiveModel(Tmodel* model);
    Tmodel* ActiveModel() const { return fActiveModel; }
    bool FilterActive() const { return fFilterActive; }
    void SetDebljinaFilter(int value);
    void ResetData();
    // The group tabs again (keeping the current one), then the list.
    void RefillGroups();
    void TabChanged();
    void FillList();
    // A pick of a listed material (a price-row hit brings its row); `replaced` is the
    // material being replaced (-1: none, apply everywhere).
    void Pick(TMatTex* material, TCjDimData* row = nullptr, int replaced = -1);
    const Tmatdata* CurrentGroup() const;
    // The model kind item of the current group tab; none without a model filter.
    TVrstaItem* CurrentKindItem() const;
    int DebljinaFilter() const { return fDebljinaFilter; }

    int mode = 0;
    std::function<void(TMatTex*)> fOnClickNotifyEvent;
    std::function<void(int&)> ClickCallBack;
    // The program-defaults window's receiver of a default material (modes 2 and 3).
    std::function<void(int)> DefaultsReceiver;
    std::set<int> Mjenjamtex;
    std::vector<std::string> DebljinaArray;

    QTabBar* TabControl1;
    QTabBar* TabControl2;
    QListWidget* lbFolderi;
    QListWidget* ListView1;
    QComboBox* ComboBox1;
    QCheckBox* CheckBox1;
    QCheckBox* DoMatChg;
    QCheckBox* DoKantChg;
    std::array<QCheckBox*, 4> knt{};
    QLineEdit* edFilter;
    QToolBar* InfoToolBar;
    QAction* acInfo;
    QToolBar* DebToolBar;
    QToolBar* setupToolBar;
    QWidget* Panel6;
    TVRImaterialViewerForm* VRImaterialViewerForm;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RebuildThicknessButtons();
    void RunSearch();
    void AddListItem(TMatTex* material, TCjDimData* row, const QString& caption, const QImage& thumb);
    TMaterialApplyOptions ApplyOptions() const;
    TMaterialShowRule ShowRule() const;
    // The operating list: the selection, or the project's cabinets when nothing is selected.
    std::vector<TKastroObject*> OperatingList(bool& nothingSelected) const;
    void UpdateInfoAction();

    QButtonGroup* fThicknessButtons;
    int fDebljinaFilter = 0;
    bool horGod = false, VertGod = false, ObaveznaRotacija = false;
    bool fFilling = false;
    Tmodel* fActiveModel = nullptr;
    bool fdragging = false;
    std::set<int> fGroupKinds;  // the kinds the group tabs were made for
    bool fFilterActive = false;
    QPoint fPressAt;
};

// Where the window opens on one axis: the stored place, or centred when that is
// negative or within 50 pixels of the desktop's extent.
int MaterialsWindowPlace(int stored, int size, int desktop);

} // namespace kastro
