/*
 * Fills the CNC picture table in two passes. Collect adds a row for a qualifying board, with the
 * board as the row's Source and the picture cell empty. MakeAllImages later walks the rows, picks
 * the writer by the installation's machine index, renders the board and stores the name of the
 * saved file. A row whose picture cannot be made keeps an empty cell.
 */
#include "reports/cncimagecollector.h"

#include "cnc/cncclass.h"
#include "cnc/cncclasslist.h"
#include "cnc/cncimagecreator.h"
#include "cnc/cncmake.h"
#include "cnc/cncrenderer.h"
#include "cnc/predlozak.h"
#include "foundation/log.h"
#include "model/boardprogram.h"
#include "model/daska.h"
#include "reports/reportfolder.h"
#include "reports/reportservices.h"

#include <algorithm>

namespace kastro {

namespace {

constexpr TReportColumn CncImageColumns[] = {{"ID", mftNumber},   {"PARENTID", mftNumber}, {"IMG", mftString},
                                             {"PRG", mftString},  {"PRG1", mftString},     {"DNAME", mftString}};
// Zero-based place of IMG in CncImageColumns; the two must change together.
constexpr int CncImageColumn = 2;
constexpr int CncPictureSize = 256;

// Board types whose parts the part list pictures.
bool PicturedBoardType(int type)
{
    return (type >= 0 && type <= 4) || type == 8 || type == 13 || type == 15 || type == 17 || type == 18;
}

} // namespace

std::vector<TReportCncWriter> ReportCncWriters()
{
    std::vector<TReportCncWriter> writers;
    const TCncClassList& first = GetCncClassList();
    for (int i = 0; i < first.Count(); ++i)
        writers.push_back({first[i].Name, first[i].CncClass, first[i].IniSection});
    // Sorting happens before the second registry is appended, so its writers stay behind the
    // first's. The machine index counts through this combined order: with 10 writers in the first
    // registry, index 10 is the first of the second.
    std::stable_sort(writers.begin(), writers.end(),
                     [](const TReportCncWriter& a, const TReportCncWriter& b) { return a.Name < b.Name; });
    const TCncClassList& second = GetCncClassList2();
    for (int i = 0; i < second.Count(); ++i)
        writers.push_back({second[i].Name, second[i].CncClass, second[i].IniSection});
    return writers;
}

TCNCImage_Part_Collector::TCNCImage_Part_Collector(TPrintSourceList* aPrintSourceList, const QString& aSourceName)
    : TbasicCollector(aPrintSourceList)
{
    SetSourceName(aSourceName);
}

void TCNCImage_Part_Collector::DefineFields(TPrintSource& source)
{
    AddColumns(source, CncImageColumns);
}

bool TCNCImage_Part_Collector::Qualifies(Tdaska& board)
{
    return board.Visible() && PicturedBoardType(board.TipDaske()) && TCncImageCreator::CarriesMachining(board);
}

void TCNCImage_Part_Collector::Collect(int index, int parentIndex)
{
    if (!fDaska || !Qualifies(*fDaska))
        return;
    TfrxMyDataSet& table = DataSet();
    const int row = table.AddNewRow();
    // MakeAllImages gets the board back from here, so the board has to live until the pictures are
    // made.
    table.Row(row).Source = fDaska;
    SetRowCells(table, row,
                {index, parentIndex, QString(), ReportText(BProgram(*fDaska, 0)), ReportText(BProgram(*fDaska, 1)),
                 ReportText(fDaska->Naziv())});
}

void TCNCImage_Part_Collector::MakeAllImages()
{
    TPrintSource* source = fPrintSourceList->FindSource(SourceName());
    if (!source)
        return;
    TfrxMyDataSet& table = *source->frDataSet();
    std::vector<TReportCncWriter> writers;
    const QString folder = ReportTempFolder();
    for (int row = 0; row < table.RecordCount(); ++row) {
        // Emptied first, so that a repeated run leaves no earlier file name where the picture now
        // fails.
        table.setCell(row, CncImageColumn, QString());
        auto* board = dynamic_cast<Tdaska*>(table.Row(row).Source);
        if (!board)
            continue;
        // -1 means not read yet; the first row with a board fetches the index and later rows reuse
        // it. An index that is still negative leaves the cell empty.
        if (cncindex == -1)
            cncindex = ReadCncMachineType();
        if (cncindex < 0)
            continue;
        if (writers.empty())
            writers = ReportCncWriters();
        if (cncindex >= int(writers.size()) || !writers[std::size_t(cncindex)].CncClass)
            continue;
        const TReportCncWriter& entry = writers[std::size_t(cncindex)];
        const auto& save = ReportServices().SaveCncPicture;
        // A tool data error costs only this board's picture and is logged; other exceptions leave
        // the loop.
        try {
            std::unique_ptr<TCcnPredlozak> writer = entry.CncClass->Make(*board, nullptr);
            if (!writer || !save)
                continue;
            writer->IniSection = entry.IniSection;
            std::unique_ptr<TMetafile> picture = TCncRenderer::RenderCNCImage(*writer, CncPictureSize);
            // The row number keeps the names apart: row 3 is saved as CNC3.svg.
            const QString file = folder + "CNC" + QString::number(row) + ".svg";
            if (picture && save(*picture, file))
                table.setCell(row, CncImageColumn, file);
        } catch (const TToolDataError& e) {
            LogError("Report CNC picture of " + board->Naziv() + ": " + e.what());
        }
    }
}

} // namespace kastro
