// The report engine over a part list of 10,000 rows with a page header, a column
// header, groups of 50 rows with their totals, an area worked out in the script
// language per row and a page footer with the page's total and page numbers:
// preparation into pages, target under 1 s; writing the prepared pages to PDF,
// target under 5 s.

#include "reports/engine/frxexports.h"
#include "reports/engine/frxpreparer.h"
#include "reports/engine/frxtemplatereader.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include "bench/benchapp.h"

namespace kastro {
namespace {

// Keeps no rows: each cell is worked out from the current record number, so a large part list
// takes no storage and repeated runs see the same values.
class ReportBenchParts : public TfrxDataSet {
public:
    explicit ReportBenchParts(int rows) : fRows(rows) { SetRange(0, rows); }
    const QStringList& Fields() const override { return fFields; }
    // The position of the name in fFields picks the case; an unknown name gives -1 and so an
    // invalid QVariant. Lengths run from 300 to 799 and widths from 200 to 499: record 1234 has
    // length 300 + 234 = 534 and width 200 + 34 = 234.
    QVariant GetValue(const QString& name) const override
    {
        switch (fFields.indexOf(name)) {
        case 0:
            return RecNo();
        case 1:
            return QStringLiteral("Part %1").arg(RecNo());
        case 2:
            return 300 + RecNo() % 500;
        case 3:
            return 200 + RecNo() % 300;
        default:
            return {};
        }
    }
    QString GetDisplayText(const QString& name) const override { return GetValue(name).toString(); }
    TfrxFieldType GetFieldType(const QString& name) const override
    {
        return name == QLatin1String("NAME") ? TfrxFieldType::String : TfrxFieldType::Numeric;
    }
    int RecordCount() const override { return fRows; }
    bool IsBlobField(const QString&) const override { return false; }
    void AssignBlobTo(const QString&, QIODevice*) override {}

private:
    // The order is tied to the case numbers in GetValue, and the spelling to the PARTS fields
    // named in the template.
    QStringList fFields{QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("LENGTH"), QStringLiteral("WIDTH")};
    int fRows;
};

// The local static is parsed on the first call and then shared by both benchmarks, so later
// iterations measure preparation without the XML reading.
const TfrxReportTemplate& PartListTemplate()
{
    // Records fall into a group by integer division: IDs 50 to 99 give 1 and are headed Batch 2.
    // Condition stands in single quotes because the expression itself holds double quotes. A
    // closing parenthesis directly followed by a double quote must not occur inside the text, as
    // it would end the raw string.
    static const TfrxReportTemplate report = ReadReportTemplate(R"(<Report Name="Part list"><Page>
        <PageHeader Height="10"><Text Width="100" Height="6">Part list</Text></PageHeader>
        <ColumnHeader Height="6"><Text Width="20" Height="5">ID</Text><Text Left="20" Width="80" Height="5">Name</Text>
          <Text Left="100" Width="40" Height="5">Length</Text><Text Left="140" Width="40" Height="5">Width</Text></ColumnHeader>
        <GroupHeader Height="6" Condition='Round(PARTS."ID") div 50'><Text Width="100" Height="5">Batch [Round(PARTS."ID") div 50 + 1]</Text></GroupHeader>
        <MasterData Height="5" DataSet="PARTS">
          <Text Width="20" Height="5">[PARTS."ID"]</Text><Text Left="20" Width="60" Height="5">[PARTS."NAME"]</Text>
          <Text Left="80" Width="30" Height="5">[PARTS."LENGTH"]</Text><Text Left="110" Width="30" Height="5">[PARTS."WIDTH"]</Text>
          <Text Left="140" Width="40" Height="5" Format="0.000">[PARTS."LENGTH" * PARTS."WIDTH" / 1e6]</Text>
        </MasterData>
        <GroupFooter Height="6"><Text Width="100" Height="5" Format="#,##0">[COUNT()] parts, [SUM(PARTS."LENGTH")] mm</Text></GroupFooter>
        <PageFooter Height="8"><Line Width="190"/><Text Width="100" Top="2" Height="5">[SUM(PARTS."LENGTH")] mm</Text>
          <Text Left="140" Top="2" Width="50" Height="5">Page [Page#] of [TotalPages#]</Text></PageFooter>
      </Page></Report>)", QStringLiteral("bench.fr3"));
    return report;
}

void BM_PreparePartList(benchmark::State& state)
{
    ReportBenchParts parts(int(state.range(0)));
    // Answers any data set name with the same object, held by reference, so parts has to outlive
    // each use of the lookup.
    const TfrxDataSetLookup lookup = [&parts](const QString&) { return &parts; };
    for (auto _ : state)
        benchmark::DoNotOptimize(PrepareReport(PartListTemplate(), lookup));
    state.SetLabel("target under 1 s");
}
BENCHMARK(BM_PreparePartList)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PartListToPdf(benchmark::State& state)
{
    bench::BenchApp(); // PDF texts need fonts, and fonts an application object
    ReportBenchParts parts(int(state.range(0)));
    // Prepared once before the loop, so the timing covers the PDF writing alone.
    const TfrxPreparedPages pages = PrepareReport(PartListTemplate(), [&parts](const QString&) { return &parts; });
    const QString file = QDir::temp().filePath(QStringLiteral("kastro_bench_partlist.pdf"));
    for (auto _ : state)
        ExportPdf(pages, file);
    QFile::remove(file);
    state.SetLabel(QStringLiteral("%1 pages, target under 5 s").arg(pages.size()).toStdString());
}
// One fixed iteration: the library would otherwise repeat a run of seconds to settle on a count.
BENCHMARK(BM_PartListToPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace kastro
