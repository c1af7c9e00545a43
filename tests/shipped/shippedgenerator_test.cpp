// Re-makes the generated part of the program folder: the costing data, the plug-ins'
// defaults, the appliance model and the element library, made and saved by the program's own code. Runs only when asked:
//   KASTRO_WRITE_DATA=<checkout>/data build/tests/test_shipped --gtest_filter=ShippedGenerator.*
// and the files it writes are committed with data/.

#include "appliancemodel.h"
#include "costingdata.h"
#include "librarybuilder.h"
#include "plugindata.h"
#include "shippedprogram.h"

#include <cstdlib>

namespace kastro::shipped {
namespace {

const char* WriteTarget()
{
    return std::getenv("KASTRO_WRITE_DATA");
}

class ShippedGenerator : public ShippedProgram {
protected:
    ShippedGenerator() : ShippedProgram(WriteTarget() ? WriteTarget() : KASTRO_DATA_DIR) {}
};

TEST_F(ShippedGenerator, WritesCostingPlugInDataAndTheElementLibrary)
{
    if (!WriteTarget())
        GTEST_SKIP() << "KASTRO_WRITE_DATA names the data folder to write";
    const fs::path target = WriteTarget();
    WriteCostingData(target / "System");
    WritePluginData(target);
    WriteApplianceModel(target / "Modeli");
    WriteCostingData(folder / "System");
    Start();
    fs::create_directories(target / "System" / "PreDefElm");
    for (const TLibraryEntry& entry : ShippedLibrary()) {
        const fs::path file = target / "ELMsav" / entry.Folder / (entry.Name + ".E3D");
        WriteLibraryElement(entry, file);
        if (entry.QuickInsert)
            fs::copy_file(file, target / "System" / "PreDefElm" / (entry.Name + ".e3d"),
                          fs::copy_options::overwrite_existing);
        EXPECT_TRUE(fs::exists(file)) << file;
    }
    EXPECT_EQ(messages, std::vector<std::string>{});
}

} // namespace
} // namespace kastro::shipped
