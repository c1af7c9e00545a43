// A script's own bitmap drawn into its PDF document, read back by poppler's pdfimages.
#include "scripting/scriptenginecustom.h"
#include "scripting/ui/scriptguiimports.h"

#include "foundation/stringlist.h"
#include "shell/tempfolder.h"

#include <algorithm>
#include <cstdio>

#include <gmock/gmock.h>

namespace kastro {
namespace {

// Collects what the engine writes, so that a failed run can print those lines with the assertion.
class PdfBitmapMemo : public IScriptMemo {
public:
    void Clear() override { lines.clear(); }
    void Add(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// Error output is joined to the listing, so when pdfimages cannot be run or read the file, its
// message appears in the failed check. If the pipe cannot be opened the result is empty.
std::string PdfImagesList(const std::string& file)
{
    std::string out;
    if (FILE* pipe = ::popen(("pdfimages -list '" + file + "' 2>&1").c_str(), "r")) {
        char buffer[1024];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

TEST(ScriptPdfBitmap, AScriptBitmapIsPlacedAtItsPixelSizeAndNilDrawsNothing)
{
    RegisterScriptGuiImports();
    kastro::testing::TempFolder folder;
    const std::string file = (folder.path() / "slika.pdf").string();
    PdfBitmapMemo memo;
    TSriptEngineCustom host;
    host.SetMemo(&memo);
    StringList lines;
    // The second PrintBitmap gets nil. It must neither stop the script nor leave a picture in the
    // document.
    lines.SetText("var p: TpdfPrinter; b: TBitmap;\n"
                  "begin\n"
                  "  b := TBitmap.Create; b.Width := 12; b.Height := 7;\n"
                  "  p := TpdfPrinter.Create(1250); p.NewPage;\n"
                  "  p.PrintBitmap(20, 20, 0, 0, b);\n"
                  "  p.PrintBitmap(20, 20, 0, 0, nil);\n"
                  "  p.FileName := '" + file + "'; p.EndDoc; p.Free; b.Free;\n"
                  "end.");
    ASSERT_TRUE(host.RunScript(&lines, TRunType::CompileAndRun, "slika.kps")) << ::testing::PrintToString(memo.lines);
    const std::string images = PdfImagesList(file);
    // The spaces are the column padding of pdfimages. They also keep a width such as 112 from
    // matching.
    EXPECT_THAT(images, ::testing::HasSubstr("    12     7  rgb")) << images;
    // Two header lines and one picture give 3 line ends; a picture drawn for nil would make it 4.
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 3) << "a header of two lines and one picture";
}

} // namespace
} // namespace kastro
