#include "plugins/nimbex/authlistener.h"

#include "plugins/nimbex/httpcore.h"

#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kastro::nimbex {

namespace {

void Reply(int client, const char* status, const std::string& text)
{
    const std::string body = "<html><body><p>" + text + "</p></body></html>";
    const std::string answer = std::string("HTTP/1.1 ") + status +
                               "\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\n\r\n" + body;
    (void)::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
}

} // namespace

TAuthListener::~TAuthListener()
{
    Stop();
}

bool TAuthListener::Start(int port, std::string path, std::string state)
{
    Stop();
    // A callback address without a path is requested by the browser as "/".
    path_ = path.empty() ? "/" : std::move(path);
    state_ = std::move(state);
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0)
        return false;
    const int yes = 1;
    ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof address;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(socket_, 4) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(socket_);
        socket_ = -1;
        return false;
    }
    port_ = ntohs(address.sin_port);
    stop_ = false;
    thread_ = std::thread([this] { Serve(); });
    return true;
}

void TAuthListener::Stop()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (socket_ >= 0)
        ::close(socket_);
    socket_ = -1;
}

std::optional<std::string> TAuthListener::Code()
{
    std::lock_guard lock(mutex_);
    return code_;
}

std::optional<std::string> TAuthListener::Error()
{
    std::lock_guard lock(mutex_);
    return error_;
}

void TAuthListener::Serve()
{
    while (!stop_) {
        pollfd waiting{socket_, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        Answer(client);
        ::close(client);
    }
}

void TAuthListener::Answer(int client)
{
    // The request line is all that matters; a browser sends it in the first packet.
    std::string request;
    char buffer[2048];
    while (request.find("\r\n") == std::string::npos && request.size() < 16384) {
        pollfd readable{client, POLLIN, 0};
        if (::poll(&readable, 1, 2000) <= 0)
            break;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    const std::string line = request.substr(0, request.find("\r\n"));
    const std::size_t start = line.find(' ');
    const std::size_t end = line.rfind(' ');
    if (!line.starts_with("GET ") || start == end) {
        Reply(client, "400 Bad Request", "Bad request.");
        return;
    }
    const std::string target = line.substr(start + 1, end - start - 1);
    const std::size_t question = target.find('?');
    const std::string query = question == std::string::npos ? std::string() : target.substr(question + 1);
    if (target.substr(0, question) != path_ || QueryValue(query, "state") != state_) {
        Reply(client, "400 Bad Request", "This authorization answer was not expected.");
        return;
    }
    std::lock_guard lock(mutex_);
    const std::string code = QueryValue(query, "code");
    if (code.empty()) {
        error_ = QueryValue(query, "error");
        Reply(client, "200 OK", "Authorization was refused. You may close this page.");
        return;
    }
    code_ = code;
    Reply(client, "200 OK", "Authorization is done. You may close this page.");
}

std::string NewAuthState()
{
    std::ifstream random("/dev/urandom", std::ios::binary);
    unsigned char bytes[16] = {};
    random.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    static const char hex[] = "0123456789abcdef";
    std::string state;
    for (unsigned char b : bytes) {
        state += hex[b >> 4];
        state += hex[b & 15];
    }
    return state;
}

} // namespace kastro::nimbex
