#pragma once
// The local file cache: whole files kept in memory under their names relative to the
// program folder, and their one-file image Kocache.dat (little-endian 32-bit lengths,
// names in Windows-1250, MD5 digests, zlib data). A damaged image never reads past its
// end or claims unbounded memory: it gives an empty cache.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class MemoryStream;
class Stream;
class StringList;

class TfileRecord {
public:
    TfileRecord();
    ~TfileRecord();

    // Copies the whole of Adata from its start, recomputes md and leaves data at 0.
    void Update(Stream& Adata);
    // 32 upper-case hexadecimal digits of the MD5 of the bytes.
    static std::string MakeMd(const std::vector<std::uint8_t>& bytes);

    std::string fileName;                 // relative to the program folder
    std::string md;                       // MD5 of data
    std::unique_ptr<MemoryStream> data;   // none until the record is filled
};

class TFileStack {
public:
    TFileStack();
    ~TFileStack();
    TFileStack(const TFileStack&) = delete;
    TFileStack& operator=(const TFileStack&) = delete;

    // A missing or damaged file leaves the cache empty; false then.
    bool LoadFromFile(const std::string& fn);
    // Replaces the file safely; false (logged) when it cannot be written.
    bool SaveToFile(const std::string& fn) const;

    // The image as Kocache.dat holds it, and back. Loading replaces the records;
    // damage (short or negative lengths, a count the bytes cannot hold, data that does
    // not inflate or inflates past the cache's memory limit) empties the cache and
    // gives false. A record whose data does not match its digest is dropped and logged.
    std::vector<std::uint8_t> SaveToBytes() const;
    bool LoadFromBytes(const std::vector<std::uint8_t>& bytes);

    // ActiveFile := the record of that name (letter case and "\" or "/" aside), its
    // data at 0, or none.
    bool SearchFor(const std::string& Afile);
    // Adds a record (a name already there keeps its record), fills it from Adata when
    // given and makes it active.
    TfileRecord* NewFileRecord(const std::string& Afile, Stream* Adata);
    void UpdateActive(Stream& Adata);
    // Frees the record of that name; afterwards none is active. False when none.
    bool Remove(const std::string& Afile);

    // The record's text (a byte-order mark decides, else Windows-1250); empty when
    // the file is not cached.
    void LoadToString(const std::string& Afile, std::string& result);
    // The record's lines into tsList; false when the file is not cached.
    bool LoadToStringlist(StringList& tsList, const std::string& Afile);

    TfileRecord* ActiveFile() const { return FActiveFile; }
    int Count() const { return static_cast<int>(records_.size()); }
    const TfileRecord& Record(int index) const { return *records_[index]; }

    // The most bytes all cached files may hold together once inflated.
    static constexpr std::size_t MaxInflatedBytes = std::size_t(256) << 20;

private:
    // The index where a record of that name is or would be inserted.
    std::size_t LowerBound(const std::string& name) const;
    TfileRecord* Find(const std::string& name) const;

    std::vector<std::unique_ptr<TfileRecord>> records_;
    TfileRecord* FActiveFile = nullptr;
};

} // namespace kastro
