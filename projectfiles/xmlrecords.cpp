/*
 * Turns the hardware, variables, hole groups, curves, effects, drill lists and selection box of an
 * object into XML nodes or record text, and reads them back. Each pair of functions shares a set
 * of attribute names, and reading tolerates missing ones by starting from defaults. Hardware items
 * are tied to the catalogue by uid and name, so reading one first looks for its entry and then
 * places the band or piece in the list. Bands in use must be read before default bands, because a
 * default is stored differently when its edge already carries a band. The hardware, hole group and
 * effect readers add to what the object holds, while the variables reader clears its list first.
 */
#include "projectfiles/xmlrecords.h"

#include "foundation/linkregistry.h"

#include "catalogues/mattexlist.h"
#include "foundation/log.h"
#include "foundation/variables.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "model/daska.h"
#include "model/efekt.h"
#include "model/kastroobject.h"
#include "model/potrosni.h"
#include "model/tockesystem.h"
#include "projectfiles/curvekeys.h"
#include "projectfiles/missinghardware.h"
#include "projectfiles/xmlnameindex.h"
#include "projectfiles/xmlvalues.h"
#include "render/boxobjects.h"

#include <array>
#include <cstring>
#include <exception>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace kastro {

namespace {

// The position in this array is the edge number, the same index that Fstranice uses.
// ReadBandAttributes lists the same four names in its own table, so a change here has to be made
// there too.
constexpr std::array<const char*, 4> SideKeys = {"STR0", "STR1", "STR2", "STR3"};
const char* const UnknownUid = "UNKNOWN";

// An item without a catalogue entry gets the marker text instead of an empty uid.
std::string EntryUid(const TPotrosniOsnovni& item)
{
    return item.Data() ? item.Data()->GUID() : UnknownUid;
}

// Used for bands on an edge and for default bands alike. The caller writes TIP beforehand where
// the node needs it.
void WriteBand(pugi::xml_node node, const TDuzni& band, int index)
{
    PutInt(node, "INDEX", index);
    for (std::size_t side = 0; side < SideKeys.size(); ++side)
        PutBool(node, SideKeys[side], band.Fstranice[side]);
    // The name the material's number gives, which is the name reading back sets.
    PutText(node, "MATN", Materijali().GetNameFromId(band.Matindex()));
    PutText(node, "MUID", band.MaterialUID());
    // OZN and UID carry the same GUID while the band has an entry. Without one, OZN is empty and
    // UID is the marker; only UID is used when reading.
    PutText(node, "OZN", band.Data() ? band.Data()->GUID() : std::string());
    PutText(node, "NAZIV", band.Naziv());
    PutText(node, "UID", EntryUid(band));
    PutInt(node, "TIPD", band.Data() ? band.Data()->data->TipDuznog : 0);
}

// The quantity written is the stored one, which ReadPieceItem hands to the list when it adds the
// piece again.
void WritePiece(pugi::xml_node node, const TKomadni& piece, int index)
{
    PutReal(node, "KOMADA", piece.StoredKolicina());
    PutReal(node, "RAB", piece.Rabat);
    PutInt(node, "INDEX", index);
    PutText(node, "OZN", piece.Data() ? piece.Data()->GUID() : std::string());
    PutText(node, "NAZIV", piece.Naziv());
    PutInt(node, "CREATOR", piece.Creator);
    PutText(node, "MODEL", piece.ModelText);
    PutText(node, "UID", EntryUid(piece));
}

// Texts are the document's values, which outlive the read.
struct TBandAttributes {
    std::array<bool, 4> sides{};
    // The texts start as empty strings, not null, so the code that uses them can test the first
    // character directly when an attribute is missing.
    const char* matName = "";
    const char* matUid = "";
    const char* name = "";
    const char* uid = "";
    int bandType = 0;
};

// Goes through the node's attributes once and leaves the default for each one that is absent.
// Unknown names are passed over.
TBandAttributes ReadBandAttributes(const pugi::xml_node& node)
{
    // Every name the writer writes, in its order (TIP in items only); TIP, INDEX and
    // OZN are not read here.
    enum { TIP, INDEX, STR0, STR1, STR2, STR3, MATN, MUID, OZN, NAZIV, UID, TIPD };
    // The names must stand in the same order as the enum above, since the position found is used
    // as the enum value in the switch.
    static const TXmlNameIndex names = {"TIP", "INDEX", "STR0", "STR1", "STR2", "STR3", "MATN",
                                        "MUID", "OZN", "NAZIV", "UID", "TIPD"};
    TBandAttributes band;
    const TXmlNameIndex::TCursor cursor = names.Cursor();
    int key = -1;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        // The search is given the place after the last match, which is where the next name stands
        // when the attributes come in the writer's order.
        switch (key = cursor.Find(a.name(), key + 1)) {
        case STR0:
        case STR1:
        case STR2:
        // The four edge names are consecutive in the enum, so the difference is the edge number:
        // STR2 has the value 4, STR0 has 2, and the flag goes to sides[2].
        case STR3: band.sides[std::size_t(key - STR0)] = ReadBool(a); break;
        case MATN: band.matName = a.value(); break;
        case MUID: band.matUid = a.value(); break;
        case NAZIV: band.name = a.value(); break;
        case UID: band.uid = a.value(); break;
        case TIPD: band.bandType = ReadInt(node, a); break;
        default: break;
        }
    }
    return band;
}

// The material's name is set first and its uid after it, and the uid only when the file has one;
// without it the band keeps what the name gave.
void SetBandDecor(TDuzni& band, int side, const TBandAttributes& read)
{
    band.Fstranice[std::size_t(side)] = true;
    band.SetMatName(read.matName);
    if (*read.matUid)
        band.SetMaterialUID(read.matUid);
}

// The catalogue's entry, else the one the user's answer gives.
TPotDataRef FoundOrResolved(TTipPotrosnog kind, const char* uid, const char* name, int bandType)
{
    if (TPotDataRef entry = FindHardwareEntry(kind, uid, name))
        return entry;
    return ResolveMissingHardware(kind, uid, name, bandType);
}

// One item can flag several edges, and each flagged edge gets its own band of the same entry with
// the same decor. Without an entry the whole item is dropped.
void ReadBandItem(const pugi::xml_node& node, Tpotrosni& list)
{
    const TBandAttributes read = ReadBandAttributes(node);
    const TPotDataRef entry = FoundOrResolved(Duzni, read.uid, read.name, read.bandType);
    if (!entry)
        return;
    for (int side = 0; side < 4; ++side)
        if (read.sides[std::size_t(side)]) {
            list.SetTraka(side, entry);
            // The band is fetched again from the list, which may have none for this edge after the
            // call.
            if (TDuzni* band = list.GetTraka(side))
                SetBandDecor(*band, side, read);
        }
}

// Unlike ReadBandItem, this looks only in the catalogue and does not go on to
// ResolveMissingHardware, so a default band with an unknown entry is left out without a question.
void ReadDefaultBand(const pugi::xml_node& node, Tpotrosni& list)
{
    const TBandAttributes read = ReadBandAttributes(node);
    const TPotDataRef entry = FindHardwareEntry(Duzni, read.uid, read.name);
    if (!entry)
        return;
    for (int side = 0; side < 4; ++side) {
        if (!read.sides[std::size_t(side)])
            continue;
        // The edge takes the band and leaves it again: what remains is the default, in
        // the file's decor.
        if (!list.GetTraka(side)) {
            auto band = std::make_unique<TDuzni>(entry);
            SetBandDecor(*band, side, read);
            list.LeaveDefault(side, std::move(band));
            continue;
        }
        // The edge has a band in use, which must stay as it is, so only the default slot beside it
        // changes: it is created, switched to the file's entry, or kept when the entry already
        // matches.
        TDuzni* slot = list.GetDefault(side);
        if (!slot)
            list.SetDefault(side, std::make_unique<TDuzni>(entry));
        else if (slot->DataRef() != entry)
            slot->SetData(entry);
        // Fetched anew because the slot may have been created just above, in which case the
        // earlier pointer is null.
        SetBandDecor(*list.GetDefault(side), side, read);
    }
}

// The attributes are gathered first and the piece is added at the end, since adding needs the uid,
// name, quantity and creator together.
void ReadPieceItem(const pugi::xml_node& node, Tpotrosni& list)
{
    // Every name the writer writes, in its order; TIP, INDEX and OZN are not read here.
    enum { TIP, KOMADA, RAB, INDEX, OZN, NAZIV, CREATOR, MODEL, UID };
    static const TXmlNameIndex names = {"TIP", "KOMADA", "RAB", "INDEX", "OZN", "NAZIV", "CREATOR", "MODEL", "UID"};
    double komada = 0, rabat = 0;
    int creator = 0;
    const char *name = "", *uid = "", *model = "";
    const TXmlNameIndex::TCursor cursor = names.Cursor();
    int key = -1;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        switch (key = cursor.Find(a.name(), key + 1)) {
        case KOMADA: komada = ReadReal(node, a); break;
        case RAB: rabat = ReadReal(node, a); break;
        case NAZIV: name = a.value(); break;
        case UID: uid = a.value(); break;
        case CREATOR: creator = ReadInt(node, a); break;
        case MODEL: model = a.value(); break;
        default: break;
        }
    }
    // Tested before the catalogue lookup, so that a piece which is to be skipped does not lead to
    // a question about missing hardware.
    constexpr int PrePassCreator = 3;
    if (creator == PrePassCreator)
        return;
    // Held while the piece's on-add script may change the catalogue.
    const TPotDataRef entry = FoundOrResolved(Komadni, uid, name, 0);
    if (!entry)
        return;
    // The list may return no piece, and then the discount and model are dropped with it.
    if (TKomadni* piece = list.AddKomadniByOznaka(entry, float(komada), creator)) {
        piece->Rabat = rabat;
        // An empty model text leaves the piece with the one it got when it was added.
        if (*model)
            piece->ModelText = model;
    }
}

// The record text of a box as an object makes it on first use.
const std::string& FirstStateSelectionBoxText()
{
    // Built on the first call and kept for the rest of the run, so later comparisons and writes
    // cost no new box.
    static const std::string text = [] {
        // The grips' ids as a save of the box alone numbers them, inside a project's
        // save or not.
        LinkSession apart{LinkSession::Apart{}};
        // Must come after the session object, so that the box is made and saved while the separate
        // numbering is in force.
        TselectionBox box;
        box.SetVisible(false);
        return box.SaveToString();
    }();
    return text;
}

} // namespace

void WriteSelectionBoxNode(pugi::xml_node parent, TbaseObject& object)
{
    TselectionBox* box = object.FindSelectionBox();
    // The node is written either way: an object without a box gets the text its box would have
    // had.
    const std::string text = box ? box->SaveToString() : FirstStateSelectionBoxText();
    parent.append_child("SELBOX").text().set(text.c_str());
}

// The first-state text is skipped only while the object has no box. An existing box may have been
// changed, so it has to load even that text to return to the first state.
void ReadSelectionBox(TbaseObject& object, const char* text)
{
    if (*text && (object.FindSelectionBox() || text != FirstStateSelectionBoxText()))
        object.SelectionBox().LoadFromString(text);
}

std::string DrillListsText(const TKastroObject& object)
{
    TOriginRenderingObject* drills = object.ExistingDrillListCollection();
    return drills && drills->Children().Count() > 0 ? drills->SaveToString() : std::string();
}

bool ReadDrillLists(TKastroObject& object, const char* text)
{
    // No text means there is nothing to keep, which counts as success.
    if (!*text)
        return true;
    TOriginRenderingObject* drills = object.DrillListCollection();
    if (!drills)
        return false;
    try {
        drills->LoadFromString(text);
    } catch (const std::exception&) {
        // A record cut short inside its header: nothing of it is taken.
    }
    // Success is judged by the lists present after loading, so a text that loads without an
    // exception but yields no list is also reported as unread.
    if (drills->Children().Count() > 0)
        return true;
    LogWarning("The drill lists of " + object.Naziv() + " do not read; their record is kept as it was");
    return false;
}

// Default bands count too: a list with no items but one default still has something to write.
bool HasHardwareToWrite(const Tpotrosni& list)
{
    if (list.Count() > 0)
        return true;
    for (int side = 0; side < 4; ++side)
        if (list.GetDefault(side))
            return true;
    return false;
}

void WriteHardwareNode(pugi::xml_node node, Tpotrosni& list)
{
    // Counts the items only. With three items and one default band the value is 3, though the node
    // gets four children. ReadHardwareNode goes by the children and does not use it.
    PutInt(node, "COUNT", list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        const TPotrosniOsnovni* item = list.GetItem(i);
        pugi::xml_node child = node.append_child("POTITEM");
        // The kind decides which reader the node goes to, and here which cast is valid.
        PutInt(child, "TIP", item->Tip());
        if (item->Tip() == Duzni)
            WriteBand(child, static_cast<const TDuzni&>(*item), item->Index());
        else
            WritePiece(child, static_cast<const TKomadni&>(*item), item->Index());
    }
    for (int side = 0; side < 4; ++side)
        if (TDuzni* band = list.GetDefault(side)) {
            // ReadDefaultBand finds the edge by this flag alone; without it the band would be read
            // back to no edge.
            band->Fstranice[std::size_t(side)] = true;
            WriteBand(node.append_child("DEFTRITEM"), *band, band->Index());
        }
}

// Children are handled in document order, and the writer puts the items before the defaults, as
// ReadDefaultBand needs. Nodes of another name or kind are ignored.
void ReadHardwareNode(const pugi::xml_node& node, Tpotrosni& list)
{
    for (const pugi::xml_node child : node.children()) {
        const char* const name = child.name();
        if (TextIs(name, "POTITEM")) {
            // A missing TIP gives -1, so that it is not mistaken for a kind whose number is 0.
            const int kind = IntOr(child, "TIP", -1);
            if (kind == Duzni)
                ReadBandItem(child, list);
            else if (kind == Komadni)
                ReadPieceItem(child, list);
        } else if (TextIs(name, "DEFTRITEM")) {
            ReadDefaultBand(child, list);
        }
    }
}

void WriteVariablesNode(pugi::xml_node node, const Tvarijable& list)
{
    for (int i = 0; i < list.Count(); ++i)
        PutText(node, ("VAR" + std::to_string(i)).c_str(), list[i]);
}

// Lines come in the order of the attributes; the number in the name is not used. Blank values are
// dropped, so three lines with an empty one in the middle come back as two.
void ReadVariablesNode(const pugi::xml_node& node, Tvarijable& list)
{
    list.Clear();
    for (const pugi::xml_attribute a : node.attributes())
        if (std::strstr(a.name(), "VAR") && *a.value())
            list.LoadNewVar(a.value());
}

void WriteHoleGroupsNode(pugi::xml_node parent, Tdaska& board)
{
    const TGrupaList* groups = FindListaRupa(board);
    // Without groups nothing is written, not even the list's variables.
    if (!groups || groups->GetCount() == 0)
        return;
    pugi::xml_node node = parent.append_child("RUPE");
    if (groups->Varijable().Count() > 0)
        WriteVariablesNode(node.append_child("RVAR"), groups->Varijable());
    // Groups of another creator are passed over, so the node can end up without any group in it.
    for (int i = 0; i < groups->GetCount(); ++i)
        if (const TgrupaRupa* group = groups->GetGrupa(i); group && group->FCreator == crHand)
            group->SaveToXML(node.append_child("GRUPA14"));
}

// The variables are written ahead of the groups, so in a file from this writer they are already in
// the list when the groups load. A GRUPA node holds its group as text in DATA and is skipped when
// that is empty.
void ReadHoleGroupsNode(const pugi::xml_node& node, Tdaska& board)
{
    TGrupaList& groups = ListaRupa(board);
    for (const pugi::xml_node child : node.children()) {
        const std::string_view name = child.name();
        if (name == "RVAR")
            ReadVariablesNode(child, groups.Varijable());
        else if (name == "GRUPA14")
            groups.LoadXmlGrupa(child);
        else if (name == "GRUPA" && *child.attribute("DATA").value())
            groups.SetLoadGrupaString(child.attribute("DATA").value());
    }
}

// WriteEffectsNode makes the opposite test, so a board gets at most one of the two nodes.
void WriteCurvesNode(pugi::xml_node parent, Tdaska& board)
{
    if (!board.Efekti().empty())
        return;
    const std::string text = board.TockeIRupe().GetKastrotString();
    if (!text.empty())
        PutText(parent.append_child("KRIVULJE"), "DATA", text);
}

void ReadCurvesNode(const pugi::xml_node& node, Tdaska& board)
{
    // The outline can be fitted only after this, once the curves of the text are in the board.
    ReadCurveSystemText(&board, node.attribute("DATA").value(), true);
    // Older files hold switched-off outlines at the size their boards were made with.
    board.TockeIRupe().FitSwitchedOffOutline();
}

void WriteEffectsNode(pugi::xml_node parent, const Tdaska& board)
{
    if (board.Efekti().empty())
        return;
    pugi::xml_node node = parent.append_child("EFEKTI");
    // For information in the file only as far as ReadEffectsNode goes: it creates one effect for
    // each EFEKTDATA node and does not compare the number.
    PutInt(node, "EFEKTCOUNT", static_cast<long long>(board.Efekti().size()));
    for (const auto& effect : board.Efekti()) {
        const TEfektData& d = effect->Data();
        pugi::xml_node child = node.append_child("EFEKTDATA");
        PutInt(child, "SM", d.Smjer);
        PutReal(child, "PO", d.Pocinje);
        PutReal(child, "DUP", d.DubinaP);
        PutReal(child, "ZAV", d.Zavrsava);
        PutReal(child, "DUK", d.DubinaK);
        PutReal(child, "RAD", d.radijus);
        PutInt(child, "POL", effect->Polozaj());
        PutInt(child, "TIP", effect->TipEfekta());
    }
}

void ReadEffectsNode(const pugi::xml_node& node, Tdaska& board)
{
    // The values carry over from one effect to the next, as the file's readers did.
    TEfektData data;
    // Declared outside the loop for the same carry-over. If the first effect has RAD 5 and the
    // second has no RAD, the second also gets 5; an attribute missing from the first effect gives
    // the starting value.
    int position = 0, kind = 0;
    for (const pugi::xml_node child : node.children("EFEKTDATA")) {
        for (const pugi::xml_attribute a : child.attributes()) {
            const std::string_view key = a.name();
            if (key == "SM")
                data.Smjer = ReadInt(child, a);
            else if (key == "PO")
                data.Pocinje = float(ReadReal(child, a));
            else if (key == "DUP")
                data.DubinaP = float(ReadReal(child, a));
            else if (key == "ZAV")
                data.Zavrsava = float(ReadReal(child, a));
            else if (key == "DUK")
                data.DubinaK = float(ReadReal(child, a));
            else if (key == "RAD")
                data.radijus = float(ReadReal(child, a));
            else if (key == "POL")
                position = ReadInt(child, a);
            else if (key == "TIP")
                kind = ReadInt(child, a);
        }
        Tefekt& effect = Tefekt::Create(board);
        effect.SetData(data);
        effect.SetPolozaj(position);
        effect.SetTipEfekta(static_cast<TTipEfekta>(kind));
    }
}

} // namespace kastro
