#pragma once
// The two machining texts of a board: stored as templates and read expanded
// against the board, its element, its material and its edge bands.

#include <string>
#include <string_view>

namespace kastro {

class Tdaska;

// The text expanded by the template scanner with the board meanings of the
// keywords; "%name%" is a variable of the board's element.
std::string ExpandProgram(const Tdaska& board, std::string_view text);
// Text 0 (BProgram) or 1 (BProgram1) of the board, expanded.
std::string BProgram(const Tdaska& board, int index);
// Stores a text unchanged.
void SetProgram(Tdaska& board, int index, std::string text);
// The stored text 0 or 1.
const std::string& GetCleanProgram(const Tdaska& board, int index);
// Whether the stored BProgram is a literal program ("*...*").
bool FixProgram(const Tdaska& board);

} // namespace kastro
