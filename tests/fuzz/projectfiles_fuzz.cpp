// libFuzzer target for what a project brings in from outside: the version header of
// project and element files, workspace files (Base64 around zlib around XML), the
// model catalogue (Model.dat), the project description's record (raw and as the
// hexadecimal text a project keeps), camera-path point text, project documents of
// the XML generation and projects of the comma-record and text-record generations.
// Any input must load or fail cleanly, with bounded memory; whatever loaded must save
// again, and a path read from text must write the text that reads back to the same
// path. The first byte picks the reader. Build and run with tests/fuzz/run.sh 180 projectfiles.
#include "fuzzscratch.h"
#include "projectfiles/curvekeys.h"
#include "projectfiles/fileversion.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/modelcatalogue.h"
#include "projectfiles/olderrecords.h"
#include "projectfiles/projectfile.h"
#include "projectfiles/projectfileerror.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/projectservicesregistration.h"
#include "projectfiles/readingcontext.h"
#include "projectfiles/xmlprojectdocument.h"

#include "foundation/base64zlib.h"
#include "foundation/streams.h"
#include "foundation/textfile.h"
#include "foundation/texthelpers.h"
#include "joints/holemodel.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "scene/animatedpath.h"
#include "scene/messagemanager.h"
#include "scene/scene.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>

namespace {

using namespace kastro;

// Inflated workspaces are capped far below the program's limit to keep runs fast.
constexpr std::size_t FuzzInflateLimit = 1 << 20;

std::string ScratchFile(const char* extension, const std::string& bytes)
{
    return fuzz::WriteScratchFile(std::string("scratch") + extension, bytes.data(), bytes.size());
}

void LoadModelCatalogue(const std::string& bytes)
{
    TmodelList models;
    if (models.LoadFromText(bytes, "fuzz")) {
        for (int i = 0; i < models.Count(); ++i)
            models.GetModelByIndex(i)->MatFolderList().isTipVrsteExist(1);
        models.FillWorkModelTab(0, 0);
    }
}

void LoadDescriptionRecord(const std::string& bytes)
{
    TProjectOpisData description;
    MemoryStream stream;
    stream.Write(bytes.data(), bytes.size());
    stream.Seek(0);
    try {
        description.LoadFromStream(stream);
    } catch (const std::exception&) {
        return;  // a record that is not one is refused; the description stays usable
    }
    description.SaveToString();
}

void LoadDescriptionText(const std::string& bytes)
{
    TProjectOpisData description;
    try {
        description.LoadVarString(bytes);
    } catch (const std::exception&) {
    }
    description.SaveToString();
}

void DetectVersion(const std::string& bytes)
{
    try {
        GenerationOf(DetectFileVersion(bytes));
    } catch (const ProjectFileError&) {
    }
}

void LoadWorkspace(const std::string& bytes)
{
    // The document reaches a reader that walks it; the workspace is Base64 of the input.
    ProjectGenerationReaders().ReadProjectDocument = [](pugi::xml_document& document, TscenaGL*) {
        for (pugi::xml_node node : document.document_element().children())
            (void)node.attribute("VER").as_int();
    };
    TscenaGL scene(GetMessageManager());
    const std::string file = ScratchFile(".WCS", EncodeBase64({bytes.begin(), bytes.end()}));
    try {
        LoadProjectFile(&scene, file, FuzzInflateLimit);
    } catch (const ProjectFileError&) {
    }
}

void ReadPathText(const std::string& bytes)
{
    // The path reader points the key targets at its path; as in the program's loads, a
    // load scope takes them back, so that no later input writes to a path that is gone.
    TLoadScope scope(TLoadScope::ForgetAnswers);
    std::vector<std::string> items = {"0", "F"};
    std::vector<std::string> fields;
    SplitQuotedText(fields, bytes, ',');
    items.insert(items.end(), fields.begin(), fields.end());
    TAnimatedPath path;
    ReadPathLines(&path, items);
    const std::string written = WritePathPointText(path);
    items.resize(2);
    SplitQuotedText(fields, written, ',');
    items.insert(items.end(), fields.begin(), fields.end());
    TAnimatedPath back;
    ReadPathLines(&back, items);
    // Points read from any text must survive writing and reading again.
    if (WritePathPointText(back) != written)
        std::abort();
}

// A fresh project window for each input: the holder, its scene and camera path.
struct TFuzzProject {
    TFuzzProject()
    {
        // As the program does: the drilling subsystem makes the drill lists a file holds.
        static const bool registered = (RegisterProjectFileServices(), RegisterHoleModel(), true);
        (void)registered;
        holder.MakeCurrent();
        ProjectCameraPath() = &path;
    }
    ~TFuzzProject()
    {
        ProjectCameraPath() = nullptr;
        RecalcList.WaitFor();  // the background recalculation of what was read ends first
    }
    TElementHolder holder{nullptr};
    TscenaGL scene{GetMessageManager()};
    TAnimatedPath path;
};

// Whatever a reader took in must be written again.
template <class Read>
void ReadAndSave(Read&& read)
{
    TFuzzProject project;
    {
        TLoadScope scope(TLoadScope::ForgetAnswers);
        RecalcEnabled = false;
        try {
            read(project);
        } catch (const std::exception&) {
        }
    }
    RecalcList.WaitFor();
    WriteProjectDocument(&project.holder, &project.scene, "fuzz.S3D");
}

void ReadXmlProject(const std::string& bytes)
{
    ReadAndSave([&](TFuzzProject& project) {
        pugi::xml_document document;
        ParseXmlText(document, bytes);
        ReadProjectDocumentInto(document, &project.scene);
    });
}

// The second byte picks the file version the records are read as.
void ReadRecords(const std::string& bytes, bool commaRecords)
{
    if (bytes.empty())
        return;
    constexpr int versions[] = {0, 1, 2, 3, 5, 6, 9, 10};
    const int version = versions[static_cast<unsigned char>(bytes[0]) % 8];
    const std::string records = bytes.substr(1);
    ReadAndSave([&](TFuzzProject& project) {
        ReadingContext().DetectedVersion = version;
        if (commaRecords) {
            TOlderGenerationInput input;
            ReadingContext().LineList = SplitLines(records);
            ReadProjectCommaRecordsInto(&project.scene);
        } else {
            MemoryStream stream;
            stream.Write(records.data(), records.size());
            stream.Seek(0);
            ReadProjectTextRecordsFrom(stream, &project.scene);
        }
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 9) {
    case 0: LoadModelCatalogue(bytes); break;
    case 1: LoadDescriptionRecord(bytes); break;
    case 2: LoadDescriptionText(bytes); break;
    case 3: DetectVersion(bytes); break;
    case 4: LoadWorkspace(bytes); break;
    case 5: ReadPathText(bytes); break;
    case 6: ReadXmlProject(bytes); break;
    case 7: ReadRecords(bytes, true); break;
    default: ReadRecords(bytes, false); break;
    }
    return 0;
}
