// The .KDS file of the automatic joint makers: root "DINASPFILE" with "VER" 1 and one
// "DINANODE" per maker.
#include "joints/makrospoj.h"

#include "foundation/log.h"
#include "foundation/numtext.h"
#include "foundation/safefilewrite.h"
#include "foundation/textcase.h"

#include <pugixml.hpp>

#include <climits>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace kastro {
namespace {

// Spremi writes this number as VER, and Ucitaj reads no makers from a file whose VER is higher.
constexpr int MacroJointFileVersion = 1;

// The attribute as an integer; a text that is none ends the load.
int IntegerOf(const pugi::xml_attribute& attribute, const std::string& file, const std::string& node)
{
    // The wider type lets the range test run before narrowing: 2147483648 fits here but is
    // rejected, where a plain conversion to int would alter the value.
    long long value = 0;
    if (!TextToInt(attribute.value(), value) || value < INT_MIN || value > INT_MAX)
        throw std::runtime_error(file + ": " + node + ", \"" + attribute.name() + "\": '" + attribute.value() +
                                 "' is not a valid integer value");
    return int(value);
}

bool BooleanOf(const pugi::xml_attribute& attribute)
{
    // Any other text, such as "0" or "yes", counts as false, so this attribute cannot stop a load
    // the way a bad integer does.
    const std::string text = TrimBlanks(attribute.value());
    return SameTextUtf8(text, "True") || text == "1" || text == "-1";
}

} // namespace

void TpocetniSpojevi::Ucitaj(const std::string& fn)
{
    // With an error code the file test reports a failure as false instead of throwing, so an
    // unreachable path is treated like a missing file.
    std::error_code error;
    if (!std::filesystem::is_regular_file(fn, error))
        return;
    // Clearing waits until the file is known to exist, which lets a missing file keep the present
    // makers. From here on they are gone, even if the version or a later value ends the load.
    Ocisti();
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(fn.c_str());
    // A damaged file gives what was read before the damage.
    if (!parsed)
        LogWarning(fn + ": " + parsed.description() + " at byte " + std::to_string(parsed.offset));
    const pugi::xml_node root = doc.document_element();
    // A root without VER is accepted, while a VER that is no integer throws before any maker is
    // made.
    if (const pugi::xml_attribute version = root.attribute("VER"))
        if (IntegerOf(version, fn, root.name()) > MacroJointFileVersion)
            return;
    int number = 0;
    for (const pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element || std::string_view(node.name()) != "DINANODE")
            continue;
        // The count goes up before the role is checked, so the number in an error message is the
        // node's place among all DINANODE elements, including those skipped for having no PRDA.
        const std::string where = "DINANODE " + std::to_string(++number);
        const pugi::xml_attribute role = node.attribute("PRDA");
        if (!role)
            continue;
        // The role is looked up ahead of the other attributes because it decides the maker's
        // class. It is also converted before NewDina runs, so a bad role adds no maker, whereas a
        // bad value further on leaves this maker in the list with what was set so far.
        tMakroSpojCustom* maker = NewDina(IntegerOf(role, fn, where));
        // Attributes that are absent keep the maker's defaults, and unknown names are ignored.
        for (const pugi::xml_attribute attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (name == "PRDA")
                maker->Prvadaska = IntegerOf(attribute, fn, where);
            else if (name == "DRDA")
                maker->drugadaska = IntegerOf(attribute, fn, where);
            else if (name == "PRMA")
                maker->PrviMakro = attribute.value();
            else if (name == "DRMA")
                maker->DrugiMakro = attribute.value();
            else if (name == "TSP")
                maker->TipSpoja = IntegerOf(attribute, fn, where);
            else if (name == "OFS")
                maker->Offset = IntegerOf(attribute, fn, where);
            else if (name == "ACT")
                maker->Aktivan = BooleanOf(attribute);
        }
    }
}

bool TpocetniSpojevi::Spremi(const std::string& fn) const
{
    pugi::xml_document doc;
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    auto root = doc.append_child("DINASPFILE");
    root.append_attribute("VER") = MacroJointFileVersion;
    for (const auto& maker : fList) {
        auto node = root.append_child("DINANODE");
        node.append_attribute("PRDA") = maker->Prvadaska;
        node.append_attribute("DRDA") = maker->drugadaska;
        node.append_attribute("PRMA") = maker->PrviMakro.c_str();
        node.append_attribute("DRMA") = maker->DrugiMakro.c_str();
        node.append_attribute("TSP") = maker->TipSpoja;
        node.append_attribute("OFS") = maker->Offset;
        // Written as the word that BooleanOf accepts, so the flag survives a save and reload.
        node.append_attribute("ACT") = maker->Aktivan ? "True" : "False";
    }
    // The whole document is built in memory first, so the file writer receives finished text.
    std::ostringstream text;
    doc.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
    std::string failure;
    if (WriteFileReplacing(fn, text.str(), &failure))
        return true;
    LogError("Automatic joints not saved: " + failure);
    return false;
}

} // namespace kastro
