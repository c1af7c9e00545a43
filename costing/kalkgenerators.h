#pragma once
// The four ways the offer command builds its cost data from a list of elements: one
// line for the whole project, a line per element, the elements' cost-variable rows
// summed by description, or the board and hardware take-off by material. The
// "Kalkulacije" items of the main window choose one.

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class IProjectDescription;
class TKalkDataClass;
class TKastroObject;

// One entry of the summed cost-variable rows.
struct TVarRecobj {
    std::string Naziv, jmj;
    double Kol = 0;
    double cijena = 0;
};

// The header from the project description (none leaves the defaults).
void FillKalkHeader(TKalkDataClass& data, const IProjectDescription* description);

// Each returns new cost data owned by the caller, its header filled.
std::unique_ptr<TKalkDataClass> GenerateKalkDataProjekt(const std::vector<TKastroObject*>& list,
                                                        const IProjectDescription* description);
std::unique_ptr<TKalkDataClass> GenerateKalkDataElementi(const std::vector<TKastroObject*>& list,
                                                         const IProjectDescription* description);
std::unique_ptr<TKalkDataClass> GenerateKalkDataVarijable(const std::vector<TKastroObject*>& list,
                                                          const IProjectDescription* description);
std::unique_ptr<TKalkDataClass> GenerateKalkData(const std::vector<TKastroObject*>& list,
                                                 const IProjectDescription* description);

// Adds a row (description, unit, quantity, price) to the entries, merging by
// description without regard to letter case.
void AddVarRow(std::vector<TVarRecobj>& entries, const std::string& naziv, const std::string& jmj, double a,
               double b);

// The generator of a choice (0 project, 1 elements, 2 variables, 3 material); none for
// any other.
using TKalkGenerator = std::unique_ptr<TKalkDataClass> (*)(const std::vector<TKastroObject*>&,
                                                           const IProjectDescription*);
TKalkGenerator KalkGenerator(int choice);

} // namespace kastro
