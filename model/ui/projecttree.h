#pragma once
// The project tree beside the 3D view on a tree control: a root "Projekt" with one
// node per top element, and nodes of boards and child elements under their parents.
// Each node's check box shows whether its object is visible; the selected objects'
// nodes show bold in the selection colour.

#include "model/projectservices.h"

#include <map>

class QTreeWidget;
class QTreeWidgetItem;

namespace kastro {

class TProjectTree : public IProjectTree {
public:
    explicit TProjectTree(QTreeWidget* view);
    void Clear() override;
    void AddRoot(const std::string& caption) override;
    void AddNode(TKastroObject* parent, TKastroObject* object, const std::string& caption, bool visible) override;
    void RemoveNode(TKastroObject* object) override;
    void Highlight(TKastroObject* object) override;
    // The node of an object, or none.
    QTreeWidgetItem* NodeOf(TKastroObject* object) const;
    // The object of a node, or none.
    TKastroObject* ObjectOf(const QTreeWidgetItem* node) const;
    // Brings a node's check box, colour and weight in line with its object.
    void ShowState(QTreeWidgetItem* node, const TKastroObject& object) const;

private:
    QTreeWidget* view_;
    QTreeWidgetItem* root_ = nullptr;
    std::map<TKastroObject*, QTreeWidgetItem*> nodes_;
};

} // namespace kastro
