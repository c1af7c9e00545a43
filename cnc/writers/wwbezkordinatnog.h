#pragma once
// The woodWOP writer for the HOMAG BHX50 and BHX55 drilling machines (CncSetup.ini
// section "BHX050"): not parametric and without coordinate systems, it turns and
// mirrors the board copy itself and writes board-absolute numbers, contours as
// straight elements along their milling paths, and always two programs: the board as
// placed and its holes turned by 180 degrees for the board placed the other way round.

#include "cnc/predlozak.h"

#include <string>

namespace kastro {

class TBaseCurve;
class TBrupa;

class TWWBezKordinatnog : public TCcnPredlozak {
public:
    TWWBezKordinatnog(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    void LoadIni() override;
    // A board without hole groups gets an empty program name and no file.
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    // In table mode the table by the faces' markers; otherwise nothing.
    void ApplyTableToName(int face) override;
    void OrjentirajDaskuNaStol() override;

    void MakePrograms();
    void WriteHeader();
    void WriteComment();
    void WriteContours();
    void WriteHoles();
    void WriteHole(TBrupa& hole);
    void WriteSaw(TgrupaRupa& group);
    void WritePocket(TgrupaRupa& group);
    void ChooseMasterTable();
    void SetBarcodeProgramName();
    std::string ProgramFileName(bool turned) const;

    bool fMainFileRotated180 = false;
    int Kordinatni = 0;
    int fOP = 2;
    const std::string KO = "KO=00";
    const std::string KOR = "KO=\"00\"";
    int Nula = 0;
    float StopBefore = 0;
    StringList ToolPathData;

private:
    // Whether the board lies along the machine: long enough or sawn along Y.
    bool TurnsOnTable();
    void WriteContour(TBaseCurve& curve, bool outline, int& number);
};

} // namespace kastro
