#pragma once
// The program's log file: "<executable name>.log" beside the program, one line per
// message with its level, and a summary of the counts per level when the session ends.

#include <array>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace kastro {

enum class LogLevel { Debug, Info, Notice, Warning, Error, Fatal };

class LogSession {
public:
    // The program-wide session. Until Open() is called lines are only counted.
    static LogSession& Instance();

    // Starts writing to the given file (replaced). Closing writes the summary.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const;
    const std::string& Path() const { return path_; }

    void Write(LogLevel level, std::string_view text);
    int Count(LogLevel level) const;

    ~LogSession();

private:
    LogSession() = default;
    void WriteSummaryLocked();

    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::string path_;
    std::array<int, 6> counts_{};
};

// The log file's name for an executable path: the path with ".log" for its extension.
std::string LogFileNameFor(const std::string& executablePath);

inline void LogDebug(std::string_view t) { LogSession::Instance().Write(LogLevel::Debug, t); }
inline void LogInfo(std::string_view t) { LogSession::Instance().Write(LogLevel::Info, t); }
inline void LogNotice(std::string_view t) { LogSession::Instance().Write(LogLevel::Notice, t); }
inline void LogWarning(std::string_view t) { LogSession::Instance().Write(LogLevel::Warning, t); }
inline void LogError(std::string_view t) { LogSession::Instance().Write(LogLevel::Error, t); }
inline void LogFatal(std::string_view t) { LogSession::Instance().Write(LogLevel::Fatal, t); }

} // namespace kastro
