#pragma once
// The readers of the three project and element file generations and the writer of
// project documents, registered by the subsystem that holds them. The container
// calls them only through the functions below, which throw ProjectFileError saying
// that the reader is not available while none is registered.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}

namespace kastro {

class Stream;
class TElement;
class TElementHolder;
class TscenaGL;

struct TProjectGenerationReaders {
    // XML generation: a whole project document, and one ELEMENT node as a new element.
    std::function<void(pugi::xml_document& document, TscenaGL* scene)> ReadProjectDocument;
    std::function<std::unique_ptr<TElement>(const pugi::xml_node& node)> ReadElementNode;
    // Comma records: read from the context's line list.
    std::function<void(TscenaGL* scene)> ReadProjectCommaRecords;
    std::function<std::unique_ptr<TElement>()> ReadElementCommaRecords;
    // Text records: the file of 256-byte records.
    std::function<void(Stream& records, TscenaGL* scene)> ReadProjectTextRecords;
    std::function<std::unique_ptr<TElement>(Stream& records)> ReadElementTextRecords;
    // The lines of a project file, the version line first.
    std::function<std::vector<std::string>(const TElementHolder* holder, TscenaGL* scene, const std::string& fileName)>
        BuildProjectXml;
    // A new element wrapping an outside 3D model file (relative to the Modeli folder).
    std::function<std::unique_ptr<TElement>(const std::string& importName)> CreateImport;
    // The element library browser's search for a 3D model an element names but the
    // Modeli folder lacks: the folder and name of the model the user picked, or none
    // (then the element is skipped). Without a browser missing models are skipped.
    std::function<std::optional<std::string>(const std::string& importName)> ModelFind;
    // Progress of a project read, per top-level node (position, maximum), for the
    // shell's calculating window.
    std::function<void(int position, int maximum)> ReadProgress;
};

TProjectGenerationReaders& ProjectGenerationReaders();

void ReadProjectDocument(pugi::xml_document& document, TscenaGL* scene);
std::unique_ptr<TElement> ReadElementNode(const pugi::xml_node& node);
void ReadProjectCommaRecords(TscenaGL* scene);
std::unique_ptr<TElement> ReadElementCommaRecords();
void ReadProjectTextRecords(Stream& records, TscenaGL* scene);
std::unique_ptr<TElement> ReadElementTextRecords(Stream& records);
std::vector<std::string> BuildProjectXml(const TElementHolder* holder, TscenaGL* scene, const std::string& fileName);
std::unique_ptr<TElement> CreateImport(const std::string& importName);

} // namespace kastro
