#pragma once
// The tools of a CNC machine: drills, milling cutters and saw blades, each with its
// number on the machine, diameter, speeds, direction and depth per pass. Every
// operation of the NC model is bound to one of them. Tools are stored records of the
// property stream; scripts read and write them through the getters and setters.

#include "foundation/persistent.h"
#include "foundation/stringlist.h"
#include "foundation/vectormath.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace kastro {

class TCncToolDrill;
class TCncToolMill;
class TCncToolSaw;

enum TToolType : std::uint8_t { ttDrill, ttMill, ttSaw };
enum TToolRotationDir : std::uint8_t { CW, CCW };
// The direction in which the tool points into the work.
enum TToolOrientation : std::uint8_t { toZminus, toZplus, toXminus, toXplus, toYminus, toYplus, toDontCare };
enum ToolPlanes : std::uint8_t { tpXY, tpXZ, tpYZ };
enum ToolVH : std::uint8_t { vhHorizontal, vhVertical };

constexpr int kToolOrientationCount = toDontCare + 1;
// "Z-" … "Y+", "Any": the names error messages use.
extern const std::array<const char*, kToolOrientationCount> ToolOrientationNames;
// The unit vector of each orientation; zero for toDontCare.
extern const std::array<Vec3f, kToolOrientationCount> ToolOrientationVectors;
extern const std::array<ToolVH, kToolOrientationCount> ToolOrientationVH;

// A tool holder: the offset of the tool tip for a tool of the given length. Nothing in
// the program implements it; a tool only asks its holder when it has one.
class IToolMount {
public:
    virtual ~IToolMount() = default;
    virtual Vec3f ToolTipOffset(double toolLength) const = 0;
};

// The tool as the machine sees it.
class ITool {
public:
    virtual ~ITool() = default;
    virtual double ToolLength() const = 0;
    virtual void SetToolLength(double value) = 0;
    virtual double UsableToolLength() const = 0;
    virtual void SetUsableToolLength(double value) = 0;
    virtual Vec3f ToolOffset() const = 0;
};

class TAbstractCncTool : public TOwnedOnChangePersistent, public ITool {
public:
    explicit TAbstractCncTool(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TAbstractCncTool"; }

    const std::string& Description() const { return fDescription; }
    void SetDescription(const std::string& value);
    int ToolNumber() const { return fToolNumber; }
    void SetToolNumber(int value);
    double DIAMeter() const { return fDIAMeter; }
    void SetDIAMeter(double value);
    int RotationSpeed() const { return fRotationSpeed; }
    void SetRotationSpeed(int value);
    double WorkSpeed() const { return fWorkSpeed; }
    virtual void SetWorkSpeed(double value);
    double DesSpeed() const { return fDesSpeed; }
    virtual void SetDesSpeed(double value);
    double UpSpeed() const { return fUpSpeed; }
    void SetUpSpeed(double value);
    TToolRotationDir ToolRotationDir() const { return fToolRotationDir; }
    void SetToolRotationDir(TToolRotationDir value);
    TToolOrientation ToolOrientation() const { return fToolOrientation; }
    void SetToolOrientation(TToolOrientation value);
    TToolType ToolType() const { return fToolType; }
    void SetToolType(TToolType value);
    // Up to 0.01 means no limit for the pass-depth routines.
    float SinglePassMaxDepth() const { return fsinglePassMaxDepth; }
    void SetSinglePassMaxDepth(float value);
    const StringList& ToolExtraParam() const { return fToolExtraParam; }
    void SetToolExtraParam(const StringList& value);
    Vec3f PrivateOffset() const { return fPrivateOffset; }
    void SetPrivateOffset(Vec3f value);
    // The holder is set without a change notification.
    const std::shared_ptr<IToolMount>& Mount() const { return fMount; }
    void SetMount(std::shared_ptr<IToolMount> value) { fMount = std::move(value); }
    bool IsMounted() const { return fMount != nullptr; }

    double ToolLength() const override { return fToolLength; }
    void SetToolLength(double value) override;
    double UsableToolLength() const override { return fUsabelToolLength; }
    void SetUsableToolLength(double value) override;
    // The holder's tip offset for the current length; without a holder the
    // orientation's vector times the length, plus the private offset.
    Vec3f ToolOffset() const override;

    // The tool as its class, or null: lookups over whole lists ask this, not a cast.
    virtual TCncToolDrill* AsDrill() { return nullptr; }
    virtual TCncToolMill* AsMill() { return nullptr; }
    virtual TCncToolSaw* AsSaw() { return nullptr; }

    // Copies everything but the holder from another tool, then raises one change.
    virtual void Kopiraj(const TFileWorker& Atool);
    // Same class and the same stored values.
    bool Equals(const TFileWorker* obj) const override;

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

protected:
    // Assigns and raises a change only when the value differs.
    template <class T>
    void SetChanged(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        Change();
    }

private:
    std::string fDescription;
    int fToolNumber = -1;
    double fDIAMeter = 0;
    int fRotationSpeed = 0;
    double fWorkSpeed = 0;
    double fDesSpeed = 0;
    double fUpSpeed = 0;
    TToolRotationDir fToolRotationDir = CW;
    TToolOrientation fToolOrientation = toZminus;
    TToolType fToolType = ttDrill;
    float fsinglePassMaxDepth = 0;
    StringList fToolExtraParam;
    double fToolLength = 0;
    double fUsabelToolLength = 0;
    std::shared_ptr<IToolMount> fMount;
    Vec3f fPrivateOffset{};
};

class TCncToolDrill : public TAbstractCncTool {
public:
    explicit TCncToolDrill(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TCncToolDrill"; }
    TCncToolDrill* AsDrill() override { return this; }

    // The hole pass type the drill serves.
    int DrillType() const { return fdrillType; }
    void SetDrillType(int value) { SetChanged(fdrillType, value); }
    double ExtraDepth() const { return fextraDepth; }
    void SetExtraDepth(double value) { SetChanged(fextraDepth, value); }

    void Kopiraj(const TFileWorker& Atool) override;
    bool Equals(const TFileWorker* obj) const override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    int fdrillType = 1;
    double fextraDepth = 0;
};

class TCncToolMill : public TAbstractCncTool {
public:
    explicit TCncToolMill(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TCncToolMill"; }
    TCncToolMill* AsMill() override { return this; }
};

class TCncToolSaw : public TAbstractCncTool {
public:
    explicit TCncToolSaw(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TCncToolSaw"; }
    TCncToolSaw* AsSaw() override { return this; }

    // 0 for a blade that cuts along X, 1 along Y.
    int Axis() const { return fAxis; }
    void SetAxis(int value) { SetChanged(fAxis, value); }
    double Thickness() const { return fThickness; }
    void SetThickness(double value) { SetChanged(fThickness, value); }

    void Kopiraj(const TFileWorker& Atool) override;
    bool Equals(const TFileWorker* obj) const override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    int fAxis = 0;
    double fThickness = 4;
};

// Makes a tool of the class that serves a tool type, owned by aOwner.
using TCncToolClass = std::unique_ptr<TAbstractCncTool> (*)(TFileWorker* aOwner);
extern const std::array<TCncToolClass, 3> ToolClassByType;

} // namespace kastro
