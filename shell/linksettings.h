#pragma once
// Limits of the link hand-over, from section [LINK] of Kastro.ini: how long a
// download may take, how large the element behind a link may be, and how large a
// handed-over link frame may be.

#include <cstddef>
#include <string>

namespace kastro {

struct TLinkSettings {
    long TimeoutSeconds = 60;                  // "Timeout"
    std::size_t MaxBodyBytes = 64u << 20;      // "MaxBody"
    std::size_t MaxFrameBytes = 64u << 10;     // "MaxFrame"
};

// The program-wide limits; start-up reads them, tests set them.
extern TLinkSettings LinkSettings;

// Reads the section from the settings file; missing or bad keys keep the defaults.
void LoadLinkSettings(const std::string& iniFileName);

} // namespace kastro
