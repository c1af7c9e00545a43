/*
 * Shows a modal list of material lines and returns the index of the one chosen, or -1. The chooser
 * fills the form before running it, and rows keep the order of the input, so a row's position is
 * also its index in the caller's vector.
 */
#include "model/ui/getmatdebform.h"

#include "foundation/ui/formtranslator.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace kastro {

QString FormatListPrice(double price)
{
    // The sign is dropped here and put back at the end, so the comma loop sees digits only; larger
    // amounts show as 99,999,999.99.
    const double clamped = std::fmin(std::fabs(price), 99999999.99);
    QString digits = QString::number(clamped, 'f', 2);
    const int point = int(digits.indexOf('.'));
    // Working leftwards from the point keeps the remaining positions valid: 1234567.50 gets commas
    // at 4 and then 1, giving 1,234,567.50. Stopping above 0 avoids a leading comma in 123.45.
    for (int i = point - 3; i > 0; i -= 3)
        digits.insert(i, ',');
    return price < 0 ? "-" + digits : digits;
}

TGetMatDebForm::TGetMatDebForm(QWidget* parent)
    : QDialog(parent), Button1(new QPushButton("Prihvati", this)), Button2(new QPushButton("Odustani", this)),
      ListView1(new QTreeWidget(this)), Panel1(new QLabel(this))
{
    setObjectName("GetMatDebForm");
    Button1->setObjectName("Button1");
    Button2->setObjectName("Button2");
    ListView1->setObjectName("ListView1");
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setAlignment(Qt::AlignCenter);
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({"Debljina", "Širina", "Visina", "Cijena"});
    ListView1->header()->setStretchLastSection(true);
    Button1->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(ListView1);
    layout->addLayout(buttons);
    resize(360, 260);

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Double-clicking a row makes it current, so accepting at once returns that row.
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    TranslateForm(this, "PICKMATDEB");
}

void TGetMatDebForm::Fill(const std::string& caption, const std::string& material,
                          const std::vector<TMatDebLine>& lines)
{
    setWindowTitle(QString::fromStdString(caption));
    Panel1->setText(QString::fromStdString(material));
    ListView1->clear();
    for (const TMatDebLine& line : lines) {
        auto* item = new QTreeWidgetItem(ListView1);
        // Sizes are rounded to whole numbers for display only, so 18.5 shows as 19.
        item->setText(0, QString::number(std::lround(line.Debljina)));
        item->setText(1, QString::number(std::lround(line.Sirina)));
        item->setText(2, QString::number(std::lround(line.Visina)));
        item->setText(3, FormatListPrice(line.Cijena));
    }
    for (int column = 0; column < 3; ++column)
        ListView1->resizeColumnToContents(column);
    // With no lines, accepting by button or double-click is disabled and cancelling remains.
    const bool any = !lines.empty();
    ListView1->setEnabled(any);
    Button1->setEnabled(any);
    // Preselecting the first row lets an immediate accept return 0.
    if (any)
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
}

int TGetMatDebForm::SelectedLine() const
{
    QTreeWidgetItem* item = ListView1->currentItem();
    return item ? ListView1->indexOfTopLevelItem(item) : -1;
}

int TGetMatDebChooser::ChooseLine(const std::string& caption, const std::string& material,
                                  const std::vector<TMatDebLine>& lines)
{
    TGetMatDebForm form;
    form.Fill(caption, material, lines);
    // The selection is read while the form still exists; cancelling gives -1 whatever row is
    // current.
    return form.exec() == QDialog::Accepted ? form.SelectedLine() : -1;
}

} // namespace kastro
