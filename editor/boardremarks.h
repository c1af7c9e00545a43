#pragma once
// The remark of several boards edited at once: one remark text and ten numbered
// remark lines, shown as the first board has them and marked where another board
// differs.

#include <array>
#include <string>
#include <vector>

namespace kastro {

class TKastroObject;
class Tdaska;

constexpr int RemarkLineCount = 10;

// The boards among the objects, in their order.
std::vector<Tdaska*> BoardsAmong(const std::vector<TKastroObject*>& objects);

struct TRemarkView {
    bool hasBoard = false;
    std::string remark;
    // The first board's lines padded with empty ones to ten.
    std::vector<std::string> lines;
    // Some board's remark (its line of that number; a missing line is empty) differs
    // from the one shown.
    bool remarkDiffers = false;
    std::array<bool, RemarkLineCount> lineDiffers{};
};
TRemarkView RemarkView(const std::vector<Tdaska*>& boards);

void SetRemark(const std::vector<Tdaska*>& boards, const std::string& text);
// Line `number` (1 to 10) of every board, the board first padded with empty lines
// up to that number.
void SetRemarkLine(const std::vector<Tdaska*>& boards, int number, const std::string& text);

} // namespace kastro
