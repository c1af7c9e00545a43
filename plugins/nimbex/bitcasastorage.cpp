#include "plugins/nimbex/jsonanswer.h"
#include "plugins/nimbex/pathstorages.h"

#include "foundation/paths.h"

namespace kastro::nimbex {

namespace {

// Items are addressed by the path of their IDs from the root ("/" + id + "/" + id ...).
TCloudItemPtr BitCasaItem(const nlohmann::json& entry, const std::string& parentPath)
{
    auto item = std::make_shared<TCloudItem>();
    item->IsFolder = entry.value("type", "file") == "folder";
    item->FileName = entry.value("name", "");
    item->ID = entry.value("id", "");
    item->Path = (parentPath == "/" ? "" : parentPath) + "/" + item->ID;
    return item;
}

std::string PathOf(const TCloudItem* folder)
{
    return folder ? folder->Path : "/";
}

std::vector<nlohmann::json> ResultItems(const nlohmann::json& answer)
{
    const nlohmann::json result = answer.value("result", nlohmann::json::object());
    if (result.contains("items"))
        return result["items"].get<std::vector<nlohmann::json>>();
    return {result};
}

} // namespace

HttpRequest TBitCasaStorage::TokenTestRequest() const
{
    HttpRequest request;
    request.url = settings_.ApiUrl + "/user/profile/";
    return request;
}

std::vector<TCloudItemPtr> TBitCasaStorage::ListFolder(const TCloudItem* folder)
{
    HttpRequest request;
    request.url = settings_.ApiUrl + "/folders" + PathOf(folder) + "?depth=1";
    std::vector<TCloudItemPtr> items;
    for (const auto& entry : ResultItems(ParseAnswer(CallOk(request))))
        items.push_back(BitCasaItem(entry, PathOf(folder)));
    return items;
}

TCloudItemPtr TBitCasaStorage::CreateFolder(const TCloudItem* parent, const std::string& name)
{
    HttpRequest request;
    request.method = "POST";
    request.url = settings_.ApiUrl + "/folders" + PathOf(parent) + "?operation=create";
    request.headers = {"Content-Type: application/x-www-form-urlencoded"};
    request.body = FormEncode({{"name", name}, {"exists", "fail"}});
    const auto items = ResultItems(ParseAnswer(CallOk(request)));
    if (items.empty())
        throw std::runtime_error("The storage gave no folder " + name);
    TCloudItemPtr item = BitCasaItem(items.front(), PathOf(parent));
    item->IsFolder = true;
    item->ChildrenLoaded = true;
    return item;
}

void TBitCasaStorage::Delete(const TCloudItem& item)
{
    HttpRequest request;
    request.method = "DELETE";
    request.url = settings_.ApiUrl + (item.IsFolder ? "/folders" : "/files") + item.Path;
    CallOk(request);
}

TCloudItemPtr TBitCasaStorage::Upload(const TCloudItem* folder, const std::string& localPath, const TCloudItem*)
{
    const std::string name = FileNamePart(localPath);
    HttpRequest request;
    request.method = "POST";
    request.url = settings_.UploadUrl + "/files" + PathOf(folder) + (folder ? "/" : "");
    request.form = {{"file", ReadLocalFile(localPath), name, "application/octet-stream"}, {"exists", "overwrite", "", ""}};
    request.uploadProgress = ProgressFor(localPath);
    const auto items = ResultItems(ParseAnswer(CallOk(request)));
    if (items.empty())
        throw std::runtime_error("The storage gave no item for " + name);
    return BitCasaItem(items.front(), PathOf(folder));
}

} // namespace kastro::nimbex
