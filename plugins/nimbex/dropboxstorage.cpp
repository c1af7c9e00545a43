#include "plugins/nimbex/jsonanswer.h"
#include "plugins/nimbex/pathstorages.h"

#include "foundation/paths.h"

namespace kastro::nimbex {

namespace {

TCloudItemPtr DropBoxItem(const nlohmann::json& entry)
{
    auto item = std::make_shared<TCloudItem>();
    item->IsFolder = entry.value(".tag", "file") == "folder";
    item->FileName = entry.value("name", "");
    item->ID = entry.value("id", "");
    item->Path = entry.value("path_display", "");
    return item;
}

HttpRequest JsonPost(const std::string& url, const nlohmann::json& body)
{
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {"Content-Type: application/json"};
    request.body = body.dump();
    return request;
}

} // namespace

HttpRequest TDropBoxStorage::TokenTestRequest() const
{
    HttpRequest request;
    request.method = "POST";
    request.url = settings_.ApiUrl + "/2/users/get_current_account";
    return request;
}

std::vector<TCloudItemPtr> TDropBoxStorage::ListFolder(const TCloudItem* folder)
{
    std::vector<TCloudItemPtr> items;
    nlohmann::json answer =
        ParseAnswer(CallOk(JsonPost(settings_.ApiUrl + "/2/files/list_folder", {{"path", folder ? folder->Path : ""}})));
    while (true) {
        for (const auto& entry : answer.value("entries", nlohmann::json::array()))
            items.push_back(DropBoxItem(entry));
        if (!answer.value("has_more", false))
            return items;
        answer = ParseAnswer(CallOk(JsonPost(settings_.ApiUrl + "/2/files/list_folder/continue",
                                             {{"cursor", answer.value("cursor", "")}})));
    }
}

TCloudItemPtr TDropBoxStorage::CreateFolder(const TCloudItem* parent, const std::string& name)
{
    const nlohmann::json answer = ParseAnswer(CallOk(JsonPost(
        settings_.ApiUrl + "/2/files/create_folder_v2", {{"path", (parent ? parent->Path : "") + "/" + name}})));
    TCloudItemPtr item = DropBoxItem(answer.value("metadata", nlohmann::json::object()));
    item->IsFolder = true;
    item->ChildrenLoaded = true;
    return item;
}

void TDropBoxStorage::Delete(const TCloudItem& item)
{
    CallOk(JsonPost(settings_.ApiUrl + "/2/files/delete_v2", {{"path", item.Path}}));
}

TCloudItemPtr TDropBoxStorage::Upload(const TCloudItem* folder, const std::string& localPath, const TCloudItem*)
{
    HttpRequest request;
    request.method = "POST";
    request.url = settings_.UploadUrl + "/2/files/upload";
    const nlohmann::json argument = {{"path", (folder ? folder->Path : "") + "/" + FileNamePart(localPath)},
                                     {"mode", "overwrite"}};
    // Header values carry only ASCII: the JSON escapes everything else.
    request.headers = {"Content-Type: application/octet-stream",
                       "Dropbox-API-Arg: " + argument.dump(-1, ' ', true)};
    request.body = ReadLocalFile(localPath);
    request.uploadProgress = ProgressFor(localPath);
    return DropBoxItem(ParseAnswer(CallOk(request)));
}

} // namespace kastro::nimbex
