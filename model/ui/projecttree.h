#pragma once
// The project tree beside the 3D view on a tree control: a root "Projekt" with one
// node per top element, and nodes of boards and child elements under their parents.

#include "model/projectservices.h"

#include <map>

class QTreeWidget;
class QTreeWidgetItem;

namespace kastro {

class TProjectTree : public IProjectTree {
public:
    explicit TProjectTree(QTreeWidget* view) : view_(view) {}
    void Clear() override;
    void AddRoot(const std::string& caption) override;
    void AddNode(TKastroObject* parent, TKastroObject* object, const std::string& caption, bool visible) override;
    void RemoveNode(TKastroObject* object) override;
    void Highlight(TKastroObject* object) override;
    // The node of an object, or none.
    QTreeWidgetItem* NodeOf(TKastroObject* object) const;

private:
    QTreeWidget* view_;
    QTreeWidgetItem* root_ = nullptr;
    std::map<TKastroObject*, QTreeWidgetItem*> nodes_;
};

} // namespace kastro
