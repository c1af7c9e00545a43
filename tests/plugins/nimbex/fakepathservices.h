/*
 * Registers HTTP routes that answer like four storage services, with one FakeCloud as the state
 * behind them. Each function puts the token route in first, then its own, and wraps its handlers
 * in cloud.Guard. A handler resolves the request's address to an item id, reads or changes
 * cloud.items, and answers in that service's JSON. Handlers that touch items hold the cloud by
 * reference, so it must outlive the server. An upload to a name that exists keeps the item's id
 * and swaps its content, which is how one item per name is kept.
 */
#pragma once
// Dropbox, SkyDrive, Box and BitCasa over the fake cloud, as far as their clients use
// them. Each keeps one item per name in a folder.

#include "fakecloud.h"

#include <nlohmann/json.hpp>

namespace kastro::testing {

using httplib::Request;
using httplib::Response;
using json = nlohmann::json;

// Items are addressed by path, so each handler that works on items goes through IdAt before it
// touches the cloud. Paths need a leading slash, since the last slash separates parent from name.
inline void ServeDropBox(FakeCloud& cloud, httplib::Server& server)
{
    cloud.ServeToken(server);
    // The handlers copy this lambda, because the local one is gone when ServeDropBox returns. The
    // copies still reach the same cloud through the captured reference.
    auto meta = [&cloud](const std::string& id) {
        const auto& item = cloud.items[id];
        return json{{".tag", item.folder ? "folder" : "file"}, {"name", item.name}, {"id", id},
                    {"path_display", cloud.PathOf(id)}};
    };
    server.Post("/2/users/get_current_account", cloud.Guard([](const Request&, Response& r) {
                    r.set_content("{}", "application/json");
                }));
    server.Post("/2/files/list_folder", cloud.Guard([&cloud, meta](const Request& q, Response& r) {
                    json entries = json::array();
                    for (const auto* item : cloud.Children(cloud.IdAt(json::parse(q.body)["path"])))
                        entries.push_back(meta(item->id));
                    // The whole folder goes out in one answer, so has_more is false and a client
                    // has no reason to ask for a further page.
                    r.set_content(json{{"entries", entries}, {"has_more", false}}.dump(), "application/json");
                }));
    server.Post("/2/files/create_folder_v2", cloud.Guard([&cloud, meta](const Request& q, Response& r) {
                    const std::string path = json::parse(q.body)["path"];
                    // Splitting at the last slash turns "/Kastro/a" into parent "/Kastro" and name
                    // "a". For "/Kastro" the parent is an empty string, which is how Dropbox
                    // spells the root.
                    const std::string parent = cloud.IdAt(path.substr(0, path.rfind('/')));
                    const std::string id = cloud.Add(parent, path.substr(path.rfind('/') + 1), true);
                    r.set_content(json{{"metadata", meta(id)}}.dump(), "application/json");
                }));
    server.Post("/2/files/delete_v2", cloud.Guard([&cloud](const Request& q, Response& r) {
                    cloud.items.erase(cloud.IdAt(json::parse(q.body)["path"]));
                    r.set_content("{}", "application/json");
                }));
    server.Post("/2/files/upload", cloud.Guard([&cloud, meta](const Request& q, Response& r) {
                    // The request body is the raw file, so path and mode travel as JSON in this
                    // header.
                    const json arg = json::parse(q.get_header_value("Dropbox-API-Arg"));
                    const std::string path = arg["path"];
                    const std::string name = path.substr(path.rfind('/') + 1);
                    // The mode is tested first, so UploadAllowed isn't asked about a request with
                    // a different mode. Either refusal returns before the cloud is changed; only
                    // UploadAllowed gets the response to fill in.
                    if (arg["mode"] != "overwrite" || !cloud.UploadAllowed(name, r))
                        return;
                    const std::string parent = cloud.IdAt(path.substr(0, path.rfind('/')));
                    // An empty id means that the parent has no such child. Only then is an item
                    // added; otherwise the old one is kept and its content replaced below.
                    std::string id = cloud.ChildNamed(parent, name);
                    if (id.empty())
                        id = cloud.Add(parent, name, false);
                    cloud.items[id].content = q.body;
                    json answer = meta(id);
                    answer.erase(".tag"); // the upload answer leaves the kind out
                    r.set_content(answer.dump(), "application/json");
                }));
}

// Items are addressed by id in the URL. httplib tries the routes of a method in the order they
// were registered, and the POST pattern here matches any path below the root, so the token route
// has to be registered before it.
inline void ServeSkyDrive(FakeCloud& cloud, httplib::Server& server)
{
    cloud.ServeToken(server);
    // The pattern leaves out the leading slash, so "/me/skydrive/files" arrives here as
    // "me/skydrive" and becomes "root". Any other address is taken as an item id unchanged.
    auto id = [](const std::string& address) { return address == "me/skydrive" ? std::string("root") : address; };
    auto entry = [&cloud](const std::string& i) {
        return json{{"id", i}, {"name", cloud.items[i].name}, {"type", cloud.items[i].folder ? "folder" : "file"}};
    };
    server.Get("/me", cloud.Guard([](const Request&, Response& r) { r.set_content("{}", "application/json"); }));
    // The group has to accept slashes, because the root's own address, "me/skydrive", contains
    // one.
    server.Get(R"(/(.+)/files)", cloud.Guard([&cloud, id, entry](const Request& q, Response& r) {
                   json data = json::array();
                   for (const auto* item : cloud.Children(id(q.matches[1])))
                       data.push_back(entry(item->id));
                   r.set_content(json{{"data", data}}.dump(), "application/json");
               }));
    // The last segment is the file name and what stands before "/files/" the parent:
    // "/id3/files/a.txt" gives "id3" and "a.txt".
    server.Put(R"(/(.+)/files/([^/?]+))", cloud.Guard([&cloud, id](const Request& q, Response& r) {
                   const std::string parent = id(q.matches[1]);
                   const std::string name = q.matches[2];
                   // A request without overwrite=true stores nothing, so a client that forgets the
                   // parameter shows up in a test as a missing or unchanged file.
                   if (q.get_param_value("overwrite") != "true" || !cloud.UploadAllowed(name, r))
                       return;
                   std::string i = cloud.ChildNamed(parent, name);
                   if (i.empty())
                       i = cloud.Add(parent, name, false);
                   cloud.items[i].content = q.body;
                   // This answer differs from a listing entry: it has the id and a source address
                   // built from it, but neither name nor type.
                   r.set_content(json{{"id", i}, {"source", "https://x/" + i}}.dump(), "application/json");
               }));
    // The parent comes from the URL and the folder's name from the JSON body. The answer is the
    // same entry that a later listing gives for the folder.
    server.Post(R"(/(.+))", cloud.Guard([&cloud, id, entry](const Request& q, Response& r) {
                    const std::string i = cloud.Add(id(q.matches[1]), json::parse(q.body)["name"], true);
                    r.set_content(entry(i).dump(), "application/json");
                }));
    // The id is used as it stands, without the root translation of the other routes. Status 204
    // means an answer without a body, so none is set.
    server.Delete(R"(/(.+))", cloud.Guard([&cloud](const Request& q, Response& r) {
                      cloud.items.erase(q.matches[1]);
                      r.status = 204;
                  }));
}

// Items are addressed by id, with "0" for the root. New files and new versions have separate
// routes that share one upload lambda, and the id in the URL decides which case applies.
inline void ServeBoxNet(FakeCloud& cloud, httplib::Server& server)
{
    cloud.ServeToken(server);
    auto id = [](const std::string& address) { return address == "0" ? std::string("root") : address; };
    auto entry = [&cloud](const std::string& i) {
        return json{{"id", i}, {"name", cloud.items[i].name}, {"type", cloud.items[i].folder ? "folder" : "file"}};
    };
    server.Get("/users/me", cloud.Guard([](const Request&, Response& r) { r.set_content("{}", "application/json"); }));
    // One path segment is enough for the id here, as the root is plain "0": "/folders/0/items"
    // lists the children of "root".
    server.Get(R"(/folders/([^/]+)/items)", cloud.Guard([&cloud, id, entry](const Request& q, Response& r) {
                   json entries = json::array();
                   for (const auto* item : cloud.Children(id(q.matches[1])))
                       entries.push_back(entry(item->id));
                   r.set_content(json{{"entries", entries}, {"total_count", entries.size()}}.dump(),
                                 "application/json");
               }));
    server.Post("/folders", cloud.Guard([&cloud, id, entry](const Request& q, Response& r) {
                    const json body = json::parse(q.body);
                    // The parent's id is nested in the body, so {"name":"a","parent":{"id":"0"}}
                    // makes the folder "a" in the root.
                    const std::string i = cloud.Add(id(body["parent"]["id"]), body["name"], true);
                    r.status = 201;
                    r.set_content(entry(i).dump(), "application/json");
                }));
    // One route deletes both kinds. The first group only matches the word in the URL; the id is in
    // the second, and the item's real kind isn't compared with it.
    server.Delete(R"(/(files|folders)/([^/]+))", cloud.Guard([&cloud](const Request& q, Response& r) {
                      cloud.items.erase(q.matches[2]);
                      r.status = 204;
                  }));
    // An empty existing id means a new file, whose parent is read from the attributes. Otherwise
    // it names the item to overwrite, and the attributes only supply the name for UploadAllowed.
    // It is taken by value because the first case stores the new item's id in it.
    auto upload = [&cloud, id, entry](const Request& q, Response& r, std::string existing) {
        const json attributes = json::parse(q.get_file_value("attributes").content);
        const std::string name = attributes["name"];
        if (existing.empty()) {
            const std::string parent = id(attributes["parent"]["id"]);
            // The conflict is tested before UploadAllowed, so a name that is already taken gets
            // 409 and is never passed on as an upload.
            if (!cloud.ChildNamed(parent, name).empty()) {
                r.status = 409; // a name that exists needs a new version instead
                return;
            }
            if (!cloud.UploadAllowed(name, r))
                return;
            existing = cloud.Add(parent, name, false);
        } else if (!cloud.UploadAllowed(name, r)) {
            return;
        }
        // Both cases get here with existing naming a stored item, so from this point they are
        // handled alike.
        cloud.items[existing].content = q.get_file_value("file").content;
        r.status = 201;
        // The inner braces make an array of one entry, so an upload answer has its item in the
        // same place as a folder listing.
        r.set_content(json{{"entries", {entry(existing)}}}.dump(), "application/json");
    };
    server.Post("/files/content",
                cloud.Guard([upload](const Request& q, Response& r) { upload(q, r, std::string()); }));
    // This pattern needs a segment between "files" and "content", so it can't match the address
    // for new files above.
    server.Post(R"(/files/([^/]+)/content)",
                cloud.Guard([upload](const Request& q, Response& r) { upload(q, r, q.matches[1]); }));
}

// Addresses are chains of ids, of which only the last one counts. The ids before it are not
// checked against the item's real parents.
inline void ServeBitCasa(FakeCloud& cloud, httplib::Server& server)
{
    cloud.ServeToken(server);
    // "/id3/id7" addresses id7; "/" the root.
    auto last = [](const std::string& path) {
        // A trailing slash is dropped first, or the last segment would come out empty: "/id3/id7/"
        // becomes "/id3/id7" and then "id7", while "/" becomes empty and so "root".
        const std::string trimmed = path.ends_with('/') ? path.substr(0, path.size() - 1) : path;
        return trimmed.empty() ? std::string("root") : trimmed.substr(trimmed.rfind('/') + 1);
    };
    auto entry = [&cloud](const std::string& i) {
        return json{{"id", i}, {"name", cloud.items[i].name}, {"type", cloud.items[i].folder ? "folder" : "file"}};
    };
    server.Get("/user/profile/", cloud.Guard([](const Request&, Response& r) {
                   r.set_content(R"({"result":{}})", "application/json");
               }));
    // The group includes the leading slash, so "/folders/" hands "/" to last, which gives the
    // root.
    server.Get(R"(/folders(/.*))", cloud.Guard([&cloud, last, entry](const Request& q, Response& r) {
                   json items = json::array();
                   for (const auto* item : cloud.Children(last(q.matches[1])))
                       items.push_back(entry(item->id));
                   r.set_content(json{{"result", {{"items", items}}}}.dump(), "application/json");
               }));
    server.Post(R"(/folders(/.*))", cloud.Guard([&cloud, last, entry](const Request& q, Response& r) {
                    // Both parameters must be as listed here; anything else gets 400 before a
                    // folder is added.
                    if (q.get_param_value("operation") != "create" || q.get_param_value("exists") != "fail") {
                        r.status = 400;
                        return;
                    }
                    const std::string i = cloud.Add(last(q.matches[1]), q.get_param_value("name"), true);
                    r.set_content(json{{"result", {{"items", {entry(i)}}}}}.dump(), "application/json");
                }));
    server.Post(R"(/files(/.*))", cloud.Guard([&cloud, last, entry](const Request& q, Response& r) {
                    // File name and content come from the same multipart part. The exists rule is
                    // a part of its own here, whereas folder creation reads it as a request
                    // parameter.
                    const auto file = q.get_file_value("file");
                    if (q.get_file_value("exists").content != "overwrite" || !cloud.UploadAllowed(file.filename, r))
                        return;
                    const std::string parent = last(q.matches[1]);
                    std::string i = cloud.ChildNamed(parent, file.filename);
                    if (i.empty())
                        i = cloud.Add(parent, file.filename, false);
                    cloud.items[i].content = file.content;
                    // The result is the entry itself, not an items array as in the folder answers.
                    r.set_content(json{{"result", entry(i)}}.dump(), "application/json");
                }));
    // The path is in the second group, since the first one holds the kind. Unlike the SkyDrive and
    // Box routes, this one answers with a JSON body and leaves the status alone.
    server.Delete(R"(/(files|folders)(/.*))", cloud.Guard([&cloud, last](const Request& q, Response& r) {
                      cloud.items.erase(last(q.matches[2]));
                      r.set_content(R"({"result":{}})", "application/json");
                  }));
}

} // namespace kastro::testing
