// The start-up registration of the drawing writers and the custom ISO writer: the
// run dispatch writes through each of their machine indexes.

#include "cnc/writers/dxfwriters.h"
#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "dxfwriterbench.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

struct RegisteredDxfWriters {
    RegisteredDxfWriters() { RegisterDxfWriters(); }
    ~RegisteredDxfWriters()
    {
        for (const char* kind : {"TDxfBoard", "TTwinCam", "TDinIso", "TGemPanel", "TrouterCadPanel"}) {
            CncClass(kind).Create = nullptr;
            CncClass(kind).Napravifile2D = nullptr;
        }
    }
};

TEST(DxfWriters, TheRunDispatchWritesThroughEachMachineIndex)
{
    DxfWriterBench bench;
    RegisteredDxfWriters registered;
    CaughtCncMessages messages; // the ISO program has no tool block for the hole
    const struct {
        int index;
        const char* file;
        std::vector<std::string> written;
    } cases[] = {
        {1, "a.dxf", {"12a.dxf"}},
        {6, "t.dxf", {"t.dxf"}},
        {9, "i.NC", {"i.NC"}},
        {11, "e.dxf", {"EnRoute.txt", "e.dxf"}},
        {12, "r.dxf", {"RouterCad.txt", "r.dxf"}},
    };
    for (const auto& c : cases) {
        bench.ExpectDxfFilesReadBack();
        std::filesystem::remove_all(bench.path() / "out");
        std::filesystem::create_directories(bench.path() / "out");
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 0, 100, 50, 8, 12);
        TCncMake run;
        run.Findex = c.index;
        run.Build = 2;
        run.NapraviFile(bench.Out(c.file), *board, 1, false);
        EXPECT_EQ(bench.OutFiles(), c.written) << c.index;
    }
}

} // namespace
} // namespace kastro
