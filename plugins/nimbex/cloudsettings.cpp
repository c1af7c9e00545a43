#include "plugins/nimbex/cloudsettings.h"

#include "foundation/inifile.h"

namespace kastro::nimbex {

const char* const kStorageSections[5] = {"GDrive", "DropBox", "SkyDrive", "BoxNet", "BitCasa"};

TCloudSettings ReadCloudSettings(const std::string& iniPath, const std::string& section)
{
    const IniFile ini(iniPath);
    TCloudSettings s;
    auto text = [&](const char* key, std::string& value) { value = ini.ReadString(section, key, value); };
    text("Key", s.Key);
    text("Secret", s.Secret);
    text("AuthUrl", s.AuthUrl);
    text("TokenUrl", s.TokenUrl);
    text("ApiUrl", s.ApiUrl);
    text("UploadUrl", s.UploadUrl);
    text("HostingUrl", s.HostingUrl);
    text("Scopes", s.Scopes);
    text("AuthParams", s.AuthParams);
    text("CallbackPath", s.CallbackPath);
    text("TokenFile", s.TokenFile);
    s.CallbackPort = ini.ReadInteger(section, "CallbackPort", s.CallbackPort);
    s.LogRequests = ini.ReadBool(section, "LogRequests", s.LogRequests);
    s.UserAgent = ini.ReadString("Common", "UserAgent", s.UserAgent);
    if (s.UploadUrl.empty())
        s.UploadUrl = s.ApiUrl;
    return s;
}

} // namespace kastro::nimbex
