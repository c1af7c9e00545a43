/*
 * Writes and removes the files that make a program and its file type known to a freedesktop
 * desktop, and keeps a per-application folder in an INI file. Registration derives one MIME type
 * from the extension, writes it into both a MIME package and a desktop entry, and only then runs
 * the database tools over the folders. Removal builds the same paths from the same name, so the
 * name passed to both must be identical. Text is escaped separately for XML, for entry values and
 * for Exec arguments, since each has its own rules.
 */
#include "install/desktopentries.h"

#include "foundation/inifile.h"
#include "install/xdgfolders.h"

#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace fs = std::filesystem;

namespace kastro::install {

namespace {

// Runs a desktop tool when it is installed and waits for it; no shell.
void RunTool(const char* tool, const std::string& folder)
{
    // The spawn call wants a null-terminated array of non-const pointers; the strings are borrowed
    // and live until the wait is over.
    std::vector<char*> argv{const_cast<char*>(tool), const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = 0;
    // The tool is looked up in PATH, and a failed start is ignored. Waiting reaps the child and
    // lets the update finish before the caller goes on; its exit status is dropped.
    if (::posix_spawnp(&pid, tool, nullptr, nullptr, argv.data(), environ) == 0)
        ::waitpid(pid, nullptr, 0);
}

std::string XmlEscaped(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        // Working character by character keeps inserted entities from being escaped again: "a<b&c"
        // gives "a&lt;b&amp;c".
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += ch;
        }
    }
    return out;
}

// A string value of a desktop entry: no line breaks, "\" doubled.
std::string EntryValue(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        if (ch == '\\')
            out += "\\\\";
        else if (ch == '\n' || ch == '\r')
            out += ' ';
        else
            out += ch;
    }
    return out;
}

std::string SoftwareKeyFile()
{
    return UserConfigFolder() + "/kastro/software.ini";
}

} // namespace

std::string QuoteExecArgument(const std::string& argument)
{
    // First pass: quoting for the Exec line, where a$b becomes "a\$b" and 100% becomes "100%%".
    std::string quoted = "\"";
    for (char ch : argument) {
        if (ch == '"' || ch == '`' || ch == '$' || ch == '\\')
            quoted += '\\';
        if (ch == '%')
            quoted += '%';
        quoted += ch;
    }
    quoted += '"';
    // The Exec value is itself a string value, whose escapes come on top.
    std::string escaped;
    // Second pass, which must come after the quoting because it also doubles the backslashes added
    // there: "a\$b" becomes "a\\$b", and one backslash in the argument ends up as four.
    for (char ch : quoted) {
        if (ch == '\\')
            escaped += "\\\\";
        else
            escaped += ch;
    }
    return escaped;
}

bool WriteDesktopEntry(const std::string& entryPath, const std::string& name, const std::string& program,
                       const std::string& mimeType)
{
    std::error_code ec;
    // An error here is not tested, because opening the file in a missing folder fails and the
    // stream check below reports it.
    fs::create_directories(fs::path(entryPath).parent_path(), ec);
    std::ofstream out(entryPath, std::ios::binary | std::ios::trunc);
    out << "[Desktop Entry]\nType=Application\nVersion=1.0\nName=" << EntryValue(name)
        << "\nExec=" << QuoteExecArgument(program) << (mimeType.empty() ? "" : " %f")
        << "\nPath=" << EntryValue(fs::path(program).parent_path().string()) << "\nTerminal=false\n";
    if (!mimeType.empty())
        out << "MimeType=" << mimeType << ";\nNoDisplay=true\n";
    // Closing flushes the buffer, so the check that follows also catches a write that failed late,
    // such as on a full disk.
    out.close();
    if (!out)
        return false;
    // Adds the execute bits to whatever permissions the file has; a failure here does not change
    // the result.
    fs::permissions(entryPath, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, ec);
    return true;
}

std::string MimeTypeFor(const std::string& extension)
{
    std::string lower;
    // The cast matters because tolower is undefined for negative char values. "ABC" gives
    // "application/x-abc".
    for (char ch : extension)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return "application/x-" + lower;
}

bool RegisterFileType(const std::string& appRName, const std::string& extension, const std::string& description,
                      const std::string& programPath)
{
    // The package and the desktop entry must carry this same string, since it is what links the
    // file pattern to the program.
    const std::string mime = MimeTypeFor(extension);
    const std::string mimeFolder = UserDataFolder() + "/mime";
    std::error_code ec;
    fs::create_directories(mimeFolder + "/packages", ec);
    std::ofstream package(mimeFolder + "/packages/" + appRName + ".xml", std::ios::binary | std::ios::trunc);
    package << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            << "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            << "  <mime-type type=\"" << XmlEscaped(mime) << "\">\n"
            << "    <comment>" << XmlEscaped(description) << "</comment>\n"
            << "    <glob pattern=\"*." << XmlEscaped(extension) << "\" case-sensitive=\"false\"/>\n"
            << "  </mime-type>\n</mime-info>\n";
    package.close();
    if (!package)
        return false;
    const std::string applications = UserApplicationsFolder();
    if (!WriteDesktopEntry(applications + "/" + appRName + ".desktop", appRName, programPath, mime))
        return false;
    // Runs after both files are written, as the tools build their databases from what is in the
    // folders. This one takes the mime folder itself, not its "packages" subfolder.
    RunTool("update-mime-database", mimeFolder);
    RunTool("update-desktop-database", applications);
    return true;
}

void UnregisterFileType(const std::string& appRName)
{
    const std::string mimeFolder = UserDataFolder() + "/mime";
    const std::string applications = UserApplicationsFolder();
    std::error_code ec;
    // remove gives false both for a missing file and for an error, so each database is refreshed
    // only if its file was really deleted.
    const bool package = fs::remove(mimeFolder + "/packages/" + appRName + ".xml", ec);
    const bool entry = fs::remove(applications + "/" + appRName + ".desktop", ec);
    if (package)
        RunTool("update-mime-database", mimeFolder);
    if (entry)
        RunTool("update-desktop-database", applications);
}

std::string ReadApplicationKey(const std::string& appRName)
{
    return IniFile(SoftwareKeyFile()).ReadString(appRName, "Default", "");
}

bool WriteApplicationKey(const std::string& appRName, const std::string& folder)
{
    std::error_code ec;
    // The folder has to exist before UpdateFile writes the settings there; the result comes from
    // that write alone.
    fs::create_directories(UserConfigFolder() + "/kastro", ec);
    IniFile key(SoftwareKeyFile());
    key.WriteString(appRName, "Default", folder);
    return key.UpdateFile();
}

} // namespace kastro::install
