// 20,000 part-list export rows: built from records and written as the plain list
// (target under 0.3 s), and written through a template with 12 placeholders per row
// (target under 1 s).

#include "foundation/stringlist.h"
#include "reports/exportsetup.h"
#include "reports/exporttemplatewriter.h"
#include "reports/partlistrows.h"
#include "reports/plainexport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace kastro;

constexpr int kPartRows = 20000;

Texport1 MakeRows()
{
    Texport1 list;
    // The remainders give 40 element names, 7 materials and 100 lengths from 720 to 819, so a
    // whole row first repeats after 1,400 rows, their least common multiple.
    for (int i = 0; i < kPartRows; ++i) {
        TDaskeDdata d;
        d.ImeElementa = "Donji element " + std::to_string(i % 40);
        d.Imedaske = "Bok lijevi";
        d.ImeMaterijala = "Iveral bijeli " + std::to_string(i % 7);
        d.LongMatName = "Iverica bijela mat";
        d.Kom = 2;
        d.Debljina = 18;
        d.Duzina = 720 + float(i % 100);
        d.Sirina = 560;
        // Only the first band is filled in; the other entries keep the defaults of TDaskeDdata.
        d.Trake[0].present = true;
        d.Trake[0].name = "ABS 0.4 bijeli";
        d.Trake[0].mark = "1";
        d.Trake[0].thickness = 0.4f;
        d.Trake[0].width = 22;
        list.AddFromData(d);
    }
    return list;
}

// Returns the path without an extension. The callers append ".txt" both when writing and when
// removing, and the two must match or the file stays behind.
std::string BenchFile(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()))).string();
}

void BM_PlainExport(benchmark::State& state)
{
    const Texport1 list = MakeRows();
    const TExportLayout layout;
    const std::string file = BenchFile("kastro-plain-");
    // The rows are rebuilt in each pass, so the time covers turning records into lines as well as
    // writing them. Every pass writes the same file.
    for (auto _ : state) {
        StringList rows;
        MakeExportLines(rows, &list);
        benchmark::DoNotOptimize(WritePlainExport(rows, layout, file + ".txt"));
    }
    std::filesystem::remove(file + ".txt");
}
BENCHMARK(BM_PlainExport)->Unit(benchmark::kMillisecond);

void BM_TemplateExport(benchmark::State& state)
{
    const Texport1 list = MakeRows();
    StringList rows;
    // Built once, outside the loop: unlike the plain export, only the writing through the template
    // is timed.
    MakeExportLines(rows, &list);
    const TExportLayout layout;
    // Five template lines. The two long literals have no comma between them, so they join into the
    // one row line with its 12 placeholders, enclosed by REDAK and ENDREDAK.
    const std::vector<std::string> lines = {
        "EEXTINC=0", "EDIMDEC=1", "REDAK",
        "[REDNIBROJ];[Naziv Elementa];[Naziv Daske];[Šifra Materijala];[Naziv Materijala];[Količina];[Debljina];"
        "[Dužina];[Širina];[God];[Duž L naziv];[Duž L ozn.]",
        "ENDREDAK"};
    const std::string file = BenchFile("kastro-template-");
    for (auto _ : state)
        benchmark::DoNotOptimize(FileExport(rows, file + ".txt", "txt", lines, layout));
    std::filesystem::remove(file + ".txt");
}
BENCHMARK(BM_TemplateExport)->Unit(benchmark::kMillisecond);

} // namespace
