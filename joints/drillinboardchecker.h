#pragma once
// Removes holes that lie outside their board's face or inside a cut-out of its
// outline, when the program default IzbaciRupeIzvanDaske ("DEFPRIRID") is on. Holes
// the drill calculator made and saw cuts are never removed.

namespace kastro {

class TElement;

class TDrillInBoardChecker {
public:
    // One run over the cabinet tree; nothing while the default is off.
    static void Check(TElement& aelement);
};

// Registers the drill calculator and the check after the curves of every
// recalculation and of a visibility change.
void RegisterDrilling();

} // namespace kastro
