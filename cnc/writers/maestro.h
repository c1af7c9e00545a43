#pragma once
// A board as a Maestro script of an SCM machine (CncSetup.ini section "TMAESTRO",
// extension "xcs"): the board is fed into a Maestro collector, which writes the
// script calls. After each script the Maestro converter named by EXEC turns it into
// a ".pgmx" program, or, with EXECPARAM1 set, the script waits in the job record for
// one conversion of all scripts of the run. TMaestroCyflexCNC (section
// "TMAESTRO_CYFLEX") mirrors every script in X.

#include "cnc/writers/scmwriter.h"

#include <string>
#include <vector>

namespace kastro {

class StringList;

class TMaestroCNC : public TScmCollectorWriter {
public:
    TMaestroCNC(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    void LoadIni() override;
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    TNcCollectorClass GetNcCollectorClass() override;
    void OrjentirajDaskuNaStol() override { OrientForPreview(); }
    void NapraviMaestro() { WritePrograms(); }

    // Edge holes turned into the workplane of their face.
    void DoDrill(TBrupa& hole) override;
    // One saw pass as a two-point path in its face's workplane, compensated by side and mode.
    void DoSawCut(Vec3f vStart, Vec3f Vend, TrasporedPila& pila, TAbstractCncTool* tool) override;
    void WriteCurvePoint(const Vec3f&, TBaseCurve&) override {}
    void WriteCurveStart(const Vec3f&, TBaseCurve&) override {}
    void TransformHolePoint(int, Vec3f&, float, float, float) override {}
    // With EXECPARAM1 the script joins the job record's files; else the converter
    // with EXECPARAM ("%s" the script's name without its extension), waited for
    // when EXECWAIT > 0, followed by a pause of -EXECWAIT milliseconds when below 0.
    void RunConverter(const std::string& fileName) override;
    // The conversion of all scripts of a run: EXECPARAM1 of the section with the
    // script names for its first "%s" and their ".pgmx" names for its second.
    static void DoConvertFiles(const std::string& section, const std::vector<std::string>& files);

    std::string FXV = "71", FXT = "1114122";
    std::string TABLE1 = "AB", TABLE2 = "AB";
    std::string EXEC, EXECPARAM, EXECPARAM1;
    int EXECWAIT = 1;
    bool Comment = false;    // never used
    bool fMultiPath = false; // read, without effect
    bool LASERON = false;
    double LASERD = 50;
    std::string LASERPPARAM = "CreateWorkPieceProbing(\"Probing\", 0, 0, \"Tastatore 90\", \"90\", 0, 1);";
};

class TMaestroCyflexCNC : public TMaestroCNC {
public:
    TMaestroCyflexCNC(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

protected:
    bool CyflexMirror() const override { return true; }
};

// The name without the extension of its last part ("C:\a.b\P.xcs" gives "C:\a.b\P").
std::string MaestroBaseName(const std::string& fileName);

} // namespace kastro
