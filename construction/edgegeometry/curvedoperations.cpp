/*
 * Keeps a free profile, loaded from a curve file or a saved record, and turns it into the points
 * for a depth D. LoadCurve normalizes the list it stores; BuildProfile then works on a copy, so
 * fList stays independent of D. The order of the stored points goes with the Pozitivan flag, which
 * is why SetPozitivan may reverse them. The surface variant shares the storage but orders and
 * centres the list by its own rules.
 */
#include "construction/edgegeometry/curvedoperations.h"

#include "construction/edgegeometry/curvefile.h"
#include "foundation/log.h"

#include <algorithm>
#include <cstdint>

namespace kastro {

namespace {

// Records are read in blocks, so that a count that promises more than the stream
// holds fails at the stream's end instead of allocating the promise.
constexpr std::size_t kRecordsPerBlock = 1024;

TAffineVectorList ReadProfileRecords(TcReader& reader)
{
    reader.ReadListBegin();
    const std::int32_t count = reader.ReadInteger();
    if (count < 0) {
        LogWarning("Edge profile with a negative point count, not loaded");
        throw ReadError("Invalid property value");
    }
    TAffineVectorList points;
    try {
        // A count of 2500 is read as blocks of 1024, 1024 and 452 points.
        for (std::size_t left = static_cast<std::size_t>(count); left > 0;) {
            const std::size_t block = std::min(left, kRecordsPerBlock);
            const std::size_t start = points.size();
            points.resize(start + block);
            reader.Read(points.data() + start, block * sizeof(Vec3f));
            left -= block;
        }
    } catch (const ReadError&) {
        LogWarning("Edge profile promises " + std::to_string(count) + " points beyond its record, not loaded");
        throw;
    }
    reader.ReadListEnd();
    return points;
}

} // namespace

static_assert(sizeof(Vec3f) == 12, "profiles are stored as three packed Singles per point");

TCurvedEdgeOperation::TCurvedEdgeOperation(TFileWorker* aOwner)
    : TCurvedEdgeOperation(aOwner, eoEdgeCurve, "Tceo")
{
}

TCurvedEdgeOperation::TCurvedEdgeOperation(TFileWorker* aOwner, TEdgeOperationType kind, const char* objectName)
    : TEdgeOperation(aOwner, kind, objectName)
{
}

TAffineVectorList TCurvedEdgeOperation::BuildProfile(float D)
{
    if (!fList)
        return {{0, 0, 0}, {0, D, 0}};
    TAffineVectorList pts = *fList;
    // A saved record may hold zero points, and front() and back() below need at least one.
    if (pts.empty())
        return pts;
    if (!fPozitivan) {
        // Mirrors the depth. With D = 18 a stored first point (-10, 0) becomes (-10, 18), and
        // (-10, 0) is then put before it so that the profile starts at depth 0.
        for (Vec3f& p : pts)
            p.y = D - p.y;
        if (!fSelfClosing && pts.front().y > 0)
            pts.insert(pts.begin(), {pts.front().x, 0, pts.front().z});
    } else if (!fSelfClosing && pts.back().y < D) {
        // Carries the profile on to the full depth: with D = 18, one that ends at (-10, 0) gets
        // (-10, 18) as well.
        pts.push_back({pts.back().x, D, 0});
    }
    return pts;
}

void TCurvedEdgeOperation::ReverseProfile()
{
    if (fList)
        std::reverse(fList->begin(), fList->end());
}

void TCurvedEdgeOperation::SetPozitivan(bool value)
{
    // Compares with the old flag, so it comes before the base setter. Setting the same value again
    // leaves the order alone.
    if (value != fPozitivan)
        ReverseProfile();
    TEdgeOperation::SetPozitivan(value);
}

void TCurvedEdgeOperation::Kopiraj(const TEdgeOperation& source)
{
    TEdgeOperation::Kopiraj(source);
    if (const auto* s = dynamic_cast<const TCurvedEdgeOperation*>(&source))
        fList = s->fList;
}

bool TCurvedEdgeOperation::isSelfClose(TOffsetPosition aPosition) const
{
    // The closing end is the one where BuildProfile would otherwise add its point: the last when
    // Pozitivan, else the first.
    return fSelfClosing && (aPosition == teFirst ? !fPozitivan : fPozitivan);
}

void TCurvedEdgeOperation::NormalizeProfile()
{
    if (!fList || fList->empty())
        return;
    // x comes from the first point and y from the last: (5, 8), (2, 3) becomes (0, 5), (-3, 0).
    const Vec3f shift{-fList->front().x, -fList->back().y, -fList->front().z};
    for (Vec3f& p : *fList)
        p = p + shift;
    if (fList->back().x > fList->front().x)
        ReverseProfile();
}

void TCurvedEdgeOperation::LoadCurve(const std::string& aFilename)
{
    std::optional<TAffineVectorList> points = ReadCurveFile(aFilename);
    if (!points)
        return;
    if (points->empty()) {
        // A file with no points drops the profile, so BuildProfile falls back to the straight line
        // from 0 to D.
        fList.reset();
        return;
    }
    fList = std::move(points);
    NormalizeProfile();
}

void TCurvedEdgeOperation::WriteMyProperties(TcWriter& writer)
{
    TEdgeOperation::WriteMyProperties(writer);
    writer.WritePropertyName("scl");
    writer.WriteBoolean(fSelfClosing);
    if (!fList)
        return;
    writer.WritePropertyName("list");
    writer.WriteListBegin();
    writer.WriteInteger(static_cast<std::int32_t>(fList->size()));
    writer.Write(fList->data(), fList->size() * sizeof(Vec3f));
    writer.WriteListEnd();
}

void TCurvedEdgeOperation::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "scl")
        fSelfClosing = reader.ReadBoolean();
    else if (name == "list")
        fList = ReadProfileRecords(reader);
    else
        TEdgeOperation::ReadMyProperty(name, reader);
}

TCurvedSurfaceOperation::TCurvedSurfaceOperation(TFileWorker* aOwner)
    : TCurvedEdgeOperation(aOwner, eoSurfaceCurve, "Tcso")
{
    fSelfClosing = true;
    fJoinType = jtRound;
}

TAffineVectorList TCurvedSurfaceOperation::BuildProfile(float D)
{
    if (!fList)
        return {{0, 0, 0}, {0, D, 0}};
    TAffineVectorList pts = *fList;
    if (!fPozitivan)
        for (Vec3f& p : pts)
            p.y = D - p.y;
    return pts;
}

void TCurvedSurfaceOperation::OrderProfile()
{
    if (!fList || fList->empty())
        return;
    const float first = fList->front().x, last = fList->back().x;
    if (fPozitivan ? last > first : last < first)
        ReverseProfile();
}

void TCurvedSurfaceOperation::SetPozitivan(bool value)
{
    if (!fList) {
        TEdgeOperation::SetPozitivan(value);
        return;
    }
    TCurvedEdgeOperation::SetPozitivan(value);
    fFirstIndex = teFirst;
    fLastIndex = teLast;
    // Needs the new flag, so it follows the base call. That call may already have reversed the
    // list; points in the right order stay as they are.
    OrderProfile();
}

bool TCurvedSurfaceOperation::isSelfClose(TOffsetPosition aPosition) const
{
    return aPosition == teFirst ? !fPozitivan : fPozitivan;
}

void TCurvedSurfaceOperation::NormalizeProfile()
{
    if (!fList || fList->empty())
        return;
    // The middle is the same in either order, but the first point's y is not, so the shift is
    // taken after ordering. When Pozitivan, (0, 2), (10, 4) is reversed to (10, 4), (0, 2) and
    // then moved to (5, 0), (-5, -2).
    const float middle = (fList->front().x + fList->back().x) / 2;
    OrderProfile();
    const Vec3f shift{-middle, -fList->front().y, 0};
    for (Vec3f& p : *fList)
        p = p + shift;
}

} // namespace kastro
