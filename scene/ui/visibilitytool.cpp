/*
 * Shows and hides objects through a row of five buttons, each bound to one member command by a
 * table in the constructor. The commands work on the holder given to SetElmList and return at once
 * without one. After changing visibility they all end in Changed, which refreshes the buttons and
 * then notifies the owner through FonChange.
 */
#include "scene/ui/visibilitytool.h"

#include "foundation/ui/formtranslator.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/selection.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace kastro {

namespace {

QToolButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QString::fromUtf8(caption));
    button->setToolTip(QString::fromUtf8(hint));
    button->setAutoRaise(true);
    return button;
}

} // namespace

TVisibiltiToolForm::TVisibiltiToolForm(QWidget* parent) : QWidget(parent)
{
    setObjectName("VisibiltiToolForm");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    // The order of the rows matters: the first three buttons depend on the selection and the last
    // two on the project having cabinets. Adding a row also means resizing the button arrays in
    // the class.
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
        void (TVisibiltiToolForm::*command)();
    } commands[] = {
        {"SamoOdabrane", "◉", "Pokaži samo odabrane", &TVisibiltiToolForm::PokaziSamoOdabrane},
        {"PokaziOdabrane", "●", "Pokaži odabrane", &TVisibiltiToolForm::PokaziOdabrane},
        {"SakrijOdabrane", "○", "Sakrij odabrane", &TVisibiltiToolForm::SakrijOdabrane},
        {"ZamijeniVidljive", "◐", "Zamijeni vidljive", &TVisibiltiToolForm::ZamijeniVidljive},
        {"PokaziSve", "✱", "Pokaži sve", &TVisibiltiToolForm::PokaziSve},
    };
    int i = 0;
    for (const auto& c : commands) {
        QToolButton* button = Button(this, c.name, c.caption, c.hint);
        // The member pointer is copied into the lambda because the table is local to the
        // constructor and gone by the time of a click.
        connect(button, &QToolButton::clicked, this, [this, command = c.command] { (this->*command)(); });
        row->addWidget(button);
        // Index 2 still goes to selectionButtons_[2], while 3 and 4 become projectButtons_[0] and
        // [1].
        if (i < 3)
            selectionButtons_[i] = button;
        else
            projectButtons_[i - 3] = button;
        ++i;
    }
    row->addStretch();
    DoTranslate();
    UpdateButtons();
}

void TVisibiltiToolForm::DoTranslate() { TranslateForm(this, "VISTOOL"); }

// The holder is kept as a plain pointer and not owned. Pass null before it is destroyed, since
// merely moving the mouse over the tool reads it again.
void TVisibiltiToolForm::SetElmList(TElementHolder* holder)
{
    fElmList = holder;
    UpdateButtons();
}

// Without a holder both conditions are false and all five buttons are disabled, which is also the
// state right after construction.
void TVisibiltiToolForm::UpdateButtons()
{
    const bool selection = fElmList && fElmList->SelectedCount() > 0;
    const bool cabinets = fElmList && !fElmList->Elements().empty();
    for (QToolButton* button : selectionButtons_)
        button->setEnabled(selection);
    for (QToolButton* button : projectButtons_)
        button->setEnabled(cabinets);
}

void TVisibiltiToolForm::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    UpdateButtons();
}

void TVisibiltiToolForm::Changed()
{
    UpdateButtons();
    // FonChange may be unset, and calling an empty std::function throws.
    if (FonChange)
        FonChange();
}

void TVisibiltiToolForm::PokaziSamoOdabrane()
{
    if (!fElmList)
        return;
    // One pass both shows the selected cabinets and hides the rest. Called with nothing selected
    // it hides them all; the button is disabled in that state.
    for (TElement* cabinet : fElmList->Elements())
        cabinet->SetVisible(cabinet->Selected());
    Changed();
}

void TVisibiltiToolForm::SetSelectedVisible(bool on)
{
    if (!fElmList)
        return;
    // This walks the selection, not the cabinet list, so it reaches whatever kind of object is
    // selected and leaves unselected ones alone.
    for (TKastroObject* object : fElmList->Selekcija()->Items())
        object->SetVisible(on);
    Changed();
}

void TVisibiltiToolForm::PokaziOdabrane() { SetSelectedVisible(true); }

void TVisibiltiToolForm::SakrijOdabrane() { SetSelectedVisible(false); }

void TVisibiltiToolForm::ZamijeniVidljive()
{
    if (!fElmList)
        return;
    // Each cabinet is flipped on its own, so running the command twice brings back the earlier
    // picture.
    for (TElement* cabinet : fElmList->Elements())
        cabinet->SetVisible(!cabinet->Visible());
    Changed();
}

void TVisibiltiToolForm::PokaziSve()
{
    if (!fElmList)
        return;
    for (TElement* cabinet : fElmList->Elements())
        cabinet->SetVisible(true);
    Changed();
}

} // namespace kastro
