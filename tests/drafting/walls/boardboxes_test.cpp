// The room drag tests boards by their own boxes through their absolute matrices: those
// boxes agree with the board's corners placed in the room through its top element
// (wall angle plus its own turn), for boards of every orientation, turned boards, a
// board of a turned child element, and after the top element moves and turns.
#include "foundation/treegeometry.h"
#include "model/treegeometry.h"
#include "render/boxobjects.h"
#include "wallstestsupport.h"

namespace kastro::wallstest {
namespace {

class BoardBoxes : public FreeRoomProject {
protected:
    // Millimetres.
    static Aabb RoomBoxOfBoard(Tdaska& board, TElement& top)
    {
        const TTreeLevel room{{float(top.XPos()), float(top.YPos()), float(top.ZPos())}, float(top.XKut()),
                              float(top.Kut() + GetKutZida(top)), float(top.ZKut())};
        Aabb box;
        for (int corner = 0; corner < 8; ++corner) {
            Vec3f p = board.Get3dPosition(corner);
            PlaceInParent(p, room);
            box.Include(p);
        }
        return box;
    }

    static void ExpectAgree(Tdaska& board, TElement& top, const char* when)
    {
        const Aabb room = RoomBoxOfBoard(board, top);
        const Aabb scene = TransformedBox(board.AxisAlignedBoundingBox(false), board.AbsoluteMatrix());
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(room.min[k], scene.min[k] * 1000, 0.05f) << when << ", axis " << k;
            EXPECT_NEAR(room.max[k], scene.max[k] * 1000, 0.05f) << when << ", axis " << k;
        }
    }
};

TEST_F(BoardBoxes, TheWallsRoomBoxIsTheBoardsBoxThroughItsMatrix)
{
    TElement* e = Box(MojElement, 1000, 800, 600, 560, 30);
    Tdaska::CreateDaska(e, 0, 0, -18, 720, 600, 18)->SetSmjer(VertFront);
    Tdaska* turned = Tdaska::CreateDaska(e, 100, 100, -100, 300, 200, 18);
    turned->SetSmjer(Horiz);
    turned->SetKut(1, 20);
    auto* child = new TElement(e);
    child->Initialize(100, 300, -50, 200, 300, 400, 18);
    child->SetKut(1, 15);
    Tdaska* inner = Tdaska::CreateDaska(child, 10, 20, -30, 100, 150, 18);
    inner->SetSmjer(VertBok);
    e->TransformChanged();
    const auto all = [&](const char* when) {
        for (int i = 0; i < e->ChildDaska().Count(); ++i)
            ExpectAgree(*e->ChildDaska().GetDaska(i), *e, when);
        ExpectAgree(*inner, *e, when);
    };
    all("placed");
    e->MoveDelta(Vec3f{250, 0, 40});
    all("moved");
    e->SetKut(1, 75);
    all("turned");
}

} // namespace
} // namespace kastro::wallstest
