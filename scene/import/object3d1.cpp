/*
 * Reads a .3d1 file into memory and answers questions about its geometry. LoadImport takes the
 * whole file as bytes, reads the fixed header and then loops over records that each start with a
 * one-byte tag, filling the mesh, material and cut-out members. Materials must come before the
 * index lists that name them, and a mesh before its lists. The indexes are checked here, so
 * GetConnectivity and the drawing code use them without further tests. Textures are not made here,
 * but KillMaps deletes them.
 */
#include "scene/import/object3d1.h"

#include "foundation/codepage.h"
#include "render/connectivity.h"

#include <GL/gl.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kastro {
namespace {

// A version of 4 bytes, a string field of 256 and two vectors of 12 each: 4 + 256 + 24 = 284.
constexpr std::size_t k3d1HeaderSize = 284;
constexpr std::size_t k3d1MaterialSize = 649;

// Little-endian reads from the file's bytes; reading past the end throws.
class T3d1Bytes {
public:
    explicit T3d1Bytes(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    bool AtEnd() const { return at_ >= bytes_.size(); }
    std::size_t Remaining() const { return bytes_.size() - at_; }
    void Need(std::uint64_t n) const
    {
        if (n > Remaining())
            throw std::runtime_error("Read beyond end of file");
    }
    // The position moves only after the length check. The pointer stays good for the reader's
    // lifetime, because the bytes are not changed after construction.
    const std::uint8_t* Take(std::size_t n)
    {
        Need(n);
        const std::uint8_t* p = bytes_.data() + at_;
        at_ += n;
        return p;
    }
    std::uint8_t Byte() { return *Take(1); }
    // Gives the byte just read back.
    void Unread() { --at_; }
    std::int32_t Int() { return Value<std::int32_t>(); }
    float Single() { return Value<float>(); }
    // The braces matter: they fix left-to-right evaluation, so x, y and z are read in file order.
    // Arguments in parentheses would have no such order.
    Vec3f Vector() { return {Single(), Single(), Single()}; }
    // A length byte and 255 characters; the characters are Windows-1250.
    std::string ShortString() { return StringAt(Take(256)); }
    // A count of records of the given size that the rest of the file must hold.
    std::size_t Count(std::int32_t n, std::size_t recordSize) const
    {
        // Callers size their vectors with the result, so an oversized count throws before anything
        // is allocated. The product is formed in 64 bits, where a 32-bit count times a small
        // record size cannot overflow.
        if (n < 0)
            throw std::runtime_error("Negative count " + std::to_string(n));
        Need(std::uint64_t(n) * recordSize);
        return std::size_t(n);
    }

    static std::string StringAt(const std::uint8_t* p) { return Cp1250ToUtf8({reinterpret_cast<const char*>(p + 1), p[0]}); }
    template <class T>
    static T ValueAt(const std::uint8_t* p)
    {
        T v;
        // Copied rather than cast, because fields lie at odd offsets such as 613, where a direct
        // read of a number could be misaligned.
        std::memcpy(&v, p, sizeof v);
        return v;
    }

private:
    template <class T>
    T Value()
    {
        return ValueAt<T>(Take(sizeof(T)));
    }

    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// Reads the tag when the next byte is it; else leaves the byte for the next record.
bool NextTagIs(T3d1Bytes& file, std::uint8_t tag)
{
    if (file.AtEnd())
        return false;
    if (file.Byte() == tag)
        return true;
    file.Unread();
    return false;
}

std::vector<std::uint8_t> Read3d1FileBytes(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot open file " + fileName);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

Vec4f Material3d1Vector(const std::uint8_t* p)
{
    return {T3d1Bytes::ValueAt<float>(p), T3d1Bytes::ValueAt<float>(p + 4), T3d1Bytes::ValueAt<float>(p + 8),
            T3d1Bytes::ValueAt<float>(p + 12)};
}

// Works on the longest record layout. Bytes that a shorter record did not supply must be zero, as
// the caller's cleared buffer makes them.
T3d1Material Material3d1From(const std::uint8_t (&r)[k3d1MaterialSize])
{
    T3d1Material m;
    m.Ambient = Material3d1Vector(r + 256);
    m.Diffuse = Material3d1Vector(r + 272);
    m.Specular = Material3d1Vector(r + 288);
    m.Emission = Material3d1Vector(r + 304);
    m.Shininess = T3d1Bytes::ValueAt<std::int32_t>(r + 320);
    m.PolygonMode = T3d1Bytes::ValueAt<std::int32_t>(r + 324);
    m.ShadeModel = T3d1Bytes::ValueAt<std::int32_t>(r + 328);
    m.TextureName = T3d1Bytes::StringAt(r + 333);
    // The slot at 589 is the running program's texture: a number from a file is none.
    m.TexGen = T3d1Bytes::ValueAt<std::int32_t>(r + 613);
    m.TPlane = Material3d1Vector(r + 617);
    m.SPlane = Material3d1Vector(r + 633);
    return m;
}

} // namespace

T3DObject::~T3DObject()
{
    KillMaps();
}

// Expects a fresh object: meshes and materials are appended, not replaced. After an exception the
// object holds what was read up to that point.
void T3DObject::LoadImport(const std::string& fileName)
{
    const std::string folder = std::filesystem::path(fileName).parent_path().string();
    Folder_ = folder.empty() ? std::string() : folder + "/";
    T3d1Bytes file(Read3d1FileBytes(fileName));
    file.Need(k3d1HeaderSize);
    Baza_.Ver = file.Int();
    Baza_.Owner = file.ShortString();
    Baza_.Nula = file.Vector();
    Baza_.Rot = file.Vector();
    if (Baza_.Owner != "Zuna Lumbra")
        return;
    // Version 2 records stop at byte 617, just after TexGen, so both planes stay zero. For
    // versions outside 2 to 4 the size is 0: the tag alone adds a material of zeros, which keeps
    // material indexes countable.
    const std::size_t materialSize = Baza_.Ver == 2 ? 617 : Baza_.Ver == 3 || Baza_.Ver == 4 ? k3d1MaterialSize : 0;
    // Version 1 positions become metres: 1500 is stored as 1.5. The scale is not applied to the
    // origin offset or the cut-out points.
    const float scale = Baza_.Ver == 1 ? 0.001f : 1.0f;
    Aabb extremes;
    while (!file.AtEnd()) {
        switch (file.Byte()) {
        case 'V': {
            T3d1Mesh mesh;
            const std::int32_t n = file.Int();
            mesh.Name = file.ShortString();
            mesh.Positions.resize(file.Count(n, 12));
            for (Vec3f& p : mesh.Positions) {
                p = file.Vector() * scale;
                extremes.Include(p);
            }
            // Optional 'N' and 'T' records, each a count that is not used and one entry
            // per position.
            if (NextTagIs(file, 'N')) {
                file.Int();
                mesh.Normals.resize(file.Count(n, 12));
                for (Vec3f& v : mesh.Normals)
                    v = file.Vector();
            }
            if (NextTagIs(file, 'T')) {
                file.Int();
                mesh.TexCoords.resize(file.Count(n, 8));
                for (TTexPoint& t : mesh.TexCoords)
                    t = {file.Single(), file.Single()};
            }
            meshes_.push_back(std::move(mesh));
            break;
        }
        case 'I': {
            // A list belongs to the mesh read last, and its material number counts the 'M' records
            // read so far.
            if (meshes_.empty())
                throw std::runtime_error("Index list before any mesh");
            const std::int32_t m = file.Int();
            T3d1IndexList list;
            list.Material = file.Int();
            if (list.Material < 0 || std::size_t(list.Material) >= materials_.size())
                throw std::runtime_error("Material " + std::to_string(list.Material) + " not read");
            list.Indices.resize(file.Count(m, 4));
            const std::size_t vertices = meshes_.back().Positions.size();
            for (std::uint32_t& i : list.Indices) {
                // A negative index turns into a huge unsigned one, -1 into 4294967295, so the
                // single comparison below catches both ends of the range.
                i = std::uint32_t(file.Int());
                if (i >= vertices)
                    throw std::runtime_error("Vertex index " + std::to_string(i) + " past the mesh");
            }
            meshes_.back().Lists.push_back(std::move(list));
            break;
        }
        case 'M': {
            std::uint8_t record[k3d1MaterialSize] = {};
            std::memcpy(record, file.Take(materialSize), materialSize);
            materials_.push_back(Material3d1From(record));
            break;
        }
        case 'R': {
            auto rupa = std::make_unique<TRupa>();
            rupa->TockeData.resize(file.Count(file.Int(), 12));
            for (Vec3f& p : rupa->TockeData)
                p = file.Vector();
            // A later cut-out record replaces an earlier one.
            RupaZaRez_ = std::move(rupa);
            break;
        }
        // An unknown byte is stepped over alone, and the byte after it is taken as the next tag.
        default:
            break;
        }
    }
    // The origin offset moves the corner and the centre but not the size. With x from -1 to 3 and
    // an offset of 0.5, the size is 4, the minimum -0.5 and the centre 1.5.
    if (!extremes.empty) {
        Dimension_ = extremes.max - extremes.min;
        MinPoint_ = extremes.min + Baza_.Nula;
        Centar_ = extremes.min + Dimension_ * 0.5f + Baza_.Nula;
    } else {
        // No positions: the model is a point at its origin offset.
        MinPoint_ = Centar_ = Baza_.Nula;
    }
}

// Needs the OpenGL context of the textures to be current whenever one was made, also when the
// destructor calls it. A model that was never drawn has only zeros here and makes no OpenGL call.
void T3DObject::KillMaps()
{
    for (T3d1Material& m : materials_)
        if (!m.TextureName.empty() && m.Texture) {
            glDeleteTextures(1, &m.Texture);
            m.Texture = 0;
        }
}

void T3DObject::GetConnectivity(std::unique_ptr<TConnectivity>& connectivity) const
{
    if (!connectivity)
        connectivity = std::make_unique<TConnectivity>(true);
    for (const T3d1Mesh& mesh : meshes_)
        for (const T3d1IndexList& list : mesh.Lists)
            for (std::size_t i = 0; i + 3 <= list.Indices.size(); i += 3) {
                const auto& p = mesh.Positions;
                connectivity->AddFace(p[list.Indices[i]] + Baza_.Nula, p[list.Indices[i + 2]] + Baza_.Nula,
                                      p[list.Indices[i + 1]] + Baza_.Nula);
            }
}

std::vector<Vec3f> T3DObject::CopyRupadata() const
{
    return RupaZaRez_ ? RupaZaRez_->TockeData : std::vector<Vec3f>();
}

} // namespace kastro
