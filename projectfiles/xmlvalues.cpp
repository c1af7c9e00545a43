#include "projectfiles/xmlvalues.h"

#include "foundation/defaultdata.h"
#include "foundation/log.h"
#include "foundation/numtext.h"
#include "foundation/textnumbers.h"
#include "foundation/translator.h"
#include "model/kastroobject.h"
#include "foundation/paths.h"
#include "projectfiles/projectfileerror.h"
#include "projectfiles/readingcontext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <stdexcept>

namespace kastro {

namespace {

// `what` says what the value is not ("nije broj").
[[noreturn]] void Refuse(const pugi::xml_node& node, const pugi::xml_attribute& attribute, const char* what)
{
    throw ProjectFileError(AttributeOfNode(node, attribute.name()) + ": '" + attribute.value() + "' " +
                           TranslateText(what));
}

// The text in "." form: the document's decimal separator becomes "."; a "." in a
// document that writes reals with a comma makes the text unreadable. The values of a
// parsed document end at their 0: the short forms are read without measuring them.
bool DocumentRealText(const char* text, double& value)
{
    const char decimal = ReadingContext().DecimalSeparator;
    if (decimal == '.')
        return TextToFloat(text, value);
    std::string plain(text);
    if (plain.find('.') != std::string::npos)
        return false;
    std::replace(plain.begin(), plain.end(), decimal, '.');
    return TextToFloat(plain, value);
}

} // namespace

void PutText(pugi::xml_node node, const char* name, const std::string& value)
{
    node.append_attribute(name).set_value(value.c_str());
}

void PutInt(pugi::xml_node node, const char* name, long long value)
{
    PutText(node, name, std::to_string(value));
}

void PutBool(pugi::xml_node node, const char* name, bool value)
{
    node.append_attribute(name).set_value(value ? "true" : "false");
}

void PutReal(pugi::xml_node node, const char* name, double value)
{
    PutText(node, name, FloatToText(value));
}

void RefuseWholeNumber(const pugi::xml_node& node, const pugi::xml_attribute& attribute)
{
    Refuse(node, attribute, "nije cijeli broj");
}

double ReadReal(const pugi::xml_node& node, const pugi::xml_attribute& attribute)
{
    double value = 0;
    if (!DocumentRealText(attribute.value(), value))
        Refuse(node, attribute, "nije broj");
    return value;
}

namespace {

// "<AD "BL">": the node with the name of the element or board it holds.
std::string NodeLabel(const pugi::xml_node& node)
{
    const std::string label = std::string("<") + node.name();
    for (const char* key : {"ENAME", "DNAME"})
        if (const pugi::xml_attribute name = node.attribute(key))
            return label + " \"" + name.value() + "\">";
    return label + ">";
}

[[gnu::noinline]] double NoSize(const pugi::xml_node& node, const pugi::xml_attribute& attribute)
{
    LogWarning("Project file: " + NodeLabel(node) + " attribute " + attribute.name() + " '" + attribute.value() +
               "' is not a finite number; read as 0");
    return 0;
}

double RoundedValue(const char* text, double value)
{
    // The value goes through its 15-digit text first. A text of at most 15 digits and
    // no exponent gives that same number back, so only longer ones take the way round.
    int digits = 0;
    bool exponent = false, whole = true;
    for (const char* c = text; *c; ++c) {
        const bool digit = *c >= '0' && *c <= '9';
        digits += digit;
        exponent |= *c == 'e' || *c == 'E';
        whole &= digit || (c == text && *c == '-');
    }
    const int decimals = ProgramDefaults.DefProjekt.BrojDecimala;
    if (digits > 15 || exponent) {
        // The 15-digit text of a double near its largest no longer reads: no value.
        double shortened = 0;
        if (!TextToFloat(FloatToText(value), shortened))
            return std::numeric_limits<double>::quiet_NaN();
        return RoundToDecimals(decimals, shortened);
    }
    // A whole number scaled by the decimals stays an exact whole number below 10^15:
    // rounding gives it back unchanged, so it is not rounded.
    if (whole && decimals >= 0 && digits + decimals <= 15)
        return value;
    return RoundToDecimals(decimals, value);
}

} // namespace

double ReadRounded(const pugi::xml_node& node, const pugi::xml_attribute& attribute)
{
    double value = 0;
    const char* const text = attribute.value();
    if (!*text)
        return 0;
    if (!DocumentRealText(text, value))
        return NoSize(node, attribute);
    if (value == 0)
        return 0;
    value = RoundedValue(text, value);
    // Near the end of a double's range the rounding itself overflows.
    return std::isfinite(value) ? value : NoSize(node, attribute);
}

namespace {

double NotASize(const std::string& what, const std::string& text)
{
    LogWarning("Project file: " + what + " '" + text + "' is not a size; read as 0");
    return 0;
}

} // namespace

double SizeOrZero(double value, const std::string& what)
{
    return IsSize(value) ? value : NotASize(what, FloatToText(value));
}

double ReadSize(const pugi::xml_node& node, const pugi::xml_attribute& attribute)
{
    const double value = ReadRounded(node, attribute);
    return IsSize(value) ? value : NotASize(NodeLabel(node) + " attribute " + attribute.name(), attribute.value());
}

double ReadAnySeparator(const pugi::xml_node& node, const pugi::xml_attribute& attribute)
{
    try {
        return StrToFloatAnySeparator(attribute.value());
    } catch (const std::invalid_argument&) {
        Refuse(node, attribute, "nije broj");
    }
}

bool ReadOtherBool(const char* text)
{
    const std::string_view view = text;
    if (SameTextAscii(view, "true"))
        return true;
    long long number = 0;
    return TextToInt(view, number) && number != 0;
}

int IntOr(const pugi::xml_node& node, const char* name, int fallback)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? ReadInt(node, attribute) : fallback;
}

void ReadFormula(TKastroObject& object, int index, const pugi::xml_attribute& attribute)
{
    const char* const text = attribute.value();
    // The object was just made: an empty text leaves its empty formula as it is. The
    // setter would only mark the object and the boards holding it changed, and all of
    // them are being read and start out changed.
    if (!*text && !object.HasFormula(index))
        return;
    if (index < fiKX)
        object.SetFormula(index, text);
    else
        object.SetFormulaText(index, text);
}

const std::string* FindKept(const TKeptRecords& kept, const std::string& key)
{
    for (const auto& [name, text] : kept)
        if (name == key)
            return &text;
    return nullptr;
}

void SetKept(TKeptRecords& kept, const std::string& key, const std::string& text)
{
    for (auto& [name, value] : kept)
        if (name == key) {
            value = text;
            return;
        }
    kept.emplace_back(key, text);
}

namespace {

// Collects printed XML in a string: cheaper than a string stream for the small nodes
// kept.
struct TStringXmlWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

} // namespace

void KeepNode(TKeptRecords& kept, const pugi::xml_node& node)
{
    TStringXmlWriter writer;
    node.print(writer, "", pugi::format_raw);
    SetKept(kept, node.name(), writer.text);
}

void KeepAttribute(TKeptRecords& kept, const pugi::xml_attribute& attribute)
{
    SetKept(kept, std::string("@") + attribute.name(), attribute.value());
}

bool WriteKeptNode(pugi::xml_node parent, const TKeptRecords& kept, const char* name)
{
    const std::string* text = FindKept(kept, name);
    if (!text)
        return false;
    pugi::xml_document fragment;
    if (!fragment.load_buffer(text->data(), text->size()) || !fragment.first_child())
        return false;
    parent.append_copy(fragment.first_child());
    return true;
}

void WriteKeptAttribute(pugi::xml_node node, const TKeptRecords& kept, const char* name)
{
    if (const std::string* text = FindKept(kept, std::string("@") + name))
        PutText(node, name, *text);
}

void CountReadPart()
{
    if (++ReadingContext().PartCount > MaxPartsInFile)
        throw ProjectFileError(TranslateText("Oštećena datoteka") + ": " + TranslateText("više dasaka i elemenata od") +
                               " " + std::to_string(MaxPartsInFile));
}

TElementDepthGuard::TElementDepthGuard(const char* what)
{
    int& depth = ReadingContext().ElementDepth;
    if (depth >= MaxElementDepth)
        throw ProjectFileError(TranslateText("Oštećena datoteka") + ": " + TranslateText(what) + " " +
                               TranslateText("ugniježđeni dublje od") + " " + std::to_string(MaxElementDepth));
    ++depth;
}

TElementDepthGuard::~TElementDepthGuard()
{
    --ReadingContext().ElementDepth;
}

} // namespace kastro
