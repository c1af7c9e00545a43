#include "costing/takeoff.h"

#include "costing/takeoffsources.h"

namespace kastro {

Tpovrsina::Tpovrsina(TpovList* parent, float fx, float fy, int32_t kom, const ITakeOffBoard* board, int32_t ind)
    : index(ind), x(fx), y(fy), Kom(kom), Parent(parent), Daska(board)
{
    if (parent) {
        Prevelik = CheckPrevelik(parent->duzina, parent->sirina);
        premali = parent->duzina > fy || parent->sirina > fx;
    }
}

bool Tpovrsina::CheckPrevelik(float H, float W) const
{
    if (y <= H && x <= W)
        return false;
    // A board that ignores the grain may turn even on a material with grain.
    const bool grain = Parent && Parent->Mat() && Parent->Mat()->God() && !(Daska && Daska->FZanemariGod());
    if (grain)
        return true;
    return !(x < H && y < W);
}

TpovList::TpovList(const ITakeOffMaterial* material, float thickness) : Fmat(material), Fd(thickness) {}

Tpovrsina& TpovList::PovAdd(float x, float y, int32_t kom, const ITakeOffBoard* board)
{
    pieces_.push_back(std::make_unique<Tpovrsina>(this, x, y, kom, board, Count() + 1));
    return *pieces_.back();
}

Tpovrsina* TpovList::Povrsina(int index) const
{
    return index >= 0 && index < Count() ? pieces_[index].get() : nullptr;
}

TpovList& TUtrosak::PvLAdd(const ITakeOffMaterial* material, float thickness, float sirina, float duzina)
{
    auto group = std::make_unique<TpovList>(material, thickness);
    group->sirina = sirina;
    group->duzina = duzina;
    groups_.push_back(std::move(group));
    return *groups_.back();
}

TpovList* TUtrosak::ListaPovrsina(int index) const
{
    return index >= 0 && index < Count() ? groups_[index].get() : nullptr;
}

} // namespace kastro
