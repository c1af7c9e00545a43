/*
 * Fills the report tables of a cutting optimisation: sheets, the parts and leftover cells on them,
 * pieces that found no place, and projects. CollectSheets numbers the sheets and hands each number
 * to the part rows as their parent, which links the two tables. TOptimizacijaCollector obtains an
 * optimisation when it has none, keeps it, and adds the sheet rows and the summary rows once each.
 * Cells are passed by position, so the column arrays, the enum and the value lists have to stay in
 * step.
 */
#include "reports/cuttingcollectors.h"

#include "catalogues/mattex.h"
#include "catalogues/materijal.h"
#include "costing/cocut.h"
#include "costing/colines.h"
#include "costing/cutpart.h"
#include "costing/optimizacija.h"
#include "costing/takeoff.h"
#include "model/daska.h"
#include "model/holder.h"
#include "reports/partscollectors.h"
#include "reports/projectcollectors.h"
#include "reports/reportfolder.h"
#include "reports/reportservices.h"
#include "reports/printtakeoff.h"

#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>

namespace kastro {

namespace {

constexpr TReportColumn SheetColumns[] = {
    {"PAGEID", mftNumber},    {"MATNAME", mftString},    {"MATCODE", mftString},      {"FULLMATNAME", mftString},
    {"MATPROD", mftString},   {"MATSUP", mftString},     {"MATEAN", mftString},       {"MATUSERCODE", mftString},
    {"FULLPAGEPRICE", mftNumber}, {"MATIMG", mftString}, {"W", mftNumber},            {"H", mftNumber},
    {"TH", mftNumber},        {"TRIMTOP", mftNumber},    {"TRIMBOTTOM", mftNumber},   {"TRIMLEFT", mftNumber},
    {"TRIMRIGHT", mftNumber}, {"USEDSU", mftNumber},     {"CUTOFFSU", mftNumber},     {"WASTESU", mftNumber},
    {"CUTWIDTH", mftNumber},  {"CUTLENGTH", mftNumber},  {"PROJECTNAME", mftString},  {"PROJECTRNBR", mftString},
    {"CUSTNAME", mftString},  {"IMG", mftString},        {"NESTINGFILENAME", mftString}, {"QTY", mftNumber}};
// Zero-based positions in SheetColumns of the cells that merging looks up or adds to; a column
// inserted before one of them shifts its number.
enum SheetColumn { scMatCode = 2, scUsed = 17, scCutoff = 18, scWaste = 19, scCutLength = 21, scQty = 27 };

constexpr TReportColumn SheetPartColumns[] = {
    {"MATNAME", mftString},      {"MATCODE", mftString},     {"DNAME", mftString},        {"DWIDTH", mftNumber},
    {"DHEIGHT", mftNumber},      {"DTHICKNESS", mftNumber},  {"DQTY", mftNumber},         {"DEW1NAME", mftString},
    {"DEW2NAME", mftString},     {"DEW1CODE", mftString},    {"DEW2CODE", mftString},     {"DEH1NAME", mftString},
    {"DEH2NAME", mftString},     {"DEH1CODE", mftString},    {"DEH2CODE", mftString},     {"DEW1TH", mftNumber},
    {"DEW2TH", mftNumber},       {"DEH1TH", mftNumber},      {"DEH2TH", mftNumber},       {"DEW1COLOR", mftNumber},
    {"DEW2COLOR", mftNumber},    {"DEH1COLOR", mftNumber},   {"DEH2COLOR", mftNumber},    {"DPROGRAM", mftString},
    {"DPROGRAM1", mftString},    {"DNOTE", mftString},       {"DNOTEEXTRA", mftString},   {"DFINALWIDTH", mftNumber},
    {"DFINALHEIGHT", mftNumber}, {"DCODE", mftString},       {"ENAME", mftString},        {"ECODE", mftString},
    {"EDESCRIPTION", mftString}, {"ENOTE", mftString},       {"TPENAME", mftString},      {"TPECODE", mftString},
    {"PROJECTNAME", mftString},  {"PROJECTRNBR", mftString}, {"OPTIROTATED", mftBoolean}, {"CNCMIRRORRED", mftBoolean},
    {"CNCROT180", mftBoolean},   {"ID", mftNumber},          {"PAGAID", mftNumber},       {"PARTIMG", mftString},
    {"PAGEIMG", mftString},      {"CUTOFF", mftBoolean}};
constexpr int PageThumbnailSize = 512;

constexpr TReportColumn LeftOutColumns[] = {
    {"MATNAME", mftString},   {"MATCODE", mftString}, {"DNAME", mftString},   {"DWIDTH", mftNumber},
    {"DHEIGHT", mftNumber},   {"DTHICKNESS", mftNumber}, {"DQTY", mftNumber}, {"DCODE", mftString},
    {"ENAME", mftString},     {"ECODE", mftString},   {"MATW", mftNumber},    {"MATH", mftNumber},
    {"USABLEW", mftNumber},   {"USABLEH", mftNumber}, {"DTOBIG", mftBoolean}, {"REASON", mftNumber},
    {"ID", mftNumber}};

bool HasUsableSize(const Tpovrsina& piece)
{
    // The finite test is needed as well as the comparison, because an infinite size would pass as
    // greater than zero.
    return std::isfinite(piece.x) && std::isfinite(piece.y) && piece.x > 0 && piece.y > 0;
}

double Round3(double value)
{
    // Keeps three decimals: 12.34567 becomes 12.346.
    return std::round(value * 1000) / 1000;
}

// The sheet's layout: its trimmed area, or the sheet itself.
const TCoCut& Layout(const TCoCut& sheet)
{
    return sheet.First ? *sheet.First : sheet;
}

// The placed boards of a sheet in layout order; a strip stands for its parts.
std::vector<const Tcd*> PlacedBoards(const TCoCut& sheet)
{
    std::vector<const Tcd*> items, placed;
    Layout(sheet).GetItemList(items);
    for (const Tcd* item : items) {
        // An item with children is replaced by them, one level deep: a board A and a strip holding
        // B and C give A, B, C. The pointers stay owned by the sheet.
        if (item->children.empty())
            placed.push_back(item);
        for (const auto& part : item->children)
            placed.push_back(part.get());
    }
    return placed;
}

// The part's own picture bytes drawn into a vector drawing.
bool SavePartPicture(const Tcd& part, const QString& fileName)
{
    const std::string bytes = part.GetImage();
    QImage image;
    // Bytes that do not decode as an image, empty ones included, end here before any drawing is
    // begun.
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size())))
        return false;
    QSvgGenerator svg;
    svg.setFileName(fileName);
    // Size and view box both take the image's pixel size, so one drawing unit is one pixel.
    svg.setSize(image.size());
    svg.setViewBox(QRect(QPoint(0, 0), image.size()));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    painter.drawImage(0, 0, image);
    return painter.end();
}

QString SavedSheetThumbnail(const TCoCut& sheet, const void* marked, const QString& fileName)
{
    // An absent service or a failed save gives an empty name, which leaves the picture cell blank.
    // The marked address is the board for a placed part, possibly null, and the cell for a
    // leftover.
    const auto& save = ReportServices().SaveSheetThumbnail;
    return save && save(sheet, marked, PageThumbnailSize, fileName) ? fileName : QString();
}

} // namespace

// Tells for each edge of the laid piece, in the order W1, W2, H1, H2, which edge of the unturned
// piece lies there. Turning exchanges the two pairs, and mirroring swaps the last two entries.
// Turned and mirrored gives 2, 3, 1, 0: W1 takes edge 2 and H1 takes edge 1.
std::array<int, 4> TurnedEdgeOrder(bool rotated, bool mirrored)
{
    if (rotated)
        return mirrored ? std::array{2, 3, 1, 0} : std::array{2, 3, 0, 1};
    return mirrored ? std::array{0, 1, 3, 2} : std::array{0, 1, 2, 3};
}

TOptimizationPage_Collector::TOptimizationPage_Collector(TPrintSourceList* aPrintSourceList,
                                                         const QString& aSourceName)
    : TbasicCollector(aPrintSourceList)
{
    SetSourceName(aSourceName);
}

void TOptimizationPage_Collector::DefineFields(TPrintSource& source)
{
    AddColumns(source, SheetColumns);
}

// Without Minimal, each call adds a sheet row and tries to save its picture. With Minimal, sheets
// of the same material code share one row and no picture is made. A sheet without its Radni list
// adds nothing, because the code, size and price come from that list.
void TOptimizationPage_Collector::Collect_Page(int index, int parentIndex, bool Minimal)
{
    if (!FPage || !FPage->Radni)
        return;
    const TCoCut& sheet = *FPage;
    const TpovList& list = *sheet.Radni;
    const TCoCut& layout = Layout(sheet);
    // Areas are scaled by a million and the cut length by a thousand: a raw area of 5,796,000 is
    // stored as 5.796 and a length of 12,500 as 12.5.
    const double used = layout.DajKorisno() / 1e6, cutoff = layout.DajPovrsinuRestrova() / 1e6,
                 waste = layout.DajOtpad() / 1e6;
    const double cutLength = sheet.CoLines ? sheet.CoLines->GetCuTLength() / 1000.0 : 0.0;
    // A sheet without a trimmed area counts as one.
    const double quantity = sheet.First ? sheet.First->GetPlocaCijelaILIPola() : 1.0;
    TfrxMyDataSet& table = DataSet();
    const QString code = QString::fromStdString(list.SifraMaterijala);
    if (Minimal) {
        const int row = table.FindRowIndex(scMatCode, code);
        if (row >= 0) {
            // Only these five totals grow; the other cells, PAGEID included, keep the values of
            // the first sheet with this code. Sheets with 4.2 and 3.1 used show 7.3.
            for (auto [col, value] : {std::pair{scUsed, used}, {scCutoff, cutoff}, {scWaste, waste},
                                      {scCutLength, cutLength}, {scQty, quantity}})
                table.setCell(row, col, table.getCell(row, col)->Value.toDouble() + value);
            return;
        }
    }
    // A list without a texture has no material record: the material's texts and image stay empty,
    // while code, price and size still come from the list.
    const TMatTex* texture = list.Mat();
    const TMaterijalObj* m = texture ? &texture->Materijal() : nullptr;
    const auto text = [m](std::string TMaterijalObj::* field) { return m ? ReportText(m->*field) : QString(); };
    QString picture;
    if (!Minimal) {
        // The index is part of the file name, so sheets in one folder need different indexes;
        // sheet 3 goes to OPage_3.svg.
        const QString file = ReportTempFolder() + "OPage_" + QString::number(index) + ".svg";
        const auto& save = ReportServices().SaveSheetPicture;
        if (save && save(sheet, file))
            picture = file;
    }
    const int row = table.AddNewRow();
    // The values run in the order of SheetColumns, from PAGEID to QTY. A Minimal call gets here
    // only for a material code that has no row yet.
    SetRowCells(table, row,
                {index, text(&TMaterijalObj::Naziv), code, text(&TMaterijalObj::PuniNazvMaterijala),
                 text(&TMaterijalObj::Proizvodjac), text(&TMaterijalObj::Dobavljac), text(&TMaterijalObj::EANBarCode),
                 text(&TMaterijalObj::KorisnickaSifra), list.VrijednostPloce(),
                 m ? ReportText(FindMaterialFile(texture->Folder, m->PicFile)) : QString(), list.sirina,
                 list.duzina, list.Fd, sheet.RubG, sheet.RubDO, sheet.RubL, sheet.RubDe, used, cutoff, waste,
                 sheet.Pila, cutLength, ReportText(list.ProjectName), ReportText(list.ProjectRNBR),
                 ReportText(list.KupacName), picture, ReportText(sheet.fNestingFile), quantity});
}

TOptimizationPart_Collector::TOptimizationPart_Collector(TPrintSourceList* aPrintSourceList,
                                                         const QString& aSourceName)
    : TbasicCollector(aPrintSourceList)
{
    SetSourceName(aSourceName);
}

void TOptimizationPart_Collector::DefineFields(TPrintSource& source)
{
    AddColumns(source, SheetPartColumns);
}

// Adds the placed boards first, then the cells that hold no part, told apart by CUTOFF. The parent
// index is the sheet's number; it goes into PAGAID and begins the names of the picture files.
void TOptimizationPart_Collector::Collect(int index, int parentIndex)
{
    if (!FoptimizationPage)
        return;
    const TCoCut& sheet = *FoptimizationPage;
    TfrxMyDataSet& table = DataSet();
    const QString folder = ReportTempFolder();
    const QString page = QString::number(parentIndex);
    for (const Tcd* placed : PlacedBoards(sheet)) {
        const Tpovrsina* piece = placed->Povrsina;
        // The row's texts come from the piece and its list, so an item lacking either is passed
        // over.
        if (!piece || !piece->Parent)
            continue;
        const TpovList& list = *piece->Parent;
        const TPodaciPovrsine& d = piece->Bdata();
        const Tdaska* board = placed->daska;
        const bool rotated = placed->GetRot();
        const bool mirrored = placed->Mirrored;
        const std::array<int, 4> order = TurnedEdgeOrder(rotated, mirrored);
        // The cut size stands in when there is no board. Otherwise the board's own size is used,
        // exchanged when the piece lies turned: Sirina 600 and Visina 720 give a final width of
        // 720 and height of 600.
        double finalWidth = piece->x, finalHeight = piece->y;
        if (board) {
            finalWidth = rotated ? board->Visina() : board->Sirina();
            finalHeight = rotated ? board->Sirina() : board->Visina();
        }
        auto* top = board ? const_cast<Tdaska*>(board)->TopParent() : nullptr;
        const TMatTex* texture = list.Mat();
        const QString id = QString::number(placed->rb);
        // On sheet 2, the part with rb 5 gets 2_5.svg for its own picture and 2_5O.svg for the
        // sheet with it marked. Leftover cells end in R, so equal numbers do not overwrite each
        // other.
        const QString partPicture = folder + page + "_" + id + ".svg";
        const int row = table.AddNewRow();
        table.Row(row).Source = const_cast<Tdaska*>(board);
        // Fills columns 0 to 6; the edge loop then fills 7 to 22, and the last call starts at 23.
        SetRowCells(table, row,
                    {texture ? ReportText(texture->Materijal().Naziv) : QString(), ReportText(list.SifraMaterijala),
                     ReportText(d.Ime), piece->x, piece->y, list.Fd, piece->Kom});
        for (int e = 0; e < 4; ++e) {
            // All four values of an edge are taken through the same index, so name, code,
            // thickness and colour stay together when the piece is turned or mirrored.
            const int from = order[std::size_t(e)];
            // Names and codes alternate in pairs: e = 0 and 1 give name columns 7 and 8, e = 2 and
            // 3 give 11 and 12, and each code sits two columns further on.
            const int nameCol = e < 2 ? 7 + e : 9 + e;  // DEW1NAME, DEW2NAME, DEH1NAME, DEH2NAME
            table.setCell(row, nameCol, ReportText(d.TrakaNaziv[std::size_t(from)]));
            table.setCell(row, nameCol + 2, ReportText(d.SifraTrake[std::size_t(from)]));
            table.setCell(row, 15 + e, d.TrakaDeb[std::size_t(from)]);
            table.setCell(row, 19 + e, d.TrakaColor[std::size_t(from)]);
        }
        // Starts at DPROGRAM, column 23. PARTIMG gets the file name only if the part has an image
        // and it was saved; the closing false marks the row as a part, not a leftover.
        SetRowCells(table, row,
                    {ReportText(d.Bprogram), ReportText(d.Bprogram1), ReportText(d.Primjedba),
                     board ? QVariant(ExtraNotesText({d.Primjedbaarray.begin(), d.Primjedbaarray.end()})) : QVariant(),
                     finalWidth, finalHeight, ReportText(d.SifraD), ReportText(d.ImeE), ReportText(d.SifraEl),
                     ReportText(d.OpisElementa), ReportText(d.NapomenaElementa),
                     top ? ReportText(top->Naziv()) : QString(), top ? ReportText(top->GetSifra()) : QString(),
                     piece->ElementHolder ? ReportText(piece->ElementHolder->ProjectName) : QString(),
                     ReportText(d.Projekt), rotated, mirrored, placed->xyswap, placed->rb, parentIndex,
                     placed->HasImage() && SavePartPicture(*placed, partPicture) ? partPicture : QString(),
                     SavedSheetThumbnail(sheet, board, folder + page + "_" + id + "O.svg"), false},
                    23);
    }
    std::vector<const TCoCut*> cells;
    Layout(sheet).Flatten(cells);
    // The position counts every cell, also those holding a part, so the IDs can have gaps: part,
    // empty, part, empty gives leftovers 1 and 3. They are counted apart from the rb of the placed
    // boards, so the same ID can occur in both kinds of row.
    for (std::size_t position = 0; position < cells.size(); ++position) {
        const TCoCut& cell = *cells[position];
        if (cell.HoldsPart())
            continue;
        const TMatTex* texture = sheet.Radni ? sheet.Radni->Mat() : nullptr;
        const double w = Round3(cell.w), h = Round3(cell.h);
        const QString id = QString::number(position);
        const int row = table.AddNewRow();
        SetRowCells(table, row,
                    {texture ? ReportText(texture->Materijal().Naziv) : QString(),
                     sheet.Radni ? ReportText(sheet.Radni->SifraMaterijala) : QString(), QString(), w, h,
                     sheet.Radni ? sheet.Radni->Fd : 0.0f, 1});
        // A leftover has no edge bands: the name and code columns 7 to 14 get empty texts, and the
        // thickness and colour columns 15 to 22 get zeros.
        for (int col = 7; col <= 14; ++col)
            table.setCell(row, col, QString());
        for (int col = 15; col <= 22; ++col)
            table.setCell(row, col, 0);
        // Continues at column 23 as for a part, with the cell's size standing as the final size
        // too. The closing true sets CUTOFF.
        SetRowCells(table, row,
                    {QString(), QString(), QString(), QString(), w, h, QString(), QString(), QString(), QString(),
                     QString(), QString(), QString(), QString(), QString(), false, false, false, int(position),
                     parentIndex, QString(), SavedSheetThumbnail(sheet, &cell, folder + page + "_" + id + "R.svg"),
                     true},
                    23);
    }
}

TOptimizationLeftOut_Collector::TOptimizationLeftOut_Collector(TPrintSourceList* aPrintSourceList)
    : TbasicCollector(aPrintSourceList)
{
    SetSourceName("OPTOUT");
}

void TOptimizationLeftOut_Collector::DefineFields(TPrintSource& source)
{
    AddColumns(source, LeftOutColumns);
}

// Goes through every group of the optimisation and adds a row for each of its unplaced entries;
// several equal pieces share a row through the entry's count.
void TOptimizationLeftOut_Collector::Collect(int index, int parentIndex)
{
    if (!foptimizacija)
        return;
    TfrxMyDataSet& table = DataSet();
    for (int g = 0; g < foptimizacija->Count(); ++g) {
        const TColist& group = *foptimizacija->GetCoList(g);
        const TOptimizationSetup& trim = group.Setup();
        for (const TColist::Unplaced& left : group.GetUnplaced()) {
            const Tpovrsina& piece = *left.piece;
            // A piece without a parent list takes its material and sheet size from the group,
            // whose Radni must then be set.
            const TpovList& list = piece.Parent ? *piece.Parent : *group.Radni;
            const TMatTex* texture = list.Mat();
            const TPodaciPovrsine& d = piece.Bdata();
            // The order of the tests matters: a piece without a usable size is reported as that
            // even when Prevelik is set. What is left after both tests is put down to the trimmed
            // area.
            const TLeftOutReason reason = !HasUsableSize(piece) ? TLeftOutReason::NoUsableSize
                                          : piece.Prevelik      ? TLeftOutReason::LargerThanSheet
                                                                : TLeftOutReason::LargerThanTrimmedSheet;
            const int row = table.AddNewRow();
            table.Row(row).Source = piece.Daska();
            // The usable size is the sheet less both trims of that direction: a sirina of 2800
            // with trims of 10 and 15 gives 2775. ID is the row's own number, so it goes on
            // counting across groups.
            SetRowCells(table, row,
                        {texture ? ReportText(texture->Materijal().Naziv) : QString(), ReportText(list.SifraMaterijala),
                         ReportText(d.Ime), piece.x, piece.y, list.Fd, left.count, ReportText(d.SifraD),
                         ReportText(d.ImeE), ReportText(d.SifraEl), list.sirina, list.duzina,
                         list.sirina - float(trim.Obrubx) - float(trim.ObrubW),
                         list.duzina - float(trim.Obruby) - float(trim.ObrubH), piece.Prevelik, int(reason), row});
        }
    }
}

void CollectLeftOut(TPrintSourceList* tables, const TOptimizacija* optimizacija)
{
    TOptimizationLeftOut_Collector leftOut(tables);
    leftOut.foptimizacija = optimizacija;
    leftOut.Collect(0, -1);
}

TOptimization_Collector::TOptimization_Collector(TPrintSourceList* aPrintSourceList,
                                                 const TOptimizacija* optimizacija,
                                                 std::vector<const TElementHolder*> projects)
    : TbasicCollector(aPrintSourceList), foptimizacija(optimizacija), fProjects(std::move(projects))
{
}

void CollectSheets(TPrintSourceList* tables, const TOptimizacija& optimizacija)
{
    int n = 0;
    for (const TCoCut* sheet : optimizacija.CoCutList()) {
        // Counting starts at 1, and the number is written both as the sheet's PAGEID and as its
        // parts' PAGAID. A sheet without a Radni list adds no sheet row but still uses up its
        // number.
        ++n;
        TOptimizationPart_Collector parts(tables, "OPTIPART");
        TOptimizationPage_Collector page(tables, "OPTPAGE");
        page.FPage = sheet;
        page.Collect_Page(n, -1, false);
        parts.FoptimizationPage = sheet;
        parts.Collect(0, n);
    }
}

void TOptimization_Collector::Collect(int index, int parentIndex)
{
    if (!foptimizacija)
        return;
    CollectSheets(fPrintSourceList, *foptimizacija);
    CollectLeftOut(fPrintSourceList, foptimizacija);
    // Project rows are numbered from 0, unlike the sheets, and have -1 as parent.
    for (std::size_t i = 0; i < fProjects.size(); ++i) {
        TSimpleProjectCollector projects(fPrintSourceList, "PROJECTS", fProjects[i]);
        projects.Collect(int(i), -1);
    }
}

TOptimizacijaCollector::TOptimizacijaCollector(TPrintSourceList* aPrintSourceList)
    : fPrintSourceList(aPrintSourceList)
{
}

TOptimizacijaCollector::~TOptimizacijaCollector() = default;

// Null just drops the take-off held so far. An optimisation already present is not touched, and
// Collect starts one only when there is none.
void TOptimizacijaCollector::SetbkUtroseno(const TUtrosak* value)
{
    fbkUtroseno.reset();
    if (!value)
        return;
    fbkUtroseno = PrintTakeOffCopy(*value, false);
}

// Creates the collectors under their table names without calling Collect, so no rows are added.
void TOptimizacijaCollector::MakeHeadersOnly()
{
    TOptimizationPage_Collector summary(fPrintSourceList, "OPTP");
    TOptimizationPage_Collector sheets(fPrintSourceList, "OPTPAGE");
    TOptimizationPart_Collector parts(fPrintSourceList, "OPTIPART");
    TOptimizationLeftOut_Collector leftOut(fPrintSourceList);
}

// May be called more than once. Sheets and summary have a flag each, so a call without sheets
// followed by one with them adds the sheet rows and does not repeat the summary.
void TOptimizacijaCollector::Collect(bool withSheets)
{
    if (!FBackgroundOptimization && fbkUtroseno) {
        // An installed service does the whole run and returns the result. Otherwise the
        // optimisation is made here, where Prepare has to hand over the take-off before the start.
        if (const auto& run = ReportServices().RunOptimisation) {
            FBackgroundOptimization = run(*fbkUtroseno);
        } else {
            FBackgroundOptimization = std::make_shared<TOptimizacija>();
            FBackgroundOptimization->Prepare(*fbkUtroseno);
            FBackgroundOptimization->StartOptimizacija();
        }
    }
    // Reached without a result when there is no take-off or the service returned none. Both flags
    // stay unset, so a later call can still collect.
    if (!FBackgroundOptimization)
        return;
    if (withSheets && !fSheetsCollected) {
        CollectSheets(fPrintSourceList, *FBackgroundOptimization);
        fSheetsCollected = true;
    }
    if (colleted)
        return;
    TOptimizationPage_Collector summary(fPrintSourceList, "OPTP");
    int n = 0;
    for (const TCoCut* sheet : FBackgroundOptimization->CoCutList()) {
        summary.FPage = sheet;
        // The number moves on for every sheet while rows are merged by code: sheets 1 and 2 of one
        // material and sheet 3 of another give two rows, with PAGEID 1 and 3.
        summary.Collect_Page(++n, -1, true);
    }
    CollectLeftOut(fPrintSourceList, FBackgroundOptimization.get());
    colleted = true;
}

// Empty until a caller fills it. The owner itself is returned by reference, so callers can create,
// replace or reset the shared collector, and pointers taken from it earlier end with that.
std::unique_ptr<TOptimizacijaCollector>& ProgramOptimizacijaCollector()
{
    static std::unique_ptr<TOptimizacijaCollector> collector;
    return collector;
}

} // namespace kastro
