#pragma once
// Texts on drawing planes drawn as filled glyph outlines: the tracer that turns a
// text in a font into outline contours, and the text object with its alignment,
// frame and constant size on screen.

#include "drafting/paths/curveoutline.h"
#include "render/renderablemesh.h"
#include "render/renderingobject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kastro {

enum TFontStyle : std::int32_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// The font of a text: family name ("Default" in any case is the system's default
// face), size in points and style bits.
struct TTextFont {
    std::string Name = "Default";
    std::int32_t Size = 14;
    std::int32_t Style = 0;
    bool operator==(const TTextFont&) const = default;
};

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };

struct TdefaultTextInfo {
    TTextFont font;
    TAlignment Alignment = taCenter;
    TTextLayout TextLayout = tlTop;
    std::int32_t YOffset = 20;
};

// Stored as the 32 raw bytes of "bord".
struct TTextBorderInfo {
    bool Visible = false;
    std::uint8_t padding[3]{};
    float color[4]{};
    std::int32_t Size = 0;
    std::int32_t LineThickness = 0;
    std::int32_t BorderType = 0;
};
static_assert(sizeof(TTextBorderInfo) == 32);

// The program-wide settings new texts start from.
TdefaultTextInfo& DefaultTextInfo();
TTextBorderInfo& DefaultTextBorder();

class TCTextMaker {
public:
    // The closed glyph contours of atext, one outline part each, in the text's XZ
    // plane; empty when the font cannot be found.
    static std::unique_ptr<TCurveOutline> MakeFontCurve(const std::string& atext, const TTextFont& Font);
    // The flattening tolerance of a font size.
    static float Flatness(int size) { return size < 14 ? size / 14.0f : 1.0f; }
};

class TCText : public TrenderingObject {
public:
    explicit TCText(TFileWorker* aOwner = nullptr);
    ~TCText() override;
    const char* ClassName() const override { return "TCText"; }

    const std::string& Text() const { return ftext; }
    void SetText(const std::string& value);
    const TTextFont& Font() const { return ffont; }
    void SetFont(const TTextFont& value);
    TAlignment Alignment() const { return fAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout TextLayout() const { return fTextLayout; }
    void SetTextLayout(TTextLayout value);
    std::int32_t YOffset() const { return fYOffset; }
    void SetYOffset(std::int32_t value);
    TTextBorderInfo& Border() { return fBorder; }
    bool BorderVisible() const { return fBorder.Visible; }
    void SetBorderVisible(bool value) { fBorder.Visible = value; }
    const TCurveOutline& Outline() const { return fOutline; }
    TRenderableMesh* Mesh() const { return fMesh.get(); }
    TrenderingObject& AlignmentObject() { return *fAlignmentObject; }
    // The outline's extents; (0, 0, 0) twice without an outline.
    void GetExtents(Vec3f& amin, Vec3f& amax) const;

    void Render(TbaseRender* rci) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    void Rebuild();
    void PlaceAlignment();
    void FrameCorners(float margin, Vec3f corners[4]) const;

    TTextBorderInfo fBorder;
    TrenderingObject* fAlignmentObject;  // a position child
    TTextFont ffont;
    std::string ftext;
    TAlignment fAlignment;
    TTextLayout fTextLayout;
    std::int32_t fYOffset;
    TCurveOutline fOutline;
    std::unique_ptr<TRenderableMesh> fMesh;
};

} // namespace kastro
