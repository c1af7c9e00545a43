/*
 * Places, picks and draws three axis arrows that start at a common anchor. Picking and drawing
 * both take the arrow ends from AxisArrowTip, so what is caught matches what is seen.
 */
#include "scene/axisarrows.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace kastro {

Vec3f AxisArrowTip(const Vec3f& anchor, int code)
{
    Vec3f tip = anchor;
    (code == kAxisArrowX ? tip.x : code == kAxisArrowY ? tip.y : tip.z) += kAxisArrowLength;
    return tip;
}

namespace {

float DistanceToSegment(float px, float py, const Vec3f& a, const Vec3f& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    // The clamp keeps the nearest point between the ends; a segment seen end-on has no length and
    // is measured from its start.
    const float t = lengthSquared > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / lengthSquared, 0.0f, 1.0f) : 0;
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

} // namespace

int PickAxisArrow(const Vec3f& anchor, float x, float y, float pixels,
                  const std::function<Vec3f(const Vec3f&)>& toScreen)
{
    const Vec3f base = toScreen(anchor);
    int best = 0;
    float nearest = pixels;
    for (int code = kAxisArrowX; code <= kAxisArrowZ; ++code) {
        const float d = DistanceToSegment(x, y, base, toScreen(AxisArrowTip(anchor, code)));
        // A distance equal to the limit still counts, and on a tie the later code wins: exactly on
        // the anchor all three are 0 and Z is picked.
        if (d <= nearest)
            best = code, nearest = d;
    }
    return best;
}

void DrawAxisArrows(const Vec3f& anchor, int hoveredCode)
{
    // Saves the states changed below for glPopAttrib. Without the depth test the arrows also show
    // through objects in front of them.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    for (int code = kAxisArrowX; code <= kAxisArrowZ; ++code) {
        glLineWidth(code == hoveredCode ? 5 : 3);
        const float r = code == kAxisArrowX, g = code == kAxisArrowY, b = code == kAxisArrowZ;
        glColor3f(r, g, b);
        const Vec3f tip = AxisArrowTip(anchor, code);
        glBegin(GL_LINES);
        glVertex3f(anchor.x, anchor.y, anchor.z);
        glVertex3f(tip.x, tip.y, tip.z);
        glEnd();
    }
    glPopAttrib();
}

} // namespace kastro
