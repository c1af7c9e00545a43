/*
 * Checks a collector base that gathers operations, notes missing tools, makes a part or a nesting
 * program and saves its text. MakeProgram calls one of the two overrides of LineCollector, which
 * turns DrillList() into lines of Data(). Operations and text live for different spans:
 * ClearOperations drops the operations alone, so a second face can add to the same program, while
 * ClearAll also drops the text and the started mark. SaveToFile needs a file name and some text
 * first.
 */
#include "cnc/inheritablecollector.h"
#include "shell/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace kastro;

namespace {

// Writes one line per drilling and counts its program steps.
class LineCollector : public TBasicInheritableCollector {
public:
    using TBasicInheritableCollector::TBasicInheritableCollector;
    void MakeSinglePartProgram() override
    {
        ++singleParts;
        SetFileStarted(true);
        // Lines are added without clearing Data(), so the text of an earlier face stays in front.
        for (const TncDrill& d : DrillList())
            Data().Add("drill " + std::to_string(int(d.V.x)) + (d.T ? "" : " no tool"));
    }
    void MakeNestingProgram() override { ++nestings; }
    int singleParts = 0, nestings = 0;
};

std::string FileBytes(const std::filesystem::path& path)
{
    // Binary mode keeps the line ends as they are on disk.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(InheritableCollector, AMissingToolIsRecordedAndTheProgramStillMade)
{
    LineCollector nc(nullptr, "A1.nc");
    // The tool list is empty, so this drilling gets no tool; the program must still contain it.
    nc.AddDrill(10, 0, 5, 0, 8, 1, 0);
    nc.MakeProgram();
    EXPECT_TRUE(nc.ToolingError());
    EXPECT_EQ(nc.singleParts, 1);
    EXPECT_EQ(nc.Data().Lines(), (std::vector<std::string>{"drill 10 no tool"}));

    nc.ClearAll();
    nc.ErrorList().Clear();
    nc.SetIsNesting(true);
    nc.MakeProgram();
    EXPECT_FALSE(nc.ToolingError());
    EXPECT_EQ(nc.nestings, 1);
    EXPECT_EQ(nc.singleParts, 1);
}

TEST(InheritableCollector, ClearOperationsKeepsTheTextForTheSecondFace)
{
    LineCollector nc(nullptr, "A1.nc");
    auto* drill = new TCncToolDrill(nc.ToolList());
    drill->SetDIAMeter(8);
    nc.ToolList()->Add(drill);
    nc.AddDrill(1, 0, 5, 0, 8, 1, 0);
    nc.MakeProgram();
    // Had the first drilling stayed in the list, the second run would write "drill 1" again.
    nc.ClearOperations();
    EXPECT_TRUE(nc.DrillList().empty());
    nc.AddDrill(2, 0, 5, 0, 8, 1, 1);
    nc.MakeProgram();
    EXPECT_EQ(nc.Data().Lines(), (std::vector<std::string>{"drill 1", "drill 2"}));
    EXPECT_TRUE(nc.FileStarted());

    nc.ClearAll();
    EXPECT_TRUE(nc.Data().Empty());
    EXPECT_FALSE(nc.FileStarted());
    EXPECT_TRUE(nc.DrillList().empty());
}

TEST(InheritableCollector, SavesWindows1250WithCrLfOrReportsWhyNot)
{
    kastro::testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "A1.nc";
    LineCollector nc(nullptr, "");
    nc.Data().Add("; Ploča 18");
    nc.Data().Add("G0 X0");
    // A missing name fails silently, while empty text further down adds an error line.
    EXPECT_FALSE(nc.SaveToFile()); // no file name
    EXPECT_TRUE(nc.ErrorList().Empty());

    nc.SetFileName(file.string());
    ASSERT_TRUE(nc.SaveToFile());
    EXPECT_EQ(FileBytes(file), "; Plo\xE8" "a 18\r\nG0 X0\r\n");

    nc.ClearAll();
    EXPECT_FALSE(nc.SaveToFile());
    EXPECT_EQ(nc.ErrorList().Lines(), (std::vector<std::string>{file.string() + "empty"}));
    // The refused save must leave the earlier file untouched.
    EXPECT_EQ(FileBytes(file), "; Plo\xE8" "a 18\r\nG0 X0\r\n");

    nc.Data().Add("G0 X1");
    // A path below a regular file can't be opened, whatever rights the user has.
    nc.SetFileName((folder.path() / "A1.nc" / "inside a file.nc").string());
    EXPECT_THROW(nc.SaveToFile(), TProgramSaveError);
}

TEST(InheritableCollector, CollectorClassesMakeCollectorsOfTheirClass)
{
    int owner = 0;
    const TNcCollectorClass kind = CollectorClassOf<LineCollector>;
    std::unique_ptr<TNcCollector> made = kind(&owner, "B2.nc");
    ASSERT_NE(dynamic_cast<LineCollector*>(made.get()), nullptr);
    EXPECT_EQ(made->Owner(), &owner);
    EXPECT_EQ(made->FileName(), "B2.nc");
    EXPECT_TRUE(made->UseAnyDirrection());
}
