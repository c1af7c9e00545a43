/*
 * Times loading an ODS sheet whose few real rows are followed by a huge repeated empty one. The
 * helper composes the sheet's XML by hand and packs it as the only entry of a zip in the temp
 * directory; the benchmark then loads that file into a fresh document each round, converts the
 * values and checks that the empty tail is gone.
 */
#include "costing/oxdocument.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

// A price table of 20 rows by 10 columns followed by an empty row repeated 1,048,000
// times across 1,024 columns.
std::string WriteRepeatedOds()
{
    std::string rows;
    for (int r = 0; r < 20; ++r) {
        rows += "<table:table-row>";
        // The value encodes its place: row 3, column 4 holds 304, and the last cell holds 1909.
        for (int c = 0; c < 10; ++c)
            rows += "<table:table-cell office:value-type=\"float\"><text:p>" + std::to_string(r * 100 + c) +
                    "</text:p></table:table-cell>";
        // 10 filled cells and 1,014 repeated empty ones make the 1,024 columns that the trailing
        // row also spans.
        rows += "<table:table-cell table:number-columns-repeated=\"1014\"/></table:table-row>";
    }
    rows += "<table:table-row table:number-rows-repeated=\"1048000\"><table:table-cell "
            "table:number-columns-repeated=\"1024\"/></table:table-row>";
    // libzip does not copy this buffer and reads it only in zip_close, so the text must stay alive
    // and unchanged until then.
    static std::string content;
    content = R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content)"
              R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
              R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
              R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>)"
              R"(<table:table table:name="List1">)" +
              rows + "</table:table></office:spreadsheet></office:body></office:document-content>";
    // The process id in the name keeps benchmark runs going on at the same time from overwriting
    // each other's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("bench-repeat-" + std::to_string(::getpid()) + ".ods")).string();
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_file_add(archive, "content.xml", zip_source_buffer(archive, content.data(), content.size(), 0),
                 ZIP_FL_OVERWRITE);
    zip_close(archive);
    return path;
}

void BM_LoadOdsWithRepeatedLastRow(benchmark::State& state)
{
    const std::string file = WriteRepeatedOds();
    for (auto _ : state) {
        kastro::TOxDocument document;
        document.LoadDocument(file);
        document.Workbook().SetFloatValues();
        if (document.Workbook().getSheet(0)->RowCount() != 20)
            state.SkipWithError("rows past the last value were kept");
        benchmark::DoNotOptimize(document);
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_LoadOdsWithRepeatedLastRow)->Unit(benchmark::kMillisecond);

} // namespace
