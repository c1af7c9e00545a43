#pragma once
// How the outlines of boards are drawn, and the program-wide default settings.

#include "foundation/xyzobject.h"

namespace kastro {

class TOutlineInfo : public TOnChangePersistent {
public:
    // Not used, colour (0, 0, 0, 0), inner lines and main surface lines shown.
    TOutlineInfo();
    TOutlineInfo(const Vec4f& acolor, bool aShowUnutarnje, bool ashowMainSurfaceLines, bool ashowAllSurfaceLines);
    const char* ClassName() const override { return "TOutlineInfo"; }

    // Sets everything without a change event.
    void Initialize(const Vec4f& acolor, bool aShowUnutarnje, bool ashowMainSurfaceLines, bool ashowAllSurfaceLines);
    // From another outline: the colour and all five flags, without a change event.
    void Assign(const TFileWorker& source) override;

    bool UseThis() const { return FuseThis; }
    void SetUseThis(bool value) { FuseThis = value; }
    // Changing the colour raises this object's OnChange.
    TCOColor& Color() { return Fcolor; }
    const TCOColor& Color() const { return Fcolor; }
    bool ShowMainSurfaceLines() const { return FshowMainSurfaceLines; }
    bool ShowAllSurfaceLines() const { return FshowAllSurfaceLines; }
    bool ShowPovrsinske() const { return FShowPovrsinske; }
    bool ShowUnutarnje() const { return FShowUnutarnje; }
    // A different value raises OnChange.
    void SetShowMainSurfaceLines(bool value) { SetFlag(FshowMainSurfaceLines, value); }
    void SetShowAllSurfaceLines(bool value) { SetFlag(FshowAllSurfaceLines, value); }
    void SetShowPovrsinske(bool value) { SetFlag(FShowPovrsinske, value); }
    void SetShowUnutarnje(bool value) { SetFlag(FShowUnutarnje, value); }

private:
    void SetFlag(bool& flag, bool value);

    // A colour that tells its outline when it changes, with no OnChange handler to make.
    class TWatchedColor final : public TCOColor {
    public:
        explicit TWatchedColor(TOutlineInfo* owner) : fOwner(owner) {}

    protected:
        void ChangeRaised() override;

    private:
        TOutlineInfo* fOwner;
    };

    bool FuseThis = false;
    // Held in place: readers make an outline object for every curve system they read.
    TWatchedColor Fcolor{this};
    bool FshowMainSurfaceLines = true;
    bool FshowAllSurfaceLines = false;
    bool FShowPovrsinske = false;
    bool FShowUnutarnje = true;
};

// The program-wide outline settings: made on first use with the colour's alpha 0.8,
// freed at program end.
TOutlineInfo& DefaultOutlineInfo();

} // namespace kastro
