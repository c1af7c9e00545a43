/*
 * Copies, turns, counts and mirrors a part or a whole strip, and manages the hold on its picture.
 */
#include "costing/cutpart.h"

#include "costing/partpicturefile.h"

#include <utility>

namespace kastro {

Tcd::~Tcd() = default;

Tcd::Tcd(const Tcd& o)
    : fRot(o.fRot), rb(o.rb), x(o.x), y(o.y), w(o.w), h(o.h), vst(o.vst), hst(o.hst), CanRot(o.CanRot),
      Mirrored(o.Mirrored), xyswap(o.xyswap), daska(o.daska), Povrsina(o.Povrsina), fSlika(o.fSlika)
{
    // Each child is cloned in turn, so nested strips are copied to the bottom.
    children.reserve(o.children.size());
    for (const auto& c : o.children)
        children.push_back(c->Dupliraj());
}

std::unique_ptr<Tcd> Tcd::Dupliraj() const
{
    return std::unique_ptr<Tcd>(new Tcd(*this));
}

void Tcd::Turn()
{
    std::swap(w, h);
    fRot = !fRot;
}

int Tcd::GetCnt() const
{
    if (!IsStrip())
        return 1;
    int n = 0;
    for (const auto& c : children)
        n += c->GetCnt();
    return n;
}

void Tcd::DoMirror(int XY, float PH, float PW)
{
    // The far edge becomes the near one: x 100 with w 600 on a width of 2800 gives 2100, and
    // mirroring again restores 100.
    if (XY == 0)
        x = PW - x - w;
    else
        y = PH - y - h;
}

void Tcd::SetImage(const std::string& bytes)
{
    fSlika = std::make_shared<TPartPictureFile>(bytes);
}

std::string Tcd::GetImage() const
{
    return fSlika ? fSlika->Load() : std::string();
}

void Tcd::ReleaseImage()
{
    // Drops this part's hold only; copies made by Dupliraj keep theirs.
    fSlika.reset();
}

} // namespace kastro
