/*
 * Writes a board as an XML node and reads it back, attributes first and then child nodes. Reading
 * is driven by a table of attribute handlers; the position and size are gathered first, because
 * the board is created from them under its owner. TBoardRead carries values from one handler to
 * later ones, such as the material index and the front type. What the running program cannot
 * interpret is kept in the board's KeptRecords and written out again. Boards can hold handles that
 * are boards or elements themselves, so reading and writing are both recursive.
 */
#include "projectfiles/xmlboardnode.h"

#include "catalogues/mattexlist.h"
#include "construction/carcass/fronts.h"
#include "foundation/editablevarlist.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "joints/boardedgeprocessing.h"
#include "joints/edgeprocessinglist.h"
#include "model/boardprogram.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/potrosni.h"
#include "projectfiles/dimensionrecords.h"
#include "projectfiles/readingcontext.h"
#include "projectfiles/xmlelementnode.h"
#include "projectfiles/xmlnameindex.h"
#include "projectfiles/xmlrecords.h"
#include "projectfiles/xmlsortedattributes.h"
#include "projectfiles/xmlvalues.h"

#include <algorithm>
#include <array>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace kastro {

namespace {

// The position in this array is the formula index given to GetFormula, so its order must match the
// indices fiX to fiD that the reading table uses.
constexpr std::array<const char*, 6> BoardFormulaKeys = {"XF", "YF", "ZF", "HF", "SF", "DF"};
constexpr std::array<const char*, 3> BoardSizeFormulaKeys = {"KXF", "KYF", "KZF"};
// Edge-processing attributes by side: left, right, top, bottom.
constexpr std::array<const char*, 4> EdgeNameKeys = {"DOBRLE", "DOBRRI", "DOBRTO", "DOBRBO"};
constexpr std::array<const char*, 4> EdgeIdKeys = {"DOBRLEID", "DOBRRIID", "DOBRTOID", "DOBRBOID"};
// This array and the two above run in step: index i means the same side in each, and it is also
// the Side argument of the reading templates.
constexpr std::array<int, 4> EdgeSides = {TObradaRuba::Left, TObradaRuba::Right, TObradaRuba::Top,
                                          TObradaRuba::Bottom};

// A board whose material the catalogue lacked when it was read keeps the file's name
// and UID, with the index it was read at, until it is given another material.
const char* const KeptMaterialName = "@MATNAME";
const char* const KeptMaterialUid = "@MATUID";
const char* const KeptMaterialIndex = "@TEXIND";

// The kept name counts only while the board still has the index stored with it. With "12" kept, a
// board at index 12 gives the name back; once the board is given material 7, the texts differ and
// the answer is none.
const std::string* KeptMaterialOf(const Tdaska& board)
{
    const std::string* index = FindKept(board.KeptRecords, KeptMaterialIndex);
    return index && *index == std::to_string(board.GetTexIndex()) ? FindKept(board.KeptRecords, KeptMaterialName)
                                                                   : nullptr;
}

// The three records go together, so no old UID or index is left to pair with a later name.
void ForgetKeptMaterial(Tdaska& board)
{
    std::erase_if(board.KeptRecords, [](const auto& kept) {
        return kept.first == KeptMaterialName || kept.first == KeptMaterialUid || kept.first == KeptMaterialIndex;
    });
}

// A board with a valid kept material gets the file's own name and UID back. Otherwise the
// catalogue is asked by index, and leftovers of an earlier material are dropped first. In both
// cases MatName on the board is updated to what is written.
void WriteMaterial(pugi::xml_node node, Tdaska& board)
{
    const int index = board.GetTexIndex();
    PutInt(node, "TEXIND", index);
    PutText(node, "MATFOLDER", board.matfolder);
    if (const std::string* kept = KeptMaterialOf(board)) {
        board.MatName = *kept;
        PutText(node, "MATNAME", board.MatName);
        WriteKeptAttribute(node, board.KeptRecords, "MATUID");
        return;
    }
    ForgetKeptMaterial(board);
    board.MatName = Materijali().GetNameFromId(index);
    PutText(node, "MATNAME", board.MatName);
    // A negative index writes no UID at all; an index without a catalogue entry writes an empty
    // one.
    if (index >= 0) {
        const TMatTex* material = Materijali().GetMatTex(index);
        PutText(node, "MATUID", material ? material->GetUID() : std::string());
    }
}

void WriteEdgeProcessing(pugi::xml_node node, Tdaska& board)
{
    const TObradaRuba* edges = BoardEdgeProcessing() ? BoardEdgeProcessing()(board) : nullptr;
    // Reached when no hook is installed and also when the hook has no edges for this board. The
    // attributes kept at reading are then passed through, so saving does not lose them.
    if (!edges) {
        for (const char* key : EdgeNameKeys)
            WriteKeptAttribute(node, board.KeptRecords, key);
        for (const char* key : EdgeIdKeys)
            WriteKeptAttribute(node, board.KeptRecords, key);
        return;
    }
    // Names for all sides come first and ids after them in a second pass, the same order as in the
    // reading table. A side without processing gets neither attribute.
    for (std::size_t i = 0; i < EdgeSides.size(); ++i)
        if (const Tobrada* obrada = edges->GetObrada(EdgeSides[i]))
            PutText(node, EdgeNameKeys[i], obrada->Naziv);
    for (std::size_t i = 0; i < EdgeSides.size(); ++i)
        if (const Tobrada* obrada = edges->GetObrada(EdgeSides[i]))
            PutInt(node, EdgeIdKeys[i], obrada->Id);
}

void WriteAttributes(pugi::xml_node node, Tdaska& board)
{
    PutText(node, "DNAME", board.Naziv());
    PutBool(node, "ROTGOD", board.RotiranGod);
    PutReal(node, "DKUT", board.Kut());
    PutReal(node, "DXPOS", board.XPos());
    PutReal(node, "DYPOS", board.YPos());
    PutReal(node, "DZPOS", board.ZPos());
    PutReal(node, "VISINA", board.Visina());
    // DUBINA carries the board's Sirina, and the reader takes it back as the width. The attribute
    // name must stay for existing files.
    PutReal(node, "DUBINA", board.Sirina());
    PutReal(node, "DEBLJINA", board.GetDebljina());
    PutInt(node, "SMJER", board.Smjer());
    PutInt(node, "TIPDASKE", board.TipDaske());
    PutBool(node, "FIXTEX", board.Fixtex);
    PutBool(node, "VISIBLE", board.Visible());
    PutInt(node, "BOJA", board.Boja());
    PutBool(node, "PROZIRNO", board.FProzirno);
    PutInt(node, "TIPFRONTE", board.GetTipFronte());
    for (std::size_t i = 0; i < BoardFormulaKeys.size(); ++i)
        PutText(node, BoardFormulaKeys[i], board.GetFormula(int(i)));
    PutReal(node, "XKUT", board.XKut());
    PutReal(node, "ZKUT", board.ZKut());
    WriteMaterial(node, board);
    PutBool(node, "IGNOREGOD", board.FZanemariGod);
    PutText(node, "PRIMJEDBA", board.Primjedba);
    PutText(node, "PROGRAM", GetCleanProgram(board, 0));
    // Counts on from fiKX, so the indices fiKX, fiKY and fiKZ have to be consecutive.
    for (std::size_t i = 0; i < BoardSizeFormulaKeys.size(); ++i)
        PutText(node, BoardSizeFormulaKeys[i], board.GetFormula(fiKX + int(i)));
    PutBool(node, "ARTIKL", board.Artikl());
    PutText(node, "DSIFRA", board.CleanSifra());
    PutText(node, "PROGRAM1", GetCleanProgram(board, 1));
    PutText(node, "PRIMJEDBALIST", JoinCommaText(board.PrimjedbaList));
    PutReal(node, "PRDEBLJINA", board.FprojektiranaDebljina);
    PutBool(node, "INHFR", board.FinheritFront);
    PutReal(node, "RUNKOLICINA", board.Kolicina());
    PutInt(node, "EIDVR", board.Vrsta());
    PutInt(node, "PROIZVODISE", board.ProizvodiSe);
    PutInt(node, "DANCH", AnchorSetToInt(board.Anchorset()));
    // Written only when true; for a node without it the reader leaves the new board's own value.
    if (board.IgnoreCollision())
        PutBool(node, "DIGCO", true);
    if (board.HasCncSetupDaske() && !board.CncSetupDaske().IsDefault())
        PutText(node, "DCNCSET", board.CncSetupDaske().SaveToString());
    WriteEdgeProcessing(node, board);
    // Drill lists held by the board win. The kept text is used only when there are none, which is
    // how a text that ReadDrillLists refused gets back into the file.
    if (const std::string drills = DrillListsText(board); !drills.empty())
        PutText(node, "DDRL", drills);
    else
        WriteKeptAttribute(node, board.KeptRecords, "DDRL");
}

// What one board node's attributes remember for the ones that follow.
struct TBoardRead {
    const pugi::xml_node& node;
    Tdaska& board;
    // The front whose door this board may be, in files of the older front rules.
    TfrontaElement* front = nullptr;
    // Remains -1 when the node has no TEXIND; ReadMaterialName falls back on it.
    int texIndex = -1;
    int frontType = -1;
    // Tells for each side whether a processing has been set, so that an id does not replace one
    // found by name.
    std::array<bool, 4> edgeByName{};

    TKastroObject& Object() { return board; }
};

// Front types 1, 2, 3, 4 and 6 of a door board name the front's opening; -1 for others.
int OpeningOfFrontType(int frontType)
{
    static constexpr std::array<int, 7> openings = {-1, otvLijevo, otvDesno, otvGore, otvDolje, -1, otvSlide};
    // The range check comes before the array access: 6 gives otvSlide, 5 gives -1 from the table,
    // and 7 or -1 gives -1 without touching it.
    return frontType >= 0 && frontType < int(openings.size()) ? openings[std::size_t(frontType)] : -1;
}

// The older files kept a front's opening and allowed openings on its door board.
TfrontaElement* DoorFront(TBoardRead& r)
{
    constexpr int DoorBoardType = 1;
    // Relies on TIPDASKE and TIPFRONTE having been handled. Until then the front type is -1, and
    // no front is returned.
    if (!r.front || r.board.TipDaske() != DoorBoardType || OpeningOfFrontType(r.frontType) < 0)
        return nullptr;
    return r.front;
}

void ReadFrontType(TBoardRead& r, const pugi::xml_attribute& a)
{
    // The full number is kept beside the board's one-byte field: 257 is stored on the board as 1,
    // yet names no opening because the lookup uses 257. It must be set before DoorFront, which
    // reads it.
    r.frontType = ReadInt(r.node, a);
    r.board.FtipFronte = static_cast<std::uint8_t>(r.frontType);
    if (TfrontaElement* front = DoorFront(r))
        front->RuckicaNaFronti().SetOtvaranjeFronte(static_cast<TotvaranjeFronte>(OpeningOfFrontType(r.frontType)));
}

// Calls the hook without testing it, so callers must have checked that one is installed. A null
// processing, from a name or id the list lacks, changes nothing and leaves the side's flag clear.
void SetEdge(TBoardRead& r, std::size_t i, Tobrada* obrada)
{
    if (TObradaRuba* edges = BoardEdgeProcessing()(r.board); edges && obrada) {
        edges->SetObrada(EdgeSides[i], obrada);
        r.edgeByName[i] = true;
    }
}

void ReadEdgeName(TBoardRead& r, const pugi::xml_attribute& a, std::size_t i)
{
    // Without the hook there is nowhere to put the processing; the attribute is kept for
    // WriteEdgeProcessing.
    if (!BoardEdgeProcessing())
        return KeepAttribute(r.board.KeptRecords, a);
    SetEdge(r, i, ListaObradaRuba.getObradaByName(a.value()));
}

void ReadEdgeId(TBoardRead& r, const pugi::xml_attribute& a, std::size_t i)
{
    if (!BoardEdgeProcessing())
        return KeepAttribute(r.board.KeptRecords, a);
    const int id = ReadInt(r.node, a);
    // The id is a fallback. A name found in the list settles the side; an unknown name leaves the
    // flag clear, and the id is tried.
    if (!r.edgeByName[i])
        SetEdge(r, i, ListaObradaRuba.GetObradaByID(id));
}

// The material whose picture has that name; -1 when none has (the list's own lookup
// answers 0 then, which would hand the board the first material).
int MaterialOfPictureName(const std::string& name)
{
    const int id = Materijali().GetMatFromMapName(name);
    const TMatTex* entry = Materijali().GetMatTex(id);
    return entry && SameTextUtf8(MaterialPictureStem(entry->Materijal().PicFile), name) ? id : -1;
}

// A name the material list lacks (a board without material is written "F101") keeps
// the index written beside it, so that reading never hands a board a material.
void ReadMaterialName(TBoardRead& r, const pugi::xml_attribute& a)
{
    r.board.MatName = a.value();
    int byName = r.board.MatName.empty() ? -1 : Materijali().GetIdFromName(r.board.MatName, false);
    // Older files may name the material by its texture picture.
    if (byName <= 0 && !r.board.MatName.empty() && ReadingContext().XmlFileVersion <= 15)
        byName = std::max(byName, MaterialOfPictureName(r.board.MatName));
    // With TEXIND 12, a name found at 7 gives 7. A name the catalogue lacks gives 12 and is kept
    // together with "12". An empty name or "F101" gives 12 with nothing kept. Without TEXIND an
    // unknown name leaves the board at -1.
    const int index = byName >= 0 ? byName : r.texIndex;
    if (byName < 0 && index >= 0 && !r.board.MatName.empty() && r.board.MatName != "F101") {
        // Not in the catalogue: the board keeps what the file says, unless its UID
        // names a material after all.
        r.board.StoreTexIndex(index);
        SetKept(r.board.KeptRecords, KeptMaterialName, r.board.MatName);
        SetKept(r.board.KeptRecords, KeptMaterialIndex, std::to_string(index));
    } else if (index >= 0) {
        r.board.SetTexIndex(index);
    } else {
        r.board.StoreTexIndex(index);
    }
}

// The UID names the material over the name. A board whose index has no catalogue
// entry is written with an empty UID: that names nothing, so the index stands; so
// does the name when the catalogue lacks the UID.
void ReadMaterialUid(TBoardRead& r, const pugi::xml_attribute& a)
{
    if (!*a.value())
        return;
    if (const int id = Materijali().GetIdFromUID(a.value(), false); id >= 0) {
        // Must happen even when the board gets a material: if the UID's index equals the one kept
        // with the missing name, KeptMaterialOf would still report that name, and it would be
        // written in place of the catalogue's.
        ForgetKeptMaterial(r.board);
        r.board.SetTexIndex(id);
    } else if (FindKept(r.board.KeptRecords, KeptMaterialName)) {
        KeepAttribute(r.board.KeptRecords, a);
    }
}

void ReadPossibleOpenings(TBoardRead& r, const pugi::xml_attribute& a)
{
    const int bits = ReadInt(r.node, a);
    // The board's set starts at position 1, the front's at 0. The value 5 has bits 0 and 2, so it
    // sets positions 1 and 3 on the board and 0 and 2 on the front. Clear bits are written as
    // well, so earlier permissions do not remain.
    for (int bit = 0; bit < 4; ++bit)
        r.board.MoguceOtvaranje.set(std::size_t(bit + 1), (bits >> bit) & 1);
    if (TfrontaElement* front = DoorFront(r))
        for (int bit = 0; bit < 4; ++bit)
            front->RuckicaNaFronti().DozvoleFronte().fDozvoljenaOtvaranja.SetBitInSet(unsigned(bit), (bits >> bit) & 1);
}

// A table entry holds a plain function of the read state and the attribute; the template parameter
// supplies the side without a capture.
template <std::size_t Side>
void ReadEdgeNameAt(TBoardRead& r, const pugi::xml_attribute& a)
{
    ReadEdgeName(r, a, Side);
}

template <std::size_t Side>
void ReadEdgeIdAt(TBoardRead& r, const pugi::xml_attribute& a)
{
    ReadEdgeId(r, a, Side);
}

// The order matters twice in MakeBoard: values before evHeight are read as positions, the others
// as sizes, and the structured binding there takes them in this sequence.
enum TBoardEarlyValue { evX, evY, evZ, evHeight, evWidth, evThickness, BoardEarlyCount };

// In the order the writer writes. The sizes and the position are early values: the
// board is made with them.
using A = const pugi::xml_attribute&;
// Entries with a null handler only name a slot of the early values. Several handlers build on
// others: TEXIND must be handled before MATNAME and that before MATUID, TIPDASKE before TIPFRONTE,
// and the edge names before the edge ids. A new attribute that is to survive saving needs a line
// here and one in WriteAttributes.
constexpr TXmlAttributeEntry<TBoardRead> BoardAttributeTable[] = {
    {"DNAME", [](TBoardRead& r, A a) { r.board.SetNaziv(a.value()); }},
    {"ROTGOD", [](TBoardRead& r, A a) { r.board.SetGodFlag(0, ReadBool(a)); }},
    // The main angle as written: a handle board is made as a handle, whose own setter
    // would turn it about Z instead and leave the written angle for ZKUT to overwrite.
    {"DKUT", [](TBoardRead& r, A a) { r.board.TKastroObject::SetKut(1, ReadReal(r.node, a)); }},
    {"DXPOS", nullptr, evX},
    {"DYPOS", nullptr, evY},
    {"DZPOS", nullptr, evZ},
    {"VISINA", nullptr, evHeight},
    {"DUBINA", nullptr, evWidth},
    {"DEBLJINA", nullptr, evThickness},
    {"SMJER", [](TBoardRead& r, A a) { r.board.SetSmjer(static_cast<TSmjerDaske>(ReadInt(r.node, a))); }},
    {"TIPDASKE", [](TBoardRead& r, A a) { r.board.SetTipDaske(static_cast<std::uint8_t>(ReadInt(r.node, a))); }},
    {"FIXTEX", [](TBoardRead& r, A a) { r.board.Fixtex = ReadBool(a); }},
    {"VISIBLE", [](TBoardRead& r, A a) { r.board.SetVisible(ReadBool(a)); }},
    {"BOJA", [](TBoardRead& r, A a) { r.board.SetBoja(ReadInt(r.node, a)); }},
    {"PROZIRNO", [](TBoardRead& r, A a) { r.board.FProzirno = ReadBool(a); }},
    {"TIPFRONTE", ReadFrontType},
    {"XF", ReadFormulaAt<fiX>},
    {"YF", ReadFormulaAt<fiY>},
    {"ZF", ReadFormulaAt<fiZ>},
    {"HF", ReadFormulaAt<fiH>},
    {"SF", ReadFormulaAt<fiS>},
    {"DF", ReadFormulaAt<fiD>},
    {"XKUT", [](TBoardRead& r, A a) { r.board.SetKut(0, ReadReal(r.node, a)); }},
    {"ZKUT", [](TBoardRead& r, A a) { r.board.SetKut(2, ReadReal(r.node, a)); }},
    {"TEXIND", [](TBoardRead& r, A a) { r.texIndex = ReadInt(r.node, a); }},
    {"MATFOLDER", [](TBoardRead& r, A a) { r.board.matfolder = a.value(); }},
    {"MATNAME", ReadMaterialName},
    {"MATUID", ReadMaterialUid},
    {"IGNOREGOD", [](TBoardRead& r, A a) { r.board.SetGodFlag(1, ReadBool(a)); }},
    {"PRIMJEDBA", [](TBoardRead& r, A a) { r.board.Primjedba = a.value(); }},
    {"PROGRAM", [](TBoardRead& r, A a) { SetProgram(r.board, 0, a.value()); }},
    {"KXF", ReadFormulaAt<fiKX>},
    {"KYF", ReadFormulaAt<fiKY>},
    {"KZF", ReadFormulaAt<fiKZ>},
    {"ARTIKL", [](TBoardRead& r, A a) { r.board.SetArtikl(ReadBool(a)); }},
    {"DSIFRA", [](TBoardRead& r, A a) { r.board.SetCleanSifra(a.value()); }},
    {"PROGRAM1", [](TBoardRead& r, A a) { SetProgram(r.board, 1, a.value()); }},
    {"PRIMJEDBALIST", [](TBoardRead& r, A a) { r.board.PrimjedbaList = SplitCommaText(a.value()); }},
    {"PRDEBLJINA", [](TBoardRead& r, A a) { r.board.FprojektiranaDebljina = ReadSize(r.node, a); }},
    {"INHFR", [](TBoardRead& r, A a) { r.board.SetInheritFront(ReadBool(a)); }},
    // Quantities may hold a fraction: read as a number, whole texts as before.
    {"RUNKOLICINA", [](TBoardRead& r, A a) { r.board.SetKolicina(float(ReadReal(r.node, a))); }},
    {"EIDVR", [](TBoardRead& r, A a) { r.board.SetVrsta(ReadInt(r.node, a)); }},
    {"PROIZVODISE", [](TBoardRead& r, A a) { r.board.ProizvodiSe = ReadInt(r.node, a); }},
    {"DANCH", [](TBoardRead& r, A a) { r.board.SetAnchorset(IntToAnchorSet(ReadInt(r.node, a))); }},
    {"DIGCO", [](TBoardRead& r, A a) { r.board.SetIgnoreCollision(ReadBool(a)); }},
    {"DCNCSET",
     [](TBoardRead& r, A a) {
         if (*a.value())
             r.board.CncSetupDaske().LoadFromString(a.value());
     }},
    {"DOBRLE", ReadEdgeNameAt<0>},
    {"DOBRRI", ReadEdgeNameAt<1>},
    {"DOBRTO", ReadEdgeNameAt<2>},
    {"DOBRBO", ReadEdgeNameAt<3>},
    {"DOBRLEID", ReadEdgeIdAt<0>},
    {"DOBRRIID", ReadEdgeIdAt<1>},
    {"DOBRTOID", ReadEdgeIdAt<2>},
    {"DOBRBOID", ReadEdgeIdAt<3>},
    {"DDRL",
     [](TBoardRead& r, A a) {
         if (!ReadDrillLists(r.board, a.value()))
             KeepAttribute(r.board.KeptRecords, a);
     }},
    // Read from older files, not written.
    {"PRIMJDBA1", [](TBoardRead& r, A a) { r.board.PrimjedbaList.push_back(a.value()); }},
    {"DCNCROT", [](TBoardRead& r, A a) { r.board.CncSetupDaske().Rotirana = ReadBool(a); }},
    {"DMGOTV", ReadPossibleOpenings},
};

const TXmlNameIndex& BoardAttributeNames()
{
    // Built from the table at the first call and shared by all later ones.
    static const TXmlNameIndex names(BoardAttributeTable);
    return names;
}

// The board made with the early values under an element (AD) or a board (RU); none
// under anything else.
Tdaska* MakeBoard(const pugi::xml_node& node, TKastroObject& owner,
                  const std::array<pugi::xml_attribute, BoardEarlyCount>& attributes)
{
    // Positions as they are; sizes by the rules of an element's sizes.
    std::array<double, BoardEarlyCount> early{};
    for (std::size_t i = 0; i < early.size(); ++i)
        early[i] = i < evHeight ? ReadRounded(node, attributes[i]) : ReadSize(node, attributes[i]);
    // Names the six slots in the order of TBoardEarlyValue; a changed enumerator order would swap
    // values here without an error.
    const auto [x, y, z, height, width, thickness] = early;
    if (KindCast<TElement>(&owner))
        return Tdaska::CreateDaska(&owner, x, y, z, height, width, thickness);
    // Checked before anything is created, so an unsuitable owner is left unchanged.
    if (!KindCast<Tdaska>(&owner))
        return nullptr;
    // A handle is created without measurements, so its position and size are set one by one; a
    // board under an element receives them at creation.
    Tdaska* handle = Tdaska::CreateRucka(&owner);
    handle->SetXPos(x);
    handle->SetYPos(y);
    handle->SetZPos(z);
    handle->SetVisina(height);
    handle->SetSirina(width);
    handle->SetDebljina(thickness);
    return handle;
}

// Children are taken in file order, and names not listed here are skipped. RUCKE leads through
// ReadBoardList back to ReadBoardNode, which is where handles nested in handles are read.
void ReadChildren(const pugi::xml_node& node, Tdaska& board)
{
    for (const pugi::xml_node child : node.children()) {
        const char* const name = child.name();
        if (TextIs(name, "SELBOX")) {
            ReadSelectionBox(board, child.text().get());
        } else if (TextIs(name, "POTROSNI")) {
            ReadHardwareNode(child, *board.Potrosni());
        } else if (TextIs(name, "RUPE")) {
            ReadHoleGroupsNode(child, board);
        } else if (TextIs(name, "KRIVULJE")) {
            ReadCurvesNode(child, board);
        } else if (TextIs(name, "EFEKTI")) {
            ReadEffectsNode(child, board);
        } else if (TextIs(name, "RUCKE")) {
            ReadBoardList(child, board);
        } else if (TextIs(name, "DCUFI")) {
            // An empty node is passed over, so LoadFromString sees only nodes that have text.
            if (*child.text().get())
                board.CustomFields().LoadFromString(child.text().get());
        } else if (TextIs(name, "DMARK")) {
            ReadMarkNode(board, child);
        } else if (TextIs(name, "DKOTE")) {
            ReadDimensionNode(board, child);
        }
    }
}

void WriteChildren(pugi::xml_node node, Tdaska& board)
{
    WriteSelectionBoxNode(node, board);
    if (board.HaveCustomFielsds())
        node.append_child("DCUFI").text().set(board.CustomFields().SaveToString().c_str());
    WriteMarkNode(node, board, "DMARK");
    if (HasHardwareToWrite(*board.Potrosni()))
        WriteHardwareNode(node.append_child("POTROSNI"), *board.Potrosni());
    WriteHoleGroupsNode(node, board);
    WriteCurvesNode(node, board);
    WriteEffectsNode(node, board);
    WriteDimensionNode(node, board, "DKOTE");
    // Ends the method for a board without handles, so a child node added later has to be written
    // above this line.
    if (board.RuckeList().Count() == 0)
        return;
    pugi::xml_node handles = node.append_child("RUCKE");
    for (int i = 0; i < board.RuckeList().Count(); ++i) {
        TKastroObject* handle = board.RuckeList().Item(i);
        // The node name records the kind of handle, RU for a board and ERU for an element, and
        // ReadBoardList picks its reader by it. An object of neither kind is not written.
        if (auto* handleBoard = dynamic_cast<Tdaska*>(handle))
            WriteBoardNode(handles.append_child("RU"), *handleBoard);
        else if (auto* handleElement = dynamic_cast<TElement*>(handle))
            WriteElementNode(handles.append_child("ERU"), *handleElement, 0);
    }
}

} // namespace

// The one shared hook, made empty at first use. Until a function is assigned, edge attributes are
// only carried from file to file.
TBoardEdgeProcessing& BoardEdgeProcessing()
{
    static TBoardEdgeProcessing hook;
    return hook;
}

// The flag Fkopiranje is on while the board's attributes and its children are written, and is off
// afterwards whatever it was before. A handle board gets its own flag through the recursive call.
void WriteBoardNode(pugi::xml_node node, Tdaska& board)
{
    board.Fkopiranje = true;
    WriteAttributes(node, board);
    WriteChildren(node, board);
    board.Fkopiranje = false;
}

// Creates the board through the callback make once the early attributes are known, lets the
// table's handlers fill it, and reads the children last. The result is null when no board could be
// made; a board that was made already sits in its owner's list.
Tdaska* ReadBoardNode(const pugi::xml_node& node, TKastroObject& owner)
{
    // Lives until the method returns and so spans the recursion through RUCKE, counting the
    // nesting of boards and elements.
    TElementDepthGuard depth("daske i elementi");
    CountReadPart();
    Tdaska* board = nullptr;
    // TBoardRead holds references to the node and the board, so it cannot be built until make has
    // created the board. It is declared out here because make returns a pointer into it that must
    // stay valid while the attributes are read.
    std::optional<TBoardRead> read;
    const auto make = [&](const std::array<pugi::xml_attribute, BoardEarlyCount>& attributes) -> TBoardRead* {
        board = MakeBoard(node, owner, attributes);
        if (!board)
            return nullptr;
        board->Fkopiranje = true;
        read.emplace(TBoardRead{node, *board});
        // Set only under the older front rules. Otherwise front stays null, DoorFront finds
        // nothing, and board attributes leave the owner's front alone.
        if (ReadingContext().OldFrontRules)
            read->front = dynamic_cast<TfrontaElement*>(&owner);
        return &*read;
    };
    if (!ReadNodeAttributes<BoardEarlyCount>(node, BoardAttributeTable, BoardAttributeNames(), make))
        return nullptr;
    // Cleared before the children are read, unlike in writing, where the flag covers them too.
    board->Fkopiranje = false;
    // Asked only after all attributes, because MATUID may still have found a material that MATNAME
    // did not.
    if (const std::string* missing = KeptMaterialOf(*board))
        NoteMissingMaterial(*missing);
    ReadChildren(node, *board);
    return board;
}

void ReadBoardList(const pugi::xml_node& node, TKastroObject& owner)
{
    // The owner's kind decides which children count: AD needs an element and RU a board, while ERU
    // is accepted under both. A child under the wrong kind of owner is skipped, and any other
    // owner ends the method before a child is read.
    auto* element = KindCast<TElement>(&owner);
    auto* board = KindCast<Tdaska>(&owner);
    if (!element && !board)
        return;
    // A board read is made in its owner's list already.
    for (const pugi::xml_node child : node.children()) {
        const char* const name = child.name();
        if (TextIs(name, "AD") && element)
            ReadBoardNode(child, *element);
        else if (TextIs(name, "RU") && board)
            ReadBoardNode(child, *board);
        else if (TextIs(name, "ERU"))
            ReadElementNode(child, &owner, false);
    }
}

} // namespace kastro
