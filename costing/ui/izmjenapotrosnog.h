#pragma once
// The hardware change window: the piece hardware of a list of elements summed over
// all of them, and the replacement of one article by another in all of them at once.

#include "costing/hardwaretakeoff.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QTableWidget;

namespace kastro {

class TElement;

class TIzmjenaPotrosnogForm : public QDialog {
    Q_OBJECT
public:
    explicit TIzmjenaPotrosnogForm(QWidget* parent = nullptr);
    ~TIzmjenaPotrosnogForm() override;

    // Fills the grid from the list's take-off and shows the window modally; nothing
    // without a list.
    void PokaziPotrosni(const std::vector<TElement*>* list);
    // The take-off of the list into the grid, without showing.
    void Fill(const std::vector<TElement*>& list);
    // The replacement of the current row's article (a double click).
    void StringGrid1DblClick();

    // Asks for the new article starting from the row's article; the hardware search
    // window unless a caller sets another.
    std::function<bool(TPotDataObj*& item, float& quantity)> ChooseArticle;

    QTableWidget* StringGrid1;

private:
    void FillGrid();

    std::vector<TElement*> Flist;
    std::unique_ptr<TPotrosniUtrosak> Utrosenimat;
};

} // namespace kastro
