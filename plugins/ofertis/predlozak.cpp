/*
 * Keeps offer templates in memory and in a text file of key=value blocks. The list cuts the file
 * at its "PREDL" lines and hands each block to a template, which sets its fields key by key;
 * saving goes the other way, so the keys written and the keys read must stay in step. Each
 * template also carries a small cost document, and the group types in it decide which lines an
 * offer's groups receive. Currencies are plain pointers that the templates do not delete.
 */
#include "plugins/ofertis/predlozak.h"

#include "plugins/ofertis/ofrfile.h"

#include "foundation/numtext.h"
#include "foundation/safefilewrite.h"
#include "foundation/stringlist.h"
#include "foundation/textfile.h"
#include "foundation/translator.h"

#include <filesystem>
#include <stdexcept>

namespace kastro::ofertis {

namespace {

// Every value sits on one line of the file: a line break inside would split the block.
std::string OneLine(std::string_view text)
{
    std::string line;
    for (char c : text)
        if (c != '\r' && c != '\n')
            line += c;
    return line;
}

std::int32_t ReadWhole(const std::string& key, const std::string& value)
{
    // The value is parsed in 64 bits so that one just out of range, such as 2147483648, fails the
    // test below instead of wrapping to a negative number.
    long long whole = 0;
    if (!TextToInt(value, whole) || whole < INT32_MIN || whole > INT32_MAX)
        throw std::runtime_error("predlosci.ofd: " + key + "=" + value + " is no whole number");
    return std::int32_t(whole);
}

const char* Flag(bool on) { return on ? "1" : "0"; }

// The block's keys of the two layout blocks, in file order: top, left, width, height.
constexpr std::array<const char*, 4> kSlikaKeys{"PRESTO", "PRESLE", "PRESWI", "PRESHE"};
constexpr std::array<const char*, 4> kTextKeys{"PRETTO", "PRETLE", "PRETWI", "PRETHE"};

// The order must match the two key arrays: index 1 is the left edge here and "PRESLE" or "PRETLE"
// there. Changing one alone would swap coordinates in saved files.
std::array<std::int32_t*, 4> Fields(TPicpos& pos) { return {&pos.top, &pos.left, &pos.width, &pos.height}; }
std::array<std::int32_t, 4> Fields(const TPicpos& pos) { return {pos.top, pos.left, pos.width, pos.height}; }

// Copies of the lines of the first template group of the target's group type.
void AppendLines(const Tgrupa& source, Tgrupa& target)
{
    for (int i = 0; i < source.Count(); ++i) {
        auto copy = std::make_unique<TTrosak>(&target);
        copy->Kopiraj(source.GetTrosak(i));
        target.Add(std::move(copy));
    }
}

const Tgrupa* FirstOfType(const TKalkDataClass& data, std::int32_t type)
{
    for (int i = 0; i < data.Count(); ++i)
        if (data.getGrupa(i)->TipGrupe() == type)
            return data.getGrupa(i);
    return nullptr;
}

// A target whose type has no template group stays as it was. Correction lines are copied only when
// both the matching template group and the target have a correction group.
void FillMatching(const TKalkDataClass& source, Tgrupa& target)
{
    const Tgrupa* match = FirstOfType(source, target.TipGrupe());
    if (!match)
        return;
    AppendLines(*match, target);
    if (match->Grupa() && target.Grupa())
        AppendLines(*match->Grupa(), *target.Grupa());
}

} // namespace

// --- one template ---

t_predlozak::t_predlozak(TListaValuta* listaValuta) : fListaValuta(listaValuta) { CreateGrp(); }

std::unique_ptr<t_predlozak> t_predlozak::CreateFromList(TListaValuta* listaValuta,
                                                         const std::vector<std::string>& lines)
{
    auto item = std::make_unique<t_predlozak>(listaValuta);
    item->FillData(lines);
    return item;
}

void t_predlozak::CreateGrp()
{
    static const std::array<const char*, 6> names{"Elementi", "Iveral", "Rubne trake", "Okovi", "Ostali troškovi",
                                                  "UKUPNO"};
    DodatniPodaci.Ocisti();
    for (int i = 0; i < int(names.size()); ++i) {
        Tgrupa& group = DodatniPodaci.AddGrupa();
        group.SetOpisGrupe(TranslateText(names[i]));
        // The loop index is the group type, 0 for "Elementi" up to 5 for "UKUPNO". FirstOfType
        // compares these numbers, so reordering the names would send template lines to other
        // document groups.
        group.SetTipGrupe(i);
    }
}

void t_predlozak::FillData(const std::vector<std::string>& lines)
{
    DodatniPodaci.Ocisti();
    // Fields without a line in the block keep the value they had, a repeated key leaves the last
    // value standing, and an unknown key matches nothing and is dropped.
    for (const std::string& line : lines) {
        const std::string key = NameOfLine(line), value = ValueOfLine(line);
        if (key == "PREVN")
            v_naziv = ShortText(value);
        else if (key == "PRESL")
            v_slika = value;
        else if (key == "PREPRI")
            v_prikaz = ReadWhole(key, value) != 0;
        else if (key == "PRENAS")
            v_naslovna_ispis = ReadWhole(key, value) != 0;
        else if (key == "PREPPR")
            v_prikaz_poreza = ReadWhole(key, value) != 0;
        else if (key == "PREVAL") {
            // Without a currency list there is nothing to point at: the currency stays.
            if (fListaValuta && !value.empty()) {
                StringList fields;
                fields.SetCaseSensitive(true);
                fields.SetCommaText(value);
                v_standardna_valuta = fListaValuta->Usporedi(Tvaluta::CreateFromList(fListaValuta, fields));
            }
        } else if (key == "PREPOD") {
            // A later "PREPOD" replaces an earlier one rather than adding to it.
            StringList list;
            list.SetCommaText(value);
            TKalkDataClass read;
            read.FillFromList(list);
            DodatniPodaci.Kopiraj(read);
        } else {
            for (int i = 0; i < 4; ++i) {
                if (key == kSlikaKeys[i])
                    *Fields(v_poz_sl)[i] = ReadWhole(key, value);
                if (key == kTextKeys[i])
                    *Fields(V_poz_text)[i] = ReadWhole(key, value);
            }
            // Keys count from 1 and slots from 0, so "PRERI3" fills v_richedit[2]. "PRERI8" fits
            // none of the seven slots and is ignored.
            auto numbered = [&](const char* prefix, auto& slots) {
                for (std::size_t i = 0; i < slots.size(); ++i)
                    if (key == prefix + std::to_string(i + 1))
                        slots[i] = value;
            };
            numbered("PRERI", v_richedit);
            numbered("PREKO", v_kolona_naziv);
            numbered("PREGN", v_grupa_naziv);
        }
    }
}

std::string t_predlozak::getsaveString() const
{
    StringList list;
    list.Add("PREVN=" + OneLine(v_naziv));
    list.Add("PRESL=" + OneLine(v_slika));
    list.Add(std::string("PREPRI=") + Flag(v_prikaz));
    for (int i = 0; i < 4; ++i)
        list.Add(std::string(kSlikaKeys[i]) + "=" + std::to_string(Fields(v_poz_sl)[i]));
    for (int i = 0; i < 4; ++i)
        list.Add(std::string(kTextKeys[i]) + "=" + std::to_string(Fields(V_poz_text)[i]));
    for (std::size_t i = 0; i < v_richedit.size(); ++i)
        list.Add("PRERI" + std::to_string(i + 1) + "=" + OneLine(v_richedit[i]));
    list.Add(std::string("PRENAS=") + Flag(v_naslovna_ispis));
    for (std::size_t i = 0; i < v_kolona_naziv.size(); ++i)
        list.Add("PREKO" + std::to_string(i + 1) + "=" + OneLine(v_kolona_naziv[i]));
    for (std::size_t i = 0; i < v_grupa_naziv.size(); ++i)
        list.Add("PREGN" + std::to_string(i + 1) + "=" + OneLine(v_grupa_naziv[i]));
    list.Add(std::string("PREPPR=") + Flag(v_prikaz_poreza));
    // Without a currency the key is written with an empty value, which FillData skips.
    list.Add("PREVAL=" + (v_standardna_valuta ? v_standardna_valuta->GetSaveString() : std::string()));
    // The whole nested cost document is packed into one line as comma text, which FillData unpacks
    // again with SetCommaText.
    list.Add("PREPOD=" + OfrSaveList(DodatniPodaci).CommaText());
    std::string text = list.Text();
    // Cuts the CR LF after the last line, since SaveText adds its own after each block. The lines
    // added above guarantee there is something to cut.
    text.resize(text.size() - 2);
    return text;
}

void t_predlozak::NapuniGrupe(TKalkDataClass* document) const
{
    if (!document)
        return;
    for (int i = 0; i < document->Count(); ++i)
        FillMatching(DodatniPodaci, *document->getGrupa(i));
    // The other costs are matched by their own type like any group, and their correction group is
    // then matched once more by its own type.
    if (Tgrupa* extra = document->ExGrupa()) {
        FillMatching(DodatniPodaci, *extra);
        if (extra->Grupa())
            FillMatching(DodatniPodaci, *extra->Grupa());
    }
}

// --- the template list ---

void TPredlozak::SetItemIndex(int index)
{
    if (index >= 0 && index < Count())
        fItemIndex = index;
}

t_predlozak* TPredlozak::getPredlosci(int index)
{
    // This also serves an empty list: the current index is 0 there and equals the count, so
    // Predlozak() creates a template instead of failing. A negative index becomes a huge unsigned
    // value that at() rejects.
    if (index == Count()) {
        AddStandard("standard");
        return fItems.back().get();
    }
    return fItems.at(index).get();
}

t_predlozak* TPredlozak::NoviPredlozak()
{
    auto item = std::make_unique<t_predlozak>(fListaValuta);
    if (fListaValuta)
        item->v_standardna_valuta = fListaValuta->GetValuta(0);
    // The class default is hidden; templates read from a file get this flag from "PREPRI" instead.
    item->v_prikaz = true;
    fItems.push_back(std::move(item));
    fItemIndex = Count() - 1;
    return fItems.back().get();
}

t_predlozak* TPredlozak::Kopiraj(const std::string& naziv)
{
    // The source must be picked before NoviPredlozak, which moves the current index to the new
    // template. The pointer stays valid while the vector grows, because the vector holds owning
    // pointers and the templates themselves do not move.
    const t_predlozak* source = fItemIndex < Count() ? fItems[fItemIndex].get() : nullptr;
    t_predlozak* copy = NoviPredlozak();
    copy->v_naziv = ShortText(naziv);
    if (!source)
        return copy;
    // A new template field has to be added to this list as well as to FillData and getsaveString,
    // or copies and saved files will lack it.
    copy->v_slika = source->v_slika;
    copy->v_prikaz = source->v_prikaz;
    copy->v_poz_sl = source->v_poz_sl;
    copy->V_poz_text = source->V_poz_text;
    copy->v_naslovna_ispis = source->v_naslovna_ispis;
    copy->v_richedit = source->v_richedit;
    copy->v_kolona_naziv = source->v_kolona_naziv;
    copy->v_grupa_naziv = source->v_grupa_naziv;
    copy->v_prikaz_poreza = source->v_prikaz_poreza;
    copy->v_standardna_valuta = source->v_standardna_valuta;
    return copy;
}

void TPredlozak::DeletePredlozak(int index)
{
    if (index < 0 || index >= Count())
        return;
    fItems.erase(fItems.begin() + index);
    // Pulls the index back when it fell off the end: with three templates and the last one
    // current, deleting that one changes index 2 to 1. When the only template goes, the index
    // stays 0 and the next Predlozak() call makes a new one.
    if (fItemIndex >= Count() && fItemIndex > 0)
        --fItemIndex;
}

void TPredlozak::Ocisti()
{
    fItems.clear();
    fItemIndex = 0;
}

void TPredlozak::AddStandard(const char* naziv)
{
    NoviPredlozak()->v_naziv = naziv;
    v_standardni_predlozak = 0;
}

void TPredlozak::LoadFromFile(const std::string& fileName)
{
    // Templates gather in local variables and the members change only after the last block has
    // been parsed, so an exception from ReadWhole leaves the list alone. A file without "PRESTP"
    // keeps the standard index already set.
    std::vector<std::unique_ptr<t_predlozak>> items;
    std::int32_t standard = v_standardni_predlozak;
    std::string text;
    std::error_code ec;
    if (std::filesystem::is_regular_file(fileName, ec) && ReadTextFile(fileName, text)) {
        std::vector<std::string> block;
        bool open = false;
        for (const std::string& line : SplitLines(text)) {
            const std::string key = NameOfLine(line);
            if (key == "PRESTP")
                standard = ReadWhole(key, ValueOfLine(line));
            else if (key == "PREPD")
                continue;
            else if (line == "PREDL") {
                // Each "PREDL" closes the block before it. For the lines PREDL, a, b, PREDL, c the
                // second marker builds a template from a and b, and the code after the loop builds
                // one from c. Lines before the first marker are ignored.
                if (open)
                    items.push_back(t_predlozak::CreateFromList(fListaValuta, block));
                block.clear();
                open = true;
            } else if (open)
                block.push_back(line);
        }
        // The last block has no marker after it, so it is built here; if it is empty, no template
        // is made.
        if (open && !block.empty())
            items.push_back(t_predlozak::CreateFromList(fListaValuta, block));
    }
    fItems = std::move(items);
    // The index starts at 0 because SetItemIndex ignores values outside the list: a standard index
    // of 7 in a file of three templates leaves the first one current.
    fItemIndex = 0;
    v_standardni_predlozak = standard;
    if (fItems.empty())
        AddStandard("standard");
    else
        SetItemIndex(v_standardni_predlozak);
}

std::string TPredlozak::SaveText() const
{
    // The number counts from 0, so "PRESTP=1" makes the second block current after loading.
    std::string text = "PRESTP=" + std::to_string(v_standardni_predlozak) + "\r\n";
    for (const auto& item : fItems)
        text += "PREDL\r\n" + item->getsaveString() + "\r\n";
    return text;
}

bool TPredlozak::SavetoFile(const std::string& fileName, std::string* error) const
{
    return WriteFileReplacing(fileName, EncodeText(SaveText(), TextEncoding::Ansi), error);
}

void TPredlozak::LoadNamesFromFile(const std::string& fileName)
{
    // The templates made here carry a name and otherwise their defaults. The list is meant for
    // choosing a name; saving it would write those defaults in place of the stored settings.
    Ocisti();
    std::string text;
    std::error_code ec;
    if (std::filesystem::is_regular_file(fileName, ec) && ReadTextFile(fileName, text))
        for (const std::string& line : SplitLines(text))
            if (NameOfLine(line) == "PREVN" && !ValueOfLine(line).empty()) {
                fItems.push_back(std::make_unique<t_predlozak>(fListaValuta));
                fItems.back()->v_naziv = ShortText(ValueOfLine(line));
            }
    if (fItems.empty())
        AddStandard("Standard");
}

} // namespace kastro::ofertis
