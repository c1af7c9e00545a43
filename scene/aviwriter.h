#pragma once
// An AVI file of one video stream, written by ourselves: the RIFF "AVI " form with
// its "hdrl" header list, the frames in "movi" and the "idx1" index. Frames are
// 32-bit bottom-up pictures (BGRA rows), stored as they are or as Motion JPEG. The
// file is opened first, and the header is written once the compression is known, so
// a file given up before its first frame stays empty.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace kastro {

enum class TAviCompression { None, MotionJpeg };

class TAviWriter {
public:
    // A classic AVI holds at most this many bytes (its RIFF sizes are 32-bit, read as signed).
    static constexpr std::uint64_t kAviSizeLimit = 0x7FFFFFFF;

    TAviWriter() = default;
    ~TAviWriter() { Close(); }
    TAviWriter(const TAviWriter&) = delete;
    TAviWriter& operator=(const TAviWriter&) = delete;

    // Creates (or empties) the file; false when it cannot be opened.
    bool Open(const std::string& fileName);
    // Writes the headers for frames of width x height at fps; once, after Open.
    bool Begin(int width, int height, int fps, TAviCompression compression, int jpegQuality = 90);
    // Appends one frame of width x height 32-bit pixels, bottom row first. False, with
    // nothing written, when it is refused or would take the file past SizeLimit.
    bool WriteFrame(const std::uint8_t* bgra);
    // Writes the index and the final sizes and closes the file.
    void Close();
    bool IsOpen() const { return file_.is_open(); }
    int Frames() const { return int(index_.size()); }

    std::uint64_t SizeLimit = kAviSizeLimit;

private:
    struct IndexEntry {
        std::uint32_t offset, size;
    };
    void PatchHeader();

    std::ofstream file_;
    bool begun_ = false;
    int width_ = 0, height_ = 0, fps_ = 0;
    TAviCompression compression_ = TAviCompression::None;
    int quality_ = 90;
    std::vector<IndexEntry> index_;
    std::uint32_t largest_ = 0;
    std::uint64_t moviStart_ = 0; // where the "movi" list's type code lies
    std::uint64_t written_ = 0;   // bytes in the file so far
};

} // namespace kastro
