/*
 * Works out which boards must change material after another board type in the same element has
 * changed. Prepare publishes a working list through AktivnaListaZamjena, NapraviZamjenu walks the
 * element tree and adds the affected boards to it, and UnPrepare withdraws and frees it. The
 * caller must therefore read the results between the walk and UnPrepare. No board is altered here.
 */
#include "joints/materialreplacement.h"

#include "catalogues/mattexlist.h"
#include "foundation/log.h"
#include "foundation/textcase.h"
#include "foundation/translator.h"
#include "model/childelement.h"
#include "model/daska.h"
#include "model/element.h"

namespace kastro {

// Does not own the list; it points into whichever TlistaZamjenaMaterijala called Prepare last.
TDataListZaZamjenu* AktivnaListaZamjena = nullptr;

namespace {

// "name=value" split at its first "="; a line without one is all name.
std::pair<std::string_view, std::string_view> NameAndValue(std::string_view line)
{
    // Only the first sign splits, so "A=B=C" gives the name "A" and the value "B=C". Both parts
    // are views into the line and must not outlive it.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return {line, {}};
    return {line.substr(0, eq), line.substr(eq + 1)};
}

// The tables of the element's own list, or, without one, those of its children.
void ApplyTablesOf(TElement& element, int kind, int materialIndex)
{
    // The descent stops at an element with its own list, because that list's NapraviZamjenu goes
    // on to the children itself; continuing here would visit them twice.
    if (TlistaZamjenaMaterijala* own = FindZamjeneElementa(element)) {
        own->NapraviZamjenu(kind, materialIndex, &element);
        return;
    }
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (TElement* child = element.ElmList().GetElement(i))
            ApplyTablesOf(*child, kind, materialIndex);
}

} // namespace

TZamjenaMaterijala::TZamjenaMaterijala(TlistaZamjenaMaterijala* parent)
    : Naziv(TranslateText("Zamjena") + " " + TranslateText("Korpus") + " -> " + TranslateText("Ledja")),
      Parent(parent)
{
}

std::unique_ptr<TZamjenaMaterijala> TZamjenaMaterijala::CreateSelf(const TZamjenaMaterijala& source)
{
    // Parent stays null in the copy until a list takes it through Add.
    auto copy = std::make_unique<TZamjenaMaterijala>();
    copy->MasterTip = source.MasterTip;
    copy->RepalceTip = source.RepalceTip;
    copy->Naziv = source.Naziv;
    copy->Lines = source.Lines;
    return copy;
}

void TZamjenaMaterijala::NapraviZamjenu(int materialIndex, TFileWorker* object)
{
    auto* element = dynamic_cast<TElement*>(object);
    if (!element)
        return;
    const std::string material = Materijali().GetNameFromId(materialIndex);
    for (const std::string& line : Lines) {
        const auto [name, value] = NameAndValue(line);
        // The first line whose name matches decides alone: later lines for the same material are
        // not tried, even when the replacement is missing from the catalogue.
        if (!SameTextUtf8(name, material))
            continue;
        const int newIndex = Materijali().GetIdFromName(std::string(value), false);
        if (newIndex < 0) {
            LogWarning("Replacement table \"" + Naziv + "\": material \"" + std::string(value) +
                       "\" is not in the catalogue; line skipped");
            return;
        }
        Replace(*element, newIndex);
        return;
    }
}

void TZamjenaMaterijala::Replace(TElement& element, int newIndex) const
{
    // Without a published list nothing is collected, though the walk through the children still
    // takes place.
    if (AktivnaListaZamjena) {
        const bool drawer = element.TipElementa == LA;
        for (int i = 0; i < element.ChildDaska().Count(); ++i) {
            Tdaska* board = element.ChildDaska().GetDaska(i);
            if (board && board->TipDaske() == RepalceTip)
                AktivnaListaZamjena->Add({board, newIndex, drawer});
        }
    }
    for (int i = 0; i < element.ElmList().Count(); ++i) {
        TElement* child = element.ElmList().GetElement(i);
        if (!child)
            continue;
        const TlistaZamjenaMaterijala* own = FindZamjeneElementa(*child);
        // A child with its own table for the same master type is passed over together with
        // everything below it, so that its own table can decide. For instance, a parent table with
        // MasterTip 0 skips a child that has a MasterTip 0 table, but enters one whose only table
        // has MasterTip 3.
        if (!own || !own->HaveTableTip(MasterTip))
            Replace(*child, newIndex);
    }
}

TlistaZamjenaMaterijala::~TlistaZamjenaMaterijala()
{
    // Withdraws the global pointer as well, which would otherwise dangle once the working list is
    // freed.
    UnPrepare();
}

TZamjenaMaterijala* TlistaZamjenaMaterijala::GetTablica(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return fTables[std::size_t(index)].get();
}

TZamjenaMaterijala& TlistaZamjenaMaterijala::Add(std::unique_ptr<TZamjenaMaterijala> table)
{
    table->Parent = this;
    fTables.push_back(std::move(table));
    return *fTables.back();
}

void TlistaZamjenaMaterijala::Kopiraj(const TlistaZamjenaMaterijala* source)
{
    // Copying a list onto itself has to stop here, since clearing the tables would destroy the
    // source.
    if (!source || source == this)
        return;
    fTables.clear();
    // The last applied table was just freed, so the pointer to it must go too.
    FTablica = nullptr;
    for (const auto& table : source->fTables)
        Add(TZamjenaMaterijala::CreateSelf(*table));
}

bool TlistaZamjenaMaterijala::HaveTableTip(int kind) const
{
    for (const auto& table : fTables)
        if (table->MasterTip == kind)
            return true;
    return false;
}

void TlistaZamjenaMaterijala::Prepare()
{
    UnPrepare();
    fDataList = std::make_unique<TDataListZaZamjenu>();
    AktivnaListaZamjena = fDataList.get();
}

void TlistaZamjenaMaterijala::UnPrepare()
{
    // Another list may have been published since, and its pointer must stay in place.
    if (fDataList && AktivnaListaZamjena == fDataList.get())
        AktivnaListaZamjena = nullptr;
    fDataList.reset();
}

void TlistaZamjenaMaterijala::NapraviZamjenu(int kind, int materialIndex, TElement* element)
{
    FTablica = nullptr;
    if (!element)
        return;
    for (const auto& table : fTables) {
        if (table->MasterTip != kind)
            continue;
        table->NapraviZamjenu(materialIndex, element);
        // Records the last table of this kind even if none of its lines matched the material.
        FTablica = table.get();
    }
    // The tables above have already covered children without a table of this kind; this pass lets
    // the children's own lists act.
    for (int i = 0; i < element->ElmList().Count(); ++i)
        if (TElement* child = element->ElmList().GetElement(i))
            ApplyTablesOf(*child, kind, materialIndex);
}

} // namespace kastro
