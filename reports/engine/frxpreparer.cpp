/*
 * Turns a report template and its tables into finished pages in two passes. Planning resolves the
 * fields, expressions, filters and aggregates of the bands, so the script can be compiled once;
 * layout then walks the tables and copies objects onto pages. The two meet in maps keyed by the
 * addresses of template bands and objects, so the template must not change during a run. Texts
 * read the row their table stands on at that moment, which is why the walk keeps restoring record
 * numbers. The total page count is known only at the end and is filled in last.
 */
#include "reports/engine/frxpreparer.h"

#include "foundation/log.h"
#include "reports/engine/frxdisplayformat.h"
#include "reports/engine/frxscript.h"
#include "reports/engine/frxtextfields.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <unordered_map>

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
    // A null matches nothing, not even another null, so a detail row with a null PARENTID prints
    // under no master.
    if (a.isNull() || b.isNull())
        return false;
    // The text "007" and the number 7 match, since both read as 7; "A7" and "a7" go to the text
    // comparison and differ.
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    if (aNumber && bNumber)
        return x == y;
    return a.toString() == b.toString();
}

// A text object's fields, worked out once per preparation.
struct TfrxTextPlan {
    std::vector<TfrxTextField> Fields;
    std::vector<int> Expressions;        // per field: the expression, or -1
    std::vector<TfrxDataSet*> DataSets;  // per data field
    std::vector<QString> FieldNames;     // per data field, as the table spells it
};

// SUM or COUNT over the rows of the data band whose table its argument names (the
// master bands' rows when it names none), since its owner band's scope began: the
// group for group bands, the page for page bands, else the report.
struct TfrxAggregate {
    bool Sum = true;
    int Argument = -1;  // the summed expression
    QString DataSet;    // upper-cased; empty for master rows
    const TfrxBand* Owner = nullptr;
    double Value = 0;
    int Count = 0;
};

// Holds one preparation: Run may be called once, as it moves the pages out at its end. The
// template, lookup and options are kept by reference and must outlive it.
class TfrxPagePreparer {
public:
    TfrxPagePreparer(const TfrxReportTemplate& report, const TfrxDataSetLookup& dataSets, const TfrxPrepareOptions& options)
        : fReport(report), fDataSets(dataSets), fOptions(options)
    {
    }

    TfrxPreparedPages Run()
    {
        // Comes before planning, because planning already looks up the tables and their fields.
        if (fOptions.BeginDoc)
            fOptions.BeginDoc(fReport.UsedDataSets());
        // The callback is asked while an expression runs, so it reads the totals as they stand at
        // that moment; k is the index PlanAggregate wrote into the call.
        fScript = std::make_unique<TfrxReportScript>(fReport, fDataSets, fOptions.Functions, [this](int k) {
            const TfrxAggregate& aggregate = fAggregates[std::size_t(k)];
            return aggregate.Sum ? aggregate.Value : double(aggregate.Count);
        });
        for (const TfrxPage& page : fReport.Pages)
            for (const TfrxBand& band : page.Bands)
                PlanBand(band);
        fScript->Compile();
        fScript->RunMainBlock();

        for (const TfrxPage& page : fReport.Pages)
            PreparePage(page);
        const QString total = QString::number(fPages.size());
        for (const TfrxPendingTotal& pending : fPendingTotals) {
            QString& text = fPages[pending.Page].Objects[pending.Object].Text;
            // Offsets count characters in the text without any total, so they are filled from the
            // back: with offsets 2 and 5 and a total of 12, inserting at 5 first leaves 2 valid,
            // while the other order would shift the second place to 7.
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

    // Works out the fields, expressions, aggregates and group conditions of a band
    // and the bands it holds.
    void PlanBand(const TfrxBand& band)
    {
        if (!band.Filter.isEmpty())
            fFilters[&band] = fScript->AddExpression(band.Filter, band.Position, band.Filter);
        for (const TfrxBand& header : band.GroupHeaders) {
            fConditions[&header] = fScript->AddExpression(header.Condition, header.Position, header.Condition);
            PlanBand(header);
        }
        for (const TfrxObject& object : band.Objects)
            if (object.Kind == TfrxObjectKind::Text)
                PlanText(band, object);
        for (const TfrxBand& detail : band.Details)
            PlanBand(detail);
        for (const TfrxBand& footer : band.GroupFooters)
            PlanBand(footer);
    }

    void PlanText(const TfrxBand& band, const TfrxObject& object)
    {
        TfrxTextPlan& plan = fTexts[&object];
        plan.Fields = ParseTextFields(object.Text);
        for (const TfrxTextField& field : plan.Fields) {
            int expression = -1;
            TfrxDataSet* dataSet = nullptr;
            QString name;
            if (field.Kind == TfrxTextFieldKind::DataField) {
                // Resolved now, so an unknown table or field stops the run before any page is laid
                // out. The pointer is kept, so the lookup has to return the same object each time,
                // or the texts would not follow the rows PrintDataBand walks.
                dataSet = &DataSet(field.DataSetName, object.Position);
                name = Field(*dataSet, field.DataSetName, field.FieldName, object.Position);
            } else if (field.Kind == TfrxTextFieldKind::Expression) {
                const QString code = ReplaceAggregateCalls(field.Expression, [&](const TfrxAggregateCall& call) {
                    return PlanAggregate(band, object, call);
                });
                expression = fScript->AddExpression(code, object.Position, field.Expression);
            }
            // Each field adds an entry to all three lists, even one that is only a filler, so that
            // index k in FillText fits them all.
            plan.Expressions.push_back(expression);
            plan.DataSets.push_back(dataSet);
            plan.FieldNames.push_back(name);
        }
    }

    QString PlanAggregate(const TfrxBand& band, const TfrxObject& object, const TfrxAggregateCall& call)
    {
        TfrxAggregate aggregate;
        aggregate.Sum = call.Sum;
        aggregate.Owner = &band;
        // Only the first field reference decides the table: an argument multiplying a field of one
        // table by a field of another counts the rows of the first. COUNT uses its argument for
        // nothing else.
        const std::vector<TfrxFieldReference> references = FindFieldReferences(call.Argument);
        if (!references.empty())
            aggregate.DataSet = references.front().DataSetName.toUpper();
        if (call.Sum) {
            if (call.Argument.trimmed().isEmpty())
                Fail(object.Position, QStringLiteral("SUM needs the expression it adds up"));
            aggregate.Argument = fScript->AddExpression(call.Argument, object.Position, call.Argument);
        }
        fAggregates.push_back(aggregate);
        const int k = int(fAggregates.size()) - 1;
        return call.Sum ? TfrxReportScript::SumCall(k) : TfrxReportScript::CountCall(k);
    }

    // Restarts the aggregates that the given bands show.
    void ResetAggregates(const std::function<bool(const TfrxBand&)>& owned)
    {
        for (TfrxAggregate& aggregate : fAggregates)
            if (owned(*aggregate.Owner)) {
                aggregate.Value = 0;
                aggregate.Count = 0;
            }
    }

    // Counts the row just printed by a data band.
    void Accumulate(const TfrxBand& band)
    {
        for (TfrxAggregate& aggregate : fAggregates) {
            const bool counts = aggregate.DataSet.isEmpty() ? band.Kind == TfrxBandKind::MasterData
                                                            : band.DataSetName.compare(aggregate.DataSet, Qt::CaseInsensitive) == 0;
            if (!counts)
                continue;
            // The argument is evaluated while the table still stands on the row just printed, so
            // this has to run before the detail bands, which may move it.
            ++aggregate.Count;
            if (aggregate.Sum)
                aggregate.Value += fScript->Evaluate(aggregate.Argument).toDouble();
        }
    }

    void PreparePage(const TfrxPage& page)
    {
        fPage = &page;
        // Set anew for each template page, so each one that has a title shows it on its first
        // sheet only.
        fTitlePending = page.FindBand(TfrxBandKind::ReportTitle) != nullptr;
        const TfrxBand* footer = page.FindBand(TfrxBandKind::PageFooter);
        // The footer's height is kept free on every sheet: a height of 297 with a bottom margin of
        // 10 and a footer of 8 gives 279, the lowest point flow bands may reach and the footer's
        // top.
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
        ResetAggregates([](const TfrxBand& owner) {
            return owner.Kind == TfrxBandKind::PageHeader || owner.Kind == TfrxBandKind::ColumnHeader
                || owner.Kind == TfrxBandKind::PageFooter;
        });
        fY = fPage->TopMargin;
        if (fTitlePending) {
            fTitlePending = false;
            PlaceHeaderBand(*fPage->FindBand(TfrxBandKind::ReportTitle));
        }
        for (TfrxBandKind kind : {TfrxBandKind::PageHeader, TfrxBandKind::ColumnHeader})
            if (const TfrxBand* band = fPage->FindBand(kind))
                PlaceHeaderBand(*band);
        // A cursor still at this height means that the sheet holds no flow band with a height yet;
        // PrintFlowBand and StartNewPage both rely on it.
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

    // A data, group or summary band: on a new page when it does not fit on this one.
    void PrintFlowBand(const TfrxBand& band)
    {
        // With the bottom at 279, a band of 12 at 270 would end at 282 and moves to the next
        // sheet; one of 9 fits exactly.
        if (fY + band.Height > fBottom) {
            if (fY <= fContentTop)
                Fail(band.Position, QStringLiteral("the band does not fit on an empty page"));
            EndPage();
            StartPage();
            // Still too tall below fresh headers: an error ends the run instead of a chain of
            // empty sheets.
            if (fY + band.Height > fBottom)
                Fail(band.Position, QStringLiteral("the band does not fit on an empty page"));
        }
        Place(band, fY);
        fY += band.Height;
    }

    // Group headers from level `from` inward, each restarting its aggregates.
    void OpenGroups(const TfrxBand& master, std::size_t from)
    {
        // Headers and footers are paired by index, so the master needs a footer entry for each
        // header, even an empty one.
        for (std::size_t level = from; level < master.GroupHeaders.size(); ++level) {
            const TfrxBand* header = &master.GroupHeaders[level];
            const TfrxBand* footer = &master.GroupFooters[level];
            ResetAggregates([&](const TfrxBand& owner) { return &owner == header || &owner == footer; });
            PrintFlowBand(*header);
        }
    }

    // Group footers from the innermost out to level `from`.
    void CloseGroups(const TfrxBand& master, std::size_t from)
    {
        // Comparing before the decrement lets the loop reach level 0 with an unsigned counter:
        // three footers and from 1 give levels 2 and 1.
        for (std::size_t level = master.GroupFooters.size(); level-- > from;) {
            const TfrxBand& footer = master.GroupFooters[level];
            if (footer.Height > 0 || !footer.Objects.empty())
                PrintFlowBand(footer);
        }
    }

    // Prints the band for each row of its table in the current range that passes its
    // filter; a detail band without a filter only for rows whose PARENTID equals
    // masterId. Group footers still see the last row of their group.
    void PrintDataBand(const TfrxBand& band, const TfrxBand* master, const QVariant& masterId)
    {
        TfrxDataSet& dataSet = DataSet(band.DataSetName, band.Position);
        QString parentField;
        if (master && band.Filter.isEmpty())
            parentField = Field(dataSet, band.DataSetName, QStringLiteral("PARENTID"), band.Position);
        QString idField;
        if (std::any_of(band.Details.begin(), band.Details.end(), [](const TfrxBand& d) { return d.Filter.isEmpty(); }))
            idField = Field(dataSet, band.DataSetName, QStringLiteral("ID"), band.Position);
        const auto filter = fFilters.find(&band);
        const std::size_t groups = band.GroupHeaders.size();
        std::vector<QVariant> keys(groups);
        // The last row printed, not the last one read; -1 until there is one, so rows skipped by
        // the tests below neither open nor close groups.
        int lastRow = -1;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            if (!parentField.isEmpty() && !SameKey(dataSet.GetValue(parentField), masterId))
                continue;
            if (filter != fFilters.end() && !fScript->Evaluate(filter->second).toBool())
                continue;
            // A row that would come first below the headers stays on its sheet, otherwise the
            // report would begin with a blank one.
            if (band.StartNewPage && fY > fContentTop) {
                EndPage();
                StartPage();
            }
            if (groups > 0) {
                std::vector<QVariant> row(groups);
                for (std::size_t level = 0; level < groups; ++level)
                    row[level] = fScript->Evaluate(fConditions.at(&band.GroupHeaders[level]));
                // The outermost level whose value differs; that level and all inside it close and
                // reopen. Keys (A, 1) followed by (A, 2) give 1, so the outer group runs on; (B,
                // 1) gives 0 and reopens both although the inner value is the same. The first row
                // keeps 0 and opens them all.
                std::size_t changed = 0;
                if (lastRow >= 0) {
                    while (changed < groups && row[changed] == keys[changed])
                        ++changed;
                    if (changed < groups) {
                        const int here = dataSet.RecNo();
                        dataSet.SetRecNo(lastRow);
                        CloseGroups(band, changed);
                        dataSet.SetRecNo(here);
                    }
                }
                if (changed < groups)
                    OpenGroups(band, changed);
                keys = std::move(row);
            }
            PrintFlowBand(band);
            // Counted after printing: a sheet break inside PrintFlowBand has already reset the
            // page totals, so the row goes to the sheet it stands on. A running total in the band
            // itself therefore does not yet include its own row.
            Accumulate(band);
            lastRow = dataSet.RecNo();
            if (band.Details.empty())
                continue;
            const QVariant id = idField.isEmpty() ? QVariant() : dataSet.GetValue(idField);
            for (const TfrxBand& detail : band.Details)
                PrintDataBand(detail, &band, id);
            // A detail over the same table must not move its master's walk.
            dataSet.SetRecNo(lastRow);
        }
        // The loop closes groups only when a new one begins, so the last ones are closed here;
        // without a printed row none was opened.
        if (groups > 0 && lastRow >= 0) {
            const int end = dataSet.RecNo();
            dataSet.SetRecNo(lastRow);
            CloseGroups(band, 0);
            dataSet.SetRecNo(end);
        }
    }

    // Copies the band's objects onto the current sheet without checking room or moving fY, which
    // is left to the callers. Object bounds count from the band's corner: (5, 2) in a band at 50
    // with a left margin of 10 lands at (15, 52).
    void Place(const TfrxBand& band, double top)
    {
        TfrxPreparedPage& page = fPages.back();
        for (const TfrxObject& object : band.Objects) {
            TfrxPreparedObject prepared;
            prepared.Kind = object.Kind;
            prepared.Band = band.Kind;
            prepared.Bounds = object.Bounds.translated(fPage->LeftMargin, top);
            std::vector<int> totals;
            if (object.Kind == TfrxObjectKind::Text)
                prepared.Text = FillText(object, totals);
            else if (object.Kind == TfrxObjectKind::Picture)
                prepared.Picture = PictureOf(object);
            page.Objects.push_back(std::move(prepared));
            // Indices rather than pointers, because fPages and Objects keep growing and may move
            // their elements.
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
        return PictureFile(dataSet.GetDisplayText(field));
    }

    // A plain file of at most FrxMaxPictureFileBytes, read up to one byte past them
    // (a file may grow while it is read).
    static QByteArray PictureFile(const QString& path)
    {
        const QFileInfo info(path);
        // An empty or missing path passes without a log line, unlike a file that exists but is
        // refused below.
        if (path.isEmpty() || !info.exists())
            return {};
        const auto refused = [&] {
            LogWarning("Report picture " + path.toStdString() + " left out: it is no picture file of at most " +
                       std::to_string(FrxMaxPictureFileBytes / (1024 * 1024)) + " MiB");
            return QByteArray();
        };
        if (!info.isFile() || info.size() > FrxMaxPictureFileBytes)
            return refused();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.read(FrxMaxPictureFileBytes + 1);
        // One byte more than 67108864 proves the file too large, even if its size had looked fine
        // before.
        return bytes.size() > FrxMaxPictureFileBytes ? refused() : bytes;
    }

    // The object's text with its fields filled; the page count is not known yet, so
    // its places are returned in totals.
    QString FillText(const TfrxObject& object, std::vector<int>& totals) const
    {
        const TfrxTextPlan& plan = fTexts.at(&object);
        QString out;
        int from = 0;
        for (std::size_t k = 0; k < plan.Fields.size(); ++k) {
            const TfrxTextField& field = plan.Fields[k];
            // Copies the literal text between fields: with a first field at 3 of length 5,
            // characters 0 to 2 go out and from becomes 8.
            out += object.Text.mid(from, field.Start - from);
            from = field.Start + field.Length;
            switch (field.Kind) {
            case TfrxTextFieldKind::PageNumber:
                // The current sheet is already in fPages, so the count is its number, running on
                // across template pages.
                out += QString::number(fPages.size());
                break;
            case TfrxTextFieldKind::TotalPages:
                // The place is recorded in the output, not in the template text, as fields before
                // it may have changed the length.
                totals.push_back(int(out.size()));
                break;
            case TfrxTextFieldKind::DataField:
                // Without a format the table's own display text is used; an expression has none
                // and goes through FrxFormatValue either way.
                if (object.Format.isEmpty())
                    out += plan.DataSets[k]->GetDisplayText(plan.FieldNames[k]);
                else
                    out += FrxFormatValue(plan.DataSets[k]->GetValue(plan.FieldNames[k]), object.Format, object.FormatKind);
                break;
            case TfrxTextFieldKind::Expression:
                out += FrxFormatValue(fScript->Evaluate(plan.Expressions[k]), object.Format, object.FormatKind);
                break;
            }
        }
        out += object.Text.mid(from);
        return out;
    }

    const TfrxReportTemplate& fReport;
    const TfrxDataSetLookup& fDataSets;
    const TfrxPrepareOptions& fOptions;
    std::unique_ptr<TfrxReportScript> fScript;
    std::unordered_map<const TfrxObject*, TfrxTextPlan> fTexts;
    std::unordered_map<const TfrxBand*, int> fConditions;
    std::unordered_map<const TfrxBand*, int> fFilters;
    // Grows only during planning; its indices are written into the script's code, so entries must
    // not be reordered or removed.
    std::vector<TfrxAggregate> fAggregates;
    TfrxPreparedPages fPages;
    std::vector<TfrxPendingTotal> fPendingTotals;
    const TfrxPage* fPage = nullptr;
    bool fTitlePending = false;
    double fY = 0;
    double fContentTop = 0;
    double fBottom = 0;
};

} // namespace

// A fresh preparer for each call, so no totals or pages carry over between runs; it lives only for
// this expression, within the lifetime of the references it holds.
TfrxPreparedPages PrepareReport(const TfrxReportTemplate& report, const TfrxDataSetLookup& dataSets,
                                const TfrxPrepareOptions& options)
{
    return TfrxPagePreparer(report, dataSets, options).Run();
}

} // namespace kastro
