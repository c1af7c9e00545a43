/*
 * Implements a single hole of a group: where its diameter, depth and tool come from, how it is
 * drawn, and its part in the two records. The use-parent mode decides whether a value is the
 * hole's own, the group's or a tool's, and the getters resolve this at each call. The setters
 * store the own value and push the resolved one to the drill solid. Changes to the layout numbers
 * or the mode rerun the group's layout, whereas copying and loading write the fields directly.
 */
#include "joints/holes.h"

#include "joints/blockrecycler.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holerecords.h"
#include "joints/raspored.h"
#include "joints/talat.h"
#include "model/daska.h"
#include "model/modelservices.h"
#include "render/cutprimitives.h"
#include "render/material.h"

#include <pugixml.hpp>

#include <cmath>

namespace kastro {
namespace {

int liveHoles = 0;

// Two decimals, halves to even, computed on a single float.
float TwoDecimals(double value)
{
    // For example 8.125 becomes 812.5, rounds to 812 and gives 8.12, while 8.375 becomes 837.5 and
    // gives 8.38.
    return std::nearbyint(float(value) * 100.0f) / 100.0f;
}

} // namespace

void LeaveSelection(TFileWorker& object)
{
    if (const auto& leave = ModelServices().LeaveSelection)
        leave(object);
}

int LiveHoleCount()
{
    return liveHoles;
}

void* TBrupa::operator new(std::size_t size)
{
    return TBlockRecycler<TBrupa>::Take(size);
}

void TBrupa::operator delete(void* block, std::size_t size)
{
    TBlockRecycler<TBrupa>::Give(block, size);
}

TBrupa::TBrupa(TgrupaRupa* aowner) : TSimpleDrill(aowner), Fowner(aowner)
{
    ++liveHoles;
    // The pocket is decided once, from the layout the group holds now, so a pocket layout must be
    // set before its holes are made.
    if (aowner && aowner->Raspored() && aowner->Raspored()->Tip == 4) {
        fpocket = new TGlPocket(this);
        AddChild(fpocket);
    }
}

// The pocket and saw-cut solids are position children: the scene tree frees them.
TBrupa::~TBrupa()
{
    // Done first, while the object is still a whole TBrupa, so that the selection is not left
    // pointing at a freed hole.
    LeaveSelection(*this);
    --liveHoles;
}

// Makes the saw-cut solid on the first call and returns the same one afterwards. Once it exists,
// Render draws it in place of the drill, unless the hole has a pocket.
TGlPila& TBrupa::MakePila()
{
    if (!fglpila) {
        fglpila = new TGlPila(this);
        AddChild(fglpila);
    }
    return *fglpila;
}

// With the group at 10 and an own diameter of 8, a hole in UpParent mode gives 10. In UPAlat mode
// a hole without a tool gives 0.
float TBrupa::GetFI() const
{
    double value = FFi;
    if (FUseParent == UpParent && Fowner)
        value = Fowner->FFi;
    else if (FUseParent == UPAlat)
        value = Falat ? Falat->Promjer : 0;
    return TwoDecimals(value);
}

void TBrupa::SetFI(double value)
{
    // In the other modes the value is dropped, but the solid is still refreshed with the resolved
    // diameter.
    if (FUseParent == UpSelf)
        FFi = value;
    SetPromjer(GetFI());
}

float TBrupa::GetZ() const
{
    // A through hole ignores every stored depth and takes the board's size along the drilling
    // direction: thickness on planes 0 and 1, height on 2 and 3, width on 4 and 5. On a board 600
    // wide, plane 4 gives 600.
    if (fProbojna && Fowner)
        if (const Tdaska* board = Fowner->Board()) {
            if (Fowner->Fplane <= 1)
                return float(board->GetDebljina());
            return float(Fowner->Fplane <= 3 ? board->Visina() : board->Sirina());
        }
    if (FUseParent == UpParent && Fowner)
        return Fowner->Fdubina;
    return FDubina;
}

void TBrupa::SetZ(float value)
{
    // Kept in every mode, unlike the diameter, though the solid gets the resolved depth, which may
    // be the group's or the board's.
    FDubina = value;
    SetDepth(GetZ());
}

void TBrupa::SetX(float value)
{
    Fx = value;
    // Fx stays relative to the group while the scene position holds the sum, scaled down by 1000:
    // a group at 100 and a hole at 32 give 0.132.
    Position().SetX(((Fowner ? Fowner->GetByIndex(0) : 0) + Fx) / 1000);
}

void TBrupa::SetY(float value)
{
    Fy = value;
    Position().SetY(((Fowner ? Fowner->GetByIndex(1) : 0) + Fy) / 1000);
}

void TBrupa::RunLayout()
{
    if (Fowner && Fowner->Raspored())
        Fowner->Raspored()->Rasporedi();
}

void TBrupa::SetNX(float value)
{
    if (value != FNx) {
        FNx = value;
        RunLayout();
    }
}

void TBrupa::SetNY(float value)
{
    if (value != FNy) {
        FNy = value;
        RunLayout();
    }
}

Talat* TBrupa::GetAlat() const
{
    switch (FUseParent) {
    case UpParent: return Fowner ? Fowner->Alat() : nullptr;
    case UPAlat: return Falat;
    default: return nullptr;
    }
}

void TBrupa::SetAlat(Talat* value)
{
    if (FUseParent == UPAlat)
        Falat = value;
}

void TBrupa::SetUseParent(TUseParent value)
{
    if (value == FUseParent)
        return;
    // Tool mode is refused while the hole has no tool, and the old mode stays; the layout is rerun
    // either way.
    if (value != UPAlat || Falat)
        FUseParent = value;
    RunLayout();
}

int TBrupa::Index() const
{
    if (!Fowner)
        return -1;
    for (int i = 0; i < Fowner->GetCount(); ++i)
        if (Fowner->GetRupa(i) == this)
            return i;
    return -1;
}

// Compares resolved values, so a hole with its own diameter 8 equals one that takes 8 from its
// group.
bool TBrupa::Equals(const TFileWorker* Obj) const
{
    const auto* other = dynamic_cast<const TBrupa*>(Obj);
    if (!other)
        return false;
    // So small that, for ordinary sizes, neighbouring floats already count as different.
    constexpr float e = 1e-8f;
    const auto near = [](float a, float b) { return std::fabs(a - b) <= e; };
    return GetFI() == other->GetFI() && near(Fx, other->Fx) && near(Fy, other->Fy) &&
           near(GetZ(), other->GetZ()) && near(FNx, other->FNx) && near(FNy, other->FNy) &&
           fProbojna == other->fProbojna && fTiltRoll == other->fTiltRoll;
}

void TBrupa::Kopiraj(const TFileWorker& Source)
{
    TSimpleDrill::Kopiraj(Source);
    const auto* source = dynamic_cast<const TBrupa*>(&Source);
    if (!source)
        return;
    FNx = source->FNx;
    FNy = source->FNy;
    // The source's resolved diameter and depth become the copy's own values, since the copy may
    // belong to another group. In UpParent mode the copy still reads its own group's values; the
    // copied ones show once the mode is UpSelf.
    FFi = source->GetFI();
    Fx = source->Fx;
    Fy = source->Fy;
    FDubina = source->GetZ();
    Falat = source->GetAlat();
    fTiltRoll = source->fTiltRoll;
    FUseParent = source->FUseParent;
}

void TBrupa::Render(TbaseRender* rci)
{
    if (fpocket)
        fpocket->Render(rci);
    else if (fglpila)
        fglpila->Render(rci);
    else
        TSimpleDrill::Render(rci);
}

void TBrupa::SetColor(Vec4f value)
{
    TSimpleDrill::SetColor(value);
    if (fpocket)
        fpocket->LocalMaterial().FaceProperties().Diffuse().SetDirectColor(value);
    if (fglpila)
        fglpila->LocalMaterial().FaceProperties().Diffuse().SetDirectColor(value);
}

// Writes the hole's own stored values along with the mode, not the resolved ones, so a hole that
// follows its group keeps its own numbers through a save. The roll keeps one decimal: 12.34 is
// written as 12.3.
std::string TBrupa::GetKastroSaveString() const
{
    std::string text;
    AddEntry(text, "RASRUFI", ExtendedText(FFi));
    AddEntry(text, "RASRUDU", SingleText(FDubina));
    AddEntry(text, "RASRUNX", SingleText(FNx));
    AddEntry(text, "RASRUNY", SingleText(FNy));
    AddEntry(text, "RASRUUP", std::to_string(int(FUseParent)));
    AddEntry(text, "RASRUTLTR", RollText(fTiltRoll));
    return text;
}

void TBrupa::SaveToXML(pugi::xml_node node) const
{
    pugi::xml_node hole = node.append_child("RUPA");
    AddTextChild(hole, "FI", ExtendedText(FFi));
    AddTextChild(hole, "DUB", SingleText(FDubina));
    AddTextChild(hole, "FNX", SingleText(FNx));
    AddTextChild(hole, "FNY", SingleText(FNy));
    AddTextChild(hole, "UP", std::to_string(int(FUseParent)));
    AddTextChild(hole, "TILTROLL", RollText(fTiltRoll));
}

// Elements may come in any order, and a missing one leaves its field alone. The fields are set
// directly, so no layout runs for each value read.
void TBrupa::LoadXmlRupa(pugi::xml_node node)
{
    ForEachChildText(node, [this](std::string_view name, std::string_view value) {
        if (name == "FI")
            FFi = EntryNumber(value);
        else if (name == "DUB")
            FDubina = float(EntryNumber(value));
        else if (name == "FNX")
            FNx = float(EntryNumber(value));
        else if (name == "FNY")
            FNy = float(EntryNumber(value));
        else if (name == "TILTROLL")
            fTiltRoll = float(EntryNumber(value));
        else if (name == "UP")
            if (const int mode = EntryInt(value); mode >= UpSelf && mode <= UPAlat)
                FUseParent = TUseParent(mode);
    });
}

} // namespace kastro
