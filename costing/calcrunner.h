#pragma once
// A costing run: measures a board take-off against the templates of a costing group
// and writes the measured quantities into them. The runner mirrors the group's item
// tree with a tree of collectors (calccollectors.h). Runs use the main thread only.

#include <memory>
#include <vector>

namespace kastro {

class TPotrosniUtrosak;
class TQtyCollector;
class TUtrosak;
class TcalcGroup;
class TcalcGroupList;

// The one stop request of costing runs: read before every material list, part and
// collector a run walks.
bool CalcStopRequested();
// Sets the request, and while a run is under way the cutting optimiser's own stop
// flag, which ends with the run: the request stays readable after it.
void SetCalcStop(bool Value);

class TCalcBasicRunner {
public:
    // The take-offs are the caller's and must outlive the runner; the hardware one may be null.
    TCalcBasicRunner(TUtrosak* aPotroseni, TPotrosniUtrosak* aPotMatUt);
    virtual ~TCalcBasicRunner();
    TCalcBasicRunner(const TCalcBasicRunner&) = delete;
    TCalcBasicRunner& operator=(const TCalcBasicRunner&) = delete;

    void Calculate() { DoCalculate(); }
    // Costs every group of the list in turn; a stop ends the whole run.
    void CalcAllGroups();

    TUtrosak* Potroseni() const { return fPotroseni; }
    TPotrosniUtrosak* PotMatUt() const { return fPotMatUt; }

protected:
    virtual void DoCalculate() = 0;
    // Replaces the collectors by those of the group's items.
    void BuildCollectors(TcalcGroup& group);
    // Collects the top-level collectors in order; false when a stop ended it.
    bool CollectAll();

    TUtrosak* fPotroseni;
    TPotrosniUtrosak* fPotMatUt;
    TcalcGroupList* fCalcGroupList;
    std::vector<std::unique_ptr<TQtyCollector>> fCollectors;
};

// Costs the active group.
class TCalcFirstRunner : public TCalcBasicRunner {
public:
    using TCalcBasicRunner::TCalcBasicRunner;
    TcalcGroup* CurrentGroup() const { return fCurrentGroup; }

protected:
    void DoCalculate() override;

private:
    TcalcGroup* fCurrentGroup = nullptr;
};

} // namespace kastro
