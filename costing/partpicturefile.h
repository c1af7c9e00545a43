#pragma once
// A part's picture kept in a file of the process's own temporary folder while the part
// lives: the folder is private to this process (created on first use, removed at exit)
// and every name is created exclusively, so no other program can swap or delete it.

#include <string>

namespace kastro {

class TPartPictureFile {
public:
    // Writes the picture's bytes; throws std::runtime_error when no file can be made.
    explicit TPartPictureFile(const std::string& bytes);
    ~TPartPictureFile();
    TPartPictureFile(const TPartPictureFile&) = delete;
    TPartPictureFile& operator=(const TPartPictureFile&) = delete;

    const std::string& Path() const { return path_; }
    // The stored bytes; empty when the file has gone.
    std::string Load() const;

private:
    std::string path_;
};

// The folder that holds the part pictures of this process (made on first call).
const std::string& PartPictureFolder();

} // namespace kastro
