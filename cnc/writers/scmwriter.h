#pragma once
// What the collector-driven writers of SCM machines (the Xilog and the Maestro
// writers) share: feeding a board face's groups into the NC model (automatic saw
// cuts as angled saw cuts, milled saw cuts as two-point paths, rectangular pockets
// as shaped pockets), the turn onto the table, and the run that writes one program
// per machined main face through the collector, with the barcode suffix on the
// board's program names and the collector's errors in the NC log.

#include "cnc/collectorsupport.h"
#include "cnc/twofacerun.h"

#include <memory>
#include <vector>

namespace kastro {

class TrubneTocke;

class TScmCollectorWriter : public TCollectorSupport {
public:
    TScmCollectorWriter(Tdaska& Ad, TCncMake* Acnc);
    ~TScmCollectorWriter() override;

    // --- feeders ---
    // A hand-made saw group as the base feeds it; an automatic one as an angled saw
    // cut with the table's saw of its axis, or, converted to milling or a lamello
    // slot, with the layout's milling tool.
    void DoSawGroup(TgrupaRupa& group) override;
    // Faces 0 and 1: a rounded rectangle as a shaped pocket with its passes.
    void DoSquarePocket(TgrupaRupa& group) override;
    bool UseToolOffset() override { return CalculateToolOffset; }

    // A curve kept until the writer is freed (the NC model's paths refer to its
    // milling set-up), without lead-in, with the compensation.
    TrubneTocke& NewTempCurve(TcncToolCompenzation compensation);
    // A position across the thickness of an edge hole: from the other face unless
    // ObrniDebljinu.
    float SideFace(float v) const;

    // The suffix off the board's program names, the turn onto the table, one program
    // per machined main face; a board without machined faces gets none.
    TTwoFaceResult WritePrograms();
    // The preview's turn: the set-up's turns and the table side's mirrors of the
    // program shown, not the run driver's mirrors.
    void OrientForPreview();

    int ORIGIN = 0;
    std::vector<std::unique_ptr<TrubneTocke>> TempCurve;

protected:
    // Before a program is fed: its side code (1 or 2).
    virtual void BeginScmProgram(int /*sideCode*/) {}
    // Starts the converter on a saved program.
    virtual void RunConverter(const std::string& fileName) = 0;
    // The Cyflex machines take every program mirrored in X.
    virtual bool CyflexMirror() const { return false; }

private:
    TTwoFacePolicy ScmPolicy(bool driverMirrors) const;
    bool SaveProgram(const std::string& fileName);
};

} // namespace kastro
