#include "projectfiles/olderrecords.h"

#include "foundation/codepage.h"
#include "foundation/datetext.h"
#include "foundation/numtext.h"
#include "foundation/streams.h"
#include "foundation/stringlist.h"
#include "foundation/textnumbers.h"
#include "foundation/texthelpers.h"
#include "foundation/variables.h"
#include "joints/grupalist.h"
#include "joints/holemodel.h"
#include "model/boardprogram.h"
#include "model/catalogues.h"
#include "model/daska.h"
#include "model/efekt.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/potrosni.h"
#include "model/recalcqueue.h"
#include "projectfiles/curvekeys.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/missinghardware.h"
#include "projectfiles/projectfileerror.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/projectservicesregistration.h"
#include "projectfiles/readingcontext.h"
#include "projectfiles/xmlelementnode.h"
#include "projectfiles/xmlprojectdocument.h"
#include "projectfiles/xmlvalues.h"
#include "scene/scene.h"

#include <pugixml.hpp>
#include <set>
#include <stdexcept>

namespace kastro {

namespace {

using TItems = std::vector<std::string>;

constexpr std::size_t RecordSize = 256;
const char* const UnknownName = "??? Nepoznat naziv ???";

// The lines of one read: the comma-record line list or the 256-byte record file.
class TRecordSource {
public:
    virtual ~TRecordSource() = default;
    virtual bool Next(std::string& line) = 0;
    virtual void StepBack() = 0;
    virtual int LineNumber() const = 0;
};

class TLineSource : public TRecordSource {
public:
    bool Next(std::string& line) override
    {
        TFileReadingContext& context = ReadingContext();
        if (context.LineIndex < 0 || context.LineIndex >= int(context.LineList.size()))
            return false;
        line = context.LineList[std::size_t(context.LineIndex++)];
        return true;
    }
    void StepBack() override { --ReadingContext().LineIndex; }
    int LineNumber() const override { return ReadingContext().LineIndex; }
};

class TFixedRecordSource : public TRecordSource {
public:
    explicit TFixedRecordSource(Stream& records) : records_(records) {}
    bool Next(std::string& line) override
    {
        unsigned char record[RecordSize];
        if (records_.Read(record, RecordSize) != RecordSize)
            return false;
        line = Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(record) + 1, record[0]));
        return true;
    }
    void StepBack() override { records_.Seek(records_.Position() - std::int64_t(RecordSize)); }
    int LineNumber() const override { return int(records_.Position() / std::int64_t(RecordSize)); }

private:
    Stream& records_;
};

enum class TReaderKind { ProjectText, ProjectComma, ElementText, ElementComma };

// What one read remembers beside the reading context.
struct TRecordRead {
    TRecordSource& source;
    TReaderKind kind;
    TscenaGL* scene;
    std::set<std::string> tags;
    // Elements of the element readers that no parent owns; the last is the result.
    std::vector<std::unique_ptr<TElement>> topElements;
    bool project() const { return kind == TReaderKind::ProjectText || kind == TReaderKind::ProjectComma; }
};

std::set<std::string> TagsOf(TReaderKind kind)
{
    switch (kind) {
    case TReaderKind::ProjectText:
        return {"I", "S", "L", "P", "R", "A", "B", "K", "D", "E"};
    case TReaderKind::ProjectComma:
        return {"I", "S", "C", "L", "F", "G", "P", "R", "A", "H", "B", "K", "VAR", "EFC", "MAK", "EEX", "D", "KD",
                "KO", "E"};
    case TReaderKind::ElementText:
        return {"G", "P", "R", "A", "B", "K", "VAR", "EFC", "MAK", "EEX", "D", "E"};
    case TReaderKind::ElementComma:
        return {"G", "P", "R", "A", "H", "B", "K", "VAR", "EFC", "MAK", "EEX", "D", "KD", "KO", "E"};
    }
    return {};
}

// ---- Fields by position ----

const std::string& Field(const TItems& items, std::size_t index)
{
    if (index >= items.size())
        throw ProjectFileError("the record has " + std::to_string(items.size()) + " items, field " +
                               std::to_string(index) + " is missing");
    return items[index];
}

int IntField(const TItems& items, std::size_t index)
{
    long long value = 0;
    const std::string& text = Field(items, index);
    if (!TextToInt(text, value) || value < INT32_MIN || value > INT32_MAX)
        throw ProjectFileError("field " + std::to_string(index) + ": '" + text + "' is not a whole number");
    return int(value);
}

double RealField(const TItems& items, std::size_t index)
{
    const std::string& text = Field(items, index);
    try {
        return StrToFloatAnySeparator(text);
    } catch (const std::invalid_argument&) {
        throw ProjectFileError("field " + std::to_string(index) + ": '" + text + "' is not a number");
    }
}

bool IsTrue(const TItems& items, std::size_t index)
{
    return index < items.size() && items[index] == "true";
}

bool IsTrueCapital(const TItems& items, std::size_t index)
{
    return index < items.size() && items[index] == "True";
}

// Runs one group of guarded fields: a conversion error ends the group only.
template <class Group>
void Guarded(Group&& group)
{
    try {
        group();
    } catch (const ProjectFileError&) {
    }
}

std::string RestAsCommaText(const TItems& items)
{
    return JoinCommaText(TItems(items.begin() + 2, items.end()));
}

// ---- Elements and boards ----

struct TLevel {
    TElement* parent = nullptr;
    TElement* element = nullptr;
    Tdaska* board = nullptr;
};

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

TElement* NewElementOfRecord(const TItems& items, TElement* parent, const std::string& model)
{
    const double x = RealField(items, 5), y = RealField(items, 6), z = RealField(items, 7),
                 height = RealField(items, 8), depth = RealField(items, 9), thickness = RealField(items, 10),
                 width = RealField(items, 11);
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

TElement* ReadElementRecord(TRecordRead& read, const TItems& items, TElement* parent)
{
    constexpr std::size_t MaxElementItems = 61;
    if (items.size() > MaxElementItems)
        return nullptr;
    const int version = ReadingContext().DetectedVersion;
    const double kut = RealField(items, 4);
    const int type = IntField(items, 12);
    std::string model = Field(items, 14);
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
    std::unique_ptr<TElement> owned(parent ? nullptr : created);
    TElement& e = *created;
    e.ImportName = model;
    e.Loading = true;
    e.SetKut(1, kut);
    e.SetTipElementa(static_cast<TTipElementa>(type));
    e.SetNaziv(Field(items, 2));
    if (version >= 1) {
        double price = 0;
        Guarded([&] { price = RealField(items, 18); });
        e.SetCijenaE(float(price));
        e.Editable = IsTrue(items, 22);
        e.Locked = IsTrue(items, 23);
    }
    if (version >= 2)
        for (int i = 0; i < 6; ++i)
            e.SetFormula(i, Field(items, std::size_t(24 + i)));
    if (items.size() > 32)
        Guarded([&] {
            e.SetKut(0, RealField(items, 31));
            e.SetKut(2, RealField(items, 32));
        });
    Guarded([&] {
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
    if (!parent && read.project() && CurrentHolder) {
        if (ReadingContext().ProjectLoading)
            CurrentHolder->InsertLoadElement(owned.release());
        else
            CurrentHolder->DodajElement(owned.release());
    }
    if (!parent) {
        TRecalcSwitch on(true);
        e.RecalcFormula(nullptr);
    }
    e.Loading = false;
    if (owned)
        read.topElements.push_back(std::move(owned));
    return &e;
}

void ApplyBoardMaterial(Tdaska& board, const TItems& items)
{
    if (items.size() <= 32)
        return;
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

void ApplyBoardTail(Tdaska& board, const TItems& items, bool board42)
{
    Guarded([&] {
        if (items.size() >= 35) {
            board.SetGodFlag(1, IsTrueCapital(items, 33));
            board.SetGodFlag(0, IsTrueCapital(items, 34));
        }
    });
    if (items.size() > 35)
        board.Primjedba = items[35];
    if (items.size() > 36)
        SetProgram(board, 0, items[36]);
    if (board42 && items.size() >= 40)
        for (int i = 0; i < 3; ++i)
            board.SetFormulaText(fiKX + i, items[std::size_t(37 + i)]);
    if (items.size() >= 41)
        board.SetArtikl(IsTrueCapital(items, 40));
    if (board42 && items.size() > 42)
        SetProgram(board, 1, items[42]);
}

constexpr std::size_t MaxBoardItems = 54;

Tdaska* ReadBoardRecord(const TItems& items, TElement* element)
{
    if (!element || items.size() > MaxBoardItems)
        return nullptr;
    Tdaska* board = Tdaska::CreateDaska(element, RealField(items, 5), RealField(items, 6), RealField(items, 7),
                                        RealField(items, 8), RealField(items, 9), RealField(items, 10));
    element->AddDaska(board);
    board->SetKut(1, RealField(items, 4));
    board->SetNaziv(Field(items, 2));
    board->SetSmjer(static_cast<TSmjerDaske>(IntField(items, 11)));
    board->SetTipDaske(static_cast<std::uint8_t>(IntField(items, 16)));
    board->SetBoja(IntField(items, 20));
    board->FProzirno = IsTrue(items, 21);
    board->FtipFronte = static_cast<std::uint8_t>(IntField(items, 22));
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

Tdaska* ReadHandleRecord(const TItems& items, Tdaska* holder)
{
    if (!holder || items.size() > MaxBoardItems)
        return nullptr;
    Tdaska* handle = Tdaska::CreateRucka(holder);
    handle->SetXPos(RealField(items, 5));
    handle->SetYPos(RealField(items, 6));
    handle->SetZPos(RealField(items, 7));
    handle->SetVisina(RealField(items, 8));
    handle->SetSirina(RealField(items, 9));
    handle->SetDebljina(RealField(items, 10));
    handle->SetKut(1, RealField(items, 4));
    handle->SetNaziv(Field(items, 2));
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

std::string NameOrUnknown(const TItems& items, std::size_t index)
{
    return index < items.size() ? items[index] : UnknownName;
}

void ReadPieceRecord(const TItems& items, Tpotrosni& list)
{
    const float quantity = float(IntField(items, 4));
    if (ReadingContext().DetectedVersion < 6) {
        list.AddKomadni(IntField(items, 5), quantity);
        return;
    }
    const std::string& guid = Field(items, 6);
    TPotDataRef entry = PotrosniData().GetDataByGUID(guid, Komadni);
    if (!entry)
        entry = ResolveMissingHardware(Komadni, guid, NameOrUnknown(items, 7), 0);
    if (entry)
        list.AddKomadniByOznaka(entry, quantity, 0);
}

void ReadBandRecord(const TItems& items, Tpotrosni& list)
{
    const bool old = ReadingContext().DetectedVersion < 6;
    try {
        for (int slot = 0; slot < 4; ++slot) {
            if (!IsTrue(items, std::size_t(8 + slot)))
                continue;
            TPotDataRef entry;
            if (old) {
                // An index the catalogue lacks leaves the band out.
                entry = PotrosniData().GetData(Duzni, IntField(items, 4));
            } else {
                const std::string& guid = Field(items, 13);
                entry = PotrosniData().GetDataByGUID(guid, Duzni);
                if (!entry)
                    entry = ResolveMissingHardware(Duzni, guid, NameOrUnknown(items, 14),
                                                   items.size() > 15 ? IntField(items, 15) : 0);
            }
            if (!entry)
                continue;
            list.SetTraka(slot, entry);
            if (TDuzni* band = list.GetTraka(slot)) {
                band->Fstranice[std::size_t(slot)] = true;
                band->SetMatName(items.size() > 12 ? items[12] : "F101");
            }
        }
    } catch (const std::exception&) {
        // An error ends the slots; the bands set so far stay.
    }
}

void ReadHardwareRecord(const TItems& items, TKastroObject* owner)
{
    if (!owner || !owner->Potrosni())
        return;
    const int kind = IntField(items, 2);
    if (kind == Komadni)
        ReadPieceRecord(items, *owner->Potrosni());
    else if (kind == Duzni)
        ReadBandRecord(items, *owner->Potrosni());
}

// Dimension and joint records are kept, as the XML generation keeps them, until
// their subsystems read them.
void KeepLineRecord(TKastroObject& owner, const char* nodeName, const TItems& items)
{
    pugi::xml_document document;
    const std::string* kept = FindKept(owner.KeptRecords, nodeName);
    if (!kept || !document.load_string(kept->c_str()))
        document.append_child(nodeName).append_attribute("DATA");
    pugi::xml_attribute data = document.first_child().attribute("DATA");
    std::string lines = data.value();
    if (!lines.empty())
        lines += "\n";
    data.set_value((lines + JoinCommaText(items)).c_str());
    KeepNode(owner.KeptRecords, document.first_child());
}

void KeepJointRecord(TElement& element, const TItems& items)
{
    pugi::xml_document document;
    const std::string* kept = FindKept(element.KeptRecords, "ELINKS");
    if (!kept || !document.load_string(kept->c_str()))
        document.append_child("ELINKS").append_attribute("COUNT").set_value(0);
    pugi::xml_node links = document.first_child();
    links.append_child("LINK").append_attribute("DATA").set_value(JoinCommaText(items).c_str());
    links.attribute("COUNT").set_value(links.attribute("COUNT").as_int() + 1);
    KeepNode(element.KeptRecords, links);
}

void ReadElementExtraRecord(const TItems& items, TElement* element)
{
    if (!element)
        return;
    for (std::size_t i = 2; i < items.size(); ++i)
        if (NameOfLine(items[i]) == "EATCAL")
            element->TipIzracunaCijene = static_cast<std::uint8_t>(StrToIntOrZero(ValueOfLine(items[i])));
}

// ---- Project records ----

void ReadProjectInfoRecord(const TItems& items)
{
    auto* description = CurrentHolder ? dynamic_cast<TProjectDescription*>(CurrentHolder->ProjectOpisData()) : nullptr;
    if (!description || items.size() < 15)
        return;
    TProjectOpisData& d = description->Record();
    d.SetBrojPonude(items[2]);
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
    room.SetWidth(float(RealField(items, 2) / 1000));
    room.SetDuzina(float(RealField(items, 3) / 1000));
    room.SetHeight(float(RealField(items, 4) / 1000));
    room.SetVIsinaLow(float(RealField(items, 5) / 1000));
    const int ids[4] = {IntField(items, 6), IntField(items, 7), IntField(items, 8), IntField(items, 9)};
    void (Tsoba::*const setters[4])(std::int32_t) = {&Tsoba::SetZidDTex, &Tsoba::SetZidGTex, &Tsoba::SetPodTex,
                                                     &Tsoba::SetStropTex};
    for (int i = 0; i < 4; ++i)
        if (Materijali().GetMatTex(ids[i]))
            (room.*setters[i])(ids[i]);
    if (items.size() <= 11)
        return;
    std::string* names[4] = {&room.FzidName, &room.FZLowName, &room.FpodName, &room.FStropName};
    for (int i = 0; i < 4; ++i) {
        *names[i] = Field(items, std::size_t(11 + i));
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

// ---- The reading loop ----

void ApplyRecord(TRecordRead& read, TLevel& level, const std::string& tag, const TItems& items)
{
    if (tag == "D") {
        level.board = ReadBoardRecord(items, level.element);
    } else if (tag == "R") {
        Tdaska* handle = ReadHandleRecord(items, level.board);
        if (read.kind != TReaderKind::ProjectText)
            level.board = handle;
    } else if (tag == "P") {
        ReadEffectRecord(items, level.board);
    } else if (tag == "A") {
        ReadHardwareRecord(items, level.board);
    } else if (tag == "B") {
        ReadHardwareRecord(items, level.element);
    } else if (tag == "G") {
        ReadCurveSystemLines(level.board, items, true);
    } else if (tag == "I") {
        ReadProjectInfoRecord(items);
    } else if (tag == "S") {
        ReadRoomRecord(items, read.scene);
    } else if (tag == "L") {
        ReadLightRecord(items, read.scene);
    } else if (tag == "C") {
        ReadCameraLines(read.scene, items);
    } else if (tag == "F") {
        ReadPathLines(ProjectCameraPath(), items);
    } else if (tag == "EEX") {
        ReadElementExtraRecord(items, level.element);
    } else if (tag == "K" && level.element && items.size() >= 3) {
        for (std::size_t i = 2; i < items.size(); ++i)
            level.element->Varijable().Add(items[i]);
    } else if (tag == "VAR" && level.element) {
        level.element->Varijable().SetKastroLoadString(RestAsCommaText(items));
    } else if (tag == "H" && level.board) {
        ListaRupa(*level.board).SetLoadKastroString(RestAsCommaText(items), true);
    } else if (tag == "KD" && level.board) {
        KeepLineRecord(*level.board, "DKOTE", items);
    } else if (tag == "MAK" && level.element) {
        KeepJointRecord(*level.element, items);
    }
    // "EFC" (an element's costing variables) waits for the costing templates of elements.
}

bool ReadItems(TRecordRead& read, TItems& items)
{
    std::string line;
    if (!read.source.Next(line))
        return false;
    items.clear();
    SplitQuotedText(items, line, ',');
    if (!items.empty() && items[0] == "Ver") {
        if (!read.source.Next(line))
            return false;
        items.clear();
        SplitQuotedText(items, line, ',');
    }
    return true;
}

void ReadLevel(TRecordRead& read, int levelNumber, TElement* parent)
{
    TElementDepthGuard depth("element records");
    TLevel level{parent};
    TItems items;
    while (ReadItems(read, items)) {
        if (items.empty())
            continue;
        const int line = read.source.LineNumber();
        try {
            if (items.size() < 2)
                throw ProjectFileError("fewer than two items");
            const int n = IntField(items, 0);
            const std::string& tag = items[1];
            if (!read.tags.count(tag))
                continue;  // tags this reader does not know are ignored
            if (tag == "E") {
                if (n < levelNumber) {
                    read.source.StepBack();
                    return;
                }
                if (n > levelNumber) {
                    read.source.StepBack();
                    ReadLevel(read, levelNumber + 1, level.element);
                    continue;
                }
                level.element = ReadElementRecord(read, items, parent);
                level.board = nullptr;
            } else if (tag == "KO") {
                if (n != levelNumber) {
                    read.source.StepBack();
                    return;
                }
                if (level.element)
                    KeepLineRecord(*level.element, "EKOTE", items);
            } else {
                ApplyRecord(read, level, tag, items);
            }
        } catch (const ProjectFileError& e) {
            const std::string tag = items.size() > 1 ? items[1] : std::string();
            if (std::string_view(e.what()).starts_with("line "))
                throw;
            throw ProjectFileError("line " + std::to_string(line) + ", record \"" + tag + "\": " + e.what());
        }
    }
}

void ReadProject(TRecordSource& source, TReaderKind kind, TscenaGL* scene)
{
    ReadingContext().ProjectLoading = true;
    TRecordRead read{source, kind, scene, TagsOf(kind), {}};
    ReadLevel(read, 0, nullptr);
    RecalcEnabled = true;
}

std::unique_ptr<TElement> ReadElement(TRecordSource& source, TReaderKind kind)
{
    TRecordRead read{source, kind, nullptr, TagsOf(kind), {}};
    ReadLevel(read, 0, nullptr);
    if (read.topElements.empty())
        return nullptr;
    return std::move(read.topElements.back());
}

} // namespace

void ReadProjectCommaRecordsInto(TscenaGL* scene)
{
    TLineSource source;
    ReadProject(source, TReaderKind::ProjectComma, scene);
}

void ReadProjectTextRecordsFrom(Stream& records, TscenaGL* scene)
{
    TFixedRecordSource source(records);
    ReadProject(source, TReaderKind::ProjectText, scene);
}

std::unique_ptr<TElement> ReadElementCommaRecordsFrom()
{
    TLineSource source;
    return ReadElement(source, TReaderKind::ElementComma);
}

std::unique_ptr<TElement> ReadElementTextRecordsFrom(Stream& records)
{
    TFixedRecordSource source(records);
    return ReadElement(source, TReaderKind::ElementText);
}

} // namespace kastro
