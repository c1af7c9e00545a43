/*
 * Feeds a board's holes and saw cuts into an NC collector, which later turns them into Xilog text.
 * NapraviXilog loads the settings, fills the remark placeholders and then starts WritePrograms;
 * DoDrill and DoSawCut convert positions to table coordinates on the way into the collector.
 * GetNcCollectorClass decides which collector writes the text, so the Cyflex writer differs here
 * by its section and its collector class.
 */
#include "cnc/writers/xilogcnc.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/nclog.h"
#include "cnc/writers/cncconverter.h"
#include "cnc/writers/xilogcollector.h"
#include "foundation/converterlauncher.h"
#include "foundation/inifile.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/daska.h"
#include "model/rubnetocke.h"

namespace kastro {

TStupidXilogCNC::TStupidXilogCNC(Tdaska& Ad, TCncMake* Acnc) : TScmCollectorWriter(Ad, Acnc)
{
    IniSection = "TXILOG";
}

const TCnCClass& TStupidXilogCNC::CncClass() const
{
    return kastro::CncClass("TStupidXilogCNC");
}

TNcCollectorClass TStupidXilogCNC::GetNcCollectorClass()
{
    return CollectorClassOf<TXilogCollector>;
}

void TStupidXilogCNC::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    ReadCncSection(ini, IniSection, {{"SHOWERROR", SHOWERROR, true}});
    ReadXilogSetup(ini, IniSection, Setup, *this);
    // Copied once ReadXilogSetup has filled Setup; DoSawCut and the collector's path compensation
    // both read this member.
    ORIGIN = Setup.ORIGIN;
    ReadCncSection(ini, IniSection,
                   {{"LASERON", LASERON, false},
                    {"LASERD", LASERD, 50.0},
                    {"LASERPPARAM", LASERPPARAM, "XTA X=DZ Y=0 T=190"},
                    {"EXECPARAM", EXECPARAM, ""},
                    {"LEADINANGLE", fLeadInAngle, 45.0},
                    {"LEADINSNAKEONLY", fLeadInSnakeOnly, false},
                    {"LEADINSAFEZ", fLeadInSafeZStart, 5.0},
                    {"TOOLFILENAME", ToolFileName, ""},
                    {"BARCODESUFFIX", Suffix, ""}});
    TScmCollectorWriter::LoadIni();
}

void TStupidXilogCNC::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    KeepName = aKeepName;
    SetFilename(afn);
    LoadIni();
    NapraviXilog();
}

void TStupidXilogCNC::NapraviXilog()
{
    // Loading here lets the method run without ClassNapravifile before it.
    LoadIni();
    try {
        ReplaceXilogRemarks(Setup.AddLineBegin, OrgDaska()->PrimjedbaList);
        ReplaceXilogRemarks(Setup.AddLineEnd, OrgDaska()->PrimjedbaList);
    } catch (const TXilogRemarkError& e) {
        LogBoardErrors(*OrgDaska(), {std::string("no Xilog program: ") + e.what()});
        // Leaves before WritePrograms, so no program is started with an unfilled placeholder.
        return;
    }
    WritePrograms();
}

void TStupidXilogCNC::DoDrill(TBrupa& hole)
{
    const int face = hole.Grupa()->Plane();
    // On the main faces z stays 0 and the depth goes only into the third argument of AddDrill;
    // edge holes pass GetZ in both places.
    float x = 0, y = 0, z = 0;
    switch (face) {
    case 0:
    case 1:
        x = Offset.x + hole.Fx;
        y = Offset.y + hole.Fy;
        DrawCircle(hole.Fx, hole.Fy, hole.GetFI());
        break;
    case 2:
    case 3:
        x = Offset.x + hole.Fx;
        y = Offset.y + SideFace(hole.Fy);
        z = hole.GetZ();
        break;
    case 4:
    case 5:
        x = Offset.x + SideFace(hole.Fx);
        y = Offset.y + hole.Fy;
        z = hole.GetZ();
        break;
    default: break;
    }
    const Traspored* layout = hole.Grupa()->Raspored();
    GetNcCollector().AddDrill(x, y, hole.GetZ(), z, hole.GetFI(), layout ? layout->TipProlaza : 0, face);
}

void TStupidXilogCNC::DoSawCut(Vec3f vStart, Vec3f Vend, TrasporedPila& pila, TAbstractCncTool* tool)
{
    // Without a tool, or with a diameter of 0, r is 0 and the path keeps its full length.
    float r = tool && tool->DIAMeter() != 0 ? float(tool->DIAMeter() / 2) : 0;
    const int side = pila.Strana();
    const int face = pila.Parent ? pila.Parent->Plane() : 0;
    // A side outside 0 to 2 becomes 0 before the cast.
    auto compensation = TcncToolCompenzation(side >= 0 && side <= 2 ? side : 0);
    switch (face) {
    case 2:
        // The sign follows the cutting direction so that both ends move inwards: with r 100, a cut
        // from 600 to 0 becomes 500 to 100, and one from 0 to 600 becomes 100 to 500.
        if (vStart.x > Vend.x)
            r = -r;
        vStart.x += r;
        Vend.x -= r;
        break;
    case 3:
        vStart.x += r;
        Vend.x -= r;
        break;
    case 4:
    case 5:
        vStart.y += r;
        Vend.y += r;
        break;
    default:
        // on the main faces the machine's left and right are the other way round
        if (ORIGIN == 0)
            compensation = side == 1 ? ctcRight : side == 2 ? ctcLeft : ctcCenter;
        break;
    }
    // The compensation travels in this curve's MillInfo, from which the collector picks the code
    // of the path.
    TrubneTocke& curve = NewTempCurve(compensation);
    vStart.z = Vend.z = float(pila.GetByIndex(5));
    // The cut enters as a milling path with both ends at the same depth, not as a saw cut.
    GetNcCollector().AddMill(TAffineVectorList{vStart, Vend}, tool, face, liNone, &curve.MillInfo());
}

void TStupidXilogCNC::RunConverter(const std::string& fileName)
{
    // An empty EXECPARAM falls back to the quoted file name followed by -s.
    StartCncConverter(Setup.EXEC, ParameterArguments(EXECPARAM.empty() ? "\"%s\" -s" : EXECPARAM, fileName), false,
                      fileName);
}

const TCnCClass& TXilogCNC::CncClass() const
{
    return kastro::CncClass("TXilogCNC");
}

TCyflexCNC::TCyflexCNC(Tdaska& Ad, TCncMake* Acnc) : TStupidXilogCNC(Ad, Acnc)
{
    IniSection = "TCYFLEX";
}

const TCnCClass& TCyflexCNC::CncClass() const
{
    return kastro::CncClass("TCyflexCNC");
}

TNcCollectorClass TCyflexCNC::GetNcCollectorClass()
{
    return CollectorClassOf<TCyflexCollector>;
}

} // namespace kastro
