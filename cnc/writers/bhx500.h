#pragma once
// The woodWOP writer for the HOMAG BHX500 (CncSetup.ini section "BHX500"), which
// clamps the board and machines it from above and below: it chooses the machine
// table itself, places the clamps in a component block, and puts the rear edge and
// what lies too close to it into a second program named with "_1".

#include "cnc/writers/woodwoop.h"

#include <set>

namespace kastro {

// The clamp limits, millimetres.
struct TZange {
    float x1min = 50, x2min = -1, x1max = 125, x2max = 125, x2mx1 = 300.1f;
};

class TBHX500 : public TWoodWoop {
public:
    TBHX500(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    void LoadIni() override;
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    void OrjentirajDaskuNaStol() override;
    // The pocket outline moved by the group's position.
    TAffineVectorList CalcPocketVectors(TgrupaRupa& tg) override;
    // The table a board would be written for (0, 1 or 2).
    static int GetMasterStol(Tdaska& Ad, TCncMake* Acnc);

    void DoPocket(TgrupaRupa& group) override;
    void DoHole(TBrupa& hole) override;
    void DoSaw(TgrupaRupa& group) override;
    void DoRaster(TgrupaRupa& group) override;
    void DoComment() override;
    void WriteCoordinateSystems() override;

    void MakePrograms();
    void FindBackFace();
    void CollectZeroList();
    void ChooseMasterTable();
    void WriteComponent();
    std::string ProgramFileName(const std::string& name) const;
    void SetTableProgramName();

    bool fMDTRD = true, fMDTRS = true, fMDTRP = true;
    bool ADDTABLENUM = false;
    TZange AZange;

private:
    // The holes and groups that go to the second program.
    std::set<const void*>* Zero() const { return static_cast<std::set<const void*>*>(ZeroList.get()); }
    bool InZero(const void* item) const { return Zero() && Zero()->count(item) > 0; }
    void JoinZero(const void* item);
    bool SecondFollows() const { return BackFace > 0 || Zero(); }
    // A groove or pocket on a face goes to the program it belongs to.
    bool GroupInThisProgram(const TgrupaRupa& group) const;
    std::string BhxBM(const TgrupaRupa& group, int passType) const;
};

} // namespace kastro
