#pragma once
// The room drawn around a design: four walls in a lower and an upper part, a floor and
// a ceiling, each with its material. Sizes are metres. Every size change is sent as a
// room-size message (in millimetres) on the scene message manager, and the room
// follows the size messages that others send.

#include <cstdint>
#include <functional>
#include <string>

namespace kastro {

class TscenaGL;
class TMessageManager;
struct TSceneMessage;

class Tsoba {
public:
    // Sizes and materials from the program defaults.
    explicit Tsoba(TscenaGL* owner, TMessageManager& messages);
    ~Tsoba();
    Tsoba(const Tsoba&) = delete;
    Tsoba& operator=(const Tsoba&) = delete;

    void SetWidth(float metres);    // along z
    void SetDuzina(float metres);   // along x
    void SetHeight(float metres);   // upper wall parts
    void SetVIsinaLow(float metres);  // lower wall parts
    void SetZidGTex(std::int32_t id);
    void SetZidDTex(std::int32_t id);
    void SetPodTex(std::int32_t id);
    void SetStropTex(std::int32_t id);
    void SetTexEn(bool value);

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
    void SizeChanged(std::uint8_t valueType, float millimetres);
    void DoSizeChange(const void* sender, const TSceneMessage& message);

    TMessageManager& messages_;
    int fDoSizeChangeRegID;
};

} // namespace kastro
