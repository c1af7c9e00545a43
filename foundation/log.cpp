/*
 * Writes time-stamped lines to one log file and counts them per level, with a mutex around file
 * and counts. Open starts a new file and new counts, Write adds to both, and Close or the
 * destructor ends the file with the summary.
 */
#include "foundation/log.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace kastro {
namespace {

// Indexed by LogLevel, so the order must match the enum.
constexpr std::array<const char*, 6> kLevelNames = {"Debug", "Info", "Notice", "Warning", "Error", "Fatal"};

std::string TimeStamp()
{
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

} // namespace

LogSession& LogSession::Instance()
{
    static LogSession session;
    return session;
}

LogSession::~LogSession() { Close(); }

bool LogSession::Open(const std::string& path)
{
    std::lock_guard lock(mutex_);
    if (file_) {
        // A session still open gets its summary before the counts are reset.
        WriteSummaryLocked();
        std::fclose(file_);
    }
    // Lines counted before Open do not enter the new file's summary.
    counts_.fill(0);
    path_ = path;
    // Binary mode leaves the written \r\n as it is; an existing file is emptied.
    file_ = std::fopen(path.c_str(), "wb");
    if (file_)
    {
        std::fprintf(file_, "%s Log started\r\n", TimeStamp().c_str());
        std::fflush(file_);
    }
    return file_ != nullptr;
}

void LogSession::Close()
{
    std::lock_guard lock(mutex_);
    if (!file_)
        return;
    WriteSummaryLocked();
    std::fclose(file_);
    file_ = nullptr;
}

bool LogSession::IsOpen() const
{
    std::lock_guard lock(mutex_);
    return file_ != nullptr;
}

void LogSession::Write(LogLevel level, std::string_view text)
{
    std::lock_guard lock(mutex_);
    ++counts_[static_cast<size_t>(level)];
    if (!file_)
        return;
    // The view need not end in a zero, so its length is passed along.
    std::fprintf(file_, "%s [%s] %.*s\r\n", TimeStamp().c_str(), kLevelNames[static_cast<size_t>(level)],
                 static_cast<int>(text.size()), text.data());
    // Flushed per line so that earlier messages survive a crash of the program.
    std::fflush(file_);
}

int LogSession::Count(LogLevel level) const
{
    std::lock_guard lock(mutex_);
    return counts_[static_cast<size_t>(level)];
}

// The caller holds mutex_ and has checked that file_ is open; locking here again would deadlock.
void LogSession::WriteSummaryLocked()
{
    std::fprintf(file_, "%s Log closed. Summary:", TimeStamp().c_str());
    for (size_t i = 0; i < counts_.size(); ++i)
        std::fprintf(file_, " %s %d%s", kLevelNames[i], counts_[i], i + 1 < counts_.size() ? "," : "\r\n");
}

std::string LogFileNameFor(const std::string& executablePath)
{
    return std::filesystem::path(executablePath).replace_extension(".log").string();
}

} // namespace kastro
