#pragma once
// Gives the joint-macro parameter view its parameter grid: the shell's parameter
// editor, read-only, over the named values of a hardware article.

namespace kastro {

// Registers the grid with the parameter view; called once at start-up.
void RegisterParameterGridAdapter();

} // namespace kastro
