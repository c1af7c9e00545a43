/*
 * Finds the four limits of the free box inside an element, scanning the boards first and then the
 * child elements for each limit. Top is searched upwards from the bottom found and right starts
 * from the left found, so the order of the calls matters. The memory lets a part that set a limit
 * go on counting in a later call after it is no longer selected. It holds indices, so the parts
 * must keep their order between calls.
 */
#include "foundation/inneropening.h"

#include <algorithm>

namespace kastro {

namespace {
// Calls f(index, part) for the boards (or the child elements) that count for a limit:
// selected, or the limit's remembered part.
template <typename F>
void ForCounting(const std::vector<TOpeningPart>& parts, bool boards, int remembered, F&& f)
{
    for (int i = 0; i < static_cast<int>(parts.size()); ++i)
        if (parts[i].IsBoard == boards && (parts[i].Selected || i == remembered))
            f(i, parts[i]);
}
} // namespace

// Horizontal and front boards compete in a for the lowest upper edge, the other boards in b for
// the lowest YPos. Whenever a or a child element gives a limit below height, it wins over b, even
// if b is lower. With height 720, a horizontal board at 0 that is 18 thick and a side at 0, the
// result is 18, or 0 when flag is true.
float FindOpeningBottom(const std::vector<TOpeningPart>& parts, float height, bool flag, int& remembered)
{
    float a = height, b = height;
    int candidateA = -1, candidateB = -1;
    ForCounting(parts, true, remembered, [&](int i, const TOpeningPart& p) {
        float y = p.YPos;
        if (p.Smjer == kBoardHoriz || p.Smjer == kBoardVertFront) {
            if (!flag)
                y += p.Debljina;
            if (p.Smjer == kBoardVertFront)
                y = p.YPos + p.Visina;
            if (y < a) {
                a = y;
                candidateA = i;
            }
        } else if (y < b) {
            b = y;
            candidateB = i;
        }
    });
    if (b == height)
        b = 0;
    float c = std::min(a, height);
    ForCounting(parts, false, remembered, [&](int i, const TOpeningPart& p) {
        // The "<=" lets a child element win a tie, so it becomes the remembered part instead of
        // the board.
        if (p.YPos + p.Visina <= c) {
            c = p.YPos + p.Visina;
            candidateA = i;
        }
    });
    if (c == height) {
        // The index is stored only after both scans, because the second one still needs the old
        // value to decide which parts count.
        remembered = candidateB;
        return b;
    }
    remembered = candidateA;
    return c;
}

// Side boards give s, their highest upper end; the others give f, the highest position above
// bottom. f wins over s: with bottom 18, sides reaching 720 and a horizontal board at 702, the
// result is 702.
float FindOpeningTop(const std::vector<TOpeningPart>& parts, float height, bool flag, float bottom, int& remembered)
{
    float s = bottom, f = bottom, c = bottom;
    int candidateS = -1, candidateF = -1;
    ForCounting(parts, true, remembered, [&](int i, const TOpeningPart& p) {
        if (p.Smjer == kBoardVertBok || p.Smjer == kBoardGore) {
            if (p.YPos + p.Visina > s) {
                s = p.YPos + p.Visina;
                candidateS = i;
            }
        } else if (bottom < p.YPos) {
            const float e = flag && p.Smjer == kBoardHoriz ? p.YPos + p.Debljina : p.YPos;
            if (e > f) {
                f = e;
                candidateF = i;
            }
        }
    });
    if (s == bottom)
        s = height;
    if (f > bottom)
        c = f;
    ForCounting(parts, false, remembered, [&](int i, const TOpeningPart& p) {
        // A child element can only raise the limit: one at 100 is ignored when a board gave 702,
        // but sets 100 when no board counted.
        if (bottom < p.YPos + p.Visina && p.YPos >= c) {
            c = p.YPos;
            candidateF = i;
        }
    });
    if (c != bottom) {
        remembered = candidateF;
        return c;
    }
    remembered = candidateS;
    return s;
}

float FindOpeningLeft(const std::vector<TOpeningPart>& parts, float width, bool flag, int& remembered)
{
    float r = width;
    int candidate = -1;
    ForCounting(parts, true, remembered, [&](int i, const TOpeningPart& p) {
        if (p.Smjer == kBoardVertFront) {
            if (p.XPos + p.Sirina < r) {
                r = p.XPos + p.Sirina;
                candidate = i;
            }
        } else if (p.Smjer == kBoardVertBok || p.Smjer == kBoardGore) {
            const float x = flag || p.Smjer != kBoardVertBok ? p.XPos : p.XPos + p.Debljina;
            if (x < r) {
                r = x;
                candidate = i;
            }
        }
    });
    ForCounting(parts, false, remembered, [&](int i, const TOpeningPart& p) {
        if (p.XPos + p.Sirina <= r) {
            r = p.XPos + p.Sirina;
            candidate = i;
        }
    });
    remembered = candidate;
    return r;
}

float FindOpeningRight(const std::vector<TOpeningPart>& parts, bool flag, float left, int& remembered)
{
    float r = left;
    int candidate = -1;
    ForCounting(parts, true, remembered, [&](int i, const TOpeningPart& p) {
        // Parts starting at or before the left limit are passed over, so the left side cannot also
        // serve as the right one.
        if (!(left < p.XPos))
            return;
        if (p.Smjer == kBoardVertFront) {
            if (r < p.XPos) {
                r = p.XPos;
                candidate = i;
            }
        } else if (p.Smjer == kBoardVertBok || p.Smjer == kBoardGore) {
            const float x = flag ? p.XPos + p.Debljina : p.XPos;
            if (r < x) {
                r = x;
                candidate = i;
            }
        }
    });
    ForCounting(parts, false, remembered, [&](int i, const TOpeningPart& p) {
        if (!(left < p.XPos))
            return;
        if (r <= p.XPos) {
            r = p.XPos;
            candidate = i;
        }
    });
    remembered = candidate;
    return r;
}

TInnerOpening GetElementInnerBox(const std::vector<TOpeningPart>& parts, float width, float height, bool flag,
                                 TOpeningMemory& memory)
{
    // For a 600 by 720 element with selected boards 18 thick on all four sides, flag false gives
    // left 18, right 582, bottom 18 and top 702; flag true gives 0, 600, 0 and 720.
    TInnerOpening opening;
    opening.bottom = FindOpeningBottom(parts, height, flag, memory.Bottom);
    opening.top = FindOpeningTop(parts, height, flag, opening.bottom, memory.Top);
    opening.left = FindOpeningLeft(parts, width, flag, memory.Left);
    opening.right = FindOpeningRight(parts, flag, opening.left, memory.Right);
    return opening;
}

} // namespace kastro
