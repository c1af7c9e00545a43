#pragma once
// Changing the thickness or the edge bands of many boards at once: every board of the
// listed elements and of their child elements that belongs to one of the chosen board
// kinds (a set of kind numbers, see the kinds list). Imports and everything below
// them are left alone.

#include "foundation/partcodes.h"

#include <array>
#include <memory>
#include <vector>

namespace kastro {

class TKastroObject;
class TPotDataObj;

enum TBandEdit : int { BandChange = 0, BandAdd = 1, BandDelete = 2 };

void PromjeniDebljine(const std::vector<TKastroObject*>& l, const Ttexset& koga, double NewDeb);
// knt: the four sides (0 left, 1 right, 2 front, 3 back) to work on.
void PromjeniTrake(const std::vector<TKastroObject*>& l, const Ttexset& koga, TBandEdit WhatToDo,
                   const std::array<bool, 4>& knt, const std::shared_ptr<const TPotDataObj>& Adata);

// A thickness typed into "Nova debljina": the number rounded to the program's
// decimals; false for an empty, unreadable, zero or negative one.
bool ReadNewThickness(const std::string& text, double& thickness);

} // namespace kastro
