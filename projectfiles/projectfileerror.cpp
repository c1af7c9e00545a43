/*
 * Turns pugixml's results and unusable attribute values into ProjectFileError messages in the
 * program's language. Both parse functions end in Check, so a caller that gets past them has a
 * parsed document and needs no status test of its own.
 */
#include "projectfiles/projectfileerror.h"

#include "foundation/numtext.h"
#include "foundation/translator.h"
#include "projectfiles/filebytes.h"

#include <limits>
#include <pugixml.hpp>

namespace kastro {

namespace {

// The result converts to true only for status_ok. Otherwise the message joins the reason and the
// offset, such as "Greška u XML-u: Neispravan atribut, na mjestu 120" before translation.
void Check(const pugi::xml_parse_result& result)
{
    if (!result)
        throw ProjectFileError(TranslateText("Greška u XML-u") + ": " + XmlStatusText(result) + ", " +
                               TranslateText("na mjestu") + " " + std::to_string(result.offset));
}

} // namespace

std::string XmlStatusText(const pugi::xml_parse_result& result)
{
    // Stays in place for a status the switch does not list, so there is a text for every value.
    const char* text = "Nepoznata greška";
    switch (result.status) {
    case pugi::status_ok: text = "Bez greške"; break;
    case pugi::status_file_not_found: text = "Datoteka nije pronađena"; break;
    case pugi::status_io_error: text = "Datoteka se ne može pročitati"; break;
    case pugi::status_out_of_memory: text = "Nema dovoljno memorije"; break;
    case pugi::status_internal_error: text = "Unutarnja greška čitača"; break;
    case pugi::status_unrecognized_tag: text = "Nepoznata oznaka"; break;
    case pugi::status_bad_pi: text = "Neispravna uputa za obradu"; break;
    case pugi::status_bad_comment: text = "Neispravan komentar"; break;
    case pugi::status_bad_cdata: text = "Neispravan CDATA odjeljak"; break;
    case pugi::status_bad_doctype: text = "Neispravna deklaracija tipa dokumenta"; break;
    case pugi::status_bad_pcdata: text = "Neispravan tekst"; break;
    case pugi::status_bad_start_element: text = "Neispravna početna oznaka"; break;
    case pugi::status_bad_attribute: text = "Neispravan atribut"; break;
    case pugi::status_bad_end_element: text = "Neispravna završna oznaka"; break;
    case pugi::status_end_element_mismatch: text = "Završna oznaka ne odgovara početnoj"; break;
    case pugi::status_append_invalid_root: text = "Čvor se ne može dodati"; break;
    case pugi::status_no_document_element: text = "Dokument nema korijenski element"; break;
    }
    // The literals above are the texts looked up for translation, so rewording one also changes
    // its lookup.
    return TranslateText(text);
}

void ParseXmlText(pugi::xml_document& document, std::string_view text)
{
    // load_buffer copies the text, so the view need not outlive the call. The encoding is fixed as
    // UTF-8 and not guessed.
    Check(document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8));
}

void ParseXmlInPlace(pugi::xml_document& document, TFileBytes& file)
{
    // The parser writes into these bytes and does not take them over; freeing them stays with the
    // caller. Here the encoding is detected from the content.
    Check(document.load_buffer_inplace(file.bytes.get(), file.size, pugi::parse_default, pugi::encoding_auto));
}

std::string AttributeOfNode(const pugi::xml_node& node, const char* attribute)
{
    return TranslateText("atribut") + " " + attribute + " " + TranslateText("čvora") + " <" + node.name() + ">";
}

int IntAttribute(const pugi::xml_node& node, const char* name)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    const std::string where = AttributeOfNode(node, name);
    // pugixml gives an empty handle for a missing attribute, whose value reads as empty text.
    // Testing it first lets the message tell "missing" from "not a whole number".
    if (!attribute)
        throw ProjectFileError(where + " " + TranslateText("nedostaje"));
    int value = 0;
    if (!TextToInt(std::string_view(attribute.value()), value))
        throw ProjectFileError(where + ": '" + attribute.value() + "' " + TranslateText("nije cijeli broj"));
    return value;
}

} // namespace kastro
