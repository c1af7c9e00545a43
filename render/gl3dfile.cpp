#include "render/gl3dfile.h"

#include "foundation/log.h"
#include "foundation/textcase.h"
#include "render/connectivity.h"
#include "render/vboobject.h"

#include <exception>
#include <filesystem>
#include <map>

namespace kastro {
namespace {

std::map<std::string, T3DFileReader>& Readers()
{
    static std::map<std::string, T3DFileReader> readers;
    return readers;
}

} // namespace

TGl3DFile::TGl3DFile(TFileWorker* aowner) : TrenderingObject(aowner) {}

TGl3DFile::~TGl3DFile() = default;

void TGl3DFile::SetConnectivity(std::unique_ptr<TConnectivity> value)
{
    fConnectivity = std::move(value);
}

void TGl3DFile::SetExtents(const Vec3f& minimum, const Vec3f& maximum)
{
    fMin = minimum;
    fMax = maximum;
}

TGl3DVBO::TGl3DVBO(TFileWorker* aowner) : TGl3DFile(aowner), fVBO(new TVBOObject(this))
{
    AddChild(fVBO);
}

Vec3f TGl3DVBO::getMaxPos()
{
    return fVBO->getMaxPos();
}

Vec3f TGl3DVBO::getMinPos()
{
    return fVBO->getMinPos();
}

void Register3DFileReader(const std::string& extension, T3DFileReader reader)
{
    const std::string key = UpperUtf8(extension);
    if (reader)
        Readers()[key] = std::move(reader);
    else
        Readers().erase(key);
}

std::unique_ptr<TGl3DFile> Load3DFile(const std::string& fileName)
{
    const std::string extension = UpperUtf8(std::filesystem::path(fileName).extension().string());
    const auto it = Readers().find(extension);
    if (it == Readers().end())
        return nullptr;
    try {
        return it->second(fileName);
    } catch (const std::exception& error) {
        LogWarning("3D model " + fileName + " not read: " + error.what());
        return nullptr;
    }
}

} // namespace kastro
