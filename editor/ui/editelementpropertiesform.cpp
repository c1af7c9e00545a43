/*
 * Shows the variables of a selection in a modal window and lets a combo box narrow them to one
 * element. ShowElementProperties creates the form and, for mode 0, fills the combo and then embeds
 * the variable editor before the modal loop starts. Each element's combo entry carries its address
 * as item data, which VarComboChanged reads back to tell the editor what to show. The form keeps
 * only a pointer to the caller's selection, so that vector and its elements must outlive the
 * window.
 */
#include "editor/ui/editelementpropertiesform.h"

#include "editor/ui/varextraeditform.h"

#include "model/element.h"

#include "foundation/folders.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kastro {

namespace {

// A QPointer turns null by itself when the form is destroyed, so CurrentPropertiesForm() returns
// null after the window closes rather than a stale address.
QPointer<TEditElementPropertiesForm> CurrentProperties;

} // namespace

TEditElementPropertiesForm::TEditElementPropertiesForm(const std::vector<TElement*>* selected, bool fullShowVar,
                                                       std::function<void()> onDraw, QWidget* parent)
    : QDialog(parent), Fselected(selected), FFullShowVar(fullShowVar), FOnDraw(std::move(onDraw))
{
    setObjectName("EditElementPropertiesForm");
    setWindowTitle("Svojstva");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(this);
    splitter->setObjectName("Splitter1");
    layout->addWidget(splitter);
    TreeView1 = new QTreeWidget(splitter);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    PageControl1 = new QStackedWidget(splitter);
    PageControl1->setObjectName("PageControl1");
    auto* page = new QWidget;
    page->setObjectName("Varijable");
    page->setWindowTitle("Varijable");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(2, 2, 2, 2);
    VarCombo = new QComboBox(page);
    VarCombo->setObjectName("VarCombo");
    VarCombo->setEditable(false);
    column->addWidget(VarCombo);
    Panel2 = new QWidget(page);
    Panel2->setObjectName("Panel2");
    column->addWidget(Panel2, 1);
    PageControl1->addWidget(page);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({120, 320});
    resize(460, 420);
    TranslateForm(this, "EditProperties");
    // Every page is reached through the page tree; the first is shown.
    for (int i = 0; i < PageControl1->count(); ++i)
        new QTreeWidgetItem(TreeView1, {PageControl1->widget(i)->windowTitle()});
    TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    PageControl1->setCurrentIndex(0);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            PageControl1->setCurrentIndex(TreeView1->indexOfTopLevelItem(item));
    });
    // The activated signal comes only from a choice by the user, so the setCurrentIndex call in
    // FillVarCombo does not reach VarComboChanged while tv is still null.
    connect(VarCombo, &QComboBox::activated, this, &TEditElementPropertiesForm::VarComboChanged);
    setAttribute(Qt::WA_DeleteOnClose);
}

TEditElementPropertiesForm::~TEditElementPropertiesForm() = default;

// An invisible element is left out together with its whole subtree, even where a child is visible
// itself. The indent is two spaces per level, so a grandchild at depth 2 gets four.
void TEditElementPropertiesForm::AddComboEntry(TElement& element, int depth)
{
    if (!element.Visible())
        return;
    VarCombo->addItem(QString(2 * depth, ' ') + QString::fromStdString(element.Naziv()),
                      QVariant::fromValue(static_cast<void*>(&element)));
    const Tchildelement& children = element.ElmList();
    for (int i = 0; i < children.Count(); ++i)
        if (auto* child = dynamic_cast<TElement*>(children.Item(i)))
            AddComboEntry(*child, depth + 1);
}

void TEditElementPropertiesForm::FillVarCombo()
{
    VarCombo->clear();
    VarCombo->setEnabled(Fselected);
    VarCombo->addItem(QString::fromStdString(TranslateText("Sve")));
    if (Fselected)
        for (TElement* element : *Fselected)
            if (element)
                AddComboEntry(*element, 0);
    VarCombo->setCurrentIndex(0);
}

void TEditElementPropertiesForm::EmbedVarEditor()
{
    tv = TVarExtraEditForm::ShowGlobalVarListEmbeded(Panel2, FFullShowVar, ConfigFolder, FOnDraw);
    tv->SetIgnoreExpert(true);
    tv->SetEnableEdit(false);
    tv->SetRatio(0.5f);
    tv->ShowEditVars(Fselected ? *Fselected : std::vector<TElement*>{});
}

void TEditElementPropertiesForm::VarComboChanged(int index)
{
    if (!tv)
        return;
    // Entry 0 and an index of -1 give null here, which stands for the whole selection.
    auto* element = index > 0 ? static_cast<TElement*>(VarCombo->itemData(index).value<void*>()) : nullptr;
    if (!element) {
        tv->ShowEditVars(Fselected ? *Fselected : std::vector<TElement*>{});
        return;
    }
    Fcurrent = {element};
    tv->ShowEditVars(Fcurrent);
}

int ShowElementProperties(int mode, const std::vector<TElement*>* selected, bool fullDepth,
                          std::function<void()> onDraw)
{
    auto* form = new TEditElementPropertiesForm(selected, fullDepth, std::move(onDraw));
    // The pointer is set before exec(), so code that runs inside the modal loop can already find
    // the window. With WA_DeleteOnClose set, exec() deletes the form before it hands back the
    // result, so form must not be used after that call.
    CurrentProperties = form;
    if (mode == 0) {
        form->FillVarCombo();
        form->EmbedVarEditor();
    }
    return form->exec();
}

TEditElementPropertiesForm* CurrentPropertiesForm()
{
    return CurrentProperties;
}

} // namespace kastro
