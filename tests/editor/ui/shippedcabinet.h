#pragma once
// The shipped "Donji 600" as the editor's tests open it: read from the library,
// held by the holder and recalculated.

#include "model/element.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "projectfiles/elementfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kastro {

inline std::unique_ptr<TElement> OpenShippedCabinet(TElementHolder& holder)
{
    CurrentHolder = &holder;
    std::unique_ptr<TElement> element =
        LoadElementFile(std::string(KASTRO_DATA_DIR) + "/ELMsav/Donji/Donji 600.E3D", "", 0);
    EXPECT_TRUE(element);
    if (!element)
        return element;
    element->ParentHolder = &holder;
    element->RecalcFromTop();
    RecalcList.WaitFor();
    return element;
}

} // namespace kastro
