/*
 * Lists lamp lights in a tree and edits the one clicked in an embedded lamp editor. The lights
 * gathered from the cabinets are kept as bare pointers in one list, and each tree node carries its
 * light's address. A click passes that address to the editor; an edit comes back through
 * LampChanged, which refreshes the node's icon and then tells the opener. The cabinets must
 * outlive the window, since it owns none of the lights.
 */
#include "scene/ui/lightlisteditor.h"

#include "foundation/ui/formtranslator.h"
#include "model/element.h"
#include "scene/lamps.h"
#include "scene/renderablelightsources.h"
#include "scene/ui/spotlighteditform.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace kastro {

namespace {

// Reads back the address RebuildTree stored in the node. The root node has no such data, which
// converts to 0 and so gives a null light.
TGlLight* LightOf(const QTreeWidgetItem* node)
{
    return node ? reinterpret_cast<TGlLight*>(node->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

void ShowLightState(QTreeWidgetItem& node)
{
    if (const TGlLight* light = LightOf(&node))
        node.setIcon(0, LightTypeIcon(light->LightType(), light->Shining()));
}

} // namespace

TLIghtListEditor::TLIghtListEditor(QWidget* parent)
    : QDialog(parent), TreeView1(new QTreeWidget), fSimpleSpotLighrEditForm(new TSimpleSpotLighrEditForm)
{
    setObjectName("LIghtListEditor");
    setWindowTitle("Svjetla");
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    FLights_Node = new QTreeWidgetItem(TreeView1, {"Svjetla"});
    auto* column = new QVBoxLayout(this);
    column->addWidget(TreeView1, 1);
    // The editor is a child here and fSimpleSpotLighrEditForm keeps pointing at it, so closing it
    // must not free it.
    fSimpleSpotLighrEditForm->setAttribute(Qt::WA_DeleteOnClose, false);
    column->addWidget(fSimpleSpotLighrEditForm);
    fSimpleSpotLighrEditForm->SetOnChange([this](TGlLight&) { LampChanged(); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { ShowNode(node); });
    resize(360, 480);
    TranslateForm(this, "LIghtListEditor");
}

void TLIghtListEditor::EditLamps(const std::vector<TElement*>& elements, std::function<void()> change, QWidget* parent)
{
    TLIghtListEditor window(parent);
    window.OnChange = std::move(change);
    window.AddList(elements);
    window.exec();
}

void TLIghtListEditor::AddElement(TElement* aElement)
{
    // A null cabinet adds no lights; the tree is rebuilt all the same.
    if (aElement)
        CollectLampLights(*aElement, flist);
    RebuildTree();
}

void TLIghtListEditor::AddList(const std::vector<TElement*>& aList)
{
    for (TElement* element : aList)
        if (element)
            CollectLampLights(*element, flist);
    RebuildTree();
}

void TLIghtListEditor::RebuildTree()
{
    // The nodes are made anew from the whole of flist, so a second Add call does not list the
    // earlier lamps twice.
    qDeleteAll(FLights_Node->takeChildren());
    for (std::size_t i = 0; i < flist.size(); ++i) {
        TGlLight* light = flist[i];
        const auto* owner = dynamic_cast<const TElement*>(light->Parent());
        const std::string path = owner ? owner->getNamePath("\\", 0) : std::string();
        // The position in flist ends the caption and tells apart lamps that share a path.
        auto* node = new QTreeWidgetItem(FLights_Node, {QString::fromStdString(path + std::to_string(i))});
        node->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(light)));
        ShowLightState(*node);
    }
    FLights_Node->setExpanded(true);
}

void TLIghtListEditor::ShowNode(QTreeWidgetItem* node)
{
    // LampChanged finds the node to refresh through the current item, so a call from code has to
    // set it just as a click does.
    TreeView1->setCurrentItem(node);
    fSimpleSpotLighrEditForm->SetGLLightSource(LightOf(node));
}

void TLIghtListEditor::LampChanged()
{
    if (QTreeWidgetItem* node = TreeView1->currentItem())
        ShowLightState(*node);
    if (OnChange)
        OnChange();
}

} // namespace kastro
