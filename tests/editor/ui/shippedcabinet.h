#pragma once
// A shipped cabinet (by default "Donji 600") as the editor's tests open it: read from
// the library, held by the holder and recalculated.

#include "model/element.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "projectfiles/elementfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kastro {

inline std::unique_ptr<TElement> OpenShippedCabinet(TElementHolder& holder,
                                                   const std::string& file = "Donji/Donji 600.E3D")
{
    CurrentHolder = &holder;
    std::unique_ptr<TElement> element =
        LoadElementFile(std::string(KASTRO_DATA_DIR) + "/ELMsav/" + file, "", 0);
    EXPECT_TRUE(element);
    if (!element)
        return element;
    element->ParentHolder = &holder;
    element->RecalcFromTop();
    RecalcList.WaitFor();
    return element;
}

} // namespace kastro
