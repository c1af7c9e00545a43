/*
 * Maps the storage operations onto the Live Connect interface, where folders and files are
 * addressed by ID. Requests go out through CallOk, and SkyDriveItem turns the JSON entries of the
 * answers into items. SkyDriveFolderId lets a null folder stand for the top level in listing,
 * creating and uploading alike.
 */
#include "plugins/nimbex/jsonanswer.h"
#include "plugins/nimbex/pathstorages.h"

#include "foundation/paths.h"

namespace kastro::nimbex {

namespace {

TCloudItemPtr SkyDriveItem(const nlohmann::json& entry)
{
    auto item = std::make_shared<TCloudItem>();
    // An entry without a type counts as a file; albums hold items too, so they count as folders.
    const std::string type = entry.value("type", "file");
    item->IsFolder = type == "folder" || type == "album";
    item->FileName = entry.value("name", "");
    item->ID = entry.value("id", "");
    return item;
}

std::string SkyDriveFolderId(const TCloudItem* folder)
{
    // The top level has a fixed path in place of an ID; its slash has to reach the server as it
    // is.
    return folder ? folder->ID : "me/skydrive";
}

} // namespace

HttpRequest TSkyDriveStorage::TokenTestRequest() const
{
    HttpRequest request;
    request.url = settings_.ApiUrl + "/me";
    return request;
}

std::vector<TCloudItemPtr> TSkyDriveStorage::ListFolder(const TCloudItem* folder)
{
    HttpRequest request;
    request.url = settings_.ApiUrl + "/" + SkyDriveFolderId(folder) + "/files";
    std::vector<TCloudItemPtr> items;
    for (const auto& entry : ParseAnswer(CallOk(request)).value("data", nlohmann::json::array()))
        items.push_back(SkyDriveItem(entry));
    return items;
}

TCloudItemPtr TSkyDriveStorage::CreateFolder(const TCloudItem* parent, const std::string& name)
{
    HttpRequest request;
    request.method = "POST";
    request.url = settings_.ApiUrl + "/" + SkyDriveFolderId(parent);
    request.headers = {"Content-Type: application/json"};
    request.body = nlohmann::json{{"name", name}}.dump();
    TCloudItemPtr item = SkyDriveItem(ParseAnswer(CallOk(request)));
    // The answer may lack a type and would then read as a file. TNXForm would treat such an item
    // as no folder and put its contents at the top level.
    item->IsFolder = true;
    item->ChildrenLoaded = true;
    return item;
}

void TSkyDriveStorage::Delete(const TCloudItem& item)
{
    HttpRequest request;
    request.method = "DELETE";
    request.url = settings_.ApiUrl + "/" + PercentEncode(item.ID);
    CallOk(request);
}

TCloudItemPtr TSkyDriveStorage::Upload(const TCloudItem* folder, const std::string& localPath, const TCloudItem*)
{
    HttpRequest request;
    request.method = "PUT";
    const std::string name = FileNamePart(localPath);
    // The name is part of the address and overwrite=true replaces a file of that name, which is
    // why the item to be replaced is not needed as an argument.
    request.url = settings_.UploadUrl + "/" + SkyDriveFolderId(folder) + "/files/" + PercentEncode(name) + "?overwrite=true";
    request.headers = {"Content-Type: application/octet-stream"};
    request.body = ReadLocalFile(localPath);
    request.uploadProgress = ProgressFor(localPath);
    // The answer names the new file by ID only.
    TCloudItemPtr item = SkyDriveItem(ParseAnswer(CallOk(request)));
    // TNXForm finds existing children by FileName, so an item must not go back without one.
    if (item->FileName.empty())
        item->FileName = name;
    return item;
}

} // namespace kastro::nimbex
