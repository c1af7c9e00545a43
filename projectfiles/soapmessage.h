#pragma once
// SOAP 1.1 messages in the RPC/encoded style: a request envelope built from named
// values, and a reply taken apart into the same values. A reply that is not a SOAP
// envelope answering the called operation, or that carries a fault, throws
// ESoapError; nothing in a reply can make the parser recurse or allocate without
// bound.

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kastro {

class ESoapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One part of a call or a reply: a text, a structure of named members or an array of
// items. `xsiType` is written as the part's type ("xsd:string" for plain texts).
struct SoapValue {
    std::string name;
    std::string text;
    std::vector<SoapValue> children;
    std::string xsiType;
    bool isArray = false;

    // The member of that name (letter case counts); an empty value when none.
    const SoapValue& Member(std::string_view member) const;
    bool Has(std::string_view member) const;
};

SoapValue SoapText(std::string name, std::string text);

// The UTF-8 envelope calling `operation` of the namespace with the parts in order.
std::string BuildSoapRequest(const std::string& nameSpace, const std::string& operation,
                             const std::vector<SoapValue>& parts);

// The parts of the response element of `operation` ("<operation>Response"), with
// references (href="#id") resolved.
SoapValue ParseSoapReply(std::string_view reply, const std::string& operation);

// Structures whose members are all texts, read and written through a table of members.
template <class T>
using SoapFieldList = std::vector<std::pair<const char*, std::string T::*>>;

template <class T>
T ReadSoapStruct(const SoapValue& value)
{
    T result{};
    for (const auto& [name, member] : T::Fields)
        result.*member = value.Member(name).text;
    return result;
}

template <class T>
std::vector<T> ReadSoapArray(const SoapValue& value)
{
    std::vector<T> items;
    items.reserve(value.children.size());
    for (const SoapValue& item : value.children)
        items.push_back(ReadSoapStruct<T>(item));
    return items;
}

template <class T>
SoapValue WriteSoapStruct(std::string name, const T& value, std::string xsiType)
{
    SoapValue part;
    part.name = std::move(name);
    part.xsiType = std::move(xsiType);
    for (const auto& [member, field] : T::Fields)
        part.children.push_back(SoapText(member, value.*field));
    return part;
}

} // namespace kastro
