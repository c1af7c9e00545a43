#pragma once
// Where report templates lie, and the registrations that make the program print
// through the report window's entries (TFRPrintForm::ElementPrint ...).

#include <QString>

#include <vector>

class QImage;

namespace kastro {

class TElement;
class TElementHolder;
class TOptimizacija;
class TPotrosniUtrosak;
class TPrintSourceList;
class TSumm_Worker;
class TUtrosak;

// The template folder of a kind ("elm/", "prj/", "pon/", "opti/", "ex/") under the
// program's "Template/fr3/", with a trailing "/".
QString ReportTemplateFolder(const QString& kind);

// The tables of each kind of print, as its entry fills them.
// The element (ID 0, PARENTID 0, bmp its picture) with its parts, hardware, edges and
// materials; its tree of printable elements from ID 0; one PROJECTS row.
void FillElementTables(TPrintSourceList& tables, TElement& element, const QImage* bmp, TElementHolder* project);
// PROJECT and every project table; with sums, their element list stands for the project's.
void FillProjectTables(TPrintSourceList& tables, TElementHolder& project, const QImage* bmp, TSumm_Worker* sums = nullptr);
// OPTPAGE, OPTIPART and PROJECTS of a cutting plan.
void FillOptimizationTables(TPrintSourceList& tables, const TOptimizacija& optimisation);
// PROJECTS, PARTS with DRLIMG, PRJFIT, EDGE and the costing tables' headers of a take-off.
void FillPartListTables(TPrintSourceList& tables, const TUtrosak& takeoff, const TPotrosniUtrosak* hardware,
                        const std::vector<const TElementHolder*>& projects);

// Fills the element editor's report, the main window's print command and the final
// window's offer print.
void RegisterReportPrinting();

} // namespace kastro
