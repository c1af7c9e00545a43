#include "cnc/nclog.h"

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

} // namespace kastro
