#include "shell/quickelement.h"

#include "foundation/nametables.h"

namespace kastro {

namespace {
IQuickElementBuilder* RegisteredBuilder = nullptr;
} // namespace

IQuickElementBuilder* QuickElementBuilder()
{
    return RegisteredBuilder;
}

void SetQuickElementBuilder(IQuickElementBuilder* builder)
{
    RegisteredBuilder = builder;
}

std::string CarcassKindName(int carcassType)
{
    static constexpr PartNameKey kNames[] = {VNPODNI, VNPODNIKUT, VNVISECI, VNVISECIKUTNI};
    if (carcassType < 2 || carcassType > 5)
        return {};
    return DefaultPartNames[kNames[carcassType - 2]];
}

} // namespace kastro
