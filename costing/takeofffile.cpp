// The binary take-off file: an int32 version 1, then one 10360-byte record per piece
// (groups in list order, pieces in group order). Outline points, sheet sizes and
// flags are not stored.

#include "catalogues/mattexlist.h"
#include "catalogues/potrosnidata.h"
#include "costing/takeoff.h"
#include "foundation/streams.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"

#include <cstring>
#include <fstream>

namespace kastro {

namespace {

// The number is written as its raw four bytes ahead of the records, so the first record starts at
// offset 4.
constexpr std::int32_t kTakeOffFileVersion = 1;

} // namespace

// The length of the file follows from the pieces: three of them give 4 + 3 × 10360 = 31084 bytes.
// An empty name returns without writing, and an existing file is emptied as soon as it is opened.
void TUtrosak::SavePotroseno(const std::string& Filename) const
{
    if (Filename.empty())
        return;
    std::ofstream file(Filename, std::ios::binary | std::ios::trunc);
    if (!file)
        throw FileOpenError("Cannot create file \"" + Filename + "\"");
    file.write(reinterpret_cast<const char*>(&kTakeOffFileVersion), sizeof kTakeOffFileVersion);
    // One heap record serves all pieces; each pass sets all its fields again, so nothing is left
    // over from the piece before.
    auto record = std::make_unique<PotIvRec>();
    for (const auto& g : groups_)
        for (int i = 0; i < g->Count(); ++i) {
            const Tpovrsina& p = *g->Povrsina(i);
            record->matid = g->Fmat ? Materijali().GetMatid(&g->Fmat->Materijal()) : -1;
            record->deb = g->Fd;
            record->v = p.y;
            record->s = p.x;
            record->kom = p.Kom;
            p.Bdata().ToRecord(record->Bdata);
            file.write(reinterpret_cast<const char*>(record.get()), sizeof(PotIvRec));
        }
    // A failed write leaves the stream in a failed state, so this single check after the flush
    // covers all the writes above.
    if (!file.flush())
        throw FileOpenError("Cannot write file \"" + Filename + "\"");
}

// Adds the pieces of the file to the take-off without clearing it first. An empty name loads
// nothing.
void TUtrosak::LoadPotroseno(const std::string& Filename)
{
    if (Filename.empty())
        return;
    std::ifstream file(Filename, std::ios::binary);
    if (!file)
        throw FileOpenError("Cannot open file \"" + Filename + "\"");
    std::int32_t version = 0;
    file.read(reinterpret_cast<char*>(&version), sizeof version);
    auto record = std::make_unique<PotIvRec>();
    int unknown = 0;
    // A record cut short ends the file.
    while (file.read(reinterpret_cast<char*>(record.get()), sizeof(PotIvRec))) {
        const TMatTex* material = Materijali().GetMatTex(record->matid);
        // A piece whose matid finds no material is left out and counted, and loading goes on; one
        // message after the loop gives the total.
        if (!material) {
            ++unknown;
            continue;
        }
        Add1(material, record->deb, record->s, record->v, record->kom, TPodaciPovrsine::FromRecord(record->Bdata),
             nullptr);
    }
    if (unknown > 0)
        ShowMessage(TranslateText("Nepoznat materijal") + ": " + std::to_string(unknown));
}

// Brings the band indexes of a record into line with the present catalogue list, changing p in
// place. A slot whose item no longer matches by type and thickness gets the first item that does;
// if there is none, the user is told and the old index stays.
void TUtrosak::CheckImaTrake(PotIvRec& p)
{
    const TpotrosniDataList& bands = PotrosniData().Lista(Duzni);
    TBasedataPovrsine& d = p.Bdata;
    for (int slot = kBandSlots - 1; slot >= 0; --slot) {
        const std::size_t s = std::size_t(slot);
        if (d.TrIndex[s] < 0)
            continue;
        const auto fits = [&](const TPotDataObj* item) {
            // The record holds the thickness as a float, so the catalogue value is narrowed before
            // the comparison: 0.4 as a double would not equal 0.4 as a float.
            return item && item->data->TipDuznog == d.TrTip[s] && float(item->data->debljina) == d.TrakaDeb[s];
        };
        if (fits(bands.Getdata(d.TrIndex[s])))
            continue;
        int found = -1;
        for (int i = 0; i < bands.GetCount() && found < 0; ++i)
            if (fits(bands.Getdata(i)))
                found = i;
        if (found >= 0)
            d.TrIndex[s] = found;
        else
            ShowMessage(TranslateText("Nema trake") + " " + d.TrNaz[s].Get());
    }
}

} // namespace kastro
