/*
 * Copies a cabinet into report tables: first its own row, then its parts, hardware, edge bands and
 * materials, tied to it by the row's ID. Two walks share the row-writing step. One handles a
 * single visible element and takes its hardware from a fresh take-off; the other goes down through
 * the printable child elements and picks the pieces straight from each element and its boards. The
 * element must be set before either walk starts, and without one nothing is written. Rows keep a
 * pointer to their element, from which the data set later renders the view pictures.
 */
#include "reports/elementcollectors.h"

#include "costing/hardwaretakeoff.h"
#include "costing/kalkdata.h"
#include "foundation/folders.h"
#include "foundation/translator.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/potrosni.h"
#include "reports/hardwarecollectors.h"
#include "reports/materialcollector.h"
#include "reports/partscollectors.h"
#include "reports/reportvalues.h"

#include <QFile>

namespace kastro {

namespace {

// The order is a contract: rows are filled by position, not by name. NAME is column 2, IMG 10,
// IMG1 to IMG4 11 to 14 and QTY 15. A column put in between shifts ElementImgColumn, the start
// column 15 in AddElementRow and the image range of TfrxElementDataSet.
constexpr TReportColumn ElementColumns[] = {
    {"ID", mftNumber},    {"PARENTID", mftNumber}, {"NAME", mftString},  {"CODE", mftString},  {"DESCR", mftString},
    {"NOTE", mftString},  {"W", mftNumber},        {"H", mftNumber},     {"D", mftNumber},     {"IMGS", mftString},
    {"IMG", mftBlob},     {"IMG1", mftBlob},       {"IMG2", mftBlob},    {"IMG3", mftBlob},    {"IMG4", mftBlob},
    {"QTY", mftNumber},   {"PRICE", mftNumber},    {"TYPE", mftNumber},  {"LABEL", mftString}, {"MODEL", mftString},
    {"VRSTA", mftNumber}, {"MARK", mftString},     {"POSX", mftNumber},  {"POSY", mftNumber},  {"POSZ", mftNumber}};

constexpr int ElementImgColumn = 10;

// The picture of the element in "SlikeElementa": by its name, else by its code.
QString ElementPictureFile(const TElement& element)
{
    // The name wins when both pictures exist. An empty name or code is skipped, as it would
    // otherwise look for a file called just ".jpg".
    for (const std::string& stem : {element.Naziv(), element.GetSifra()}) {
        const QString file = QString::fromStdString(ProgramFolder + "SlikeElementa/" + stem + ".jpg");
        if (!stem.empty() && QFile::exists(file))
            return file;
    }
    return {};
}

} // namespace

TelementCollector::TelementCollector(TPrintSourceList* aPrintSourceList) : TbasicCollector(aPrintSourceList)
{
    SetSourceName("ELEMENT");
    TElement_Parts_Collector parts(aPrintSourceList);
}

TelementCollector::TelementCollector(TPrintSourceList* aPrintSourceList, const QString& aSourceName)
    : TbasicCollector(aPrintSourceList)
{
    SetSourceName(aSourceName);
}

void TelementCollector::DefineFields(TPrintSource& source)
{
    AddColumns(source, ElementColumns);
}

// Needs fElement set, since it is dereferenced untested; Collect and CollectTree both check it
// first.
void TelementCollector::AddElementRow(int index, int parentIndex)
{
    TElement& e = *fElement;
    TfrxMyDataSet& table = DataSet();
    const int row = table.AddNewRow();
    // The link back to the element is what lets IMG1 to IMG4 be rendered on demand, so the element
    // has to outlive the table's use in the report.
    table.Row(row).Source = &e;
    // Ten values fill columns 0 to 9, ID to IMGS.
    SetRowCells(table, row,
                {index, parentIndex, ReportText(TranslatePartName(e.Naziv())), ReportText(e.GetSifra()),
                 ReportText(e.Opis), ReportText(e.Napomena), e.Sirina(), e.Visina(), e.Dubina(),
                 ElementPictureFile(e)});
    // The cast relies on column 10 being declared mftBlob in ElementColumns.
    if (fmainimg && !fmainimg->isNull())
        static_cast<TmyBlobField*>(table.getCell(row, ElementImgColumn))->stm = PictureBlob(*fmainimg);
    // The next ten values start at column 15 and end at POSZ, 24, leaving the pictures in 10 to 14
    // alone. A quantity below 1 is printed as 1.
    SetRowCells(table, row,
                {e.Quantity < 1 ? 1 : e.Quantity, KalkAmount(e.GetCijenaE()), int(e.TipElementa), ReportText(e.TempLabela),
                 ReportText(e.ModelName()), e.Vrsta(), MarkTextOf(&e), e.XPos(), e.YPos(), e.ZPos()},
                15);
}

void TelementCollector::Collect(int index, int parentIndex)
{
    if (!fElement || !fElement->Visible())
        return;
    AddElementRow(index, parentIndex);
    {
        // The element's own index is the parent index of its parts, as it is of the fittings,
        // bands and materials below.
        TElement_Parts_Collector parts(fPrintSourceList);
        parts.SetPartHolder(fElement);
        parts.Collect(index, index);
    }
    // Declared ahead of the collectors that point into its lists, so it is destroyed after them.
    TPotrosniUtrosak hardware(true);
    hardware.GenerirajPotroseno(fElement);
    // Constructed even when there are no pieces; only the collecting is skipped then.
    TFittingCollector fittings(fPrintSourceList, "ELMFIT");
    if (!hardware.KomadniList.empty()) {
        fittings.PotList = &hardware.KomadniList;
        fittings.CollectPotList(0, index);
    }
    TEdgeBandCollector bands(fPrintSourceList, "ELMEDGE");
    bands.Flist = &hardware.DuzniList;
    bands.Collect(0, index);
    TVRIMaterialCollector materials(fPrintSourceList, "ELMVRMAT");
    materials.Flist.push_back(fElement);
    materials.Collect(0, index);
}

TNPRElementCollector::TNPRElementCollector(TPrintSourceList* aPrintSourceList)
    : TelementCollector(aPrintSourceList, QString(SourcePrefix) + "ELEMENT")
{
    TNPRElement_Parts_Collector parts(aPrintSourceList, QString(SourcePrefix) + "PARTS");
}

// Numbers the tree parent first. Started with index 1, an element with children A and C, where A
// has a child B, gives IDs 1, A 2, B 3, C 4 with B's parent 2 and C's parent 1.
void TNPRElementCollector::CollectTree(int& index, int parentIndex)
{
    if (!fElement || !fElement->Visible())
        return;
    TElement& element = *fElement;
    // index is shared by the whole walk and moves on with the children, so this element's ID is
    // kept apart for its pieces, parts and child rows.
    const int id = index;
    AddElementRow(id, parentIndex);
    TFittingCollector fittings(fPrintSourceList, QString(SourcePrefix) + "FIT");
    // Takes only the TKomadni entries of a list; a null list adds nothing.
    const auto addPieces = [&fittings](const Tpotrosni* list) {
        for (int i = 0; list && i < list->Count(); ++i)
            if (const auto* piece = dynamic_cast<const TKomadni*>(list->GetItem(i)))
                fittings.Flist.push_back(piece);
    };
    addPieces(element.Potrosni());
    // Pieces on the boards are booked on the element's row, together with its own.
    if (element.PrintableChildren)
        for (int i = 0; i < element.ChildDaska().Count(); ++i)
            if (const Tdaska* board = element.ChildDaska().GetDaska(i))
                addPieces(board->Potrosni());
    if (!fittings.Flist.empty())
        fittings.Collect(0, id);
    // An element that hides its children still has its row and its own pieces by now; only parts
    // and child elements are left out.
    if (!element.PrintableChildren)
        return;
    TNPRElement_Parts_Collector parts(fPrintSourceList, QString(SourcePrefix) + "PARTS");
    parts.fPartHolder = &element;
    parts.Collect(0, id);
    for (int i = 0; i < element.ElmList().Count(); ++i) {
        TElement* child = element.ElmList().GetElement(i);
        if (!child || !child->Printable || (NonPrintingTypes & ElementTypeBit(child->TipElementa)))
            continue;
        // Moved on before the child checks its visibility, so an invisible child uses up a number
        // and IDs may have gaps.
        ++index;
        TNPRElementCollector childCollector(fPrintSourceList);
        childCollector.SetElement(child);
        childCollector.fparentkolicina = fparentkolicina * std::max(1, child->GetQuantity());
        childCollector.CollectTree(index, id);
    }
}

} // namespace kastro
