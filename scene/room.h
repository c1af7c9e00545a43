#pragma once
// The room drawn around a design: four walls in a lower and an upper part, a floor and
// a ceiling, ten flat planes in the renderer's object root, each with its pick tag
// (10000 + index) and material. Sizes are metres. Every size change is sent as a
// room-size message (in millimetres) on the scene message manager, and the room
// follows the size messages that others send.

#include "render/meshobjects.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kastro {

class TbaseRender;
class TscenaGL;
class TMessageManager;
struct TSceneMessage;

class Tsoba {
public:
    static constexpr int kPlaneCount = 10;
    static constexpr int kFloorPlane = 8;

    // Sizes and materials from the program defaults; the planes go into the owner's
    // renderer when it has one.
    Tsoba(TscenaGL* owner, TMessageManager& messages);
    ~Tsoba();
    Tsoba(const Tsoba&) = delete;
    Tsoba& operator=(const Tsoba&) = delete;

    void SetWidth(float w);       // along z
    void SetDuzina(float d);      // along x
    void SetHeight(float h);      // upper wall parts
    void SetVIsinaLow(float h);   // lower wall parts
    void SetZidGTex(std::int32_t id);
    void SetZidDTex(std::int32_t id);
    void SetPodTex(std::int32_t id);
    void SetStropTex(std::int32_t id);
    void SetTexEn(bool value);
    // Sizes and corners of the ten planes from the room's sizes.
    void UpdatePlanes();

    // Draws the ten planes; in the scene's pick frame each is registered first. The
    // floor mirrors what stands on it while the reflection is on.
    void crtajsobu(TbaseRender& renderer);
    // The plane of a pick tag 10000 to 10009 is picked; other tags do nothing.
    void selektiraj(int tag);
    // A picked plane: all walls are deselected, ActiveWall takes its tag, and a wall
    // (not floor or ceiling) is selected.
    void PlaneSelected(TFileWorker* plane);
    // Draws plane `index` (0 to 9) alone.
    void RenderPlane(int index, TbaseRender& renderer);
    TCPlane& Plane(int index) const { return *fPlanes[std::size_t(index)]; }

    float FWidth = 0, Fduzina = 0, FHeight = 0, FHLow = 0;
    std::int32_t FzidTex = 0, FZLowTex = 0, FpodTex = 0, FStropTex = 0;
    // Material names, filled when the project is written.
    std::string FzidName, FZLowName, FpodName, FStropName;
    TscenaGL* owner;
    bool fchange = true;
    bool FTexEn = true;
    // Called after every size change.
    std::function<void(Tsoba&)> fOnSizeChange;

private:
    void CreatePlanes();
    void SetMaterials();
    // The holder's walls take the size; the change is told and sent.
    void SizeChanged(std::uint8_t valueType, float millimetres);
    void DoSizeChange(const void* sender, const TSceneMessage& message);

    TMessageManager& messages_;
    int fDoSizeChangeRegID;
    std::array<std::unique_ptr<TCPlane>, kPlaneCount> fPlanes;
    static constexpr std::array<int, 4> fLowIndex{0, 2, 4, 6};
    static constexpr std::array<int, 4> fHighingex{1, 3, 5, 7};
};

} // namespace kastro
