#pragma once
// The catalogue filter window: lists catalogue items that pass a filter set-up
// (supplier, producer, category, sub-category, size limit, set and accessory
// switches) and a typed search text, and hands back the item the user picks. The
// items belong to the caller; each decides for itself whether it passes and shows
// itself through its data-provider interface. Closing the window frees it.

#include "foundation/filterobject.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QGridLayout;
class QImage;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStyledItemDelegate;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace kastro {

class IIterable;
class TFileWorker;
class TDPKS;

enum TVisiblePanel { vpAll, vpTop, vpBottom };
// A set of TVisiblePanel: bit (1 << panel).
using TVPPanels = unsigned;
constexpr TVPPanels VPPanel(TVisiblePanel panel) { return 1u << panel; }

// The set-up of a new window: any group, no size limit, every list shown, all kinds pass.
TFilterSetup NewFilterSetup();

class TGeneralFilterEditorForm : public QDialog {
    Q_OBJECT
public:
    using TItemEvent = std::function<void(TFileWorker* item)>;

    explicit TGeneralFilterEditorForm(QWidget* parent = nullptr);
    ~TGeneralFilterEditorForm() override;

    // Items show after the next filtering.
    void AddFilterableObject(TFileWorker* aObject);
    void AddFilterableObjectList(const std::vector<TFileWorker*>& aList);
    // A whole list, walked at each filtering; it must outlive the window.
    void AddIterableList(IIterable* aObject);
    // An empty filter object with the criteria of creation; the set-up reaches it
    // again with the next DoSetFilter.
    void Reset();

    // Stores the classification (not owned), applies the set-up again and filters.
    void SetDPKS(const TDPKS* value);
    const TDPKS* DPKS() const { return fDPKS; }
    // Takes the set-up into the criteria and the drop-down lists; does not filter.
    void DoSetFilter(const TFilterSetup& aSetup);
    const TFilterSetup& FilterSetup() const { return fSetup; }
    const TFilterObject& FilterableObjects() const { return *FilterableObjects_; }

    void SetVisiblePanels(TVPPanels vpVisible);
    // Shows the window modally: the focused item when it closed with OK, else none.
    TFileWorker* GetSelected(TVPPanels vpVisible);
    // The item of the focused row, none without one.
    TFileWorker* GetCurrentSelected() const;
    // The filtered item at the index, none past the end.
    TFileWorker* GetIndexedObject(int aindex) const;
    // Focuses the first row whose item's name or one of its four codes is the value.
    void DoSelect(const std::string& aValue);
    // The compact layout for scripts: one list per row, fixed ids locked.
    void setScriptViewMode();
    void ApplyFilter();

    // Callers may set the search text; it filters as typing does.
    QLineEdit* SearchField() const { return Edit1; }

    TItemEvent OnSelect;
    TItemEvent OnOkKlik;

    // Where "Velika slika" shows a picture; the shell sets it at start-up.
    static void SetPicturePreview(std::function<void(const QImage&)> show);

private:
    enum TComboIndex { ciProizvodjac, ciDobavljac, ciKategorija, ciPodKategorija };

    void BuildControls();
    void FillFilterCombos();
    void ShowFilterCombos();
    void FillSubCategoryCombo();
    void ComboChosen(TComboIndex which, int index);
    void KindChosen(int tag);
    void RefreshFilteredList();
    void FocusChanged();
    void ShowLargePicture();
    // The group id of a drop-down entry: -1 for "Sve" and unknown entries.
    std::int32_t ChosenId(TComboIndex which, int index) const;
    std::int32_t& SetupId(TComboIndex which);
    std::int32_t& CriteriaId(TComboIndex which);

    TFilterInfo FilterInfo;
    std::unique_ptr<TFilterObject> FilterableObjects_;
    TFilterSetup fSetup;
    const TDPKS* fDPKS = nullptr;
    bool fscriptMode = false;
    std::array<QComboBox*, 4> ComboArray{};
    std::array<QLabel*, 4> LabelArray{};

    QWidget* TopPanel = nullptr;
    QGridLayout* ComboGrid = nullptr;
    QWidget* RadioPanel = nullptr;
    QWidget* BottomPanel = nullptr;
    QToolButton* btnSlike = nullptr;
    QToolButton* btnVise = nullptr;
    QToolButton* btnVelikaSlika = nullptr;
    QLineEdit* Edit1 = nullptr;
    std::array<QRadioButton*, 3> RadioButtons{};
    QTreeWidget* VST = nullptr;
    QStyledItemDelegate* RowHeights = nullptr;
};

// Lets the user pick a piece item of the hardware catalogue under the set-up, in a
// compact window; none on cancel, without a focused row or without a catalogue.
TFileWorker* GetPotrosniFiltered(const TFilterSetup& aFilter);

} // namespace kastro
