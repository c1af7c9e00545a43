/*
 * Turns contours into triangles of a mesh. Prepare passes the contours by pointer to
 * TessellateContours, which reports its primitives to a collector; the collector merges equal
 * points, converts each primitive to plain triangles and appends them to the mesh. A primitive is
 * written when the next one begins, and the last when the collector is destroyed, so the mesh is
 * complete only once Prepare returns.
 */
#include "render/meshtesselator.h"

#include "foundation/log.h"
#include "render/contourtess.h"

#include <cstring>
#include <unordered_map>

namespace kastro {

void TKontura::Clear()
{
    fpoints.clear();
    fNormals.clear();
    FtexCoord.clear();
}

void TKontura::Remove_EqualPoints()
{
    if (fpoints.empty())
        return;
    // Walking backwards with the first point as reference tests the closing point first: A B B A
    // loses the last A, then one B, and leaves A B. A contour whose points are all equal ends up
    // empty.
    Vec3f reference = fpoints[0];
    for (size_t i = fpoints.size(); i-- > 0;) {
        if (std::memcmp(&fpoints[i], &reference, sizeof(Vec3f)) == 0)
            fpoints.erase(fpoints.begin() + std::ptrdiff_t(i));
        else
            reference = fpoints[i];
    }
}

TKontura* TKonturaList::NewKontura()
{
    items_.push_back(std::make_unique<TKontura>());
    return items_.back().get();
}

namespace {

// Points are matched by their bits, not by nearness, so 0.0 and -0.0 count as different.
struct BitKey {
    std::uint32_t x, y, z;
    bool operator==(const BitKey&) const = default;
};

struct BitKeyHash {
    size_t operator()(const BitKey& k) const
    {
        return size_t(k.x * 0x9E3779B1u) ^ (size_t(k.y) << 13) ^ size_t(k.z * 0x85EBCA77u);
    }
};

// Collects one GLU primitive at a time with its distinct points, and flushes it into
// the mesh: points appended, triangles into one batch made at the first flush.
class MeshCollector : public TessSink {
public:
    explicit MeshCollector(TImaterialMesh& mesh) : mesh_(mesh) {}
    ~MeshCollector() override { Flush(); }

    void BeginPrimitive(GLenum type) override
    {
        // The waiting primitive must go out before faceType_ changes, because Flush reads its
        // indices by that type.
        Flush();
        faceType_ = type;
    }

    void AddVertex(const TessVertex& v) override
    {
        BitKey key;
        std::memcpy(&key, &v.position, sizeof key);
        // A position seen before yields its earlier index: A B C A stores three points and the
        // indices 0 1 2 0.
        auto [it, inserted] = lookup_.try_emplace(key, int(pointlist_.size()));
        if (inserted)
            pointlist_.push_back(v.position);
        pointindexLst_.push_back(it->second);
    }

    void Flush()
    {
        // Nothing collected means no batch is made, so an empty result leaves the mesh unchanged.
        if (pointindexLst_.empty())
            return;
        if (!curr_)
            curr_ = mesh_.SmoothGroupList().NewSmoothGroup();
        TsmoothGroup primitive;
        primitive.FaceType = faceType_;
        primitive.Indice() = pointindexLst_;
        TIntegerList triangles;
        primitive.GetTriangles(&triangles);
        // Taken before the points are appended: with 10 points in the mesh, local index 2 becomes
        // 12.
        const int offset = int(mesh_.Points().size());
        mesh_.Points().insert(mesh_.Points().end(), pointlist_.begin(), pointlist_.end());
        for (int i : triangles)
            curr_->Indice().push_back(i + offset);
        mesh_.Changed = true;
        // Indices start from 0 again for the next primitive, so a point shared by two primitives
        // is stored once for each.
        pointlist_.clear();
        pointindexLst_.clear();
        lookup_.clear();
    }

private:
    TImaterialMesh& mesh_;
    TsmoothGroup* curr_ = nullptr;
    GLenum faceType_ = GL_TRIANGLES;
    TAffineVectorList pointlist_;
    TIntegerList pointindexLst_;
    std::unordered_map<BitKey, int, BitKeyHash> lookup_;
};

} // namespace

void TMeshTesselator::Prepare(bool DoSingle)
{
    std::vector<TessContour> contours;
    size_t total = 0;
    for (int i = 0; i < FKonturaList.Count(); ++i) {
        const TKontura& k = *FKonturaList.getKontura(i);
        total += k.Points().size();
        // These are pointers into the contour list, which must not change until the tessellation
        // is done.
        contours.push_back({&k.Points(), &k.TexCoord()});
    }
    if (total == 0) {
        LogWarning("fKonturaList.Kontura[i].Points.Count:=0 ");
        return;
    }
    MeshCollector collector(fMesh);
    TessellateContours(contours, DoSingle, {}, collector);
}

} // namespace kastro
