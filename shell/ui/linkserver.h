#pragma once
// Links handed to the running program by other local processes, over a per-user
// local socket. A frame is dwData and cbData (little-endian 32-bit each) followed by
// cbData bytes of UTF-16LE text ending in a zero; the answer is the handler's
// result as a little-endian 32-bit integer.

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QLocalServer;
class QLocalSocket;

namespace kastro {

// The socket of this user's running main window: "KastroMainForm" in the user's
// runtime folder.
std::string LinkSocketPath();

class TLinkServer : public QObject {
    Q_OBJECT
public:
    // Takes dwData, the announced size and the bytes read (empty when the size is
    // refused before reading) and answers the result.
    using Handler = std::function<int(std::uint32_t dwData, std::uint64_t cbData, std::string_view bytes)>;
    // Whether a size is refused without reading the bytes.
    using SizeCheck = std::function<bool(std::uint64_t cbData)>;

    TLinkServer(Handler handler, SizeCheck refused, QObject* parent = nullptr);

    // Listens on the path with access for this user only. A socket left behind by a
    // program that ended is replaced; one that a running program holds is left to
    // it, and false is returned.
    bool Listen(const std::string& path);

private:
    void Accept();
    void Read(QLocalSocket* socket);

    Handler handler_;
    SizeCheck refused_;
    QLocalServer* server_;
};

// Sends one frame and waits for the answer; nothing when no program listens or no
// answer comes within the time-out.
std::optional<int> SendCopyData(const std::string& path, std::uint32_t dwData, std::string_view bytes,
                                int timeoutMs = 5000);

} // namespace kastro
