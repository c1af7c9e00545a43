#pragma once
// An HTTP server on 127.0.0.1 at a free port, running on its own thread while the
// object lives. Unless other routes are given it serves the element bytes of the link
// tests at "/e" and records every POST it gets.

#include <httplib.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kastro::testing {

class LoopbackServer {
public:
    using Routes = std::function<void(httplib::Server&)>;

    explicit LoopbackServer(const Routes& routes = {})
    {
        if (routes)
            routes(server_);
        else
            server_.Post("/e", [this](const httplib::Request& request, httplib::Response& response) {
                {
                    std::lock_guard lock(mutex_);
                    posts_.push_back(request.is_multipart_form_data() && request.has_file("dummy")
                                         ? "dummy=" + request.get_file_value("dummy").content
                                         : "not multipart");
                }
                response.set_content(body, "application/octet-stream");
            });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~LoopbackServer()
    {
        server_.stop();
        thread_.join();
    }

    httplib::Server& Server() { return server_; }
    std::string Url(const std::string& path = "/e") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::vector<std::string> Posts()
    {
        std::lock_guard lock(mutex_);
        return posts_;
    }

    std::string body = "TYPE=2\nOnLoad=kuhinja.kps";

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> posts_;
};

} // namespace kastro::testing
