#pragma once
// The costing-operation tables of a print: one table per operation kind ("OPE_" and
// the kind's suffix) with a row per costing template of the active group, and OPE_ALL
// with every template grouped by kind. Filled the first time a template uses them.

#include "reports/printsources.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TCalcItem;
class TPotrosniUtrosak;
class TUtrosak;
struct TOperationKind;

// One operation kind's table: its columns and a row per template.
class TOperacijaCollector : public TbasicCollector {
public:
    TOperacijaCollector(TPrintSourceList* aPrintSourceList, const QString& aSourceName, const TOperationKind& kind);
    void DefineFields(TPrintSource& source) override;
    void CollectTemplates(const std::vector<TCalcItem*>& templates);

private:
    const TOperationKind& fKind;
};

// The kinds in table order: CUT, EDG, DRL, MIL, NUT, GLU, CON, MOU, PAI, OBR, then ALL.
const std::vector<TOperationKind>& OperationKinds();
const TOperationKind& OperationKindOf(const std::string& suffix);

// A time in seconds as "[d.]hh:mm:ss", rounded to whole seconds.
QString TimeSpanText(double seconds);

class TCalcOperacijaCollector {
public:
    TCalcOperacijaCollector(TPrintSourceList* aPrintSourceList, const QString& aSourceName);
    ~TCalcOperacijaCollector();
    // Keeps a copy; with the option to optimise only the selected materials on, the
    // material lists not selected are dropped.
    void SetbkUtroseno(const TUtrosak* value);
    void SetbkPotUt(TPotrosniUtrosak* value) { fbkPotUt = value; }
    // Defines the eleven tables.
    void MakeHeadersOnly();
    // Runs the costing over the take-off and fills the tables, once.
    void Collect();
    bool Collected() const { return colleted; }

private:
    bool colleted = false;
    std::unique_ptr<TUtrosak> fbkUtroseno;
    TPotrosniUtrosak* fbkPotUt = nullptr;
    QString fSourceName;
    TPrintSourceList* fPrintSourceList;
};

// The program-wide costing-operation tables of the current print; none outside one.
std::unique_ptr<TCalcOperacijaCollector>& ProgramCalcOperacijaCollector();

// What a print does before its report window opens: the program-wide costing and
// cutting-summary collectors are made on copies of the take-off and define their
// tables.
void MakeCostingOperationHeaders(TPrintSourceList& list, const TUtrosak& takeoff);
void MakeCuttingSummaryHeaders(TPrintSourceList& list, const TUtrosak& takeoff);

} // namespace kastro
