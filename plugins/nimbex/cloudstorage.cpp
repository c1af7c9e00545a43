#include "plugins/nimbex/cloudstorage.h"

#include "foundation/paths.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kastro::nimbex {

TCloudStorage::TCloudStorage(TCloudSettings settings) : settings_(std::move(settings)) {}

bool TCloudStorage::LoadTokens()
{
    tokens_ = ReadTokenFile(TokenFilePath(settings_.TokenFile));
    return HasAccessToken();
}

bool TCloudStorage::SaveTokens()
{
    return WriteTokenFile(TokenFilePath(settings_.TokenFile), tokens_);
}

bool TCloudStorage::TestTokens()
{
    return HasAccessToken() && Call(TokenTestRequest()).Ok();
}

bool TCloudStorage::RefreshAccess()
{
    if (tokens_.RefreshToken.empty())
        return false;
    return TokenRequest({{"grant_type", "refresh_token"},
                         {"refresh_token", tokens_.RefreshToken},
                         {"client_id", Key},
                         {"client_secret", Secret}});
}

std::string TCloudStorage::RedirectUri() const
{
    return "http://127.0.0.1:" + std::to_string(settings_.CallbackPort) + settings_.CallbackPath;
}

std::string TCloudStorage::AuthorizationUrl(const std::string& state) const
{
    std::string url = settings_.AuthUrl + (settings_.AuthUrl.find('?') == std::string::npos ? "?" : "&") +
                      FormEncode({{"response_type", "code"},
                                  {"client_id", Key},
                                  {"redirect_uri", RedirectUri()},
                                  {"state", state}});
    if (!settings_.Scopes.empty())
        url += "&scope=" + PercentEncode(settings_.Scopes);
    if (!settings_.AuthParams.empty())
        url += "&" + settings_.AuthParams;
    return url;
}

bool TCloudStorage::ExchangeCode(const std::string& code)
{
    return TokenRequest({{"grant_type", "authorization_code"},
                         {"code", code},
                         {"redirect_uri", RedirectUri()},
                         {"client_id", Key},
                         {"client_secret", Secret}});
}

bool TCloudStorage::TokenRequest(const std::vector<std::pair<std::string, std::string>>& fields)
{
    HttpRequest request;
    request.method = "POST";
    request.url = settings_.TokenUrl;
    request.headers = {"Content-Type: application/x-www-form-urlencoded", "Accept: application/json"};
    request.body = FormEncode(fields);
    request.userAgent = settings_.UserAgent;
    const HttpResponse response = PerformHttp(request);
    if (!response.Ok())
        return false;
    const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    if (!answer.is_object() || !answer.contains("access_token") || !answer["access_token"].is_string())
        return false;
    tokens_.AccessToken = answer["access_token"];
    // A refresh answer may leave the refresh token out: the old one stays good.
    if (answer.contains("refresh_token") && answer["refresh_token"].is_string())
        tokens_.RefreshToken = answer["refresh_token"];
    return true;
}

void TCloudStorage::GetDriveInfo()
{
    Drive = ListFolder(nullptr);
    for (auto& item : Drive)
        if (item->IsFolder)
            LoadChildren(*item);
}

void TCloudStorage::LoadChildren(TCloudItem& folder)
{
    if (folder.ChildrenLoaded || !folder.IsFolder)
        return;
    folder.Children = ListFolder(&folder);
    folder.ChildrenLoaded = true;
}

void TCloudStorage::SetPublicShare(TCloudItem&) {}

std::string TCloudStorage::PublicLink(const TCloudItem&, const TCloudItem&) const
{
    return {};
}

HttpResponse TCloudStorage::Call(HttpRequest request) const
{
    request.bearer = tokens_.AccessToken;
    request.userAgent = settings_.UserAgent;
    request.log = settings_.LogRequests;
    return PerformHttp(request);
}

std::string TCloudStorage::CallOk(HttpRequest request) const
{
    const std::string what = request.method + " " + request.url.substr(0, request.url.find('?'));
    HttpResponse response = Call(std::move(request));
    if (!response.Ok())
        throw std::runtime_error("Cloud request failed: " + what + " (" +
                                 (response.error.empty() ? std::to_string(response.status) : response.error) + ")");
    return std::move(response.body);
}

std::string TCloudStorage::ReadLocalFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::function<void(std::int64_t, std::int64_t)> TCloudStorage::ProgressFor(const std::string& path) const
{
    if (!OnUploadProgress)
        return {};
    return [this, name = FileNamePart(path)](std::int64_t position, std::int64_t total) {
        OnUploadProgress(name, position, total);
    };
}

} // namespace kastro::nimbex
