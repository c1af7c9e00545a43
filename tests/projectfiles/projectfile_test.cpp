/*
 * Checks how project files are recognised, opened and saved, with recording lambdas in place of
 * the readers that build the model. LoadProjectFile looks at the file's name and first bytes,
 * unpacks it if it is a workspace and calls one of the registered readers, whose call is stored by
 * Record. Saving goes the other way: BuildProjectXml supplies lines and SaveProjectFile writes
 * them as a project or a workspace. Global switches such as RecalcEnabled and the ReadingContext
 * fields are shared state, so the tests check their values both during a read and after it. A last
 * test covers the stream helpers and the temp folder.
 */
#include "projectfiles/projectfile.h"

#include "foundation/base64zlib.h"
#include "foundation/streams.h"
#include "model/recalcqueue.h"
#include "projectfiles/fileversion.h"
#include "projectfiles/projectfileerror.h"
#include "projectfiles/readingcontext.h"
#include "projectfiles/workspacestreams.h"
#include "scene/messagemanager.h"
#include "scene/scene.h"
#include "foundation/failactionlist.h"

#include "projectfiles_support.h"

#include <gmock/gmock.h>

#include <csignal>
#include <pugixml.hpp>
#include <sys/resource.h>

namespace kastro {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ReadBytes;
using testing::WriteBytes;

// The UTF-8 byte order mark, which saved project files start with.
const std::string Bom = "\xEF\xBB\xBF";

// What a reader saw when it was called.
struct ReaderCall {
    // These are copies taken during the call. Once the load has returned, the switches are back to
    // their old values and can no longer show what the reader saw.
    std::string what;
    bool recalc;
    bool projectLoading;
};

class ProjectFileTest : public testing::ReadersFixture {
protected:
    ProjectFileTest()
    {
        // The list is a global that the loads clear and ExpectSwitchesRestored reads, so it has to
        // exist before a test body runs. The destructor drops it again.
        FailActionList = std::make_unique<TMyActionList>();
        readers.ReadProjectDocument = [this](pugi::xml_document& document, TscenaGL* target) {
            const pugi::xml_node root = document.document_element();
            Record(std::string("xml ") + root.name() + " " + root.attribute("NAME").value());
            EXPECT_EQ(target, &scene);
            // Setting failure makes the XML reader throw after it has recorded its call, which
            // imitates an error found in the middle of reading.
            if (!failure.empty())
                throw ProjectFileError(failure);
        };
        readers.ReadProjectCommaRecords = [this](TscenaGL*) {
            Record("comma " + ReadingContext().LineList.at(1));
        };
        readers.ReadProjectTextRecords = [this](Stream& records, TscenaGL*) {
            // Reading seven bytes gives "Project" for the sample file, which shows that the reader
            // receives the stream at its very beginning.
            std::string first(7, '\0');
            records.Read(first.data(), first.size());
            Record("text " + first);
        };
    }
    ~ProjectFileTest() override { FailActionList.reset(); }

    void Record(const std::string& what)
    {
        calls.push_back({what, RecalcEnabled, ReadingContext().ProjectLoading});
    }

    // After every load, failed or not, the switches are as before it.
    void ExpectSwitchesRestored()
    {
        EXPECT_TRUE(RecalcEnabled);
        EXPECT_FALSE(ReadingContext().ProjectLoading);
        EXPECT_EQ(ReadingContext().CurrentScene, nullptr);
        EXPECT_TRUE(FailActionList->MyActionList().empty());
    }

    // A remembered what-to-do answer, which a load forgets.
    void RememberAnAnswer() { FailActionList->Find("{some-guid}"); }

    // Builds workspace text: the document is compressed, one byte is put in front and the result
    // is encoded as Base64. The packed text has to be decoded first, because Base64 turns three
    // bytes into four characters and an extra leading byte shifts all that follow.
    std::string Workspace(std::uint8_t firstByte, const std::string& document)
    {
        MemoryStream source(std::vector<std::uint8_t>(document.begin(), document.end()));
        int length = 0;
        std::string packed;
        CompressToBase64(&source, length, packed);
        std::vector<std::uint8_t> bytes = DecodeBase64(packed);
        bytes.insert(bytes.begin(), firstByte);
        return EncodeBase64(bytes);
    }

    TscenaGL scene{GetMessageManager()};
    std::vector<ReaderCall> calls;
    std::string failure;
};

TEST_F(ProjectFileTest, EachGenerationGoesToItsReaderWithFormulasOffWhileItReads)
{
    // The three generations are told apart by how the bytes start: no version line means fixed
    // text records, "Ver,7" means comma records, and a "Ver=16" comment, here behind a byte order
    // mark, means XML.
    const struct {
        std::string bytes;
        std::string call;
    } cases[] = {
        {"Project 0 text records, 256 bytes each", "text Project"},
        {"Ver,7\r\nsecond line\r\n", "comma second line"},
        {Bom + "<!-- Ver=16-->\r\n<PROJECTFILE VER=\"16\" NAME=\"kitchen\"/>\r\n", "xml PROJECTFILE kitchen"},
    };
    for (const auto& c : cases) {
        calls.clear();
        RememberAnAnswer();
        LoadProjectFile(&scene, WriteBytes(folder / "project.s3d", c.bytes));
        ASSERT_EQ(calls.size(), 1u) << c.call;
        EXPECT_EQ(calls[0].what, c.call);
        EXPECT_FALSE(calls[0].recalc);
        EXPECT_TRUE(calls[0].projectLoading);
        ExpectSwitchesRestored();
        // The lines were available to the comma reader during the call, and are released once the
        // load is over.
        EXPECT_TRUE(ReadingContext().LineList.empty());
    }
}

TEST_F(ProjectFileTest, FailuresReachTheCallerWithFileAndReasonAndRestoreTheSwitches)
{
    const std::string xml = "<!-- Ver=16-->\r\n<PROJECTFILE VER=\"16\"/>";
    // Only the first case fails inside the reader. The others fail earlier or in parsing: an
    // unclosed root element, versions above and below the known range, a file with too little
    // content and an extension that is not accepted.
    const struct {
        std::string name;
        std::string bytes;
        std::string readerFailure;
        std::string reason;
    } cases[] = {
        {"bad.S3D", xml, "atribut SLAG čvora <PROJECTFILE>: 'x' nije cijeli broj", "atribut SLAG"},
        {"broken.S3D", "<!-- Ver=16-->\r\n<PROJECTFILE VER=\"16\">", "", "na mjestu"},
        {"future.S3D", "<!-- Ver=101-->\r\n<PROJECTFILE/>", "",
         "Program ne prepoznaje datoteku: nije projekt ni element koji čita (verzija 101)"},
        {"negative.S3D", "Ver,-1\r\n1,2,3,4,5,6,7,8", "", "(verzija -1)"},
        {"short.S3D", "Ver,5", "", "too short"},
        {"project.txt", xml, "", "no project file extension"},
    };
    for (const auto& c : cases) {
        // Assigned on each pass, so the text of the first case does not make the reader throw in
        // the later ones.
        failure = c.readerFailure;
        RememberAnAnswer();
        const std::string file = WriteBytes(folder / c.name, c.bytes);
        try {
            LoadProjectFile(&scene, file);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const ProjectFileError& e) {
            // The message must name the file as well as the reason, whichever layer raised the
            // error.
            EXPECT_THAT(e.what(), HasSubstr(file)) << c.name;
            EXPECT_THAT(e.what(), HasSubstr(c.reason)) << c.name;
        }
        ExpectSwitchesRestored();
    }
}

TEST_F(ProjectFileTest, AMissingReaderSaysItIsNotAvailable)
{
    // The file itself is a valid comma file, so the load gets as far as choosing a reader and
    // finds none.
    readers.ReadProjectCommaRecords = nullptr;
    EXPECT_THAT([&] { LoadProjectFile(&scene, WriteBytes(folder / "old.S3D", "Ver,5\r\nline\r\n")); },
                ::testing::ThrowsMessage<ProjectFileError>(HasSubstr("not available")));
    ExpectSwitchesRestored();
}

TEST_F(ProjectFileTest, AWorkspaceDecodesWhateverItsFirstByteHolds)
{
    const std::string document = "<PROJECTFILE VER=\"16\" NAME=\"Kuhinja \xC5\xA1\"/>";
    // Low, middle and high values give the same result, so the first byte must be skipped and not
    // interpreted. Only the pass with 0 puts a byte order mark before the document.
    for (std::uint8_t first : {0, 0x78, 0xFF}) {
        calls.clear();
        // A byte order mark in front of the document is allowed.
        LoadProjectFile(&scene, WriteBytes(folder / "work.WCS", Workspace(first, (first ? "" : Bom) + document)));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].what, "xml PROJECTFILE Kuhinja \xC5\xA1");
        EXPECT_FALSE(calls[0].recalc);
        ExpectSwitchesRestored();
    }
}

TEST_F(ProjectFileTest, DamagedOrOversizedWorkspacesFailClearly)
{
    // The spaces bring the unpacked document to 4036 bytes, far over the cap of 1000 used in one
    // case, while it still packs small.
    const std::string good = Workspace(1, "<PROJECTFILE VER=\"16\">" + std::string(4000, ' ') + "</PROJECTFILE>");
    // Half of the good text is rounded down to a multiple of four characters, for example 90 / 2 /
    // 4 * 4 = 44. It is still valid Base64, so the error comes from unpacking. "AA==" decodes to a
    // single byte, the skipped first one, which leaves nothing to unpack.
    const struct {
        std::string text;
        std::size_t cap;
        std::string reason;
    } cases[] = {
        {"abc*", DefaultInflateLimit, "invalid character"},
        {good.substr(0, good.size() / 2 / 4 * 4), DefaultInflateLimit, "damaged or incomplete"},
        {good, 1000, "Raspakirani podaci veći su od 1000 bajtova"},
        {"", DefaultInflateLimit, "holds no data"},
        {"AA==", DefaultInflateLimit, "empty"},
    };
    for (const auto& c : cases) {
        const std::string file = WriteBytes(folder / "bad.WCS", c.text);
        EXPECT_THAT([&] { LoadProjectFile(&scene, file, c.cap); },
                    ::testing::ThrowsMessage<ProjectFileError>(HasSubstr(c.reason)))
            << c.reason;
        ExpectSwitchesRestored();
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(ProjectFileTest, StreamsAndLinesAreReadOnlyIntoAProjectScene)
{
    // Without a scene or without lines the calls return quietly: no exception, and no reader is
    // called. The same lines then reach the XML reader once a scene is given.
    MemoryStream stream(std::vector<std::uint8_t>{'<', 'P', '/', '>'});
    LoadWorkspaceStream(nullptr, stream);
    LoadProjectFromLines(&scene, nullptr);
    const std::vector<std::string> lines = {"<!-- Ver=16-->", "<PROJECTFILE NAME=\"pulled\">", "</PROJECTFILE>"};
    LoadProjectFromLines(nullptr, &lines);
    EXPECT_TRUE(calls.empty());
    LoadProjectFromLines(&scene, &lines);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "xml PROJECTFILE pulled");
    EXPECT_TRUE(calls[0].projectLoading);
    EXPECT_FALSE(ReadingContext().ProjectLoading);
}

TEST_F(ProjectFileTest, SavedProjectsAreUtf8WithAByteOrderMarkAndCrLf)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("PROJECTFILE");
    root.append_attribute("VER") = 16;
    root.append_child("ROOM").append_attribute("W") = "3.5";
    // The document holds only the root and its child. The version comment in front is added by
    // ProjectFileLines, and loading later relies on it to recognise the generation.
    EXPECT_THAT(ProjectFileLines(document),
                ElementsAre("<!-- Ver=16-->", "<PROJECTFILE VER=\"16\">", "  <ROOM W=\"3.5\" />", "</PROJECTFILE>"));

    // Receives the name of the file being saved. The FILE attribute shows that it is the final
    // name, not that of a temporary file.
    readers.BuildProjectXml = [&](const TElementHolder*, TscenaGL* target, const std::string& fileName) {
        EXPECT_EQ(target, &scene);
        document.document_element().append_attribute("FILE") = fileName.c_str();
        return ProjectFileLines(document);
    };
    const std::string file = (folder / "saved.S3D").string();
    SaveProjectFile(nullptr, &scene, file);
    EXPECT_EQ(ReadBytes(file), Bom + "<!-- Ver=16-->\r\n<PROJECTFILE VER=\"16\" FILE=\"" + file +
                                   "\">\r\n  <ROOM W=\"3.5\" />\r\n</PROJECTFILE>\r\n");
    EXPECT_EQ(DetectFileVersion(ReadBytes(file)), 16);
}

// A workspace opened and saved again keeps its name: it must still open as one, holding
// the bytes a project file of the same project holds.
TEST_F(ProjectFileTest, AProjectSavedUnderAWorkspaceNameIsAWorkspace)
{
    readers.BuildProjectXml = [](const TElementHolder*, TscenaGL*, const std::string&) {
        return std::vector<std::string>{"<!-- Ver=16-->", "<PROJECTFILE VER=\"16\" NAME=\"Kuhinja \xC5\xA1\"/>"};
    };
    // The extension alone decides the container, and lower case works too. Both files are saved
    // from the same lines, so the unpacked workspace must equal the project file byte for byte,
    // including the mark and the line ends.
    const std::string project = (folder / "k.S3D").string(), workspace = (folder / "k.wcs").string();
    SaveProjectFile(nullptr, &scene, project);
    SaveProjectFile(nullptr, &scene, workspace);
    const auto document = ReadWorkspaceFile(workspace);
    EXPECT_EQ(std::string(document->Bytes().begin(), document->Bytes().end()), ReadBytes(project));
    LoadProjectFile(&scene, workspace);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "xml PROJECTFILE Kuhinja \xC5\xA1");
}

TEST_F(ProjectFileTest, ASaveThatFailsLeavesThePreviousFileAsItWas)
{
    const std::string file = WriteBytes(folder / "kept.S3D", Bom + "<!-- Ver=16-->\r\n<PROJECTFILE/>\r\n");
    const std::string before = ReadBytes(file);
    // No BuildProjectXml is registered yet, so the save fails before it has content to write.
    EXPECT_THAT([&] { SaveProjectFile(nullptr, &scene, file); },
                ::testing::ThrowsMessage<ProjectFileError>(HasSubstr("not available")));
    EXPECT_EQ(ReadBytes(file), before);

    // The disk refuses the bytes midway: a file-size limit stands in for a full disk.
    readers.BuildProjectXml = [](const TElementHolder*, TscenaGL*, const std::string&) {
        // Each line is 28 characters plus CR and LF, so 1000 of them make about 30000 bytes, well
        // past the 4096-byte limit set below.
        return std::vector<std::string>(1000, "<ELEMENT NAME=\"a cabinet\" />");
    };
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default this signal ends the process when a write crosses the limit. Ignored, the write
    // fails with an error that the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string reason;
    try {
        SaveProjectFile(nullptr, &scene, file);
    } catch (const ProjectFileError& e) {
        reason = e.what();
    }
    // The limit applies to the whole process, so it is lifted before the checks, which may write
    // output themselves. The exception is caught above so that this line is reached.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_THAT(reason, HasSubstr(file));
    EXPECT_EQ(ReadBytes(file), before);
    // Counts the entries in the scratch folder: only the old file may remain.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "a temporary file was left";
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

TEST(WorkspaceStreams, NoStreamGivesNoStreamAndTheTempFolderEndsInASeparator)
{
    EXPECT_EQ(Base64DecodeStream(nullptr), nullptr);
    EXPECT_EQ(InflateStream(nullptr), nullptr);
    const char* old = std::getenv("TMPDIR");
    // The text is copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string kept = old ? old : "";
    setenv("TMPDIR", "/var/tmp", 1);
    EXPECT_EQ(GetTempFolder(), "/var/tmp/");
    // A variable that was not set is removed again, because an empty value would not be the same
    // state.
    old ? setenv("TMPDIR", kept.c_str(), 1) : unsetenv("TMPDIR");
}

} // namespace
} // namespace kastro
