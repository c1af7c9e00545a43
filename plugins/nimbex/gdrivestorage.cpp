/*
 * Turns the operations of a cloud storage into requests to the Drive interface. The methods that
 * talk to the server fill an HttpRequest and send it through CallOk; where the answer matters,
 * ParseAnswer and ItemFrom turn it into a TCloudItem for the caller. A null folder or parent means
 * the top level. No state is kept here apart from the base's settings_, which supply the address
 * prefixes.
 */
#include "plugins/nimbex/gdrivestorage.h"

#include "plugins/nimbex/jsonanswer.h"

#include "foundation/paths.h"

#include <stdexcept>

namespace kastro::nimbex {

namespace {

constexpr const char* kFolderType = "application/vnd.google-apps.folder";

// An answer without an ID names no stored item, whatever its status said.
TCloudItemPtr ItemFrom(const nlohmann::json& file)
{
    // A missing key gives the empty default, so an entry without a name or type still passes, as a
    // plain file; the ID alone is required.
    auto item = std::make_shared<TCloudItem>();
    item->ID = file.value("id", "");
    if (item->ID.empty())
        throw std::runtime_error("Unreadable answer of the storage");
    item->FileName = file.value("name", "");
    item->IsFolder = file.value("mimeType", "") == kFolderType;
    return item;
}

} // namespace

HttpRequest TGDriveStorage::TokenTestRequest() const
{
    HttpRequest request;
    request.url = settings_.ApiUrl + "/drive/v3/about?fields=user";
    return request;
}

std::vector<TCloudItemPtr> TGDriveStorage::ListFolder(const TCloudItem* folder)
{
    const std::string parent = folder ? folder->ID : "root";
    std::vector<TCloudItemPtr> items;
    std::string pageToken;
    do {
        HttpRequest request;
        // The answer holds just the fields asked for, so nextPageToken has to be among them:
        // without it the loop would end after the first page. For the ID abc the query reads 'abc'
        // in parents and trashed=false.
        request.url = settings_.ApiUrl + "/drive/v3/files?pageSize=1000&fields=" +
                      PercentEncode("nextPageToken,files(id,name,mimeType)") + "&q=" +
                      PercentEncode("'" + parent + "' in parents and trashed=false");
        if (!pageToken.empty())
            request.url += "&pageToken=" + PercentEncode(pageToken);
        const nlohmann::json answer = ParseAnswer(CallOk(request));
        for (const auto& file : answer.value("files", nlohmann::json::array()))
            items.push_back(ItemFrom(file));
        pageToken = answer.value("nextPageToken", "");
    } while (!pageToken.empty());
    return items;
}

TCloudItemPtr TGDriveStorage::CreateFolder(const TCloudItem* parent, const std::string& name)
{
    nlohmann::json metadata = {{"name", name}, {"mimeType", kFolderType}};
    // The braces make a JSON array of one ID. Without this key Drive puts the folder at the top
    // level.
    if (parent)
        metadata["parents"] = {parent->ID};
    HttpRequest request;
    request.method = "POST";
    request.url = settings_.ApiUrl + "/drive/v3/files?fields=id,name,mimeType";
    request.headers = {"Content-Type: application/json"};
    request.body = metadata.dump();
    TCloudItemPtr item = ItemFrom(ParseAnswer(CallOk(request)));
    // A folder just made is empty, so its empty child list is already complete.
    item->ChildrenLoaded = true;
    return item;
}

void TGDriveStorage::Delete(const TCloudItem& item)
{
    HttpRequest request;
    request.method = "DELETE";
    request.url = settings_.ApiUrl + "/drive/v3/files/" + PercentEncode(item.ID);
    CallOk(request);
}

// The last argument is unused: an upload makes a new file even beside one of the same name, and
// TNXForm::UploadFile deletes the old one when ReplacesInPlace() is false.
TCloudItemPtr TGDriveStorage::Upload(const TCloudItem* folder, const std::string& localPath, const TCloudItem*)
{
    nlohmann::json metadata = {{"name", FileNamePart(localPath)}, {"description", ""}};
    if (folder)
        metadata["parents"] = {folder->ID};
    const std::string boundary = "kastro-nimbex-part-boundary";
    HttpRequest request;
    request.method = "POST";
    request.url = settings_.UploadUrl + "/upload/drive/v3/files?uploadType=multipart&fields=id,name,mimeType";
    request.headers = {"Content-Type: multipart/related; boundary=" + boundary};
    // An empty line ends the headers of each part, and the line break before a boundary belongs to
    // the boundary, not to the file's bytes. The two dashes after the last boundary close the
    // body.
    request.body = "--" + boundary + "\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n" + metadata.dump() +
                   "\r\n--" + boundary + "\r\nContent-Type: application/octet-stream\r\n\r\n" +
                   ReadLocalFile(localPath) + "\r\n--" + boundary + "--\r\n";
    request.uploadProgress = ProgressFor(localPath);
    return ItemFrom(ParseAnswer(CallOk(request)));
}

void TGDriveStorage::SetPublicShare(TCloudItem& item)
{
    HttpRequest request;
    request.method = "POST";
    request.url = settings_.ApiUrl + "/drive/v3/files/" + PercentEncode(item.ID) + "/permissions";
    request.headers = {"Content-Type: application/json"};
    request.body = nlohmann::json{{"role", "reader"}, {"type", "anyone"}}.dump();
    CallOk(request);
    // If CallOk throws, the flag stays as it was.
    item.PublicShare = true;
}

std::string TGDriveStorage::PublicLink(const TCloudItem& folder, const TCloudItem& file) const
{
    return settings_.HostingUrl + "/host/" + folder.ID + "/" + file.FileName;
}

} // namespace kastro::nimbex
