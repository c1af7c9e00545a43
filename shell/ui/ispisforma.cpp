/*
 * Takes a picture of a project window's view and either saves it under a numbered file name or
 * passes it to the Plotnik binding. ViewPictureOf wraps the window in callbacks, and the picture
 * is made only when one of them is called. Saving and printing go through a dialog object built
 * for that one operation, while page layout calls TrenutniPogled directly, or PokreniReport when
 * it has no view. The registered save and print commands look up the active window at each call.
 */
#include "shell/ui/ispisforma.h"

#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "model/activeproject.h"
#include "model/mainwindowservices.h"
#include "shell/plotnikbinding.h"
#include "shell/ui/form2.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QPushButton>

namespace kastro {

std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&)>
    IspisInputHandler = [](const std::string& caption, const std::string& prompt, const std::string& value) {
        bool ok = false;
        const QString answer = QInputDialog::getText(QApplication::activeWindow(), QString::fromStdString(caption),
                                                     QString::fromStdString(prompt), QLineEdit::Normal,
                                                     QString::fromStdString(value), &ok);
        // An accepted empty box gives an empty string and a cancelled one gives nullopt, so the
        // caller can tell them apart.
        return ok ? std::optional<std::string>(answer.toStdString()) : std::nullopt;
    };

// The callbacks keep the bare window pointer, so the result may be used only while the window
// lives. Width and Height are read once, here, and do not follow a later resize. A null window
// gives empty functions, which the users of the view test before calling.
TViewPicture ViewPictureOf(TForm2* window)
{
    TViewPicture view;
    if (!window)
        return view;
    view.BufferBitmap = [window] { return window->getBufferBitmap(); };
    view.PrintImage = [window](int w, int h) { return window->getPrintImage(w, h); };
    view.IsPerspective = [window] { return window->IsPerspectiveActive(); };
    view.Width = window->getWidth();
    view.Height = window->getHeight();
    return view;
}

namespace {

// The name with "1" before its extension; JPEG at quality 90 or a bitmap.
// A picture that cannot be written is told, with the file it was meant for.
void SaveWithNumber(const QImage& picture, const std::string& fileName)
{
    const QFileInfo info(QString::fromStdString(fileName));
    const QString suffix = info.suffix().toLower();
    // For "out/plan.v2.jpg" this gives "out/plan.v21.jpg": the base name runs to the last dot, and
    // the suffix keeps its case.
    const QString numbered = info.path() + "/" + info.completeBaseName() + "1." + info.suffix();
    // The test uses the lowercased suffix, so "BMP" also gives a bitmap; any other suffix is
    // written as JPEG.
    if (!(suffix == "bmp" ? picture.save(numbered, "BMP") : picture.save(numbered, "JPG", 90)))
        ShowMessage(TranslateText("Slika nije spremljena") + ": " + numbered.toStdString());
}

} // namespace

TIspisForma::TIspisForma(TViewPicture view, QWidget* owner) : QDialog(owner), view_(std::move(view))
{
    setObjectName("IspisForma");
    setWindowTitle("Ispis");
    auto* layout = new QHBoxLayout(this);
    auto* sliku = new QPushButton("Sliku", this);
    sliku->setObjectName("Button1");
    auto* report = new QPushButton("Report", this);
    report->setObjectName("Button2");
    auto* odustani = new QPushButton("Odustani", this);
    odustani->setObjectName("Button3");
    layout->addWidget(sliku);
    layout->addWidget(report);
    layout->addWidget(odustani);
    connect(sliku, &QPushButton::clicked, this, &TIspisForma::SaveImageClick);
    report->show();
    // The size the perspective picture is asked for; the buffer picture does not use it.
    w = view_.Width;
    h = view_.Height;
}

void TIspisForma::SaveImageClick()
{
    QFileDialog spd(this, "SPREMI JPG");
    spd.setAcceptMode(QFileDialog::AcceptSave);
    spd.setNameFilters({"JPEG Image File (*.jpg)", "JPEG Image File (*.jpeg)", "Bitmap (*.bmp)"});
    if (spd.exec() != QDialog::Accepted || spd.selectedFiles().isEmpty())
        return;
    SaveViewPicture(spd.selectedFiles().front().toStdString());
}

void TIspisForma::SaveViewPicture(const std::string& fileName)
{
    // A view without the IsPerspective callback is treated as not perspective.
    if (view_.IsPerspective && view_.IsPerspective()) {
        int count = 0;
        while (count == 0) {
            // An input box answers its default when cancelled, so the user can leave it.
            const std::string answer = IspisInputHandler(TranslateText("Slika iz X komada"),
                                                         TranslateText("Upiši broj slika u redu") + " (1..6)", "1")
                                           .value_or("1");
            bool ok = false;
            const int value = QString::fromStdString(answer).trimmed().toInt(&ok);
            if (!ok) {
                ShowMessage(TranslateText("Neispravan unos") + " !!!");
                continue;
            }
            count = value & 0xFF;
            // Zero keeps the loop asking. An answer of 7 is set back to 0 here, and -1 became 255
            // through the mask and fails the same test. A cancelled box counts as "1" and ends the
            // loop.
            if (count > 6)
                count = 0;
        }
        // Handles pending events, such as repaints due after the input box closed, before the
        // picture is made.
        QCoreApplication::processEvents();
        const QImage picture = view_.PrintImage ? view_.PrintImage(w, h) : QImage();
        if (!picture.isNull())
            SaveWithNumber(picture, fileName);
        ColorDepth = 24;
        return;
    }
    if (!view_.BufferBitmap)
        return;
    const QImage picture = view_.BufferBitmap();
    if (!picture.isNull())
        SaveWithNumber(picture, fileName);
    ColorDepth = 24;
}

void TIspisForma::PrintPlotnik()
{
    // Called directly with this dialog's own view, which stays alive until after the call.
    TrenutniPogled(&view_);
    close();
}

void SpremiSliku(TForm2* window)
{
    TIspisForma form(ViewPictureOf(window));
    form.SaveImageClick();
}

void PlotnikPicture(TForm2* window)
{
    TIspisForma form(ViewPictureOf(window));
    form.PrintPlotnik();
}

void TrenutniPogled(const TViewPicture* view)
{
    if (!view || !view->BufferBitmap)
        return;
    // A local picture whose address is passed on as an integer, so that address is good only until
    // SendBitmap returns.
    const QImage picture = view->BufferBitmap();
    if (picture.isNull())
        return;
    CallPlotnik();
    if (PlotnikBinding.SendBitmap)
        PlotnikBinding.SendBitmap(reinterpret_cast<std::intptr_t>(&picture), -1);
}

void PokreniReport()
{
    // Either of the two entry points is enough to count Plotnik as bound.
    if (!PlotnikBinding.InitPlotnik && !PlotnikBinding.InitPlotnikK4)
        return;
    CallPlotnik();
    // Sends 0 where TrenutniPogled passes a picture's address, and 1 where it passes -1.
    if (PlotnikBinding.SendBitmap)
        PlotnikBinding.SendBitmap(0, 1);
}

void RegisterPlotnikCommands()
{
    TMainWindowServices& services = MainWindowServices();
    services.SavePicture = [] { SpremiSliku(ActiveForm2()); };
    services.PrintToPlotnik = [] { PlotnikPicture(ActiveForm2()); };
    services.PageLayout = [](IRenderCommandInterface* view) {
        if (!view) {
            PokreniReport();
            return;
        }
        // A view that is not a TForm2 casts to null, which gives empty callbacks, and
        // TrenutniPogled then returns without calling Plotnik.
        const TViewPicture picture = ViewPictureOf(dynamic_cast<TForm2*>(view));
        TrenutniPogled(&picture);
    };
}

} // namespace kastro
