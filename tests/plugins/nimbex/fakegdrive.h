/*
 * Registers HTTP routes on a test server that translate requests into changes of a shared
 * FakeCloud and answer in JSON. The token route is open, while the others go through the cloud's
 * guard, which checks the access token and holds the lock. Changes are also noted in the cloud's
 * operation list, so a test can check their order. The handlers keep a reference to the cloud, so
 * it has to outlive the server.
 */
#pragma once
// Google Drive's files interface over the fake cloud, as far as the client uses it.

#include "fakecloud.h"

#include <nlohmann/json.hpp>

namespace kastro::testing {

inline nlohmann::json GDriveFile(const FakeCloudItem& item)
{
    // The MIME type is what marks a folder; files are reported as plain text whatever they hold.
    return {{"id", item.id},
            {"name", item.name},
            {"mimeType", item.folder ? "application/vnd.google-apps.folder" : "text/plain"}};
}

inline void ServeGDrive(FakeCloud& cloud, httplib::Server& server)
{
    using httplib::Request;
    using httplib::Response;
    cloud.ServeToken(server);
    // Wrapped handlers run with the cloud's mutex already held and must not lock it again.
    auto guarded = [&cloud](auto handler) { return cloud.Guard(handler); };
    server.Get("/drive/v3/about", guarded([](const Request&, Response& response) {
                   response.set_content(R"({"user":{"displayName":"Test"}})", "application/json");
               }));
    server.Get("/drive/v3/files", guarded([&cloud](const Request& request, Response& response) {
                   const std::string q = request.get_param_value("q");
                   // Takes the ID between the first pair of quotes: 'id5' in parents gives id5.
                   // The query has to begin with the quote, and its other conditions are ignored.
                   const std::string parent = q.substr(1, q.find('\'', 1) - 1);
                   nlohmann::json files = nlohmann::json::array();
                   for (const auto* item : cloud.Children(parent))
                       files.push_back(GDriveFile(*item));
                   response.set_content(nlohmann::json{{"files", files}}.dump(), "application/json");
               }));
    server.Post("/drive/v3/files", guarded([&cloud](const Request& request, Response& response) {
                    const auto metadata = nlohmann::json::parse(request.body);
                    const std::string parent = metadata.contains("parents") ? metadata["parents"][0] : "root";
                    // This route creates folders only; file content comes through the upload
                    // route.
                    const std::string id = cloud.Add(parent, metadata["name"], true);
                    cloud.operations.push_back("folder " + metadata["name"].get<std::string>());
                    response.set_content(GDriveFile(cloud.items[id]).dump(), "application/json");
                }));
    server.Delete(R"(/drive/v3/files/([^/]+))", guarded([&cloud](const Request& request, Response& response) {
                      // The name has to be read before the item is erased.
                      cloud.operations.push_back("delete " + cloud.items[request.matches[1]].name);
                      cloud.items.erase(request.matches[1]);
                      response.status = 204;
                  }));
    server.Post(R"(/drive/v3/files/([^/]+)/permissions)",
                guarded([&cloud](const Request& request, Response& response) {
                    cloud.operations.push_back("share " + cloud.items[request.matches[1]].name);
                    response.set_content(R"({"id":"anyone"})", "application/json");
                }));
    server.Post("/upload/drive/v3/files", guarded([&cloud](const Request& request, Response& response) {
                    const std::string type = request.get_header_value("Content-Type");
                    const std::string boundary = "--" + type.substr(type.find("boundary=") + 9);
                    std::vector<std::string> parts;
                    std::size_t at = request.body.find(boundary);
                    while (at != std::string::npos) {
                        const std::size_t start = request.body.find("\r\n\r\n", at) + 4;
                        const std::size_t next = request.body.find("\r\n" + boundary, start);
                        // After the closing boundary no blank line follows, so the search returns
                        // npos and adding 4 wraps start to 3. That ends the loop.
                        if (next == std::string::npos || start < 4)
                            break;
                        parts.push_back(request.body.substr(start, next - start));
                        // Skips the line break so that the search resumes on the boundary itself.
                        at = next + 2;
                    }
                    const auto metadata = nlohmann::json::parse(parts.at(0));
                    const std::string name = metadata["name"];
                    // On refusal the failing answer is already set and nothing is stored. On
                    // success the upload hook has run before the file appears in the cloud.
                    if (!cloud.UploadAllowed(name, response))
                        return;
                    const std::string parent = metadata.contains("parents") ? metadata["parents"][0] : "root";
                    // Each upload gets a new ID, so repeating a name adds a second file.
                    const std::string id = cloud.Add(parent, name, false, parts.at(1));
                    response.set_content(GDriveFile(cloud.items[id]).dump(), "application/json");
                }));
}

} // namespace kastro::testing
