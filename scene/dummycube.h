#pragma once
// Helper boxes that scripts build in trees to mark places or volumes while they work
// on a project: each is a positioned object drawn with its children as translucent
// coloured boxes. Sizes and positions are millimetres; the drawn box is in metres.

#include "foundation/childrenlist.h"
#include "foundation/positionobject.h"
#include "render/picktarget.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <GL/gl.h>

namespace kastro {

class TbaseRender;
class TCOColor;

class TDummyCubeBase : public TPositonObject {
public:
    explicit TDummyCubeBase(TFileWorker* aowner = nullptr);
    ~TDummyCubeBase() override;
    const char* ClassName() const override { return "TDummyCubeBase"; }

    // Frees the children and empties the data list.
    void Clear();
    int Count() { return int(Children().Count()); }
    // What a script keeps with the box; made on first use, never owns its objects.
    TChildrenList& Data();

    TCOColor& Color() const { return *Fcolor; }
    TXYZObject& Size() const { return *Fsize; }
    bool Pickable = false;
    bool Modified = true;
    bool Visible = true;
    std::string Name;
    std::int32_t Tag = 0;

protected:
    // A box whose size went away must not draw from it.
    void FreeNotify(TCFreeNotification* object) override;

    std::unique_ptr<TCOColor> Fcolor;
    std::unique_ptr<TXYZObject> Fsize;
    std::unique_ptr<TChildrenList> Fdata;
};

class TDummy : public TDummyCubeBase, public TPickTarget {
public:
    static constexpr GLenum kFeedbackMode = 0x1C01;

    explicit TDummy(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TDummy"; }
    std::string PickName() const override { return Name; }

    // A new child box of the same owner.
    TDummy* AddNewDummy();
    TDummy* Dummy(int index);
    // Depth first, this box first: the pickable box with that pick index, or none.
    TDummy* FindPicked(int Value);
    // The children first, then this box unless hidden; nothing in a feedback pass.
    void Render(GLenum mode, TbaseRender* renderer);
    void Dorender(TbaseRender* renderer);
    // The corners of the box in metres, from its size and absolute matrix.
    void BuildBox();
    const std::array<Vec3f, 8>& Vertices() const { return Fvertices; }
    const std::array<std::int32_t, 24>& Indices() const { return Findices; }

    // 0 blends by one minus the source alpha, 1 adds.
    std::uint8_t BlendMode = 1;
    // Factor and units of the polygon offset: negative pulls the box towards the viewer.
    std::int32_t Offset = -1;
    std::int32_t PickIndex = 0;

private:
    std::array<Vec3f, 8> Fvertices{};
    std::array<std::int32_t, 24> Findices{};
};

} // namespace kastro
