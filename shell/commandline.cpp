/*
 * Turns the program's parameters into the shared CommandLine record, clearing it first so nothing
 * survives from an earlier parse.
 */
#include "shell/commandline.h"

#include "foundation/paths.h"

namespace kastro {

TCommandLine CommandLine;

namespace {

constexpr std::string_view kLinkPrefix = "KASTRO:";

std::string ExtensionOf(const std::string& text)
{
    const auto dot = text.find_last_of('.');
    // A dot in a folder name is no extension: "a.b/plan" gives an empty text.
    if (dot == std::string::npos || text.find_first_of("/\\", dot) != std::string::npos)
        return {};
    return text.substr(dot);
}

} // namespace

std::string JoinCommandLine(const std::vector<std::string>& parameters)
{
    std::string text;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += parameters[i];
    }
    // Done after joining; substr stops at the end, so a text shorter than the prefix is harmless.
    if (UpperAscii(text.substr(0, kLinkPrefix.size())) == kLinkPrefix)
        text.erase(0, kLinkPrefix.size());
    return text;
}

bool IsProjectOrElementExtension(const std::string& extension)
{
    const std::string upper = UpperAscii(extension);
    return upper == ".S3D" || upper == ".E3D";
}

void ParseCommandLine(const std::vector<std::string>& parameters)
{
    CommandLine = {};
    CommandLine.Text = JoinCommandLine(parameters);
    if (CommandLine.Text.empty())
        return;
    CommandLine.Extension = ExtensionOf(CommandLine.Text);
    // Counts the parameters, not files: "My" and "plan.s3d" join to one name and give 2.
    if (IsProjectOrElementExtension(CommandLine.Extension))
        CommandLine.FileNamedCount = static_cast<int>(parameters.size());
}

} // namespace kastro
