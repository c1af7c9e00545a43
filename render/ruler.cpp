/*
 * Draws two graduated bars over the viewport, each in the same steps: fill the band, turn the
 * owner's corner and mouse coordinates into a scale, then visit the ticks for marks, grid and
 * labels. The scale must be computed before ticks are visited, and it needs the aspect stored
 * first. TRuler holds the settings and the mouse position that both bars read, and gets back the
 * step of the bar drawn last.
 */
#include "render/ruler.h"

#include "render/glcontext.h"

#include <cmath>
#include <filesystem>

namespace kastro {

namespace {
// Rounds to the nearest integer, ties to the even one.
int RoundEven(float v) { return int(std::nearbyint(v)); }
} // namespace

void TrulerBar::SetVisible(bool v)
{
    if (v != Fvisible) {
        Fvisible = v;
        Owner.Changed = true;
    }
}

void TrulerBar::SetHeight(float v)
{
    if (v != FHeight) {
        FHeight = v;
        Owner.Changed = true;
    }
}

void TrulerBar::Scale()
{
    const Vec4f& mouse = Owner.FMouseCord;
    int k = RulerType == Rhorizontal ? 0 : 1;
    const float r = RulerType == Rhorizontal ? 1 : Ratio;
    Mousepos = mouse[k];
    // Both corners agree on this axis when the view looks along it, so the bar measures z instead.
    if (std::fabs(Owner.Fmax[k] - Owner.FMin[k]) < 0.001f) {
        k = 2;
        Mousepos = mouse.z;
    }
    float span = std::fabs(Owner.Fmax[k] - Owner.FMin[k]);
    if (span == 0)
        span = 0.001f;
    // The factor r makes both bars choose the same step when pixels are square: with spans of 3 by
    // 2 and a Ratio of 1.5 both counts are 30, so StepMark is 0.1.
    Fcount = RoundEven(r * span * 10);
    strechfaktor = 2 / span;
    StepMark = Fcount <= 6 ? 0.001f : Fcount <= 20 ? 0.01f : Fcount <= 100 ? 0.1f : 1.0f;
    Owner.FstepMM = StepMark;
    // x covers 2 * Ratio and y covers 2, hence the extra Ratio for the horizontal bar. In the
    // example above Fstep comes to 0.1 on both bars.
    Fstep = (Ratio / r) * StepMark * strechfaktor;
    // The request is used up here, so Foffset keeps the value taken from this mouse position until
    // the next request.
    if (AOffset) {
        Foffset = Mousepos * strechfaktor;
        AOffset = false;
    }
    Mousepos = (Ratio / r) * Mousepos * strechfaktor;
    Fmin = strechfaktor * Owner.FMin[k] - Foffset;
    Fmax = strechfaktor * Owner.Fmax[k] - Foffset;
    // Coordinates may fall from the first pixel to the last. Negating a range of 2 to 0 gives -2
    // to 0, so ticks still count upwards, and the labels drop the sign.
    if (Fmin > Fmax) {
        Fmin = -Fmin;
        Fmax = -Fmax;
        Mousepos = -Mousepos;
    }
}

void TrulerBar::ForEachTick(const std::function<void(int, float)>& visit) const
{
    const bool horizontal = RulerType == Rhorizontal;
    // A horizontal bar with Fmin 0, Fmax 2, Ratio 1.5 and Fstep 0.1 gets ticks 0 to 30, placed
    // from -1.5 to 1.5.
    const int b = RoundEven(horizontal ? Fmin * Ratio / Fstep : Fmin / Fstep);
    const int c = RoundEven(horizontal ? Fmax * Ratio / Fstep : Fmax / Fstep);
    float offset = b * Fstep; // accumulated in single precision
    for (int e = b; e <= c; ++e, offset += Fstep)
        visit(e, horizontal ? (-Fmin - 1) * Ratio + offset : Fmin + 1 - offset);
}

void TrulerBar::DrawRuler(float aspect)
{
    Ratio = aspect;
    if (CurrentGL().ActiveTexture) {
        CurrentGL().ActiveTexture(GL_TEXTURE1);
        glDisable(GL_TEXTURE_2D);
        CurrentGL().ActiveTexture(GL_TEXTURE0);
    }
    glDisable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const float h = FHeight;
    const bool horizontal = RulerType == Rhorizontal;

    glBegin(GL_QUADS);
    if (horizontal) {
        glVertex2f(-Ratio + h, 1 - h); glVertex2f(-Ratio + h, 1); glVertex2f(Ratio, 1); glVertex2f(Ratio, 1 - h);
    } else {
        glVertex2f(-Ratio, 1 - h); glVertex2f(-Ratio + h, 1 - h); glVertex2f(-Ratio + h, -1); glVertex2f(-Ratio, -1);
    }
    glEnd();

    glColor4f(0.5f, 0, 0, 0.9f);
    Scale();
    glBegin(GL_LINES);
    ForEachTick([&](int e, float p) {
        // Every tenth mark spans half the band, the others a third.
        const float d = e % 10 == 0 ? 2 : 1.5f;
        if (horizontal) {
            glVertex2f(p, 1 - h); glVertex2f(p, 1 - h / d);
        } else {
            glVertex2f(-Ratio + h, p); glVertex2f(-Ratio + h / d, p);
        }
    });
    if (Owner.MouseMark != mmNone) {
        const bool cross = Owner.MouseMark == mmCross;
        if (horizontal) {
            const float x = (-Fmin - 1 - Foffset) * Ratio + Mousepos;
            glVertex2f(x, 1); glVertex2f(x, cross ? -1 : 1 - h);
        } else {
            const float y = Fmin + 1 - Mousepos - Foffset;
            glVertex2f(-Ratio, y); glVertex2f(cross ? Ratio : -Ratio + h, y);
        }
    }
    glEnd();

    if (Owner.GridEnabled) {
        glColor4f(0.8f, 0.8f, 0.8f, 0.3f);
        glBegin(GL_LINES);
        ForEachTick([&](int e, float p) {
            // SetGridEvery keeps this divisor at 1 or more.
            if (e % Owner.Fgridevery != 0)
                return;
            if (horizontal) {
                glVertex2f(p, 1 - h); glVertex2f(p, -1);
            } else {
                glVertex2f(-Ratio + h, p); glVertex2f(Ratio, p);
            }
        });
        glEnd();
    }

    if (Owner.FntEnabled) {
        if (CurrentGL().ActiveTexture)
            CurrentGL().ActiveTexture(GL_TEXTURE0);
        glEnable(GL_TEXTURE_2D);
        TTextureFont& font = Owner.Fnt;
        font.Ys = h * 0.6f;
        font.Xs = font.Ys / 2;
        glColor4f(0, 0, 0, 1);
        font.PrepareToDraw(false);
        ForEachTick([&](int e, float p) {
            if (e % 10 != 0)
                return;
            // Index 30 with a StepMark of 0.1 reads 3000.
            const std::string text = std::to_string(RoundEven(std::fabs(e * StepMark * 1000)));
            if (horizontal)
                font.Write1Plane(false, text, p, 1, 0);
            else
                font.Write1Plane(false, text, p, -Ratio, 1);
        });
    }
}

TRuler::TRuler(std::function<float()> aspect) : aspect_(std::move(aspect))
{
    Fnt.Offset = 48;
    Fnt.o1 = 32;
}

void TRuler::SetFontBitmap(const std::string& v)
{
    if (v.empty() || v == FntBmp)
        return;
    FntBmp = v;
    Fnt.BmpName = v;
    Fnt.Refresh();
}

void TRuler::SetFontEnabled(bool v)
{
    if (v == FntEnabled)
        return;
    // With the error code, a failed lookup counts as no picture instead of throwing.
    std::error_code ec;
    if (!v || (!FntBmp.empty() && std::filesystem::exists(FntBmp, ec)))
        FntEnabled = v;
}

void TRuler::SetRulerHeight(float v)
{
    if (v == FRHeight)
        return;
    FRHeight = v;
    FvertR.SetHeight(v);
    FhorR.SetHeight(v);
}

void TRuler::Draw(const Vec4f& mouse)
{
    if (!RulerEnabled)
        return;
    // Stored before the bars draw, since their scale reads it from here.
    FMouseCord = mouse;
    Fnt.Allign = TFontAlignment::Center;
    const float aspect = aspect_ ? aspect_() : 1;
    if (FhorR.Visible())
        FhorR.DrawRuler(aspect);
    if (FvertR.Visible())
        FvertR.DrawRuler(aspect);
}

} // namespace kastro
