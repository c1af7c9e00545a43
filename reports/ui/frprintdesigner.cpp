/*
 * Edits a report template as XML text beside a picture of its first page. A text change restarts a
 * single-shot timer, whose timeout runs UpdatePreview: it reads the text, prepares it over the
 * caller's print tables and paints page one into fFirstPage. Standard exceptions from that work
 * end as text in MessageL, so a half-typed template leaves the dialog usable. Saving does not
 * depend on the preview: the editor's text is written as it stands, and after a successful write
 * fFileName names the file that the next Save goes to.
 */
#include "reports/ui/frprintdesigner.h"

#include "foundation/safefilewrite.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "reports/engine/frxpagepainter.h"
#include "reports/engine/frxpreparer.h"
#include "reports/engine/frxtemplatereader.h"
#include "reports/printsources.h"
#include "reports/ui/frprintfunctions.h"

#include <Qsci/qscilexerxml.h>
#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace kastro {

namespace {

// At this scale an A4 page of 210 x 297 mm becomes an image of 525 x 743 pixels, as 742.5 rounds
// up.
constexpr double kPreviewDotsPerMm = 2.5;

// A new template: one A4 portrait page with its title band.
constexpr const char* kNewTemplate = "<Report Name=\"\">\n"
                                     "  <Page Width=\"210\" Height=\"297\" Orientation=\"Portrait\">\n"
                                     "    <ReportTitle Height=\"20\">\n"
                                     "    </ReportTitle>\n"
                                     "  </Page>\n"
                                     "</Report>\n";

} // namespace

// The tables are held by reference, not copied, so the caller must keep them alive as long as the
// dialog.
TFRPrintDesigner::TFRPrintDesigner(const QString& fileName, const QString& templateFolder, TPrintSourceList& tables,
                                   QWidget* parent)
    : QDialog(parent), fFileName(fileName), fTemplateFolder(templateFolder), fTables(tables)
{
    setObjectName(QStringLiteral("FRPrintDesigner"));
    setWindowTitle(QFileInfo(fileName).fileName());
    TemplateEditor = new QsciScintilla(this);
    TemplateEditor->setObjectName(QStringLiteral("TemplateEditor"));
    auto* lexer = new QsciLexerXML(TemplateEditor);
    TemplateEditor->setLexer(lexer);
    TemplateEditor->setUtf8(true);
    TemplateEditor->setMarginLineNumbers(0, true);
    TemplateEditor->setMarginWidth(0, QStringLiteral("00000"));

    PagePreview = new QLabel(this);
    PagePreview->setObjectName(QStringLiteral("PagePreview"));
    PagePreview->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(PagePreview);
    scroll->setWidgetResizable(true);
    MessageL = new QLabel(this);
    MessageL->setObjectName(QStringLiteral("MessageL"));
    MessageL->setWordWrap(true);
    MessageL->setStyleSheet(QStringLiteral("color: #b00000"));

    auto* save = new QPushButton(QString::fromStdString(TranslateText("Spremi")), this);
    save->setObjectName(QStringLiteral("btnSave"));
    auto* saveAs = new QPushButton(QString::fromStdString(TranslateText("Spremi kao")), this);
    saveAs->setObjectName(QStringLiteral("btnSaveAs"));
    auto* close = new QPushButton(QString::fromStdString(TranslateText("Zatvori")), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(save, &QPushButton::clicked, this, [this] { SaveTo(fFileName); });
    connect(saveAs, &QPushButton::clicked, this, [this] { SaveAsClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(scroll, 1);
    rightLayout->addWidget(MessageL);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(TemplateEditor);
    splitter->addWidget(right);
    splitter->setSizes({600, 560});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(saveAs);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(1200, 800);

    // The picture follows the text a moment after typing stops.
    fRefresh = new QTimer(this);
    // Starting a timer that already runs begins its 500 ms again. With keys pressed 200 ms apart
    // the preview is therefore prepared once, 500 ms after the last key.
    fRefresh->setSingleShot(true);
    fRefresh->setInterval(500);
    connect(fRefresh, &QTimer::timeout, this, [this] { UpdatePreview(); });
    // QTimer::start has an overload that takes an interval; qOverload<> picks the one without
    // arguments, which keeps the interval set above.
    connect(TemplateEditor, &QsciScintilla::textChanged, fRefresh, qOverload<>(&QTimer::start));

    // A file that cannot be opened gives the new template instead. Nothing is written to disk
    // until the user saves.
    QFile file(fileName);
    TemplateEditor->setText(file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                          : QString::fromLatin1(kNewTemplate));
    // Setting the text above may already have started the timer; the direct call stops it, so the
    // first picture is there at once and is not prepared twice.
    UpdatePreview();
}

QString TFRPrintDesigner::Text() const
{
    return TemplateEditor->text();
}

// The picture follows through textChanged and the timer; a caller that needs it at once calls
// UpdatePreview afterwards.
void TFRPrintDesigner::SetText(const QString& text)
{
    TemplateEditor->setText(text);
}

QString TFRPrintDesigner::MessageText() const
{
    return MessageL->text();
}

void TFRPrintDesigner::UpdatePreview()
{
    // A direct call makes a pending timeout needless, so it is dropped here.
    fRefresh->stop();
    // Emptied before any work that can throw, so a template that does not read or prepare leaves a
    // null picture and not the previous one.
    fFirstPage = QImage();
    try {
        const TfrxReportTemplate report = ReadReportTemplate(Text().toUtf8(), QFileInfo(fFileName).fileName());
        const TfrxPreparedPages pages = PrepareReport(
            report,
            [this](const QString& name) -> TfrxDataSet* {
                // A name the template uses but the print run does not have is answered with null,
                // not with an exception from here.
                TPrintSource* source = fTables.FindSource(name);
                return source ? source->frDataSet() : nullptr;
            },
            ReportPrepareOptions(fTables));
        // These are the same tables the opening window prints from, so they are restarted after
        // the preview has run over them.
        fTables.Restart();
        // A report that prepares to no pages is no error: the picture stays null and the message
        // is cleared.
        if (!pages.empty()) {
            const TfrxPreparedPage& page = pages.front();
            fFirstPage = QImage(qRound(page.Width * kPreviewDotsPerMm), qRound(page.Height * kPreviewDotsPerMm),
                                QImage::Format_RGB32);
            // A new QImage holds undefined pixels, so the page needs its white ground before
            // anything is painted.
            fFirstPage.fill(Qt::white);
            // The painter ends with this block, before the image is read for the pixmap below.
            QPainter painter(&fFirstPage);
            PaintPreparedPage(painter, page, kPreviewDotsPerMm);
        }
        MessageL->clear();
    } catch (const std::exception& error) {
        MessageL->setText(QString::fromUtf8(error.what()));
    }
    // Reached after success and failure alike; a null image gives a null pixmap, which takes the
    // old picture off the label.
    PagePreview->setPixmap(QPixmap::fromImage(fFirstPage));
}

// The file name and the title change only after the write has succeeded, so a failed Save as
// leaves the dialog on its former file.
bool TFRPrintDesigner::SaveTo(const QString& fileName)
{
    std::string error;
    // Kept in a local because the string_view passed below points into these bytes.
    const QByteArray bytes = Text().toUtf8();
    if (!WriteFileReplacing(QFile::encodeName(fileName).toStdString(), std::string_view(bytes.constData(), bytes.size()),
                            &error)) {
        ShowMessage(TranslateText("Greška kod spremanja datoteke") + " " + fileName.toStdString() + ": " + error);
        return false;
    }
    fFileName = fileName;
    setWindowTitle(QFileInfo(fileName).fileName());
    return true;
}

void TFRPrintDesigner::SaveAsClick()
{
    const QString folder = fTemplateFolder.isEmpty() ? QFileInfo(fFileName).absolutePath() : fTemplateFolder;
    QString fileName = QFileDialog::getSaveFileName(this, QString::fromStdString(TranslateText("Spremi kao")), folder,
                                                    QString::fromStdString(TranslateText("Predlošci izvještaja")) + QStringLiteral(" (*.fr3)"));
    // The file dialog returns an empty name when the user cancels.
    if (fileName.isEmpty())
        return;
    // Only a name without any suffix is completed: "offer" becomes "offer.fr3", while "offer.xml"
    // stays as typed.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".fr3");
    SaveTo(fileName);
}

} // namespace kastro
