#pragma once
// Attribute values of the XML generation of project files: integers in decimal,
// booleans "true" and "false", reals as the shortest text of up to 15 significant
// digits with "." (written whatever the document will be read with). Reals read "with
// the settings" use the number format of the document being read (its DCS and THS).
// Errors name the node and the attribute.

#include "foundation/numtext.h"
#include "foundation/texthelpers.h"

#include <array>
#include <limits>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kastro {

class TKastroObject;

// Writing, in the order the calls come.
void PutText(pugi::xml_node node, const char* name, const std::string& value);
void PutInt(pugi::xml_node node, const char* name, long long value);
void PutBool(pugi::xml_node node, const char* name, bool value);
void PutReal(pugi::xml_node node, const char* name, double value);

// Reading one attribute of a node. A whole number that is not one throws; inline, as
// nodes hold many.
[[noreturn]] void RefuseWholeNumber(const pugi::xml_node& node, const pugi::xml_attribute& attribute);
inline int ReadInt(const pugi::xml_node& node, const pugi::xml_attribute& attribute)
{
    int value = 0;
    if (!TextToInt(std::string_view(attribute.value()), value))
        RefuseWholeNumber(node, attribute);
    return value;
}
// With the document's number format; a text that is not a number throws.
double ReadReal(const pugi::xml_node& node, const pugi::xml_attribute& attribute);
// A size or position: the same read rounded to the program's decimals; 0 when empty.
// A text that is no finite number (unreadable, NAN, INF, beyond a double) reads as 0
// too, and the load's log names the node, its object and the attribute.
double ReadRounded(const pugi::xml_node& node, const pugi::xml_attribute& attribute);
// The largest size of an element or a board, in millimetres: twice the longest room.
// Nothing larger can be built, and the 3D view cannot show it.
constexpr double LargestSize = 100000;
// Whether a project file keeps the size as it is: 0 to LargestSize.
constexpr bool IsSize(double value) { return value >= 0 && value <= LargestSize; }
// An element's or a board's size: ReadRounded, and below 0 or above LargestSize, where
// it means nothing, 0 with a log line as for a text that is no number.
double ReadSize(const pugi::xml_node& node, const pugi::xml_attribute& attribute);
// A size below 0 or above LargestSize read as 0, logged with what the caller says it is.
double SizeOrZero(double value, const std::string& what);
// "1,5" as well as "1.5"; a text that is not a number throws.
double ReadAnySeparator(const pugi::xml_node& node, const pugi::xml_attribute& attribute);
// "true" (any letter case) or a number other than 0. The written forms are told
// apart inline, without measuring the text: a board node holds a dozen flags.
bool ReadOtherBool(const char* text);
inline bool ReadBool(const pugi::xml_attribute& attribute)
{
    const char* const text = attribute.value();
    if (TextIs(text, "false"))
        return false;
    return TextIs(text, "true") || ReadOtherBool(text);
}
// The attribute of that name as a whole number, or the fallback when it is absent.
int IntOr(const pugi::xml_node& node, const char* name, int fallback);

// A formula attribute of an element or board: one of the six position and size
// formulas (set, so that it applies) or of the three size-step formulas (stored).
void ReadFormula(TKastroObject& object, int index, const pugi::xml_attribute& attribute);

// Records of subsystems not in this build, kept by record name: a node as its raw XML
// text, an attribute under "@" and its name.
using TKeptRecords = std::vector<std::pair<std::string, std::string>>;
void KeepNode(TKeptRecords& kept, const pugi::xml_node& node);
void KeepAttribute(TKeptRecords& kept, const pugi::xml_attribute& attribute);
// Appends the kept node of that name to the parent; true when there was one.
bool WriteKeptNode(pugi::xml_node parent, const TKeptRecords& kept, const char* name);
void WriteKeptAttribute(pugi::xml_node node, const TKeptRecords& kept, const char* name);
const std::string* FindKept(const TKeptRecords& kept, const std::string& key);
void SetKept(TKeptRecords& kept, const std::string& key, const std::string& text);

// Held while an element or board node is read: past a fixed depth of nodes inside
// one another the read ends as a damaged file instead of recursing on.
class TElementDepthGuard {
public:
    explicit TElementDepthGuard(const char* what);
    ~TElementDepthGuard();
    TElementDepthGuard(const TElementDepthGuard&) = delete;
    TElementDepthGuard& operator=(const TElementDepthGuard&) = delete;
};
constexpr int MaxElementDepth = 64;

// Called for every board and element a file gives: past a number far above any real
// project the read ends as a damaged file instead of building it.
void CountReadPart();
constexpr int MaxPartsInFile = 100000;

} // namespace kastro
