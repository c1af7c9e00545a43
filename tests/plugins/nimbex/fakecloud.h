#pragma once
// An in-memory cloud for the storage clients' tests: items with IDs in a tree, the
// tokens the service accepts, and a record of the operations in order. Each
// service's routes (fakeservices.h) put their web interface over it.

#include <httplib.h>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kastro::testing {

struct FakeCloudItem {
    std::string id;
    std::string name;
    bool folder = false;
    std::string parent; // "root" at the top
    std::string content;
};

class FakeCloud {
public:
    std::mutex mutex;
    std::map<std::string, FakeCloudItem> items;
    std::vector<std::string> operations; // "upload x.txt", "delete <id>", "folder a" ...
    std::string validAccess;             // the access token the service accepts now
    std::string refreshToken = "refresh-1";
    std::string issuedCode = "code-1";
    int tokensIssued = 0;
    int failUploadsOf = -1;          // uploads answered 500 from this count on
    std::string failUploadName;      // or every upload of that name
    int failStatus = 500;            // how a failing upload is answered
    std::string failBody;
    std::function<void()> onUpload;  // runs while an upload is served

    std::string Add(const std::string& parent, const std::string& name, bool folder, const std::string& content = "")
    {
        const std::string id = "id" + std::to_string(++next_);
        items[id] = {id, name, folder, parent, content};
        return id;
    }
    std::vector<const FakeCloudItem*> Children(const std::string& parent)
    {
        std::vector<const FakeCloudItem*> out;
        for (const auto& [id, item] : items)
            if (item.parent == parent)
                out.push_back(&item);
        return out;
    }
    // The items at a path of names ("Kastro/Nacrt/a"); the root's parent is "root".
    std::vector<const FakeCloudItem*> At(const std::string& path)
    {
        std::vector<const FakeCloudItem*> level = Children("root");
        std::vector<const FakeCloudItem*> found;
        std::string rest = path;
        while (true) {
            const std::string name = rest.substr(0, rest.find('/'));
            found.clear();
            for (const auto* item : level)
                if (item->name == name)
                    found.push_back(item);
            if (rest.find('/') == std::string::npos || found.empty())
                return found;
            rest = rest.substr(rest.find('/') + 1);
            const auto folder = std::find_if(found.begin(), found.end(), [](const auto* i) { return i->folder; });
            if (folder == found.end())
                return {};
            level = Children((*folder)->id);
        }
    }
    bool Authorized(const httplib::Request& request)
    {
        return !validAccess.empty() && request.get_header_value("Authorization") == "Bearer " + validAccess;
    }
    // Serves the token endpoint: a code or the refresh token gives a new access token.
    void ServeToken(httplib::Server& server, const std::string& path = "/token")
    {
        server.Post(path, [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            const std::string grant = request.get_param_value("grant_type");
            const bool ok = (grant == "authorization_code" && request.get_param_value("code") == issuedCode) ||
                            (grant == "refresh_token" && request.get_param_value("refresh_token") == refreshToken);
            if (!ok || request.get_param_value("client_id").empty()) {
                response.status = 400;
                response.set_content(R"({"error":"invalid_grant"})", "application/json");
                return;
            }
            validAccess = "access-" + std::to_string(++tokensIssued);
            std::string body = R"({"access_token":")" + validAccess + R"(","expires_in":3600)";
            if (grant == "authorization_code")
                body += R"(,"refresh_token":")" + refreshToken + '"';
            response.set_content(body + "}", "application/json");
        });
    }
    // A handler that answers 401 unless the request carries the valid access token, and
    // otherwise runs under the cloud's lock.
    template <typename Handler>
    httplib::Server::Handler Guard(Handler handler)
    {
        return [this, handler](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            if (!Authorized(request)) {
                response.status = 401;
                return;
            }
            handler(request, response);
        };
    }
    // The path of names from the root ("/Kastro/a.txt").
    std::string PathOf(const std::string& id)
    {
        if (id == "root")
            return "";
        return PathOf(items[id].parent) + "/" + items[id].name;
    }
    // The ID of the item at a path of names; "root" for "" or "/".
    std::string IdAt(const std::string& path)
    {
        if (path.empty() || path == "/")
            return "root";
        for (const auto& [id, item] : items)
            if (PathOf(id) == path)
                return id;
        return {};
    }
    // The child of that name, empty when none.
    std::string ChildNamed(const std::string& parent, const std::string& name)
    {
        for (const auto& [id, item] : items)
            if (item.parent == parent && item.name == name)
                return id;
        return {};
    }
    // False (and the response set to the failing answer) when this upload is to fail.
    bool UploadAllowed(const std::string& name, httplib::Response& response)
    {
        ++uploads_;
        if ((failUploadsOf >= 0 && uploads_ > failUploadsOf) || name == failUploadName) {
            response.status = failStatus;
            response.set_content(failBody, "application/json");
            return false;
        }
        operations.push_back("upload " + name);
        if (onUpload)
            onUpload();
        return true;
    }

private:
    int next_ = 0;
    int uploads_ = 0;
};

} // namespace kastro::testing
