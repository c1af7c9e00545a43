/*
 * Lists, copies and measures folder trees. CopyTree works through the flat list from ListTree and
 * depends on its order: a folder comes before its content, so each sub-folder exists before files
 * go into it. Errors are collected in error codes and become a false result or, for the target
 * folder, a TInstallFatal.
 */
#include "install/treecopy.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace kastro::install {

namespace {

void ListInto(const fs::path& folder, std::vector<std::string>& out)
{
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    // The entries are gathered before any recursion, so the folder is closed again by then and a
    // deep tree does not hold one open handle per level.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end());
    for (const auto& entry : entries) {
        // symlink_status: a link to a folder is an entry, never a way into another tree.
        if (entry.symlink_status(ec).type() == fs::file_type::directory) {
            out.push_back(entry.path().string() + "/");
            ListInto(entry.path(), out);
        } else {
            out.push_back(entry.path().string());
        }
    }
}

} // namespace

std::vector<std::string> ListTree(const std::string& folder)
{
    std::vector<std::string> out{folder};
    ListInto(folder, out);
    return out;
}

bool CopyTree(const std::string& source, const std::string& target, TCopyMode mode, TInstallView& view,
              const std::vector<std::string>& leaveOut)
{
    std::error_code ec;
    fs::create_directories(target, ec);
    if (!fs::is_directory(target, ec))
        throw TInstallFatal("**** Ne mogu kreirati " + target + " folder");
    const std::vector<std::string> entries = ListTree(source);
    const long total = static_cast<long>(entries.size());
    // Entry 0 is the source folder itself, already made as target. It still counts in the total:
    // four entries report 1, 2 and 3 of 4.
    for (long i = 1; i < total; ++i) {
        view.Progress(i, total);
        const std::string& entry = entries[static_cast<std::size_t>(i)];
        // Relies on source ending with "/": "/a/b/c.txt" under "/a/b/" gives "c.txt". A folder
        // keeps its trailing slash, so leaveOut must name it that way.
        std::string relative = entry.substr(source.size());
        if (std::find(leaveOut.begin(), leaveOut.end(), relative) != leaveOut.end())
            continue;
        const std::string to = target + relative;
        if (entry.back() == '/') {
            if (!fs::is_directory(to, ec) && !fs::create_directories(to, ec)) {
                view.Message("ne mogu kreirati " + target + relative);
                return false;
            }
            continue;
        }
        view.FileLines("From: " + entry, "To: " + to);
        const fs::file_status status = fs::symlink_status(entry, ec);
        if (fs::is_symlink(status)) {
            // A link cannot be created over an existing name. Links are replaced in both modes.
            fs::remove(to, ec);
            fs::copy_symlink(entry, to, ec);
            if (ec)
                return false;
            continue;
        }
        const auto sourceTime = fs::last_write_time(entry, ec);
        if (ec)
            return false;
        const bool exists = fs::exists(fs::symlink_status(to, ec));
        if (exists && mode == TCopyMode::KeepNewer) {
            const auto targetTime = fs::last_write_time(to, ec);
            // Only a strictly newer target is kept; equal times are copied again. If the target's
            // time cannot be read, the file is copied too.
            if (!ec && sourceTime < targetTime)
                continue;
        }
        if (exists)
            fs::remove(to, ec); // a link in the target's place is replaced, not written through
        if (!fs::copy_file(entry, to, fs::copy_options::overwrite_existing, ec))
            return false;
        // The copy takes the source's time, so a later KeepNewer run compares file ages, not
        // installation times.
        fs::last_write_time(to, sourceTime, ec);
        if (ec)
            return false;
    }
    view.Progress(100, 100);
    return true;
}

unsigned long long TreeBytes(const std::string& folder)
{
    unsigned long long bytes = 0;
    std::error_code ec;
    // The iterator does not enter linked folders by default. The is_symlink test is for links to
    // files, which is_regular_file would follow.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && !it->is_symlink(ec))
            bytes += it->file_size(ec);
    return bytes;
}

long WholeMegabytes(unsigned long long bytes)
{
    return std::lround(static_cast<double>(bytes) / 1024.0 / 1024.0);
}

std::string BackupStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 give "2000.1". Nothing is padded,
    // so names do not sort by time.
    return std::to_string(t.tm_year + 1900) + "." + std::to_string(t.tm_mon + 1) + "." + std::to_string(t.tm_mday) +
           "." + std::to_string(t.tm_hour) + "." + std::to_string(t.tm_min) + "." + std::to_string(t.tm_sec);
}

// Reads the Linux link to the running program, so the result depends neither on the working folder
// nor on argv[0].
std::string OwnFolder()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return exe.parent_path().string() + "/";
}

} // namespace kastro::install
