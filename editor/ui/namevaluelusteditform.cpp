/*
 * Edits a list of name=value lines in a two-column table. SetLines splits each line into a name
 * cell and a value cell, and Lines joins the rows back in table order, so the table itself is the
 * only store. The buttons add, delete, accept or cancel. Accepting ends in done, which reads Lines
 * again and keeps the dialog open while a name repeats.
 */
#include "editor/ui/namevaluelusteditform.h"

#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "foundation/translator.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace kastro {

TNameValueLustEditForm::TNameValueLustEditForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("NameValueLustEditForm");
    setWindowTitle(QString::fromStdString(TranslateText("Lista vrijednosti")));
    auto* column = new QVBoxLayout(this);
    ValueListEditor1 = new QTableWidget(0, 2, this);
    ValueListEditor1->setObjectName("ValueListEditor1");
    ValueListEditor1->setHorizontalHeaderLabels({"Name", "Value"});
    ValueListEditor1->horizontalHeader()->setStretchLastSection(true);
    ValueListEditor1->verticalHeader()->hide();
    column->addWidget(ValueListEditor1, 1);
    auto* rows = new QHBoxLayout;
    auto* add = new QPushButton("+", this);
    add->setObjectName("btnAdd");
    auto* remove = new QPushButton("-", this);
    remove->setObjectName("btnDelete");
    rows->addWidget(add);
    rows->addWidget(remove);
    rows->addStretch();
    auto* ok = new QPushButton(QString::fromStdString(TranslateText("Prihvati")), this);
    ok->setObjectName("btnOK");
    auto* cancel = new QPushButton(QString::fromStdString(TranslateText("Odustani")), this);
    cancel->setObjectName("btnCancel");
    rows->addWidget(ok);
    rows->addWidget(cancel);
    column->addLayout(rows);
    connect(add, &QPushButton::clicked, this, [this] {
        // The new row has no cell items until the user types in it, which Lines has to allow for.
        ValueListEditor1->insertRow(ValueListEditor1->rowCount());
        ValueListEditor1->setCurrentCell(ValueListEditor1->rowCount() - 1, 0);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // The current row is -1 when nothing is selected, and then nothing is deleted.
        if (ValueListEditor1->currentRow() >= 0)
            ValueListEditor1->removeRow(ValueListEditor1->currentRow());
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 280);
}

void TNameValueLustEditForm::SetLines(const std::vector<std::string>& lines)
{
    StringList list;
    list.SetLines(lines);
    // The rows must exist first, because setItem ignores a row beyond the count. The table owns
    // the items given to it.
    ValueListEditor1->setRowCount(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        ValueListEditor1->setItem(i, 0, new QTableWidgetItem(QString::fromStdString(list.Name(i))));
        ValueListEditor1->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(list.ValueFromIndex(i))));
    }
}

std::vector<std::string> TNameValueLustEditForm::Lines() const
{
    std::vector<std::string> lines;
    // A cell never filled has no item and reads as empty text.
    const auto text = [this](int row, int column) {
        const QTableWidgetItem* item = ValueListEditor1->item(row, column);
        return item ? item->text().toStdString() : std::string();
    };
    for (int row = 0; row < ValueListEditor1->rowCount(); ++row)
        lines.push_back(text(row, 0) + "=" + text(row, 1));
    return lines;
}

void TNameValueLustEditForm::done(int result)
{
    if (result == Accepted) {
        // Names are compared trimmed and in upper case, so "Boja" and " boja " clash. Rows with a
        // blank name are not compared, so several may stay.
        std::set<std::string> names;
        for (const std::string& line : Lines()) {
            // Lines puts a "=" in every line, so find succeeds. The name ends at the first one.
            const std::string name = UpperUtf8(TrimBlanks(line.substr(0, line.find('='))));
            if (!name.empty() && !names.insert(name).second) {
                QMessageBox::warning(this, windowTitle(),
                                     QString::fromStdString(TranslateText("Naziv se ponavlja") + ": " + name));
                // Leaving without QDialog::done keeps the dialog open with the rows as typed.
                return;
            }
        }
    }
    QDialog::done(result);
}

} // namespace kastro
