#pragma once
// What one call of the offer plug-in works on: its folders and settings, the open
// document (a copy of the host's cost data or a document read from a file), the
// templates, the currencies and the cost and correction item lists; and the template
// names the host asks for before a call.

#include "costing/kalkdata.h"
#include "plugins/ofertis/predlozak.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kastro::ofertis {

// The folders of the plug-in, each ending with "/", found inside the host's program
// folder without regard to letter case.
struct TOfertisFolders {
    std::string Program, System, Library, PutPodataka;
    static TOfertisFolders FromProgramFolder(const std::string& programFolder);
};

// Makes the data folder, with its parents, when missing; false when it cannot be made.
bool uvod(const TOfertisFolders& folders);

// The settings the plug-in reads from the System folder's kastro.ini ("Main").
struct TOfertisJezik {
    int System = 0;          // the translation mode
    std::string JezikMapa;   // the language folder's name with its trailing "\"
};
TOfertisJezik UcitajJezik(const TOfertisFolders& folders);

// The template names of the library folder's data file into slots of 256 bytes (a
// length byte, then Windows-1250 characters); only slots 0 to 99 are written, and of
// each only the name's bytes. The count found, which can exceed 100; 0 when reading
// failed.
std::int32_t ListaPredlozakaU(unsigned char (*names)[256], const std::string& libraryFolder);

class TOfertisCall {
public:
    // The call's currency list becomes the one read cost data looks currencies up in.
    TOfertisCall();
    ~TOfertisCall();
    TOfertisCall(const TOfertisCall&) = delete;
    TOfertisCall& operator=(const TOfertisCall&) = delete;

    // Copies the host's cost data (none: an empty document), loads the data files of
    // the folder, makes the template at templateIndex current (when 0 or more and in
    // the list) and adds its correction lines. Throws on a damaged template file.
    void Pokreni(const TKalkDataClass* kalk, int templateIndex, const std::string& putPodataka);

    // The document read from the file replaces the open one only when reading worked.
    bool OtvoriDokument(const std::string& fileName, std::string* error = nullptr);
    bool SpremiDokument(const std::string& fileName, std::string* error = nullptr) const;

    // Removes and frees a currency of the list and writes Valute.ofd. Templates that
    // had it as their standard currency take the first remaining one; the document and
    // its groups that used it are left without a currency (rate 1). False when the
    // currency is not the list's, or with the reason in error when writing failed.
    bool ObrisiValutu(const Tvaluta* valuta, std::string* error = nullptr);

    // The data files, each written whole or not at all.
    bool SpremiValute(std::string* error = nullptr) const;
    bool SpremiPredloske(std::string* error = nullptr) const;
    bool SpremiTroskove(std::string* error = nullptr) const;
    bool SpremiKorekcije(std::string* error = nullptr) const;

    const std::string& PutPodataka() const { return fPutPodataka; }

    std::unique_ptr<TKalkDataClass> KalkPodaci;
    TListaValuta ListaValuta;
    TPredlozak Predlosci{&ListaValuta};
    Tgrupa Troskovi;
    Tgrupa Korekcije;

private:
    std::string fPutPodataka;
    TListaValuta* fPreviousLista;
};

// The data files' names inside the data folder.
inline constexpr const char* kValuteFile = "Valute.ofd";
inline constexpr const char* kPredlosciFile = "predlosci.ofd";
inline constexpr const char* kTroskoviFile = "troskovi.ofd";
inline constexpr const char* kKorekcijeFile = "korekt.ofd";

} // namespace kastro::ofertis
