#pragma once
// The colliding pairs of the last project-wide collision test, one row per pair,
// where a click on an object toggles whether it is ignored by further tests. One list
// exists at a time; the project's test fills it while it is open.

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QTableWidget;

namespace kastro {

class TKastroObject;

class TCollisionViewerForm : public QWidget {
public:
    explicit TCollisionViewerForm(QWidget* parent = nullptr);
    ~TCollisionViewerForm() override;

    // The open list, none when there is none.
    static TCollisionViewerForm* Current();

    void Clear() { fNodes.clear(); }
    void Add(TKastroObject* obj1, TKastroObject* obj2) { fNodes.emplace_back(obj1, obj2); }
    // Rebuilds the rows from the pairs.
    void DoRefresh();
    // Toggles the ignore flag of the object in a cell and tells fOnChange.
    void ToggleCell(int row, int column);

    bool showAll = true;
    std::function<void()> fOnChange;
    QAction* acView = nullptr;
    QTableWidget* List = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateView();

    std::vector<std::pair<TKastroObject*, TKastroObject*>> fNodes; // not owned
};

} // namespace kastro
