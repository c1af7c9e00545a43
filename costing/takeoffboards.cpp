// Taking off the boards of elements: which elements and boards count, split glued
// boards, the oversize remark, edge-band subtraction and the group of each piece.

#include "catalogues/mattexlist.h"
#include "costing/functionrunner.h"
#include "costing/takeoff.h"
#include "foundation/childrenlist.h"
#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "foundation/messagetexts.h"
#include "foundation/settings.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/daskasplitter.h"
#include "model/element.h"
#include "model/potrosni.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace kastro {

namespace {

// Imports, walls, worktop and plinth runs, appliances, handles, legs, sinks and
// decorations bring no boards of their own.
bool TakesOffBoards(TTipElementa type)
{
    // Types not listed here do bring boards. An excluded element also drops its children, because
    // TakeOffElement returns before reaching them.
    switch (type) {
    case Import: case VRZ: case PRO: case LAM: case TEZid: case CAparat: case ERuckica: case Enogica: case Esudoper:
    case EDekor: return false;
    default: return true;
    }
}

// Board types 0 to 4, 8, 13, 15 to 18 and 101 to 255 are cut.
bool IsTakeOffType(int type)
{
    return (type >= 0 && type <= 4) || type == 8 || type == 13 || (type >= 15 && type <= 18) || type >= 101;
}

// Board quantities count in whole pieces, halves to even.
int RoundedQuantity(double quantity)
{
    // In the default rounding mode 2.5 gives 2, 3.5 gives 4, and 0.5 or less gives 0.
    return int(std::nearbyint(quantity));
}

// "S_00016: length x width" into the remark line of the defaults, padding the list.
void PutOversizeRemark(Tdaska& board, double length, double width)
{
    const int line = std::max(0, ProgramDefaults.DefLjepljenje.OversizeMessageNum);
    char text[512];
    std::snprintf(text, sizeof text, "%s: %5.2f x %5.2f", S_00016.c_str(), length, width);
    if (int(board.PrimjedbaList.size()) <= line)
        board.PrimjedbaList.resize(std::size_t(line) + 1);
    board.PrimjedbaList[std::size_t(line)] = text;
}

// Band thicknesses come off the cut size unless the edges are milled before banding
// by a varying amount; fixed milling leaves that amount of each band.
void SubtractEdgeBands(const Tdaska& b, float& length, float& width)
{
    // Slots 0 and 1 shorten the length, the later ones the width: two 2 mm bands in slots 0 and 1
    // turn 800 into 796. With fixed milling of 0.5 each takes only 1.5, giving 797.
    const TFreza& milling = ProgramDefaults.FrezaData;
    if (milling.Freza && !milling.FixnaFreza)
        return;
    const Tpotrosni* hardware = b.Potrosni();
    if (!hardware)
        return;
    for (int slot = 0; slot < kBandSlots; ++slot) {
        const TDuzni* band = hardware->GetTraka(slot);
        // A band counts only where its own flag for this slot is set as well.
        if (!band || !band->Fstranice[std::size_t(slot)])
            continue;
        float thickness = float(band->GetDebljina());
        if (milling.FixnaFreza)
            thickness -= milling.KolikoFrezaFixno;
        (slot < 2 ? length : width) -= thickness;
    }
}

// The filter script named by the settings, within the scripts folder.
std::string FilterScriptPath(const std::string& name)
{
    // Normalising first resolves inner steps, so "a/../../b" turns into "../b" and is refused by
    // its leading "..". An empty result means there is no script to run.
    const std::filesystem::path relative = std::filesystem::path(name).lexically_normal();
    if (relative.is_absolute() || relative.empty() || *relative.begin() == "..")
        return {};
    return ProgramFolder + "Skripte/" + relative.string();
}

} // namespace

TUtrosak::TUtrosak(bool aUseQuantity) : fUseQuantity(aUseQuantity) {}

TUtrosak::~TUtrosak() = default;

void TUtrosak::ClearAll()
{
    groups_.clear();
    // Fpovl points into the groups just destroyed. The project texts and the filter stay set.
    Fpovl = nullptr;
}

void TUtrosak::GenerirajPotroseno(const TElementHolder* aElementHolder, const std::vector<TElement*>& Elementi,
                                  bool sum, int Ekol)
{
    // New groups take their merging mode from sumiraj, so it is set before any board is taken;
    // groups that already exist keep theirs. Results add to what is there until ClearAll.
    sumiraj = sum;
    // Starting at 0, a first board without a valid material index gets the first material.
    int remembered = 0;
    for (TElement* element : Elementi)
        if (element)
            TakeOffElement(*element, aElementHolder, sum, Ekol, remembered);
}

void TUtrosak::GenerirajPotroseno(TElement* aElement, bool sum, int Ekol, const TElementHolder* aElementHolder)
{
    if (aElement)
        GenerirajPotroseno(aElementHolder, std::vector<TElement*>{aElement}, sum, Ekol);
}

void TUtrosak::TakeOffElement(TElement& element, const TElementHolder* project, bool sum, int Ekol, int& remembered)
{
    if (!element.Visible() || !TakesOffBoards(element.TipElementa))
        return;
    // Only a top element's own quantity counts. With Ekol 2 and Quantity 3 its boards are taken 6
    // times, and the children receive that 6 as their Ekol without multiplying again.
    const int multiplier = fUseQuantity && !element.Parent() ? Ekol * element.Quantity : Ekol;
    TakeOffBoardList(element, project, multiplier, remembered);
    if (DontGetChild)
        return;
    // Each level of child elements remembers its own material from the start.
    std::vector<TElement*> children;
    for (int i = 0; i < element.ElmList().Count(); ++i)
        children.push_back(element.ElmList().GetElement(i));
    GenerirajPotroseno(project, children, sum, multiplier);
}

void TUtrosak::TakeOffBoardList(TElement& element, const TElementHolder* project, int multiplier, int& remembered)
{
    for (int i = 0; i < element.ChildDaska().Count(); ++i) {
        Tdaska* board = element.ChildDaska().GetDaska(i);
        if (!board || !board->GetCanBeUsed())
            continue;
        TChildrenList* parts = nullptr;
        if (board->HasCncSetupDaske()) {
            // The split has to run before its list is read. When it yields parts, they are taken
            // in place of the board; otherwise the whole board is taken.
            TDaskaSplitter::DoSplit(board);
            parts = board->CncSetupDaske().SplitList();
        }
        if (parts && parts->GetCount() > 0) {
            // The first flag belongs to position 0 in the list, and the parts share the remembered
            // material with the other boards of the element.
            for (std::size_t k = 0; k < parts->GetCount(); ++k)
                if (auto* part = dynamic_cast<Tdaska*>(parts->getChild(k)))
                    TakeOffBoard(*part, board, k == 0, project, multiplier, remembered);
        } else {
            TakeOffBoard(*board, nullptr, false, project, multiplier, remembered);
        }
    }
}

void TUtrosak::TakeOffBoard(Tdaska& b, Tdaska* source, bool first, const TElementHolder* project, int multiplier,
                            int& remembered)
{
    if (!b.GetCanBeUsed() || b.FProzirno || !IsTakeOffType(b.TipDaske()))
        return;
    // The script runs last of the tests, only for boards that passed the cheaper ones. With the
    // filter on but no runner present, no board passes.
    if (FuseScriptFilter && (!Afilter || !Afilter->RunFunction(b)))
        return;
    // A board whose material index is outside the list takes the material met last;
    // with no materials at all there is nothing to take.
    TMatTexList& materials = Materijali();
    if (materials.Count() == 0)
        return;
    // After a board with material 4, one with index -1 also takes 4. The index is stored before
    // the kind is tested, so a Zid or Metal material is remembered although its board is skipped,
    // while boards dropped further up change nothing.
    if (b.TexIndex() >= 0 && b.TexIndex() < materials.Count())
        remembered = b.TexIndex();
    else if (remembered < 0 || remembered >= materials.Count())
        return;
    const TMatTex* material = materials.GetMatTex(remembered);
    const TTipmaterijala kind = material->Materijal().Tip;
    if (kind == Zid || kind == Metal)
        return;

    // Groups compare thickness exactly, so dropping the fraction lets 18 and 18.6 share one.
    const float thickness = std::floor(float(b.GetDebljina()));
    float length = b.GetCutLength();
    float width = b.GetCutWidth();
    // A split part is measured against the whole board it came from, not against its own size.
    const Tdaska& finished = source ? *source : b;
    if (ProgramDefaults.DefLjepljenje.AddMessageOnOversize &&
        (length != float(finished.Visina()) || width != float(finished.Sirina()))) {
        // The remark must be on the board before PvLAdd, because the piece copies the board's
        // remarks. The test also has to precede the band subtraction, which would make nearly
        // every banded board differ.
        PutOversizeRemark(b, finished.Visina(), finished.Sirina());
        if (source)
            PutOversizeRemark(*source, finished.Visina(), finished.Sirina());
    }
    SubtractEdgeBands(b, length, width);
    // A board quantity of zero or less leaves the multiplier alone; otherwise 6 with a quantity of
    // 2 gives 12.
    int count = multiplier;
    if (b.Kolicina() > 0)
        count *= RoundedQuantity(b.Kolicina());
    // The swap comes after the bands are subtracted, since band slots follow the board's own
    // length and width. A turned board of width 600 and length 2000 becomes x 2000, y 600.
    float x = width, y = length;
    if (b.RotiranGod)
        std::swap(x, y);
    PvLAdd(material, thickness, x, y, count, &b, source, first, project);
}

// ---- groups

TpovList& TUtrosak::AppendGroup(const TMatTex* material, float thickness)
{
    // The group starts with a 0 x 0 sheet, which the caller fills in. The returned reference stays
    // valid when more groups are added, as each is allocated on its own.
    groups_.push_back(std::make_unique<TpovList>(material, sumiraj, thickness));
    TpovList& group = *groups_.back();
    group.ProjectName = fProjectName;
    group.ProjectRNBR = fProjectRNBR;
    group.KupacName = fKupacName;
    return group;
}

TpovList& TUtrosak::NewGroup(const TMatTex* material, float thickness, float sirina, float duzina)
{
    TpovList& group = AppendGroup(material, thickness);
    group.sirina = sirina;
    group.duzina = duzina;
    return group;
}

bool TUtrosak::Imasirina(const TMatTex* material, float thickness, float y, float x, float& sirina, float& duzina)
{
    const TMaterijalObj& record = material->Materijal();
    // A negative row means that no price row fits, yet both sizes are still written, so the result
    // has to be tested. The material may not be null.
    const int row = record.GetBestFit(x, y, thickness);
    sirina = record.GetPlocaW(row);
    duzina = record.GetPlocaH(row);
    return row >= 0;
}

TpovList* TUtrosak::FindMat(const TMatTex* material, float y, float x, float thickness) const
{
    // Length comes before width in the parameters, as it does in Imasirina.
    const TMaterijalObj& record = material->Materijal();
    // Grouping by code lets a piece join a group of another material whose code for this size is
    // the same.
    const bool byCode = ProgramDefaults.DefProjekt.GrupirajPoSifri;
    const std::string code = byCode ? record.GetSifra(x, y, thickness) : std::string();
    const std::uint32_t type = record.TipIzracuna;
    for (const auto& g : groups_) {
        if (g->Fd != thickness || !(g->Fmat == material || (byCode && g->SifraMaterijala == code)))
            continue;
        bool takes;
        // Running metres need the same width and piece goods the same width and length. For the
        // other types it is enough to fit, so 2500 x 1000 enters a 2070 x 2800 group when turned,
        // if the material has no grain. The first group that accepts wins, even if a later one is
        // closer in size.
        if (type == tiDuzniMetri)
            takes = g->sirina == x;
        else if (type == tiKomadi)
            takes = g->sirina == x && g->duzina == y;
        else
            takes = (x <= g->sirina && y <= g->duzina) || (!record.God && y <= g->sirina && x <= g->duzina);
        if (takes)
            return g.get();
    }
    return nullptr;
}

Tpovrsina* TUtrosak::PvLAdd(const TMatTex* material, float thickness, float x, float y, std::int32_t count, Tdaska* b,
                            Tdaska* source, bool first, const TElementHolder* project)
{
    float sheetW = 0, sheetH = 0;
    const bool fits = Imasirina(material, thickness, y, x, sheetW, sheetH);
    // A piece that fits no sheet is searched as 0 x 0. For area and volume materials it therefore
    // lands in the first group of that material and thickness, where its real size marks it
    // Prevelik.
    const float searchX = fits ? x : 0, searchY = fits ? y : 0;
    TpovList* group = FindMat(material, searchY, searchX, thickness);
    const std::uint32_t type = material->Materijal().TipIzracuna;
    if (group && ((type == tiDuzniMetri && group->sirina != searchX) ||
                  (type == tiKomadi && (group->sirina != searchX || group->duzina != searchY))))
        group = nullptr;
    if (!group) {
        group = &AppendGroup(material, thickness);
        // The stored code is what later searches by code compare with.
        group->SifraMaterijala = material->Materijal().GetSifra(searchX, searchY, thickness);
        group->sirina = sheetW;
        group->duzina = sheetH;
        // The group's size becomes the piece's own for these types, so running metres of width 400
        // and 600 form two groups. It is set before PovAdd, which builds the piece against it.
        if (type == tiDuzniMetri || type == tiKomadi)
            group->sirina = searchX;
        if (type == tiKomadi)
            group->duzina = searchY;
    } else if (group->Fmat != material) {
        // This happens only with grouping by code, and counts the additions from other materials.
        ++group->RazlicitiMaterijali;
    }
    Fpovl = group;
    return group->PovAdd(x, y, count, b, source, first, project);
}

Tpovrsina* TUtrosak::Add1(const TMatTex* material, float thickness, float x, float y, std::int32_t count,
                          const TPodaciPovrsine& data, const TElementHolder* project)
{
    float sheetW = 0, sheetH = 0;
    // As in PvLAdd, a piece that fits no sheet is searched as 0 x 0.
    const bool fits = Imasirina(material, thickness, y, x, sheetW, sheetH);
    TpovList* group = FindMat(material, fits ? y : 0, fits ? x : 0, thickness);
    const std::uint32_t type = material->Materijal().TipIzracuna;
    if (group && type == tiDuzniMetri && group->sirina != x)
        group = nullptr;
    if (!group) {
        group = &AppendGroup(material, thickness);
        // Running metres take the group's size from the record itself instead of from a price row.
        if (type == tiDuzniMetri) {
            group->sirina = x;
            group->duzina = y;
        }
    }
    Fpovl = group;
    return group->Add1(x, y, count, data, project);
}

void TUtrosak::RemovePVL(TpovList* group)
{
    // The group's pieces are destroyed with it, so pointers to them end here. Afterwards the
    // parameter is only compared, not followed.
    std::erase_if(groups_, [group](const std::unique_ptr<TpovList>& g) { return g.get() == group; });
    if (Fpovl == group)
        Fpovl = nullptr;
}

void TUtrosak::RemoveNonSelected()
{
    // Going backwards keeps the indexes still to be visited unchanged by each removal.
    for (int i = Count() - 1; i >= 0; --i)
        if (!groups_[std::size_t(i)]->Selected)
            RemovePVL(groups_[std::size_t(i)].get());
}

void TUtrosak::Kopija(const TUtrosak& Source)
{
    fProjectName = Source.fProjectName;
    fProjectRNBR = Source.fProjectRNBR;
    fKupacName = Source.fKupacName;
    // Copies are added after the groups already present, and they merge later pieces by this
    // take-off's sumiraj, not the source's. The source must be another take-off, because the list
    // being walked may not grow.
    for (const auto& g : Source.groups_) {
        TpovList& copy = AppendGroup(g->Fmat, g->Fd);
        copy.Kopija(*g);
    }
}

TpovList* TUtrosak::ListaPovrsina(int index) const
{
    return index >= 0 && index < Count() ? groups_[std::size_t(index)].get() : nullptr;
}

// ---- sums

int TUtrosak::ExCount() const
{
    // Each group counts one for itself plus its pieces when expanded: one expanded group of 3 and
    // one closed group of 4 give 5.
    int count = 0;
    for (const auto& g : groups_)
        count += 1 + g->expCount();
    return count;
}

double TUtrosak::GetPovrsina() const
{
    // Each group adds in the unit of its own calculation type, so metres and pieces can end up in
    // one number.
    double total = 0;
    for (const auto& g : groups_)
        total += g->GetPovrsina();
    return total;
}

double TUtrosak::GetUkupanIznos() const
{
    double total = 0;
    for (const auto& g : groups_)
        total += g->Ukupnacijena();
    return total;
}

double TUtrosak::GetPovrsinaOd(int tipPov) const
{
    // Unlike GetPovrsina, this sums square metres whatever the calculation type.
    double total = 0;
    for (const auto& g : groups_)
        if (g->Fmat && int(g->Fmat->Materijal().Tip) == tipPov)
            total += g->SQRSurface();
    return total;
}

double TUtrosak::GetCijenaOd(int tipPov) const
{
    double total = 0;
    for (const auto& g : groups_)
        if (g->Fmat && int(g->Fmat->Materijal().Tip) == tipPov)
            total += g->Ukupnacijena();
    return total;
}

double TUtrosak::GetCijenaPoTipuDaske(const TSetOfDaskaTip& tipDaske) const
{
    // Pieces without a board add nothing. A merged piece counts wholly under the type of the board
    // it was first made from.
    double total = 0;
    for (const auto& g : groups_)
        for (int i = 0; i < g->Count(); ++i)
            if (const Tpovrsina* p = g->Povrsina(i); p->Daska() && tipDaske.test(p->Daska()->TipDaske()))
                total += p->Vrijednost();
    return total;
}

bool TUtrosak::HaveSelection() const
{
    for (const auto& g : groups_)
        if (g->Selected)
            return true;
    return false;
}

void TUtrosak::SetUseScriptFilter(bool value)
{
    // The filter is switched off first, so each early return leaves it off. The flag is raised
    // last, after the engine has run, so an exception on the way also leaves boards unfiltered.
    FuseScriptFilter = false;
    Afilter.reset();
    if (!value || !WConfig || WConfig->ExtUseScriptName.empty() || WConfig->ExtUseFunctionName.empty())
        return;
    const std::string path = FilterScriptPath(WConfig->ExtUseScriptName);
    if (path.empty())
        return;
    Afilter = std::make_unique<TUseDaskaFunction>(WConfig->ExtUseFunctionName, path);
    Afilter->RunFunctionEngine(nullptr);
    FuseScriptFilter = true;
}

} // namespace kastro
