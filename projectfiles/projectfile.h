#pragma once
// Loading projects (.S3D in every generation, .WCS workspaces) into the current
// element holder and the project scene, and saving them in the XML generation.
// Every entry point throws ProjectFileError naming the file and the reason when it
// fails; what was read until then stays in the project, and recalculation and the
// loading switches are back as they were on entry (TLoadScope).

#include <cstddef>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace kastro {

class Stream;
class TElementHolder;
class TscenaGL;

// The first line of every saved project and of the text sent to the order service:
// "<!-- Ver=16-->".
std::string ProjectVersionLine();

// ".S3D" of any generation or ".WCS"; another extension, an unknown version or a
// reader's failure throws.
void LoadProjectFile(TscenaGL* scene, const std::string& fileName);
// The same for a workspace with the inflated document capped at maxOutput bytes.
void LoadProjectFile(TscenaGL* scene, const std::string& fileName, std::size_t maxOutput);
void LoadProjectXmlFile(TscenaGL* scene, const std::string& fileName);
// A decoded workspace document; nothing is read without a project scene.
void LoadWorkspaceStream(TscenaGL* scene, Stream& stream);
// A project whose XML lines are in memory; nothing without lines or scene.
void LoadProjectFromLines(TscenaGL* scene, const std::vector<std::string>* lines);

// Writes the lines of BuildProjectXml as UTF-8 with a byte order mark and CR LF line
// ends, wrapped as a workspace when the name ends in ".WCS"; the file is replaced
// whole or, on failure, left as it was.
void SaveProjectFile(const TElementHolder* holder, TscenaGL* scene, const std::string& fileName);

// The document's lines as a project file holds them: the version line, then the
// document indented by two blanks, without an XML declaration.
std::vector<std::string> ProjectFileLines(const pugi::xml_document& document);

} // namespace kastro
