#pragma once
// The variables of the selected elements in the side panel's panel "Varijable": the
// value-entry grid over the editable fields the value files of a folder describe.
// A field shared by several elements is one row, and a change reaches them all.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TCustonVarEdit;
class TEditableVarList;
class TElement;
class TeditVarHolder;

class TGlobalVarEditor : public QWidget {
    Q_OBJECT
public:
    TGlobalVarEditor(const std::string& folder, bool fullDepth, std::function<void()> change,
                     QWidget* parent = nullptr);
    ~TGlobalVarEditor() override;

    // The variables of the elements (with fullDepth, of their child elements too); an
    // element that forbids editing its variables offers none.
    void ShowEditVars(const std::vector<TElement*>& elements);
    TCustonVarEdit* Grid() const { return grid_; }
    const TEditableVarList* Shown() const { return shown_.get(); }

private:
    class TWatch;
    void AddElement(TElement& element);
    // An element shown was destroyed: the grid lets go of every variable at once and
    // shows the others again once the destruction is over.
    void ElementFreed();

    std::string folder_;
    bool fullDepth_;
    std::function<void()> change_;
    TCustonVarEdit* grid_;
    std::unique_ptr<TeditVarHolder> holder_;
    std::unique_ptr<TEditableVarList> shown_;
    std::unique_ptr<TWatch> watch_;
};

// Creates the program's variable editor on its first call, docked in the panel, and
// shows it; later calls show the same one.
TGlobalVarEditor* ShowGlobalVarEditor(QWidget* panel, const std::string& folder, bool fullDepth,
                                      std::function<void()> change);

} // namespace kastro
