#include "costing/cutpart.h"

#include "costing/partpicturefile.h"

#include <utility>

namespace kastro {

Tcd::~Tcd() = default;

std::unique_ptr<Tcd> Tcd::Dupliraj() const
{
    auto copy = std::make_unique<Tcd>();
    copy->fRot = fRot;
    copy->rb = rb;
    copy->x = x;
    copy->y = y;
    copy->w = w;
    copy->h = h;
    copy->vst = vst;
    copy->hst = hst;
    copy->CanRot = CanRot;
    copy->daska = daska;
    copy->Povrsina = Povrsina;
    copy->fSlika = fSlika;
    copy->children.reserve(children.size());
    for (const auto& c : children)
        copy->children.push_back(c->Dupliraj());
    return copy;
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
    fSlika.reset();
}

} // namespace kastro
