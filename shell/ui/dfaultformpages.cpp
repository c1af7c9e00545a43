// The pages of the defaults dialog for materials, the room, carcasses, legs, backs,
// fronts, frame fronts, shelves and worktops.
#include "shell/ui/dfaultform.h"

#include "foundation/defaultdata.h"
#include "foundation/numtext.h"
#include "foundation/ui/integeredit.h"
#include "shell/hardwareitems.h"
#include "shell/ui/defaultsbinder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QIcon>
#include <QPainter>
#include <QRadioButton>

#include <cmath>

namespace kastro {

namespace {

// The catalogue's length items as "name thickness", or its piece items by name.
QStringList HardwareChoices(int kind)
{
    // A null catalogue gives an empty list, so a choice built from it merely has no entries.
    QStringList items;
    IHardwareItems* catalogue = HardwareItems();
    if (!catalogue)
        return items;
    for (int i = 0; i < catalogue->GetCount(kind); ++i) {
        const HardwareItemChoice item = catalogue->GetData(kind, i);
        // Kind 0 joins name and thickness with a blank: Naziv "Bukva" with a thickness of 2
        // becomes "Bukva " followed by what FloatToText makes of 2.
        items << QString::fromStdString(kind == 0 ? item.Naziv + " " + FloatToText(item.debljina) : item.Naziv);
    }
    return items;
}

// Fixes the kind at 0 so that the function itself can be handed to b.List; the catalogue is read
// when the function is called, not when it is handed over.
QStringList EdgeBands()
{
    return HardwareChoices(0);
}

QStringList PieceItems()
{
    return HardwareChoices(1);
}

// A pair of radio buttons for two flags of which exactly one is on.
void FlagPair(TDefaultsBinder& b, const char* name, const char* first, const char* second, bool& a, bool& c)
{
    // The click handler and the filler keep references to the binder and the flags, so those must
    // outlive the buttons. The callers here pass fields of ProgramDefaults.
    auto* one = new QRadioButton(first, b.Parent());
    // The digits keep the two object names apart: CarcassGroup passes "PodniKONU" for the first
    // carcass, which gives "PodniKONU0" and "PodniKONU1".
    one->setObjectName(QString(name) + "0");
    auto* other = new QRadioButton(second, b.Parent());
    other->setObjectName(QString(name) + "1");
    // Each pair needs a group of its own: radio buttons under one parent otherwise switch each
    // other off, so a choice in one pair could clear another pair.
    auto* group = new QButtonGroup(b.Parent());
    group->addButton(one, 0);
    group->addButton(other, 1);
    b.AddWidget(one);
    b.AddWidget(other);
    QObject::connect(group, &QButtonGroup::idClicked, one, [&b, &a, &c](int id) {
        if (b.Filling())
            return;
        a = id == 0;
        c = id == 1;
    });
    // Filling looks at a alone. A record with both flags equal is shown by a's value and stays as
    // it is until someone clicks.
    b.AddFiller([one, other, &a] { (a ? one : other)->setChecked(true); });
}

// The corner of a frame front for each joint kind: the rail over the stile, the
// stile over the rail, or a mitre.
QIcon FrameJointIcon(int kind)
{
    QPixmap picture(40, 40);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(222, 184, 135));
    // The bars are 36 long and 10 thick and both start at (2, 2), so they share a 10 by 10 corner.
    // The kinds differ in which bar gets that corner.
    const QRect rail(2, 2, 36, 10), stile(2, 2, 10, 36);
    if (kind == 2) {
        // The mitre splits the corner along the line from (2, 2) to (12, 12), an edge that both
        // polygons contain.
        painter.drawPolygon(QPolygon({{2, 2}, {38, 2}, {38, 12}, {12, 12}}));
        painter.drawPolygon(QPolygon({{2, 2}, {12, 12}, {12, 38}, {2, 38}}));
    } else if (kind == 0) {
        // Moving the top edge down by 10 makes the stile start at y = 12, right below the rail,
        // which keeps its full width.
        painter.drawRect(stile.adjusted(0, 10, 0, 0));
        painter.drawRect(rail);
    } else {
        painter.drawRect(rail.adjusted(10, 0, 0, 0));
        painter.drawRect(stile);
    }
    return QIcon(picture);
}

// Binds one carcass record to a group of edits. The name serves as a prefix for the object names,
// for example "PodniKOvis" and "PodniKUvis", so the same fields of several carcasses stay
// distinguishable.
void CarcassGroup(TDefaultsBinder& b, const char* name, const char* caption, TdefElm& record, bool standing)
{
    b.Group(name, caption);
    const QString prefix(name);
    // The bytes of toUtf8 last until the end of the statement, so the callee can use the name
    // pointer during the call but must not keep it.
    b.Int((prefix + "vis").toUtf8().constData(), "Visina", record.vis, 10, 999999);
    b.Int((prefix + "dub").toUtf8().constData(), "Dubina", record.dub, 10, 999999);
    b.Int((prefix + "sir").toUtf8().constData(), "Širina", record.sir, 10, 999999);
    // A standing carcass has legs or a notch, so N and U are coupled as a pair; a hanging one
    // offers U alone and its N is left untouched.
    if (standing) {
        FlagPair(b, (prefix + "NU").toUtf8().constData(), "Nogice", "Urez", record.N, record.U);
    } else {
        b.Check((prefix + "U").toUtf8().constData(), "Urez", record.U);
    }
    b.Check((prefix + "C").toUtf8().constData(), "Cokla", record.C);
    b.EndGroup();
}

void BackGroup(TDefaultsBinder& b, const char* name, const char* caption, TDefLedja& back)
{
    b.Group(name, caption);
    const QString prefix(name);
    b.Choice((prefix + "tip").toUtf8().constData(), "", {"Puna", "Falc", "Nut", "Bez ledne plohe"}, back.tip);
    b.Int((prefix + "deb").toUtf8().constData(), "Debljina", back.deb, 0, 100);
    b.Int((prefix + "ure").toUtf8().constData(), "Urezano", back.ure, 0, 100);
    b.Int((prefix + "uvu").toUtf8().constData(), "Uvuceno", back.uvu, 0, 100);
    b.EndGroup();
}

} // namespace

// Adds pages through the shared binder: a page or column call sets where the controls after it go,
// so the order of the calls is the layout. The controls are bound to ProgramDefaults itself, not
// to a copy.
void TDfaultform::BuildMaterialPages()
{
    TDefaultsBinder& b = *binder_;
    Tdefaultdata& d = ProgramDefaults;
    AddPage("tsMaterijali", "Materijali Elemenata");
    for (int tag = 1; tag <= 8; ++tag) {
        if (tag == 5)
            b.NewColumn();
        AddPicture(tag);
    }
    b.NewColumn();
    b.Check("cbZabraniRotacijuGoda", "Smjer goda definiran materijalom", d.ZabraniRotacijuGoda);

    AddPage("tsProstorija", "Prostorija");
    for (int tag = 9; tag <= 12; ++tag)
        AddPicture(tag);
    b.NewColumn();
    b.Group("gbDimenzije", " Dimenzije ");
    b.Int("edSobaVisg", "Visina G.", d.defSobaDim.visg, 0, 3000, 10);
    b.Int("edSobaVisd", "Visina D.", d.defSobaDim.visd, 500, 3000, 10);
    b.Int("edSobaSir", "Širina", d.defSobaDim.sir, 0, 10000, 10);
    b.Int("edSobaDuz", "Dužina", d.defSobaDim.duz, 500, 10000, 10);
    b.EndGroup();
}

void TDfaultform::BuildCarcassPages()
{
    TDefaultsBinder& b = *binder_;
    Tdefaultdata& d = ProgramDefaults;
    AddPage("tsKorpus", "Korpus");
    CarcassGroup(b, "PodniKO", "Podni korpus", d.PodniKO, true);
    CarcassGroup(b, "PodniKU", "Podni kutni korpus", d.PodniKU, true);
    b.NewColumn();
    CarcassGroup(b, "ViseciKO", "Viseci korpus", d.ViseciKO, false);
    CarcassGroup(b, "ViseciKU", "Viseci kutni korpus", d.ViseciKU, false);
    b.NewColumn();
    b.Int("edDefGornjaSir", "Širina ojacanja", d.DefGornja.sir, 10, 999999);
    b.Int("edDebda", "Debljina daske", d.DefOstalo.debda, 1, 100);
    b.Int("edVisvis", "Visina visecih", d.DefOstalo.visvis, 10, 3000);
    b.Int("edDebCokl", "Debljina cokla", d.DefOstalo.DebCokl, 1, 100);
    b.Group("gbKantKorpus", " Rubna traka ");
    b.List("cmbKantKorpus", "", d.DefKantKorpus.traka, EdgeBands);
    b.EndGroup();

    AddPage("tsNogice", "Nogice, Urezi");
    b.Group("gbNogice", "Nogice");
    // The leg sizes are not stored as integers, so they go through a getter and a setter: 99.6 is
    // shown as 100, and the fraction stays in the record until the setter runs. The lambdas may
    // outlive this function because d refers to ProgramDefaults, not to a local object.
    b.Int("edNogiceVis", "Visina", [&d] { return static_cast<int>(std::lround(d.DefNogice.vis)); },
          [&d](int v) { d.DefNogice.vis = v; }, 0, 500);
    b.Int("edNogiceDeb", "Debljina", [&d] { return static_cast<int>(std::lround(d.DefNogice.deb)); },
          [&d](int v) { d.DefNogice.deb = v; }, 0, 500);
    b.List("cmbTipNogice", "Tip Nogice", d.DefPotNogica.tip, PieceItems);
    b.Number("edNogiceL", "Lijevo", d.DefNogice.L, true);
    b.Number("edNogiceD", "Desno", d.DefNogice.D, true);
    b.Number("edNogiceP", "Naprijed", d.DefNogice.P, true);
    b.Number("edNogiceZ", "Nazad", d.DefNogice.Z, true);
    b.EndGroup();
    b.NewColumn();
    b.Group("gbUrezPodni", "Urez na podnom korpusu");
    b.Int("edUrPOvis", "Visina", d.DefUrPO.vis, 0, 500);
    b.Int("edUrPOdub", "Dubina", d.DefUrPO.dub, 0, 500);
    b.EndGroup();
    b.Group("gbUrezViseci", "Urez na visecem korpusu ");
    b.Int("edUrVIvis", "Visina", d.DefUrVI.vis, 0, 500);
    b.Int("edUrVIdub", "Dubina", d.DefUrVI.dub, 0, 500);
    b.EndGroup();

    AddPage("tsLeda", "Leda");
    BackGroup(b, "Ledja", " Podni ", d.DefLedja);
    b.NewColumn();
    BackGroup(b, "LedjaViseci", "Viseci ", d.DefLedjaViseci);
}

void TDfaultform::BuildFrontPages()
{
    TDefaultsBinder& b = *binder_;
    Tdefaultdata& d = ProgramDefaults;
    AddPage("tsVrata", "Vrata, Ruckice");
    b.Group("gbFuge", "Fuge");
    b.Number("edVrataL", "Lijevo", d.DefVrata.l);
    b.Number("edVrataDe", "Desno", d.DefVrata.de);
    b.Number("edVrataG", "Gore", d.DefVrata.g);
    b.Number("edVrataD", "Dolje", d.DefVrata.d);
    b.Number("edFugaIzmedju", "Između fronti", d.DefVrata.FugaIzmedju);
    b.EndGroup();
    b.Group("gbKantFronta", " Rubna traka ");
    b.List("cmbKantFronta", "", d.DefKantFronta.traka, EdgeBands);
    b.EndGroup();
    b.NewColumn();
    b.Group("gbRuckice", "Ruckice");
    b.Int("edOdRuba", "Odmaknuto od ruba", d.DefRuckice.OdRuba, 0, 500);
    b.Int("edDuljina", "Duljina", d.DefRuckice.Duljina, 0, 500);
    // This flag is kept with the doors in DefVrata, although its check box stands among the handle
    // sizes of DefRuckice.
    b.Check("cbDodajRuckicu", "Dodaj ruckicu", d.DefVrata.ruckica);
    b.EndGroup();
    b.Group("gbZamjenaFronte", "Zamjena fronte");
    b.Check("cbZmFrNewVarMak", "Nove varijable i makroi", d.DefVrata.ZmFrNewVarMak);
    b.Check("cbZmFrNewSifre", "Nove šifre", d.DefVrata.ZmFrNewSifre);
    b.Check("cbZmFrNewProg", "Novi programi", d.DefVrata.ZmFrNewProg);
    b.Check("cbZmFrNewPrimjedbe", "Nove primjedbe", d.DefVrata.ZmFrNewPrimjedbe);
    b.Check("cbZmFrNewRuckice", "Zamjeni ručkice", d.DefVrata.ZmFrNewRuckice);
    b.EndGroup();

    AddPage("tsUklade", "Uklade");
    b.Int("edSbl", "Širina bocnih letvica", d.DefUklada.sbl, 0, 1000);
    b.Int("edSpl", "Širina poprecnih letvica", d.DefUklada.spl, 0, 1000);
    b.Group("gbDebljinaIspune", "Debljina ispune");
    b.Int("edDebd", "drvo", d.DefUklada.debd, 0, 100);
    b.Int("edDebs", "staklo", d.DefUklada.debs, 0, 100);
    b.EndGroup();
    // The captions are empty because the pictures take their place. The loop relies on button ids
    // 0 to 2, the same numbers FrameJointIcon draws and Spoj stores.
    QButtonGroup* joints = b.Choice("gbSpojOkvira", " Spoj okvira", {"", "", ""}, d.DefUklada.Ispuna.Spoj);
    for (int kind = 0; kind < 3; ++kind) {
        joints->button(kind)->setIcon(FrameJointIcon(kind));
        joints->button(kind)->setIconSize(QSize(40, 40));
    }
    b.NewColumn();
    b.Group("gbIspunaVeca", " Ispuna veca od otvora ");
    b.Int("edDrvenaLD", "Drvena: Lijevo, Desno", d.DefUklada.Ispuna.DrvenaLD, 0, 100);
    b.Int("edDrvenaGD", "Drvena: Gore, Dolje", d.DefUklada.Ispuna.DrvenaGD, 0, 100);
    b.Int("edStaklenaLD", "Staklena: Lijevo, Desno", d.DefUklada.Ispuna.StaklenaLD, 0, 100);
    b.Int("edStaklenaGD", "Staklena: Gore, Dolje", d.DefUklada.Ispuna.StaklenaGD, 0, 100);
    b.EndGroup();

    // p has to be a reference: the edits below bind to its fields, and a copy would vanish at the
    // end of the function.
    TdefPoliceRp& p = d.DefPolice;
    AddPage("tsPolice", "Police, Radne plohe");
    b.Group("gbPolice", " Police ");
    // Offsets on this page may be negative, from -1000 to 1000, which turns them to the opposite
    // side of the edge; thicknesses start at 0.
    b.Int("edPolicauvucena", "Uvucena od prednjeg ruba", p.Policauvucena, -1000, 1000);
    b.Int("edPoldeb", "Debljina", p.poldeb, 0, 100);
    b.Int("edFiksnaUvucena", "fiksna polica", p.FiksnaUvucena, -1000, 1000);
    b.Int("edVertikalnaUvucena", "pregrada", p.VertikalnaUvucena, -1000, 1000);
    b.Int("edPolicaUza", "Uža od svjetlog otvora", p.PolicaUza, -1000, 1000);
    b.EndGroup();
    b.Group("gbStropne", " Stropne plohe");
    b.Int("edStropnaIzvucena", "Izvucena preko ruba", p.StropnaIzvucena, -1000, 1000);
    b.Int("edStdeb", "Debljina", p.stdeb, 0, 100);
    b.EndGroup();
    b.Group("gbPodne", " Podne plohe");
    b.Int("edPodnaIzvucena", "Izvucena preko ruba", p.PodnaIzvucena, -1000, 1000);
    b.Int("edPodnadeb", "Debljina", p.podnadeb, 0, 100);
    b.EndGroup();
    b.NewColumn();
    b.Group("gbRadnePlohe", " Radne plohe");
    b.Int("edRpdeb", "Debljina", p.rpdeb, 0, 100);
    b.Int("edRpDoZidaManjeOd", "Produži do zida ako je manje od:", p.RpDoZidaManjeOd, 0, 10000);
    b.Int("edRPizvucena", "Izvuceno naprijed", p.RPizvucena, -1000, 1000);
    b.Int("edRpIzucenaNazad", "Izvuceno otraga", p.RpIzucenaNazad, -1000, 1000);
    b.Int("edRpIzucenaBocno", "Izvuceno bocno", p.RpIzucenaBocno, -1000, 1000);
    const QString limits = "Granicne visine elemenata na koje se stavlja radna ploca";
    // Int returns the edit it made, so both limits can be given the same tooltip.
    b.Int("edRpMinEH", "Visina elementa: Min", p.RpMinEH, 0, 10000)->setToolTip(limits);
    b.Int("edRpMaxEH", "Visina elementa: Max", p.RpMaxEH, 0, 10000)->setToolTip(limits);
    b.Text("edSifraRP", "Šifra", p.SifraRP);
    b.EndGroup();
}

} // namespace kastro
