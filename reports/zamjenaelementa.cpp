/*
 * Replaces elements of the current holder in place, either by the matching elements of another
 * model or by one picked in a browser. Each variant fills Originalni with the elements to change,
 * lets PronadjiPogodne fill Zamjenski with a replacement at the same index, and then calls
 * Zamjeni, which copies each replacement into its original. The element objects themselves stay,
 * so pointers to them remain valid, and TKeptPlace gives them back their position and size. The
 * factory functions run all these steps before they return the object.
 */
#include "reports/zamjenaelementa.h"

#include "foundation/settings.h"
#include "foundation/textcase.h"
#include "foundation/texthelpers.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"
#include "foundation/varmultinames.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/walllist.h"
#include "projectfiles/modelcatalogue.h"
#include "model/elementreader.h"
#include "foundation/programfolders.h"

#include <algorithm>
#include <filesystem>

namespace kastro {

namespace {

namespace fs = std::filesystem;

// The file of that name (any letter case) in the folder, else in its subfolders.
std::string FindFileBelow(const std::string& folder, const std::string& name)
{
    // Directory errors end up in this variable, so a folder that is missing or cannot be listed
    // counts as one without a match.
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error))
        return {};
    const std::string wanted = UpperUtf8(name);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && UpperUtf8(entry.path().filename().string()) == wanted)
            return entry.path().string();
    // Linked folders are left out, since a link to a folder higher up would make the recursion
    // endless.
    std::vector<fs::path> subfolders;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.is_directory(error) && !entry.is_symlink(error))
            subfolders.push_back(entry.path());
    // The order of a directory listing is unspecified. Sorting makes the search take the
    // subfolders in the same order each time when several hold a file of that name.
    std::sort(subfolders.begin(), subfolders.end());
    for (const fs::path& sub : subfolders)
        if (std::string found = FindFileBelow(sub.string() + "/", name); !found.empty())
            return found;
    return {};
}

std::string FolderOfItem(const std::string& item)
{
    // Turns a name such as "Base\Oak" into ElementLibFolder followed by "Base/Oak/".
    // ElementLibFolder has to end in a separator itself, as none is added between them.
    std::string name = item;
    std::replace(name.begin(), name.end(), '\\', '/');
    return ElementLibFolder + name + "/";
}

// What an element keeps when another one is copied into it.
struct TKeptPlace {
    // Has to be built before Kopiraj overwrites the element, since it reads the values straight
    // from it.
    explicit TKeptPlace(TElement& e)
        : kut(e.Kut()), xkut(e.XKut()), zkut(e.ZKut()), x(e.XPos()), y(e.YPos()), z(e.ZPos()),
          sirinaOfset(e.SirinaOfset), dubinaOfset(e.DubinaOfset), zid(e.ZidIndex), indexOnWall(e.IndexOnWall),
          visina(e.Visina()), dubina(e.Dubina()), sirina(e.Sirina()), internaNogica(e.InternaVisinaNogica)
    {
        bool found = false;
        e.Varijable().GetVarValue(GetNogiceVarName(e.Varijable()), nogica, found);
        // 0 stands for no leg height to keep: RestoreLegs then does nothing and the element goes
        // on with what the copy brought.
        if (!found)
            nogica = 0;
    }
    void RestoreLegs(TElement& e) const
    {
        if (nogica == 0)
            return;
        // The variable name is looked up in the element as it is after the copy, not remembered
        // from before it.
        e.Varijable().SetVarValue(GetNogiceVarName(e.Varijable()), float(nogica));
        e.SetInternaVisinaNogica(internaNogica);
    }
    void RestorePlace(TElement& e) const
    {
        // SetKut takes an axis index: kut belongs to 1, xkut to 0 and zkut to 2. SetOfset takes 0
        // for the width offset and 1 for the depth offset.
        e.SetKut(1, kut);
        e.SetKut(0, xkut);
        e.SetKut(2, zkut);
        e.SetXPos(x);
        e.SetYPos(y);
        e.SetZPos(z);
        e.SetOfset(0, sirinaOfset);
        e.SetOfset(1, dubinaOfset);
        e.SetZidIndex(zid);
        e.IndexOnWall = indexOnWall;
        // The old height, depth and width come back too, so the replacement fills the place of the
        // old element and not its own catalogue size.
        e.SetVisina(visina);
        e.SetDubina(dubina);
        e.SetSirina(sirina);
    }

    double kut, xkut, zkut, x, y, z;
    float sirinaOfset, dubinaOfset;
    int zid, indexOnWall;
    double visina, dubina, sirina, internaNogica;
    double nogica = 0;
};

bool AddsModelMark()
{
    return WConfig && WConfig->DodajOznakuModelaUSifru;
}

// Element types of each model group.
bool InModelGroups(int type, TModelTipSet tag)
{
    // The tag is a set of bits, so several groups can be asked for at once and a type in one of
    // them is enough. A type in none of the three groups is not matched by any tag.
    static const TTipElementa floor[] = {MojElement, PC, PK, VRE, RP, VRZ, PRO, LAM, TEZid, CAparat, ERuckica,
                                         Enogica, Esudoper, Emaska, ECokla, EZl, EBocnaPloha, EDekor};
    if ((tag & mtbPodni) && std::find(std::begin(floor), std::end(floor), type) != std::end(floor))
        return true;
    if ((tag & mtbViseci) && (type == VC || type == VK))
        return true;
    return (tag & mtbKolone) && type == Ekolona;
}

} // namespace

TReplacementBrowser& ReplacementBrowser()
{
    // One browser for the whole program, returned by reference so that other code can install it.
    // Until then it is empty, and TZamjenaElementa::PronadjiPogodne skips the call.
    static TReplacementBrowser browser;
    return browser;
}

bool& ElementAcceptedFlag()
{
    static bool accepted = false;
    return accepted;
}

TZamjenaCustom::~TZamjenaCustom() = default;

void TZamjenaCustom::Zamjeni()
{
    // Does not return: with both lists empty the loop has nothing to do, but the holder is still
    // lined up below.
    if (Originalni.empty())
        NothingToReplace();
    // The lists are matched by index. A browser closed without a choice leaves one original and no
    // replacement, and the element then stays untouched.
    if (Originalni.size() != Zamjenski.size())
        return;
    for (std::size_t i = 0; i < Originalni.size(); ++i) {
        TElement& element = *Originalni[i];
        if (std::unique_ptr<TElement> replacement = std::move(Zamjenski[i])) {
            // The order matters: the place is saved before the copy overwrites it, and the legs
            // and the place are put back after it.
            const TKeptPlace kept(element);
            element.Kopiraj(*replacement);
            kept.RestoreLegs(element);
            replacement.reset();
            kept.RestorePlace(element);
        } else {
            // A null entry means that no match was found for this element; the variant decides
            // what to do, and the loop goes on with the next.
            NoReplacement(element);
        }
    }
    // Done once after the loop, so the walls are lined up with all elements already replaced.
    if (CurrentHolder) {
        CurrentHolder->ListaZidova().LineUpElements();
        CurrentHolder->ExecuteElementChg();
    }
}

std::unique_ptr<TZamjenaPoModelu> TZamjenaPoModelu::CreateFromModel(Tmodel* old, TModelTipSet tag, Tmodel* newM)
{
    auto replacement = std::make_unique<TZamjenaPoModelu>();
    replacement->old = old;
    replacement->newM = newM;
    replacement->tag = tag;
    // With a model missing or no group chosen nothing is searched or changed, and the caller gets
    // an object with empty lists.
    if (tag != 0 && old && newM) {
        replacement->FillOriginal();
        replacement->PronadjiPogodne();
        replacement->Zamjeni();
    }
    return replacement;
}

std::unique_ptr<TZamjenaPoModelu> TZamjenaPoModelu::CreateFromElement(Tmodel* newM, TElement* element)
{
    auto replacement = std::make_unique<TZamjenaPoModelu>();
    replacement->newM = newM;
    const TmodelList* catalogue = ModelCatalogue();
    // The old model is found through the GUID stored in the element. Without a catalogue, or if
    // the model is not in it, the element stays as it is.
    replacement->old = element && catalogue ? catalogue->GetModelByGuid(element->Model) : nullptr;
    if (replacement->old && newM) {
        replacement->Originalni.push_back(element);
        replacement->PronadjiPogodne();
        replacement->Zamjeni();
    }
    return replacement;
}

void TZamjenaPoModelu::FillOriginal()
{
    Originalni.clear();
    // Counts all elements of the holder, not just the matching ones. NothingToReplace uses it to
    // stay silent when the holder is empty.
    pregledanoElemenata = CurrentHolder ? int(CurrentHolder->Elements().size()) : 0;
    if (!CurrentHolder || !old)
        return;
    for (TElement* element : CurrentHolder->Elements())
        if (element->Model == old->GUid && InModelGroups(element->TipElementa, tag))
            Originalni.push_back(element);
}

std::string TZamjenaPoModelu::CodeWithoutOldMark(const std::string& code) const
{
    const std::string mark = old ? old->Oznaka : std::string();
    // With the mark "AB" the code "AB120" becomes "120". A code that is nothing but the mark is
    // returned whole, so the file search does not start from an empty name.
    if (!mark.empty() && code.size() > mark.size() && code.compare(0, mark.size(), mark) == 0)
        return code.substr(mark.size());
    return code;
}

// Goes through the used folders of the new model in order and tries the code and then the
// element's name in each one. A match by name in an earlier folder therefore wins over a match by
// code in a later one. The caller makes sure that newM is not null.
std::unique_ptr<TElement> TZamjenaPoModelu::FindReplacement(const TElement& element) const
{
    const std::string code = CodeWithoutOldMark(element.CleanSifra());
    const TVrstaList& kinds = newM->ElementFolderList();
    for (int k = 0; k < kinds.Count(); ++k) {
        const TVrsta* kind = kinds.GetVrsta(k);
        if (!kind || !kind->Used)
            continue;
        for (int i = 0; i < kind->Count(); ++i) {
            const std::string folder = FolderOfItem(kind->getVrstaitem(i)->Name);
            std::string file = FindFileBelow(folder, code + ".e3d");
            if (file.empty())
                file = FindFileBelow(folder, element.Naziv() + ".e3d");
            if (file.empty())
                continue;
            IElementReader* reader = ElementReader();
            std::unique_ptr<TElement> loaded =
                reader ? reader->LoadElementFile(file, fs::path(file).parent_path().string() + "/", 0) : nullptr;
            // The search ends with the first file found: if it cannot be loaded, the later folders
            // are not tried.
            if (!loaded)
                return nullptr;
            // The loaded element takes its name from the file and its model from newM. With marks
            // switched on, a loaded code "120" and the new mark "CD" give "CD120".
            loaded->SetNaziv(fs::path(file).stem().string());
            loaded->Model = newM->GUid;
            if (AddsModelMark())
                loaded->SetCleanSifra(newM->Oznaka + loaded->CleanSifra());
            return loaded;
        }
    }
    return nullptr;
}

void TZamjenaPoModelu::PronadjiPogodne()
{
    Zamjenski.clear();
    // Adds one entry per original, null where nothing was found, which keeps both lists at the
    // length Zamjeni requires.
    for (TElement* element : Originalni)
        Zamjenski.push_back(newM ? FindReplacement(*element) : nullptr);
}

void TZamjenaPoModelu::NothingToReplace()
{
    if (pregledanoElemenata > 0)
        ShowWarningAlert(TranslateText("Nema ništa za zamjenu") + ",\n" + TranslateText("Nema elemenata u modelu") +
                             " " + (old ? old->Naziv : std::string()),
                         "");
}

void TZamjenaPoModelu::NoReplacement(TElement& element)
{
    const TmodelList* catalogue = ModelCatalogue();
    const Tmodel* floor = catalogue ? catalogue->Podni : nullptr;
    // An Emaska element going to or from the floor model needs no file: it keeps its shape and
    // only its model and, with marks switched on, its code change.
    if (element.TipElementa == Emaska && floor && (old == floor || newM == floor)) {
        element.Model = newM->GUid;
        if (AddsModelMark())
            element.SetCleanSifra(newM->Oznaka + CodeWithoutOldMark(element.CleanSifra()));
        return;
    }
    const std::string text = TranslateText("%s se ne može zamjeniti") + ",\n" + TranslateText("ne postoji modelu %s");
    // Each "%s" in turn; a translation's other "%" signs stay as they are.
    const std::string values[] = {element.Naziv(), newM ? newM->Naziv : std::string()};
    std::size_t next = 0;
    // The first "%s" becomes the element's name and the second the model's. A translation with
    // more of them gets empty text for the rest.
    ShowWarningAlert(ReplaceTokensOnce(text, std::vector<std::string>{"%s"},
                                       [&](std::size_t) { return next < 2 ? values[next++] : std::string(); }),
                     "");
}

std::unique_ptr<TZamjenaElementa> TZamjenaElementa::CreateFromElement(TElement* element)
{
    auto replacement = std::make_unique<TZamjenaElementa>();
    replacement->FillOriginal(element);
    // The choice has to arrive before the browser returns, because Zamjeni runs right after it and
    // looks at Zamjenski.
    replacement->PronadjiPogodne();
    replacement->Zamjeni();
    return replacement;
}

void TZamjenaElementa::FillOriginal(TElement* element)
{
    Originalni.clear();
    if (!element)
        return;
    Originalni.push_back(element);
    const TmodelList* catalogue = ModelCatalogue();
    Amodel = catalogue ? catalogue->GetModelByGuid(element->Model) : nullptr;
}

void TZamjenaElementa::PronadjiPogodne()
{
    TmodelList* catalogue = ModelCatalogue();
    // The browser offers the element's own model; the default is cleared however it ends.
    struct DefaultModel {
        TmodelList* catalogue;
        ~DefaultModel()
        {
            if (catalogue)
                catalogue->DefaultModel = nullptr;
        }
    } restore{catalogue};
    // Set after the guard above exists, so the default is cleared even if the browser throws.
    if (catalogue)
        catalogue->DefaultModel = Amodel;
    // Read by the caller once the browser is closed: a browser closed without a choice
    // never reaches InsertLoaded, and an earlier choice must not count for this one.
    ElementAcceptedFlag() = false;
    if (const TReplacementBrowser& browser = ReplacementBrowser())
        browser([this](TElement* loaded) { InsertLoaded(loaded); });
}

// Called by the browser with the element picked. It stores a copy of its own and leaves the one
// passed in to the caller. It counts on one call per browser run: a second copy would make the
// lists unequal and Zamjeni would change nothing.
void TZamjenaElementa::InsertLoaded(TElement* loaded)
{
    ElementAcceptedFlag() = false;
    if (!loaded)
        return;
    // Made without a parent, so the copy belongs to Zamjenski alone until Zamjeni has used it.
    std::unique_ptr<TElement> copy(loaded->CreateParented(nullptr, loaded->Visina(), loaded->Dubina()));
    copy->Kopiraj(*loaded);
    Zamjenski.push_back(std::move(copy));
    // Set last, so the flag is true only once the copy is really in the list.
    ElementAcceptedFlag() = true;
}

} // namespace kastro
