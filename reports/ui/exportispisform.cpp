/*
 * Builds a printable report from the export rows in memory. The constructor copies note, date,
 * headers and cell values into two data sets and describes one page whose text objects refer to
 * those fields, so rows and layout are not needed afterwards. Pages joins the description with the
 * data, finding the sets by name, and SavePdf writes the result of Pages to a file.
 */
#include "reports/ui/exportispisform.h"

#include "foundation/stringlist.h"
#include "foundation/translator.h"
#include "reports/engine/frxexports.h"
#include "reports/engine/frxpreparer.h"
#include "reports/mydataset.h"
#include "reports/partlistrows.h"

#include <QDate>

#include <algorithm>
#include <vector>

namespace kastro {

namespace {

// A4 landscape with 10 mm margins, in millimetres.
constexpr double kIspisPageWidth = 297, kIspisPageHeight = 210, kIspisMargin = 10;
// 297 - 2 * 10 = 277 mm; object positions below count from the left margin.
constexpr double kIspisPrintable = kIspisPageWidth - 2 * kIspisMargin;
// Positions are given in display units: labels start 2 from the left, every column
// is followed by 15. A unit is a quarter millimetre, smaller when the columns would
// not fit across the page.
constexpr double kIspisUnit = 0.25, kIspisLeft = 2, kIspisGap = 15;
constexpr double kIspisLine = 5;

TfrxObject IspisText(double left, double top, double width, const QString& text)
{
    TfrxObject object;
    object.Kind = TfrxObjectKind::Text;
    object.Bounds = QRectF(left, top, width, kIspisLine);
    object.Text = text;
    return object;
}

QString IspisField(const char* table, const QString& field)
{
    // Gives a field reference such as [EXPORT."C0"], which is resolved when the pages are
    // prepared.
    return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(table), field);
}

} // namespace

TExportIspisForm::TExportIspisForm(const StringList& rows, const TExportLayout& layout, const std::string& note)
    : head_(std::make_unique<TfrxMyDataSet>()), rows_(std::make_unique<TfrxMyDataSet>())
{
    std::vector<int> columns;
    for (int column : layout.Redosljed)
        if (column >= 0)
            columns.push_back(column);
    double units = kIspisLeft;
    // Takes the width at the same index as the grid column; a negative width counts as 0.
    for (std::size_t k = 0; k < columns.size(); ++k)
        units += std::max(layout.Sirina[k], 0) + kIspisGap;
    // Three columns of 100, 60 and 40 need 2 + 115 + 75 + 55 = 247 units and keep 0.25 mm. Ten
    // columns of 185 need 2002 units, so the unit shrinks to 277 / 2002, about 0.138 mm, and they
    // just fit.
    const double unit = std::min(kIspisUnit, kIspisPrintable / units);

    // Everything the user wrote reaches the page through fields, so brackets in a
    // note or a translated name are printed as they are.
    head_->setObjectName("EXPORTHEAD");
    rows_->setObjectName("EXPORT");
    head_->AddField("NOTE", mftString);
    head_->AddField("DATE", mftString);
    head_->AddNewRow();
    head_->setCell(0, 0, QString::fromStdString(note));
    head_->setCell(0, 1, QDate::currentDate().toString("dd.MM.yyyy"));
    for (std::size_t k = 0; k < columns.size(); ++k) {
        head_->AddField(QStringLiteral("H%1").arg(k), mftString);
        // Fields 0 and 1 are the note and the date, so the header of column k sits in field k + 2.
        head_->setCell(0, int(k) + 2, QString::fromStdString(TranslateText(ExportColumnShortName(columns[k]))));
        rows_->AddField(QStringLiteral("C%1").arg(k), mftString);
    }
    for (int r = 0; r < rows.Count(); ++r) {
        const std::vector<std::string> values = SplitCommaText(rows[r]);
        const int row = rows_->AddNewRow();
        for (std::size_t k = 0; k < columns.size(); ++k)
            if (const auto index = std::size_t(columns[k]); index < values.size())
                rows_->setCell(row, int(k), QString::fromStdString(values[index]));
    }
    head_->SetRange(0, 1);
    rows_->SetRange(0, rows_->RecordCount());

    TfrxBand title;
    title.Kind = TfrxBandKind::ReportTitle;
    // 14 mm: the note line takes 0 to 5 and the headers 8 to 13.
    title.Height = 2 * kIspisLine + 4;
    // The three texts share the line without overlapping: the note ends before 218 mm, the date
    // runs from 222 to 252 and the page number from 257 to 277.
    title.Objects.push_back(IspisText(kIspisLeft * unit, 0, kIspisPrintable - 60, IspisField("EXPORTHEAD", "NOTE")));
    title.Objects.push_back(IspisText(kIspisPrintable - 55, 0, 30, IspisField("EXPORTHEAD", "DATE")));
    title.Objects.push_back(IspisText(kIspisPrintable - 20, 0, 20, QStringLiteral("[Page#]")));
    TfrxBand detail;
    detail.Kind = TfrxBandKind::MasterData;
    // Must equal the name given to rows_, because Pages hands out the data set by that name.
    detail.DataSetName = "EXPORT";
    detail.Height = kIspisLine;
    double left = kIspisLeft * unit;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const double width = std::max(layout.Sirina[k], 0) * unit;
        title.Objects.push_back(IspisText(left, kIspisLine + 3, width, IspisField("EXPORTHEAD", QStringLiteral("H%1").arg(k))));
        detail.Objects.push_back(IspisText(left, 0, width, IspisField("EXPORT", QStringLiteral("C%1").arg(k))));
        // Advances by the same width and gap that were summed for the unit, so the last column
        // stays inside the printable width.
        left += width + kIspisGap * unit;
    }
    TfrxPage page;
    page.Width = kIspisPageWidth;
    page.Height = kIspisPageHeight;
    page.LeftMargin = page.TopMargin = page.RightMargin = page.BottomMargin = kIspisMargin;
    page.Bands = {std::move(title), std::move(detail)};
    report_.FileName = "Export";
    report_.Name = "Export";
    report_.Pages.push_back(std::move(page));
}

// Defined here because the header only declares TfrxMyDataSet, and the owning pointers need the
// full type to delete it.
TExportIspisForm::~TExportIspisForm() = default;

TfrxPreparedPages TExportIspisForm::Pages() const
{
    // Prepares the report anew on each call. The data sets stay owned by this object, and an
    // unknown name gives null.
    return PrepareReport(report_, [this](const QString& name) -> TfrxDataSet* {
        if (name.compare(head_->Name(), Qt::CaseInsensitive) == 0)
            return head_.get();
        if (name.compare(rows_->Name(), Qt::CaseInsensitive) == 0)
            return rows_.get();
        return nullptr;
    });
}

void TExportIspisForm::SavePdf(const QString& fileName) const
{
    ExportPdf(Pages(), fileName);
}

} // namespace kastro
