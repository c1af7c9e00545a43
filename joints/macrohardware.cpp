// What a joint macro sets apart from hole groups: the edge processing of the target
// board's sides and the hardware pieces of the target board or cabinet, with the 3D
// models of the pieces placed on their side.
#include "catalogues/potrosnidata.h"
#include "foundation/log.h"
#include "joints/boardedgeprocessing.h"
#include "joints/boardfaces.h"
#include "joints/edgeprocessinglist.h"
#include "joints/jointmacroeval.h"
#include "joints/macrosections.h"
#include "joints/section.h"
#include "model/daska.h"
#include "model/potrosni.h"
#include "render/originmarkers.h"

#include <algorithm>

namespace kastro {
namespace {

// Piece lines beyond the last "PP" key all take piece line 0; a count that runs on
// through them stops here.
constexpr int MaxPieceLines = 10000;

// The model of a piece on the side and with the angles of piece line `e`.
void PlaceModel(Tsection& section, const std::string& e, TSideRenderingObject& model)
{
    const auto value = [&](const char* key, float fallback = 0) {
        return GetSectionVarValue(section, key + e, fallback);
    };
    const auto whole = [&](const char* key, int fallback = 0) { return GetSectionVarInt(section, key + e, fallback); };
    model.ChildOffset().SetVektor(Vec3f{value("FX"), value("FY"), value("FZ")} * 0.001f);
    if (const int point = whole("FP"); point != 0) {
        model.SetUsePlanes(false);
        model.SetSide(point);
    } else {
        const int side = whole("FS");
        model.SetSide(whole("GSI") != 0 ? OppositeFace(side) : side);
    }
    model.SetDrillDirAsInt(whole("FO", 4));
    // The model's angle setters turn by the value; the macro gives the angles themselves.
    model.RollBy(value("FZA") - model.RollAngleValue());
    model.TurnBy(value("FYA") - model.TurnAngleValue());
    if (const float pitch = value("FXA"); pitch != 0)
        model.PitchBy(pitch - model.PitchAngleValue());
}

// A piece of the catalogue group of the code that the object's builder or its user
// put on it (creator 0): it takes the place of the joint's, so that a drawer's chosen
// runner pair or a front's chosen handle is listed once.
bool HasOwnPieceOfGroup(const Tpotrosni& list, const std::string& code)
{
    const TPotDataObj* item = PotrosniData().GetDataBySifra(code, Komadni);
    if (!item)
        return false;
    for (int i = 0; i < list.Count(); ++i) {
        const auto* piece = dynamic_cast<const TKomadni*>(list.GetItem(i));
        if (piece && piece->Creator == 0 && piece->Active && piece->Data() &&
            piece->Data()->NazivGrupe() == item->NazivGrupe())
            return true;
    }
    return false;
}

} // namespace

void SetEdgeProcessing(Tsection& section, Tdaska& target)
{
    static constexpr struct {
        const char* on;
        const char* id;
        int side;
    } Sides[] = {{"RUBLEFT", "IDLEFT", TObradaRuba::Left},
                 {"RUBRIGHT", "IDRIGHT", TObradaRuba::Right},
                 {"RUBTOP", "IDTOP", TObradaRuba::Top},
                 {"RUBBOTTOM", "IDBOTTOM", TObradaRuba::Bottom}};
    for (const auto& s : Sides) {
        if (GetSectionVarInt(section, s.on) != 1)
            continue;
        const int id = GetSectionVarInt(section, s.id);
        ObradaRuba(target).SetObrada(s.side, id >= 1 ? ListaObradaRuba.GetObradaByID(id) : nullptr);
    }
}

void AddHardware(Tsection& section, TKastroObject& target, int creator)
{
    Tpotrosni* list = target.Potrosni();
    if (!list)
        return;
    const int count = GetSectionVarInt(section, "GB");
    int last = std::min(count, HighestKeyNumber(section, "PP"));
    if (count > last && section.Varijable().IsVar("PK0")) {
        last = std::min(count, MaxPieceLines);
        if (count > MaxPieceLines)
            LogWarning("Joint macro hardware stopped after " + std::to_string(MaxPieceLines) + " piece lines of " +
                       std::to_string(count));
    }
    for (int i = 1; i <= last; ++i) {
        const std::string e = std::to_string(GetSectionVarInt(section, "PP" + std::to_string(i)));
        const float pieces = GetSectionVarValue(section, "PK" + e);
        if (pieces <= 0)
            continue;
        const std::string code = GetSectionVarText(section, "PS" + e);
        if (HasOwnPieceOfGroup(*list, code))
            continue;
        TKomadni* piece = list->AddKomadniBySifra(creator, code, pieces);
        if (piece && piece->Model3D())
            PlaceModel(section, e, *piece->Model3D());
    }
}

} // namespace kastro
