/*
 * Holds the program-wide defaults record and fills a record with factory values.
 * SetFactoryDefaults writes into the caller's record instead of replacing it, so a field it does
 * not mention, such as DefRuckice.Model, survives the call. Small structs are assigned whole, and
 * two helpers cover the carcass and back panel blocks that repeat.
 */
#include "foundation/defaultdata.h"

namespace kastro {

Tdefaultdata ProgramDefaults;

namespace {

constexpr std::int32_t White = 16777215;
constexpr std::int32_t DefaultPriceCalculation = 1;

// Writes N in every case, so a caller that wants to keep the old leg flag has to read it first and
// pass it back in.
void SetCarcass(TdefElm& carcass, float vis, float sir, float dub, bool onLegs)
{
    carcass.vis = vis;
    carcass.sir = sir;
    carcass.dub = dub;
    carcass.N = onLegs;
    carcass.U = false;
    carcass.C = false;
}

// Sets every field of the struct, so nothing of an earlier back panel remains: a 3 mm panel in a 5
// mm deep groove, inset by 30 mm.
void SetBackPanel(TDefLedja& back)
{
    back.tip = 2;
    back.deb = 3;
    back.ure = 5;
    back.uvu = 30;
}

} // namespace

void SetFactoryDefaults(Tdefaultdata& d, const MaterialIdLookup& materialIdFromName)
{
    d.TexNames.DefElmName[9] = FactoryUpstandMaterial;
    // Calling an empty std::function would throw; without a lookup only the name is set and
    // DefElmTex[9] keeps its old id.
    if (materialIdFromName)
        d.DefElmTex[9] = materialIdFromName(FactoryUpstandMaterial);

    d.TrakaMaxSira = 10;

    // Wall carcasses never stand on legs: ViseciKO.N and ViseciKU.N keep what they hold.
    const bool wallOnLegs = d.ViseciKO.N, wallCornerOnLegs = d.ViseciKU.N;
    SetCarcass(d.PodniKO, 820, 800, 600, true);
    SetCarcass(d.PodniKU, 820, 800, 600, true);
    SetCarcass(d.ViseciKO, 820, 600, 300, wallOnLegs);
    SetCarcass(d.ViseciKU, 820, 600, 300, wallCornerOnLegs);

    // The braced lists here and below follow the member order of their structs, so reordering
    // members in the header would silently move these values to other fields.
    d.DefNogice = {50, 50, 50, 50, 50, 50};
    d.DefUrPO = {50, 50};
    d.DefUrVI = {50, 50};
    // Only the width is set; DefGornja.tip keeps what it holds.
    d.DefGornja.sir = 60;
    d.DefOstalo = {2000, 18, 12};
    SetBackPanel(d.DefLedja);
    SetBackPanel(d.DefLedjaViseci);
    d.defSobaDim = {1000, 1500, 4000, 4000};

    TdefVrata& v = d.DefVrata;
    v.l = v.d = v.g = v.de = v.FugaIzmedju = 2;
    v.ruckica = true;
    v.maxsirina = 2600;
    v.MaxVisina = 2850;
    v.ZmFrNewVarMak = v.ZmFrNewSifre = v.ZmFrNewProg = v.ZmFrNewPrimjedbe = false;
    v.ZmFrNewRuckice = true;

    TDefRuckice& r = d.DefRuckice;
    r.tipr = 1;
    r.smjerpodni = 1;
    r.smjerviseci = 0;
    r.polozajpodni = 1;
    r.polozajviseci = 0;
    r.Duljina = 130;
    r.OdRuba = 30;
    r.boja = White;

    d.DefKantKorpus = {0, White, true};
    d.DefKantFronta = {0, White, true};
    d.DefPotRuckica = {0, 1};
    d.DefPotNogica = {1, 1};
    d.DefpotPant = {2, 2};

    TdefPoliceRp& p = d.DefPolice;
    p.Policauvucena = 5;
    p.RPizvucena = 50;
    p.PodnaIzvucena = 0;
    p.StropnaIzvucena = 50;
    p.p4 = 0;
    p.poldeb = 18;
    p.rpdeb = 40;
    p.podnadeb = 40;
    p.stdeb = 40;
    p.RpTipizracuna = 1;
    p.RpIzucenaNazad = 0;
    p.RpIzucenaBocno = 0;
    p.RpDoZidaManjeOd = 0;
    p.RpMinEH = 400;
    p.RpMaxEH = 1000;
    p.IzracunStropne = 1;
    p.IzracunPodne = 1;
    p.SifraRP = "%SM%";

    TDefuklada& u = d.DefUklada;
    u.sbl = 50;
    u.spl = 50;
    u.uvecana = 5;
    u.debd = 8;
    u.debs = 3;
    u.Ispuna.DrvenaLD = u.Ispuna.DrvenaGD = u.Ispuna.StaklenaLD = u.Ispuna.StaklenaGD = 5;

    d.PotFileNames = {};
    d.PotFileNamePPC.clear();

    // AskIfOnlyOne is not assigned here and keeps its earlier value.
    TErrorChk& e = d.ErrorChk;
    e.ErrorSystem = e.ChkDebljina = e.TakeClosestOne = e.ChkDimenzije = e.TurnOfRotGod = false;
    e.ChkSirinaTrake = e.ShowerrorMsg = e.SetNullMatOnError = e.TPromjeniDebljinu = false;
    e.ChkMatNemaGod = true;

    // BrojDecimala is likewise left as it was, while the folder names are emptied.
    TDefProjekt& pr = d.DefProjekt;
    pr.OPP = false;
    pr.RuckiceFolder.clear();
    pr.FronteFolder.clear();
    pr.NogiceFolder.clear();
    pr.LadiceFolder.clear();
    pr.KutniSkrece = false;
    pr.PromjenaBojeBoka = true;
    pr.ZamjenaNogica = 2;
    pr.GeneriranjeCnCPrograma = 0;
    pr.DuljinaPrograma = 8;
    pr.ZbrojiDaske = true;
    pr.GrupirajPoSifri = pr.ZanemariIme = pr.ZanemariImeE = pr.ZanemariSifru = false;
    pr.ZanemariPrimjedbu = true;
    pr.UcitajMakro = false;
    pr.SlaganjePoredosljedu = true;
    pr.KutniViseciSkrece = false;
    pr.UkljucenSnap = true;
    pr.VarFieldFileName.clear();
    pr.KoristiStandardnaPolja = true;
    pr.IzbaciRupeIzvanDaske = true;

    d.Deflabele.Labele = false;
    d.Deflabele.TipPrikaza = 3;
    d.Deflabele.VelcinaFonta = 50;
    // Clearing all bits first leaves exactly types 2 to 5 visible, whatever the record held
    // before.
    d.Deflabele.Vidljivi.reset();
    for (int type : {2, 3, 4, 5})
        d.Deflabele.Vidljivi.set(type);

    d.defCNC = {false, "", false};
    d.ZabraniRotacijuGoda = false;
    d.DefIzracun = {DefaultPriceCalculation, DefaultPriceCalculation, DefaultPriceCalculation,
                    DefaultPriceCalculation};
    // Message 8 belongs to gluing and message 9 to oversize; all three switches are on.
    d.DefLjepljenje = {true, true, 8, true, 9};
}

} // namespace kastro
