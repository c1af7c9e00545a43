/*
 * Loads a regular file into one buffer sized from fstat through POSIX calls, and turns a failed
 * open, check or read into a ProjectFileError.
 */
#include "projectfiles/filebytes.h"

#include "projectfiles/projectfileerror.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kastro {

TFileBytes ReadWholeFile(const std::string& fileName)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw ProjectFileError(std::string("cannot open the file (") + std::strerror(errno) + ")");
    // Closes fd on every way out, the throws below included.
    const std::unique_ptr<const int, void (*)(const int*)> closer(&fd, [](const int* f) { ::close(*f); });
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        throw ProjectFileError("cannot open the file (not a regular file)");
    TFileBytes read;
    read.size = static_cast<std::size_t>(status.st_size);
    read.bytes = std::make_unique_for_overwrite<char[]>(read.size);
    // read may deliver less than asked, so done advances by what came: 10 bytes arriving as 6 and
    // 4 take it from 0 to 6 to 10.
    for (std::size_t done = 0; done < read.size;) {
        const ssize_t got = ::read(fd, read.bytes.get() + done, read.size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw ProjectFileError(std::string("cannot read the file (") +
                                   (got < 0 ? std::strerror(errno) : "it ended early") + ")");
        done += static_cast<std::size_t>(got);
    }
    return read;
}

} // namespace kastro
