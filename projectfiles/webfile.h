#pragma once
// The local file store: small files, above all scripts and their include files, read
// from the file cache (Kocache.dat) or else from the program folder. Names are made
// relative to the program folder before anything is looked up; the cache file is
// written back when the store goes.

#include <memory>
#include <string>

namespace kastro {

class Stream;
class StringList;
class TFileStack;

class TWeb_File {
public:
    // Loads Afolder + "Kocache.dat" when it exists. `programFolder` is the folder that
    // names are relative to (the program folder unless a test gives another).
    explicit TWeb_File(const std::string& Afolder);
    TWeb_File(const std::string& Afolder, const std::string& programFolder);
    // Writes the cache file in every case.
    ~TWeb_File();
    TWeb_File(const TWeb_File&) = delete;
    TWeb_File& operator=(const TWeb_File&) = delete;

    // True when the cache holds the file; its record becomes active.
    bool isInStack(const std::string& afile);
    // The active record's digest; empty when none is active.
    std::string ActiveMd() const;
    // Scripts, files under a Config folder (not the model catalogue) and JPEG pictures
    // under an Images folder belong in the cache.
    bool isStackable(const std::string& afile) const;

    // The file's text from the cache; when that is empty, from the program folder, else
    // from the name as it stands; else empty.
    void LoadToString(const std::string& Afile, std::string& result);
    // The file's lines from the cache, the program folder or the name as it stands;
    // false (the list untouched) when none exists.
    bool LoadToStringlist(StringList& tsList, const std::string& Afile);
    // A copy of the cached bytes, else the file opened for reading, else none.
    std::unique_ptr<Stream> LoadToStream(const std::string& Afile);

    void UpdateRecord(const std::string& Afile, Stream& AStream);
    bool RemoveRecord(const std::string& Afile);
    bool SaveStack();

    bool Updated() const { return Fupdated; }
    const std::string& CacheFileName() const { return TmpFileName; }
    TFileStack& FileStack() { return *FileStack_; }

    // The name relative to the program folder when it lies under it (any letter case),
    // else as given.
    std::string MakeRelative(const std::string& name) const;

private:
    // The existing file behind a relative name: under the program folder, else as it
    // stands; empty when neither exists.
    std::string DiskFile(const std::string& relative) const;

    bool Fupdated = false;
    std::string TmpFileName;
    std::string appfolder;
    std::unique_ptr<TFileStack> FileStack_;
};

// The program-wide store: made by the start-up on the System folder, freed (writing
// Kocache.dat) at shutdown. None before and after.
extern std::unique_ptr<TWeb_File> WebFileStore;

} // namespace kastro
