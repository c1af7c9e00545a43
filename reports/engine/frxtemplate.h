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

// How a text's values are written when it has a display format: numbers through a
// number mask ("#,##0.00"), date-times through a date mask ("dd.mm.yyyy").
enum class TfrxFormatKind { Numeric, DateTime };

struct TfrxObject {
    TfrxObjectKind Kind = TfrxObjectKind::Text;
    QRectF Bounds;  // inside its band
    QString Text;   // a text object's text with its [fields]
    QString Format; // display format of its field and expression values; empty for none
    TfrxFormatKind FormatKind = TfrxFormatKind::Numeric;
    // A picture from the current row of DataSetName: the blob of FieldName, or the
    // file its text names; without a data set the embedded Picture bytes.
    QString DataSetName;
    QString FieldName;
    QByteArray Picture;
    TfrxPosition Position;
};

enum class TfrxBandKind {
    ReportTitle, PageHeader, ColumnHeader, MasterData, DetailData, PageFooter, Summary, GroupHeader, GroupFooter
};

struct TfrxBand {
    TfrxBandKind Kind = TfrxBandKind::MasterData;
    double Height = 0;
    QString DataSetName;  // master and detail data bands
    QString Condition;    // a group header's expression: a new group starts where its value changes
    // A data band's row condition: rows for which it is false are left out; a detail
    // band with a filter is linked to its master by the filter instead of PARENTID.
    QString Filter;
    bool StartNewPage = false;  // a data band's every row begins a page of its own
    std::vector<TfrxObject> Objects;
    // A master band's detail bands, each printed after every master row.
    std::vector<TfrxBand> Details;
    // A master band's groups, outermost first; footer i closes header i (a footer of
    // height 0 without objects when the template gives none).
    std::vector<TfrxBand> GroupHeaders;
    std::vector<TfrxBand> GroupFooters;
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
    // Template code in the script language: declarations its expressions may use and
    // a main block run before each preparation walks the bands.
    QString Script;
    TfrxPosition ScriptPosition;  // where the code's first line is
    std::vector<TfrxPage> Pages;

    // The data sets that data bands walk and that text fields, expressions and group
    // conditions name, upper-cased, each once, in order of first use.
    QStringList UsedDataSets() const;
};

} // namespace kastro
