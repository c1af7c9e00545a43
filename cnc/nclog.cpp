/*
 * Keeps the program-wide log behind a file-local owning pointer. Board errors go through NcLog,
 * which drops text while no log exists.
 */
#include "cnc/nclog.h"

#include "model/daska.h"

#include <memory>
#include <stdexcept>

namespace kastro {

namespace {

std::unique_ptr<TMemoryLogSession> NcLogInstance;

} // namespace

void TMemoryLogSession::LogFmt(const std::string& format, const std::vector<FormatArg>& args)
{
    try {
        Log(FormatText(format, args));
    } catch (const std::runtime_error&) {
        Log(format);
    }
}

TMemoryLogSession* NcLogSession()
{
    return NcLogInstance.get();
}

void CreateNcLogSession()
{
    // A second call replaces the log and its lines, so pointers obtained earlier from NcLogSession
    // become invalid.
    NcLogInstance = std::make_unique<TMemoryLogSession>();
}

void FreeNcLogSession()
{
    NcLogInstance.reset();
}

void NcLog(const std::string& text)
{
    if (NcLogInstance)
        NcLogInstance->Log(text);
}

void LogBoardErrors(const Tdaska& board, const std::vector<std::string>& errors)
{
    for (const std::string& error : errors)
        NcLog(board.getNamePath("/", 0) + ": " + error);
}

} // namespace kastro
