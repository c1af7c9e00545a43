/*
 * Turns the split items of one description, room or light record into values on the open project's
 * description or on a scene. Items are taken by fixed position. The room and light readers go
 * through the checked field functions, so a missing or malformed item ends the read with an
 * exception, while the description reader checks the item count once and indexes directly.
 */
#include "projectfiles/projectrecords.h"

#include "catalogues/mattexlist.h"
#include "foundation/datetext.h"
#include "model/holder.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/projectservicesregistration.h"
#include "scene/scene.h"

namespace kastro {

void ReadProjectInfoRecord(const TItems& items)
{
    // With no holder, or a description of another class, the cast gives null and the record is
    // skipped.
    auto* description = CurrentHolder ? dynamic_cast<TProjectDescription*>(CurrentHolder->ProjectOpisData()) : nullptr;
    if (!description || items.size() < 15)
        return;
    TProjectOpisData& d = description->Record();
    d.SetBrojPonude(items[2]);
    // An empty date keeps the date already there; text that cannot be read as one becomes the
    // present moment.
    if (!items[4].empty()) {
        try {
            d.SetDatumIzrade(TextToDate(items[4]));
        } catch (const std::exception&) {
            d.SetDatumIzrade(NowAsDate());
        }
    }
    d.SetTrgovacProjektIzradio(items[5]);
    d.SetTrgovacKontakt(items[6]);
    d.SetTrgovacProdajnoMjesto(items[7]);
    d.SetKupacNaziv(items[10]);
    d.SetKupacAdr(items[11]);
    d.SetKupacKontakt(items[12]);
    d.SetKupacTelefon(items[13]);
}

void ReadRoomRecord(const TItems& items, TscenaGL* scene)
{
    if (!scene)
        return;
    Tsoba& room = scene->Soba;
    // Sizes are stored as thousandths: 2600 becomes 2.6.
    room.SetWidth(float(RealField(items, 2) / 1000));
    room.SetDuzina(float(RealField(items, 3) / 1000));
    room.SetHeight(float(RealField(items, 4) / 1000));
    room.SetVIsinaLow(float(RealField(items, 5) / 1000));
    // All four ids are parsed before the first texture is set, so a malformed id changes no
    // texture.
    const int ids[4] = {IntField(items, 6), IntField(items, 7), IntField(items, 8), IntField(items, 9)};
    void (Tsoba::*const setters[4])(std::int32_t) = {&Tsoba::SetZidDTex, &Tsoba::SetZidGTex, &Tsoba::SetPodTex,
                                                     &Tsoba::SetStropTex};
    for (int i = 0; i < 4; ++i)
        if (Materijali().GetMatTex(ids[i]))
            (room.*setters[i])(ids[i]);
    // Texture names are optional, but once item 11 exists all of 11 to 14 must, or Field throws.
    if (items.size() <= 11)
        return;
    std::string* names[4] = {&room.FzidName, &room.FZLowName, &room.FpodName, &room.FStropName};
    for (int i = 0; i < 4; ++i) {
        *names[i] = Field(items, std::size_t(11 + i));
        // A name that is not empty overrides the texture set from the id above.
        if (!names[i]->empty())
            (room.*setters[i])(Materijali().GetIdFromName(*names[i], true));
    }
}

void ReadLightRecord(const TItems& items, TscenaGL* scene)
{
    if (!scene)
        return;
    scene->amb1 = float(RealField(items, 2) / 100);
    scene->lih = float(RealField(items, 3) / 10);
    scene->cat = float(RealField(items, 4) / 50);
    scene->lat = float(RealField(items, 5) / 100);
    scene->qat = float(RealField(items, 6) / 2000);
    scene->spcut = IntField(items, 7);
    scene->spexp = float(RealField(items, 8) / 25);
}

} // namespace kastro
