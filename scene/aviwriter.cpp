/*
 * Writes a one-stream AVI file in a fixed order: Open, Begin, WriteFrame for each picture, then
 * Close. Begin puts zeros where sizes and counts are not yet known, WriteFrame appends chunks and
 * notes each in index_, and Close has PatchHeader add the index and fill in the zeros. written_
 * follows the length of the file, and both the index offsets and the size check are computed from
 * it.
 */
#include "scene/aviwriter.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace kastro {

namespace {

// Payload sizes without the 8 bytes of tag and length before each chunk. The fixed offsets below
// depend on the exact field order in Begin: the avih payload starts at byte 32, so its fifth
// field, the frame count, lies at 48. A field added or moved there shifts them.
constexpr std::uint32_t kAvihSize = 56, kStrhSize = 56, kStrfSize = 40;
constexpr std::uint32_t kHasIndex = 0x10, kKeyFrame = 0x10;
// Byte offsets of the fields patched at the end.
constexpr std::uint64_t kRiffSize = 4, kTotalFrames = 48, kAvihBuffer = 60, kStreamLength = 140,
                        kStreamBuffer = 144, kMoviSizeFromStart = 4;

class Bytes {
public:
    void Tag(const char* fourcc) { data.insert(data.end(), fourcc, fourcc + 4); }
    // Lowest byte first, as RIFF requires, whatever the machine's own order: 1000 becomes E8 03 00
    // 00.
    void U32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(std::uint8_t(v >> (8 * i)));
    }
    void U16(std::uint16_t v)
    {
        data.push_back(std::uint8_t(v));
        data.push_back(std::uint8_t(v >> 8));
    }
    std::vector<std::uint8_t> data;
};

// Rows of 4-byte pixels need no padding. At the largest size Begin accepts, 32767 x 32767, the
// result is 4294705156, which still fits 32 bits.
std::uint32_t FrameBytes(int width, int height) { return std::uint32_t(width) * std::uint32_t(height) * 4; }

} // namespace

bool TAviWriter::Open(const std::string& fileName)
{
    // Completes a file that is still open before the counters it depends on are reset.
    Close();
    file_.open(fileName, std::ios::binary | std::ios::trunc);
    begun_ = false;
    index_.clear();
    largest_ = 0;
    written_ = 0;
    return file_.is_open();
}

bool TAviWriter::Begin(int width, int height, int fps, TAviCompression compression, int jpegQuality)
{
    if (!file_.is_open() || begun_ || width <= 0 || height <= 0 || fps <= 0 || width > 0x7FFF || height > 0x7FFF)
        return false;
    width_ = width;
    height_ = height;
    fps_ = fps;
    compression_ = compression;
    quality_ = jpegQuality;
    const bool mjpg = compression == TAviCompression::MotionJpeg;
    Bytes b;
    b.Tag("RIFF");
    b.U32(0); // patched
    b.Tag("AVI ");
    b.Tag("LIST");
    // Comes to 192 bytes, counted from the "hdrl" tag at byte 20, so the movie list starts at byte
    // 212.
    b.U32(4 + 8 + kAvihSize + 8 + 4 + 8 + kStrhSize + 8 + kStrfSize);
    b.Tag("hdrl");
    b.Tag("avih");
    b.U32(kAvihSize);
    // Microseconds per frame, rounded down: 30 fps gives 33333. The stream header below holds the
    // exact rate as a fraction.
    b.U32(std::uint32_t(1000000 / fps));
    b.U32(FrameBytes(width, height) * std::uint32_t(fps));
    b.U32(0);
    b.U32(kHasIndex);
    b.U32(0); // total frames, patched
    b.U32(0);
    b.U32(1);
    b.U32(0); // suggested buffer, patched
    b.U32(std::uint32_t(width));
    b.U32(std::uint32_t(height));
    for (int i = 0; i < 4; ++i)
        b.U32(0);
    b.Tag("LIST");
    b.U32(4 + 8 + kStrhSize + 8 + kStrfSize);
    b.Tag("strl");
    b.Tag("strh");
    b.U32(kStrhSize);
    b.Tag("vids");
    if (mjpg)
        b.Tag("MJPG");
    else
        b.U32(0);
    b.U32(0);
    b.U16(0);
    b.U16(0);
    b.U32(0);
    b.U32(1);                    // scale
    b.U32(std::uint32_t(fps));   // rate
    b.U32(0);
    b.U32(0); // length, patched
    b.U32(0); // suggested buffer, patched
    b.U32(0xFFFFFFFF);
    b.U32(0);
    b.U16(0);
    b.U16(0);
    b.U16(std::uint16_t(width));
    b.U16(std::uint16_t(height));
    b.Tag("strf");
    b.U32(kStrfSize);
    b.U32(kStrfSize);
    b.U32(std::uint32_t(width));
    b.U32(std::uint32_t(height)); // positive: rows bottom-up
    b.U16(1);
    b.U16(mjpg ? 24 : 32);
    if (mjpg)
        b.Tag("MJPG");
    else
        b.U32(0);
    b.U32(mjpg ? std::uint32_t(width) * std::uint32_t(height) * 3 : FrameBytes(width, height));
    for (int i = 0; i < 4; ++i)
        b.U32(0);
    b.Tag("LIST");
    b.U32(0); // movi size, patched
    // Taken after the size field and before the tag, so it is 220, the position of "movi" itself.
    // The index offsets count from here, and the size to patch lies 4 bytes earlier.
    moviStart_ = b.data.size();
    b.Tag("movi");
    file_.write(reinterpret_cast<const char*>(b.data.data()), std::streamsize(b.data.size()));
    written_ = b.data.size();
    begun_ = bool(file_);
    return begun_;
}

bool TAviWriter::WriteFrame(const std::uint8_t* bgra)
{
    if (!begun_ || !bgra)
        return false;
    // Declared outside the branch because data points into it until the chunk is written.
    std::vector<std::uint8_t> jpeg;
    const std::uint8_t* data = bgra;
    std::uint32_t size = FrameBytes(width_, height_);
    if (compression_ == TAviCompression::MotionJpeg) {
        std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitCompress(), tjDestroy);
        unsigned char* out = nullptr;
        unsigned long outSize = 0;
        // With a null output pointer the library allocates the buffer itself, so tjFree has to
        // release it on both paths. A pitch of 0 means rows without gaps.
        if (!tj || tjCompress2(tj.get(), bgra, width_, 0, height_, TJPF_BGRX, &out, &outSize, TJSAMP_420, quality_,
                               TJFLAG_BOTTOMUP) != 0) {
            tjFree(out);
            return false;
        }
        jpeg.assign(out, out + outSize);
        tjFree(out);
        data = jpeg.data();
        size = std::uint32_t(jpeg.size());
    }
    // Chunks start at even positions: 1001 bytes are stored as 1002, while the size field and the
    // index keep 1001.
    const std::uint32_t padded = size + (size & 1);
    // The chunk, its index entry and the index header must all fit.
    const std::uint64_t after = written_ + 8 + padded + 8 + 16 * (index_.size() + 1);
    // Checked before anything is written, so a refused frame leaves the file as it was, with room
    // for the index of the earlier frames.
    if (after > SizeLimit)
        return false;
    Bytes head;
    head.Tag(compression_ == TAviCompression::MotionJpeg ? "00dc" : "00db");
    head.U32(size);
    file_.write(reinterpret_cast<const char*>(head.data.data()), 8);
    file_.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (padded != size)
        file_.put(0);
    if (!file_)
        return false;
    // Uses written_ before it grows, which is where this chunk's tag begins; the first frame gets
    // 224 - 220 = 4.
    index_.push_back({std::uint32_t(written_ - moviStart_), size});
    written_ += 8 + padded;
    largest_ = std::max(largest_, size);
    return true;
}

void TAviWriter::PatchHeader()
{
    Bytes idx;
    idx.Tag("idx1");
    idx.U32(std::uint32_t(16 * index_.size()));
    for (const IndexEntry& e : index_) {
        idx.Tag(compression_ == TAviCompression::MotionJpeg ? "00dc" : "00db");
        idx.U32(kKeyFrame);
        idx.U32(e.offset);
        idx.U32(e.size);
    }
    // Kept before the index is added, since "idx1" lies behind the movi list and does not count
    // towards its size.
    const std::uint64_t moviEnd = written_;
    file_.write(reinterpret_cast<const char*>(idx.data.data()), std::streamsize(idx.data.size()));
    written_ += idx.data.size();
    const auto patch = [this](std::uint64_t at, std::uint32_t value) {
        Bytes b;
        b.U32(value);
        file_.seekp(std::streamoff(at));
        file_.write(reinterpret_cast<const char*>(b.data.data()), 4);
    };
    // The index must be written before this, as patching moves the write position away from the
    // end. One raw 640 x 480 frame makes a file of 1229056 bytes, a RIFF size of 1229048 and a
    // movi size of 1228812.
    patch(kRiffSize, std::uint32_t(written_ - 8));
    patch(kTotalFrames, std::uint32_t(index_.size()));
    patch(kAvihBuffer, largest_);
    patch(kStreamLength, std::uint32_t(index_.size()));
    patch(kStreamBuffer, largest_);
    patch(moviStart_ - kMoviSizeFromStart, std::uint32_t(moviEnd - moviStart_));
}

void TAviWriter::Close()
{
    if (!file_.is_open())
        return;
    // Without a successful Begin there are no header fields to patch. index_ is kept, so Frames
    // still answers until the next Open.
    if (begun_)
        PatchHeader();
    file_.close();
    begun_ = false;
}

} // namespace kastro
