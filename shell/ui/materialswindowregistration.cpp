/*
 * Connects the materials window to the open project by filling three hooks. Two of them search a
 * list of objects, for the material kinds in use and for the materials applied under one kind. The
 * third hands out the room's surfaces as a getter and setter pair, and the room itself is looked
 * up again at each access.
 */
#include "shell/ui/materialswindowregistration.h"

#include "catalogues/ui/materialswindowhooks.h"
#include "reports/helperobjects.h"
#include "scene/scene.h"
#include "model/activeproject.h"
#include "shell/ui/form2.h"

#include <set>
#include <vector>

namespace kastro {
namespace {

// The open project's room; kinds 13 to 16 are its lower walls, upper walls, floor and ceiling.
Tsoba& OpenProjectRoom()
{
    return static_cast<TForm2*>(ActiveProjectWindow)->Scene().Soba;
}

int RoomMaterial(int kind)
{
    const Tsoba& room = OpenProjectRoom();
    // Whatever is not 13, 14 or 15 is taken as the ceiling, so callers must keep to 13 to 16.
    return int(kind == 13 ? room.FZLowTex : kind == 14 ? room.FzidTex : kind == 15 ? room.FpodTex : room.FStropTex);
}

void SetRoomMaterial(int kind, int id)
{
    Tsoba& room = OpenProjectRoom();
    if (kind == 13)
        room.SetZidDTex(id);
    else if (kind == 14)
        room.SetZidGTex(id);
    else if (kind == 15)
        room.SetPodTex(id);
    else
        room.SetStropTex(id);
}

} // namespace

void RegisterMaterialsWindowHooks()
{
    MaterialsWindowHooks().UsedKinds = [](const std::vector<TKastroObject*>& list) {
        const Ttexset codes = TTipFarbanja::GetTexset(list);
        std::set<int> kinds;
        for (std::size_t code = 0; code < codes.size(); ++code)
            if (codes.test(code))
                kinds.insert(int(code));
        return kinds;
    };
    MaterialsWindowHooks().AppliedMaterials = [](const std::vector<TKastroObject*>& list, int kind) {
        std::vector<TMatTex*> materials;
        TcollectCurrentMat::GetApplyedMaterial(list, kind, 0, false, &materials);
        return materials;
    };
    MaterialsWindowHooks().Room = []() -> TRoomSurfaces* {
        // Static because the caller receives a pointer to it; null stands for no project window.
        static TRoomSurfaces surfaces{RoomMaterial, SetRoomMaterial};
        return ActiveForm2() ? &surfaces : nullptr;
    };
}

} // namespace kastro
