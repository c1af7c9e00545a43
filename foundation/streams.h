#pragma once
// Byte streams with a position: the ground that the property stream, files and
// embedded hexadecimal records are read from and written to.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace kastro {

class Stream {
public:
    virtual ~Stream() = default;
    // Reads up to count bytes and returns how many were read (fewer only at the end).
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    virtual void Write(const void* buffer, std::size_t count) = 0;
    virtual std::int64_t Position() const = 0;
    virtual void Seek(std::int64_t position) = 0;
    virtual std::int64_t Size() const = 0;
};

// A growable stream in memory.
class MemoryStream final : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    std::int64_t Position() const override { return static_cast<std::int64_t>(pos_); }
    void Seek(std::int64_t position) override;
    std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    void Clear();

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// A file that cannot be opened or created.
class FileOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file on disk, opened for reading or created (replacing an existing file) for writing.
class FileStream final : public Stream {
public:
    enum class Mode { Read, Create };
    // Throws FileOpenError with the path and the system's reason.
    FileStream(const std::string& path, Mode mode);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    std::size_t Read(void* buffer, std::size_t count) override;
    // Throws std::runtime_error when the disk refuses the bytes.
    void Write(const void* buffer, std::size_t count) override;
    std::int64_t Position() const override;
    void Seek(std::int64_t position) override;
    std::int64_t Size() const override;
    // Writes out what the system still buffers and closes the file; throws
    // std::runtime_error when the disk refuses it. The destructor closes quietly.
    void Close();

private:
    std::FILE* file_ = nullptr;
    std::string path_;
};

} // namespace kastro
