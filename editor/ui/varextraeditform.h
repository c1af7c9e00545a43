#pragma once
// The user-editable variables of one element, or of every element of a selection, in
// the property grid. Variables of the same name in several elements are one row, shown
// in italics while their values differ; a change is written at once into every element
// that has it, which recalculates them. Fields, captions, limits and choices come from
// the value files of a folder.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QToolBar;

namespace kastro {

class TCVirtualPropertyTree;
class TElement;
class TPropertyDataBase;
class TeditVarHolder;

class TVarExtraEditForm : public QWidget {
    Q_OBJECT

public:
    using TVarClickCallBack = std::function<void(const std::string& value)>;

    explicit TVarExtraEditForm(QWidget* parent = nullptr);
    ~TVarExtraEditForm() override;

    // An instance parented to the control, filling it, and shown.
    static TVarExtraEditForm* ShowGlobalVarListEmbeded(QWidget* parent, bool fullDepth, const std::string& folder,
                                                       std::function<void()> change);

    // The variables of one element (none: an empty grid).
    void ShowEditVars(TElement* element);
    // The variables of every element of the list, shared names linked into one row.
    void ShowEditVars(const std::vector<TElement*>& elements);

    void SetEnableChange(bool on);
    bool EnableChange() const { return FenableChange; }
    // The toolbar stays hidden whatever the flag: the window shows the grid alone.
    void SetEnableEdit(bool on);
    bool EnableEdit() const { return FenableEdit; }
    void SetIgnoreExpert(bool on);
    bool IgnoreExpert() const { return FignoreExpert; }
    // Told the name of a clicked variable (the formula editor inserts it).
    TVarClickCallBack OnVarClickCallBack;
    void SetFolder(const std::string& folder) { fFolder = folder; }
    const std::string& Folder() const { return fFolder; }
    void SetFullDepth(bool on) { Fulldepth = on; }
    void SetChangeNotify(std::function<void()> change) { FChangeNotify = std::move(change); }
    // Share of the grid's width the caption column takes.
    void SetRatio(float ratio);
    float Ratio() const { return Fratio; }

    TCVirtualPropertyTree* Grid() const { return CPT; }
    TeditVarHolder* Holder() const { return FEditVarHolder.get(); }
    // The element shown alone; none for several or none.
    TElement* Element() const { return felement; }

private:
    class TWatch;
    void NewHolder();
    void AddElement(TElement& element, bool withCosting);
    void FillGrid();
    void FillPickList(TPropertyDataBase& row) const;
    void TextEntered(TPropertyDataBase& row, const std::string& text);
    void ListChosen(TPropertyDataBase& row);
    void AfterEdit(TPropertyDataBase& row);
    void RefreshPickLists();
    void ElementFreed();

    std::function<void()> FChangeNotify;
    std::unique_ptr<TeditVarHolder> FEditVarHolder;
    std::unique_ptr<std::vector<TElement*>> EditOnList;
    TElement* felement = nullptr;
    bool Fulldepth = false;
    float Fratio = 0.65f;
    bool FenableEdit = false, FignoreExpert = false, FenableChange = true;
    std::string fFolder;
    std::vector<TPropertyDataBase*> LocalFields;
    TCVirtualPropertyTree* CPT = nullptr;
    QToolBar* ToolBar1 = nullptr;
    std::unique_ptr<TWatch> watch_;
};

// Creates the program's variable editor on its first call, docked in the panel, and
// shows it; later calls show the same one.
TVarExtraEditForm* ShowGlobalVarEditor(QWidget* panel, const std::string& folder, bool fullDepth,
                                       std::function<void()> change);

} // namespace kastro
