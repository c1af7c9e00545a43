/*
 * Fills the part-list report tables from board take-offs and from an element's own board list. The
 * project collector takes a filtered copy of a take-off and the element collector generates one;
 * both then use CollectParts, which walks the material lists and their pieces, adds a row per
 * piece and hands its board to the picture collector. The third collector reads the element's
 * boards without a take-off. The take-off or element must be set before Collect, which otherwise
 * adds no rows. Cells are written by position, so a column array and its value list must change
 * together.
 */
#include "reports/partscollectors.h"

#include "catalogues/mattexlist.h"
#include "costing/hardwaretakeoff.h"
#include "costing/takeoff.h"
#include "foundation/translator.h"
#include "model/boardprogram.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "reports/cncimagecollector.h"
#include "reports/hardwarecollectors.h"
#include "reports/operationcollectors.h"
#include "reports/projectcollectors.h"
#include "reports/reportvalues.h"
#include "reports/printtakeoff.h"

#include <algorithm>

namespace kastro {

namespace {

// CollectParts fills these by position: its first value list covers columns 0 to 44 (MATNAME to
// MARK), the next starts at 45 (POSX) and the last at 48 (PRICE). Inserting a column earlier means
// moving those two fixed starts as well. The DEW1 and DEW2 columns take Traka entries 0 and 1 of
// the piece, DEH1 and DEH2 entries 2 and 3.
constexpr TReportColumn PartsColumns[] = {
    {"MATNAME", mftString},     {"MATCODE", mftString},      {"DNAME", mftString},       {"DWIDTH", mftNumber},
    {"DHEIGHT", mftNumber},     {"DTHICKNESS", mftNumber},   {"DQTY", mftNumber},        {"DEW1NAME", mftString},
    {"DEW2NAME", mftString},    {"DEW1CODE", mftString},     {"DEW2CODE", mftString},    {"DEH1NAME", mftString},
    {"DEH2NAME", mftString},    {"DEH1CODE", mftString},     {"DEH2CODE", mftString},    {"DEW1TH", mftNumber},
    {"DEW2TH", mftNumber},      {"DEH1TH", mftNumber},       {"DEH2TH", mftNumber},      {"DEW1COLOR", mftNumber},
    {"DEW2COLOR", mftNumber},   {"DEH1COLOR", mftNumber},    {"DEH2COLOR", mftNumber},   {"DPROGRAM", mftString},
    {"DPROGRAM1", mftString},   {"DNOTE", mftString},        {"DNOTEEXTRA", mftString},  {"DFINALWIDTH", mftNumber},
    {"DFINALHEIGHT", mftNumber}, {"PROJECTRNBR", mftString}, {"DCODE", mftString},       {"ENAME", mftString},
    {"ECODE", mftString},       {"EDESCRIPTION", mftString}, {"ENOTE", mftString},       {"DTYPE", mftNumber},
    {"PROJECTID", mftNumber},   {"MATW", mftNumber},         {"MATH", mftNumber},        {"DTOBIG", mftBoolean},
    {"MATERIALID", mftNumber},  {"DROTGR", mftBoolean},      {"ELEMENTID", mftNumber},   {"VRSTA", mftNumber},
    {"MARK", mftString},        {"POSX", mftNumber},         {"POSY", mftNumber},        {"POSZ", mftNumber},
    {"PRICE", mftNumber},       {"ID", mftNumber}};

// TNPRElement_Parts_Collector::Collect fills these 23 columns with one value list starting at 0.
// MATCODE and PROJECTNAME get empty strings there, which keep the later values in their places.
constexpr TReportColumn OwnPartsColumns[] = {
    {"MATNAME", mftString},      {"MATCODE", mftString},   {"DNAME", mftString},      {"DWIDTH", mftNumber},
    {"DHEIGHT", mftNumber},      {"DTHICKNESS", mftNumber}, {"DQTY", mftNumber},      {"DPROGRAM", mftString},
    {"DPROGRAM1", mftString},    {"DNOTE", mftString},     {"DNOTEEXTRA", mftString}, {"DFINALWIDTH", mftNumber},
    {"DFINALHEIGHT", mftNumber}, {"PROJECTNAME", mftString}, {"DCODE", mftString},    {"DTYPE", mftNumber},
    {"DROTGR", mftBoolean},      {"ELEMENTID", mftNumber}, {"VRSTA", mftNumber},      {"MARK", mftString},
    {"POSX", mftNumber},         {"POSY", mftNumber},      {"POSZ", mftNumber}};

// The board's finished width and height: turned grain swaps them.
std::pair<double, double> FinalSize(const Tdaska& board)
{
    // A board with Sirina 600 and Visina 400 gives 600 x 400, or 400 x 600 when RotiranGod is set.
    return board.RotiranGod ? std::pair{board.Visina(), board.Sirina()} : std::pair{board.Sirina(), board.Visina()};
}

} // namespace

QString ExtraNotesText(const std::vector<std::string>& notes)
{
    // The comma goes before a note, not between notes, so a non-empty result begins with one: "a",
    // "", "b" give ",a,b". Without usable notes the text stays empty.
    QString text;
    for (const std::string& note : notes)
        if (!note.empty())
            text += ',' + QString::fromStdString(note);
    return text;
}

TProjects_Parts_Collector::TProjects_Parts_Collector(TPrintSourceList* aPrintSourceList, const QString& aSourceName)
    : TbasicCollector(aPrintSourceList)
{
    SetSourceName(aSourceName);
}

TProjects_Parts_Collector::~TProjects_Parts_Collector() = default;

void TProjects_Parts_Collector::DefineFields(TPrintSource& source)
{
    AddColumns(source, PartsColumns);
}

void TProjects_Parts_Collector::SetUtroseno(const TUtrosak* value)
{
    // The old take-off goes first, so a null value leaves the collector without one and Collect
    // then does nothing.
    fUtroseno.reset();
    if (!value)
        return;
    fUtroseno = PrintTakeOffCopy(*value, true);
}

void TProjects_Parts_Collector::Collect(int index, int parentIndex)
{
    if (!fProjects || !fUtroseno)
        return;
    // The ID given to a PROJECTS row is the project's position in fProjects. CollectParts writes
    // the same position to PROJECTID, which is what links a part to its project.
    for (std::size_t i = 0; i < fProjects->size(); ++i) {
        TSimpleProjectCollector projects(fPrintSourceList, "PROJECTS", (*fProjects)[i]);
        projects.Collect(int(i), -1);
    }
    CollectParts(parentIndex);
    // The hardware take-off is optional; without it the part and operation tables are still made.
    // The collectors receive pointers into its lists, so it must stay alive during this block.
    if (fPotUt) {
        TFittingCollector fittings(fPrintSourceList, "PRJFIT");
        fittings.PotList = &fPotUt->KomadniList;
        fittings.CollectPotList(0, 0);
        TEdgeBandCollector bands(fPrintSourceList, "EDGE");
        bands.Flist = &fPotUt->DuzniList;
        bands.Collect(0, 0);
    }
    MakeCostingOperationHeaders(*fPrintSourceList, *fUtroseno);
}

void TProjects_Parts_Collector::CollectParts(int parentIndex)
{
    if (!fUtroseno)
        return;
    TfrxMyDataSet& table = DataSet();
    TCNCImage_Part_Collector pictures(fPrintSourceList, "DRLIMG");
    for (int l = 0; l < fUtroseno->Count(); ++l) {
        const TpovList& list = *fUtroseno->ListaPovrsina(l);
        const TMatTex* material = list.Mat();
        const QString materialName = material ? ReportText(material->Materijal().Naziv).toString() : QString();
        const int materialId = MaterialGroupIndex(material);
        for (int p = 0; p < list.Count(); ++p) {
            const Tpovrsina& piece = *list.Povrsina(p);
            const TPodaciPovrsine& d = piece.Bdata();
            Tdaska* board = piece.Daska();
            // Stays -1 when there is no project list, the piece has no holder, or the holder is
            // not in the list. If a holder stood there twice, the first position would win.
            int projectId = -1;
            if (fProjects && piece.ElementHolder) {
                const auto at = std::find(fProjects->begin(), fProjects->end(), piece.ElementHolder);
                if (at != fProjects->end())
                    projectId = int(at - fProjects->begin());
            }
            // A piece may come without a board; -1 then marks the final size, DTYPE and VRSTA as
            // unknown.
            const auto [finalWidth, finalHeight] = board ? FinalSize(*board) : std::pair{-1.0, -1.0};
            const int row = table.AddNewRow();
            table.Row(row).Source = board;
            // These 45 values must follow PartsColumns exactly. ELEMENTID is parentIndex when that
            // is 0 or more; a negative parentIndex makes each piece use its own ElementId.
            SetRowCells(table, row,
                        {materialName, ReportText(list.SifraMaterijala), ReportText(d.Ime), piece.x, piece.y, list.Fd,
                         piece.Kom, ReportText(d.TrakaNaziv[0]), ReportText(d.TrakaNaziv[1]),
                         ReportText(d.SifraTrake[0]), ReportText(d.SifraTrake[1]), ReportText(d.TrakaNaziv[2]),
                         ReportText(d.TrakaNaziv[3]), ReportText(d.SifraTrake[2]), ReportText(d.SifraTrake[3]),
                         d.TrakaDeb[0], d.TrakaDeb[1], d.TrakaDeb[2], d.TrakaDeb[3], d.TrakaColor[0], d.TrakaColor[1],
                         d.TrakaColor[2], d.TrakaColor[3], ReportText(d.Bprogram), ReportText(d.Bprogram1),
                         ReportText(d.Primjedba),
                         board ? ExtraNotesText({d.Primjedbaarray.begin(), d.Primjedbaarray.end()}) : QString(),
                         finalWidth, finalHeight, ReportText(d.Projekt), ReportText(d.SifraD), ReportText(d.ImeE),
                         ReportText(d.SifraEl), ReportText(d.OpisElementa), ReportText(d.NapomenaElementa),
                         board ? int(board->TipDaske()) : -1, projectId, list.sirina, list.duzina, piece.Prevelik,
                         materialId, piece.DaData->Povdata.Rot, parentIndex >= 0 ? parentIndex : d.ElementId,
                         board ? board->Vrsta() : -1, MarkTextOf(board)});
            // Without a board the three position cells are left unset instead of getting a number
            // that could pass for a real position.
            if (board)
                SetRowCells(table, row, {board->XPos(), board->YPos(), board->ZPos()}, 45);
            // ID is the row number at insertion, before the sort. The picture collector gets the
            // same number as index and parent, so a picture can be matched to its part by value,
            // not by sorted place.
            SetRowCells(table, row, {piece.Vrijednost(), row}, 48);
            pictures.fDaska = board;
            pictures.Collect(row, row);
        }
    }
    // The sort fields have to be set before MySort runs: material first, then element name, then
    // part name.
    table.SetIndexFieldNames("MATNAME,ENAME,DNAME");
    table.MySort();
}

// Clearing the old take-off first and storing the new one last means that a throw during
// generation leaves none, not a stale or half-built one.
void TElement_Parts_Collector::SetPartHolder(TElement* element)
{
    fUtroseno.reset();
    fPartHolder = element;
    if (!element)
        return;
    // Part and element names are ignored while codes and notes still count. The scope must be
    // alive while GenerirajPotroseno runs; the defaults return when this method ends.
    TTakeOffOptionsScope options(true, true, false, false);
    auto takeoff = std::make_unique<TUtrosak>(true);
    takeoff->GenerirajPotroseno(element, false, 1);
    fUtroseno = std::move(takeoff);
}

// Bypasses the base Collect, which needs fProjects and would also write the project, hardware and
// operation tables.
void TElement_Parts_Collector::Collect(int index, int parentIndex)
{
    CollectParts(parentIndex);
}

TNPRElement_Parts_Collector::TNPRElement_Parts_Collector(TPrintSourceList* aPrintSourceList,
                                                         const QString& aSourceName)
    : TbasicCollector(aPrintSourceList)
{
    SetSourceName(aSourceName);
}

void TNPRElement_Parts_Collector::DefineFields(TPrintSource& source)
{
    AddColumns(source, OwnPartsColumns);
}

void TNPRElement_Parts_Collector::Collect(int index, int parentIndex)
{
    if (!fPartHolder)
        return;
    TfrxMyDataSet& table = DataSet();
    for (int i = 0; i < fPartHolder->ChildDaska().Count(); ++i) {
        Tdaska* board = fPartHolder->ChildDaska().GetDaska(i);
        // Null and hidden boards are passed over before a row is added, so they leave no empty
        // rows.
        if (!board || !board->Visible())
            continue;
        const auto [finalWidth, finalHeight] = FinalSize(*board);
        const int row = table.AddNewRow();
        table.Row(row).Source = board;
        // Values follow OwnPartsColumns. ELEMENTID is parentIndex as given, even when negative,
        // since there is no take-off piece to fall back on.
        SetRowCells(table, row,
                    {ReportText(board->MatName), QString(), ReportText(TranslatePartName(board->Naziv())),
                     board->Sirina(), board->Visina(), board->GetDebljina(), board->Kolicina(),
                     ReportText(BProgram(*board, 0)), ReportText(BProgram(*board, 1)), ReportText(board->Primjedba),
                     ExtraNotesText(board->PrimjedbaList), finalWidth, finalHeight, QString(),
                     ReportText(board->GetSifra()), int(board->TipDaske()), board->RotiranGod, parentIndex,
                     board->Vrsta(), MarkTextOf(board), board->XPos(), board->YPos(), board->ZPos()});
    }
}

} // namespace kastro
