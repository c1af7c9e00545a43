/*
 * Shows a render-material library as a tree of categories and materials, with the details of the
 * chosen material beside it. Setting a library groups its materials by category and builds the
 * tree from those groups, each material node carrying a pointer to its material. A change of the
 * current node reads that pointer back and fills the text and the preview, then reports the choice
 * through the callback. The pointers are not owned, so the library must outlive its use here or be
 * replaced first.
 */
#include "catalogues/ui/luxlbm2form.h"

#include "catalogues/luxmaterial.h"
#include "foundation/ui/formtranslator.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace kastro {

namespace {

constexpr int kLuxMaterialRole = Qt::UserRole + 1;

} // namespace

TLuxLBM2Form::TLuxLBM2Form(QWidget* parent) : QDialog(parent)
{
    setObjectName("LuxLBM2Form");
    setWindowTitle("LuxRender");
    VTS = new QTreeWidget;
    VTS->setObjectName("VTS");
    VTS->setHeaderHidden(true);
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    WebBrowser1 = new QLabel;
    WebBrowser1->setObjectName("WebBrowser1");
    WebBrowser1->setMinimumSize(200, 200);
    WebBrowser1->setAlignment(Qt::AlignCenter);
    WebBrowser1->setOpenExternalLinks(true);
    WebBrowser1->setTextFormat(Qt::RichText);
    Button1 = new QPushButton("<<");
    Button1->setObjectName("Button1");
    connect(Button1, &QPushButton::clicked, this, &TLuxLBM2Form::ToggleSource);
    // Category nodes hold no pointer under the role and an emptied tree gives a null node; both
    // end as null here, and the previous details stay.
    connect(VTS, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (auto* m = node ? static_cast<TluxMaterial*>(node->data(0, kLuxMaterialRole).value<void*>()) : nullptr)
            ShowMaterial(m);
    });
    auto* right = new QVBoxLayout;
    right->addWidget(WebBrowser1, 1);
    right->addWidget(Memo1, 1);
    right->addWidget(Button1, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(VTS, 1);
    layout->addLayout(right, 1);
    resize(570, 420);
    TranslateForm(this, "LuxLBM2");
}

void TLuxLBM2Form::SetLuxMaterialDataBase(TLuxMaterialDataBase* library)
{
    fLuxMaterialDataBase = library;
    Kategorije.Clear();
    VTS->clear();
    // A null library leaves the form with no categories and an empty tree.
    if (!library)
        return;
    for (const auto& material : library->Flist())
        Kategorije.getOrCreateCat(material->fcategory_name).push_back(material.get());
    for (const auto& [name, materials] : Kategorije.Categories()) {
        auto* cat = new QTreeWidgetItem(VTS, {QString::fromStdString(name)});
        QFont bold = cat->font(0);
        bold.setBold(true);
        cat->setFont(0, bold);
        // Only materials take the focus.
        cat->setFlags(cat->flags() & ~Qt::ItemIsSelectable);
        for (TluxMaterial* m : materials) {
            auto* node = new QTreeWidgetItem(cat, {QString::fromStdString(m->fname)});
            node->setData(0, kLuxMaterialRole, QVariant::fromValue(static_cast<void*>(m)));
        }
        cat->setExpanded(true);
    }
}

void TLuxLBM2Form::ShowMaterial(TluxMaterial* material)
{
    if (!material)
        return;
    Memo1->clear();
    Memo1->appendPlainText(QString::fromStdString(material->fname));
    Memo1->appendPlainText(QString::fromStdString("Interior :" + material->fmetadata.interior));
    Memo1->appendPlainText(QString::fromStdString("Exterior :" + material->fmetadata.exterior));
    Memo1->appendPlainText(QString::fromStdString(material->ToLXM()));
    const QString preview = QString::fromStdString(material->fpreview_image);
    const QUrl url(preview);
    // A preview given as a file URL is turned into a path; anything else, such as a plain path, is
    // tried as it stands.
    const QString local = url.isLocalFile() ? url.toLocalFile() : preview;
    // A file that exists but cannot be read as a picture falls through to the text branches below.
    if (QFileInfo(local).isFile() && !QPixmap(local).isNull())
        WebBrowser1->setPixmap(QPixmap(local).scaled(WebBrowser1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else if (url.scheme() == "http" || url.scheme() == "https")
        WebBrowser1->setText(QString("<a href=\"%1\">%1</a>").arg(preview.toHtmlEscaped()));
    else
        WebBrowser1->setText(preview.toHtmlEscaped());
    // The name is stored before the callback runs, so a handler that asks for SelectedMat gets the
    // new material.
    fSelectedMat = material->fname;
    if (fOnSelect)
        fOnSelect(*this);
}

void TLuxLBM2Form::ToggleSource()
{
    fviewSource = !fviewSource;
    Button1->setText(fviewSource ? ">>" : "<<");
    // Only the width changes, between 570 and 900; a height set by the user is kept.
    resize(fviewSource ? 900 : 570, height());
}

} // namespace kastro
