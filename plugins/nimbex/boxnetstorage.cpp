#include "plugins/nimbex/jsonanswer.h"
#include "plugins/nimbex/pathstorages.h"

#include "foundation/paths.h"

namespace kastro::nimbex {

namespace {

TCloudItemPtr BoxItem(const nlohmann::json& entry)
{
    auto item = std::make_shared<TCloudItem>();
    item->IsFolder = entry.value("type", "file") == "folder";
    item->FileName = entry.value("name", "");
    item->ID = entry.value("id", "");
    return item;
}

std::string BoxFolderId(const TCloudItem* folder)
{
    return folder ? folder->ID : "0";
}

} // namespace

HttpRequest TBoxNetStorage::TokenTestRequest() const
{
    HttpRequest request;
    request.url = settings_.ApiUrl + "/users/me";
    return request;
}

std::vector<TCloudItemPtr> TBoxNetStorage::ListFolder(const TCloudItem* folder)
{
    std::vector<TCloudItemPtr> items;
    for (long offset = 0;;) {
        HttpRequest request;
        request.url = settings_.ApiUrl + "/folders/" + PercentEncode(BoxFolderId(folder)) +
                      "/items?fields=id,name,type&limit=1000&offset=" + std::to_string(offset);
        const nlohmann::json answer = ParseAnswer(CallOk(request));
        const auto entries = answer.value("entries", nlohmann::json::array());
        for (const auto& entry : entries)
            items.push_back(BoxItem(entry));
        offset += static_cast<long>(entries.size());
        if (entries.empty() || offset >= answer.value("total_count", 0L))
            return items;
    }
}

TCloudItemPtr TBoxNetStorage::CreateFolder(const TCloudItem* parent, const std::string& name)
{
    HttpRequest request;
    request.method = "POST";
    request.url = settings_.ApiUrl + "/folders";
    request.headers = {"Content-Type: application/json"};
    request.body = nlohmann::json{{"name", name}, {"parent", {{"id", BoxFolderId(parent)}}}}.dump();
    TCloudItemPtr item = BoxItem(ParseAnswer(CallOk(request)));
    item->ChildrenLoaded = true;
    return item;
}

void TBoxNetStorage::Delete(const TCloudItem& item)
{
    HttpRequest request;
    request.method = "DELETE";
    request.url = settings_.ApiUrl + (item.IsFolder ? "/folders/" : "/files/") + PercentEncode(item.ID) +
                  (item.IsFolder ? "?recursive=true" : "");
    CallOk(request);
}

TCloudItemPtr TBoxNetStorage::Upload(const TCloudItem* folder, const std::string& localPath,
                                     const TCloudItem* replaces)
{
    const std::string name = FileNamePart(localPath);
    HttpRequest request;
    request.method = "POST";
    // A name that exists takes a new version of that file, which keeps its ID.
    request.url = settings_.UploadUrl + (replaces ? "/files/" + PercentEncode(replaces->ID) + "/content" : "/files/content");
    nlohmann::json attributes = {{"name", name}};
    if (!replaces)
        attributes["parent"] = {{"id", BoxFolderId(folder)}};
    request.form = {{"attributes", attributes.dump(), "", "application/json"},
                    {"file", ReadLocalFile(localPath), name, "application/octet-stream"}};
    request.uploadProgress = ProgressFor(localPath);
    const nlohmann::json answer = ParseAnswer(CallOk(request));
    const auto entries = answer.value("entries", nlohmann::json::array());
    if (entries.empty())
        throw std::runtime_error("The storage gave no item for " + name);
    return BoxItem(entries.front());
}

} // namespace kastro::nimbex
