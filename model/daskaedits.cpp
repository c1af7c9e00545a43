/*
 * Edits a board as a whole: gives chosen edge bands another material, empties its contents, or
 * exchanges its curve system. Band and curve changes report new geometry, while clearing only
 * marks the board as changed.
 */
#include "model/boardmaterials.h"
#include "model/daska.h"
#include "model/potrosni.h"
#include "model/tockesystem.h"

namespace kastro {

void Tdaska::SetKantTexindex(int value, const std::array<bool, 4>& edges)
{
    if (value < 0 || value >= BoardMaterialCount())
        return;
    for (int side = 0; side < 4; ++side)
        if (edges[std::size_t(side)])
            if (TDuzni* band = Potrosni() ? Potrosni()->GetTraka(side) : nullptr)
                band->SetMatindex(value);
    GeometryChanged();
    SetChanged(true);
}

void Tdaska::ClearData()
{
    ClearFormule();
    Primjedba.clear();
    PrimjedbaList.clear();
    for (std::string& program : BProgram)
        program.clear();
    if (Potrosni())
        Potrosni()->ClearAll();
    TockeIRupe().Clear();
    SetChanged(true);
}

std::unique_ptr<TtockeSystem> Tdaska::ReplaceTockeIRupe(std::unique_ptr<TtockeSystem> system)
{
    // Null is refused, so the board keeps the system it has.
    if (!system)
        return nullptr;
    // After the swap the local pointer holds the former system, which passes to the caller.
    std::swap(fTockeIRupe, system);
    GeometryChanged();
    return system;
}

} // namespace kastro
