/*
 * Holds the one window factory in a function-local static built on first use, so setting it does
 * not depend on static initialisation order.
 */
#include "costing/calcprogress.h"

namespace kastro {

namespace {

TCalcProgressWindowFactory& Factory()
{
    static TCalcProgressWindowFactory factory;
    return factory;
}

} // namespace

void SetCalcProgressWindowFactory(TCalcProgressWindowFactory factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<ICalcProgressWindow> OpenCalcProgressWindow(const std::string& title, int max)
{
    return Factory() ? Factory()(title, max) : nullptr;
}

} // namespace kastro
