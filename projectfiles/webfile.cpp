/*
 * Looks up small files first in a cache held in memory and then on disk. Each lookup turns the
 * name into a relative one through MakeRelative, so that the cache sees one form of it, and
 * DiskFile finds the file when the cache cannot serve it. SearchFor also selects the active record
 * of the stack, which the following ActiveFile or UpdateActive call works on. The cache is loaded
 * in the constructor and written back in the destructor.
 */
#include "projectfiles/webfile.h"

#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/streams.h"
#include "foundation/stringlist.h"
#include "foundation/textfile.h"
#include "foundation/textcase.h"
#include "projectfiles/filestack.h"

#include <filesystem>

namespace kastro {

std::unique_ptr<TWeb_File> WebFileStore;

namespace {

// For comparing only: letter case and the kind of slash no longer matter, while the caller's name
// stays as it was.
std::string UnifiedUpper(std::string_view name)
{
    std::string upper = UpperUtf8(name);
    for (char& c : upper)
        if (c == '/')
            c = '\\';
    return upper;
}

bool IsFile(const std::string& path)
{
    // The overload with an error code reports a bad path as no file instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string Extension(const std::string& upperName)
{
    const std::size_t dot = upperName.rfind('.');
    const std::size_t slash = upperName.rfind('\\');
    // A dot before the last separator belongs to a folder: "A.B\C" has no extension, "A\C.KPS" has
    // ".KPS".
    return dot == std::string::npos || (slash != std::string::npos && slash > dot) ? std::string()
                                                                                   : upperName.substr(dot);
}

} // namespace

TWeb_File::TWeb_File(const std::string& Afolder) : TWeb_File(Afolder, ProgramFolder) {}

TWeb_File::TWeb_File(const std::string& Afolder, const std::string& programFolder)
    : TmpFileName(Afolder + "Kocache.dat"), appfolder(programFolder), FileStack_(std::make_unique<TFileStack>())
{
    FileStack_->LoadFromFile(TmpFileName);
}

TWeb_File::~TWeb_File()
{
    SaveStack();
}

std::string TWeb_File::MakeRelative(const std::string& name) const
{
    const std::string folder = UnifiedUpper(appfolder);
    // With the folder "C:\Prog\", the name "c:/prog/Config/a.dat" gives "Config/a.dat"; the rest
    // keeps its case and slashes. An empty program folder leaves names as they are.
    if (!folder.empty() && UnifiedUpper(name).starts_with(folder))
        return name.substr(appfolder.size());
    return name;
}

std::string TWeb_File::DiskFile(const std::string& relative) const
{
    if (relative.empty())
        return {};
    const std::string underProgram = FindPathNoCase(appfolder, relative);
    if (IsFile(underProgram))
        return underProgram;
    const std::string asItStands = ToNativeSeparators(relative);
    return IsFile(asItStands) ? asItStands : std::string();
}

bool TWeb_File::isInStack(const std::string& afile)
{
    return FileStack_->SearchFor(MakeRelative(afile));
}

std::string TWeb_File::ActiveMd() const
{
    const TfileRecord* active = FileStack_->ActiveFile();
    return active ? active->md : std::string();
}

bool TWeb_File::isStackable(const std::string& afile) const
{
    const std::string name = UnifiedUpper(MakeRelative(afile));
    // Tested first, because the name would otherwise pass the Config test below.
    if (name.find("MODEL.DAT") != std::string::npos)
        return false;
    const std::string ext = Extension(name);
    return ext == ".KPS" || name.find("CONFIG\\") != std::string::npos ||
           (ext == ".JPG" && name.find("IMAGES\\") != std::string::npos);
}

void TWeb_File::LoadToString(const std::string& Afile, std::string& result)
{
    const std::string relative = MakeRelative(Afile);
    FileStack_->LoadToString(relative, result);
    // An empty cached text counts as a miss, so the disk is tried as well.
    if (!result.empty())
        return;
    const std::string disk = DiskFile(relative);
    if (disk.empty() || !ReadTextFile(disk, result))
        result.clear();
}

bool TWeb_File::LoadToStringlist(StringList& tsList, const std::string& Afile)
{
    const std::string relative = MakeRelative(Afile);
    if (FileStack_->LoadToStringlist(tsList, relative))
        return true;
    const std::string disk = DiskFile(relative);
    return !disk.empty() && tsList.LoadFromFile(disk);
}

std::unique_ptr<Stream> TWeb_File::LoadToStream(const std::string& Afile)
{
    const std::string relative = MakeRelative(Afile);
    // SearchFor must come first, as it makes the record active. A record without data falls
    // through to the disk.
    if (FileStack_->SearchFor(relative) && FileStack_->ActiveFile()->data)
        return std::make_unique<MemoryStream>(FileStack_->ActiveFile()->data->Bytes());
    const std::string disk = DiskFile(relative);
    if (disk.empty())
        return nullptr;
    try {
        return std::make_unique<FileStream>(disk, FileStream::Mode::Read);
    } catch (const FileOpenError&) {
        return nullptr;
    }
}

void TWeb_File::UpdateRecord(const std::string& Afile, Stream& AStream)
{
    const std::string relative = MakeRelative(Afile);
    if (FileStack_->SearchFor(relative))
        FileStack_->UpdateActive(AStream);
    else
        FileStack_->NewFileRecord(relative, &AStream);
    // Stays set for the life of the store: saving does not reset it, and removing a record does
    // not set it.
    Fupdated = true;
}

bool TWeb_File::RemoveRecord(const std::string& Afile)
{
    return FileStack_->Remove(MakeRelative(Afile));
}

bool TWeb_File::SaveStack()
{
    return FileStack_->SaveToFile(TmpFileName);
}

} // namespace kastro
