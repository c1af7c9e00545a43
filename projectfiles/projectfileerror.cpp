#include "projectfiles/projectfileerror.h"

#include "foundation/numtext.h"

#include <cerrno>
#include <limits>
#include <pugixml.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kastro {

namespace {

void Check(const pugi::xml_parse_result& result)
{
    if (!result)
        throw ProjectFileError(std::string("XML error: ") + result.description() + " at offset " +
                               std::to_string(result.offset));
}

} // namespace

void ParseXmlText(pugi::xml_document& document, std::string_view text)
{
    Check(document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8));
}

TFileBytes ReadWholeFile(const std::string& fileName)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw ProjectFileError("cannot open the file");
    const std::unique_ptr<const int, void (*)(const int*)> closer(&fd, [](const int* f) { ::close(*f); });
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        throw ProjectFileError("cannot open the file");
    TFileBytes read;
    read.size = static_cast<std::size_t>(status.st_size);
    read.bytes = std::make_unique_for_overwrite<char[]>(read.size);
    for (std::size_t done = 0; done < read.size;) {
        const ssize_t got = ::read(fd, read.bytes.get() + done, read.size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw ProjectFileError("cannot read the file");
        done += static_cast<std::size_t>(got);
    }
    return read;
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
    if (!TextToInt(attribute.value(), value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        throw ProjectFileError(where + ": '" + attribute.value() + "' is not a whole number");
    return static_cast<int>(value);
}

} // namespace kastro
