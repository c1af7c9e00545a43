#pragma once
// The cutting-plan tables: OPTPAGE (one row per sheet, with its picture), OPTIPART
// (one row per placed part or offcut of a sheet), OPTOUT (one row per piece no sheet
// took, with the reason), and OPTP, the per-material summary a project print offers,
// computed the first time a template uses it.

#include "reports/printsources.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TCoCut;
class TElementHolder;
class TOptimizacija;
class TUtrosak;

class TOptimizationPage_Collector : public TbasicCollector {
public:
    TOptimizationPage_Collector(TPrintSourceList* aPrintSourceList, const QString& aSourceName);
    void DefineFields(TPrintSource& source) override;
    void Collect(int index, int parentIndex) override { Collect_Page(index, parentIndex, false); }
    // Full: a new row with the sheet's picture. Summary: the sheet's areas, cut length
    // and quantity are added to the row of its material code, or a row without a
    // picture is made.
    void Collect_Page(int index, int parentIndex, bool Minimal);

    const TCoCut* FPage = nullptr;
};

class TOptimizationPart_Collector : public TbasicCollector {
public:
    TOptimizationPart_Collector(TPrintSourceList* aPrintSourceList, const QString& aSourceName);
    void DefineFields(TPrintSource& source) override;
    // The placed parts of the sheet, then its offcuts; parentIndex is the sheet number.
    void Collect(int index, int parentIndex) override;

    const TCoCut* FoptimizationPage = nullptr;
};

class TOptimization_Collector : public TbasicCollector {
public:
    TOptimization_Collector(TPrintSourceList* aPrintSourceList, const TOptimizacija* optimizacija,
                            std::vector<const TElementHolder*> projects);
    // Every sheet (OPTPAGE and its OPTIPART rows), then the PROJECTS rows.
    void Collect(int index, int parentIndex) override;

private:
    const TOptimizacija* foptimizacija;
    std::vector<const TElementHolder*> fProjects;
};

// OPTPAGE and OPTIPART rows of every sheet of the optimisation, numbered from 1.
void CollectSheets(TPrintSourceList* tables, const TOptimizacija& optimizacija);

// Why the optimisation left a piece out (OPTOUT's REASON).
enum class TLeftOutReason { NoUsableSize = 0, LargerThanSheet = 1, LargerThanTrimmedSheet = 2 };

// The pieces no sheet took (OPTOUT): one row per piece with the count left out, its
// material's sheet and the sheet's usable size inside the trim margins.
class TOptimizationLeftOut_Collector : public TbasicCollector {
public:
    explicit TOptimizationLeftOut_Collector(TPrintSourceList* aPrintSourceList);
    void DefineFields(TPrintSource& source) override;
    void Collect(int index, int parentIndex) override;

    const TOptimizacija* foptimizacija = nullptr;
};

// OPTOUT rows of the optimisation's pieces left out (none without an optimisation).
void CollectLeftOut(TPrintSourceList* tables, const TOptimizacija* optimizacija);

// The band entries of a placed part, index 0 DEW1, 1 DEW2, 2 DEH1, 3 DEH2, as they lie
// after the part was turned and mirrored on the sheet.
std::array<int, 4> TurnedEdgeOrder(bool rotated, bool mirrored);

// The per-material cutting summary of a project print (one at a time).
class TOptimizacijaCollector {
public:
    explicit TOptimizacijaCollector(TPrintSourceList* aPrintSourceList);
    ~TOptimizacijaCollector();
    // Keeps a copy of the take-off.
    void SetbkUtroseno(const TUtrosak* value);
    // Defines OPTP and OPTOUT, and OPTPAGE and OPTIPART for a cutting plan of the same run.
    void MakeHeadersOnly();
    // Optimises the take-off the first time, and fills OPTP and OPTOUT once; with
    // `withSheets` also OPTPAGE and OPTIPART, once, each sheet with its pictures.
    void Collect(bool withSheets = false);
    bool Collected() const { return colleted; }
    bool SheetsCollected() const { return fSheetsCollected; }

private:
    TPrintSourceList* fPrintSourceList;
    bool colleted = false;
    bool fSheetsCollected = false;
    std::unique_ptr<TUtrosak> fbkUtroseno;
    std::shared_ptr<TOptimizacija> FBackgroundOptimization;
};

// The program-wide cutting summary of the current print; none outside one.
std::unique_ptr<TOptimizacijaCollector>& ProgramOptimizacijaCollector();

} // namespace kastro
