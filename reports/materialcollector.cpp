/*
 * Fills a report table with the materials that a list of elements uses. Collect asks for the
 * applied materials once per usage kind, appends a row for each and finally sorts the whole table,
 * so a material used for two kinds gets two rows. The caller fills Flist beforehand; with an empty
 * list, or without the global kinds, no row is added and no sort is done.
 */
#include "reports/materialcollector.h"

#include "catalogues/mattex.h"
#include "catalogues/mattexlist.h"
#include "foundation/nametables.h"
#include "foundation/translator.h"
#include "projectfiles/modelkinds.h"
#include "reports/helperobjects.h"
#include "reports/reportvalues.h"

namespace kastro {

namespace {

// Collect lists its cell values in this same order, so a column added or moved here needs the same
// change there.
constexpr TReportColumn UsedMaterialColumns[] = {
    {"ID", mftNumber},     {"PARENTID", mftNumber}, {"NAME", mftString},     {"IMG", mftString},
    {"BTYPE", mftNumber},  {"CTYPE", mftNumber},    {"MTYPE", mftNumber},    {"G", mftBoolean},
    {"KMC", mftNumber},    {"KMSO", mftNumber},     {"KMPO", mftNumber},     {"BTNAME", mftString},
    {"CTNAME", mftString}, {"MTNAME", mftString},   {"LONGNAME", mftString}, {"UCODE", mftString},
    {"MAN", mftString},    {"SUP", mftString},      {"EAN", mftString},      {"ADD1", mftString},
    {"ADD2", mftString}};

constexpr int FirstUserBoardType = 100;

QString MaterialKindName(int tip)
{
    if (tip < 0 || tip >= int(MaterialKindNames.size()))
        return {};
    return QString::fromStdString(TranslateText(MaterialKindNames[std::size_t(tip)]));
}

} // namespace

QString BoardTypeName(int boardType)
{
    if (boardType >= 0 && boardType < int(BoardKindNames.size()))
        return QString::fromStdString(TranslateText(BoardKindNames[std::size_t(boardType)]));
    const int line = boardType - FirstUserBoardType;
    if (line >= 0 && line < BoardTypeList.Count())
        return QString::fromStdString(BoardTypeList[line]);
    return {};  // 19 to 99 have no name
}

TVRIMaterialCollector::TVRIMaterialCollector(TPrintSourceList* aPrintSourceList, const QString& aSourceName)
    : TbasicCollector(aPrintSourceList)
{
    SetSourceName(aSourceName);
}

void TVRIMaterialCollector::DefineFields(TPrintSource& source)
{
    AddColumns(source, UsedMaterialColumns);
}

void TVRIMaterialCollector::Collect(int index, int parentIndex)
{
    const TVrstaList* kinds = GlobalVrstaList();
    if (Flist.empty() || !kinds)
        return;
    // A vector of element pointers does not convert to a vector of base pointers, so the list is
    // copied into one of the type the search takes.
    const std::vector<TKastroObject*> objects(Flist.begin(), Flist.end());
    TfrxMyDataSet& table = DataSet();
    for (int k = 0; k < kinds->Count(); ++k) {
        TVrsta& kind = *kinds->GetVrsta(k);
        std::vector<TMatTex*> used;
        TcollectCurrentMat::GetApplyedMaterial(objects, kind.tip, 0, false, &used);
        // The result is also left on the global kind itself, replacing what an earlier run stored
        // there, even when nothing was found.
        kind.UsedCurrent().assign(used.begin(), used.end());
        // Kinds above 22 serve as their own board type, so 23 stays 23; kinds up to 22 are mapped
        // through PartCodeBoardType.
        const int boardType = kind.tip > 22 ? kind.tip : PartCodeBoardType(kind.tip);
        for (TMatTex* texture : used) {
            const TMaterijalObj& m = texture->Materijal();
            const int row = table.AddNewRow();
            // The row keeps a plain pointer to the texture and does not own it.
            table.Row(row).OtherSource = texture;
            SetRowCells(table, row,
                        {MaterialGroupIndex(texture), parentIndex, ReportText(m.Naziv),
                         ReportText(FindMaterialFile(texture->Folder, m.PicFile)), boardType, kind.tip,
                         int(m.Tip), m.God, m.KategorijaCijene, m.KategorijaStrojneObrade,
                         m.KategorijaPovrsinskeObrade, BoardTypeName(boardType), ReportText(kind.Naziv()),
                         MaterialKindName(int(m.Tip)), ReportText(m.PuniNazvMaterijala),
                         ReportText(m.KorisnickaSifra), ReportText(m.Proizvodjac), ReportText(m.Dobavljac),
                         ReportText(m.EANBarCode), ReportText(m.dodatnopolje1), ReportText(m.dodatnopolje2)});
        }
    }
    table.SetIndexFieldNames("BTYPE,CTYPE,NAME");
    // Sorting moves rows, so an index returned by AddNewRow above no longer identifies its row
    // after this point.
    table.MySort();
}

} // namespace kastro
