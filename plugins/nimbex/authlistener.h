#pragma once
// The loopback end of an authorization: a listener on 127.0.0.1 (never on another
// interface) that waits for the browser's redirect to the callback path and takes
// its code only when the redirect carries the state this run sent. Other requests
// are answered with an error and change nothing.

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kastro::nimbex {

class TAuthListener {
public:
    TAuthListener() = default;
    TAuthListener(const TAuthListener&) = delete;
    TAuthListener& operator=(const TAuthListener&) = delete;
    ~TAuthListener();

    // Binds 127.0.0.1:port (0: any free port) and serves on its own thread.
    bool Start(int port, std::string path, std::string state);
    void Stop();
    int Port() const { return port_; }

    // The code of an accepted redirect, or the error the service sent back.
    std::optional<std::string> Code();
    std::optional<std::string> Error();

private:
    void Serve();
    void Answer(int client);

    int socket_ = -1;
    int port_ = 0;
    std::string path_;
    std::string state_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::optional<std::string> code_;
    std::optional<std::string> error_;
};

// A fresh unguessable state text (32 hex digits from the system's random source).
std::string NewAuthState();

} // namespace kastro::nimbex
