#pragma once
// The main window's "Radna ploha" family: worktops, plinths and upstands over the
// whole project, and the panel elements over the selection.
namespace kastro {

// Fills the main window's work-surface entry and the adders' model catalogue hook.
void RegisterWorkSurfaces();

} // namespace kastro
