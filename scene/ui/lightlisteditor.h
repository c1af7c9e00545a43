#pragma once
// The lamp list: a tree "Svjetla" of the lamp lights of a set of cabinets with the
// lamp editor below it, showing the light of the node clicked.

#include <QDialog>

#include <functional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace kastro {

class TElement;
class TGlLight;
class TSimpleSpotLighrEditForm;

class TLIghtListEditor : public QDialog {
public:
    explicit TLIghtListEditor(QWidget* parent = nullptr);
    // Shows the lamps of the elements modally; change runs after each edit.
    static void EditLamps(const std::vector<TElement*>& elements, std::function<void()> change,
                          QWidget* parent = nullptr);

    // Collect the lamp lights of the cabinet (or cabinets), then rebuild the tree.
    void AddElement(TElement* aElement);
    void AddList(const std::vector<TElement*>& aList);
    const std::vector<TGlLight*>& Lights() const { return flist; }
    // Shows the node's light in the lamp editor (none for the root).
    void ShowNode(QTreeWidgetItem* node);

    QTreeWidget* TreeView1;
    QTreeWidgetItem* FLights_Node;
    TSimpleSpotLighrEditForm* SpotEditor() const { return fSimpleSpotLighrEditForm; }
    std::function<void()> OnChange;

private:
    void RebuildTree();
    void LampChanged();

    std::vector<TGlLight*> flist;
    TSimpleSpotLighrEditForm* fSimpleSpotLighrEditForm;
};

} // namespace kastro
