#pragma once
// Checks that a board's material can produce it: the material is made in the board's
// thickness, the board fits the material's sheets, and its edge bands exist for the
// board's thickness and decor. The program defaults decide whether problems are
// shown, the material is cleared, the grain turned, a thickness asked for or the
// designed thickness taken. Nothing is raised: problems come back as a set.

#include "model/potrosni.h"

#include <array>
#include <set>

namespace kastro {

class Tdaska;
class TMaterijalObj;

// 1 no such thickness, 2 too wide, 3 too high, 4 does not fit the sheets, 5 the
// thickness would have to change, 6 no band in the decor or width.
using TMatProblems = std::set<int>;

// The thickness filter of the materials window while a material is applied from it;
// 0 when unused.
extern int MaterialDropThickness;

// One message box listing the problems (1, 2, 3, 4, 6, 5) when the defaults say so.
void ShowMaterialErrors(const TMatProblems& problems);
// The size check of one price row by the material's calculation type; a lies along
// the sheet width, b along its height.
void CheckSheetSize(const TMaterijalObj& material, int row, TMatProblems& problems, double a, double b);
void CheckThickness(Tdaska& board, const TMaterijalObj& material, TMatProblems& problems, double x);
void CheckBoardMaterial(Tdaska& board, int& materialIndex, TMatProblems& problems);
void CheckNewThickness(Tdaska& board, double& newThickness, TMatProblems& problems);
// bandIndexes: the decor of each side's band.
void CheckEdgeBands(Tdaska& board, const std::array<bool, 4>& sides, std::array<int, 4>& bandIndexes,
                    TMatProblems& problems);
void CheckEdgeBandsForThickness(Tdaska& board, TMatProblems& problems, double x);
// The catalogue band nearest in thickness to the default (below first) that exists
// in the decor for the width; none when there is none.
TPotDataRef FindClosestEdgeBand(const TPotDataObj& defaultItem, int decor, double width);
void ApplySurfaceEdgeRule(bool oldHasSurface, bool newHasSurface, Tdaska& board);
void ApplyPostformingEdgeRule(bool oldPostforming, bool newPostforming, Tdaska& board);

} // namespace kastro
