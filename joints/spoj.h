#pragma once
// A joint: a link between boards that carries one joint macro per side. The joint
// run gives it a touch list of the faces where its boards meet; the macros read the
// current touch, the offset between the two boards and the joint's variables.

#include "foundation/vectormath.h"
#include "joints/link.h"

#include <cstdint>
#include <memory>

namespace kastro {

class TDaskaPlanesWork;
class TMakro;

enum TMakroType : std::uint8_t { MkKastro = 0, MkBiesse = 1 };

class Tspoj : public Tlink {
public:
    // An empty joint with two empty macros, added to the links aparent holds.
    explicit Tspoj(TFileWorker* aparent);
    ~Tspoj() override;
    const char* ClassName() const override { return "Tspoj"; }

    // A joint between the objects (never refused), registered with both.
    static Tspoj* CreateFromObj(TFileWorker* aparent, TFileWorker* ob1, TFileWorker* ob2);

    TMakro& Makro1() const { return *Fmakro1; }
    TMakro& Makro2() const { return *Fmakro2; }
    TMakroType MakroType() const { return FMakrotype; }

    // The offset vectors: the first object's origin in the second object's frame
    // (second side) and its negation (first side and Delta); zero without both objects.
    void GetDelta();
    const Vec3f& PaceCoordFirst() const { return FpaceCoordfirst; }
    const Vec3f& PaceCoordSecond() const { return FpaceCoordSecond; }
    const Vec3f& Delta() const { return Fdelta; }
    void SetDelta(const Vec3f& value) { Fdelta = value; }

    // The touch list of the current joint run; none outside one.
    TDaskaPlanesWork* DaskaPlanesWork() const { return fDaskaPlanesWork.get(); }
    void SetDaskaPlanesWork(std::unique_ptr<TDaskaPlanesWork> work);
    void KillPlaneWork();

private:
    TMakroType FMakrotype = MkKastro;
    std::unique_ptr<TMakro> Fmakro1;
    std::unique_ptr<TMakro> Fmakro2;
    Vec3f FpaceCoordfirst{};
    Vec3f FpaceCoordSecond{};
    Vec3f Fdelta{};
    std::unique_ptr<TDaskaPlanesWork> fDaskaPlanesWork;
};

} // namespace kastro
