// ObradeRuba.DAT: the XML file of the edge-processing definitions.
#include "joints/edgeprocessinglist.h"

#include "foundation/codepage.h"
#include "foundation/log.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/textfile.h"

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace kastro {
namespace {

// Written as VER by Spremi and the highest version Ucitaj accepts; both must change together with
// the format.
constexpr int EdgeProcessingFileVersion = 1;

bool ReadInt32(const char* text, std::int32_t& value)
{
    // The text is read into a wider type first, so 2147483648 is refused instead of wrapping to a
    // negative number. On failure the caller's value stays untouched.
    long long number = 0;
    if (!TextToInt(text, number) || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(number);
    return true;
}

// The encoding the XML declaration names, for files without a byte-order mark:
// older files were written in Windows-1250.
pugi::xml_parse_result ParseHonouringDeclaration(pugi::xml_document& doc, std::string bytes)
{
    // A byte-order mark outranks the declaration: such files go straight to the parser's own
    // detection at the end.
    const bool hasBom = bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
                        bytes.starts_with("\xFE\xFF");
    if (!hasBom && bytes.starts_with("<?xml")) {
        // Only the declaration is searched, in lower case, so a "1250" inside a definition cannot
        // change the encoding.
        const std::string declaration = LowerAscii(bytes.substr(0, bytes.find("?>")));
        if (declaration.find("1250") != std::string::npos)
            return doc.load_string(Cp1250ToUtf8(bytes).c_str());
        if (declaration.find("iso-8859-1") != std::string::npos || declaration.find("latin1") != std::string::npos)
            return doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_latin1);
    }
    // load_buffer copies the bytes, so the document stays valid after this function's own string
    // is gone.
    return doc.load_buffer(bytes.data(), bytes.size());
}

EdgeProcessingLoad Failure(EdgeProcessingLoad::Status status, const std::string& fileName, const std::string& why)
{
    // The message names the file, and the same text goes to the log and back to the caller.
    EdgeProcessingLoad result{status, fileName + ": " + why};
    LogError("Edge processing not loaded: " + result.message);
    return result;
}

} // namespace

bool TlistaObrada::Spremi(const std::string& fileName) const
{
    pugi::xml_document doc;
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    auto root = doc.append_child("LISTAOBRADARUBA");
    root.append_attribute("VER") = EdgeProcessingFileVersion;
    // Each definition becomes one node, with its lines folded into a single comma text attribute
    // that Ucitaj unfolds with SetCommaText.
    for (const auto& obrada : items_) {
        auto node = root.append_child("OBRADANODE");
        node.append_attribute("OBID") = obrada->Id;
        node.append_attribute("OBNAZ") = obrada->Naziv.c_str();
        node.append_attribute("OBOPI") = obrada->Opis.c_str();
        node.append_attribute("OBDATA") = obrada->Lines.CommaText().c_str();
    }
    std::ostringstream text;
    doc.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
    return WriteTextFile(fileName, text.str(), TextEncoding::Utf8);
}

EdgeProcessingLoad TlistaObrada::Ucitaj(const std::string& fileName)
{
    using Status = EdgeProcessingLoad::Status;
    // A missing file returns before the list is cleared, so the present definitions survive, and
    // nothing is logged.
    if (!std::filesystem::is_regular_file(fileName))
        return {Status::Missing, {}};
    // From here on the old definitions are gone, even if the file then turns out to be unreadable.
    ClearAll();

    std::ifstream in(fileName, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    pugi::xml_document doc;
    const auto parsed = ParseHonouringDeclaration(doc, std::move(bytes));
    if (!parsed)
        return Failure(Status::NotXml, fileName,
                       std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset));

    const auto root = doc.document_element();
    std::int32_t version = 0;
    if (!ReadInt32(root.attribute("VER").value(), version))
        return Failure(Status::BadNumber, fileName, "VER \"" + std::string(root.attribute("VER").value()) +
                                                        "\" is not a whole number");
    // Equal and lower versions are read: with the constant at 1, a file marked 2 is refused before
    // any node is looked at.
    if (version > EdgeProcessingFileVersion)
        return Failure(Status::NewerVersion, fileName, "version " + std::to_string(version) +
                                                           " is newer than this program reads");

    for (const auto& node : root.children()) {
        // Other elements are passed over without an error, and so are nodes lacking OBNAZ, since
        // the name is needed to create the definition.
        if (std::string_view(node.name()) != "OBRADANODE" || !node.attribute("OBNAZ"))
            continue;
        Tobrada* obrada = NewObrada(node.attribute("OBNAZ").value());
        if (!obrada)
            continue; // the first of two equally named definitions wins
        // Attributes may come in any order, and names not handled below, OBNAZ among them, are
        // ignored.
        for (const auto& attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            const char* value = attribute.value();
            // An empty value leaves the field as NewObrada set it, so OBID="" does not count as a
            // bad number.
            if (*value == '\0')
                continue;
            if (name == "OBID") {
                if (!ReadInt32(value, obrada->Id))
                    return Failure(Status::BadNumber, fileName, "OBID \"" + std::string(value) + "\" of \"" +
                                                                    obrada->Naziv + "\" is not a whole number");
            } else if (name == "OBOPI") {
                obrada->Opis = value;
            } else if (name == "OBDATA") {
                obrada->Lines.SetCommaText(value);
            }
        }
    }
    return {Status::Loaded, {}};
}

} // namespace kastro
