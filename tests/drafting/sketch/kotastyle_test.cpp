/*
 * Checks the text typed as a dimension's value and the file that keeps the default dimension
 * style. The style is one record shared by the whole process, reached by reference through
 * DefaultKotaRec. Tests that change it therefore copy it first and put it back at the end, or
 * later tests would start from their values.
 */
#include "drafting/sketch/kotalist.h"
#include "drafting/sketch/kotastyle.h"
#include "drafting/sketch/plane.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(KotaStyle, TypedValuesAreExpressions)
{
    TBasePlane plane;
    TShapeLine* line = TShapeFactory::AddLine(plane.ShapeCollection(), {0, 0, 0}, {0.1f, 0, 0});
    TOjectKota* kota = plane.KotaList().AddKota(line->FirstPoint(), line->LastPoint(), 0, "TOjectKota");
    std::string error;
    EXPECT_TRUE(ApplyKotaValue(*kota, "600/2", error));
    EXPECT_NEAR(kota->GetValueAsFloat(), 300, 1e-3);
    // Division by zero, an unclosed bracket and a missing operand are all refused with a message,
    // and the 300 set before stays.
    for (const char* bad : {"1/0", "2*(", "abc+"}) {
        EXPECT_FALSE(ApplyKotaValue(*kota, bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_NEAR(kota->GetValueAsFloat(), 300, 1e-3);
}

TEST(KotaStyle, TheDefaultStyleIsSavedAndLoaded)
{
    // A copy, not a reference, so it survives the assignments below.
    const TdefaultKotaRec saved = DefaultKotaRec();
    const std::string file = (std::filesystem::temp_directory_path() / "DefKotaText-test.dat").string();
    DefaultKotaRec() = {keLine45, {0.1f, 0.2f, 0.3f, 1}, 3, 150, false};
    SaveDefaultKotaStyle(file);
    // Clears the record, so that the values checked next can only come from the file.
    DefaultKotaRec() = {};
    LoadDefaultKotaStyle(file);
    const TdefaultKotaRec& loaded = DefaultKotaRec();
    EXPECT_EQ(loaded.kotaEndType, keLine45);
    EXPECT_FLOAT_EQ(loaded.Boja.y, 0.2f);
    EXPECT_EQ(loaded.debljinaLinije, 3);
    EXPECT_EQ(loaded.EndScale, 150);
    EXPECT_FALSE(loaded.ShowPomocne);
    // A missing file changes nothing.
    LoadDefaultKotaStyle(file + ".missing");
    EXPECT_EQ(DefaultKotaRec().EndScale, 150);
    std::filesystem::remove(file);
    DefaultKotaRec() = saved;
}

// A file left empty or cut short (a write that failed on a full disk) must not stop
// the program's start: the style stays as it was.
TEST(KotaStyle, ADamagedStyleFileLeavesTheStyleAsItWas)
{
    const TdefaultKotaRec saved = DefaultKotaRec();
    const std::string file = (std::filesystem::temp_directory_path() / "DefKotaText-damaged.dat").string();
    DefaultKotaRec() = {keLine45, {0.1f, 0.2f, 0.3f, 1}, 3, 150, false};
    SaveDefaultKotaStyle(file);
    std::string whole;
    {
        std::ifstream in(file, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Differs from the style in the file, so even a partly applied record would show: EndScale
    // would turn from 70 to 150.
    DefaultKotaRec() = {keLine, {0.4f, 0.5f, 0.6f, 1}, 2, 70, true};
    for (const std::string& content : {std::string(), std::string("not a record"), whole.substr(0, 5)}) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the load.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        EXPECT_NO_THROW(LoadDefaultKotaStyle(file)) << content.size() << " bytes";
        EXPECT_EQ(DefaultKotaRec().kotaEndType, keLine);
        EXPECT_EQ(DefaultKotaRec().EndScale, 70);
        EXPECT_FLOAT_EQ(DefaultKotaRec().Boja.y, 0.5f);
    }
    std::filesystem::remove(file);
    DefaultKotaRec() = saved;
}

} // namespace
} // namespace kastro
