#pragma once
// The value-entry window: one property-grid row per field of an editable variable
// list, grouped by the fields' categories, with the editor each field's type asks for,
// number limits told in a timed hint, and required fields that must be filled before
// the window closes. Shown modally with an OK button or embedded without border. The
// list stays the caller's.

#include "editor/propertydata.h"

#include <QDialog>

#include <functional>
#include <string>

class QPushButton;
class QWidget;

namespace kastro {

class TCVirtualPropertyTree;
class TEditVar;
class TEditableVarList;
class Tvarijable;

class TCustonVarEdit : public QDialog {
    Q_OBJECT

public:
    explicit TCustonVarEdit(QWidget* parent = nullptr);
    ~TCustonVarEdit() override;

    // Shows the list (none empties the grid); edits go straight into its fields.
    void SetEditableVarList(TEditableVarList* list);
    TEditableVarList* EditableVarList() const { return fEditableVarList; }
    // Fills every row again from its field, after the values changed elsewhere.
    void UpdateTree();
    // True when every required field has a value; otherwise that field is opened for
    // editing with a hint below it.
    bool CheckRequiredFields();
    // Shows or hides the OK panel; the window grows or shrinks by its height.
    void ShowOKButton(bool show);
    // Moves the editor to the next row of the same level; always false.
    bool MoveToNextVar();
    // Gives the focused row's field the value.
    void SetSelectedValue(const std::string& text);
    // The field of the focused row; none for a category row or no focus.
    TEditVar* SelectedVar() const;
    // The height of the grid's rows.
    int getVtsHeight() const;
    // Share of the grid's width the caption column takes.
    void SetHeaderRatio(float ratio);
    float HeaderRatio() const { return fRatio; }
    // Only fields of that category (an empty text: all); rebuilds the rows.
    void SetEditCategory(const std::string& category);
    const std::string& EditCategory() const { return fEditCategory; }
    void SetSelfSize(bool on) { fSelfSize = on; }
    bool SelfSize() const { return fSelfSize; }
    void SetChangeNotify(std::function<void()> notify) { FChangeNotify = std::move(notify); }
    TCVirtualPropertyTree* Grid() const { return VTS; }

    void done(int result) override;

    // Captions, categories, hints and choices are translated.
    bool fAutoTranslate = true;
    // Translations come from the part-name dictionary instead of the word dictionary.
    bool fTranslateFromUserPart = false;

protected:
    // The area above the grid, for windows that add a toolbar.
    QWidget* TopArea() const { return topArea_; }

private:
    void Rebuild();
    void FillRowFromVar(TPropertyDataBase& row, TEditVar& var) const;
    std::string Tr(const std::string& text) const;
    void TextEntered(TPropertyDataBase& row, const std::string& text);
    void CheckClicked(TPropertyDataBase& row);
    void ListChosen(TPropertyDataBase& row);
    void HintBelow(const TPropertyDataBase& row, const std::string& text);
    void Changed();

    TEditableVarList* fEditableVarList = nullptr;
    float fRatio = 0.5f;
    std::function<void()> FChangeNotify;
    std::string fEditCategory;
    bool fSelfSize = false;
    QWidget* topArea_ = nullptr;
    TCVirtualPropertyTree* VTS = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* Button1 = nullptr;
};

// Edits the name=value lines of the set as text fields of the category, then writes
// the edited lines of that category (all for an empty one) back into the set.
void DoEditVarijable(Tvarijable& vars, const std::string& category);
// Edits the list modally; nothing for none.
void DoEditVarlist(TEditableVarList* list, bool translate = false);
// Edits only the fields of the category, untranslated, titled by the category.
void DoEditVarCategory(TEditableVarList* list, const std::string& category);
// The window embedded in the panel, filling it, without the OK panel.
TCustonVarEdit* ShowVarEditParented(TEditableVarList* list, QWidget* parent, bool translate);

} // namespace kastro
