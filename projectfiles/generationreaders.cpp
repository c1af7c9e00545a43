/*
 * Forwards each request to read, write or import a project or element to a callable held in one
 * shared table, so callers need not know the code behind it. An entry must be set before its
 * function is called; otherwise the call ends in a ProjectFileError.
 */
#include "projectfiles/generationreaders.h"

#include "model/element.h"
#include "projectfiles/projectfileerror.h"

namespace kastro {

namespace {

// Entry must be testable as a bool. The name goes into the message, as in "the 3D model import is
// not available in this build".
template <class Entry>
const Entry& Registered(const Entry& entry, const char* name)
{
    if (!entry)
        throw ProjectFileError(std::string(name) + " is not available in this build");
    return entry;
}

} // namespace

TProjectGenerationReaders& ProjectGenerationReaders()
{
    // Built on the first call, so code filling entries during static initialisation finds the
    // table ready whatever the order of the source files.
    static TProjectGenerationReaders readers;
    return readers;
}

void ReadProjectDocument(pugi::xml_document& document, TscenaGL* scene)
{
    Registered(ProjectGenerationReaders().ReadProjectDocument, "the XML project reader")(document, scene);
}

std::unique_ptr<TElement> ReadElementNode(const pugi::xml_node& node)
{
    return Registered(ProjectGenerationReaders().ReadElementNode, "the XML element reader")(node);
}

void ReadProjectCommaRecords(TscenaGL* scene)
{
    Registered(ProjectGenerationReaders().ReadProjectCommaRecords, "the comma-record project reader")(scene);
}

std::unique_ptr<TElement> ReadElementCommaRecords()
{
    return Registered(ProjectGenerationReaders().ReadElementCommaRecords, "the comma-record element reader")();
}

void ReadProjectTextRecords(Stream& records, TscenaGL* scene)
{
    Registered(ProjectGenerationReaders().ReadProjectTextRecords, "the text-record project reader")(records, scene);
}

std::unique_ptr<TElement> ReadElementTextRecords(Stream& records)
{
    return Registered(ProjectGenerationReaders().ReadElementTextRecords, "the text-record element reader")(records);
}

std::vector<std::string> BuildProjectXml(const TElementHolder* holder, TscenaGL* scene, const std::string& fileName)
{
    return Registered(ProjectGenerationReaders().BuildProjectXml, "the XML project writer")(holder, scene, fileName);
}

std::unique_ptr<TElement> CreateImport(const std::string& importName)
{
    return Registered(ProjectGenerationReaders().CreateImport, "the 3D model import")(importName);
}

} // namespace kastro
