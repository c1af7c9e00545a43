#pragma once
// One part to cut (or a strip of parts: its children, one below the other or side by
// side) with its place on a sheet once it is laid out.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class Tdaska;
class TPartPictureFile;
class Tpovrsina;

// The gap left between neighbouring parts and before the next cell; also the tool width
// of the cut lines.
constexpr float kCutGap = 14.0f;

class Tcd {
public:
    Tcd() = default;
    ~Tcd();

    // A deep copy (strip children included); the picture is shared.
    std::unique_ptr<Tcd> Dupliraj() const;

    bool GetRot() const { return fRot; }
    void SetRot(bool rot) { fRot = rot; }
    // Exchanges w and h and toggles fRot.
    void Turn();

    // A strip: its children are the parts.
    bool IsStrip() const { return vst || hst; }
    // Parts held: 1 for a part, the parts of all children for a strip.
    int GetCnt() const;
    float Area() const { return w * h; }

    // Mirrors the position against the sheet: XY 0 in x (width PW), 1 in y (length PH).
    void DoMirror(int XY, float PH, float PW);

    // The part's own picture, kept in a private temporary file while the part lives.
    void SetImage(const std::string& bytes);
    std::string GetImage() const;
    bool HasImage() const { return fSlika != nullptr; }
    void ReleaseImage();

    std::vector<std::unique_ptr<Tcd>> children;  // a strip's parts
    bool fRot = false;      // placed turned
    int32_t rb = 0;         // 1-based number of the piece in its group
    float x = 0, y = 0, w = 0, h = 0;
    bool vst = false;       // vertical strip: parts one below the other
    bool hst = false;       // horizontal strip: parts side by side
    bool CanRot = true;
    // How the part's machining lies on the sheet: mirrored, and turned half round; the
    // cutting-plan tables print both and turn the edge bands by the first.
    bool Mirrored = false;
    bool xyswap = false;
    const Tdaska* daska = nullptr;
    Tpovrsina* Povrsina = nullptr;

private:
    // Copies go through Dupliraj.
    Tcd(const Tcd& other);
    Tcd& operator=(const Tcd&) = delete;

    std::shared_ptr<TPartPictureFile> fSlika;
};

} // namespace kastro
