#pragma once
// Errors of reading and writing project, element and workspace files, and the XML
// input helpers whose errors name where the document went wrong.

#include <stdexcept>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
class xml_node;
struct xml_parse_result;
}

namespace kastro {

struct TFileBytes;

// A file that cannot be read or written, or whose content cannot be read; the message
// names the file and the reason.
class ProjectFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs the work of an entry point; a failure reaches the caller as ProjectFileError
// with the source's name (a file name) in front of the reason.
template <class Work>
void NamingFailures(const std::string& source, Work&& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        throw ProjectFileError(source + ": " + e.what());
    }
}

// "atribut NAME čvora <NODE>": where a value of a document went wrong, in the
// program's language.
std::string AttributeOfNode(const pugi::xml_node& node, const char* attribute);

// The reason a document did not parse, in the program's language.
std::string XmlStatusText(const pugi::xml_parse_result& result);

// Parses XML text (UTF-8, a byte order mark allowed) into the document; a document
// that does not parse throws ProjectFileError with the parser's reason and the byte
// offset where it stopped.
void ParseXmlText(pugi::xml_document& document, std::string_view text);
// Parses the bytes in place: the document points into them, so they must outlive it.
void ParseXmlInPlace(pugi::xml_document& document, TFileBytes& file);

// The attribute as a whole number; a missing attribute or one whose text is not a
// whole number throws ProjectFileError naming the node and the attribute.
int IntAttribute(const pugi::xml_node& node, const char* name);

} // namespace kastro
