/*
 * Builds folding panels and captioned rows of edits for the side panel. A panel wraps a ready body
 * and follows its own state signal to show or hide it, while RangeEdit builds on NamedEdit and
 * adds the limits. Object names and the Tag property are set here so that other code can find an
 * edit and tell what it stands for.
 */
#include "shell/ui/form1sidepanel.h"

#include "foundation/ui/formulaedit.h"
#include "foundation/ui/integeredit.h"
#include "foundation/ui/tipkapanel.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kastro {

TTipkaPanel* SidePanel(const char* name, const char* caption, QWidget* body, bool open)
{
    auto* panel = new TTipkaPanel;
    panel->setObjectName(name);
    panel->SetCaption(caption);
    // The page's layout places the panels; a folded one only gives up its height.
    panel->SetParentResize(false);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(body);
    // Hiding the body is not enough: the height limit makes the layout give the freed room to the
    // other panels, and QWIDGETSIZE_MAX lifts it again.
    const auto fold = [panel, body](bool opened) {
        body->setVisible(opened);
        panel->setMaximumHeight(opened ? QWIDGETSIZE_MAX : panel->ButtonHeight());
    };
    QObject::connect(panel, &TTipkaPanel::OnStateChange, panel, [fold](QObject*, bool opened) { fold(opened); });
    // Folding comes after the connection, so that the state change reaches fold.
    if (!open)
        panel->SetOtvoren(false);
    return panel;
}

template <class Edit>
Edit* NamedEdit(QFormLayout* form, const char* name, const char* label, int tag)
{
    auto* edit = new Edit;
    edit->setObjectName(name);
    edit->setProperty("Tag", tag);
    auto* caption = new QLabel(label);
    caption->setObjectName(QString(name) + "Label");
    form->addRow(caption, edit);
    return edit;
}

// The template's body is visible only in this source, so an edit type used elsewhere needs its own
// line here or it fails to link.
template QLineEdit* NamedEdit<QLineEdit>(QFormLayout*, const char*, const char*, int);
template TIntegerEdit* NamedEdit<TIntegerEdit>(QFormLayout*, const char*, const char*, int);
template TFormulaEdit* NamedEdit<TFormulaEdit>(QFormLayout*, const char*, const char*, int);

TIntegerEdit* RangeEdit(QFormLayout* form, const char* name, const char* label, int min, int max, int step,
                        int start)
{
    TIntegerEdit* edit = NamedEdit<TIntegerEdit>(form, name, label, 0);
    edit->SetMin(min);
    edit->SetMax(max);
    edit->SetStep(step);
    edit->SetValue(start);
    return edit;
}

} // namespace kastro
