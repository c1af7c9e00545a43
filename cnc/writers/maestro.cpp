/*
 * Feeds holes and saw cuts to a collector in the coordinates of each face's workplane, and sends
 * finished scripts on to an external converter. ClassNapravifile loads the keys and starts the run
 * inherited from the SCM writer; DoDrill, DoSawCut and RunConverter are the parts that differ
 * here. Conversion follows one of two routes: one converter start per script, or scripts gathered
 * in the job record for a single later call of DoConvertFiles.
 */
#include "cnc/writers/maestro.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/nclog.h"
#include "cnc/programnames.h"
#include "cnc/writers/cncconverter.h"
#include "cnc/writers/maestrocollector.h"
#include "foundation/converterlauncher.h"
#include "foundation/inifile.h"
#include "foundation/textcase.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/daska.h"
#include "model/rubnetocke.h"

#include <chrono>
#include <thread>

namespace kastro {

std::string MaestroBaseName(const std::string& fileName)
{
    // The extension length includes its dot: P.xcs has 5 characters, and taking off 4 leaves P.
    return fileName.substr(0, fileName.size() - SplitProgramFileName(fileName).ext.size());
}

TMaestroCNC::TMaestroCNC(Tdaska& Ad, TCncMake* Acnc) : TScmCollectorWriter(Ad, Acnc)
{
    IniSection = "TMAESTRO";
}

const TCnCClass& TMaestroCNC::CncClass() const
{
    return kastro::CncClass("TMaestroCNC");
}

TNcCollectorClass TMaestroCNC::GetNcCollectorClass()
{
    return CollectorClassOf<TMaestroCollector>;
}

void TMaestroCNC::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    ReadCncSection(
        ini, IniSection,
        {{"SHOWERROR", SHOWERROR, true},
         {"TABLE1", TABLE1, "AB"},
         {"TABLE2", TABLE2, "AB"},
         {"ORIGIN", ORIGIN, 0},
         {"ZTOP", ZTOP, 0},
         {"XV", FXV, "71"},
         {"XT", FXT, "1114122"},
         {"MULTIPATH", fMultiPath, false},
         {"LASERON", LASERON, false},
         {"LASERD", LASERD, 50.0},
         {"LASERPPARAM", LASERPPARAM, "CreateWorkPieceProbing(\"Probing\", 0, 0, \"Tastatore 90\", \"90\", 0, 1);"},
         {"EXEC", EXEC, ""},
         {"EXECPARAM", EXECPARAM, ""},
         {"EXECPARAM1", EXECPARAM1, ""},
         {"EXECWAIT", EXECWAIT, 1},
         {"H_FIX_X", H_FIX_X, false},
         {"TR_MIRRORX", TR_MIRRORX, false},
         {"TR_MIRRORY", TR_MIRRORY, false},
         {"ADDNESTTHICK", ExtraZSnake, 0.1},
         {"TOOLFILENAME", ToolFileName, ""},
         {"BARCODESUFFIX", Suffix, ""}});
    TCncBaseKeys base;
    base.barpos = base.barSigns = base.barkodStol = base.stripTable = base.tables = base.ignoreSaw = base.saw =
        base.templates = false;
    // Each of the ten pass types starts as its own number in text, "0" to "9". This has to be done
    // before ReadCncBaseKeys receives base.
    for (int k = 0; k < 10; ++k)
        base.PassType[k] = std::to_string(k);
    ReadCncBaseKeys(ini, IniSection, *this, base);
    TScmCollectorWriter::LoadIni();
}

void TMaestroCNC::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    KeepName = aKeepName;
    SetFilename(afn);
    LoadIni();
    NapraviMaestro();
}

void TMaestroCNC::DoDrill(TBrupa& hole)
{
    const int face = hole.Grupa()->Plane();
    float x = Offset.x + hole.Fx, y = Offset.y + hole.Fy, z = hole.GetZ();
    // Edge holes get x along the edge and y from SideFace; faces 2 and 4 count x from the far end.
    // With no offset, a SizeX of 800 and Fx 100 give x 700 on face 2, while a SizeY of 400 and Fy
    // 50 give 350 on face 4 and 50 on face 5. Faces 4 and 5 also swap the offset's axes. Main
    // faces keep x and y, set z to 0 and are drawn.
    switch (face) {
    case 2: x = Offset.x + SizeX - hole.Fx, y = Offset.y + SideFace(hole.Fy); break;
    case 3: y = Offset.y + SideFace(hole.Fy); break;
    case 4: x = Offset.y + SizeY - hole.Fy, y = Offset.x + SideFace(hole.Fx); break;
    case 5: x = Offset.y + hole.Fy, y = Offset.x + SideFace(hole.Fx); break;
    default:
        z = 0;
        DrawCircle(hole.Fx, hole.Fy, hole.GetFI());
        break;
    }
    const Traspored* layout = hole.Grupa()->Raspored();
    GetNcCollector().AddDrill(x, y, hole.GetZ(), z, hole.GetFI(), layout ? layout->TipProlaza : 0, face);
}

void TMaestroCNC::DoSawCut(Vec3f vStart, Vec3f Vend, TrasporedPila& pila, TAbstractCncTool* tool)
{
    // A side outside 0 to 2 counts as 0, and a cut without a parent group is treated as lying on
    // face 0.
    const int side = pila.Strana() >= 0 && pila.Strana() <= 2 ? pila.Strana() : 0;
    const int face = pila.Parent ? pila.Parent->Plane() : 0;
    const int depthVariant = pila.Mode() == 1 ? 3 : 0;
    // on the main faces the machine's left and right are the other way round
    const int turned = face <= 1 && side != 0 ? 3 - side : side;
    // The compensation is a number from 0 to 5 cast to the enum, so it relies on the order of the
    // enum's values. Side 1 with mode 1 gives 3 + 2 = 5 on face 0, but 3 + 1 = 4 on face 3.
    TrubneTocke& curve = NewTempCurve(TcncToolCompenzation(depthVariant + turned));
    for (Vec3f* p : {&vStart, &Vend}) {
        // Both ends move into the face's workplane. On face 4 with a SizeY of 400, the point (30,
        // 100) becomes (300, 30); the braces build the new point before assigning it, so the old x
        // is still there to be used.
        switch (face) {
        case 2: p->x = SizeX - p->x; break;
        case 4: *p = {SizeY - p->y, p->x, p->z}; break;
        case 5: *p = {p->y, p->x, p->z}; break;
        default: break;
        }
        // The cut's depth replaces whatever z the two points came with.
        p->z = float(pila.GetByIndex(5));
    }
    GetNcCollector().AddMill(TAffineVectorList{vStart, Vend}, tool, face, liNone, &curve.MillInfo());
}

void TMaestroCNC::RunConverter(const std::string& fileName)
{
    // EXECPARAM1 takes precedence over EXEC: the script is only queued, and without a job record
    // it is logged and stays unconverted.
    if (!EXECPARAM1.empty()) {
        if (TCncJobRecord* job = CncJobRecord())
            job->Files.push_back(fileName);
        else
            NcLog(fileName + ": no CNC job to convert it with");
        return;
    }
    if (TrimBlanks(EXEC).empty())
        return;
    const std::vector<std::string> arguments = ParameterArguments(EXECPARAM, MaestroBaseName(fileName));
    if (EXECWAIT > 0) {
        StartCncConverter(EXEC, arguments, true, fileName);
        return;
    }
    // Reached when EXECWAIT is 0 or below. A failed start returns without the pause, and an empty
    // EXECPARAM starts nothing but still pauses.
    if (!EXECPARAM.empty() && !StartCncConverter(EXEC, arguments, false, fileName))
        return;
    // An EXECWAIT of -500 pauses for 500 milliseconds, and 0 does not pause.
    if (EXECWAIT < 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(-EXECWAIT));
}

void TMaestroCNC::DoConvertFiles(const std::string& section, const std::vector<std::string>& files)
{
    const IniFile ini(CncSetupIniPath());
    const std::string exec = ini.ReadString(section, "EXEC", ""),
                      parameters = ini.ReadString(section, "EXECPARAM1", "");
    // Built in the order of files, so both lists match entry by entry: P.xcs stands beside P.pgmx.
    std::vector<std::string> programs;
    for (const std::string& file : files)
        programs.push_back(MaestroBaseName(file) + ".pgmx");
    const std::vector<std::string> arguments = ParameterArguments(parameters, {files, programs});
    // No arguments means no converter start, but the short pause below happens in either case.
    if (!arguments.empty())
        StartCncConverter(exec, arguments, false, "CNC job");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TMaestroCyflexCNC::TMaestroCyflexCNC(Tdaska& Ad, TCncMake* Acnc) : TMaestroCNC(Ad, Acnc)
{
    // Set after the base constructor, so the inherited LoadIni reads this section instead.
    IniSection = "TMAESTRO_CYFLEX";
}

const TCnCClass& TMaestroCyflexCNC::CncClass() const
{
    return kastro::CncClass("TMaestroCyflexCNC");
}

} // namespace kastro
