/*
 * Fills the report tables for hardware items and edge bands, one row per source entry.
 * DefineFields declares the columns, and the collecting methods then write cells by position, so
 * the column arrays and the cell lists must stay in the same order. Both hardware paths write the
 * first seven cells themselves and leave the rest to SetCatalogueCells. Sorting happens once the
 * rows of a call are in, so ID keeps the entry's place in its source list and not its place in the
 * table.
 */
#include "reports/hardwarecollectors.h"

#include "catalogues/mattex.h"
#include "catalogues/mattexlist.h"
#include "catalogues/potdataobj.h"
#include "costing/hardwaretakeoff.h"
#include "model/potrosni.h"

namespace kastro {

namespace {

// Columns 0 to 6 are filled by Collect or CollectPotList and 7 to 20 by SetCatalogueCells; a
// column inserted in between shifts both lists and the start index passed there.
constexpr TReportColumn FittingColumns[] = {
    {"ID", mftNumber},     {"PARENTID", mftNumber}, {"NAME", mftString},   {"CODE", mftString},
    {"QTY", mftNumber},    {"PRICE", mftNumber},    {"DISCOUNT", mftNumber}, {"IMG", mftString},
    {"SUP", mftString},    {"MAN", mftString},      {"CAT", mftString},    {"SCAT", mftString},
    {"SCODE", mftString},  {"MCODE", mftString},    {"ACCESS", mftBoolean}, {"DUMMY", mftBoolean},
    {"CATID", mftNumber},  {"JMJ", mftString},      {"CODE1", mftString},  {"CODE2", mftString},
    {"CODE3", mftString}};

// Same order as the single cell list in TEdgeBandCollector::Collect.
constexpr TReportColumn EdgeBandColumns[] = {
    {"ID", mftNumber},      {"NAME", mftString}, {"CODE", mftString}, {"LEN", mftNumber},
    {"PRICE", mftNumber},   {"MATNAME", mftString}, {"MATIMG", mftString}, {"W", mftNumber},
    {"TH", mftNumber},      {"CL", mftNumber},   {"PARENTID", mftNumber}};

// Columns 7 to 20 of a hardware row: what the catalogue record says.
void SetCatalogueCells(TfrxMyDataSet& table, int row, const TPotDataObj* item)
{
    // Entries without a catalogue record keep their row; these cells are just not set.
    if (!item)
        return;
    const TPotDatarecObj& record = *item->data;
    SetRowCells(table, row,
                {ReportText(record.MainPicFullPath()), ReportText(item->DobavljacAsString()),
                 ReportText(item->ProizvodjacAsString()), ReportText(item->CategoryAsString()),
                 ReportText(item->SubcategoryAsString()), ReportText(item->DPKSExtra().SifraDobavljaca),
                 ReportText(item->DPKSExtra().SifraProizvodjaca), record.Acessories, record.Fdummy,
                 item->Category(), ReportText(item->UserJmj()), ReportText(record.UserSifra1),
                 ReportText(record.UserSifra2), ReportText(record.UserSifra3)},
                7);
}

void SortByNameCatCode(TfrxMyDataSet& table)
{
    // MySort takes no key of its own, so the index fields have to be set first.
    table.SetIndexFieldNames("NAME,CAT,CODE");
    table.MySort();
}

} // namespace

TFittingCollector::TFittingCollector(TPrintSourceList* aPrintSourceList, const QString& aSourceName)
    : TbasicCollector(aPrintSourceList)
{
    SetSourceName(aSourceName);
}

void TFittingCollector::DefineFields(TPrintSource& source)
{
    AddColumns(source, FittingColumns);
}

void TFittingCollector::Collect(int index, int parentIndex)
{
    TfrxMyDataSet& table = DataSet();
    for (std::size_t i = 0; i < Flist.size(); ++i) {
        const TKomadni* item = Flist[i];
        const int row = table.AddNewRow();
        // The row is given the item's address, not a copy, so the item must stay alive as long as
        // the row's source is used.
        table.Row(row).OtherSource = item;
        SetRowCells(table, row,
                    {int(i), parentIndex, ReportText(item->Naziv()), ReportText(item->Sifra()), item->Kolicina(),
                     item->Cijena(), item->Rabat});
        SetCatalogueCells(table, row, item->Data());
    }
    SortByNameCatCode(table);
}

void TFittingCollector::CollectPotList(int index, int parentIndex)
{
    // Without a list the table is left untouched, not even sorted.
    if (!PotList)
        return;
    TfrxMyDataSet& table = DataSet();
    for (std::size_t i = 0; i < PotList->size(); ++i) {
        const TpotList& entry = *(*PotList)[i];
        const TPotDataObj* item = entry.Item();
        const int row = table.AddNewRow();
        table.Row(row).OtherSource = &entry;
        // Name, code and price come from the catalogue item when the entry has one, otherwise from
        // the entry itself. The discount is 0 in both cases.
        SetRowCells(table, row,
                    {int(i), parentIndex, ReportText(item ? item->GetNaziv() : entry.Getname()),
                     ReportText(item ? item->UserSifra() : entry.DataRec.Sifra), double(entry.GetPot()),
                     item ? item->UserCijena() : double(entry.Getcj()), 0});
        SetCatalogueCells(table, row, item);
    }
    SortByNameCatCode(table);
}

TEdgeBandCollector::TEdgeBandCollector(TPrintSourceList* aPrintSourceList, const QString& aSourceName)
    : TbasicCollector(aPrintSourceList)
{
    SetSourceName(aSourceName);
}

void TEdgeBandCollector::DefineFields(TPrintSource& source)
{
    AddColumns(source, EdgeBandColumns);
}

void TEdgeBandCollector::Collect(int index, int parentIndex)
{
    if (!Flist)
        return;
    TfrxMyDataSet& table = DataSet();
    for (std::size_t i = 0; i < Flist->size(); ++i) {
        const TpotList& entry = *(*Flist)[i];
        const TPotDataObj* item = entry.Item();
        QString materialPicture;
        // The picture is looked up through the entry's name as a material short name; when no
        // material is found, MATIMG stays empty.
        if (const TMatTex* material = Materijali().GetMatTex(Materijali().GetIdFromShortName(entry.Getname())))
            materialPicture =
                QString::fromStdString(FindMaterialFile(material->Folder, material->Materijal().PicFile));
        const int row = table.AddNewRow();
        table.Row(row).OtherSource = &entry;
        // Code, price and width come from the entry even when a catalogue item exists; the item
        // supplies only name, thickness and CL, which fall back to the short name, 0 and 0.
        // Dividing by 1000.0 keeps the fraction, so a length of 2500 is reported as 2.5.
        SetRowCells(table, row,
                    {int(i), ReportText(item ? item->GetNaziv() : entry.DataRec.ShortName),
                     ReportText(entry.DataRec.Sifra), entry.DataRec.duzina / 1000.0, double(entry.Getcj()),
                     ReportText(entry.Getname()), materialPicture, entry.DataRec.sirina,
                     item ? item->data->debljina : 0.0, item ? item->data->Boja : 0, parentIndex});
    }
    SortByNameCatCode(table);
}

} // namespace kastro
