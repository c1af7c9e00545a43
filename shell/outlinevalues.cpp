/*
 * Copies the outline settings into a plain record and back, so a file reader can change the fields
 * freely and hand them over together.
 */
#include "shell/outlinevalues.h"

namespace kastro {

OutlineFileValues OutlineValuesOf(const TOutlineInfo& outline)
{
    const Vec4f& c = outline.Color().Color();
    // The initialiser goes by position, so its order must follow the fields of OutlineFileValues;
    // two swapped flags would still compile.
    return {outline.UseThis(),
            {c.x, c.y, c.z, c.w},
            outline.ShowUnutarnje(),
            outline.ShowPovrsinske(),
            outline.ShowMainSurfaceLines(),
            outline.ShowAllSurfaceLines()};
}

void ApplyOutlineValues(const OutlineFileValues& values, TOutlineInfo& outline)
{
    outline.SetUseThis(values.UseThis);
    for (int i = 0; i < 4; ++i)
        outline.Color().SetComponent(i, values.Color[i]);
    outline.SetShowUnutarnje(values.ShowUnutarnje);
    outline.SetShowPovrsinske(values.ShowPovrsinske);
    outline.SetShowMainSurfaceLines(values.ShowMainSurfaceLines);
    outline.SetShowAllSurfaceLines(values.ShowAllSurfaceLines);
}

} // namespace kastro
