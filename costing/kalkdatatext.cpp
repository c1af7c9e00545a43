// The text forms of cost lines, groups, cost data and currencies: KEY=value lines,
// records as comma text of quoted KEY=value fields.

#include "costing/kalkdata.h"

#include "foundation/log.h"
#include "foundation/numtext.h"
#include "foundation/textfile.h"
#include "foundation/textnumbers.h"
#include "foundation/texthelpers.h"

#include <algorithm>
#include <filesystem>

namespace kastro {

namespace {

// A field as one quoted item; inner double quotes doubled so that the record reads back.
std::string QuotedField(std::string_view key, std::string_view value)
{
    std::string text = "\"";
    text += key;
    text += '=';
    for (char c : value) {
        // The value 5" pipe under TROP becomes "TROP=5"" pipe".
        if (c == '"')
            text += '"';
        text += c;
    }
    return text + '"';
}

std::string Record(std::initializer_list<std::pair<const char*, std::string>> fields)
{
    std::string text;
    for (const auto& [key, value] : fields) {
        // A quoted field is never empty, so empty text can only mean the first field, and no comma
        // leads the record.
        if (!text.empty())
            text += ',';
        text += QuotedField(key, value);
    }
    return text;
}

// A number as the texts hold it: a 32-bit value widened, 15 significant digits.
std::string NumberText(double value)
{
    // A float 0.1 is written as 0.100000001490116; read back and narrowed to float, it is the same
    // value again, which the exact comparison in FindValuta needs.
    return FloatToText(value, 15);
}

// Reads a number field; one that does not convert is reported and left as it was,
// so the rest of the text still reads.
bool ReadNumber(std::string_view key, const std::string& value, double& out)
{
    try {
        // When the conversion throws, out is not assigned and the caller's branch is not taken, so
        // the field keeps its default.
        out = StrToFloatAnySeparator(value);
        return true;
    } catch (const std::exception&) {
        LogWarning("Cost data: " + std::string(key) + "=" + value + " is no number; the field is skipped");
        return false;
    }
}

bool ReadInteger(std::string_view key, const std::string& value, long long& out)
{
    if (TextToInt(value, out))
        return true;
    LogWarning("Cost data: " + std::string(key) + "=" + value + " is no whole number; the field is skipped");
    return false;
}

StringList RecordFields(const std::string& text)
{
    // Turns the text built by Record back into its KEY=value items.
    StringList fields;
    fields.SetCaseSensitive(true);
    fields.SetCommaText(text);
    return fields;
}

void SaveAnsi(const StringList& list, const std::string& fileName)
{
    list.SaveToFile(fileName, TextEncoding::Ansi);
}

} // namespace

// --- records ---

std::unique_ptr<TTrosak> TTrosak::CreateFromList(Tgrupa* grupa, const StringList& fields)
{
    auto line = std::make_unique<TTrosak>(grupa);
    // Fields are taken by key, so their order does not matter; unknown keys are ignored and
    // missing ones leave the defaults, quantity and price 0, TobJedincni and TrKastro. The numbers
    // go straight into the members, since SetKolicina and SetJedCijena would repaint the group for
    // a line it does not hold yet.
    for (int i = 0; i < fields.Count(); ++i) {
        const std::string key = fields.Name(i), value = fields.ValueFromIndex(i);
        double number = 0;
        long long whole = 0;
        if (key == "TROP")
            line->SetOpis(value);
        else if (key == "TRJM")
            line->SetJedMj(value);
        else if (key == "TRKO" && ReadNumber(key, value, number))
            line->FKolicina = float(number);
        else if (key == "TRJC" && ReadNumber(key, value, number))
            line->FJedCijena = float(number);
        else if (key == "TRNO" && ReadInteger(key, value, whole))
            line->Fnacobr = TNacinObr(std::uint8_t(whole));
        else if (key == "TRTT" && ReadInteger(key, value, whole))
            line->FTipTroska = TtipTroska(std::uint8_t(whole));
    }
    return line;
}

std::string TTrosak::GetSaveString() const
{
    // The two kinds are stored as their enumerator numbers, TobPosto as TRNO=2, so reordering
    // those enums would change the meaning of saved texts.
    return Record({{"TROP", FOpis},
                   {"TRJM", FJedMj},
                   {"TRKO", NumberText(FKolicina)},
                   {"TRJC", NumberText(FJedCijena)},
                   {"TRNO", std::to_string(int(Fnacobr))},
                   {"TRTT", std::to_string(int(FTipTroska))}});
}

std::unique_ptr<Tvaluta> Tvaluta::CreateFromList(TListaValuta* parent, const StringList& fields)
{
    auto valuta = std::make_unique<Tvaluta>(parent);
    // A record without a readable TVVRJ leaves the value 0, and lines counted in that currency
    // then come to 0.
    for (int i = 0; i < fields.Count(); ++i) {
        const std::string key = fields.Name(i), value = fields.ValueFromIndex(i);
        double number = 0;
        if (key == "TVNAZ")
            valuta->SetNaziv(value);
        else if (key == "TVOZN")
            valuta->SetOznaka(value);
        else if (key == "TVVRJ" && ReadNumber(key, value, number))
            valuta->vrijednost = float(number);
    }
    return valuta;
}

std::string Tvaluta::GetSaveString() const
{
    return Record({{"TVNAZ", fnaziv}, {"TVOZN", foznaka}, {"TVVRJ", NumberText(vrijednost)}});
}

void Tvaluta::Kopiraj(const Tvaluta* source)
{
    if (!source)
        return;
    // Parent is not copied: the currency stays with the list it belongs to.
    fnaziv = source->fnaziv;
    foznaka = source->foznaka;
    vrijednost = source->vrijednost;
}

// --- currency list ---

Tvaluta* TListaValuta::GetValuta(int index) const
{
    return index >= 0 && index < Count() ? fItems[index].get() : nullptr;
}

Tvaluta* TListaValuta::FindValuta(const Tvaluta& valuta) const
{
    // The value is compared exactly, without a tolerance, so a currency whose rate was edited no
    // longer matches its old record.
    for (const auto& item : fItems)
        if (item->naziv() == valuta.naziv() && item->oznaka() == valuta.oznaka() &&
            item->vrijednost == valuta.vrijednost)
            return item.get();
    return nullptr;
}

Tvaluta* TListaValuta::Add(std::unique_ptr<Tvaluta> valuta)
{
    // The list takes ownership and makes itself the parent. The returned pointer outlives growth
    // of the vector, which moves only the unique_ptr, and ends with Remove or Ocisti.
    valuta->Parent = this;
    fItems.push_back(std::move(valuta));
    return fItems.back().get();
}

bool TListaValuta::Remove(const Tvaluta* valuta)
{
    const auto found = std::find_if(fItems.begin(), fItems.end(), [valuta](const auto& item) { return item.get() == valuta; });
    if (found == fItems.end())
        return false;
    fItems.erase(found);
    return true;
}

Tvaluta* TListaValuta::Usporedi(std::unique_ptr<Tvaluta> valuta)
{
    // On a match the argument is destroyed on return, so callers must go on with the returned
    // pointer and drop any they kept to the one passed in.
    if (Tvaluta* match = FindValuta(*valuta))
        return match;
    return Add(std::move(valuta));
}

std::function<int(Tvaluta&)>& ValutaEditor()
{
    static std::function<int(Tvaluta&)> editor;
    return editor;
}

TListaValuta*& ProgramListaValuta()
{
    // A plain pointer that owns nothing: whoever sets it must keep the list alive as long as cost
    // data refers to currencies found in it.
    static TListaValuta* list = nullptr;
    return list;
}

void TListaValuta::NewValuta()
{
    auto valuta = std::make_unique<Tvaluta>(this);
    // Any result but 1, and a missing editor, lets the new currency go at the end of the function.
    if (ValutaEditor() && ValutaEditor()(*valuta) == 1)
        Add(std::move(valuta));
}

void TListaValuta::Edit(Tvaluta& valuta)
{
    // The editor works on the live currency and its result is ignored, so whatever it changed
    // stays.
    if (ValutaEditor())
        ValutaEditor()(valuta);
}

bool TListaValuta::SaveToFile(const std::string& fileName) const
{
    StringList list;
    for (const auto& item : fItems)
        list.Add(item->GetSaveString());
    return list.SaveToFile(fileName, TextEncoding::Ansi);
}

void TListaValuta::LoadFromFile(const std::string& fileName)
{
    std::error_code ec;
    // With the error code a failing check does not throw but counts as a missing file.
    if (!std::filesystem::exists(fileName, ec)) {
        auto kune = std::make_unique<Tvaluta>(this);
        kune->SetNaziv("Kune");
        kune->SetOznaka("Kn");
        kune->vrijednost = 1;
        Add(std::move(kune));
        SaveToFile(fileName);
        return;
    }
    StringList lines;
    lines.LoadFromFile(fileName);
    // Currencies are added to those already held; for a fresh list call Ocisti first.
    for (int i = 0; i < lines.Count(); ++i)
        Add(Tvaluta::CreateFromList(this, RecordFields(lines[i])));
}

// --- group blocks ---

void Tgrupa::MakeSaveList(int opening, StringList& list) const
{
    static const char* const openings[] = {"EXTGR=", "GRMA=", "GRCH="};
    // An opening outside 0 to 2 is clamped, so 5 writes "GRCH=". The count is informative: the
    // readers below go by the lines that follow, not by this number.
    list.Add(openings[std::clamp(opening, 0, 2)] + std::to_string(Count()));
    list.Add("GRTII=" + std::to_string(int(FTipIzr)));
    list.Add("GRTIG=" + std::to_string(FTipGrupe));
    list.Add("GROP=" + FOpisGrupe);
    // These lines must come before the "GRCH=" block, because a reader gives each "GRTRO=" to the
    // block opened last.
    for (const auto& line : fLines)
        list.Add("GRTRO=" + line->GetSaveString());
    if (Fvaluta)
        list.Add("GRVAL=" + Fvaluta->GetSaveString());
    // Empty corrections are not written. A sub-group writes no block of its own below it, so the
    // text has one level of nesting at most.
    if (FGrupa && FGrupa->Count() > 0 && !fGroupParent)
        FGrupa->MakeSaveList(2, list);
}

void Tgrupa::SaveToFile(const std::string& fileName)
{
    // An empty name means the file last loaded or saved; when there is none either, nothing is
    // written.
    const std::string name = fileName.empty() ? Ffilename : fileName;
    if (name.empty())
        return;
    StringList list;
    MakeSaveList(1, list);
    SaveAnsi(list, name);
    Ffilename = name;
}

void Tgrupa::LoadFromFile(const std::string& fileName)
{
    std::error_code ec;
    // A missing file leaves the lines as they are, yet its name is remembered below, so a later
    // save without a name goes there.
    if (std::filesystem::exists(fileName, ec)) {
        fLines.clear();
        StringList list;
        list.LoadFromFile(fileName);
        // The corrections' lines join the group's own; their block's description and
        // kinds would overwrite the group's, so they are left.
        bool inCorrections = false;
        // In a file with two lines, then "GRCH=1" and one more, the group ends with three lines of
        // its own, while a "GROP=" after "GRCH=" is passed over.
        for (int i = 0; i < list.Count(); ++i) {
            const std::string key = list.Name(i), value = list.ValueFromIndex(i);
            long long whole = 0;
            if (key == "GRTRO")
                Add(TTrosak::CreateFromList(this, RecordFields(value)));
            else if (key == "GRCH")
                inCorrections = true;
            else if (inCorrections)
                continue;
            else if (key == "GRTII" && ReadInteger(key, value, whole))
                FTipIzr = TTipIzr(std::uint8_t(whole));
            else if (key == "GRTIG" && ReadInteger(key, value, whole))
                FTipGrupe = std::int32_t(whole);
            else if (key == "GROP")
                SetOpisGrupe(value);
        }
    }
    Ffilename = fileName;
}

namespace {

// A currency read from a record: the program-wide list's equal one when it holds it.
Tvaluta* LookUpValuta(const std::string& record, std::unique_ptr<Tvaluta>& unlisted)
{
    // On a match the result belongs to the list and unlisted is untouched; otherwise unlisted owns
    // the result, which is good only as long as the caller keeps it.
    TListaValuta* list = ProgramListaValuta();
    auto read = Tvaluta::CreateFromList(list, RecordFields(record));
    if (list)
        if (Tvaluta* match = list->FindValuta(*read))
            return match;
    unlisted = std::move(read);
    return unlisted.get();
}

} // namespace

void Tgrupa::FillFromList(StringList& list)
{
    // Lines before any "GRMA=" go to the corrections when the group has a sub-group, so a bare run
    // of "GRTRO=" lines adds corrections. "GRMA=" turns to the group itself and "GRCH=" back
    // again.
    Tgrupa* target = FGrupa ? FGrupa.get() : this;
    std::unique_ptr<Tvaluta> unlisted;
    while (!list.Empty()) {
        const std::string key = list.Name(0), value = list.ValueFromIndex(0);
        // Each line is removed before it is handled, so the caller's list is empty at the end;
        // keys without a branch here, such as GRTII, are dropped.
        list.Delete(0);
        if (key == "GRCH")
            target = FGrupa ? FGrupa.get() : this;
        else if (key == "GRMA")
            target = this;
        else if (key == "GRTRO")
            target->Add(TTrosak::CreateFromList(target, RecordFields(value)));
        else if (key == "GROP")
            target->SetOpisGrupe(value);
        else if (key == "GRVAL") {
            // Nothing owns a currency no list holds; the group keeps none rather than leak it.
            Tvaluta* valuta = LookUpValuta(value, unlisted);
            // The unlisted currency is destroyed on return, so a pointer is kept only when the
            // program's list owns it.
            if (!unlisted) {
                Fvaluta = valuta;
                // The sub-group needs the pointer too, because a line takes its factor from the
                // group it sits in, not from that group's parent.
                if (FGrupa)
                    FGrupa->Fvaluta = valuta;
            }
        }
    }
}

// --- cost data ---

void TKalkDataClass::MakeSaveList(StringList& list) const
{
    // The order matters to FillFromList: a group's corrections follow it directly, and the extra
    // group opens its own block after the last cost group. The count is not read back.
    list.Add("KLKDCL=" + std::to_string(Count()));
    for (int i = 0; i < TProjectOpisRec::kFieldCount; ++i)
        list.Add(std::string(TProjectOpisRec::Keys[i]) + "=" + OpisProjekta.Field(i));
    for (const auto& group : fGroups)
        group->MakeSaveList(1, list);
    if (Fvaluta)
        list.Add("KLKVAL=" + Fvaluta->GetSaveString());
    FEXGR->MakeSaveList(0, list);
    for (int i = 0; i < 3; ++i)
        list.Add("PIC" + std::to_string(i) + "=" + PicArray[i]);
    // Written as hex digits, the title cannot break the line form with line breaks of its own.
    list.Add("HEXNASLOV=" + TextToHex(Naslov));
}

bool TKalkDataClass::SaveToFile(const std::string& fileName) const
{
    StringList list;
    MakeSaveList(list);
    return list.SaveToFile(fileName, TextEncoding::Ansi);
}

void TKalkDataClass::FillFromList(StringList& list)
{
    // The main group opened last is current, and target is the block that lines go to, either that
    // group or its corrections; both are null until a block opens.
    Tgrupa* current = nullptr;
    Tgrupa* target = nullptr;
    while (!list.Empty()) {
        const std::string key = list.Name(0), value = list.ValueFromIndex(0);
        list.Delete(0);
        long long whole = 0;
        bool header = false;
        // Header keys are tried first and count wherever they stand, even inside a group block.
        // OPNA, for example, is index 3 and fills NazivA.
        for (int i = 0; i < TProjectOpisRec::kFieldCount && !header; ++i)
            if (key == TProjectOpisRec::Keys[i]) {
                OpisProjekta.Field(i) = ShortText(value);
                header = true;
            }
        if (header)
            continue;
        // The exact key test keeps the subscript within the three pictures: "PIC2" gives '2' - '0'
        // = 2.
        if (key == "PIC0" || key == "PIC1" || key == "PIC2")
            PicArray[key[3] - '0'] = value;
        else if (key == "NASLOV")
            Naslov = value;
        else if (key == "HEXNASLOV")
            Naslov = HexToText(value);
        else if (key == "GRMA")
            current = target = &AddGrupa();
        else if (key == "GRCH") {
            // Corrections belong to the main group opened last, the extra group included; without
            // one the line has no effect.
            if (current)
                target = current->Grupa() ? current->Grupa() : current;
        } else if (key == "EXTGR")
            current = target = FEXGR.get();
        else if (key == "KLKVAL") {
            // The earlier unlisted currency is freed and Fvaluta set anew at once, so it does not
            // keep the old address. The object owns the new one in fReadValuta when the program's
            // list has no equal.
            fReadValuta.reset();
            Fvaluta = LookUpValuta(value, fReadValuta);
        } else if (!target)
            continue;
        else if (key == "GRTII" && ReadInteger(key, value, whole))
            target->SetTipIzr(TTipIzr(std::uint8_t(whole)));
        else if (key == "GRTIG" && ReadInteger(key, value, whole))
            target->SetTipGrupe(std::int32_t(whole));
        else if (key == "GROP")
            target->SetOpisGrupe(value);
        else if (key == "GRTRO")
            target->Add(TTrosak::CreateFromList(target, RecordFields(value)));
    }
}

void TKalkDataClass::LoadFromFile(const std::string& fileName)
{
    std::error_code ec;
    // A missing file leaves the object unchanged and is not reported. Otherwise its groups are
    // added to those held, and lines of the extra group join the ones already there.
    if (!std::filesystem::exists(fileName, ec))
        return;
    StringList list;
    list.LoadFromFile(fileName);
    FillFromList(list);
}

} // namespace kastro
