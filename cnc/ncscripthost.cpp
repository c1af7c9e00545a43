/*
 * Keeps the registered factory in a function-local static, so it is constructed on first use
 * whatever the start-up order.
 */
#include "cnc/ncscripthost.h"

namespace kastro {
namespace {

TNcScriptHostFactory& Factory()
{
    static TNcScriptHostFactory factory;
    return factory;
}

} // namespace

void SetNcScriptHostFactory(TNcScriptHostFactory factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<INcScriptHost> CreateNcScriptHost()
{
    return Factory() ? Factory()() : nullptr;
}

} // namespace kastro
