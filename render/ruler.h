#pragma once
// The measuring overlay of a viewport panel: a horizontal band along the top edge
// and a vertical band along the left edge, graduated in world units with labels
// in millimetres, an optional grid and a marker at the mouse position. It draws
// in the panel's ruler projection: x from -a to a, y from -1 to 1.

#include "foundation/vectormath.h"
#include "render/texturefont.h"

#include <functional>
#include <memory>
#include <string>

namespace kastro {

enum TmouseMarkType { mmNone, mmRuler, mmCross };
enum TRulerType { RVertical, Rhorizontal };

class TRuler;

class TrulerBar {
public:
    TrulerBar(TRuler& owner, TRulerType type) : Owner(owner), RulerType(type) {}
    bool Visible() const { return Fvisible; }
    void SetVisible(bool v);
    float Height() const { return FHeight; }
    void SetHeight(float v);
    void DrawRuler(float aspect);

    // Scale of the last draw (see Scale()); public for the owner and for checks.
    float Ratio = 0, Fmin = 0, Fmax = 0, Fstep = 0, strechfaktor = 0, Mousepos = 0, StepMark = 0, Foffset = 0;
    int Fcount = 0;
    bool AOffset = false;

private:
    friend class TRuler;
    void Scale();
    // Visits every tick index with its position along the bar.
    void ForEachTick(const std::function<void(int index, float position)>& visit) const;

    TRuler& Owner;
    bool Fvisible = true;
    float FHeight = 0.1f;
    TRulerType RulerType;
};

class TRuler {
public:
    // The aspect source gives the owner's width / height in pixels.
    explicit TRuler(std::function<float()> aspect);

    void SetOffsetRuler() { FvertR.AOffset = FhorR.AOffset = true; }
    TrulerBar& VerticalR() { return FvertR; }
    TrulerBar& HoriznotalR() { return FhorR; }

    void SetFontBitmap(const std::string& v);
    const std::string& FontBitmap() const { return FntBmp; }
    // Labels are switched on only with an existing font picture; off always works.
    void SetFontEnabled(bool v);
    bool FontEnabled() const { return FntEnabled; }
    void SetRulerHeight(float v);
    float RulerHeight() const { return FRHeight; }
    void SetGridEvery(int v) { Fgridevery = v > 0 ? v : 1; }
    int GridEvery() const { return Fgridevery; }
    float StepMM() const { return FstepMM; }
    void SetStepMM(float v) { FstepMM = v; }

    void Draw(const Vec4f& mouse);

    bool RulerEnabled = false;
    bool Changed = false;
    TmouseMarkType MouseMark = mmNone;
    bool GridEnabled = false;
    float FontWidth = 0;
    Vec4f FMin{}, Fmax{}; // world coordinates of the panel's first and last pixel corner
    const Vec4f& MouseCord() const { return FMouseCord; }
    TTextureFont& Font() { return Fnt; }

private:
    friend class TrulerBar;
    TTextureFont Fnt{""};
    std::function<float()> aspect_;
    TrulerBar FvertR{*this, RVertical};
    TrulerBar FhorR{*this, Rhorizontal};
    std::string FntBmp;
    bool FntEnabled = false;
    Vec4f FMouseCord{};
    float FRHeight = 0;
    int Fgridevery = 5;
    float FstepMM = 0;
};

} // namespace kastro
