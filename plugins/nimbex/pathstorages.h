#pragma once
// The clients of the services that keep one item per name in a folder: an upload of a
// name that exists replaces that item in place.
//   Dropbox  - its files interface (version 2): JSON bodies, paths for addresses.
//   SkyDrive - the Live Connect interface: items by ID, files put by name.
//   Box      - its content interface (version 2.0): items by ID, new versions of files.
//   BitCasa  - the CloudFS interface: items by path of IDs, uploads with "exists=overwrite".

#include "plugins/nimbex/cloudstorage.h"

namespace kastro::nimbex {

class TInPlaceStorage : public TCloudStorage {
public:
    using TCloudStorage::TCloudStorage;
    bool ReplacesInPlace() const override { return true; }
};

class TDropBoxStorage : public TInPlaceStorage {
public:
    using TInPlaceStorage::TInPlaceStorage;
    TCloudItemPtr CreateFolder(const TCloudItem* parent, const std::string& name) override;
    void Delete(const TCloudItem& item) override;
    TCloudItemPtr Upload(const TCloudItem* folder, const std::string& localPath, const TCloudItem* replaces) override;

protected:
    std::vector<TCloudItemPtr> ListFolder(const TCloudItem* folder) override;
    HttpRequest TokenTestRequest() const override;
};

class TSkyDriveStorage : public TInPlaceStorage {
public:
    using TInPlaceStorage::TInPlaceStorage;
    TCloudItemPtr CreateFolder(const TCloudItem* parent, const std::string& name) override;
    void Delete(const TCloudItem& item) override;
    TCloudItemPtr Upload(const TCloudItem* folder, const std::string& localPath, const TCloudItem* replaces) override;

protected:
    std::vector<TCloudItemPtr> ListFolder(const TCloudItem* folder) override;
    HttpRequest TokenTestRequest() const override;
};

class TBoxNetStorage : public TInPlaceStorage {
public:
    using TInPlaceStorage::TInPlaceStorage;
    TCloudItemPtr CreateFolder(const TCloudItem* parent, const std::string& name) override;
    void Delete(const TCloudItem& item) override;
    TCloudItemPtr Upload(const TCloudItem* folder, const std::string& localPath, const TCloudItem* replaces) override;

protected:
    std::vector<TCloudItemPtr> ListFolder(const TCloudItem* folder) override;
    HttpRequest TokenTestRequest() const override;
};

class TBitCasaStorage : public TInPlaceStorage {
public:
    using TInPlaceStorage::TInPlaceStorage;
    TCloudItemPtr CreateFolder(const TCloudItem* parent, const std::string& name) override;
    void Delete(const TCloudItem& item) override;
    TCloudItemPtr Upload(const TCloudItem* folder, const std::string& localPath, const TCloudItem* replaces) override;

protected:
    std::vector<TCloudItemPtr> ListFolder(const TCloudItem* folder) override;
    HttpRequest TokenTestRequest() const override;
};

} // namespace kastro::nimbex
