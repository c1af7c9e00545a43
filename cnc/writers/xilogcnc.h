#pragma once
// The Xilog program through the NC model (CncSetup.ini section "TXILOG", extension
// "XXL"): the board's holes, saw cuts, pockets and curves are fed into a Xilog
// collector, which writes them grouped by kind, with tool tables, saw templates and
// the laser block. TXilogCNC adds the preview's turn; TCyflexCNC (section
// "TCYFLEX") mirrors every program in X and writes the Cyflex codes.

#include "cnc/writers/scmwriter.h"
#include "cnc/writers/xilogtext.h"

namespace kastro {

class TStupidXilogCNC : public TScmCollectorWriter {
public:
    TStupidXilogCNC(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    void LoadIni() override;
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    TNcCollectorClass GetNcCollectorClass() override;
    // The remark placeholders, then one program per machined main face; a remark
    // placeholder without a number writes nothing and goes to the NC log.
    void NapraviXilog();

    // Faces 0 and 1 at the table offset; edge holes by the side-face rule, at their depth.
    void DoDrill(TBrupa& hole) override;
    // One saw pass as a two-point path shortened by the tool's radius.
    void DoSawCut(Vec3f vStart, Vec3f Vend, TrasporedPila& pila, TAbstractCncTool* tool) override;
    void WriteCurvePoint(const Vec3f&, TBaseCurve&) override {}
    void WriteCurveStart(const Vec3f&, TBaseCurve&) override {}
    void TransformHolePoint(int, Vec3f&, float, float, float) override {}
    // EXECPARAM with the file for "%s", or "<file>" -s.
    void RunConverter(const std::string& fileName) override;

    TXilogSetup Setup;
    std::string EXECPARAM;
    bool LASERON = false;
    double LASERD = 50;
    std::string LASERPPARAM = "XTA X=DZ Y=0 T=190";
    float fLeadInAngle = 45, fLeadInSafeZStart = 5; // read, without effect
    bool fLeadInSnakeOnly = false;
    // The table (0 or 1) of the program being written.
    int fXILOGTABLE = 0;

protected:
    void BeginScmProgram(int sideCode) override { fXILOGTABLE = sideCode - 1; }
};

class TXilogCNC : public TStupidXilogCNC {
public:
    using TStupidXilogCNC::TStupidXilogCNC;
    const TCnCClass& CncClass() const override;
    void OrjentirajDaskuNaStol() override { OrientForPreview(); }
};

class TCyflexCNC : public TStupidXilogCNC {
public:
    TCyflexCNC(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;
    TNcCollectorClass GetNcCollectorClass() override;
    void OrjentirajDaskuNaStol() override { OrientForPreview(); }

protected:
    bool CyflexMirror() const override { return true; }
};

} // namespace kastro
