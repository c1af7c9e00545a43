#include "scene/animatedpath.h"

#include "foundation/folders.h"

namespace kastro {

namespace {
constexpr float HandleLength = 0.56f;
}

void Tpath::MakeCircle(const std::array<float, 3>& c)
{
    // Position offset, then the axis and signs of the handles before and after it.
    struct Corner {
        float dx, dz;
        int axis;
        float prev, next;
    };
    constexpr Corner corners[] = {
        {0, -1, 0, HandleLength, -HandleLength},
        {-1, 0, 2, -HandleLength, HandleLength},
        {0, 1, 0, -HandleLength, HandleLength},
        {1, 0, 2, HandleLength, -HandleLength},
    };
    for (const Corner& k : corners) {
        TCameraPathPoint p;
        p.Position = {c[0] + k.dx, c[1], c[2] + k.dz};
        p.PrevControlpoint = p.Position;
        p.NextControlpoint = p.Position;
        p.PrevControlpoint[k.axis] += k.prev;
        p.NextControlpoint[k.axis] += k.next;
        p.Segments = Asegmenata;
        Points.push_back(p);
    }
}

bool Tpath::DeleteSelectedPoint()
{
    if (SelectedPoint < 0 || SelectedPoint >= int(Points.size()))
        return false;
    Points.erase(Points.begin() + SelectedPoint);
    SelectedPoint = -1;
    return true;
}

void Tpath::FramesChanged() const
{
    if (FRmCntChange)
        FRmCntChange(int(OutList.size()) - 1);
}

TAnimatedPath::TAnimatedPath() : AviName(ProgramFolder + "test.avi") {}

void TAnimatedPath::Assign(const TAnimatedPath& source)
{
    Points = source.Points;
    OutList = source.OutList;
    Asegmenata = source.Asegmenata;
    Visible = source.Visible;
    FCameraFlag = source.FCameraFlag;
    Fspeedup = source.Fspeedup;
    FInterval = source.FInterval;
    FmaxSpeed = source.FmaxSpeed;
}

void TAnimatedPath::SetMaxSpeed(double value)
{
    if (value > FmaxSpeed)
        SpeedMark = SMUP;
    else if (value < FmaxSpeed)
        SpeedMark = SMdown;
    FmaxSpeed = value;
}

void TAnimatedPath::AddFlag(int flag)
{
    if (flag >= 0 && flag < 8)
        FCameraFlag |= static_cast<std::uint8_t>(1u << flag);
}

void TAnimatedPath::SetFlag(TcameraFlag flag, bool on)
{
    if (on)
        AddFlag(flag);
    else
        FCameraFlag &= static_cast<std::uint8_t>(~(1u << flag));
}

} // namespace kastro
