#include "reports/engine/frxpreparer.h"

#include "reports/engine/frxtextfields.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>

namespace kastro {

namespace {

// The field name as the table spells it, ignoring case; empty when absent.
QString FindFieldName(const TfrxDataSet& dataSet, const QString& name)
{
    for (const QString& field : dataSet.Fields())
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return field;
    return {};
}

// Key values compare as numbers when both are numbers, else as text.
bool SameKey(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return false;
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    if (aNumber && bNumber)
        return x == y;
    return a.toString() == b.toString();
}

class TfrxPagePreparer {
public:
    TfrxPagePreparer(const TfrxReportTemplate& report, const TfrxDataSetLookup& dataSets)
        : fReport(report), fDataSets(dataSets)
    {
    }

    TfrxPreparedPages Run()
    {
        for (const TfrxPage& page : fReport.Pages)
            PreparePage(page);
        const QString total = QString::number(fPages.size());
        for (const TfrxPendingTotal& pending : fPendingTotals) {
            QString& text = fPages[pending.Page].Objects[pending.Object].Text;
            for (auto at = pending.Offsets.rbegin(); at != pending.Offsets.rend(); ++at)
                text.insert(*at, total);
        }
        return std::move(fPages);
    }

private:
    struct TfrxPendingTotal {
        std::size_t Page = 0;
        std::size_t Object = 0;
        std::vector<int> Offsets;
    };

    [[noreturn]] void Fail(TfrxPosition pos, const QString& message) const
    {
        throw EfrxTemplateError(fReport.FileName, pos, message);
    }

    TfrxDataSet& DataSet(const QString& name, TfrxPosition pos) const
    {
        TfrxDataSet* dataSet = fDataSets ? fDataSets(name) : nullptr;
        if (!dataSet)
            Fail(pos, QStringLiteral("unknown data set %1").arg(name));
        return *dataSet;
    }

    QString Field(const TfrxDataSet& dataSet, const QString& dataSetName, const QString& name, TfrxPosition pos) const
    {
        const QString field = FindFieldName(dataSet, name);
        if (field.isEmpty())
            Fail(pos, QStringLiteral("data set %1 has no field %2").arg(dataSetName, name));
        return field;
    }

    void PreparePage(const TfrxPage& page)
    {
        fPage = &page;
        fTitlePending = page.FindBand(TfrxBandKind::ReportTitle) != nullptr;
        const TfrxBand* footer = page.FindBand(TfrxBandKind::PageFooter);
        fBottom = page.Height - page.BottomMargin - (footer ? footer->Height : 0);
        StartPage();
        for (const TfrxBand& band : page.Bands)
            if (band.Kind == TfrxBandKind::MasterData)
                PrintDataBand(band, nullptr, {});
        if (const TfrxBand* summary = page.FindBand(TfrxBandKind::Summary))
            PrintFlowBand(*summary);
        EndPage();
    }

    void StartPage()
    {
        TfrxPreparedPage prepared;
        prepared.Width = fPage->Width;
        prepared.Height = fPage->Height;
        fPages.push_back(std::move(prepared));
        fY = fPage->TopMargin;
        if (fTitlePending) {
            fTitlePending = false;
            PlaceHeaderBand(*fPage->FindBand(TfrxBandKind::ReportTitle));
        }
        for (TfrxBandKind kind : {TfrxBandKind::PageHeader, TfrxBandKind::ColumnHeader})
            if (const TfrxBand* band = fPage->FindBand(kind))
                PlaceHeaderBand(*band);
        fContentTop = fY;
    }

    void EndPage()
    {
        if (const TfrxBand* footer = fPage->FindBand(TfrxBandKind::PageFooter))
            Place(*footer, fBottom);
    }

    void PlaceHeaderBand(const TfrxBand& band)
    {
        if (fY + band.Height > fBottom)
            Fail(band.Position, QStringLiteral("the page's header bands leave no room"));
        Place(band, fY);
        fY += band.Height;
    }

    // A data or summary band: on a new page when it does not fit on this one.
    void PrintFlowBand(const TfrxBand& band)
    {
        if (fY + band.Height > fBottom) {
            if (fY <= fContentTop)
                Fail(band.Position, QStringLiteral("the band does not fit on an empty page"));
            EndPage();
            StartPage();
            if (fY + band.Height > fBottom)
                Fail(band.Position, QStringLiteral("the band does not fit on an empty page"));
        }
        Place(band, fY);
        fY += band.Height;
    }

    // Prints the band for each row of its table in the current range; a detail band
    // only for rows whose PARENTID equals masterId.
    void PrintDataBand(const TfrxBand& band, const TfrxBand* master, const QVariant& masterId)
    {
        TfrxDataSet& dataSet = DataSet(band.DataSetName, band.Position);
        QString parentField;
        if (master)
            parentField = Field(dataSet, band.DataSetName, QStringLiteral("PARENTID"), band.Position);
        QString idField;
        if (!band.Details.empty())
            idField = Field(dataSet, band.DataSetName, QStringLiteral("ID"), band.Position);
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            if (master && !SameKey(dataSet.GetValue(parentField), masterId))
                continue;
            PrintFlowBand(band);
            if (band.Details.empty())
                continue;
            const int recNo = dataSet.RecNo();
            const QVariant id = dataSet.GetValue(idField);
            for (const TfrxBand& detail : band.Details)
                PrintDataBand(detail, &band, id);
            // A detail over the same table must not move its master's walk.
            dataSet.SetRecNo(recNo);
        }
    }

    void Place(const TfrxBand& band, double top)
    {
        TfrxPreparedPage& page = fPages.back();
        for (const TfrxObject& object : band.Objects) {
            TfrxPreparedObject prepared;
            prepared.Kind = object.Kind;
            prepared.Bounds = object.Bounds.translated(fPage->LeftMargin, top);
            std::vector<int> totals;
            if (object.Kind == TfrxObjectKind::Text)
                prepared.Text = FillText(object, totals);
            else if (object.Kind == TfrxObjectKind::Picture)
                prepared.Picture = PictureOf(object);
            page.Objects.push_back(std::move(prepared));
            if (!totals.empty())
                fPendingTotals.push_back({fPages.size() - 1, page.Objects.size() - 1, std::move(totals)});
        }
    }

    // The embedded picture, or the current row's blob, or the file the row names; a
    // file that cannot be read leaves the picture empty.
    QByteArray PictureOf(const TfrxObject& object) const
    {
        if (object.DataSetName.isEmpty())
            return object.Picture;
        TfrxDataSet& dataSet = DataSet(object.DataSetName, object.Position);
        const QString field = Field(dataSet, object.DataSetName, object.FieldName, object.Position);
        if (dataSet.IsBlobField(field)) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            dataSet.AssignBlobTo(field, &buffer);
            return buffer.data();
        }
        QFile file(dataSet.GetDisplayText(field));
        if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    // The object's text with its fields filled; the page count is not known yet, so
    // its places are returned in totals.
    QString FillText(const TfrxObject& object, std::vector<int>& totals) const
    {
        QString out;
        int from = 0;
        for (const TfrxTextField& field : ParseTextFields(object.Text)) {
            out += object.Text.mid(from, field.Start - from);
            from = field.Start + field.Length;
            switch (field.Kind) {
            case TfrxTextFieldKind::PageNumber:
                out += QString::number(fPages.size());
                break;
            case TfrxTextFieldKind::TotalPages:
                totals.push_back(int(out.size()));
                break;
            case TfrxTextFieldKind::DataField: {
                const TfrxDataSet& dataSet = DataSet(field.DataSetName, object.Position);
                out += dataSet.GetDisplayText(Field(dataSet, field.DataSetName, field.FieldName, object.Position));
                break;
            }
            case TfrxTextFieldKind::Expression:
                Fail(object.Position, QStringLiteral("cannot work out [%1]: a text holds only [TABLE.\"FIELD\"], "
                                                     "[Page#] and [TotalPages#] fields")
                                          .arg(field.Expression));
            }
        }
        out += object.Text.mid(from);
        return out;
    }

    const TfrxReportTemplate& fReport;
    const TfrxDataSetLookup& fDataSets;
    TfrxPreparedPages fPages;
    std::vector<TfrxPendingTotal> fPendingTotals;
    const TfrxPage* fPage = nullptr;
    bool fTitlePending = false;
    double fY = 0;
    double fContentTop = 0;
    double fBottom = 0;
};

} // namespace

TfrxPreparedPages PrepareReport(const TfrxReportTemplate& report, const TfrxDataSetLookup& dataSets)
{
    return TfrxPagePreparer(report, dataSets).Run();
}

} // namespace kastro
