/*
 * Implements the byte stream twice: over a growable vector with its own position, and over a C
 * file handle whose position the C library keeps. In both, reads and writes start at the current
 * position and advance it, so callers seek back before reading what they wrote.
 */
#include "foundation/streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kastro {

std::size_t MemoryStream::Read(void* buffer, std::size_t count)
{
    // A seek may leave the position past the end; such a read returns 0 instead of letting the
    // subtraction wrap.
    const std::size_t n = pos_ < bytes_.size() ? std::min(count, bytes_.size() - pos_) : 0;
    if (n > 0)
        std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    return n;
}

void MemoryStream::Write(const void* buffer, std::size_t count)
{
    if (count == 0)
        return;
    // Writing past the end fills the gap with zeros: 4 bytes at position 10 of a 6-byte stream
    // give 14 bytes, with 6 to 9 zero.
    if (pos_ + count > bytes_.size())
        bytes_.resize(pos_ + count);
    std::memcpy(bytes_.data() + pos_, buffer, count);
    pos_ += count;
}

void MemoryStream::Seek(std::int64_t position)
{
    pos_ = static_cast<std::size_t>(std::max<std::int64_t>(position, 0));
}

void MemoryStream::Clear()
{
    bytes_.clear();
    pos_ = 0;
}

FileStream::FileStream(const std::string& path, Mode mode) : path_(path)
{
    file_ = std::fopen(path.c_str(), mode == Mode::Read ? "rb" : "wb");
    if (!file_) {
        const char* verb = mode == Mode::Read ? "Cannot open file" : "Cannot create file";
        throw FileOpenError(std::string(verb) + " \"" + path + "\": " + std::strerror(errno));
    }
}

FileStream::~FileStream()
{
    if (file_)
        std::fclose(file_);
}

void FileStream::Close()
{
    // The member is cleared first, so the destructor does not close the handle again, even when
    // this throws.
    std::FILE* file = file_;
    file_ = nullptr;
    if (file && std::fclose(file) != 0)
        throw std::runtime_error("Cannot write to file \"" + path_ + "\": " + std::strerror(errno));
}

std::size_t FileStream::Read(void* buffer, std::size_t count)
{
    return std::fread(buffer, 1, count, file_);
}

void FileStream::Write(const void* buffer, std::size_t count)
{
    if (std::fwrite(buffer, 1, count, file_) != count)
        throw std::runtime_error("Cannot write to file \"" + path_ + "\": " + std::strerror(errno));
}

std::int64_t FileStream::Position() const
{
    return ftello(file_);
}

void FileStream::Seek(std::int64_t position)
{
    fseeko(file_, position, SEEK_SET);
}

std::int64_t FileStream::Size() const
{
    const off_t here = ftello(file_);
    fseeko(file_, 0, SEEK_END);
    const off_t end = ftello(file_);
    fseeko(file_, here, SEEK_SET);
    return end;
}

} // namespace kastro
