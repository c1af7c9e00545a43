#pragma once
// A report template as read from its file: the report's name, description and
// picture, and its pages with their bands and objects. Lengths are millimetres.

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace kastro {

// Where in a template something was written; line and column from 1.
struct TfrxPosition {
    int Line = 0;
    int Column = 0;
};

// A template the engine cannot read or run. The message names the template and the
// position of the fault.
class EfrxTemplateError : public std::runtime_error {
public:
    EfrxTemplateError(const QString& templateName, TfrxPosition pos, const QString& message);
    const QString& TemplateName() const { return fTemplateName; }
    TfrxPosition Position() const { return fPosition; }

private:
    QString fTemplateName;
    TfrxPosition fPosition;
};

enum class TfrxObjectKind { Text, Line, Rectangle, Picture };

struct TfrxObject {
    TfrxObjectKind Kind = TfrxObjectKind::Text;
    QRectF Bounds;  // inside its band
    QString Text;   // a text object's text with its [fields]
    // A picture from the current row of DataSetName: the blob of FieldName, or the
    // file its text names; without a data set the embedded Picture bytes.
    QString DataSetName;
    QString FieldName;
    QByteArray Picture;
    TfrxPosition Position;
};

enum class TfrxBandKind { ReportTitle, PageHeader, ColumnHeader, MasterData, DetailData, PageFooter, Summary };

struct TfrxBand {
    TfrxBandKind Kind = TfrxBandKind::MasterData;
    double Height = 0;
    QString DataSetName;  // master and detail data bands
    std::vector<TfrxObject> Objects;
    // A master band's detail bands, each printed after every master row.
    std::vector<TfrxBand> Details;
    TfrxPosition Position;
};

struct TfrxPage {
    double Width = 210;
    double Height = 297;
    double LeftMargin = 10;
    double TopMargin = 10;
    double RightMargin = 10;
    double BottomMargin = 10;
    // At most one of each of these kinds, in template order otherwise.
    std::vector<TfrxBand> Bands;
    TfrxPosition Position;

    // The first band of that kind, or none.
    const TfrxBand* FindBand(TfrxBandKind kind) const;
};

struct TfrxReportTemplate {
    QString FileName;  // how errors name the template
    QString Name;
    QString Description;
    QByteArray Picture;  // the picture file's bytes (PNG, JPEG, BMP), may be empty
    std::vector<TfrxPage> Pages;

    // The data sets that data bands walk and that text fields name, upper-cased,
    // each once, in order of first use.
    QStringList UsedDataSets() const;
};

} // namespace kastro
