/*
 * Turns typed calls into SOAP exchanges with the order server. An operation packs its arguments
 * into named parts, and Call wraps them in an envelope, sends it through the remote object with
 * the action text from the registry, and parses the reply into a tree of values. Return, Struct
 * and Array copy parts of that tree into structs, led by the Fields tables defined after the
 * class. GetKastroSoap_wsdlPortType has to come first, since it fills the registry, settles the
 * address and creates the client. The client's only state is the remote, which it may share with
 * its caller.
 */
#include "projectfiles/soapkastro.h"

#include "projectfiles/soapregistry.h"
#include "projectfiles/soaptransport.h"

namespace kastro {

// Already holds the full path, so nothing is appended to it. The extern declaration in the header
// gives this const external linkage, which a namespace-scope const would not have by itself.
const char* const DefaultTrellAddress = "https://trell.kastro.hr/soap/index.php";

namespace {

// The key for both RegisterInterface and ActionFor. If the two differed, the lookup would find no
// entry and requests would go out with an empty action.
constexpr const char* InterfaceName = "KastroSoap_wsdlPortType";
constexpr const char* NameSpace = "urn:KastroSoap_wsdl";

class TKastroSoapClient final : public KastroSoap_wsdlPortType {
public:
    // The remote must not be null, because Call uses it without a test. GetKastroSoap_wsdlPortType
    // makes one when the caller passes none.
    explicit TKastroSoapClient(std::shared_ptr<TSoapRemote> remote) : remote_(std::move(remote)) {}

    void dajListu(const std::string& kljuc, std::optional<TartiklListaRezultat>& artikl_lista_rezultat,
                  std::optional<TartiklLista>& artikl_lista) override
    {
        // If the call or the parsing throws, it does so here, before either out argument is
        // assigned, so both keep their earlier contents.
        const SoapValue reply = Call("dajListu", {SoapText("kljuc", kljuc)});
        artikl_lista_rezultat = Struct<TartiklListaRezultat>(reply, "artikl_lista_rezultat");
        // A part that is there but holds no items gives an empty list; a missing part gives none.
        artikl_lista = Array<Tartikl>(reply, "artikl_lista");
    }

    std::optional<TartiklDetalji> dajDetalj(const std::string& kljuc, const std::string& sifra) override
    {
        return Return<TartiklDetalji>(Call("dajDetalj", {SoapText("kljuc", kljuc), SoapText("sifra", sifra)}));
    }

    std::optional<TbrojMaterijala> dajBrojMaterijala(const std::string& kljuc) override
    {
        return Return<TbrojMaterijala>(Call("dajBrojMaterijala", {SoapText("kljuc", kljuc)}));
    }

    // Sends one work list as an array part followed by plain texts. The caller supplies
    // fajl_duljina itself: it is sent as given, not measured from fajl_var.
    std::optional<TotvaranjeRNrez> otvoriRN(const std::string& kljuc, const TSMatList& materijali,
                                            const std::string& podokumentu, const std::string& kategorija,
                                            const std::string& rnbroj, const std::string& c_narudzba_id,
                                            const std::string& fajl_var, const std::string& fajl_ime,
                                            const std::string& fajl_duljina) override
    {
        SoapValue list;
        list.name = "materijali";
        // Makes AppendPart write an array type with the item count: two rows give
        // "NS1:TSMaterijal[2]", and no rows give "xsd:anyType[0]".
        list.isArray = true;
        // NS1 is the prefix that BuildSoapRequest declares on the call element, so the two must
        // change together. The name is looked up once, as it is the same for each row.
        const std::string itemType = "NS1:" + XmlName("TSMaterijal");
        for (const TSMaterijal& m : materijali)
            list.children.push_back(WriteSoapStruct("item", m, itemType));
        // The parts are written in this order, with the array second.
        return Return<TotvaranjeRNrez>(Call(
            "otvoriRN", {SoapText("kljuc", kljuc), std::move(list), SoapText("podokumentu", podokumentu),
                         SoapText("kategorija", kategorija), SoapText("rnbroj", rnbroj),
                         SoapText("c_narudzba_id", c_narudzba_id), SoapText("fajl_var", fajl_var),
                         SoapText("fajl_ime", fajl_ime), SoapText("fajl_duljina", fajl_duljina)}));
    }

    void dajKategorijeRN(const std::string& kljuc, std::optional<TkategorijeListaRezultat>& kategorije_rn_rezultat,
                         std::optional<TkategorijeLista>& kategorije_rn_lista) override
    {
        const SoapValue reply = Call("dajKategorijeRN", {SoapText("kljuc", kljuc)});
        // Parts are found by name, so their order in the reply does not matter.
        kategorije_rn_rezultat = Struct<TkategorijeListaRezultat>(reply, "kategorije_rn_rezultat");
        kategorije_rn_lista = Array<Tkategorija>(reply, "kategorije_rn_lista");
    }

    void dostupneNarudzbe(const std::string& kljuc,
                          std::optional<TKastroNarudzbeListaRezultat>& lista_narudzbi_rezultat,
                          std::optional<TKastroNarudzbeLista>& lista_narudzbi_arr) override
    {
        const SoapValue reply = Call("dostupneNarudzbe", {SoapText("kljuc", kljuc)});
        lista_narudzbi_rezultat = Struct<TKastroNarudzbeListaRezultat>(reply, "lista_narudzbi_rezultat");
        // The name must match the reply's element letter for letter, or the list comes back as
        // none.
        lista_narudzbi_arr = Array<TKastroNarudzbe>(reply, "lista_narudzbi_arr");
    }

    std::optional<TZaprimanjeNarudzbeRez> zaprimiNarudzbu(const std::string& kljuc, const std::string& fajl_var,
                                                          const std::string& fajl_ime,
                                                          const std::string& fajl_duljina,
                                                          const std::string& trgovac,
                                                          const std::string& c_narudzba_id) override
    {
        // Here c_narudzba_id comes last, after trgovac, while otvoriRN puts it before the file
        // texts. All the parameters are strings, so the compiler will not notice a swap.
        return Return<TZaprimanjeNarudzbeRez>(
            Call("zaprimiNarudzbu", {SoapText("kljuc", kljuc), SoapText("fajl_var", fajl_var),
                                     SoapText("fajl_ime", fajl_ime), SoapText("fajl_duljina", fajl_duljina),
                                     SoapText("trgovac", trgovac), SoapText("c_narudzba_id", c_narudzba_id)}));
    }

    std::optional<TIzdavanjeNarudzbeRez> izdajNarudzbu(const std::string& kljuc,
                                                       const std::string& narudzba_id) override
    {
        return Return<TIzdavanjeNarudzbeRez>(
            Call("izdajNarudzbu", {SoapText("kljuc", kljuc), SoapText("narudzba_id", narudzba_id)}));
    }

    std::optional<TBrisanjeNarudzbeRez> obrisiNarudzbu(const std::string& kljuc,
                                                       const std::string& narudzba_id) override
    {
        // Takes the same two parts as izdajNarudzbu; only the operation name and the result type
        // tell the two calls apart.
        return Return<TBrisanjeNarudzbeRez>(
            Call("obrisiNarudzbu", {SoapText("kljuc", kljuc), SoapText("narudzba_id", narudzba_id)}));
    }

private:
    // The single way out to the server for the operations above. It keeps nothing between calls,
    // so each request stands on its own.
    SoapValue Call(const std::string& operation, const std::vector<SoapValue>& parts) const
    {
        const std::string action = SoapRegistry().ActionFor(InterfaceName, operation);
        // The operation name is used twice: it names the call element, and the parser demands the
        // matching answer, so "dajListu" must be answered by "dajListuResponse".
        return ParseSoapReply(remote_->Execute(action, BuildSoapRequest(NameSpace, operation, parts)), operation);
    }

    // Gives the registered XML name of a class, or the class name itself when the registry does
    // not know it.
    static std::string XmlName(const std::string& className)
    {
        const TRemotableType* type = SoapRegistry().Type(className);
        return type ? type->xmlName : className;
    }

    // A result travels as the response's only part, whatever its name.
    template <class T>
    static std::optional<T> Return(const SoapValue& reply)
    {
        // No part at all, or a first part without member elements, counts as no result. The second
        // test also guards front() by running only when there is a part.
        if (reply.children.empty() || reply.children.front().children.empty())
            return std::nullopt;
        return ReadSoapStruct<T>(reply.children.front());
    }

    // Unlike Return, this goes by the part's name, and a part that is present but has no members
    // gives a struct of empty texts instead of none.
    template <class T>
    static std::optional<T> Struct(const SoapValue& reply, std::string_view part)
    {
        if (!reply.Has(part))
            return std::nullopt;
        return ReadSoapStruct<T>(reply.Member(part));
    }

    // Each child element of the part becomes one item, whatever the child is called, in the order
    // of the reply.
    template <class T>
    static std::optional<std::vector<T>> Array(const SoapValue& reply, std::string_view part)
    {
        if (!reply.Has(part))
            return std::nullopt;
        return ReadSoapArray<T>(reply.Member(part));
    }

    // Shared ownership keeps the remote alive as long as the client, even if the caller drops its
    // own pointer.
    std::shared_ptr<TSoapRemote> remote_;
};

} // namespace

// In a request these rows set the order of the written members: sifra, then kol. The tables are
// vectors filled at program start, so static initialisers in other source files must not rely on
// them.
const SoapFieldList<TSMaterijal> TSMaterijal::Fields = {{"sifra", &TSMaterijal::sifra}, {"kol", &TSMaterijal::kol}};

// The quoted names are the element names in the reply, and letter case counts. A name that matches
// nothing leaves its member empty and raises no error.
const SoapFieldList<TartiklDetalji> TartiklDetalji::Fields = {
    {"rezultat", &TartiklDetalji::rezultat},     {"poruka", &TartiklDetalji::poruka},
    {"sifra", &TartiklDetalji::sifra},           {"naziv", &TartiklDetalji::naziv},
    {"cijena", &TartiklDetalji::cijena},         {"stanje", &TartiklDetalji::stanje},
    {"jmj", &TartiklDetalji::jmj},               {"duzina", &TartiklDetalji::duzina},
    {"debljina", &TartiklDetalji::debljina},     {"sirina", &TartiklDetalji::sirina},
    {"kategorija", &TartiklDetalji::kategorija}, {"podkategorija", &TartiklDetalji::podkategorija}};

const SoapFieldList<Tartikl> Tartikl::Fields = {{"sifra", &Tartikl::sifra}, {"cijena", &Tartikl::cijena}};

// A reply with rezultat "1" and ukupno "25" but no poruka gives "1", "25" and an empty poruka. The
// count stays text; turning it into a number is up to the caller.
const SoapFieldList<TartiklListaRezultat> TartiklListaRezultat::Fields = {
    {"rezultat", &TartiklListaRezultat::rezultat},
    {"poruka", &TartiklListaRezultat::poruka},
    {"ukupno", &TartiklListaRezultat::ukupno}};

// The row order differs from the table above without effect, since reading looks up each member by
// name.
const SoapFieldList<TbrojMaterijala> TbrojMaterijala::Fields = {
    {"rezultat", &TbrojMaterijala::rezultat}, {"ukupno", &TbrojMaterijala::ukupno}, {"poruka", &TbrojMaterijala::poruka}};

const SoapFieldList<TotvaranjeRNrez> TotvaranjeRNrez::Fields = {{"rezultat", &TotvaranjeRNrez::rezultat},
                                                                {"poruka", &TotvaranjeRNrez::poruka},
                                                                {"primljeno_len", &TotvaranjeRNrez::primljeno_len}};

const SoapFieldList<TTESTprimanjeFajlaRez> TTESTprimanjeFajlaRez::Fields = {
    {"rezultat", &TTESTprimanjeFajlaRez::rezultat},
    {"odgovor", &TTESTprimanjeFajlaRez::odgovor},
    {"primljeno_len", &TTESTprimanjeFajlaRez::primljeno_len}};

const SoapFieldList<TTESTfajlovi> TTESTfajlovi::Fields = {{"rezultat", &TTESTfajlovi::rezultat},
                                                          {"fajl_ime", &TTESTfajlovi::fajl_ime},
                                                          {"fajl_len", &TTESTfajlovi::fajl_len},
                                                          {"fajl_id", &TTESTfajlovi::fajl_id}};

const SoapFieldList<TTESTdajFajlRez> TTESTdajFajlRez::Fields = {{"rezultat", &TTESTdajFajlRez::rezultat},
                                                                {"fajl_var", &TTESTdajFajlRez::fajl_var},
                                                                {"fajl_len", &TTESTdajFajlRez::fajl_len},
                                                                {"fajl_ime", &TTESTdajFajlRez::fajl_ime}};

const SoapFieldList<TkategorijeListaRezultat> TkategorijeListaRezultat::Fields = {
    {"rezultat", &TkategorijeListaRezultat::rezultat},
    {"poruka", &TkategorijeListaRezultat::poruka},
    {"ukupno", &TkategorijeListaRezultat::ukupno}};

const SoapFieldList<Tkategorija> Tkategorija::Fields = {{"id", &Tkategorija::id}, {"naziv", &Tkategorija::naziv}};

// The count is called ukupno_narudzbi here, not ukupno as in the other two list results.
const SoapFieldList<TKastroNarudzbeListaRezultat> TKastroNarudzbeListaRezultat::Fields = {
    {"rezultat", &TKastroNarudzbeListaRezultat::rezultat},
    {"ukupno_narudzbi", &TKastroNarudzbeListaRezultat::ukupno_narudzbi},
    {"poruka", &TKastroNarudzbeListaRezultat::poruka}};

// The spelling follows the wire names exactly, including izdana_vrijeme beside izdan_kljuc.
// Evening them out in the quoted names would leave a member silently empty.
const SoapFieldList<TKastroNarudzbe> TKastroNarudzbe::Fields = {
    {"id_nar", &TKastroNarudzbe::id_nar},
    {"zaprimljen_vrijeme", &TKastroNarudzbe::zaprimljen_vrijeme},
    {"zaprimljen_kljuc", &TKastroNarudzbe::zaprimljen_kljuc},
    {"zaprimljen_fajl_naziv", &TKastroNarudzbe::zaprimljen_fajl_naziv},
    {"zaprimljen_ime_trgovca", &TKastroNarudzbe::zaprimljen_ime_trgovca},
    {"zadnja_izmjena_vrijeme", &TKastroNarudzbe::zadnja_izmjena_vrijeme},
    {"zadnja_izmjena_kljuc", &TKastroNarudzbe::zadnja_izmjena_kljuc},
    {"status", &TKastroNarudzbe::status},
    {"izdana_vrijeme", &TKastroNarudzbe::izdana_vrijeme},
    {"izdan_kljuc", &TKastroNarudzbe::izdan_kljuc}};

const SoapFieldList<TZaprimanjeNarudzbeRez> TZaprimanjeNarudzbeRez::Fields = {
    {"rezultat", &TZaprimanjeNarudzbeRez::rezultat},
    {"poruka", &TZaprimanjeNarudzbeRez::poruka},
    {"primljeno_len", &TZaprimanjeNarudzbeRez::primljeno_len}};

// fajl_len arrives as text beside fajl_var, and reading does not compare the two.
const SoapFieldList<TIzdavanjeNarudzbeRez> TIzdavanjeNarudzbeRez::Fields = {
    {"rezultat", &TIzdavanjeNarudzbeRez::rezultat}, {"fajl_var", &TIzdavanjeNarudzbeRez::fajl_var},
    {"fajl_len", &TIzdavanjeNarudzbeRez::fajl_len}, {"fajl_ime", &TIzdavanjeNarudzbeRez::fajl_ime},
    {"poruka", &TIzdavanjeNarudzbeRez::poruka}};

const SoapFieldList<TBrisanjeNarudzbeRez> TBrisanjeNarudzbeRez::Fields = {
    {"rezultat", &TBrisanjeNarudzbeRez::rezultat}, {"poruka", &TBrisanjeNarudzbeRez::poruka}};

// Picks the address, has it checked and only then builds the client. useWSDL wins over addr: with
// both given, addr is ignored. The caller must test the result for null before using it.
std::unique_ptr<KastroSoap_wsdlPortType> GetKastroSoap_wsdlPortType(bool useWSDL, const std::string& addr,
                                                                    std::shared_ptr<TSoapRemote> HTTPRIO)
{
    // Has to run before the first call, because Call takes its action text from the registry.
    // Repeated calls cost little, as the work is done once.
    RegisterSoapInterfaces();
    // Our layer reads no service description: the built-in one's port is the default address.
    const std::string url = useWSDL || addr.empty() ? std::string(DefaultTrellAddress) : addr + "/soap/index.php";
    // The check covers the default address too, and comes before the remote is made or changed, so
    // after a refusal the caller's object still has its old URL.
    if (!TSoapRemote::IsAllowedUrl(url))
        return nullptr;
    if (!HTTPRIO)
        HTTPRIO = std::make_shared<TSoapRemote>();
    // Replaces any URL the caller had set. Clients built on the same remote share this field, so
    // the latest call here sets it for all of them.
    HTTPRIO->URL = url;
    return std::make_unique<TKastroSoapClient>(std::move(HTTPRIO));
}

void RegisterKastroSoapTypes(TSoapRegistry& registry)
{
    // ActionFor puts the operation in place of the marker: for "dajDetalj" the action becomes
    // "KastroSoap_wsdl#dajDetalj".
    registry.RegisterInterface({InterfaceName, NameSpace, "KastroSoap_wsdl#%operationName%", "UTF-8"});
    // Pairs of class name and XML name. Most drop the leading T, but Tartikl keeps it, so the
    // second name cannot be derived from the first. Replies are read by member name and do not
    // consult this table.
    const std::pair<const char*, const char*> types[] = {
        {"TartiklDetalji", "artiklDetalji"},
        {"Tartikl", "Tartikl"},
        {"TartiklLista", "artiklLista"},
        {"TartiklListaRezultat", "artiklListaRezultat"},
        {"TbrojMaterijala", "brojMaterijala"},
        {"TotvaranjeRNrez", "otvaranjeRNrez"},
        {"TTESTprimanjeFajlaRez", "TESTprimanjeFajlaRez"},
        {"TTESTfajlovi", "TESTfajlovi"},
        {"TTESTlistaFajlaRez", "TESTlistaFajlaRez"},
        {"TTESTdajFajlRez", "TESTdajFajlRez"},
        {"TkategorijeListaRezultat", "kategorijeListaRezultat"},
        {"Tkategorija", "kategorija"},
        {"TkategorijeLista", "kategorijeLista"},
        {"TKastroNarudzbeListaRezultat", "KastroNarudzbeListaRezultat"},
        {"TKastroNarudzbe", "KastroNarudzbe"},
        {"TKastroNarudzbeLista", "KastroNarudzbeLista"},
        {"TZaprimanjeNarudzbeRez", "ZaprimanjeNarudzbeRez"},
        {"TIzdavanjeNarudzbeRez", "IzdavanjeNarudzbeRez"},
        {"TBrisanjeNarudzbeRez", "BrisanjeNarudzbeRez"},
    };
    for (const auto& [className, xmlName] : types)
        registry.RegisterType({className, xmlName, NameSpace, {}});
    // The material rows are not in the service's own type list; they travel under their class names.
    registry.RegisterType({"TSMaterijal", "TSMaterijal", NameSpace, {}});
    registry.RegisterType({"TSMatList", "TSMatList", NameSpace, {}});
}

} // namespace kastro
