#pragma once
// Folds common instruction sequences of a finished procedure into single
// instructions, so the machine dispatches fewer of them: a constant added or
// subtracted, arithmetic followed by its wrap into a narrower type, an integer
// comparison (also with a constant) followed by a conditional jump, an element
// and its field selected together and loaded at once, a jump to the return, and
// an element read and written back on one line through one lookup.
// Jumps are retargeted; a sequence that a jump enters in the middle is left alone.
namespace kastro::script {

struct Procedure;

void FuseInstructions(Procedure& proc);

} // namespace kastro::script
