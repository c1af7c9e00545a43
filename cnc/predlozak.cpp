/*
 * Sets up and frees the private board copy that a program writer works on, and holds the tool,
 * name and face helpers writers share. The constructor copies the board with its holes, then reads
 * the sizes and machined faces from the copy and loads Tool.dat; a bare writer skips all of that.
 * SetWorkPlanes relies on the faces collected there. In table mode the new program names are
 * written to the design's board while naming and compared once more in the destructor.
 */
#include "cnc/predlozak.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/metafile.h"
#include "cnc/programnames.h"
#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/useralerts.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/raspored.h"
#include "model/basecurve.h"
#include "model/boardprogram.h"
#include "model/cncmillinfo.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/tockesystem.h"

#include <filesystem>

namespace kastro {

TFaceSet VertHorFaces(bool vertical, bool horizontal)
{
    TFaceSet faces;
    if (vertical)
        faces.set(0).set(1);
    if (horizontal)
        for (std::size_t face = 2; face <= 5; ++face)
            faces.set(face);
    return faces;
}

TToolDataError::TToolDataError(const std::string& toolFile, const std::string& value)
    : std::runtime_error("'" + value + "' is not a valid tool diameter (" + toolFile + ")"), ToolFile(toolFile),
      Value(value)
{
}

TCcnPredlozak::TCcnPredlozak(Tdaska& Ad, TCncMake* Acnc)
    : CalculateToolOffset(ProgramDefaults.defCNC.CncOffsetAlata), fOrgDaska(&Ad)
{
    FDaska.reset(Tdaska::CreateDaska(Ad.ParentObject(), 1, 1, 1, 1, 1, 1));
    FDaska->Kopiraj(Ad);
    if (const TGrupaList* holes = FindListaRupa(Ad))
        ListaRupa(*FDaska).KopirajWithLinks(*holes);
    // the program is written at the board's nominal size
    if (FDaska->HasCncSetupDaske() && FDaska->CncSetupDaske().Oversize().Enabled())
        FDaska->CncSetupDaske().Oversize().SetEnabled(false);
    Strane.set(0);
    TakeDriverSwitches(Acnc);
    // Read after the oversize is switched off, so that the sizes are those of the nominal board.
    SizeX = FDaska->GetCutWidth();
    SizeY = FDaska->GetCutLength();
    Fd = static_cast<float>(FDaska->GetDebljina());
    CollectFaces();
    const std::string toolDat = FindPathNoCase(GetToolFolder(), "Tool.dat");
    if (std::filesystem::is_regular_file(toolDat))
        ToolList.LoadFromFile(toolDat);
}

// FDaska stays null here, so methods that dereference the copy, such as ImaRupe or CollectFaces,
// must not be called.
TCcnPredlozak::TCcnPredlozak(TBareWriter, Tdaska& Ad, TCncMake* Acnc) : fOrgDaska(&Ad)
{
    TakeDriverSwitches(Acnc);
}

void TCcnPredlozak::TakeDriverSwitches(const TCncMake* Acnc)
{
    if (!Acnc)
        return;
    Build = Acnc->Build;
    Proboj = Acnc->Proboj;
    MirorX = Acnc->MirorX;
    MirorY = Acnc->MirorY;
    SWapXY = Acnc->SWapXY;
    Formule = Acnc->Formule;
}

TCcnPredlozak::~TCcnPredlozak()
{
    if (!FDaska)
        return;
    // Names 0 and 1 go back only in table mode and only where they differ; they are read from the
    // copy, so this comes before it is freed.
    if (FbarkodStol && fOrgDaska)
        for (int index : {0, 1})
            if (GetCleanProgram(*FDaska, index) != GetCleanProgram(*fOrgDaska, index))
                SetProgram(*fOrgDaska, index, GetCleanProgram(*FDaska, index));
    if (TGrupaList* holes = FindListaRupa(*FDaska))
        holes->RemoveLinks();
    FDaska.reset(); // freeing the copy takes it out of its parent
}

const TCnCClass& TCcnPredlozak::CncClass() const
{
    return kastro::CncClass("TCcnPredlozak");
}

// Tool "5" is looked up as "T5" in Tool.dat, and DIAM is read from the file named there. A curve
// without a tool, or a tool without data, gives 0, which callers must expect.
double TCcnPredlozak::getToolDiameter(const TBaseCurve& Tr)
{
    if (Nesting && ProgramDefaults.defCNC.NestingToolOnly)
        return NestingSirinaGlodala;
    const std::string& tool = Tr.MillSettings().Tool;
    if (tool.empty())
        return 0;
    const std::unique_ptr<StringList> data = GetToolData("T" + tool);
    if (!data || data->Empty())
        return 0;
    const std::string value = data->Value("DIAM");
    double diameter = 0;
    if (!TextToFloat(value, diameter))
        throw TToolDataError(ToolList.Value("T" + tool), value);
    return diameter;
}

void TCcnPredlozak::ApplyTableToName(int face)
{
    if (!FbarkodStol)
        return;
    SetMasterStol(face);
    // With KeepName a program name already on the copy stays; otherwise it is built from the clean
    // program name or, failing that, from the file name without its extension.
    if (!KeepName || BProgram(*FDaska, 0).empty()) {
        std::string name = GetCleanProgram(*FDaska, 0);
        if (name.empty()) {
            const TFileNameParts parts = SplitProgramFileName(Fn);
            name = parts.name;
            if (const std::size_t at = parts.ext.empty() ? std::string::npos : name.find(parts.ext);
                at != std::string::npos)
                name.erase(at, parts.ext.size());
        }
        const std::string table = std::to_string(MasterStol);
        // Program P12 on table 2 becomes P122 with Barpos 1 and 2P12 with any other value.
        SetProgram(*fOrgDaska, 0, Barpos == 1 ? name + table : table + name);
        SetProgram(*FDaska, 0, BProgram(*fOrgDaska, 0));
    }
    // The file takes the board's program name but keeps its folder and extension: C:\Out\P12.mpr
    // becomes C:\Out\P122.mpr, and SetFilename renews the second name too.
    if (!STRIPTABLEFROMFILENAME) {
        const TFileNameParts parts = SplitProgramFileName(Fn);
        SetFilename(parts.folder + BProgram(*fOrgDaska, 0) + parts.ext);
    }
}

void TCcnPredlozak::LoadIni()
{
    RemoveSawGroups(IGNORESAW);
}

// The edges go with face 0; face 1 takes them over (0x3E, faces 1 to 5) only when face 0 has no
// machining, and is otherwise alone (0x02). Strane must therefore be filled first. Other face
// numbers leave WorkPlanes as it was.
void TCcnPredlozak::SetWorkPlanes(int face)
{
    if (face == 0) {
        WorkPlanes = TFaceSet(0x3D); // 0, 2..5
    } else if (face == 1) {
        WorkPlanes = Strane.test(0) ? TFaceSet(0x02) : TFaceSet(0x3E);
    }
}

void TCcnPredlozak::ClassNapravifile(Tdaska&, TCncMake*, const std::string&, bool)
{
    ShowMessage(NotImplementedText);
}

void TCcnPredlozak::OrjentirajDaskuNaStol() {}

void TCcnPredlozak::SetFilename(const std::string& Value)
{
    Fn = Value;
    JedanPlaneFn = SecondProgramName(Value);
}

std::unique_ptr<StringList> TCcnPredlozak::GetToolData(const std::string& tool) const
{
    const std::string file = ToolList.Value(tool);
    if (file.empty())
        return nullptr;
    const std::string path = FindPathNoCase(GetToolFolder(), file);
    if (!std::filesystem::is_regular_file(path))
        return nullptr;
    auto data = std::make_unique<StringList>();
    data->LoadFromFile(path);
    return data;
}

std::string TCcnPredlozak::getTipProlaza(const TgrupaRupa& tr) const
{
    const int k = tr.Raspored() ? tr.Raspored()->TipProlaza : 0;
    return Ftipprolaza[k % 10];
}

// Counts groups, so a group without holes also gives true.
bool TCcnPredlozak::ImaRupe() const
{
    const TGrupaList* holes = FindListaRupa(*FDaska);
    return holes && holes->GetCount() > 0;
}

void TCcnPredlozak::RemoveSawGroups(bool flag)
{
    TGrupaList* holes = flag ? FindListaRupa(*FDaska) : nullptr;
    if (!holes)
        return;
    // Runs from the end because a deleted group leaves the list and would shift the indices still
    // to come.
    for (int k = holes->GetCount() - 1; k >= 0; --k)
        if (TgrupaRupa* group = holes->GetGrupa(k); group->Raspored() && group->Raspored()->Tip == rtPila)
            delete group; // takes itself out of the list
}

void TCcnPredlozak::AppendLines(const StringList& source, StringList& target)
{
    for (int k = 0; k < source.Count(); ++k)
        target.Add(source[k]);
}

std::string TCcnPredlozak::GetToolFolder()
{
    return FindPathNoCase(ProgramFolder, "Tool") + "/";
}

void TCcnPredlozak::CollectFaces()
{
    Strane.reset();
    if (const TGrupaList* holes = FindListaRupa(*FDaska))
        for (int g = 0; g < holes->GetCount(); ++g) {
            const TgrupaRupa& group = *holes->GetGrupa(g);
            for (int h = 0; h < group.GetCount(); ++h)
                if (group.GetRupa(h)->GetZ() > 0.000001f) {
                    Strane.set(group.Plane());
                    break;
                }
        }
    // Holes on edge 3 alone plus a curve give faces 0 and 3; a board already drilled on face 1
    // does not gain face 0.
    if (FDaska->TockeIRupe().HaveCNCCurve() && !Strane.test(0) && !Strane.test(1))
        Strane.set(0);
}

} // namespace kastro
