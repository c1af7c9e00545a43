#pragma once
// Editing the values of a joint macro's variables (the lines of its first
// [VARIJABLE] section) in the value-entry window, with captions, kinds and choices
// from the definitions file Config/MakroVarValues.dat, and a button that opens the
// joint-macro editor on the same macro.

#include "editor/ui/custonvaredit.h"

#include <memory>

class QToolBar;

namespace kastro {

class TEditableVarList;
class TMakro;
class TsectionHolder;
class Tvarijable;

class TCustomMacroVarEdit : public TCustonVarEdit {
    Q_OBJECT

public:
    // Nothing for none; otherwise edits the holder's variables modally.
    static void EditMakroVarijable(TsectionHolder* holder);
    // Nothing for none; otherwise edits the list's values modally and writes them back.
    static void EditVarijable(Tvarijable* vars);

    TCustomMacroVarEdit(bool autoTranslate, bool translateFromUserPart, QWidget* parent = nullptr);
    ~TCustomMacroVarEdit() override;

    void SetMakro(TMakro* makro);
    // A holder nested in a [MAKRO] section stands for the outermost macro's holder.
    void SetSectionHolder(TsectionHolder* holder);
    void SetVarijable(Tvarijable* vars) { fVarijable = vars; }
    TsectionHolder* SectionHolder() const { return FMakroSectionHolder; }
    TMakro* Makro() const { return fMakro; }
    Tvarijable* Varijable() const { return fVarijable; }

    // Builds the editable list and fits the window to it; false when there is nothing
    // to edit.
    bool Prepare();
    // Writes the edited values into the variable list, once.
    void ApplyValues();

private:
    int RunEditing();
    void EditMacroClicked();

    TsectionHolder* FMakroSectionHolder = nullptr;
    TMakro* fMakro = nullptr;
    Tvarijable* fVarijable = nullptr;
    bool fApplyed = false;
    std::unique_ptr<TEditableVarList> editable_;
    QToolBar* ToolBar1 = nullptr;
};

} // namespace kastro
