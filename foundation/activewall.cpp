/*
 * Keeps the program-wide wall choice and tells upper rows by range and parity.
 */
#include "foundation/activewall.h"

namespace kastro {

int ActiveWall = kFirstWallCode;
float UpperRowTopHeight = 2000;

bool IsUpperWallRow(int wallCode)
{
    // The range keeps out the ceiling code 10009, which is odd too.
    return wallCode >= kFirstWallCode + 1 && wallCode <= kFirstWallCode + 7 && wallCode % 2 == 1;
}

} // namespace kastro
