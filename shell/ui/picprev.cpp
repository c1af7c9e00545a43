/*
 * Shows a picture in a tool window that stays on top and deletes itself when closed. The static
 * functions choose how the picture fits; the one-shot ones go through Open, which makes a new
 * window each time, while ShowPictureKeep reuses one window for as long as it exists.
 */
#include "shell/ui/picprev.h"

#include "foundation/ui/formlook.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

namespace kastro {

TPicprevForm::TPicprevForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName("PicprevForm");
    setAttribute(Qt::WA_DeleteOnClose);
    SetBackground(this, QColor(DialogBackground));
    Fslikazapokazat = new QLabel(this);
    Fslikazapokazat->setObjectName("Fslikazapokazat");
    Fslikazapokazat->move(0, 0);
}

void TPicprevForm::SetPicture(const QImage& picture, Fit fit)
{
    Fslikazapokazat->setPixmap(QPixmap::fromImage(picture));
    switch (fit) {
    case Fit::AutoSize:
        Fslikazapokazat->setScaledContents(false);
        Fslikazapokazat->resize(picture.size());
        resize(picture.size());
        break;
    // These two cases add a layout, so they need a window that has none yet: Open calls this once
    // per new window, and ShowPrew uses AutoSize only.
    case Fit::Stretch:
    case Fit::Centre: {
        // The image fills the window and follows its size.
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(Fslikazapokazat);
        // Stretch scales the picture to the label; Centre leaves its size alone.
        Fslikazapokazat->setScaledContents(fit == Fit::Stretch);
        Fslikazapokazat->setAlignment(Qt::AlignCenter);
        resize(picture.size());
        break;
    }
    }
}

TPicprevForm* TPicprevForm::Open(const QImage& picture, Fit fit)
{
    // This also covers a file that exists but cannot be read as an image, since the QImage is then
    // null.
    if (picture.isNull())
        return nullptr;
    auto* form = new TPicprevForm;
    form->SetPicture(picture, fit);
    CenterOnScreen(form);
    form->show();
    return form;
}

TPicprevForm* TPicprevForm::ShowPicture(const std::string& fileName)
{
    const QString name = QString::fromStdString(fileName);
    if (!QFileInfo(name).isFile())
        return nullptr;
    return Open(QImage(name), Fit::AutoSize);
}

TPicprevForm* TPicprevForm::ShowPicture(const QImage& picture)
{
    return Open(picture, Fit::AutoSize);
}

TPicprevForm* TPicprevForm::ShowPictureStrethcable(const QImage& picture)
{
    return Open(picture, Fit::Stretch);
}

TPicprevForm* TPicprevForm::ShowPictureCentered(const QImage& picture)
{
    return Open(picture, Fit::Centre);
}

TPicprevForm* TPicprevForm::ShowPictureKeep(const QImage& picture)
{
    static QPointer<TPicprevForm> kept;
    // kept turns null by itself when the closed window is deleted, so the next call makes a new
    // one.
    if (!kept)
        kept = new TPicprevForm;
    kept->ShowPrew(picture);
    return kept;
}

void TPicprevForm::ShowPrew(const QImage& picture)
{
    SetPicture(picture, Fit::AutoSize);
    setWindowTitle(QString::number(picture.width()) + " x " + QString::number(picture.height()));
    show();
}

} // namespace kastro
