#pragma once
// A board as IMA WOOP programs (".FMC", an INI-style text) for an IMA machining
// centre (CncSetup.ini section "IMAWoop"): the template named by IMAINI gives the
// fixed sections, the board's sizes are set in it, and one section per operation
// element follows: milling paths with their zig-zag lead-in, pocket passes, grooves
// and drillings by face. One program per machined main face.

#include "cnc/collectorsupport.h"
#include "cnc/inheritablecollector.h"
#include "cnc/twofacerun.h"

#include <string>

namespace kastro {

class TImaWoop;

class TIMACollector : public TBasicInheritableCollector {
public:
    TIMACollector(void* aOwner, const std::string& afileName);

    // The template once, then curves, pockets, drillings and saw cuts.
    void MakeSinglePartProgram() override;
    void MakeNestingProgram() override {}
    const TImaWoop* ImaOwner() const;

private:
    void WriteTemplate();
    // Sets the line of that name, or appends one.
    void SetTemplateValue(const std::string& key, double value);
    // The path (heights turned into heights above the table) with its start, its
    // lines and its retract.
    void WriteMilling(TAffineVectorList& path, const TAbstractCncTool& tool, bool isSnake);
    void WriteLine(const Vec3f& point, double feed);
    void WritePocket(TNcPocket& pocket);
    void WriteSaw(TNcPila& cut);
    void WriteDrill(TncDrill& drill);
};

class TImaWoop : public TCollectorSupport {
public:
    TImaWoop(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    static void Napravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName);
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    // The section's keys only.
    void LoadIni() override;
    // Main-face pocket groups as shaped pockets; others are not fed.
    void DoSquarePocket(TgrupaRupa& group) override;
    TNcCollectorClass GetNcCollectorClass() override { return CollectorClassOf<TIMACollector>; }
    TIMACollector& NcCollector() { return static_cast<TIMACollector&>(GetNcCollector()); }

    // The run: the files saved and the save errors.
    TTwoFaceResult NapraviImaWoop();
    const std::string& ImaIniFile() const { return fIMAini; }

    float fLeadInAngle = 45;
    bool fLeadInSnakeOnly = false;
    float fLeadInSafeZStart = 5;
    std::string fIMAini;
};

} // namespace kastro
