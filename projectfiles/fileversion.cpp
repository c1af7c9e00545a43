#include "projectfiles/fileversion.h"

#include "foundation/numtext.h"
#include "foundation/texthelpers.h"
#include "foundation/translator.h"
#include "projectfiles/projectfileerror.h"
#include "projectfiles/readingcontext.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <vector>

namespace kastro {

namespace {

constexpr std::size_t CommaHeaderBytes = 10;
constexpr std::size_t XmlHeaderBytes = 20;

void RequireBytes(std::string_view head, std::size_t count)
{
    if (head.size() < count)
        throw ProjectFileError("the file is too short (" + std::to_string(head.size()) +
                               " bytes) to hold a version header");
}

int CommaRecordVersion(const std::string& field)
{
    int value = 0;
    return TextToInt(field, value) ? value : 0;
}

int XmlHeaderVersion(std::string_view head)
{
    const std::size_t ver = head.find("Ver");
    if (ver == std::string::npos)
        return 0;
    // At most 16 digits fit in 20 bytes: a long long holds them, the result is clamped.
    long long version = 0;
    for (std::size_t i = ver + 4; i < head.size() && std::isdigit(static_cast<unsigned char>(head[i])); ++i)
        version = version * 10 + (head[i] - '0');
    return static_cast<int>(std::min<long long>(version, std::numeric_limits<int>::max()));
}

// Text in UTF-16 without a byte order mark: in each of the first pairs of bytes one
// byte is zero, always the same one (every header of every generation is ASCII).
bool LooksLikeUtf16(std::string_view head)
{
    const std::size_t pairs = std::min<std::size_t>(head.size() / 2, 10);
    if (pairs < 2)
        return false;
    std::size_t zeroFirst = 0, zeroSecond = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        const bool first = head[2 * i] == '\0', second = head[2 * i + 1] == '\0';
        zeroFirst += first && !second;
        zeroSecond += second && !first;
    }
    return zeroFirst == pairs || zeroSecond == pairs;
}

std::string UnrecognisedFileText()
{
    return TranslateText("Program ne prepoznaje datoteku: nije projekt ni element koji čita");
}

// A text saved as UTF-16 (by an editor, say) is none of the generations: it is told
// by its byte order mark, or by its zero bytes, rather than taken for an older file.
void RefuseUtf16(std::string_view head)
{
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF") || LooksLikeUtf16(head))
        throw ProjectFileError(TranslateText("Datoteka je zapisana u UTF-16 kodu, koji program ne čita; "
                                             "spremite je kao UTF-8"));
}

// The first bytes decide: a comma record looks at 10 of them, the XML header at 20.
int Detect(std::string_view head)
{
    RefuseUtf16(head);
    RequireBytes(head, CommaHeaderBytes);
    std::vector<std::string> fields;
    SplitQuotedText(fields, head.substr(0, CommaHeaderBytes), ',');
    if (!fields.empty() && fields[0] == "Ver")
        return fields.size() > 1 ? CommaRecordVersion(fields[1]) : 0;
    RequireBytes(head, XmlHeaderBytes);
    return XmlHeaderVersion(head.substr(0, XmlHeaderBytes));
}

} // namespace

int DetectFileVersion(std::string_view firstBytes)
{
    const int version = Detect(firstBytes);
    ReadingContext().DetectedVersion = version;
    return version;
}

std::string TooHighVersionMessage(int version)
{
    return TranslateText("Previsoka verzija datoteke") + " :" + std::to_string(version) + "\r\nMax: " +
           std::to_string(CurrentXmlFileVersion);
}

TFileGeneration GenerationOf(int version)
{
    if (version >= 0 && version <= 2)
        return TFileGeneration::TextRecords;
    if (version >= 3 && version <= 10)
        return TFileGeneration::CommaRecords;
    if (version >= 11 && version <= 100)
        return TFileGeneration::Xml;
    throw ProjectFileError(UnrecognisedFileText() + " (" + TranslateText("verzija") + " " + std::to_string(version) +
                           ")");
}

void RefuseUnrecognisedFile()
{
    throw ProjectFileError(UnrecognisedFileText());
}

} // namespace kastro
