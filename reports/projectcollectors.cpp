/*
 * Fills the project report tables: a header row with description, settings and customer data, then
 * the tables for elements, hardware, extra sales and materials. TProjectCollector does the full
 * run and needs SetProject first, which picks the element list and opens the PROJECT table;
 * Collect then passes that list to the specialised collectors, all writing to one shared source
 * list. TSimpleProjectCollector writes just a short project row, and TDodatnaProdajaCollector the
 * extra sales lines. Both project tables begin with the description field columns, so the fixed
 * columns are found by name and filled in order from there.
 */
#include "reports/projectcollectors.h"

#include "catalogues/dodatnaprodaja.h"
#include "costing/hardwaretakeoff.h"
#include "costing/lengthsums.h"
#include "costing/takeoff.h"
#include "foundation/editablevarlist.h"
#include "foundation/editvar.h"
#include "foundation/settings.h"
#include "foundation/stringlist.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/potrosni.h"
#include "model/projectrules.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/projectservicesregistration.h"
#include "reports/elementcollectors.h"
#include "reports/hardwarecollectors.h"
#include "reports/materialcollector.h"
#include "reports/operationcollectors.h"
#include "reports/printtakeoff.h"
#include "reports/reportservices.h"
#include "reports/reportvalues.h"

#include <QDateTime>

#include <cmath>

namespace kastro {

namespace {

// DSCR to RNBR must stay adjacent, because SetDescriptionCells writes them as one run from DSCR.
// The same goes for AVANS to ID, which TProjectCollector::Collect writes from AVANS.
constexpr TReportColumn ProjectHeaderColumns[] = {
    {"IMG", mftBlob}, {"DSCR", mftString}, {"DATE", mftDateTime}, {"PNBR", mftString}, {"RNBR", mftString},
    {"AVANS", mftNumber}, {"DC", mftNumber}, {"NAME", mftString}, {"ID", mftNumber}};

// Filled as one run of 30 values from WTTXT, so the order here must match the value list in
// TProjectCollector::Collect. WTTXT to WUID come from the settings, WCUID onward from the
// project's creator record.
constexpr TReportColumn ProjectSettingsColumns[] = {
    {"WTTXT", mftString},    {"WTVAL", mftNumber},   {"WODC", mftNumber},      {"WRATE", mftNumber},
    {"WTMC", mftNumber},     {"WUID", mftNumber},    {"WLOGO", mftString},     {"WCUID", mftNumber},
    {"WCUGRP", mftString},   {"WCUNAME", mftString}, {"WCUNAME1", mftString},  {"WCUADR", mftString},
    {"WCUADR1", mftString},  {"WCUCON", mftString},  {"WCUTEL", mftString},    {"WCUMOB", mftString},
    {"WCUEMAIL", mftString}, {"WCUCOUNTRY", mftString}, {"WCUOIB", mftString}, {"WCUIBAN", mftString},
    {"WCUPJ", mftString},    {"WCUMI", mftString},   {"WCUUTYPE", mftNumber},  {"WCUODC", mftNumber},
    {"WCUODC1", mftNumber},  {"WCUODC2", mftNumber}, {"WCUEXRATE", mftNumber}, {"WCUTMC", mftNumber},
    {"WCUTMC1", mftNumber},  {"WCUTMC2", mftNumber}};

// Shares the DSCR to RNBR run with the project header, which lets SetDescriptionCells serve both
// tables; NAME and ID follow as a second run.
constexpr TReportColumn ProjectListColumns[] = {{"DSCR", mftString}, {"DATE", mftDateTime}, {"PNBR", mftString},
                                                {"RNBR", mftString}, {"NAME", mftString},   {"ID", mftNumber}};

constexpr TReportColumn ExtraSalesColumns[] = {
    {"ID", mftNumber},  {"PARENTID", mftNumber}, {"DESCR", mftString}, {"CODE", mftString},     {"DISCOUNT", mftNumber},
    {"QTY", mftNumber}, {"PRICE", mftNumber},    {"JM", mftString},    {"CALCPRICE", mftNumber}, {"TOTAL", mftNumber}};

const TProjectOpisData* DescriptionOf(const TElementHolder* project)
{
    // Gives null both for a null project and for description data of another type, so callers must
    // test the result.
    auto* description = project ? dynamic_cast<TProjectDescription*>(project->ProjectOpisData()) : nullptr;
    return description ? &description->Record() : nullptr;
}

// The description fields every project has, named as the table's first columns.
void AddDescriptionFieldColumns(TPrintSource& source)
{
    // The names come from a freshly made record, not from a project, so the columns can be defined
    // before a project is known.
    TProjectOpisData defaults;
    TEditableVarList& fields = defaults.DefaultFieldList();
    for (int i = 0; i < fields.Count(); ++i)
        source.AddField(QString::fromStdString(fields.GetVar(i)->VarName()), mftString);
}

// The description's field values from column 0, then DSCR, DATE, PNBR and RNBR.
void SetDescriptionCells(TfrxMyDataSet& table, int row, const TElementHolder* project)
{
    const TProjectOpisData* description = DescriptionOf(project);
    if (!description)
        return;
    // The cast is needed to call DefaultFieldList() on a const record; the values are merely read
    // here. Field i goes to column i without a check of its name, so this relies on the project's
    // fields standing in the order of the default record, and on those columns being added first.
    TEditableVarList& fields = const_cast<TProjectOpisData*>(description)->DefaultFieldList();
    for (int i = 0; i < fields.Count() && i < table.ColCount(); ++i)
        table.setCell(row, i, ReportText(fields.GetVar(i)->VarValue()));
    // The text is stored as a comma text: one line per entry.
    QString text;
    // The entries "a" and "b" become two lines. A line break is added only once there is text, so
    // empty entries at the start vanish while later ones leave blank lines.
    for (const std::string& line : SplitCommaText(description->Opis))
        text += (text.isEmpty() ? "" : "\n") + QString::fromStdString(line);
    // The start is looked up by name because the number of description fields before it is not
    // fixed here.
    const int first = table.FieldIndex("DSCR");
    SetRowCells(table, row,
                {text, ReportDate(description->DatumIzrade()), ReportText(description->BrojPonude()),
                 ReportText(description->BrojRadnogNaloga())},
                first);
}

} // namespace

QVariant ReportDate(double days)
{
    // Day 0 is 30 December 1899 and the fraction is the time of day: 1.5 days are 129600000 ms,
    // giving noon on 31 December. Rounding to the nearest millisecond keeps floating-point error
    // from cutting one off.
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    return epoch.addMSecs(std::llround(days * 86400000.0));
}

TProjectCollector::TProjectCollector(TPrintSourceList* aPrintSourceList, bool SelectedOnly)
    : TbasicCollector(aPrintSourceList), fSelectedOnly(SelectedOnly)
{
}

void TProjectCollector::DefineFields(TPrintSource& source)
{
    AddDescriptionFieldColumns(source);
    AddColumns(source, ProjectHeaderColumns);
    AddColumns(source, ProjectSettingsColumns);
}

void TProjectCollector::SetProject(TElementHolder* value)
{
    fProject = value;
    FelementiList = value ? value->Elements() : std::vector<TElement*>();
    // A summary worker's list takes precedence over the project's own elements, so SetProject and
    // SetSumm_Worker may be called in either order.
    if (fSumm_Worker)
        FelementiList = fSumm_Worker->List();
    SetSourceName("PROJECT");
}

void TProjectCollector::SetSumm_Worker(TSumm_Worker* value)
{
    fSumm_Worker = value;
    // Passing null drops the worker but leaves the current element list in place until SetProject
    // is called again.
    if (value)
        FelementiList = value->List();
}

void TProjectCollector::Collect(int index, int parentIndex)
{
    if (!fProject)
        return;
    TfrxMyDataSet& table = DataSet();
    const int row = table.AddNewRow();
    table.Row(row).OtherSource = fProject;
    SetDescriptionCells(table, row, fProject);
    // A picture set beforehand is used for one row and then cleared, so the next Collect does not
    // repeat it. Without one, the active view is asked for, if that service is installed; if there
    // is still none, the IMG cell is left alone.
    QImage picture = std::move(fImg);
    fImg = QImage();
    if (picture.isNull() && ReportServices().ActiveViewPicture)
        picture = ReportServices().ActiveViewPicture();
    if (!picture.isNull())
        static_cast<TmyBlobField*>(table.getCell(row, table.FieldIndex("IMG")))->stm = PictureBlob(picture);
    const TProjectOpisData* description = DescriptionOf(fProject);
    // A project without a description record gets zeros for AVANS and DC but still has its name
    // and ID.
    SetRowCells(table, row,
                {description ? description->Avans() : 0.0f, description ? description->Rabat() : 0,
                 ReportText(fProject->ProjectName), index},
                table.FieldIndex("AVANS"));
    const TProject_Creator& c = fProject->Creator();
    // Without settings the first values fall back to an empty text and zeros. The empty string in
    // seventh place belongs to WLOGO and keeps the creator's values aligned with their columns.
    SetRowCells(table, row,
                {ReportText(WConfig ? WConfig->Pdvtext : std::string()), WConfig ? WConfig->Pdv : 0.0,
                 WConfig ? WConfig->OwnerDiscount : 0.0, WConfig ? WConfig->Tecaj : 0.0f,
                 WConfig ? WConfig->TrgovackaMarza : 0.0f, WConfig ? WConfig->UserId : 0, QString(), c.Id,
                 ReportText(c.Grupa), ReportText(c.Naziv), ReportText(c.Prezime), ReportText(c.adresa),
                 ReportText(c.grad), ReportText(c.kontakt), ReportText(c.tel), ReportText(c.mob), ReportText(c.email),
                 ReportText(c.Zemlja), ReportText(c.oib), ReportText(c.ziroracun), ReportText(c.poslovnajedinica),
                 ReportText(c.mjestoisporuke), c.vrsta_kupca, c.rabat, c.rabat1, c.rabat2, c.tecaj, c.marza, c.marza1,
                 c.marza2},
                table.FieldIndex("WTTXT"));

    // Elements: ELEMENT IDs are list positions (gaps where an element is left out).
    TelementCollector elements(fPrintSourceList);
    for (std::size_t p = 0; p < FelementiList.size(); ++p) {
        TElement* element = FelementiList[p];
        // Types whose bit is set in NonPrintingTypes are left out, as are unselected elements when
        // fSelectedOnly is on.
        if (!element || (NonPrintingTypes & ElementTypeBit(element->TipElementa)) ||
            (fSelectedOnly && !element->Selected()))
            continue;
        elements.SetElement(element);
        elements.Collect(int(p), index);
    }
    TNPRElementCollector tree(fPrintSourceList);
    // Skipped elements do not raise this counter, and non-printing types are not skipped here, so
    // these numbers need not agree with the ELEMENT IDs above.
    int counter = 0;
    for (TElement* element : FelementiList) {
        if (!element || (fSelectedOnly && !element->Selected()))
            continue;
        tree.SetElement(element);
        tree.CollectTree(counter, -1);
        ++counter;
    }

    // Built from the whole element list, without the selection test of the loops above. It must
    // outlive the two collectors' work below, as they hold pointers to its lists.
    TPotrosniUtrosak hardware(true);
    hardware.GenerirajPotroseno(FelementiList);
    TFittingCollector projectFittings(fPrintSourceList, "PRJFIT");
    // The collector is made outside this test, so PRJFIT exists for templates even when there are
    // no pieces to list.
    if (!hardware.KomadniList.empty()) {
        projectFittings.PotList = &hardware.KomadniList;
        projectFittings.CollectPotList(0, index);
    }
    TEdgeBandCollector projectBands(fPrintSourceList, "PRJEDGE");
    projectBands.Flist = &hardware.DuzniList;
    projectBands.Collect(0, 0);

    TFittingCollector equipment(fPrintSourceList, "EQUIPMENT");
    // EQUIPMENT holds the hardware attached to the project itself, not to its elements. Items that
    // are not TKomadni fail the cast and are left out.
    if (const Tpotrosni* own = fProject->Potrosni()) {
        for (int i = 0; i < own->Count(); ++i)
            if (const auto* piece = dynamic_cast<const TKomadni*>(own->GetItem(i)))
                equipment.Flist.push_back(piece);
        equipment.Collect(0, index);
    }

    TDodatnaProdajaCollector extra(fPrintSourceList, "EXTRA");
    extra.fProject = fProject;
    extra.Collect(0, index);

    TVRIMaterialCollector materials(fPrintSourceList, "VRMAT");
    materials.Flist = FelementiList;
    materials.Collect(0, index);

    // Costing and cutting are announced only; a template that uses them fills them.
    TUtrosak takeoff(true);
    {
        // All four ignore options are off, so names, codes and notes keep their weight in this
        // take-off. The inner block restores the program defaults before the header tables are
        // made, while the take-off itself lives on for them.
        TTakeOffOptionsScope options(false, false, false, false);
        takeoff.GenerirajPotroseno(fProject, FelementiList, false, 1);
    }
    MakeCostingOperationHeaders(*fPrintSourceList, takeoff);
    MakeCuttingSummaryHeaders(*fPrintSourceList, takeoff);
}

TSimpleProjectCollector::TSimpleProjectCollector(TPrintSourceList* aPrintSourceList, const QString& aSourceName,
                                                 const TElementHolder* aProject)
    : TbasicCollector(aPrintSourceList), fProject(aProject)
{
    SetSourceName(aSourceName);
}

void TSimpleProjectCollector::DefineFields(TPrintSource& source)
{
    AddDescriptionFieldColumns(source);
    AddColumns(source, ProjectListColumns);
}

void TSimpleProjectCollector::Collect(int index, int parentIndex)
{
    // A null project adds no row, though the constructor has already made the table with its
    // columns.
    if (!fProject)
        return;
    TfrxMyDataSet& table = DataSet();
    const int row = table.AddNewRow();
    table.Row(row).OtherSource = fProject;
    SetDescriptionCells(table, row, fProject);
    // NAME and ID are adjacent in ProjectListColumns, so one lookup places both.
    SetRowCells(table, row, {ReportText(fProject->ProjectName), index}, table.FieldIndex("NAME"));
}

TDodatnaProdajaCollector::TDodatnaProdajaCollector(TPrintSourceList* aPrintSourceList, const QString& aSourceName)
    : TbasicCollector(aPrintSourceList)
{
    SetSourceName(aSourceName);
}

void TDodatnaProdajaCollector::DefineFields(TPrintSource& source)
{
    AddColumns(source, ExtraSalesColumns);
}

// The row ID is the line's position in the sales list, not the index argument; parentIndex ties
// the lines to their project.
void TDodatnaProdajaCollector::Collect(int index, int parentIndex)
{
    if (!fProject)
        return;
    const TdodatnaProdaja& sales = fProject->DodatnaProdaja();
    TfrxMyDataSet& table = DataSet();
    for (int i = 0; i < sales.GetCount(); ++i) {
        const TredDodatneProdaje& line = *sales.GetRed(i);
        const int row = table.AddNewRow();
        // Points at the project's own sales line, not a copy, so the line must still exist when
        // this pointer is used.
        table.Row(row).OtherSource = &line;
        // CALCPRICE and TOTAL are computed by the sales line itself, so the report repeats no
        // price arithmetic.
        SetRowCells(table, row,
                    {i, parentIndex, ReportText(line.Opis), ReportText(line.Sifra), line.rabat, line.kolicina,
                     line.cijena, ReportText(line.jmj), line.GetJedinicnaCijena(), line.GetIznos()});
    }
}

} // namespace kastro
