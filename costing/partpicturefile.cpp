/*
 * Writes each picture to a numbered file in one temporary folder per process and reads it back on
 * demand. PartPictureFolder makes the folder the first time it is asked for, which the constructor
 * does as well; each object then owns one file and unlinks it in its destructor.
 */
#include "costing/partpicturefile.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace kastro {

namespace {

// Made with mkdtemp (mode 0700) and removed with everything left in it at exit.
class PrivateFolder {
public:
    PrivateFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/kastro-parts-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder for part pictures");
        // mkdtemp replaces the X letters in the buffer itself, so the name is only final after the
        // call.
        path = pattern;
    }
    ~PrivateFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

std::atomic<unsigned long> counter{0};

} // namespace

const std::string& PartPictureFolder()
{
    static const PrivateFolder folder;
    return folder.path;
}

TPartPictureFile::TPartPictureFile(const std::string& bytes)
{
    int fd = -1;
    while (fd < 0) {
        // A name already taken gives EEXIST and the next number is tried; other errors throw.
        path_ = PartPictureFolder() + "/" + std::to_string(++counter) + ".pic";
        fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            throw std::runtime_error("cannot create the part picture file " + path_);
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        // The destructor does not run when the constructor throws, so the descriptor and the
        // partial file are released here.
        if (n <= 0) {
            ::close(fd);
            ::unlink(path_.c_str());
            throw std::runtime_error("cannot write the part picture file " + path_);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
}

TPartPictureFile::~TPartPictureFile()
{
    ::unlink(path_.c_str());
}

std::string TPartPictureFile::Load() const
{
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace kastro
