#pragma once
// The hardware catalogue the program ships (suppliers, manufacturers, categories,
// piece items with prices, edge bands per decor and width) and the default hardware
// per board role that points at it.

#include <string>

namespace kastro::shipped {

// Writes "<programFolder>/Potrosni/" (group files, parameter files, edge-band file,
// groups file, classification). The material catalogue must be written first: edge
// bands name their decors.
void WriteHardwareCatalogue(const std::string& programFolder);

// Writes "<programFolder>/System/DefPotK4.ppc" from the catalogue in that folder.
void WriteDefaultHardware(const std::string& programFolder);

// The code (oznaka) of each edge band and of the items the default hardware uses.
namespace codes {
inline constexpr const char* kBand045 = "RT-045";
inline constexpr const char* kBand2 = "RT-2";
inline constexpr const char* kHinge = "SA-110";
inline constexpr const char* kHingePlate = "SA-PP0";
inline constexpr const char* kCornerHinge = "SA-165";
inline constexpr const char* kCornerHingePlate = "SA-PP3";
inline constexpr const char* kHandle = "RU-128";
inline constexpr const char* kLeg = "NO-100";
inline constexpr const char* kPlinthClip = "NO-KL";
inline constexpr const char* kShelfSupport = "NP-5";
inline constexpr const char* kWallHanger = "OV-NOS";
inline constexpr const char* kBackPanelScrew = "VI-3516";
} // namespace codes

} // namespace kastro::shipped
