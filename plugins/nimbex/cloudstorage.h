#pragma once
// One cloud storage as the upload window uses it: application key and secret, the
// kept tokens, authorization by code through the loopback callback, the root items
// with their children, and folder creation, deletion and file upload. The token and
// authorization core is shared; each service's client speaks its own web interface.
// Failed service calls throw std::runtime_error.

#include "plugins/nimbex/cloudsettings.h"
#include "plugins/nimbex/httpcore.h"
#include "plugins/nimbex/tokenfile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro::nimbex {

struct TCloudItem {
    bool IsFolder = false;
    std::string FileName;
    std::string ID;
    std::string Path; // services that address items by path
    bool PublicShare = false;
    bool ChildrenLoaded = false;
    std::vector<std::shared_ptr<TCloudItem>> Children;
};
using TCloudItemPtr = std::shared_ptr<TCloudItem>;

class TCloudStorage {
public:
    explicit TCloudStorage(TCloudSettings settings);
    virtual ~TCloudStorage() = default;

    TCloudSettings& Settings() { return settings_; }
    std::string Key;
    std::string Secret;

    bool LoadTokens();
    bool SaveTokens();
    // True when the loaded access token is accepted by the service.
    bool TestTokens();
    // True when a new access token came for the kept refresh token.
    bool RefreshAccess();

    // The consent page's address for a redirect to the callback with this state.
    std::string AuthorizationUrl(const std::string& state) const;
    std::string RedirectUri() const;
    // Trades the redirect's code for tokens; false when the service refuses.
    bool ExchangeCode(const std::string& code);
    bool HasAccessToken() const { return !tokens_.AccessToken.empty(); }

    // The root items, each folder with its children.
    std::vector<TCloudItemPtr> Drive;
    void GetDriveInfo();
    // Lists a folder's children once (when GetDriveInfo did not reach that deep).
    void LoadChildren(TCloudItem& folder);

    // Creates a folder inside the parent (at the root when none) and returns it.
    virtual TCloudItemPtr CreateFolder(const TCloudItem* parent, const std::string& name) = 0;
    virtual void Delete(const TCloudItem& item) = 0;
    // Sends the file into the folder under its own name. A service that keeps one item
    // per name replaces `replaces` in place and gives it back with the same ID; others
    // add a new item, and the caller deletes the old one after the upload succeeded.
    virtual TCloudItemPtr Upload(const TCloudItem* folder, const std::string& localPath,
                                 const TCloudItem* replaces) = 0;
    // True when an upload of an existing name replaces that item itself, so the old
    // item must not be deleted afterwards.
    virtual bool ReplacesInPlace() const { return false; }
    // Makes the item readable by anyone with its address; only Google Drive can.
    virtual void SetPublicShare(TCloudItem& item);
    // The public address of a shared file in a folder; empty where there is none.
    virtual std::string PublicLink(const TCloudItem& folder, const TCloudItem& file) const;

    std::function<void(const std::string& fileName, std::int64_t position, std::int64_t total)> OnUploadProgress;

protected:
    // The children of a folder (the root when none).
    virtual std::vector<TCloudItemPtr> ListFolder(const TCloudItem* folder) = 0;
    // A cheap request that needs a valid access token.
    virtual HttpRequest TokenTestRequest() const = 0;

    // A request to the service with the access token, agent and logging set.
    HttpResponse Call(HttpRequest request) const;
    // Call, throwing on anything but a 2xx answer.
    std::string CallOk(HttpRequest request) const;
    static std::string ReadLocalFile(const std::string& path);
    std::function<void(std::int64_t, std::int64_t)> ProgressFor(const std::string& path) const;

    TCloudSettings settings_;
    TTokens tokens_;

private:
    bool TokenRequest(const std::vector<std::pair<std::string, std::string>>& fields);
};

} // namespace kastro::nimbex
