#pragma once
// A row of single drills for tests and benchmarks of drilling: a new drill list on
// its owner (the board itself or an element above it) whose drills enter one face of
// the board from 2 mm in front of it, 100 mm up that face.

#include "joints/drilllists.h"
#include "model/daska.h"

#include <cmath>
#include <vector>

namespace kastro::testdrills {

// Points the drill along the absolute direction: by the drilling direction that gives
// it when one does, as a drill's record keeps only that, else freely.
inline void AimDrill(TSingleDrill& drill, const Vec3f& direction)
{
    for (TdrillDir dir : {ddXplus, ddXminus, ddYplus, ddYminus, ddZplus, ddZminus}) {
        drill.SetDrillDir(dir);
        const Vec3f got = drill.AbsoluteAffineDirection();
        if (std::fabs(got.x - direction.x) + std::fabs(got.y - direction.y) + std::fabs(got.z - direction.z) < 1e-4f)
            return;
    }
    drill.SetAbsoluteAffineDirection(direction);
}

// `count` drills of 5 mm, 13 deep, `spacing` apart along the face's right vector
// from `along` millimetres on, each pointing into the board.
inline std::vector<TSingleDrill*> AddDrillRow(TKastroObject& owner, Tdaska& board, int face, int count,
                                              float spacing, float along = 37)
{
    auto& collection = dynamic_cast<TDrillListCollection&>(*owner.DrillListCollection());
    TDrilListObject& list = collection.NewDrillObject()->DrilListObject();
    const Vec3f normal = board.getSideDirrection(face);
    const Vec3f start = board.getSidePoint(face, 0) + board.getSideUp(face) * 100.0f + normal * 2.0f;
    std::vector<TSingleDrill*> drills;
    for (int i = 0; i < count; ++i) {
        TSingleDrill* drill = list.NewSingleDrill();
        drill->SetPromjer(5);
        drill->SetDepth(13);
        drill->SetAbsoluteAffinePosition((start + board.getSideRight(face) * (along + spacing * float(i))) * 0.001f);
        AimDrill(*drill, normal * -1.0f);
        drills.push_back(drill);
    }
    return drills;
}

} // namespace kastro::testdrills
