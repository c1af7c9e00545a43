/*
 * Keeps cached files as records sorted by NameKey, so that lookups and insertions share one binary
 * search, and turns the whole list into a single byte image and back. Saving writes a version, a
 * count and then three length-prefixed blocks for each record; loading reads the blocks in the
 * same order, checks the digests and only then fills the list. FActiveFile points into the list
 * without owning anything, so loading and removing reset it, while searching and adding set it for
 * the calls that work on the active record.
 */
#include "projectfiles/filestack.h"

#include "foundation/base64zlib.h"
#include "foundation/codepage.h"
#include "foundation/log.h"
#include "foundation/safefilewrite.h"
#include "foundation/streams.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "foundation/textfile.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kastro {

namespace {

constexpr std::int32_t CacheVersion = 1;

// Raised anywhere while an image is parsed; LoadFromBytes catches it, empties the cache and
// returns false.
struct DamagedCache : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The comparison key of a cached name: letter case and the folder separator aside.
std::string NameKey(const std::string& name)
{
    // "Textures/Oak.jpg" and "textures\OAK.JPG" both become "TEXTURES\OAK.JPG" and so name the
    // same record.
    std::string key = UpperUtf8(name);
    std::replace(key.begin(), key.end(), '/', '\\');
    return key;
}

std::vector<std::uint8_t> AllBytes(Stream& source)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(source.Size()));
    source.Seek(0);
    // Trims to the count really read, so a short read leaves no zero bytes at the end to be hashed
    // and stored.
    bytes.resize(source.Read(bytes.data(), bytes.size()));
    return bytes;
}

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& bytes)
{
    // compressBound gives the worst case, so the output always has room; compress2 then sets size
    // to the real length, to which out is cut.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib could not compress a cached file");
    out.resize(size);
    return out;
}

void PutStackInt(std::vector<std::uint8_t>& out, std::int32_t value)
{
    // Shifting an unsigned value gives the same little-endian bytes on any host: 258 is written as
    // 2, 1, 0, 0.
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(u >> shift));
}

void PutBlock(std::vector<std::uint8_t>& out, const void* bytes, std::size_t size)
{
    PutStackInt(out, static_cast<std::int32_t>(size));
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    out.insert(out.end(), p, p + size);
}

// Reads the image with every length checked against what is left.
class ImageReader {
public:
    explicit ImageReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    std::int32_t Int()
    {
        if (Left() < 4)
            throw DamagedCache("cut inside a length");
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= std::uint32_t(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return static_cast<std::int32_t>(u);
    }
    // The view points into the image itself and lives only as long as that vector, which is why
    // ReadRecord copies what it keeps.
    std::string_view Block()
    {
        const std::int32_t length = Int();
        // Comparing with Left() instead of adding the length to pos_ avoids overflow and keeps
        // pos_ within the image, so that Left() cannot wrap.
        if (length < 0 || static_cast<std::size_t>(length) > Left())
            throw DamagedCache("a length past the end");
        std::string_view block(reinterpret_cast<const char*>(bytes_.data()) + pos_, length);
        pos_ += length;
        return block;
    }
    std::size_t Left() const { return bytes_.size() - pos_; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_ = 0;
};

// One record; none when its data does not match its digest. `budget` is what the
// inflated data may still take.
std::unique_ptr<TfileRecord> ReadRecord(ImageReader& reader, std::size_t& budget)
{
    // The order of the three blocks, name, digest and packed data, must match SaveToBytes.
    auto record = std::make_unique<TfileRecord>();
    record->fileName = Cp1250ToUtf8(reader.Block());
    record->md = Cp1250ToUtf8(reader.Block());
    const std::string_view packed = reader.Block();
    if (packed.empty()) {
        record->data = std::make_unique<MemoryStream>();
    } else {
        MemoryStream source(std::vector<std::uint8_t>(packed.begin(), packed.end()));
        try {
            record->data = InflateZlib(source, budget);
        } catch (const CompressedTextError& e) {
            // Rethrown as DamagedCache so that data that does not inflate empties the cache like
            // any other damage.
            throw DamagedCache(e.what());
        }
    }
    // Relies on InflateZlib giving no more than budget bytes; a larger result would wrap the
    // unsigned value and lift the limit for the records after it.
    budget -= record->data->Bytes().size();
    // A record saved without data has an empty digest, which could never equal the MD5 of zero
    // bytes, so the check is skipped for it.
    const bool neverFilled = packed.empty() && record->md.empty();
    if (!neverFilled && TfileRecord::MakeMd(record->data->Bytes()) != record->md) {
        LogWarning("File cache: \"" + record->fileName + "\" does not match its digest; dropped");
        // The record's blocks are already consumed here, so the caller can go on with the next
        // record; its inflated size stays charged to the budget.
        return nullptr;
    }
    return record;
}

} // namespace

// Defined here because the header only forward-declares MemoryStream, and unique_ptr needs the
// complete type to delete it.
TfileRecord::TfileRecord() = default;
TfileRecord::~TfileRecord() = default;

void TfileRecord::Update(Stream& Adata)
{
    if (!data)
        data = std::make_unique<MemoryStream>();
    // The old data is emptied before the source is read, so Adata must not be this record's own
    // data stream.
    data->Clear();
    const std::vector<std::uint8_t> bytes = AllBytes(Adata);
    data->Write(bytes.data(), bytes.size());
    md = MakeMd(bytes);
    data->Seek(0);
}

std::string TfileRecord::MakeMd(const std::vector<std::uint8_t>& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr))
        throw std::runtime_error("libcrypto could not compute an MD5 digest");
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        // The high half comes first, so byte 0x3F gives "3F"; ReadRecord compares digests as exact
        // text, so the letter case matters.
        text += Hex[digest[i] >> 4];
        text += Hex[digest[i] & 15];
    }
    return text;
}

TFileStack::TFileStack() = default;
TFileStack::~TFileStack() = default;

bool TFileStack::LoadFromFile(const std::string& fn)
{
    std::ifstream in(fn, std::ios::binary);
    if (!in) {
        records_.clear();
        FActiveFile = nullptr;
        return false;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return LoadFromBytes(bytes);
}

bool TFileStack::SaveToFile(const std::string& fn) const
{
    const std::vector<std::uint8_t> image = SaveToBytes();
    std::string error;
    if (WriteFileReplacing(fn, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()), &error))
        return true;
    LogError("File cache not written: " + error);
    return false;
}

std::vector<std::uint8_t> TFileStack::SaveToBytes() const
{
    std::vector<std::uint8_t> out;
    PutStackInt(out, CacheVersion);
    PutStackInt(out, Count());
    for (const auto& record : records_) {
        const std::string name = Utf8ToCp1250(record->fileName);
        const std::string md = Utf8ToCp1250(record->md);
        PutBlock(out, name.data(), name.size());
        PutBlock(out, md.data(), md.size());
        // A record without data gets a block of length zero, while an empty but filled file still
        // deflates to a few bytes of zlib framing.
        const std::vector<std::uint8_t> packed =
            record->data ? Deflate(record->data->Bytes()) : std::vector<std::uint8_t>();
        PutBlock(out, packed.data(), packed.size());
    }
    return out;
}

bool TFileStack::LoadFromBytes(const std::vector<std::uint8_t>& bytes)
{
    records_.clear();
    FActiveFile = nullptr;
    // Records gather here first, so damage found in a late record leaves the cache empty rather
    // than half filled.
    std::vector<std::unique_ptr<TfileRecord>> read;
    try {
        ImageReader reader(bytes);
        reader.Int(); // version
        // With 30 bytes left after the count, 30 / 12 allows 2 records, so a count of 3 is refused
        // before any is read.
        const std::int32_t count = reader.Int();
        // Every record takes at least its three lengths.
        if (count < 0 || static_cast<std::size_t>(count) > reader.Left() / 12)
            throw DamagedCache("a record count the file cannot hold");
        // One budget is shared by all records, so many small blocks cannot together inflate past
        // the limit.
        std::size_t budget = MaxInflatedBytes;
        for (std::int32_t i = 0; i < count; ++i)
            if (auto record = ReadRecord(reader, budget))
                read.push_back(std::move(record));
    } catch (const DamagedCache& e) {
        LogWarning(std::string("File cache damaged, left empty: ") + e.what());
        return false;
    }
    // Each record is placed by its key, because binary search needs sorted records whatever order
    // the image has. Of two records with equal keys the first stays and the later one is freed.
    for (auto& record : read) {
        const std::size_t at = LowerBound(record->fileName);
        if (at == records_.size() || NameKey(records_[at]->fileName) != NameKey(record->fileName))
            records_.insert(records_.begin() + at, std::move(record));
    }
    return true;
}

// Gives the first index whose key is not less than the name's: with keys A and C, "B" gives 1 and
// "D" gives 2, the size. Callers therefore test the bound before comparing keys. Changing a stored
// fileName in place could break the order this relies on.
std::size_t TFileStack::LowerBound(const std::string& name) const
{
    const std::string key = NameKey(name);
    const auto it = std::lower_bound(records_.begin(), records_.end(), key,
                                     [](const auto& record, const std::string& k) { return NameKey(record->fileName) < k; });
    return static_cast<std::size_t>(it - records_.begin());
}

TfileRecord* TFileStack::Find(const std::string& name) const
{
    const std::size_t at = LowerBound(name);
    return at < records_.size() && NameKey(records_[at]->fileName) == NameKey(name) ? records_[at].get() : nullptr;
}

bool TFileStack::SearchFor(const std::string& Afile)
{
    FActiveFile = Find(Afile);
    // A record added without a source stream has no data yet, so it can be active with nothing to
    // rewind.
    if (FActiveFile && FActiveFile->data)
        FActiveFile->data->Seek(0);
    return FActiveFile != nullptr;
}

TfileRecord* TFileStack::NewFileRecord(const std::string& Afile, Stream* Adata)
{
    TfileRecord* record = Find(Afile);
    if (!record) {
        auto made = std::make_unique<TfileRecord>();
        made->fileName = Afile;
        // Taken before the move empties made. The pointer stays valid when the vector grows, since
        // only the owning pointers move and not the records.
        record = made.get();
        records_.insert(records_.begin() + LowerBound(Afile), std::move(made));
    }
    // Without Adata an existing record keeps its contents; in either case it keeps the spelling of
    // its first name.
    if (Adata)
        record->Update(*Adata);
    FActiveFile = record;
    return record;
}

void TFileStack::UpdateActive(Stream& Adata)
{
    if (FActiveFile)
        FActiveFile->Update(Adata);
}

bool TFileStack::Remove(const std::string& Afile)
{
    // Cleared before the search, so no pointer to an erased record can remain; the active record
    // is lost even when the name is not found.
    FActiveFile = nullptr;
    const std::size_t at = LowerBound(Afile);
    if (at == records_.size() || NameKey(records_[at]->fileName) != NameKey(Afile))
        return false;
    records_.erase(records_.begin() + at);
    return true;
}

void TFileStack::LoadToString(const std::string& Afile, std::string& result)
{
    result.clear();
    // The search also makes the record active, or leaves none active when the name is missing.
    if (SearchFor(Afile) && FActiveFile->data) {
        const auto& bytes = FActiveFile->data->Bytes();
        result = DecodeText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
}

bool TFileStack::LoadToStringlist(StringList& tsList, const std::string& Afile)
{
    // Searched here first because LoadToString gives an empty text both for a missing and for an
    // empty file; tsList stays untouched when false is returned.
    if (!SearchFor(Afile))
        return false;
    std::string text;
    LoadToString(Afile, text);
    tsList.SetText(text);
    return true;
}

} // namespace kastro
