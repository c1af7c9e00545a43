#include "projectfiles/projectfileerror.h"

#include "foundation/numtext.h"
#include "foundation/translator.h"
#include "projectfiles/filebytes.h"

#include <limits>
#include <pugixml.hpp>

namespace kastro {

namespace {

void Check(const pugi::xml_parse_result& result)
{
    if (!result)
        throw ProjectFileError(TranslateText("Greška u XML-u") + ": " + result.description() + ", " +
                               TranslateText("na mjestu") + " " + std::to_string(result.offset));
}

} // namespace

void ParseXmlText(pugi::xml_document& document, std::string_view text)
{
    Check(document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8));
}

void ParseXmlInPlace(pugi::xml_document& document, TFileBytes& file)
{
    Check(document.load_buffer_inplace(file.bytes.get(), file.size, pugi::parse_default, pugi::encoding_auto));
}

int IntAttribute(const pugi::xml_node& node, const char* name)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    const std::string where = std::string("attribute ") + name + " of node <" + node.name() + ">";
    if (!attribute)
        throw ProjectFileError(where + " is missing");
    long long value = 0;
    if (!TextToInt(attribute.value(), value) || !FitsInteger<int>(value))
        throw ProjectFileError(where + ": '" + attribute.value() + "' is not a whole number");
    return static_cast<int>(value);
}

} // namespace kastro
