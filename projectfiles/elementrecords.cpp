/*
 * Builds elements, boards, handles, effects, hardware and joints from records already split into
 * numbered fields. Later fields were not always present, so the code tests the number of items or
 * the detected file version before using them, and several optional groups run inside Guarded. An
 * element or board must exist before the records that belong to it, because they receive it as a
 * parameter. The reading context supplies the version and loading state, and the catalogues turn
 * names and identifiers into materials and hardware.
 */
#include "projectfiles/elementrecords.h"

#include "catalogues/mattexlist.h"
#include "foundation/stringlist.h"
#include "foundation/textnumbers.h"
#include "foundation/variables.h"
#include "joints/spoj.h"
#include "model/boardprogram.h"
#include "catalogues/potrosnidata.h"
#include "model/daska.h"
#include "model/efekt.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/potrosni.h"
#include "model/recalcqueue.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/missinghardware.h"
#include "projectfiles/readingcontext.h"
#include "projectfiles/xmlelementnode.h"
#include "projectfiles/xmlvalues.h"

#include <pugixml.hpp>

namespace kastro {

namespace {

// The caller makes sure of at least 50 items, so fields up to 49 exist; the later ones are tested
// here one by one. An empty number field keeps the element's present value, whereas the four lock
// flags are always assigned.
void ApplyLimits(TElement& e, const TItems& items)
{
    const auto intIfSet = [&](std::size_t index, int& target) {
        if (index < items.size() && !items[index].empty())
            target = IntField(items, index);
    };
    intIfSet(36, e.MinVisina);
    intIfSet(37, e.MinSirina);
    intIfSet(38, e.MinDubina);
    intIfSet(39, e.MaxVisina);
    intIfSet(40, e.MaxSirina);
    intIfSet(41, e.MaxDubina);
    intIfSet(42, e.KorakV);
    intIfSet(43, e.KorakS);
    intIfSet(44, e.KorakD);
    e.LockV = IsTrue(items, 45);
    e.LockS = IsTrue(items, 46);
    e.LockD = IsTrue(items, 47);
    e.LockN = IsTrue(items, 48);
    e.SetNewLockPassword(e.LockWindowPass(), Field(items, 49));
    int offset = 0;
    // The offsets are whole numbers in the record and floats in the element, so they pass through
    // a shared int. The test for an empty field is repeated here because otherwise the old content
    // of that int would be assigned.
    if (items.size() > 50 && !items[50].empty()) {
        intIfSet(50, offset);
        e.SirinaOfset = float(offset);
    }
    if (items.size() > 51 && !items[51].empty()) {
        intIfSet(51, offset);
        e.DubinaOfset = float(offset);
    }
    int wall = e.ZidIndex;
    intIfSet(52, wall);
    e.ZidIndex = wall;
    intIfSet(53, e.IndexOnWall);
}

// A size field of an element's, a board's or a handle's record by the rules of sizes.
double SizeField(const TItems& items, std::size_t index, const char* kind, const char* what)
{
    // Kind, the name in field 2 and the measure are joined into a description for SizeOrZero, for
    // example "board Polica height".
    return SizeOrZero(RealField(items, index), std::string(kind) + " " + NameOrUnknown(items, 2) + " " + what);
}

TElement* NewElementOfRecord(const TItems& items, TElement* parent, const std::string& model)
{
    const auto size = [&](std::size_t index, const char* what) { return SizeField(items, index, "element", what); };
    // All numbers are read before anything is created, so a field that fails to convert leaves no
    // half-made element behind. Mind the order: the record holds height, depth, thickness, width,
    // while Initialize takes height, width, depth, thickness.
    const double x = RealField(items, 5), y = RealField(items, 6), z = RealField(items, 7),
                 height = size(8, "height"), depth = size(9, "depth"), thickness = size(10, "thickness"),
                 width = size(11, "width");
    // Only an element without a parent is imported from a model, and then the position and sizes
    // read above are not passed on. With a parent, or without an import function, a plain element
    // is built.
    if (!model.empty() && !parent && ProjectGenerationReaders().CreateImport)
        return ProjectGenerationReaders().CreateImport(model).release();
    if (parent) {
        auto* e = new TElement(parent, height, thickness);
        e->SetXPos(x);
        e->SetYPos(y);
        e->SetZPos(z);
        e->SetDubina(depth);
        e->SetSirina(width);
        return e;
    }
    auto* e = new TElement();
    e->Initialize(x, y, z, height, width, depth, thickness);
    return e;
}

} // namespace

// Gives the element a single owner: its parent, the current holder, or the unowned list when
// neither takes it. The returned pointer does not own. Null means too many fields or a model that
// could not be found, and in both cases nothing has been created.
TElement* ReadElementRecord(const TItems& items, TElement* parent, bool addToProject,
                            std::vector<std::unique_ptr<TElement>>& unowned)
{
    CountReadPart();
    constexpr std::size_t MaxElementItems = 61;
    if (items.size() > MaxElementItems)
        return nullptr;
    const int version = ReadingContext().DetectedVersion;
    const double kut = RealField(items, 4);
    const int type = IntField(items, 12);
    std::string model = Field(items, 14);
    // A model name that leads to no file is handed to the ModelFind function, whose answer
    // replaces it. Without that function, or without an answer, the whole record is given up
    // before an element is made.
    if (!model.empty() && ModelFileOf(model).empty()) {
        const auto& find = ProjectGenerationReaders().ModelFind;
        const std::optional<std::string> found = find ? find(model) : std::nullopt;
        if (!found)
            return nullptr;
        model = *found;
    }
    if (version >= 1)
        Field(items, 23);
    if (version >= 2)
        Field(items, 29);
    TElement* created = NewElementOfRecord(items, parent, model);
    // Holds only an element without a parent, so that an exception in the steps below frees it. A
    // child is left to its parent.
    std::unique_ptr<TElement> owned(parent ? nullptr : created);
    TElement& e = *created;
    e.ImportName = model;
    // Loading is raised before the setters run and lowered at the end, after the formulas.
    e.Loading = true;
    e.SetKut(1, kut);
    e.SetTipElementa(static_cast<TTipElementa>(type));
    e.SetNaziv(Field(items, 2));
    if (version >= 1) {
        // The price starts at 0, so SetCijenaE has a defined value even if the read inside Guarded
        // does not complete.
        double price = 0;
        Guarded([&] { price = RealField(items, 18); });
        e.SetCijenaE(float(price));
        e.Editable = IsTrue(items, 22);
        e.Locked = IsTrue(items, 23);
    }
    if (version >= 2)
        for (int i = 0; i < 6; ++i)
            e.SetFormula(i, Field(items, std::size_t(24 + i)));
    // More than 32 items means that fields 31 and 32 both exist. Turn 1 comes from field 4 and was
    // set above.
    if (items.size() > 32)
        Guarded([&] {
            e.SetKut(0, RealField(items, 31));
            e.SetKut(2, RealField(items, 32));
        });
    Guarded([&] {
        // The description and note in fields 33 and 34 are taken only from records that also have
        // field 35.
        if (items.size() > 35) {
            e.Opis = items[33];
            e.Napomena = items[34];
        }
        if (items.size() >= 36)
            e.SetArtikl(IsTrue(items, 35));
        if (items.size() >= 50)
            ApplyLimits(e, items);
    });
    e.SetVisible(IsTrue(items, 13));
    // Ownership passes to the holder by one of two routes, depending on whether a whole project is
    // being loaded. The reference e stays in use after release, so the holder has to keep the
    // object alive.
    if (!parent && addToProject && CurrentHolder) {
        if (ReadingContext().ProjectLoading)
            CurrentHolder->InsertLoadElement(owned.release());
        else
            CurrentHolder->DodajElement(owned.release());
    }
    if (!parent) {
        // Formulas are computed only for elements without a parent, after the holder has taken
        // them. The switch turns recalculation on for this block only.
        TRecalcSwitch on(true);
        e.RecalcFormula(nullptr);
    }
    e.Loading = false;
    // Still set only if no holder took the element; the caller's list then keeps it alive behind
    // the returned pointer.
    if (owned)
        unowned.push_back(std::move(owned));
    return &e;
}

namespace {

void ApplyBoardMaterial(Tdaska& board, const TItems& items)
{
    // Needs field 32, so a record with 32 items or fewer leaves the material alone.
    if (items.size() <= 32)
        return;
    // An empty name stores the name but keeps the texture index. If the lookup throws, the board
    // falls back to index 1 and still keeps the folder and name already assigned.
    try {
        board.matfolder = items[31];
        board.MatName = items[32];
        if (!board.MatName.empty())
            board.SetTexIndex(Materijali().GetIdFromName(board.MatName, true));
    } catch (const std::exception&) {
        board.SetTexIndex(1);
    }
}

void ApplyBoardAngles(Tdaska& board, const TItems& items)
{
    if (items.size() > 30)
        Guarded([&] {
            board.SetKut(0, RealField(items, 29));
            board.SetKut(2, RealField(items, 30));
        });
}

// Takes the optional fields from 33 on, each group only if the record reaches that far. board42 is
// true for boards and false for handles, which therefore do without the three extra formulas and
// the second program.
void ApplyBoardTail(Tdaska& board, const TItems& items, bool board42)
{
    Guarded([&] {
        if (items.size() >= 35) {
            // The two flags are stored in reverse: field 33 is flag 1 and field 34 is flag 0.
            board.SetGodFlag(1, IsTrueCapital(items, 33));
            board.SetGodFlag(0, IsTrueCapital(items, 34));
        }
    });
    if (items.size() > 35)
        board.Primjedba = items[35];
    if (items.size() > 36)
        SetProgram(board, 0, items[36]);
    // Fields 37, 38 and 39 go to the formulas fiKX, fiKX + 1 and fiKX + 2; 40 items are the fewest
    // that contain them all.
    if (board42 && items.size() >= 40)
        for (int i = 0; i < 3; ++i)
            board.SetFormulaText(fiKX + i, items[std::size_t(37 + i)]);
    if (items.size() >= 41)
        board.SetArtikl(IsTrueCapital(items, 40));
    if (board42 && items.size() > 42)
        SetProgram(board, 1, items[42]);
}

constexpr std::size_t MaxBoardItems = 54;

double BoardSize(const TItems& items, std::size_t index, const char* what)
{
    return SizeField(items, index, "board", what);
}

} // namespace

// Creates the board under its element and fills it field by field. A null element or more than 54
// items gives null, before the record is counted as a read part.
Tdaska* ReadBoardRecord(const TItems& items, TElement* element)
{
    if (!element || items.size() > MaxBoardItems)
        return nullptr;
    CountReadPart();
    Tdaska* board = Tdaska::CreateDaska(element, RealField(items, 5), RealField(items, 6), RealField(items, 7),
                                        BoardSize(items, 8, "height"), BoardSize(items, 9, "width"),
                                        BoardSize(items, 10, "thickness"));
    // The board joins the element before the remaining fields are read, so if one of those fails
    // the element already holds a partly filled board.
    element->AddDaska(board);
    board->SetKut(1, RealField(items, 4));
    board->SetNaziv(Field(items, 2));
    board->SetSmjer(static_cast<TSmjerDaske>(IntField(items, 11)));
    board->SetTipDaske(static_cast<std::uint8_t>(IntField(items, 16)));
    board->SetBoja(IntField(items, 20));
    board->FProzirno = IsTrue(items, 21);
    board->FtipFronte = static_cast<std::uint8_t>(IntField(items, 22));
    // Each formula is tested by itself, so a record of 26 items sets formulas 0 to 2 and leaves
    // the others. Handles take all six or none.
    for (int i = 0; i < 6; ++i)
        if (items.size() > std::size_t(23 + i))
            board->SetFormula(i, items[std::size_t(23 + i)]);
    ApplyBoardAngles(*board, items);
    ApplyBoardMaterial(*board, items);
    ApplyBoardTail(*board, items, true);
    board->Fixtex = IsTrue(items, 18);
    board->SetVisible(IsTrue(items, 19));
    return board;
}

// Follows the board record's layout with three differences: field 3 holds a texture index,
// transparency is always off, and the tail is read without the board-only fields.
Tdaska* ReadHandleRecord(const TItems& items, Tdaska* holder)
{
    if (!holder || items.size() > MaxBoardItems)
        return nullptr;
    Tdaska* handle = Tdaska::CreateRucka(holder);
    handle->SetXPos(RealField(items, 5));
    handle->SetYPos(RealField(items, 6));
    handle->SetZPos(RealField(items, 7));
    handle->SetVisina(BoardSize(items, 8, "height"));
    handle->SetSirina(BoardSize(items, 9, "width"));
    handle->SetDebljina(BoardSize(items, 10, "thickness"));
    handle->SetKut(1, RealField(items, 4));
    handle->SetNaziv(Field(items, 2));
    // Field 3 has three outcomes. Empty stores -1, a number is stored as it is, and text that does
    // not convert leaves the index untouched and forces Fixtex off below, whatever field 18 says.
    bool fixtexCleared = false;
    if (Field(items, 3).empty())
        handle->StoreTexIndex(-1);
    else
        try {
            handle->StoreTexIndex(IntField(items, 3));
        } catch (const ProjectFileError&) {
            fixtexCleared = true;
        }
    handle->SetSmjer(static_cast<TSmjerDaske>(IntField(items, 11)));
    handle->SetTipDaske(static_cast<std::uint8_t>(IntField(items, 16)));
    handle->SetBoja(IntField(items, 20));
    handle->FProzirno = false;
    handle->FtipFronte = static_cast<std::uint8_t>(IntField(items, 22));
    if (items.size() > 28)
        for (int i = 0; i < 6; ++i)
            handle->SetFormula(i, items[std::size_t(23 + i)]);
    ApplyBoardAngles(*handle, items);
    // Runs after the index from field 3 is stored, so a material name in field 32 takes precedence
    // over that index.
    ApplyBoardMaterial(*handle, items);
    ApplyBoardTail(*handle, items, false);
    handle->Fixtex = !fixtexCleared && IsTrue(items, 18);
    handle->SetVisible(IsTrue(items, 19));
    return handle;
}

void ReadEffectRecord(const TItems& items, Tdaska* board)
{
    if (!board)
        return;
    // Every field is read before the effect is created, so a failing one leaves the board without
    // a half-filled effect.
    TEfektData data;
    data.Smjer = IntField(items, 2);
    data.Pocinje = float(RealField(items, 3));
    data.DubinaP = float(RealField(items, 4));
    data.Zavrsava = float(RealField(items, 5));
    data.DubinaK = float(RealField(items, 6));
    data.radijus = float(RealField(items, 7));
    const int position = IntField(items, 8), kind = IntField(items, 9);
    Tefekt& effect = Tefekt::Create(*board);
    effect.SetData(data);
    effect.SetPolozaj(position);
    effect.SetTipEfekta(static_cast<TTipEfekta>(kind));
}

namespace {

void ReadPieceRecord(const TItems& items, Tpotrosni& list)
{
    const float quantity = float(IntField(items, 4));
    // Before version 6 a piece is named by its catalogue index in field 5; from version 6 on by
    // the identifier in field 6. If the catalogue lacks that identifier, ResolveMissingHardware is
    // asked for a replacement, and without one the piece is left out.
    if (ReadingContext().DetectedVersion < 6) {
        list.AddKomadni(IntField(items, 5), quantity);
        return;
    }
    const std::string& guid = Field(items, 6);
    TPotDataRef entry = RefOf(PotrosniData().GetDataByGUID(guid, Komadni));
    if (!entry)
        entry = ResolveMissingHardware(Komadni, guid, NameOrUnknown(items, 7), 0);
    if (entry)
        list.AddKomadniByOznaka(entry, quantity, 0);
}

void ReadBandRecord(const TItems& items, Tpotrosni& list)
{
    const bool old = ReadingContext().DetectedVersion < 6;
    try {
        // Fields 8 to 11 switch the four slots on, and all of them use the same catalogue entry
        // fields. With only 8 and 10 true, slots 0 and 2 get a band and the other two are passed
        // over.
        for (int slot = 0; slot < 4; ++slot) {
            if (!IsTrue(items, std::size_t(8 + slot)))
                continue;
            TPotDataRef entry;
            if (old) {
                // An index the catalogue lacks leaves the band out.
                entry = RefOf(PotrosniData().GetData(Duzni, IntField(items, 4)));
            } else {
                const std::string& guid = Field(items, 13);
                entry = RefOf(PotrosniData().GetDataByGUID(guid, Duzni));
                if (!entry)
                    entry = ResolveMissingHardware(Duzni, guid, NameOrUnknown(items, 14),
                                                   items.size() > 15 ? IntField(items, 15) : 0);
            }
            if (!entry)
                continue;
            // The band is set first and then fetched back, because its side flag and material name
            // can only be filled in on the object the list holds.
            list.SetTraka(slot, entry);
            if (TDuzni* band = list.GetTraka(slot)) {
                band->Fstranice[std::size_t(slot)] = true;
                // Records that end before field 12 get the material name F101.
                band->SetMatName(items.size() > 12 ? items[12] : "F101");
            }
        }
    } catch (const std::exception&) {
        // An error ends the slots; the bands set so far stay.
    }
}

} // namespace

void ReadHardwareRecord(const TItems& items, TKastroObject* owner)
{
    if (!owner || !owner->Potrosni())
        return;
    // Kinds other than Komadni and Duzni are ignored, as is an owner without a hardware list.
    const int kind = IntField(items, 2);
    if (kind == Komadni)
        ReadPieceRecord(items, *owner->Potrosni());
    else if (kind == Duzni)
        ReadBandRecord(items, *owner->Potrosni());
}

// Dimension records are kept, as the XML generation keeps them, until their
// subsystem reads them.
void KeepLineRecord(TKastroObject& owner, const char* nodeName, const TItems& items)
{
    pugi::xml_document document;
    // Lines gather in the DATA attribute of one kept node per name. The kept text is parsed again,
    // the new line added after a newline, and the node stored back; ReadDimensionNode splits DATA
    // at those same newlines. Without a kept node that loads, a new one is started.
    const std::string* kept = FindKept(owner.KeptRecords, nodeName);
    if (!kept || !document.load_string(kept->c_str()))
        document.append_child(nodeName).append_attribute("DATA");
    pugi::xml_attribute data = document.first_child().attribute("DATA");
    std::string lines = data.value();
    if (!lines.empty())
        lines += "\n";
    // The line is joined with its two leading items, which FeedLine expects to find and drop.
    data.set_value((lines + JoinCommaText(items)).c_str());
    KeepNode(owner.KeptRecords, document.first_child());
}

void ReadJointRecord(TElement& element, const TItems& items)
{
    (new Tspoj(&element))->SetKastroLoadString(JoinCommaText(items));
}

void ReadElementExtraRecord(const TItems& items, TElement* element)
{
    if (!element)
        return;
    // Starts at 2 to pass over the leading items. Names other than EATCAL are ignored, and if
    // EATCAL appears twice the later value stands.
    for (std::size_t i = 2; i < items.size(); ++i)
        if (NameOfLine(items[i]) == "EATCAL")
            element->TipIzracunaCijene = static_cast<std::uint8_t>(StrToIntOrZero(ValueOfLine(items[i])));
}

} // namespace kastro
