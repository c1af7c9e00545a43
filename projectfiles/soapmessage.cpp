/*
 * Converts between SoapValue trees and SOAP envelopes with pugixml. On the way out,
 * BuildSoapRequest sets up the envelope and AppendPart writes each value recursively. On the way
 * in, ParseSoapReply checks envelope, body and response name, then a ReplyReader indexes the ids
 * in the body and copies the response into values. Elements are matched by local name, so the
 * server may choose its own prefixes.
 */
#include "projectfiles/soapmessage.h"

#include <pugixml.hpp>

#include <sstream>
#include <unordered_map>

namespace kastro {

namespace {

constexpr const char* EnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* EncodingNs = "http://schemas.xmlsoap.org/soap/encoding/";
// Deeper replies are refused: no service of ours nests values this far.
constexpr int MaxDepth = 32;
// Counts values as they are read, so an element reached through several references counts each
// time.
constexpr std::size_t MaxValues = 200'000;

// "SOAP-ENV:Body" gives "Body"; a name without a colon comes back whole. The view points into the
// argument's own characters, so it must not outlive them.
std::string_view LocalName(const char* name)
{
    std::string_view n(name);
    const std::size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

void AppendPart(pugi::xml_node parent, const SoapValue& value)
{
    pugi::xml_node node = parent.append_child(value.name.c_str());
    // The array takes its item type from the first child, so the items should share one type. An
    // empty array has none to ask and uses xsd:anyType.
    if (value.isArray) {
        node.append_attribute("xsi:type") = "SOAP-ENC:Array";
        const std::string itemType = value.children.empty() ? "xsd:anyType" : value.children.front().xsiType;
        node.append_attribute("SOAP-ENC:arrayType") =
            (itemType + "[" + std::to_string(value.children.size()) + "]").c_str();
    } else {
        node.append_attribute("xsi:type") = value.xsiType.c_str();
    }
    // Only a value without children writes its text. The text is passed as a C string, so it ends
    // at the first zero byte.
    if (value.children.empty() && !value.isArray)
        node.text().set(value.text.c_str());
    for (const SoapValue& child : value.children)
        AppendPart(node, child);
}

// Turns reply elements into values, following references with a bound on depth, on
// the number of values and on the bytes of text they hold.
class ReplyReader {
public:
    ReplyReader(pugi::xml_node body, std::size_t textBudget) : textBudget_(textBudget)
    {
        // The index is built before any reading, because a referenced element may stand after the
        // one that points to it.
        for (pugi::xml_node node = body.first_child(); node; node = node.next_sibling())
            Index(node, 0);
    }

    SoapValue Read(pugi::xml_node node, int depth)
    {
        // Depth 32 still passes and 33 throws. This also ends references that lead back to
        // themselves.
        if (depth > MaxDepth || ++values_ > MaxValues)
            throw ESoapError("the SOAP reply nests too deeply or holds too many values");
        SoapValue value;
        value.name = std::string(LocalName(node.name()));
        pugi::xml_node content = node;
        // With a reference, the name stays that of the referring element, while text and children
        // come from the target. An href that does not begin with "#" is ignored.
        if (const std::string_view href = node.attribute("href").value(); href.starts_with("#")) {
            const auto it = ids_.find(std::string(href.substr(1)));
            if (it == ids_.end())
                throw ESoapError("the SOAP reply refers to a value it does not hold");
            content = it->second;
        }
        for (pugi::xml_node child = content.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element)
                value.children.push_back(Read(child, depth + 1));
            else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                value.text += child.value();
        }
        // Compared before subtracting, since the budget is unsigned and would wrap round to a huge
        // number.
        if (value.text.size() > textBudget_)
            throw ESoapError("the SOAP reply's values are too large");
        textBudget_ -= value.text.size();
        return value;
    }

private:
    void Index(pugi::xml_node node, int depth)
    {
        if (node.type() != pugi::node_element || depth > MaxDepth)
            return;
        // With a duplicate id, emplace keeps the first element.
        if (const pugi::xml_attribute id = node.attribute("id"))
            ids_.emplace(id.value(), node);
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            Index(child, depth + 1);
    }

    // The nodes are handles into the parsed document, which must outlive the reader.
    std::unordered_map<std::string, pugi::xml_node> ids_;
    std::size_t values_ = 0;
    std::size_t textBudget_;
};

// Skips text and comments between elements. A null parent gives a null node, so lookups can be
// chained and tested once.
pugi::xml_node FirstElement(pugi::xml_node parent)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            return child;
    return {};
}

pugi::xml_node ChildByLocalName(pugi::xml_node parent, std::string_view name)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && LocalName(child.name()) == name)
            return child;
    return {};
}

} // namespace

const SoapValue& SoapValue::Member(std::string_view member) const
{
    // Static, so the returned reference stays valid when no member matches.
    static const SoapValue Empty;
    for (const SoapValue& child : children)
        if (child.name == member)
            return child;
    return Empty;
}

// Tells a missing member from an empty one, which Member alone cannot do. Of several with the same
// name, Member gives the first.
bool SoapValue::Has(std::string_view member) const
{
    for (const SoapValue& child : children)
        if (child.name == member)
            return true;
    return false;
}

SoapValue SoapText(std::string name, std::string text)
{
    return SoapValue{std::move(name), std::move(text), {}, "xsd:string"};
}

std::string BuildSoapRequest(const std::string& nameSpace, const std::string& operation,
                             const std::vector<SoapValue>& parts)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node envelope = document.append_child("SOAP-ENV:Envelope");
    envelope.append_attribute("xmlns:SOAP-ENV") = EnvelopeNs;
    envelope.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    envelope.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    envelope.append_attribute("xmlns:SOAP-ENC") = EncodingNs;
    pugi::xml_node body = envelope.append_child("SOAP-ENV:Body");
    body.append_attribute("SOAP-ENV:encodingStyle") = EncodingNs;
    pugi::xml_node call = body.append_child(("NS1:" + operation).c_str());
    call.append_attribute("xmlns:NS1") = nameSpace.c_str();
    for (const SoapValue& part : parts)
        AppendPart(call, part);
    // Raw format adds no indentation, so no extra white space gets into the message.
    std::ostringstream out;
    document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

SoapValue ParseSoapReply(std::string_view reply, const std::string& operation)
{
    pugi::xml_document document;
    // Text made only of white space is kept, so a value of blanks survives. Indentation therefore
    // lands in the text of structures, where the struct readers do not look.
    if (!document.load_buffer(reply.data(), reply.size(), pugi::parse_default | pugi::parse_ws_pcdata,
                              pugi::encoding_auto))
        throw ESoapError("the reply is not XML");
    const pugi::xml_node envelope = FirstElement(document);
    if (!envelope || LocalName(envelope.name()) != "Envelope")
        throw ESoapError("the reply is not a SOAP envelope");
    const pugi::xml_node body = ChildByLocalName(envelope, "Body");
    // A missing Body gives a null node here, so it ends in the same error as an empty one.
    const pugi::xml_node response = FirstElement(body);
    if (!response)
        throw ESoapError("the SOAP reply has no body");
    // Tested before the response name, so that the server's own fault text reaches the caller.
    if (LocalName(response.name()) == "Fault")
        throw ESoapError("SOAP fault: " + std::string(ChildByLocalName(response, "faultstring").text().get()));
    if (LocalName(response.name()) != operation + "Response")
        throw ESoapError("the SOAP reply does not answer " + operation);
    // A reply of 1,000 bytes may yield 67,536 bytes of text. The limit matters because repeated
    // references copy the same text again.
    ReplyReader reader(body, 2 * reply.size() + 65536);
    return reader.Read(response, 0);
}

} // namespace kastro
