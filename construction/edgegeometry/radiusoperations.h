#pragma once
// The predefined edge shapes: a rounding of both faces, of one face, a half round
// over the whole thickness, and a 45 degree mitre.

#include "construction/edgegeometry/edgeoperation.h"

namespace kastro {

// The edge rounded on both faces with the same radius.
class TEdgeRadius : public TPredefinedEdgeOperation {
public:
    explicit TEdgeRadius(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TEdgeRadius"; }

    float Radius() const { return fRadius; }
    // Also sets ExtraOffset to the radius plus 2 mm.
    void SetRadius(float value);

    TAffineVectorList BuildProfile(float D) override;
    void Kopiraj(const TEdgeOperation& source) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

protected:
    TEdgeRadius(TFileWorker* aOwner, TEdgeOperationType kind, const char* objectName);

    float fRadius = 0.004f;
};

// One face rounded: the face where processing starts when Pozitivan, else the other.
class TEdgeHalfRadius : public TEdgeRadius {
public:
    explicit TEdgeHalfRadius(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TEdgeHalfRadius"; }
    TAffineVectorList BuildProfile(float D) override;
};

// A half round over the whole thickness; each build sets ten steps and an extra
// offset of half the thickness plus 2 mm.
class TEdgeFullRadius : public TPredefinedEdgeOperation {
public:
    explicit TEdgeFullRadius(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TEdgeFullRadius"; }
    TAffineVectorList BuildProfile(float D) override;
};

// A 45 degree mitre through the thickness.
class TEdgeGerung : public TEdgeOperation {
public:
    explicit TEdgeGerung(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TEdgeGerung"; }
    TAffineVectorList BuildProfile(float D) override;
};

} // namespace kastro
