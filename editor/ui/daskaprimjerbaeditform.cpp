/*
 * Edits the remark and the numbered remark lines of several boards at once. fSelected has to be
 * set before PopUp, which calls Fill to load the fields and then Mark to set the italics. An edit
 * runs RemarkEdited or LineEdited, which writes to the boards and calls Mark again, because the
 * differences may have changed. The flag fFilling keeps the table's cellChanged signals from being
 * taken for edits while the code itself changes cells.
 */
#include "editor/ui/daskaprimjerbaeditform.h"

#include "editor/boardremarks.h"
#include "editor/ui/popupwindow.h"
#include "foundation/ui/formtranslator.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kastro {

TDaskaPrimjerbaEditForm* DaskaPrimjerbaEditForm = nullptr;

namespace {

void SetItalic(QWidget& widget, bool on)
{
    QFont font = widget.font();
    font.setItalic(on);
    widget.setFont(font);
}

} // namespace

TDaskaPrimjerbaEditForm::TDaskaPrimjerbaEditForm(QWidget* parent) : QWidget(parent)
{
    setObjectName("DaskaPrimjerbaEditForm");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel("Primjedba", this));
    edPrimjedba = new QLineEdit(this);
    edPrimjedba->setObjectName("edPrimjedba");
    row->addWidget(edPrimjedba, 1);
    layout->addLayout(row);
    VTS = new QTableWidget(0, 2, this);
    VTS->setObjectName("VTS");
    VTS->horizontalHeader()->hide();
    VTS->verticalHeader()->hide();
    VTS->horizontalHeader()->setStretchLastSection(true);
    VTS->setColumnWidth(0, 30);
    layout->addWidget(VTS, 1);
    resize(300, 280);
    connect(edPrimjedba, &QLineEdit::editingFinished, this, [this] { RemarkEdited(); });
    connect(VTS, &QTableWidget::cellChanged, this, [this](int r, int c) { LineEdited(r, c); });
    TranslateForm(this, "EDPRIMJ");
    DaskaPrimjerbaEditForm = this;
}

TDaskaPrimjerbaEditForm::~TDaskaPrimjerbaEditForm()
{
    // A newer pop-up may have taken over the pointer, so it is cleared only if it still names this
    // one.
    if (DaskaPrimjerbaEditForm == this)
        DaskaPrimjerbaEditForm = nullptr;
}

void TDaskaPrimjerbaEditForm::PopUp(const QPoint& point)
{
    MakeRoundedPopup(*this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    move(point.x(), point.y() - height());
    Fill();
    show();
}

void TDaskaPrimjerbaEditForm::Fill()
{
    fFilling = true;
    const TRemarkView view = RemarkView(BoardsAmong(fSelected));
    edPrimjedba->setText(QString::fromStdString(view.remark));
    edPrimjedba->setModified(false);
    edPrimjedba->setEnabled(view.hasBoard);
    VTS->setEnabled(view.hasBoard);
    VTS->setRowCount(int(view.lines.size()));
    for (int i = 0; i < int(view.lines.size()); ++i) {
        auto* number = new QTableWidgetItem(QString::number(i + 1));
        number->setFlags(number->flags() & ~Qt::ItemIsEditable);
        VTS->setItem(i, 0, number);
        VTS->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(view.lines[std::size_t(i)])));
    }
    fFilling = false;
    // Mark clears fFilling at its end, so it runs after the filling and not inside it.
    Mark();
}

void TDaskaPrimjerbaEditForm::Mark()
{
    const TRemarkView view = RemarkView(BoardsAmong(fSelected));
    SetItalic(*edPrimjedba, view.remarkDiffers);
    // Changing an item's font emits cellChanged as well, which would write unedited text to the
    // boards.
    fFilling = true;
    for (int i = 0; i < VTS->rowCount() && i < RemarkLineCount; ++i)
        if (QTableWidgetItem* item = VTS->item(i, 1)) {
            QFont font = item->font();
            font.setItalic(view.lineDiffers[std::size_t(i)]);
            item->setFont(font);
        }
    fFilling = false;
}

void TDaskaPrimjerbaEditForm::RemarkEdited()
{
    // editingFinished comes on Enter and on loss of focus, even with the text untouched. Without
    // this test, merely leaving the field would give differing boards the remark shown.
    if (!edPrimjedba->isModified())
        return;
    SetRemark(BoardsAmong(fSelected), edPrimjedba->text().toStdString());
    edPrimjedba->setModified(false);
    Mark();
}

void TDaskaPrimjerbaEditForm::LineEdited(int row, int column)
{
    if (fFilling || column != 1)
        return;
    SetRemarkLine(BoardsAmong(fSelected), row + 1, VTS->item(row, 1)->text().toStdString());
    Mark();
}

} // namespace kastro
