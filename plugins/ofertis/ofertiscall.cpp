/*
 * Holds the working data of one plug-in call and moves it between memory and the data folder.
 * Folders are resolved first; Pokreni then remembers the data folder, which the saving methods for
 * currencies, templates and item lists need, so it must run before them. Documents are opened and
 * saved under a path of the caller's choice instead. While a call object lives, its currency list
 * stands in for the program-wide one, and templates, groups and the document hold plain pointers
 * into it.
 */
#include "plugins/ofertis/ofertiscall.h"

#include "plugins/ofertis/ofrfile.h"

#include "foundation/codepage.h"
#include "foundation/inifile.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/safefilewrite.h"
#include "foundation/stringlist.h"
#include "foundation/textfile.h"

#include <algorithm>
#include <filesystem>

namespace kastro::ofertis {

namespace {

std::string FolderOf(const std::string& base, const char* name)
{
    std::string folder = FindPathNoCase(base, name);
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

bool WriteLines(const StringList& list, const std::string& fileName, std::string* error)
{
    return WriteFileReplacing(fileName, EncodeText(list.Text(), TextEncoding::Ansi), error);
}

bool WriteItemList(const Tgrupa& group, const std::string& fileName, std::string* error)
{
    StringList list;
    group.MakeSaveList(1, list);
    return WriteLines(list, fileName, error);
}

} // namespace

TOfertisFolders TOfertisFolders::FromProgramFolder(const std::string& programFolder)
{
    TOfertisFolders folders;
    folders.Program = programFolder;
    // An empty program folder stays empty instead of turning into the root "/".
    if (!folders.Program.empty() && folders.Program.back() != '/')
        folders.Program += '/';
    folders.System = FolderOf(folders.Program, "system");
    folders.Library = FolderOf(folders.Program, "Ofertis");
    folders.PutPodataka = FolderOf(folders.Library, "data");
    return folders;
}

bool uvod(const TOfertisFolders& folders)
{
    std::error_code ec;
    // Made with its parents: a fresh program folder may lack the library folder too.
    std::filesystem::create_directories(folders.PutPodataka, ec);
    // The folder itself is tested, because create_directories also returns false when it was
    // already there.
    return std::filesystem::is_directory(folders.PutPodataka, ec);
}

TOfertisJezik UcitajJezik(const TOfertisFolders& folders)
{
    const IniFile ini(FindPathNoCase(folders.System, "kastro.ini"));
    TOfertisJezik jezik;
    jezik.System = ini.ReadInteger("Main", "System", 0);
    // With no CurrentLang entry this gives "Hrvatski\".
    jezik.JezikMapa = ini.ReadString("Main", "CurrentLang", "Hrvatski") + "\\";
    return jezik;
}

std::int32_t ListaPredlozakaU(unsigned char (*names)[256], const std::string& libraryFolder)
{
    try {
        TPredlozak list;
        list.LoadNamesFromFile(FolderOf(libraryFolder, "data") + kPredlosciFile);
        for (int i = 0; i < std::min(list.Count(), 100); ++i) {
            Utf8ToShortString(list.getPredlosci(i)->v_naziv, names[i]);
        }
        // Returns the full count even past the 100 slots filled: 120 templates fill slots 0 to 99
        // and return 120.
        return list.Count();
    } catch (const std::exception& e) {
        LogWarning(std::string("Offer template names: ") + e.what());
        return 0;
    }
}

// The previous list pointer is saved before the body replaces it, and the destructor puts it back,
// so overlapping calls must end in reverse order of their start.
TOfertisCall::TOfertisCall() : KalkPodaci(std::make_unique<TKalkDataClass>()), fPreviousLista(ProgramListaValuta())
{
    ProgramListaValuta() = &ListaValuta;
}

TOfertisCall::~TOfertisCall()
{
    // Nothing read during the call may point at this list afterwards.
    KalkPodaci.reset();
    ProgramListaValuta() = fPreviousLista;
}

void TOfertisCall::Pokreni(const TKalkDataClass* kalk, int templateIndex, const std::string& putPodataka)
{
    fPutPodataka = putPodataka;
    KalkPodaci = std::make_unique<TKalkDataClass>();
    if (kalk)
        KalkPodaci->Kopiraj(*kalk);
    ListaValuta.Ocisti();
    // Currencies load before the templates, which refer to entries of this list.
    ListaValuta.LoadFromFile(putPodataka + kValuteFile);
    Predlosci.LoadFromFile(putPodataka + kPredlosciFile);
    Troskovi.LoadFromFile(putPodataka + kTroskoviFile);
    Korekcije.LoadFromFile(putPodataka + kKorekcijeFile);
    // A negative index keeps whichever template is current after loading.
    if (templateIndex >= 0)
        Predlosci.SetItemIndex(templateIndex);
    Predlosci.Predlozak()->NapuniGrupe(KalkPodaci.get());
}

bool TOfertisCall::OtvoriDokument(const std::string& fileName, std::string* error)
{
    auto read = LoadOfrFile(fileName, error);
    if (!read)
        return false;
    // This frees the old document, so pointers to its groups or lines are invalid from here on.
    KalkPodaci = std::move(read);
    return true;
}

bool TOfertisCall::SpremiDokument(const std::string& fileName, std::string* error) const
{
    return SaveOfrFile(*KalkPodaci, fileName, error);
}

bool TOfertisCall::SpremiValute(std::string* error) const
{
    StringList list;
    for (int i = 0; i < ListaValuta.Count(); ++i)
        list.Add(ListaValuta.GetValuta(i)->GetSaveString());
    return WriteLines(list, fPutPodataka + kValuteFile, error);
}

// The pointer is only compared until the list confirms it, so an unknown or null currency changes
// nothing. The replacement is the first other entry: from A, B, C, removing A picks B and removing
// C picks A. Removing the sole currency leaves its templates with null.
bool TOfertisCall::ObrisiValutu(const Tvaluta* valuta, std::string* error)
{
    bool listed = false;
    Tvaluta* zamjena = nullptr;
    for (int i = 0; i < ListaValuta.Count(); ++i) {
        if (ListaValuta.GetValuta(i) == valuta)
            listed = true;
        else if (!zamjena)
            zamjena = ListaValuta.GetValuta(i);
    }
    if (!listed)
        return false;
    // Everything lets go of the currency before it is freed.
    for (int i = 0; i < Predlosci.Count(); ++i)
        if (t_predlozak* predlozak = Predlosci.getPredlosci(i); predlozak->v_standardna_valuta == valuta)
            predlozak->v_standardna_valuta = zamjena;
    if (KalkPodaci->Valuta() == valuta)
        KalkPodaci->SetValuta(nullptr);
    ZaSvakuGrupu(*KalkPodaci, [valuta](Tgrupa& group) {
        if (group.Valuta() == valuta)
            group.SetValuta(nullptr);
    });
    ListaValuta.Remove(valuta);
    // The currency is already gone from memory here, so a failed write returns false without
    // bringing it back. Only the currency file is written; the templates' new standard currency
    // reaches disk through SpremiPredloske.
    return SpremiValute(error);
}

bool TOfertisCall::SpremiPredloske(std::string* error) const
{
    return Predlosci.SavetoFile(fPutPodataka + kPredlosciFile, error);
}

bool TOfertisCall::SpremiTroskove(std::string* error) const
{
    return WriteItemList(Troskovi, fPutPodataka + kTroskoviFile, error);
}

bool TOfertisCall::SpremiKorekcije(std::string* error) const
{
    return WriteItemList(Korekcije, fPutPodataka + kKorekcijeFile, error);
}

} // namespace kastro::ofertis
