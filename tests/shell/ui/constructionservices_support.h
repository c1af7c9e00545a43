#pragma once
// The shell's entries for the construction, registered while a test lives and
// emptied afterwards, so that other tests of the program see none.

#include "construction/adderservices.h"
#include "construction/openingservices.h"
#include "construction/ui/drawerpreview.h"
#include "shell/ui/constructionservices.h"

namespace kastro::uitest {

struct ConstructionServices {
    ConstructionServices() { RegisterConstructionServices(); }
    ~ConstructionServices()
    {
        OpeningServices() = {};
        AdderServices() = {};
        DrawerPreviewFactory() = nullptr;
    }
    ConstructionServices(const ConstructionServices&) = delete;
    ConstructionServices& operator=(const ConstructionServices&) = delete;
};

} // namespace kastro::uitest
