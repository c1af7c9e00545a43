#pragma once
// Google Drive through its files interface (version 3): folders are files of the
// folder type, items may share a name, and a shared page is published under the
// public hosting address followed by "/host/", the folder's ID and the file name.

#include "plugins/nimbex/cloudstorage.h"

namespace kastro::nimbex {

class TGDriveStorage : public TCloudStorage {
public:
    using TCloudStorage::TCloudStorage;

    TCloudItemPtr CreateFolder(const TCloudItem* parent, const std::string& name) override;
    void Delete(const TCloudItem& item) override;
    TCloudItemPtr Upload(const TCloudItem* folder, const std::string& localPath, const TCloudItem* replaces) override;
    void SetPublicShare(TCloudItem& item) override;
    std::string PublicLink(const TCloudItem& folder, const TCloudItem& file) const override;

protected:
    std::vector<TCloudItemPtr> ListFolder(const TCloudItem* folder) override;
    HttpRequest TokenTestRequest() const override;
};

} // namespace kastro::nimbex
