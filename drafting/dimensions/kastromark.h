#pragma once
// The label of a board or child element in the element editor: a framed number
// beside the object with a leader to an anchor on it. Both points are in the
// owner's local frame; the text is rewritten at every drawing.

#include "foundation/positionobject.h"
#include "model/kastromark.h"

#include <cstdint>
#include <string>

namespace kastro {

class TKastroObject;

class TKastroMark : public TPositonObject, public IKastroMark {
public:
    explicit TKastroMark(TKastroObject* aOwner = nullptr);
    const char* ClassName() const override { return "TKastroMark"; }

    TKastroObject* MarkOwner() const { return fOwner; }
    const Vec3f& StartV() const { return FstartV; }
    void SetStartV(const Vec3f& v) { FstartV = v; }
    const Vec3f& EndV() const { return FendV; }
    // Also places the label.
    void SetEndV(const Vec3f& v);
    std::string Text() const override { return Ftext; }
    void SetText(const std::string& text) { Ftext = text; }
    std::uint8_t Tip() const { return Ftip; }
    void SetTip(std::uint8_t tip) { Ftip = tip; }
    // The owner's absolute matrix, the identity without an owner.
    Mat4f Model() const;

    bool isDefault() const override;
    void Kopiraj(const IKastroMark& source) override;
    std::string RecordText() override { return SaveToString(); }
    void LoadRecordText(std::string_view text) override;
    Aabb AxisAlignedBoundingBoxUnscaled(bool AIncludeChilden) const;

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
    void ReadMyObject(TcReader& reader) override;

private:
    TKastroObject* fOwner;
    Vec3f FstartV{}, FendV{};
    std::string Ftext;
    std::uint8_t Ftip = 0;
};

} // namespace kastro
