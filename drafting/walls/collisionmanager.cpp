#include "drafting/walls/collisionmanager.h"

#include "foundation/treegeometry.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementcollisions.h"
#include "model/treegeometry.h"
#include "render/boxobjects.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace kastro {

namespace {

bool Overlaps(const TCollisionClient& a, const TCollisionClient& b)
{
    for (int k = 0; k < 3; ++k)
        if (a.Min[k] + kCollisionTouch >= b.Max[k] || b.Min[k] + kCollisionTouch >= a.Max[k])
            return false;
    return true;
}

bool GroupsMeet(int a, int b)
{
    return a >= 0 && b >= 0 && (a != b || a == 0);
}

} // namespace

TCollisionClient CollisionClientOf(Tdaska& board, TElement& top, int group)
{
    const float inf = std::numeric_limits<float>::infinity();
    TCollisionClient client{&board, &top, group, {inf, inf, inf}, {-inf, -inf, -inf}};
    const TTreeLevel room{{float(top.XPos()), float(top.YPos()), float(top.ZPos())}, float(top.XKut()),
                          float(top.Kut() + GetKutZida(top)), float(top.ZKut())};
    for (int corner = 0; corner < 8; ++corner) {
        Vec3f p = board.Get3dPosition(corner);
        PlaceInParent(p, room);
        for (int k = 0; k < 3; ++k) {
            client.Min[k] = std::min(client.Min[k], p[k]);
            client.Max[k] = std::max(client.Max[k], p[k]);
        }
    }
    return client;
}

void CollectCollisionClients(TElement& element, int group, std::vector<TCollisionClient>& clients)
{
    if (TselectionBox* shown = element.FindSelectionBox())
        shown->SetVisible(false);
    std::vector<Tdaska*> boards;
    CollectVisibleDaske(&element, &boards, (1 << CAparat) | (1 << Esudoper));
    for (Tdaska* board : boards) {
        if (!TakesPartInCollisions(*board))
            continue;
        if (TselectionBox* shown = board->FindSelectionBox())
            shown->SetVisible(false);
        clients.push_back(CollisionClientOf(*board, element, group));
    }
}

std::function<std::unique_ptr<ICollisionManager>()>& CollisionManagerMaker()
{
    static std::function<std::unique_ptr<ICollisionManager>()> maker;
    return maker;
}

std::unique_ptr<ICollisionManager> NewCollisionManager()
{
    if (const auto& maker = CollisionManagerMaker())
        if (std::unique_ptr<ICollisionManager> manager = maker())
            return manager;
    return std::make_unique<TBoxCollisionManager>();
}

TCollisionListHooks& CollisionListHooks()
{
    static TCollisionListHooks hooks;
    return hooks;
}

void TBoxCollisionManager::CheckCollisions()
{
    std::vector<std::size_t> order(clients_.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(),
              [this](std::size_t a, std::size_t b) { return clients_[a].Min.x < clients_[b].Min.x; });
    for (std::size_t i = 0; i < order.size(); ++i) {
        const TCollisionClient& a = clients_[order[i]];
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            const TCollisionClient& b = clients_[order[j]];
            if (b.Min.x + kCollisionTouch >= a.Max.x)
                break;
            if (GroupsMeet(a.Group, b.Group) && Overlaps(a, b) && OnCollision)
                OnCollision(a, b);
        }
    }
}

} // namespace kastro
