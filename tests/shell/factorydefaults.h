#pragma once

#include "foundation/defaultdata.h"

namespace kastro::testing {

// The program's defaults as shipped, the baseline the defaults-file tests compare with.
inline Tdefaultdata FactoryDefaults()
{
    Tdefaultdata data;
    SetFactoryDefaults(data);
    return data;
}

}  // namespace kastro::testing
