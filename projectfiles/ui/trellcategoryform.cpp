/*
 * Fills a list with the category names and turns a click into the id of the category at the same
 * row. It works on its own copy of the categories, so row and index stay in step while the window
 * is open.
 */
#include "projectfiles/ui/trellcategoryform.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

namespace kastro {

TTrellCategoryForm::TTrellCategoryForm(const TkategorijeLista& categories, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      categories_(categories),
      list_(new QListWidget(this))
{
    setObjectName("TrellCategoryForm");
    list_->setObjectName("ListBox1");
    for (const Tkategorija& category : categories_)
        list_->addItem(QString::fromStdString(category.naziv));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    resize(290, 450);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    connect(list_, &QListWidget::itemClicked, this, &TTrellCategoryForm::CategoryClick);
}

void TTrellCategoryForm::CategoryClick(QListWidgetItem* item)
{
    const int row = list_->row(item);
    // QListWidget::row answers -1 for an item it does not hold.
    if (row < 0 || row >= static_cast<int>(categories_.size()))
        return;
    chosen_ = categories_[row].id;
    accept();
}

std::optional<std::string> TTrellCategoryForm::Choose(const TkategorijeLista& categories, QWidget* parent)
{
    TTrellCategoryForm form(categories, parent);
    // The dialog's result code is not needed: chosen_ is set only by a click, so leaving with Esc
    // returns none.
    form.exec();
    return form.Chosen();
}

} // namespace kastro
