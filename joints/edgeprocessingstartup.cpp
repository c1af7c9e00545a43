/*
 * Ties the program-wide list to its file and remembers, between loading and saving, whether the
 * file was left unread. Loading sets that flag, and the next save copies the old file aside before
 * writing, so the load has to come before any save.
 */
#include "joints/edgeprocessingstartup.h"

#include "foundation/folders.h"
#include "foundation/log.h"
#include "foundation/paths.h"

#include <filesystem>
#include <system_error>

namespace kastro {
namespace {

// Set while the file on disk holds definitions that start-up could not read.
bool fileUnread = false;

} // namespace

std::string EdgeProcessingFile()
{
    return FindPathNoCase(SystemFolder, EdgeProcessingFileName);
}

EdgeProcessingLoad LoadEdgeProcessingAtStart(const std::function<void(const std::string& message)>& tellUser)
{
    EdgeProcessingLoad result = ListaObradaRuba.Ucitaj(EdgeProcessingFile());
    fileUnread = result.Unread();
    if (fileUnread && tellUser)
        tellUser("Obrade rubova nisu učitane.\n" + result.message + "\nDatoteka se čuva kao " +
                 EdgeProcessingFileName + ".bak prije prvog spremanja.");
    return result;
}

bool SaveEdgeProcessing()
{
    const std::string file = EdgeProcessingFile();
    if (fileUnread && std::filesystem::exists(file)) {
        std::error_code error;
        std::filesystem::copy_file(file, file + ".bak", std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            // Overwriting now would lose the unread file for good.
            LogError("Edge processing not saved: " + file + " could not be kept as .bak: " + error.message());
            return false;
        }
        LogNotice("Unread " + file + " kept as " + file + ".bak");
        // Cleared only after the copy succeeded: a failed copy is tried again at the next save,
        // and later saves do not replace the .bak with a file written by the program.
        fileUnread = false;
    }
    return ListaObradaRuba.Spremi(file);
}

} // namespace kastro
