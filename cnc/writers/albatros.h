#pragma once
// A board as the Albatros "TPA" text of Busellato machines (CncSetup.ini
// section "BUSELATO", extension "CNC") and of Felder machines (section
// "FELDER", extension "TCN"), written line by line as the board is walked: a
// header, then six face blocks with the curves, drillings and saw cuts. A board
// machined on both faces gives two programs named by side count and side code
// before the file name.

#include "cnc/generalcnc.h"
#include "cnc/twofacerun.h"

#include <string>

namespace kastro {

class TBrupa;

class TBuselato : public TGeneralCNC {
public:
    TBuselato(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    void LoadIni() override;
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    // Turns the copy onto the table and writes the programs; the files and
    // errors.
    TTwoFaceResult NapraviAlbatros();

    // Six face blocks: the curves in the block of face 0, each face's groups in
    // its own.
    void WriteBoard(bool withCurves) override;
    void WriteFaceHoles(int face) override;
    void WriteCurveStart(const Vec3f& point, TBaseCurve& curve) override;
    void WriteCurvePoint(const Vec3f& point, TBaseCurve& curve) override;
    // Edge holes: along the edge, then the height (from the other face with
    // ObrniDebljinu), then minus the depth.
    void TransformHolePoint(int face, Vec3f& point, float x, float y, float z) override;

    virtual void WriteHole(const TBrupa& hole);
    virtual void WriteSawGroup(const TgrupaRupa& group);

    std::string FHeader;
    std::string FRotacijaPile;
    std::string FAlatPile;

private:
    TTwoFacePolicy Policy() const;
    // The name of a tool ("T" + key) from its tool file's TOOLNAME; fallback
    // without a tool file or an empty one.
    std::string ToolNameOf(const std::string& key, const std::string& fallback) const;
};

class TFelder : public TBuselato {
public:
    TFelder(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;
};

} // namespace kastro
