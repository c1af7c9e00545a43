#pragma once
// The program-wide hardware and consumables catalogue: the linear items (edge bands)
// and the piece items, the classification, the user's hardware groups and the user's
// overrides. It reads one XML file per group from the program's "Potrosni" folder
// (the edge bands in "Trake.kmx"), a parameter file beside each, and converts the
// older single binary file Q9.pot when the folder holds no group files.

#include "catalogues/dodatnaprodaja.h"
#include "catalogues/grupapotrosnog.h"
#include "catalogues/hardwareclassification.h"
#include "catalogues/potdataobj.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kastro {

class StringList;

// A record of the older binary catalogue, as NoviFromData takes it.
struct TPotOldRecord {
    std::string Naziv, Oznaka, MainPic, PdfFile, GUID;
    std::vector<std::pair<float, double>> Cijene; // width and price
    float Debljina = 0;
    TTipPotrosnog Tip = Komadni;
    std::int32_t KatalogPage = 0, TipDuznog = 0;
};

class TPotrosniData {
public:
    // The catalogue of the program folder (ending with "/"): loads its files, resolves
    // equivalents and sets, reads the user's overrides and starts the name translation.
    explicit TPotrosniData(const std::string& programFolder);
    // An empty catalogue that reads no files.
    TPotrosniData();
    ~TPotrosniData();
    TPotrosniData(const TPotrosniData&) = delete;
    TPotrosniData& operator=(const TPotrosniData&) = delete;

    TDPKS& DPKS() { return *fDPKS; }
    const TDPKS& DPKS() const { return *fDPKS; }
    TUserEditRedItemList& UserEditRedItemList() { return *fUserEditRedItemList; }
    TListaGrupaPotrosnog& ListaGrupaPotrosnog() { return *FListaGrupaPotrosnog; }
    const TListaGrupaPotrosnog& ListaGrupaPotrosnog() const { return *FListaGrupaPotrosnog; }
    TpotrosniDataList& Lista(TTipPotrosnog tip) { return tip == Duzni ? DuzniLista : KomadniLista; }
    const TpotrosniDataList& Lista(TTipPotrosnog tip) const { return tip == Duzni ? DuzniLista : KomadniLista; }
    // "<program folder>Potrosni/".
    const std::string& Folder() const { return fFolder; }
    // The file of that name in the folder, in the letter case it is stored in (files
    // copied from Windows may have any); the name as given when there is none.
    std::string FilePath(const std::string& name) const;

    // 0 for a kind other than 0 and 1.
    int GetCount(int tip) const;
    // None out of range.
    TPotDataObj* GetData(int tip, int index) const;
    TPotDataObj* GetDataByGUID(const std::string& guid, int tip, int& index) const;
    TPotDataObj* GetDataByGUID(const std::string& guid, int tip) const;
    TPotDataObj* GetDataByNaziv(const std::string& naziv, int tip, int& index) const;
    TPotDataObj* GetDataByNaziv(const std::string& naziv, int tip) const;
    TPotDataObj* GetDataBySifra(const std::string& sifra, int tip) const;
    // The item's position in its kind's list; 0 when it is not there.
    int Getindex(const TPotDataObj* item) const;
    // The group names of the piece items, sorted, each once.
    void GetVrstaList(std::vector<std::string>& list) const;
    // Another item (piece items first) has exactly this code.
    bool CheckOznaka(const std::string& oznaka, const TPotDataObj* item) const;

    TPotDataObj* Add(TPotDataHandle item);
    static TPotDataHandle NoviPotrosni(TTipPotrosnog tip);
    static TPotDataHandle NoviFromData(const TPotOldRecord& record);
    // A new item of that kind, GUID, linear sub-kind and name, appended.
    TPotDataObj* MakeNewFromName(TTipPotrosnog tip, const std::string& guid, int tipDuznog, const std::string& naziv);
    // Out of every group and its list, equivalents and sets; nothing for none.
    void Obrisi(TPotDataObj*& item);
    void ClearAll();

    // The whole catalogue into the folder; one group's file and parameter file.
    void PisiPot();
    void SaveSingleFile(const std::string& group);
    bool ReanmeFile(const std::string& oldName, const std::string& newName);
    bool ObrisiFile(const std::string& name);
    // The edge-band price list (kind 0 only).
    void ExportCjene(int tip, StringList& list) const;
    void UpdateCjene(int tip, StringList& list);
    // Starting contents of the translation files: code=name of the piece items,
    // sorted, and UID=name of the groups.
    void ExportZaPrjevod(StringList& itemList, StringList& groupList) const;
    // Starts the item and group name passes of the current language.
    void DoTranslate();

    void LoadPotrosni();
    // One group file (its path) and the parameter file beside it; the group is the
    // file's name without the extension.
    void ReadGroupFile(const std::string& file);
    // Converts Q9.pot of the program folder and writes the catalogue.
    void ConvertOldCatalogue();

private:
    // GUIDs as the files can hold them: characters outside 32..126 replaced.
    void MakeGuidsPrintable();
    void WriteGroupFile(const std::string& group);
    // Where a group or parameter file of that name was read from, so that saving
    // writes over it; the exact name in the folder for one not read.
    std::string SavePath(const std::string& name) const;

    std::string FName;
    std::string fProgramFolder;
    std::string fFolder;
    std::unique_ptr<TDPKS> fDPKS;
    std::unique_ptr<TUserEditRedItemList> fUserEditRedItemList;
    std::unique_ptr<TListaGrupaPotrosnog> FListaGrupaPotrosnog;
    TpotrosniDataList DuzniLista;
    TpotrosniDataList KomadniLista;
    std::unordered_map<std::string, std::string> fFilesRead;
    // Lets the translation jobs know that the catalogue still lives.
    std::shared_ptr<int> fAlive = std::make_shared<int>(0);
};

// The six-byte real of the older files: biased exponent (129), 39-bit fraction, sign.
double Real48ToDouble(const unsigned char* bytes);

// The program-wide catalogue: the one made at start-up, else an empty one made on
// first use.
TPotrosniData& PotrosniData();
// None until one is made.
TPotrosniData* PotrosniDataIfAny();
// Makes the catalogue of the program folder the program-wide one (freeing the old).
void SetPotrosniData(std::unique_ptr<TPotrosniData> catalogue);

} // namespace kastro
