/*
 * Loads projects from files, streams or lines in memory and saves them. The loaders hold a
 * TLoadScope and run inside NamingFailures, which puts the source's name before the reason. The
 * extension, and for .S3D the detected version, picks the reader; every XML route ends in
 * ReadProjectDocument. Saving builds all bytes in memory before the target file is touched.
 */
#include "projectfiles/projectfile.h"

#include "foundation/paths.h"
#include "foundation/safefilewrite.h"
#include "foundation/streams.h"
#include "foundation/textfile.h"
#include "model/recalcqueue.h"
#include "projectfiles/filebytes.h"
#include "projectfiles/fileversion.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/projectfileerror.h"
#include "projectfiles/readingcontext.h"
#include "projectfiles/workspacestreams.h"

#include <filesystem>
#include <pugixml.hpp>
#include <sstream>

namespace kastro {

std::string ProjectVersionLine()
{
    return "<!-- Ver=" + std::to_string(CurrentXmlFileVersion) + "-->";
}

namespace {

std::string StreamText(Stream& stream)
{
    // Rewinds first, so the result does not depend on where the stream was left.
    stream.Seek(0);
    std::string text(static_cast<std::size_t>(stream.Size()), '\0');
    // Cuts the text to what was really read: 80 bytes out of an announced 100 leave 80, without
    // trailing zeros.
    text.resize(stream.Read(text.data(), text.size()));
    return text;
}

// Takes the bytes: the document parsed in them lives only here.
void ReadXmlProject(TscenaGL* scene, TFileBytes file)
{
    ReadingContext().ProjectLoading = true;
    // A local is destroyed before the function's parameters, so the nodes are gone before the
    // bytes they point into.
    pugi::xml_document document;
    ParseXmlInPlace(document, file);
    ReadProjectDocument(document, scene);
}

void ReadWorkspaceDocument(TscenaGL* scene, Stream& stream)
{
    ReadingContext().ProjectLoading = true;
    RecalcEnabled = false;
    // Tested before parsing, so without a scene even a malformed document raises no error.
    if (!scene)
        return;
    pugi::xml_document document;
    // The text may be a temporary because ParseXmlText lets the document keep its own copy.
    ParseXmlText(document, StreamText(stream));
    ReadProjectDocument(document, scene);
}

void ReadProjectGeneration(TscenaGL* scene, const std::string& fileName)
{
    TFileBytes file = ReadWholeFile(fileName);
    // Declared outside the switch so that it lives until the chosen reader is done. Both older
    // generations open the file again by name; the bytes read above serve them only for finding
    // the version.
    TOlderGenerationInput input;
    switch (GenerationOf(DetectFileVersion(file.View()))) {
    case TFileGeneration::TextRecords:
        ReadProjectTextRecords(input.OpenRecordFile(fileName), scene);
        break;
    case TFileGeneration::CommaRecords:
        input.LoadLineList(fileName);
        ReadProjectCommaRecords(scene);
        break;
    case TFileGeneration::Xml:
        ReadXmlProject(scene, std::move(file));
        break;
    }
}

} // namespace

void LoadProjectFile(TscenaGL* scene, const std::string& fileName)
{
    LoadProjectFile(scene, fileName, DefaultInflateLimit);
}

void LoadProjectFile(TscenaGL* scene, const std::string& fileName, std::size_t maxOutput)
{
    // Comes before the switches are changed, so that it meets them with their values on entry.
    TLoadScope scope(TLoadScope::ForgetAnswers);
    TFileReadingContext& context = ReadingContext();
    context.ProjectLoading = true;
    context.CurrentScene = scene;
    RecalcEnabled = false;
    NamingFailures(fileName, [&] {
        // Upper case makes ".s3d" and ".S3D" equal, and only the last extension counts:
        // "a.old.wcs" is a workspace.
        const std::string extension = UpperAscii(std::filesystem::path(fileName).extension().string());
        if (extension == ".S3D") {
            ReadProjectGeneration(scene, fileName);
        } else if (extension == ".WCS") {
            // The output limit matters only here; a .S3D file is read without it.
            const std::unique_ptr<MemoryStream> document = ReadWorkspaceFile(fileName, maxOutput);
            ReadWorkspaceDocument(scene, *document);
        } else {
            throw ProjectFileError("'" + extension + "' is no project file extension (.S3D or .WCS)");
        }
    });
}

void LoadProjectXmlFile(TscenaGL* scene, const std::string& fileName)
{
    TLoadScope scope(TLoadScope::KeepAnswers);
    // The file is read inside the lambda, so a failure to open it carries the name too. Neither
    // extension nor version is looked at.
    NamingFailures(fileName, [&] { ReadXmlProject(scene, ReadWholeFile(fileName)); });
}

void LoadWorkspaceStream(TscenaGL* scene, Stream& stream)
{
    TLoadScope scope(TLoadScope::KeepAnswers);
    NamingFailures("workspace", [&] { ReadWorkspaceDocument(scene, stream); });
}

void LoadProjectFromLines(TscenaGL* scene, const std::vector<std::string>* lines)
{
    // Returns before the scope exists, so the switches stay untouched.
    if (!lines || !scene)
        return;
    TLoadScope scope(TLoadScope::KeepAnswers);
    ReadingContext().ProjectLoading = true;
    NamingFailures("project text", [&] {
        pugi::xml_document document;
        ParseXmlText(document, JoinLines(*lines));
        ReadProjectDocument(document, scene);
    });
}

void SaveProjectFile(const TElementHolder* holder, TscenaGL* scene, const std::string& fileName)
{
    // Filled completely before writing starts, so a failure while building the XML leaves the file
    // on disk as it was.
    std::string bytes;
    NamingFailures(fileName, [&] {
        bytes = EncodeText(JoinLines(BuildProjectXml(holder, scene, fileName)), TextEncoding::Utf8Bom);
        // A workspace opened and saved under its name stays a workspace that opens.
        if (UpperAscii(std::filesystem::path(fileName).extension().string()) == ".WCS")
            bytes = WorkspaceText(bytes);
    });
    std::string error;
    // Outside NamingFailures, so the writer's message is thrown exactly as it was given.
    if (!WriteFileReplacing(fileName, bytes, &error))
        throw ProjectFileError(error);
}

std::vector<std::string> ProjectFileLines(const pugi::xml_document& document)
{
    std::ostringstream text;
    document.save(text, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    std::vector<std::string> lines = SplitLines(text.str());
    lines.insert(lines.begin(), ProjectVersionLine());
    return lines;
}

} // namespace kastro
