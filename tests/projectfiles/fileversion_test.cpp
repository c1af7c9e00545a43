/*
 * Checks how a version is found in the first bytes of a file, how whole files are read, and which
 * generation a version belongs to. DetectFileVersion returns the version and also leaves it in the
 * shared ReadingContext, where each call replaces the last. Detection and acceptance are separate:
 * 101 and -1 are detected without complaint, and GenerationOf then refuses them with a
 * ProjectFileError.
 */
#include "projectfiles/filebytes.h"
#include "projectfiles/fileversion.h"
#include "projectfiles/projectfileerror.h"
#include "projectfiles/readingcontext.h"

#include "projectfiles_support.h"

namespace kastro {
namespace {

using testing::ScratchFolder;
using testing::WriteBytes;

TEST(FileVersion, HeadersOfEveryGeneration)
{
    const std::string bom = "\xEF\xBB\xBF";
    // A head without a readable number gives 0, and a number too large for int stops at
    // 2147483647.
    const struct {
        std::string head;
        int version;
    } cases[] = {
        {"Ver,5\r\n1,2,3,4,5,6,7,8,9", 5},
        {"\"Ver\",5\r\n1,2,3,4,5,6,7", 5},
        {"Ver,-1\r\n1,2,3,4,5,6,7", -1},
        {"Ver,x\r\n1,2,3,4,5,6,7,8", 0},
        {"Ver,,5\r\n1,2,3,4,5,6,7", 0},
        {"<!-- Ver=16-->\r\n<PROJECTFILE VER=\"16\"/>", 16},
        {bom + "<!-- Ver=16-->\r\n<PROJECTFILE/>", 16},
        {"<!-- Ver=101-->\r\n<PROJECTFILE/>", 101},
        {"xxVer=a7 and some more text", 0},  // Ver, a character, a letter
        {"Element name Kuhinja 60 cm and so on", 0},
        {"...............Ver=12", 1},        // the second digit lies past byte 20
        {"xVer=9999999999999999", 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DetectFileVersion(c.head), c.version) << c.head;
        EXPECT_EQ(ReadingContext().DetectedVersion, c.version) << c.head;
    }
}

// Two of these heads hold a readable version, but at 5 and 14 bytes they are too short.
TEST(FileVersion, FilesTooShortForTheirHeaderAreErrors)
{
    for (const std::string bytes : {"Ver,5", "", "<!-- Ver=16-->"})
        EXPECT_THROW(DetectFileVersion(bytes), ProjectFileError) << bytes;
}

TEST(FileVersion, WholeFilesAreReadOrTheirFailureNamed)
{
    const auto folder = ScratchFolder();
    const std::string bytes = "<!-- Ver=16-->\r\n<PROJECTFILE/>";
    EXPECT_EQ(ReadWholeFile(WriteBytes(folder / "file.S3D", bytes)).View(), bytes);
    EXPECT_EQ(ReadWholeFile(WriteBytes(folder / "empty.S3D", "")).size, 0u);
    EXPECT_THROW(ReadWholeFile((folder / "missing.S3D").string()), ProjectFileError);
    EXPECT_THROW(ReadWholeFile(folder.string()), ProjectFileError);
}

TEST(FileVersion, GenerationsByVersion)
{
    // Both ends of the comma and XML ranges are listed, so a shifted limit fails.
    const struct {
        int version;
        TFileGeneration generation;
    } cases[] = {{0, TFileGeneration::TextRecords},  {2, TFileGeneration::TextRecords},
                 {3, TFileGeneration::CommaRecords}, {10, TFileGeneration::CommaRecords},
                 {11, TFileGeneration::Xml},         {100, TFileGeneration::Xml}};
    for (const auto& c : cases)
        EXPECT_EQ(GenerationOf(c.version), c.generation) << c.version;
    for (int version : {101, -1})
        EXPECT_THROW(GenerationOf(version), ProjectFileError) << version;
}

} // namespace
} // namespace kastro
