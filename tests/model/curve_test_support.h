#pragma once
// Boards with curves for the curve tests.

#include "model/daska.h"
#include "model/rubnetocke.h"
#include "model/tockesystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace kastro::test {

// A free board (height, width, thickness in millimetres) whose outline holds its
// default rectangle.
struct BoardWithOutline {
    BoardWithOutline(double height = 720, double width = 560, double thickness = 18)
        : board(Tdaska::CreateDaska(nullptr, 0, 0, 0, height, width, thickness))
    {
    }
    TrubneTocke& Outline() { return *board->TockeIRupe().GetRubne(); }
    std::unique_ptr<Tdaska> board;
};

// A curve of the given org points (metres) on the board, built in RTCurve.
inline TrubneTocke& FreeCurve(Tdaska& board, std::initializer_list<Vec3f> points, bool open = false)
{
    auto curve = std::make_unique<TrubneTocke>(&board, &board.TockeIRupe());
    TrubneTocke& c = *curve;
    board.TockeIRupe().AddCurve(std::move(curve));
    for (const Vec3f& p : points)
        c.AddNewTocka(-1, p);
    c.SetOtvorenaDirect(open);
    c.SetMode(RTCurve);
    return c;
}

inline bool SameVectors(const TAffineVectorList& a, const TAffineVectorList& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z)
            return false;
    return true;
}

inline void ExpectVec(Vec3f a, Vec3f b, float tol = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

} // namespace kastro::test
