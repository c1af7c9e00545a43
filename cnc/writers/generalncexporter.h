#pragma once
// G-code for machines whose dialect the program does not know: the board's holes,
// saw cuts, pockets and curves go into the NC model, and the user's script (the key
// NCSCRIPT of the section "TGeneral_NC", in the scripts folder) writes the program
// lines through the script-driven generator. One program per machined main face.

#include "cnc/collectorsupport.h"
#include "cnc/gcodegenerator.h"
#include "cnc/inheritablecollector.h"

#include <string>

namespace kastro {

class TGeneral_NC_Exporter;

class TGeneral_NC_Colector : public TBasicInheritableCollector {
public:
    TGeneral_NC_Colector(void* aOwner, const std::string& afileName);

    // Heights turned negative inside the part, then the script's lines as the text;
    // nothing after a failed tool check.
    void MakeSinglePartProgram() override;
    void MakeNestingProgram() override {}
    void Mirror(int axis, double Dimenzija);

    TPartRecord& PartRecord() { return fPartRecord; }
    // The exporter that made the collector, or none.
    TGeneral_NC_Exporter* Exporter() const;

private:
    TPartRecord fPartRecord;
};

class TGeneral_NC_Exporter : public TCollectorSupport {
public:
    TGeneral_NC_Exporter(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    static void Napravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName);
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    // The section's keys, then the base's; the allowed faces from DOVERT and DOHOR.
    void LoadIni() override;
    // The framework's turn with an X mirror right after preparing the board (pictures).
    void OrjentirajDaskuNaStol() override;
    // The program step: the board turned onto the table and one program per main face.
    void NapraviInfotec();

    TNcCollectorClass GetNcCollectorClass() override { return CollectorClassOf<TGeneral_NC_Colector>; }
    TGeneral_NC_Colector& NcCollector() { return static_cast<TGeneral_NC_Colector&>(GetNcCollector()); }

    // --- feeders ---
    void DoDrill(TBrupa& hole) override;
    void DoSquarePocket(TgrupaRupa& group) override;
    void WriteCurvePoint(const Vec3f&, TBaseCurve&) override {}
    void WriteCurveStart(const Vec3f&, TBaseCurve&) override {}
    void TransformHolePoint(int, Vec3f&, float, float, float) override {}
    void FinishPicture() override;

    const std::string& NestingLabelTemplate() const { return fNestingLabelTemplate; }
    bool MultiPath() const { return fMultiPath; }

    TPartRecord PartRecord;
    bool DoVert = true, DoHor = false;
    bool XCORNER = false, YCORNER = false;
    std::string NCSCRIPT;

private:
    std::string fNestingLabelTemplate;
    bool fMultiPath = false;
};

// Gives the general NC exporter's kind its factory (start-up).
void RegisterGeneralNcExporter();

} // namespace kastro
