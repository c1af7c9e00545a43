#pragma once
// The work order's category choice: a window without border icons, 290 by 450 pixels,
// centred on the screen, whose list box ("ListBox1") fills it with the categories'
// names. Clicking an entry closes it with that category; closing it otherwise (Esc)
// chooses none.

#include "projectfiles/soapkastro.h"

#include <QDialog>

#include <optional>
#include <string>

class QListWidget;
class QListWidgetItem;

namespace kastro {

class TTrellCategoryForm : public QDialog {
    Q_OBJECT

public:
    explicit TTrellCategoryForm(const TkategorijeLista& categories, QWidget* parent = nullptr);

    // The id of the clicked entry; none until one is clicked.
    const std::optional<std::string>& Chosen() const { return chosen_; }

    // Shows the window modally; the clicked category's id or none.
    static std::optional<std::string> Choose(const TkategorijeLista& categories, QWidget* parent = nullptr);

private:
    void CategoryClick(QListWidgetItem* item);

    TkategorijeLista categories_;
    QListWidget* list_;
    std::optional<std::string> chosen_;
};

} // namespace kastro
