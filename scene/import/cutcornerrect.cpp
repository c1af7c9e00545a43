/*
 * Computes the outline of a rectangle with cut corners and draws it in immediate mode; the drawing
 * takes its corners from the same function that callers can use.
 */
#include "scene/import/cutcornerrect.h"

#include <GL/gl.h>

#include <cmath>

namespace kastro {

std::array<Vec3f, 8> CutCornerRectPoints(const Vec3f& centre, float h, float w, float angle, float k)
{
    const float x = w / 2, y = h / 2;
    // Clockwise from the lower left: w 200, h 100 and k 10 start at (-100, -40), then (-100, 40).
    std::array<Vec3f, 8> points{{{-x, -y + k, 0}, {-x, y - k, 0}, {-x + k, y, 0}, {x - k, y, 0},
                                 {x, y - k, 0}, {x, -y + k, 0}, {x - k, -y, 0}, {-x + k, -y, 0}}};
    const float c = std::cos(DegToRad(angle)), s = std::sin(DegToRad(angle));
    for (Vec3f& p : points) {
        if (angle != 0)
            p = {p.x * c + p.y * s, p.y * c - p.x * s, 0};
        p = p + centre;
    }
    return points;
}

void DrawCutCornerRect(const Vec3f& centre, bool fill, float h, float w, float angle, float k)
{
    const std::array<Vec3f, 8> points = CutCornerRectPoints(centre, h, w, angle, k);
    glBegin(GL_LINE_LOOP);
    for (const Vec3f& p : points)
        glVertex2f(p.x, p.y);
    glEnd();
    if (fill) {
        glBegin(GL_TRIANGLE_FAN);
        for (const Vec3f& p : points)
            glVertex2f(p.x, p.y);
        glEnd();
    }
}

} // namespace kastro
