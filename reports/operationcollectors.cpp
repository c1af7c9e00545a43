/*
 * Fills the costing-operation tables of a print from one costing run. A list of kinds pairs a
 * suffix and its columns with a function that reads the matching values from a template, so one
 * collector class serves every table. The headers are made first, and a copy of the take-off waits
 * in the program-wide collector. Collect later runs the costing on that copy, asks the active
 * group for the templates of each kind and writes them to the kind's own table and to ALL. The
 * take-off must be set before Collect, which does nothing without one.
 */
#include "reports/operationcollectors.h"

#include "costing/calcgroups.h"
#include "costing/calcrunner.h"
#include "costing/calctemplates.h"
#include "costing/takeoff.h"
#include "reports/cuttingcollectors.h"
#include "reports/printtakeoff.h"

#include <cmath>
#include <functional>

namespace kastro {

using TOperationValues = std::vector<QVariant> (*)(const TcalcTemplate&);

// Columns and Values must agree by position: CollectTemplates writes cells 0 to 4 itself and puts
// the values from 5 on, so a column added here needs a value at the same place. A null Values
// means no rows; a null TemplateClass marks the kind that Collect does not query by class.
struct TOperationKind {
    const char* Suffix;
    TCalcItemClass TemplateClass;  // none: every kind
    std::vector<TReportColumn> Columns;
    // Column 5 onward of a template's row.
    TOperationValues Values;
};

namespace {

constexpr TReportColumn ID{"ID", mftNumber}, GRPNAME{"GRPNAME", mftString}, NAME{"NAME", mftString},
    TYPE{"TYPE", mftNumber}, GRP{"GRP", mftNumber}, FIXPRICE{"FIXPRICE", mftNumber},
    CALCULATED{"CALCULATED", mftNumber};

// The columns every kind but ALL shares, with the kind's own at 5, 7 and from 9.
std::vector<TReportColumn> KindColumns(TReportColumn price, TReportColumn quantity,
                                       std::initializer_list<TReportColumn> more)
{
    // Price lands at 5, quantity at 7 and CALCULATED at 8, the order in which Head returns its
    // first four values. The extra columns begin at 9, as do Head's extra values.
    std::vector<TReportColumn> columns{ID, GRPNAME, NAME, TYPE, GRP, price, FIXPRICE, quantity, CALCULATED};
    columns.insert(columns.end(), more);
    return columns;
}

template <class T>
const T& As(const TcalcTemplate& t)
{
    // The cast is unchecked, so a kind's value function may only get templates of that kind's
    // class. Collect asks the group for them by TemplateClass.
    return static_cast<const T&>(t);
}

// Price, fixed price, quantity and calculated price: columns 5 to 8.
std::vector<QVariant> Head(const TcalcTemplate& t, QVariant quantity, std::initializer_list<QVariant> more)
{
    std::vector<QVariant> values{t.TemplatePrice(), t.FixnaCijena, std::move(quantity), t.GetCalculatedPrice()};
    values.insert(values.end(), more);
    return values;
}

std::vector<QVariant> LengthValues(const TcalcTemplate& t)
{
    // MIL, NUT and OBR can share this because their columns 9 and 10 take pieces and price per
    // piece, only under different names.
    return Head(t, As<TCalcLengthTemplate>(t).Length, {t.Komada, t.CijenaPoKomadu()});
}

std::vector<TOperationKind> MakeOperationKinds()
{
    const TReportColumn PARTQTY{"PARTQTY", mftNumber}, PARTPRICE{"PARTPRICE", mftNumber},
        LENGTHPRICE{"LENGTHPRICE", mftNumber}, LENTGH{"LENTGH", mftNumber}, PRICE{"PRICE", mftNumber},
        QTY{"QTY", mftNumber};
    // ALL has to stay last, since Collect takes it with back(). CON has a template class but no
    // columns or values: its own table gets no rows, while its templates still reach ALL.
    return {
        {"CUT", &TCalcCuting::Info, KindColumns(PRICE, QTY, {{"QTYTYPE", mftNumber}}),
         [](const TcalcTemplate& t) {
             const auto& c = As<TCalcCuting>(t);
             return Head(t, c.Qty, {int(c.QuantityType)});
         }},
        {"EDG", &TCalcEdgeing::Info,
         KindColumns(LENGTHPRICE, {"LENGTH", mftNumber},
                     {{"PASSPRICE", mftNumber}, {"PASSCNT", mftNumber}, {"MINTH", mftNumber}, {"MAXTH", mftNumber},
                      {"CHGPRICE", mftNumber}, {"CHGCNT", mftNumber}}),
         [](const TcalcTemplate& t) {
             const auto& e = As<TCalcEdgeing>(t);
             return Head(t, e.EdgeLength,
                         {e.CijenaProlaza, e.EdgeCount, e.EdgeThickness.aMin, e.EdgeThickness.aMax, e.CijenaIzmjene,
                          e.TrakaCount});
         }},
        {"DRL", &TCalcDrilling::Info,
         KindColumns({"HOLEPRICE", mftNumber}, {"HOLEQTY", mftNumber},
                     {PARTQTY, PARTPRICE, {"MINDIA", mftNumber}, {"MAXDIA", mftNumber}, {"VERT", mftBoolean},
                      {"HOR", mftBoolean}}),
         [](const TcalcTemplate& t) {
             const auto& d = As<TCalcDrilling>(t);
             return Head(t, d.HoleQty,
                         {t.Komada, t.CijenaPoKomadu(), d.DrillDiameter.aMin, d.DrillDiameter.aMax, d.Vertical,
                          d.Horizontal});
         }},
        {"MIL", &TCalcMilling::Info, KindColumns(LENGTHPRICE, LENTGH, {PARTQTY, PARTPRICE}), LengthValues},
        {"NUT", &TCalcNutanje::Info,
         KindColumns(LENGTHPRICE, LENTGH, {{"NUTQTY", mftNumber}, {"NUTPRICE", mftNumber}}), LengthValues},
        {"GLU", &TCalcGlueing::Info, KindColumns(PRICE, QTY, {{"QTYTYPE", mftNumber}}),
         [](const TcalcTemplate& t) {
             const auto& g = As<TCalcGlueing>(t);
             return Head(t, g.GlueQty, {int(g.QuantityType)});
         }},
        {"CON", &TCalcConnecting::Info, {}, nullptr},
        {"MOU", &TCalcMounting::Info, KindColumns(PRICE, QTY, {{"QTYTYPE", mftString}}),
         [](const TcalcTemplate& t) {
             return Head(t, t.Komada, {QString::fromStdString(As<TCalcMounting>(t).MountingTypes)});
         }},
        {"PAI", &TCalcPainting::Info,
         KindColumns({"PRICESA", mftNumber}, {"SURFACEAB", mftNumber},
                     {{"PRICESB", mftNumber}, {"PRICEEDGE", mftNumber}, {"PRICESANDA", mftNumber},
                      {"PRICESANDB", mftNumber}, {"PRICESANDEDGE", mftNumber}, {"EDGESURFACE", mftNumber}, PARTQTY,
                      PARTPRICE}),
         [](const TcalcTemplate& t) {
             const auto& p = As<TCalcPainting>(t);
             return Head(t, p.PovrsinaAB,
                         {p.CijenaB, p.CijenaRuba, p.BrusenjeA, p.BrusenjeB, p.BrusenjeRub, p.PovrsinaRuba, p.PartQTY,
                          t.CijenaPoKomadu()});
         }},
        {"OBR", &TCalcObradaRuba::Info,
         KindColumns(LENGTHPRICE, LENTGH, {{"OBRQTY", mftNumber}, {"QTYRICE", mftNumber}}), LengthValues},
        {"ALL", nullptr,
         {ID, GRPNAME, {"ITEMNAME", mftString}, {"ITEMTYPE", mftNumber}, {"ITEMGRP", mftNumber}, CALCULATED,
          {"TIME", mftString}},
         [](const TcalcTemplate& t) {
             return std::vector<QVariant>{t.GetCalculatedPrice(), TimeSpanText(t.TimeUsed())};
         }},
    };
}

} // namespace

const std::vector<TOperationKind>& OperationKinds()
{
    // Built once on first use and constant from then on, so the reference a collector keeps to its
    // kind stays valid.
    static const std::vector<TOperationKind> kinds = MakeOperationKinds();
    return kinds;
}

const TOperationKind& OperationKindOf(const std::string& suffix)
{
    for (const TOperationKind& kind : OperationKinds())
        if (suffix == kind.Suffix)
            return kind;
    throw std::out_of_range("No costing operation kind " + suffix);
}

QString TimeSpanText(double seconds)
{
    // Rounding comes before the split, so 59.6 seconds becomes 60 and gives 00:01:00. Negative
    // times count as 0. With 93784 seconds, days is 1 and the remaining 7384 give 1.02:03:04.
    const long long total = std::max(0LL, std::llround(seconds));
    const long long days = total / 86400;
    const QString clock = QString("%1:%2:%3")
                              .arg(total / 3600 % 24, 2, 10, QChar('0'))
                              .arg(total / 60 % 60, 2, 10, QChar('0'))
                              .arg(total % 60, 2, 10, QChar('0'));
    return days > 0 ? QString::number(days) + "." + clock : clock;
}

TOperacijaCollector::TOperacijaCollector(TPrintSourceList* aPrintSourceList, const QString& aSourceName,
                                         const TOperationKind& kind)
    : TbasicCollector(aPrintSourceList), fKind(kind)
{
    SetSourceName(aSourceName);
}

void TOperacijaCollector::DefineFields(TPrintSource& source)
{
    for (const TReportColumn& column : fKind.Columns)
        source.AddField(QString::fromLatin1(column.Name), column.Type);
}

void TOperacijaCollector::CollectTemplates(const std::vector<TCalcItem*>& templates)
{
    if (!fKind.Values)
        return;  // the connecting kind prints nothing
    TfrxMyDataSet& table = DataSet();
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const auto* t = dynamic_cast<const TcalcTemplate*>(templates[i]);
        if (!t)
            continue;
        const int row = table.AddNewRow();
        // ID is the place in the vector passed in, not the row number: a skipped item leaves a
        // gap, and in ALL the count starts again at 0 for each kind.
        SetRowCells(table, row,
                    {int(i), QString::fromStdString(t->GroupName()), QString::fromStdString(t->Name()),
                     int(t->OperationType()), t->Group});
        int col = 5;
        for (const QVariant& value : fKind.Values(*t))
            table.setCell(row, col++, value);
    }
}

TCalcOperacijaCollector::TCalcOperacijaCollector(TPrintSourceList* aPrintSourceList, const QString& aSourceName)
    : fSourceName(aSourceName), fPrintSourceList(aPrintSourceList)
{
}

// Defined here, where TUtrosak is a complete type, because the unique_ptr member cannot delete it
// from the header's forward declaration.
TCalcOperacijaCollector::~TCalcOperacijaCollector() = default;

void TCalcOperacijaCollector::SetbkUtroseno(const TUtrosak* value)
{
    fbkUtroseno.reset();
    if (!value)
        return;
    fbkUtroseno = PrintTakeOffCopy(*value, true);
}

void TCalcOperacijaCollector::MakeHeadersOnly()
{
    for (const TOperationKind& kind : OperationKinds())
        TOperacijaCollector(fPrintSourceList, fSourceName + kind.Suffix, kind);
}

void TCalcOperacijaCollector::Collect()
{
    if (colleted || !fbkUtroseno)
        return;
    // The costing has to run before the templates are read, since the rows print its results.
    TCalcFirstRunner runner(fbkUtroseno.get(), fbkPotUt);
    runner.Calculate();
    TcalcGroup* group = GetCalcGroupList().GetActiveGroup();
    if (!group)
        return;  // the next report start tries again
    const TOperationKind& all = OperationKinds().back();
    TOperacijaCollector allCollector(fPrintSourceList, fSourceName + all.Suffix, all);
    for (const TOperationKind& kind : OperationKinds()) {
        if (!kind.TemplateClass)
            continue;
        // One query serves both tables, so ALL gets its rows block by block in kind order, CUT
        // first.
        std::vector<TCalcItem*> templates;
        group->GetCalcTemplates(&templates, kind.TemplateClass);
        TOperacijaCollector(fPrintSourceList, fSourceName + kind.Suffix, kind).CollectTemplates(templates);
        allCollector.CollectTemplates(templates);
    }
    // Set only at the end, so the return for want of an active group leaves the collector ready
    // for another run.
    colleted = true;
}

std::unique_ptr<TCalcOperacijaCollector>& ProgramCalcOperacijaCollector()
{
    static std::unique_ptr<TCalcOperacijaCollector> collector;
    return collector;
}

void MakeCostingOperationHeaders(TPrintSourceList& list, const TUtrosak& takeoff)
{
    // The collector has its own copy of the take-off but only a pointer to the list, which must
    // outlive it. The collector of an earlier print is destroyed at the move below, once the new
    // headers are made.
    auto collector = std::make_unique<TCalcOperacijaCollector>(&list, "OPE_");
    collector->SetbkUtroseno(&takeoff);
    collector->MakeHeadersOnly();
    ProgramCalcOperacijaCollector() = std::move(collector);
}

void MakeCuttingSummaryHeaders(TPrintSourceList& list, const TUtrosak& takeoff)
{
    // Same order as for the costing tables: take-off, headers, then the program-wide slot, so the
    // collector is complete when others can reach it.
    auto collector = std::make_unique<TOptimizacijaCollector>(&list);
    collector->SetbkUtroseno(&takeoff);
    collector->MakeHeadersOnly();
    ProgramOptimizacijaCollector() = std::move(collector);
}

} // namespace kastro
