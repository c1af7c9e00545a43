#pragma once
// Model files written by the tests: a folder of their own, names that the
// program-wide load buffer has not seen, and .3d1 files built byte by byte.

#include "foundation/vectormath.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace kastro::test {

// A temporary folder, removed with the object.
class ModelFolder {
public:
    ModelFolder() : dir_(std::filesystem::temp_directory_path() / ("k57_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++)))
    {
        std::filesystem::create_directories(dir_);
    }
    ~ModelFolder() { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Folder() const { return dir_.string() + "/"; }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return Path(name);
    }
    // A file name no load has used in this run (the load buffer keys on names).
    static std::string Unique(const std::string& stem, const std::string& ext)
    {
        return stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++) + ext;
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path dir_;
};

// A .3d1 file built record by record.
class File3d1 {
public:
    explicit File3d1(std::int32_t version = 3, const std::string& signature = "Zuna Lumbra", Vec3f nula = {})
        : version_(version)
    {
        Int(version);
        ShortString(signature);
        Vector(nula);
        Vector({});
    }

    // The count written is the list's unless one is given.
    static constexpr std::int32_t kListSize = std::numeric_limits<std::int32_t>::min();

    File3d1& Mesh(const std::vector<Vec3f>& positions, std::int32_t count = kListSize)
    {
        Byte('V');
        Int(count == kListSize ? std::int32_t(positions.size()) : count);
        ShortString("mesh");
        for (const Vec3f& p : positions)
            Vector(p);
        return *this;
    }
    // 'N' or 'T' with its unused count and the floats that follow.
    File3d1& Extra(char tag, std::int32_t count, const std::vector<float>& values)
    {
        Byte(std::uint8_t(tag));
        Int(count);
        for (float v : values)
            Float(v);
        return *this;
    }
    File3d1& Indices(std::int32_t material, const std::vector<std::uint32_t>& indices, std::int32_t count = kListSize)
    {
        Byte('I');
        Int(count == kListSize ? std::int32_t(indices.size()) : count);
        Int(material);
        for (std::uint32_t i : indices)
            Int(std::int32_t(i));
        return *this;
    }
    // A material record of the version's size: ambient alpha, a texture name, a
    // texture slot and the t plane's first coefficient.
    File3d1& Material(const std::string& texture = "", std::uint32_t slot = 0, float ambientAlpha = 0,
                      float tPlaneA = 0)
    {
        Byte('M');
        std::uint8_t record[649] = {};
        const float ambient[4] = {0.8f, 0.8f, 0.8f, ambientAlpha}, diffuse[4] = {1, 1, 1, 1};
        std::memcpy(record + 256, ambient, 16);
        std::memcpy(record + 272, diffuse, 16);
        const std::int32_t modes[3] = {20, 0x1B02, 0x1D01};
        std::memcpy(record + 320, modes, 12);
        record[333] = std::uint8_t(texture.size());
        std::memcpy(record + 334, texture.data(), texture.size());
        std::memcpy(record + 589, &slot, 4);
        const std::int32_t texGen = 3;
        std::memcpy(record + 613, &texGen, 4);
        std::memcpy(record + 617, &tPlaneA, 4);
        const std::size_t size = version_ == 2 ? 617 : version_ == 3 || version_ == 4 ? 649 : 0;
        bytes_.append(reinterpret_cast<const char*>(record), size);
        return *this;
    }
    File3d1& Outline(const std::vector<Vec3f>& points)
    {
        Byte('R');
        Int(std::int32_t(points.size()));
        for (const Vec3f& p : points)
            Vector(p);
        return *this;
    }
    File3d1& Byte(std::uint8_t b)
    {
        bytes_ += char(b);
        return *this;
    }
    File3d1& Int(std::int32_t v) { return Raw(&v, 4); }
    File3d1& Float(float v) { return Raw(&v, 4); }

    const std::string& Bytes() const { return bytes_; }

private:
    File3d1& Raw(const void* p, std::size_t n)
    {
        bytes_.append(static_cast<const char*>(p), n);
        return *this;
    }
    void Vector(Vec3f v)
    {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    void ShortString(const std::string& s)
    {
        char field[256] = {};
        field[0] = char(s.size());
        std::memcpy(field + 1, s.data(), s.size());
        bytes_.append(field, 256);
    }

    std::int32_t version_;
    std::string bytes_;
};

} // namespace kastro::test
