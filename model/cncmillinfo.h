#pragma once
// The milling set-up of a board curve: how the tool's depth follows the curve, the
// tool compensation, the tool, lead-in and lead-out moves and the start rule.

#include "foundation/persistent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kastro {

class TUslugeItemsList;

enum TcncZbehavior : std::uint8_t { cncZFollowCurve, cncZBoardDepth };
enum TcncToolCompenzation : std::uint8_t { ctcCenter, ctcLeft, ctcRight, ctcCenterDepth, ctcLeftDepth, ctcRightDepth };
enum TLeadInType : std::uint8_t { liDefault, liNone, liZigZag, liRadius };
enum TMillStartType : std::uint8_t { mstNone, mstLongest };

struct TEnterExitInfo {
    TLeadInType Tip = liDefault;
    bool UseMachine = false;
    std::string MachineParam;
    double Radius = 40;  // millimetres
    double Angle = 45;   // degrees
    bool operator==(const TEnterExitInfo&) const = default;
};

// The side a compensated tool path shifts to: +1 left of the curve, -1 right, 0 none.
inline float CompensationFactor(TcncToolCompenzation compensation)
{
    switch (compensation) {
    case ctcLeft:
    case ctcLeftDepth: return 1;
    case ctcRight:
    case ctcRightDepth: return -1;
    default: return 0;
    }
}

// Answers the thickness of the curve's board, millimetres.
using TgetMillInfo = std::function<float()>;

class TcncMillInfo : public TOwnedOnChangePersistent {
public:
    explicit TcncMillInfo(TFileWorker* aOwner = nullptr);
    ~TcncMillInfo() override;
    const char* ClassName() const override { return "TcncMillInfo"; }

    // Follow-curve: aZ + offset; board depth: the board thickness + offset.
    double getMillDepth(double aZ) const;
    // The services the milling causes, made empty on first use.
    TUslugeItemsList& GetUsluge();
    bool HasUsluge() const;
    bool isDefault() const;
    // Z behaviour, Z offset, compensation and tool, and the services when the source
    // has a list of them.
    void Kopiraj(const TcncMillInfo& Source);
    bool Equals(const TFileWorker* Obj) const override;

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

    TcncZbehavior CncZbehavior = cncZFollowCurve;
    float CncZOffset = 0;
    TcncToolCompenzation CncToolCompensation = ctcCenter;
    std::string Tool;
    double Startoffset = 0;
    bool StartOnHalfLongestLine = false;
    TgetMillInfo BoardThicknessFunc;
    TEnterExitInfo LeadIn, LeadOut;
    TMillStartType MillStartType = mstNone;
    // The lead-in kind chosen for the current CNC run; a working value, not stored.
    TLeadInType tmpLeadInType = liDefault;

private:
    bool SameServices(const TcncMillInfo& other) const;
    std::unique_ptr<TUslugeItemsList> fUsluge;
};

} // namespace kastro
