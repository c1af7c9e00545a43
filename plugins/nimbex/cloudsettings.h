#pragma once
// What each cloud client is told from the plug-in's settings file (Nimbex.ini, one
// section per client): the service's addresses, the application key and secret, the
// authorization callback and the file that keeps its tokens. Keys and secrets live
// here, not in the code, so they can be replaced without a new build.

#include <string>

namespace kastro::nimbex {

struct TCloudSettings {
    std::string Key;
    std::string Secret;
    std::string AuthUrl;    // the page that asks the user for consent
    std::string TokenUrl;   // code and refresh-token exchange
    std::string ApiUrl;     // the service's web interface
    std::string UploadUrl;  // where file contents go (often another host)
    std::string HostingUrl; // public hosting of shared pages (Google Drive)
    std::string Scopes;     // blank-separated
    std::string AuthParams; // extra query text of the consent page
    std::string CallbackPath = "/";
    int CallbackPort = 8889; // 0: any free port
    std::string TokenFile;   // name inside the user's configuration folder
    std::string UserAgent;
    bool LogRequests = true;
};

// The section's values; keys it lacks keep the defaults above. The common user agent
// comes from section "Common".
TCloudSettings ReadCloudSettings(const std::string& iniPath, const std::string& section);

// The storage table's section names by index (0 Google Drive ... 4 BitCasa).
extern const char* const kStorageSections[5];

} // namespace kastro::nimbex
