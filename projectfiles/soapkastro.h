/*
 * Lets callers use the order server through an abstract class and plain structs, without touching
 * XML. Each struct has a static Fields table that ties element names to members; the templates in
 * soapmessage.h walk it to read replies and write rows. Callers get the interface from
 * GetKastroSoap_wsdlPortType, which also sees to the registration. Operations with one result
 * return it, while those that give a status and a list fill two optional arguments.
 */
#pragma once
// The order server's SOAP interface: its nine operations and the types they carry.
// Every property is text. A missing result or out part is none (std::nullopt).

#include "projectfiles/soapmessage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kastro {

// Forward declarations are enough here, since only references and shared pointers to these classes
// appear. Code that creates its own remote needs the full definition.
class TSoapRegistry;
class TSoapRemote;

// One material row of otvoriRN, the one struct here that goes out in a request. As in the structs
// below, a new member also needs a row in Fields, or it is neither sent nor read.
struct TSMaterijal {
    std::string sifra, kol;
    static const SoapFieldList<TSMaterijal> Fields;
};
using TSMatList = std::vector<TSMaterijal>;

// The result of dajDetalj. Quantities, prices and sizes remain text just as the server wrote them,
// so a caller that calculates must convert them and handle empty ones.
struct TartiklDetalji {
    std::string rezultat, poruka, sifra, naziv, cijena, stanje, jmj, duzina, debljina, sirina, kategorija,
        podkategorija;
    static const SoapFieldList<TartiklDetalji> Fields;
};

// One row of the list from dajListu, with fewer members than the detail record; the rest takes a
// dajDetalj call with the row's sifra.
struct Tartikl {
    std::string sifra, cijena;
    static const SoapFieldList<Tartikl> Fields;
};
using TartiklLista = std::vector<Tartikl>;

// The status that comes beside the list in dajListu. It is a separate part of the reply, so either
// can be none while the other is set.
struct TartiklListaRezultat {
    std::string rezultat, poruka, ukupno;
    static const SoapFieldList<TartiklListaRezultat> Fields;
};

struct TbrojMaterijala {
    std::string rezultat, ukupno, poruka;
    static const SoapFieldList<TbrojMaterijala> Fields;
};

// The result of otvoriRN. Nothing compares primljeno_len with the length that was sent; a caller
// who wants that check has to make it.
struct TotvaranjeRNrez {
    std::string rezultat, poruka, primljeno_len;
    static const SoapFieldList<TotvaranjeRNrez> Fields;
};

struct TTESTprimanjeFajlaRez {
    std::string rezultat, odgovor, primljeno_len;
    static const SoapFieldList<TTESTprimanjeFajlaRez> Fields;
};

struct TTESTfajlovi {
    std::string rezultat, fajl_ime, fajl_len, fajl_id;
    static const SoapFieldList<TTESTfajlovi> Fields;
};
using TTESTlistaFajlaRez = std::vector<TTESTfajlovi>;

struct TTESTdajFajlRez {
    std::string rezultat, fajl_var, fajl_len, fajl_ime;
    static const SoapFieldList<TTESTdajFajlRez> Fields;
};

struct TkategorijeListaRezultat {
    std::string rezultat, poruka, ukupno;
    static const SoapFieldList<TkategorijeListaRezultat> Fields;
};

// One row of the list from dajKategorijeRN.
struct Tkategorija {
    std::string id, naziv;
    static const SoapFieldList<Tkategorija> Fields;
};
using TkategorijeLista = std::vector<Tkategorija>;

struct TKastroNarudzbeListaRezultat {
    std::string rezultat, ukupno_narudzbi, poruka;
    static const SoapFieldList<TKastroNarudzbeListaRezultat> Fields;
};

// One row of the list from dostupneNarudzbe. Times and status are unparsed text, and a member the
// server leaves out is empty, which looks the same as one sent empty.
struct TKastroNarudzbe {
    std::string id_nar, zaprimljen_vrijeme, zaprimljen_kljuc, zaprimljen_fajl_naziv, zaprimljen_ime_trgovca,
        zadnja_izmjena_vrijeme, zadnja_izmjena_kljuc, status, izdana_vrijeme, izdan_kljuc;
    static const SoapFieldList<TKastroNarudzbe> Fields;
};
using TKastroNarudzbeLista = std::vector<TKastroNarudzbe>;

struct TZaprimanjeNarudzbeRez {
    std::string rezultat, poruka, primljeno_len;
    static const SoapFieldList<TZaprimanjeNarudzbeRez> Fields;
};

// The result of izdajNarudzbu. The file arrives in fajl_var as the text of its element, with no
// decoding done on the way.
struct TIzdavanjeNarudzbeRez {
    std::string rezultat, fajl_var, fajl_len, fajl_ime, poruka;
    static const SoapFieldList<TIzdavanjeNarudzbeRez> Fields;
};

struct TBrisanjeNarudzbeRez {
    std::string rezultat, poruka;
    static const SoapFieldList<TBrisanjeNarudzbeRez> Fields;
};

// Every operation throws ESoapError when the call fails or the reply is not the
// expected SOAP.
class KastroSoap_wsdlPortType {
public:
    // The factory hands out the client as a pointer to this base, so deleting it needs a virtual
    // destructor.
    virtual ~KastroSoap_wsdlPortType() = default;

    // Both out arguments are replaced on success, with none where the part is missing, so old
    // contents do not linger.
    virtual void dajListu(const std::string& kljuc, std::optional<TartiklListaRezultat>& artikl_lista_rezultat,
                          std::optional<TartiklLista>& artikl_lista) = 0;
    virtual std::optional<TartiklDetalji> dajDetalj(const std::string& kljuc, const std::string& sifra) = 0;
    virtual std::optional<TbrojMaterijala> dajBrojMaterijala(const std::string& kljuc) = 0;
    // An empty materijali is allowed and is sent as an array of zero items.
    virtual std::optional<TotvaranjeRNrez> otvoriRN(const std::string& kljuc, const TSMatList& materijali,
                                                    const std::string& podokumentu, const std::string& kategorija,
                                                    const std::string& rnbroj, const std::string& c_narudzba_id,
                                                    const std::string& fajl_var, const std::string& fajl_ime,
                                                    const std::string& fajl_duljina) = 0;
    virtual void dajKategorijeRN(const std::string& kljuc,
                                 std::optional<TkategorijeListaRezultat>& kategorije_rn_rezultat,
                                 std::optional<TkategorijeLista>& kategorije_rn_lista) = 0;
    virtual void dostupneNarudzbe(const std::string& kljuc,
                                  std::optional<TKastroNarudzbeListaRezultat>& lista_narudzbi_rezultat,
                                  std::optional<TKastroNarudzbeLista>& lista_narudzbi_arr) = 0;
    virtual std::optional<TZaprimanjeNarudzbeRez> zaprimiNarudzbu(const std::string& kljuc,
                                                                  const std::string& fajl_var,
                                                                  const std::string& fajl_ime,
                                                                  const std::string& fajl_duljina,
                                                                  const std::string& trgovac,
                                                                  const std::string& c_narudzba_id) = 0;
    // None means the reply carried no result structure; a refusal by the server may instead come
    // as a filled result, so look at rezultat and poruka too.
    virtual std::optional<TIzdavanjeNarudzbeRez> izdajNarudzbu(const std::string& kljuc,
                                                               const std::string& narudzba_id) = 0;
    virtual std::optional<TBrisanjeNarudzbeRez> obrisiNarudzbu(const std::string& kljuc,
                                                               const std::string& narudzba_id) = 0;
};

// The service address used when the settings give none.
extern const char* const DefaultTrellAddress;

// The order server's interface on the remote object (made when none is given). Without
// WSDL the address is `addr` + "/soap/index.php", or the built-in default for an empty
// `addr`; with WSDL the service and port of the built-in description, whose address is
// the default. None when the address is not one the transport may speak to.
std::unique_ptr<KastroSoap_wsdlPortType> GetKastroSoap_wsdlPortType(bool useWSDL, const std::string& addr,
                                                                    std::shared_ptr<TSoapRemote> HTTPRIO = nullptr);

// Called through RegisterSoapInterfaces, which runs it once. A second run on the same registry
// would only write the same entries again.
void RegisterKastroSoapTypes(TSoapRegistry& registry);

} // namespace kastro
