#pragma once
// Free edge profiles loaded from curve files: along an edge (TCurvedEdgeOperation)
// or over a whole surface (TCurvedSurfaceOperation, closing on itself).

#include "construction/edgegeometry/edgeoperation.h"

#include <optional>
#include <string>

namespace kastro {

class TCurvedEdgeOperation : public TEdgeOperation {
public:
    explicit TCurvedEdgeOperation(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TCurvedEdgeOperation"; }

    bool SelfClosing() const { return fSelfClosing; }
    void SetSelfClosing(bool value) { fSelfClosing = value; }
    // The profile as loaded; nothing until a curve is loaded.
    const std::optional<TAffineVectorList>& Profile() const { return fList; }

    TAffineVectorList BuildProfile(float D) override;
    // A change of the flag reverses the loaded profile first.
    void SetPozitivan(bool value) override;
    void Kopiraj(const TEdgeOperation& source) override;
    bool isSelfClose(TOffsetPosition aPosition) const override;
    // Moves the loaded profile so that it starts at x = 0 and ends at y = 0, running
    // towards smaller x.
    virtual void NormalizeProfile();
    // Replaces the profile from a curve file; a missing or damaged file changes nothing.
    virtual void LoadCurve(const std::string& aFilename);

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

protected:
    TCurvedEdgeOperation(TFileWorker* aOwner, TEdgeOperationType kind, const char* objectName);
    void ReverseProfile();

    std::optional<TAffineVectorList> fList;
    bool fSelfClosing = false;
};

class TCurvedSurfaceOperation : public TCurvedEdgeOperation {
public:
    explicit TCurvedSurfaceOperation(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TCurvedSurfaceOperation"; }

    TAffineVectorList BuildProfile(float D) override;
    // With a loaded profile also resets the offset positions and orders the points
    // towards smaller x when Pozitivan, else towards greater x.
    void SetPozitivan(bool value) override;
    bool isSelfClose(TOffsetPosition aPosition) const override;
    // Orders the profile as SetPozitivan does and centres it on the middle of its
    // end points, starting at y = 0.
    void NormalizeProfile() override;

private:
    void OrderProfile();
};

} // namespace kastro
