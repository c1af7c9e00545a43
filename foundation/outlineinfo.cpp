/*
 * Holds the outline drawing settings and turns changes to them into the outline's own change
 * event. The colour member reports straight to its owner, and the flag setters share one helper
 * that raises the event only for a different value. Initialize and Assign write the flags past
 * that helper.
 */
#include "foundation/outlineinfo.h"

#include "foundation/baseinterfaces.h"

namespace kastro {

IPlacementDirrection* CurrentPlacementDirection = nullptr;

TOutlineInfo::TOutlineInfo() = default;

void TOutlineInfo::TWatchedColor::ChangeRaised()
{
    TCOColor::ChangeRaised();
    fOwner->Change();
}

TOutlineInfo::TOutlineInfo(const Vec4f& acolor, bool aShowUnutarnje, bool ashowMainSurfaceLines,
                           bool ashowAllSurfaceLines)
    : TOutlineInfo()
{
    Initialize(acolor, aShowUnutarnje, ashowMainSurfaceLines, ashowAllSurfaceLines);
}

void TOutlineInfo::Initialize(const Vec4f& acolor, bool aShowUnutarnje, bool ashowMainSurfaceLines,
                              bool ashowAllSurfaceLines)
{
    Fcolor.Initialize(acolor);
    FShowUnutarnje = aShowUnutarnje;
    FshowMainSurfaceLines = ashowMainSurfaceLines;
    FshowAllSurfaceLines = ashowAllSurfaceLines;
    // No parameter covers this flag, so it is reset here; FuseThis keeps its value.
    FShowPovrsinske = false;
}

void TOutlineInfo::Assign(const TFileWorker& source)
{
    const auto* s = dynamic_cast<const TOutlineInfo*>(&source);
    if (!s) {
        TOnChangePersistent::Assign(source);
        return;
    }
    Fcolor.SetDirectColor(s->Fcolor.Color());
    FuseThis = s->FuseThis;
    FshowMainSurfaceLines = s->FshowMainSurfaceLines;
    FshowAllSurfaceLines = s->FshowAllSurfaceLines;
    FShowPovrsinske = s->FShowPovrsinske;
    FShowUnutarnje = s->FShowUnutarnje;
}

void TOutlineInfo::SetFlag(bool& flag, bool value)
{
    if (flag == value)
        return;
    // Stored before the event, so that handlers read the new value.
    flag = value;
    Change();
}

TOutlineInfo& DefaultOutlineInfo()
{
    // The const covers the pointer alone: callers all share one changeable object.
    static const std::unique_ptr<TOutlineInfo> outline = [] {
        auto o = std::make_unique<TOutlineInfo>();
        o->Color().SetDirectColor({0, 0, 0, 0.8f});
        return o;
    }();
    return *outline;
}

} // namespace kastro
