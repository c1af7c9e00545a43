#pragma once
// The material viewer beside the materials list: per element kind, the materials it
// currently uses or used last; a click applies one, a right click edits it, and
// materials missing in the current board thickness are greyed.

#include <QWidget>

#include <functional>
#include <vector>

class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kastro {

class TMatTex;
class TVrsta;

// The drag format of a material from the materials list: its address in this program
// (accepted only from a drag that started in this program).
inline constexpr const char* kMaterialDragFormat = "application/x-kastro-material";

enum TShowType { tstHistory = 0, tstCurrent = 1 };

class TVRImaterialViewerForm : public QWidget {
    Q_OBJECT
public:
    explicit TVRImaterialViewerForm(QWidget* parent = nullptr);

    // Replaces the kinds shown, keeps the selected ones that stay, and reports the selection.
    void UpdateList(const std::vector<TVrsta*>& kinds);
    // Tells of current use, records the material in the selected kinds' histories and
    // rebuilds the kinds.
    void AddToSelected(TMatTex* material);
    void SetCurrentDebljina(int thickness);
    void SetUseDebljina(bool on);
    void SetShowType(TShowType type);
    TShowType ShowType() const { return fShowType; }
    // A material dragged from the materials list onto a material node: accepted only
    // while current uses are shown; the drop replaces the node's material by it.
    bool AcceptsDrop(const QTreeWidgetItem* node) const;
    void DropMaterial(QTreeWidgetItem* node, TMatTex* dragged);
    void RebuildAll();
    // A left click on a material node (enabled ones only).
    void MaterialClicked(QTreeWidgetItem* node);
    std::vector<TVrsta*> SelectedKinds() const;
    bool NodeEnabled(const QTreeWidgetItem* node) const;

    std::function<void(const std::vector<TVrsta*>&)> fOnSelect;
    std::function<void(const std::vector<TVrsta*>&)> fOnCurrentUseUpdate;
    std::function<void(TVrsta*, TMatTex*, TMatTex*)> fOnMaterialKlik;
    // The right click's property window; none leaves it.
    std::function<void(TMatTex*, QPoint)> OnEditMaterial;

    QTreeWidget* VTS;
    QToolButton *CollapeButton, *ExpandButton, *HistoryButton, *CurrentButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillKind(QTreeWidgetItem& root, TVrsta& kind);

    std::vector<TVrsta*> fVriList;
    TShowType fShowType = tstCurrent;
    int FCurrentDebljina = 0;
    bool fUseDebljina = true;
    bool FupdateHistorry = true;
    bool fFilling = false;
    QPoint fPressAt;
};

} // namespace kastro
