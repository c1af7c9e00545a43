/*
 * Writes prepared pages as PDF, one picture per page, CSV or plain text. PDF and pictures go
 * through the page painter, while the two text forms rebuild rows and columns from the positions
 * of the text objects. These helpers pass pointers into the pages, which must stay unchanged until
 * the export is done. Failures to write end in an EfrxExportError naming the file.
 */
#include "reports/engine/frxexports.h"

#include "foundation/safefilewrite.h"
#include "reports/engine/frxpagepainter.h"
#include "reports/engine/frxtiff.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <map>

namespace kastro {

namespace {

constexpr double kMmPerInch = 25.4;

[[noreturn]] void FailToWrite(const QString& fileName, const QString& why)
{
    throw EfrxExportError(QStringLiteral("cannot write %1: %2").arg(fileName, why).toStdString());
}

// Texts by their top edge (to a hundredth of a millimetre), top to bottom, each row
// left to right.
std::vector<std::vector<const TfrxPreparedObject*>> TextRows(const std::vector<const TfrxPreparedObject*>& texts)
{
    // The rounded key makes tiny differences in position harmless: tops of 12.296 and 12.304 mm
    // both become 1230 and share a row. The map also keeps the rows sorted from top to bottom.
    std::map<qint64, std::vector<const TfrxPreparedObject*>> rows;
    for (const TfrxPreparedObject* object : texts)
        rows[qRound64(object->Bounds.top() * 100)].push_back(object);
    std::vector<std::vector<const TfrxPreparedObject*>> result;
    for (auto& [top, objects] : rows) {
        // Stable, so texts with the same left edge stay in page order.
        std::stable_sort(objects.begin(), objects.end(), [](const auto* a, const auto* b) {
            return a->Bounds.left() < b->Bounds.left();
        });
        result.push_back(std::move(objects));
    }
    return result;
}

std::vector<const TfrxPreparedObject*> PageTexts(const TfrxPreparedPage& page)
{
    std::vector<const TfrxPreparedObject*> texts;
    for (const TfrxPreparedObject& object : page.Objects)
        if (object.Kind == TfrxObjectKind::Text)
            texts.push_back(&object);
    return texts;
}

// A column's key: the left edge to a hundredth of a millimetre.
qint64 ColumnKey(const TfrxPreparedObject& object)
{
    return qRound64(object.Bounds.left() * 100);
}

// What a table of the report's values holds: the page's headers once, at the top of the
// first page, and no page footers, which only number and total pages.
std::vector<const TfrxPreparedObject*> TableTexts(const TfrxPreparedPage& page, bool first)
{
    std::vector<const TfrxPreparedObject*> texts;
    for (const TfrxPreparedObject* object : PageTexts(page)) {
        const bool header = object->Band == TfrxBandKind::PageHeader || object->Band == TfrxBandKind::ColumnHeader;
        // Headers of later pages are dropped because they would repeat among the data rows.
        if (object->Band != TfrxBandKind::PageFooter && (first || !header))
            texts.push_back(object);
    }
    return texts;
}

QString CsvCell(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    // Inner quotes are doubled before the outer ones are added, so a "b"; c becomes "a ""b""; c".
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void WriteWhole(const QString& fileName, const QByteArray& data)
{
    std::string error;
    if (!WriteFileReplacing(QFile::encodeName(fileName).toStdString(), std::string_view(data.constData(), data.size()),
                            &error))
        FailToWrite(fileName, QString::fromStdString(error));
}

} // namespace

void ExportPdf(const TfrxPreparedPages& pages, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        FailToWrite(fileName, file.errorString());
    {
        // The inner scope destroys the writer before the file's error is read, so finishing the
        // document comes before the test. The file must outlive the writer.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Kastro"));
        writer.setResolution(300);
        PaintPreparedPages(writer, pages);
    }
    if (file.error() != QFileDevice::NoError)
        FailToWrite(fileName, file.errorString());
}

// The suffix chooses the format, and an unknown one fails before anything is written. Pages are
// numbered from 1: "plan.png" with two pages gives "plan_1.png" and "plan_2.png", and no
// "plan.png". If a later page fails, the earlier files stay on disk.
QStringList ExportPictures(const TfrxPreparedPages& pages, const QString& fileName, int dotsPerInch)
{
    const QFileInfo info(fileName);
    const QByteArray format = info.suffix().toLower().toLatin1();
    const bool tiff = format == "tif" || format == "tiff";
    if (!tiff && !QImageWriter::supportedImageFormats().contains(format))
        FailToWrite(fileName, QStringLiteral("no picture format for \"%1\"").arg(info.suffix()));
    // At 300 dots per inch this is about 11.81 dots per millimetre, so a page of 210 x 297 mm
    // becomes 2480 x 3508 pixels.
    const double dotsPerMm = dotsPerInch / kMmPerInch;
    QStringList written;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const TfrxPreparedPage& page = pages[i];
        QImage image(qRound(page.Width * dotsPerMm), qRound(page.Height * dotsPerMm), QImage::Format_RGB32);
        // QImage reports a size it cannot allocate as a null image, not as an exception.
        if (image.isNull())
            FailToWrite(fileName, QStringLiteral("page %1 is too large for a picture").arg(i + 1));
        // Stores the resolution in dots per metre, so the picture keeps the page's real size.
        image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
        image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
        // A new QImage has undefined contents, so the background must be filled before painting.
        image.fill(Qt::white);
        {
            // The painter has to end before the image is saved, hence its own scope.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            PaintPreparedPage(painter, page, dotsPerMm);
        }
        const QString pageFile =
            info.dir().filePath(QStringLiteral("%1_%2.%3").arg(info.completeBaseName()).arg(i + 1).arg(info.suffix()));
        if (tiff) {
            QString error;
            if (!WriteTiffPicture(image, pageFile, error))
                FailToWrite(pageFile, error);
        } else {
            QImageWriter writer(pageFile, format);
            if (!writer.write(image))
                FailToWrite(pageFile, writer.errorString());
        }
        written << pageFile;
    }
    return written;
}

// Works in two passes, because the columns must be known for all pages before the first row is
// written. Left edges of 10 and 50 mm on page one and 30 mm on page two give three columns; a row
// with only the 30 mm text x becomes ";x;".
QString PreparedPagesCsv(const TfrxPreparedPages& pages)
{
    std::vector<std::vector<const TfrxPreparedObject*>> texts;
    std::map<qint64, int> columns;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        texts.push_back(TableTexts(pages[i], i == 0));
        for (const TfrxPreparedObject* object : texts.back())
            columns[ColumnKey(*object)] = 0;
    }
    int n = 0;
    // The map runs in order of the left edge, so the numbers go from left to right.
    for (auto& [key, index] : columns)
        index = n++;
    QString out;
    for (const auto& page : texts)
        for (const auto& row : TextRows(page)) {
            QStringList cells(n);
            for (const TfrxPreparedObject* object : row) {
                QString& cell = cells[columns.at(ColumnKey(*object))];
                // Texts that share both row and column are joined with a space instead of
                // overwriting each other.
                cell += (cell.isEmpty() ? QString() : QStringLiteral(" ")) + object->Text;
            }
            // Rows whose texts are all empty are left out; this is tested before quoting.
            if (std::all_of(cells.begin(), cells.end(), [](const QString& cell) { return cell.isEmpty(); }))
                continue;
            // Quoted after joining, so a merged cell is quoted as a whole.
            for (QString& cell : cells)
                cell = CsvCell(cell);
            out += cells.join(QLatin1Char(';')) + QLatin1Char('\n');
        }
    return out;
}

// Unlike the CSV, this keeps the headers and footers of every page. Tabs only separate the texts
// present in a row and do not line up columns across rows. A form feed stands between pages, none
// after the last.
QString PreparedPagesText(const TfrxPreparedPages& pages)
{
    QString out;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            out += QLatin1Char('\f');
        for (const auto& row : TextRows(PageTexts(pages[i]))) {
            QStringList texts;
            for (const TfrxPreparedObject* object : row)
                texts << object->Text;
            out += texts.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
    }
    return out;
}

// The bytes are UTF-8 without a byte order mark, here and in ExportText.
void ExportCsv(const TfrxPreparedPages& pages, const QString& fileName)
{
    WriteWhole(fileName, PreparedPagesCsv(pages).toUtf8());
}

void ExportText(const TfrxPreparedPages& pages, const QString& fileName)
{
    WriteWhole(fileName, PreparedPagesText(pages).toUtf8());
}

} // namespace kastro
