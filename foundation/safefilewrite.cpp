/*
 * Writes the bytes to a uniquely named sibling of the target, syncs and closes it, then renames it
 * over the target. The rename swaps the name in one step, so a reader opens either the old content
 * or the new. Failures end in Fail, which logs the reason and returns false.
 */
#include "foundation/safefilewrite.h"

#include "foundation/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kastro {

namespace {

bool Fail(const std::string& path, const char* what, int code, std::string* error)
{
    std::string reason = "Cannot write " + path + ": " + what + " (" + std::strerror(code) + ")";
    LogError(reason);
    if (error)
        *error = std::move(reason);
    return false;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A result of 0 sets no errno, so one is supplied for the message.
            if (n == 0)
                errno = EIO;
            return false;
        }
        // A write may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string* error)
{
    std::string temp = path + ".XXXXXX";
    // Replaces the X's in place, so temp holds the real name from here on.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return Fail(path, "no temporary file beside it", errno, error);
    // A replaced file keeps the permissions of the one it replaces.
    struct stat old {};
    // The mask drops the file type bits. mkstemp creates the file for its owner alone, so a new
    // target needs 0644 set explicitly.
    if (::stat(path.c_str(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    else
        ::fchmod(fd, 0644);
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Taken before close, which can overwrite errno.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temp.c_str());
        return Fail(path, "writing failed", written ? errno : writeError, error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Kept because unlink can change errno.
        const int code = errno;
        ::unlink(temp.c_str());
        return Fail(path, "replacing failed", code, error);
    }
    // The rename itself reaches the disk with the folder's entry.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent, so "." is opened. The target is already replaced here,
    // so a failed folder sync does not change the result.
    if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace kastro
