#pragma once
// A clean program state for building carcasses and fronts: the factory program
// defaults read from the shipped Default.KPO, a material number per slot (100 +
// slot) so that boards show which slot they took, the first wall row active, and
// recording automatic joint makers and default hardware.

#include "foundation/activewall.h"
#include "foundation/defaultdata.h"
#include "foundation/outlineinfo.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/recalcqueue.h"
#include "shell/programdefaultsfile.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kastro::carcasstest {

// One DINASpoji call: role, board, partner and side, by names ("-" for none).
struct JointCall {
    int role;
    std::string board, partner;
    int side;
    bool operator==(const JointCall&) const = default;
};

inline std::string NameOf(const TKastroObject* object)
{
    return object ? object->Naziv() : "-";
}

class CarcassState : public ::testing::Test {
protected:
    CarcassState()
    {
        RecalcList.WaitFor();
        ProgramDefaults = {};
        TOutlineInfo outline;
        const DefaultsLoadResult loaded = LoadDefaults(std::string(KASTRO_DATA_DIR) + "/Default.KPO", ProgramDefaults, outline);
        EXPECT_TRUE(loaded.ok) << DescribeDefaultsError(loaded);
        for (int slot = 0; slot < BoardRoleCount; ++slot)
            ProgramDefaults.DefElmTex[std::size_t(slot)] = 100 + slot;
        ActiveWall = kFirstWallCode;
        ModelServices().DINASpoji = [this](int role, TKastroObject* board, TKastroObject* partner, TElement*,
                                           int side) { joints.push_back({role, NameOf(board), NameOf(partner), side}); };
        ModelServices().DodajPotrosni = [this](TElement* owner, TKastroObject* object, int role) {
            hardware[object ? static_cast<const void*>(object) : static_cast<const void*>(owner)].push_back(role);
        };
    }
    ~CarcassState() override
    {
        RecalcEnabled = true;
        RecalcList.WaitFor();
        ModelServices().DINASpoji = nullptr;
        ModelServices().DodajPotrosni = nullptr;
        ActiveWall = kFirstWallCode;
    }

    // The roles given to an object's default hardware, in order.
    std::vector<int> HardwareOf(const void* object) const
    {
        const auto it = hardware.find(object);
        return it == hardware.end() ? std::vector<int>{} : it->second;
    }

    std::vector<JointCall> joints;
    std::map<const void*, std::vector<int>> hardware;
};

} // namespace kastro::carcasstest
