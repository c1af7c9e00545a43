/*
 * Edits the values of a variable list through a separate editable copy. The list comes from
 * SetSectionHolder or SetVarijable, which must run first; RunEditing then has Prepare build the
 * copy, shows the window modally and lets ApplyValues write the values back into the lines. That
 * last step follows whatever result exec returns, and fApplyed limits it to one run per window.
 */
#include "editor/ui/custommacrovaredit.h"

#include "joints/makro.h"
#include "joints/sectionholder.h"
#include "joints/sectionkinds.h"
#include "joints/ui/makroeditor4form.h"

#include "model/macrousers.h"

#include "foundation/editablevarlist.h"
#include "foundation/editvar.h"
#include "foundation/expressionparser.h"
#include "foundation/folders.h"
#include "foundation/settings.h"
#include "foundation/stringlist.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

namespace kastro {

void TCustomMacroVarEdit::EditMakroVarijable(TsectionHolder* holder)
{
    if (!holder)
        return;
    TCustomMacroVarEdit form(true, true);
    form.SetSectionHolder(holder);
    form.RunEditing();
}

void TCustomMacroVarEdit::EditVarijable(Tvarijable* vars)
{
    if (!vars)
        return;
    TCustomMacroVarEdit form(false, false);
    form.SetVarijable(vars);
    form.RunEditing();
}

TCustomMacroVarEdit::TCustomMacroVarEdit(bool autoTranslate, bool translateFromUserPart, QWidget* parent)
    : TCustonVarEdit(parent)
{
    setObjectName("CustomMacroVarEdit");
    fAutoTranslate = autoTranslate;
    fTranslateFromUserPart = translateFromUserPart;
    ToolBar1 = new QToolBar(TopArea());
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setIconSize(QSize(28, 28));
    QAction* edit = ToolBar1->addAction("Makro");
    edit->setObjectName("actEditMakro");
    connect(edit, &QAction::triggered, this, &TCustomMacroVarEdit::EditMacroClicked);
    TopArea()->layout()->addWidget(ToolBar1);
    // No command of the program opens the macro editor from here yet.
    ToolBar1->hide();
    ToolBar1->setEnabled(false);
}

TCustomMacroVarEdit::~TCustomMacroVarEdit() = default;

void TCustomMacroVarEdit::SetMakro(TMakro* makro)
{
    fMakro = makro;
    SetSectionHolder(makro ? makro->Sections() : nullptr);
}

void TCustomMacroVarEdit::SetSectionHolder(TsectionHolder* holder)
{
    // Climbs from a nested macro to the holder around it until a holder has no SectionMakro, so
    // the outermost variables are edited.
    while (holder && holder->SectionMakro())
        holder = holder->SectionMakro()->Parent();
    FMakroSectionHolder = holder;
    // A holder without a macro leaves an earlier fMakro in place.
    if (holder && holder->Makro())
        fMakro = holder->Makro();
    fVarijable = holder ? holder->Varijable() : nullptr;
}

bool TCustomMacroVarEdit::Prepare()
{
    if (!fVarijable || fVarijable->Count() == 0)
        return false;
    editable_ = CreateEditableVarList(*fVarijable, "", ConfigFolder + "MakroVarValues.dat", true);
    if (!editable_)
        return false;
    SetEditableVarList(editable_.get());
    const int toolbar = ToolBar1->isVisible() ? ToolBar1->sizeHint().height() : 0;
    // The window may shrink to fit but does not grow here: with a height of 400, a list needing
    // 200 and a hidden toolbar, it becomes 225.
    resize(width(), std::min(height(), getVtsHeight() + toolbar + 25));
    ShowOKButton(true);
    return true;
}

void TCustomMacroVarEdit::ApplyValues()
{
    if (fApplyed || !editable_ || !fVarijable)
        return;
    // The lines keep their names as written; the fields hold them upper-cased.
    int field = 0;
    for (std::string& line : fVarijable->Lines) {
        const std::string name = NameOfLine(line);
        // Lines and fields are paired by position, and a line without a name uses up no field. If
        // the second of three lines has no name, the first and third take fields 0 and 1.
        if (name.empty() || field >= editable_->Count())
            continue;
        line = name + "=" + ValueOfLine((*editable_)[field++]);
    }
    fApplyed = true;
}

int TCustomMacroVarEdit::RunEditing()
{
    if (!Prepare())
        return Rejected;
    const int result = exec();
    ApplyValues();
    return result;
}

void TCustomMacroVarEdit::EditMacroClicked()
{
    if (!fMakro)
        return;
    // Written first so the macro editor opens on the current values. It also sets fApplyed, so the
    // ApplyValues call in RunEditing after accept cannot put these older values over changes made
    // in the macro editor.
    ApplyValues();
    TMakroEditor4Form::EditMakro(*fMakro, &ReloadElementLinks);
    if (WConfig)
        UnknownNameIsError = WConfig->Formuladebug;
    accept();
}

} // namespace kastro
