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

// Rows of texts by their top edge (to a hundredth of a millimetre), top to bottom,
// each row left to right.
std::vector<QStringList> TextRows(const TfrxPreparedPage& page)
{
    std::map<qint64, std::vector<const TfrxPreparedObject*>> rows;
    for (const TfrxPreparedObject& object : page.Objects)
        if (object.Kind == TfrxObjectKind::Text)
            rows[qRound64(object.Bounds.top() * 100)].push_back(&object);
    std::vector<QStringList> result;
    for (auto& [top, objects] : rows) {
        std::stable_sort(objects.begin(), objects.end(), [](const auto* a, const auto* b) {
            return a->Bounds.left() < b->Bounds.left();
        });
        QStringList texts;
        for (const TfrxPreparedObject* object : objects)
            texts << object->Text;
        result.push_back(texts);
    }
    return result;
}

QString CsvCell(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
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
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Kastro"));
        writer.setResolution(300);
        PaintPreparedPages(writer, pages);
    }
    if (file.error() != QFileDevice::NoError)
        FailToWrite(fileName, file.errorString());
}

QStringList ExportPictures(const TfrxPreparedPages& pages, const QString& fileName, int dotsPerInch)
{
    const QFileInfo info(fileName);
    const QByteArray format = info.suffix().toLower().toLatin1();
    const bool tiff = format == "tif" || format == "tiff";
    if (!tiff && !QImageWriter::supportedImageFormats().contains(format))
        FailToWrite(fileName, QStringLiteral("no picture format for \"%1\"").arg(info.suffix()));
    const double dotsPerMm = dotsPerInch / kMmPerInch;
    QStringList written;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const TfrxPreparedPage& page = pages[i];
        QImage image(qRound(page.Width * dotsPerMm), qRound(page.Height * dotsPerMm), QImage::Format_RGB32);
        if (image.isNull())
            FailToWrite(fileName, QStringLiteral("page %1 is too large for a picture").arg(i + 1));
        image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
        image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
        image.fill(Qt::white);
        {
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

QString PreparedPagesCsv(const TfrxPreparedPages& pages)
{
    QString out;
    for (const TfrxPreparedPage& page : pages)
        for (const QStringList& row : TextRows(page)) {
            QStringList cells;
            for (const QString& text : row)
                cells << CsvCell(text);
            out += cells.join(QLatin1Char(';')) + QLatin1Char('\n');
        }
    return out;
}

QString PreparedPagesText(const TfrxPreparedPages& pages)
{
    QString out;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            out += QLatin1Char('\f');
        for (const QStringList& row : TextRows(pages[i]))
            out += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return out;
}

void ExportCsv(const TfrxPreparedPages& pages, const QString& fileName)
{
    WriteWhole(fileName, PreparedPagesCsv(pages).toUtf8());
}

void ExportText(const TfrxPreparedPages& pages, const QString& fileName)
{
    WriteWhole(fileName, PreparedPagesText(pages).toUtf8());
}

} // namespace kastro
