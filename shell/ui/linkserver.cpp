/*
 * Runs both ends of a one-frame, one-answer exchange over a local socket. Listen claims the path,
 * Accept ties each connection to Read, and Read runs again as bytes arrive until the frame is
 * complete or its size is refused. The handler's result then goes back through Answer, which ends
 * the connection. The server side lives on Qt's event loop, while SendCopyData blocks its caller.
 */
#include "shell/ui/linkserver.h"

#include "foundation/log.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>

namespace kastro {

namespace {

constexpr qint64 kHeaderBytes = 8;

void Answer(QLocalSocket* socket, int result)
{
    char bytes[4];
    qToLittleEndian<qint32>(result, bytes);
    socket->write(bytes, sizeof bytes);
    socket->flush();
    // Qt closes the connection only after pending bytes are written, so the answer is not cut off.
    socket->disconnectFromServer();
}

} // namespace

std::string LinkSocketPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return (folder + "/KastroMainForm").toStdString();
}

TLinkServer::TLinkServer(Handler handler, SizeCheck refused, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), refused_(std::move(refused)), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &TLinkServer::Accept);
}

bool TLinkServer::Listen(const std::string& path)
{
    const QString name = QString::fromStdString(path);
    // Listening with user-only access would replace the socket file even while a
    // running program serves it, so that program is asked first.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500)) {
        probe.abort();
        LogInfo("Another running Kastro receives the links of " + path);
        return false;
    }
    // Reached only when nothing answered the probe within half a second, so the name is taken to
    // be a leftover.
    QLocalServer::removeServer(name);
    return server_->listen(name);
}

void TLinkServer::Accept()
{
    // One signal can stand for several waiting connections.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        // Bytes that arrived before readyRead was connected may bring no further signal.
        if (socket->bytesAvailable() > 0)
            Read(socket);
    }
}

void TLinkServer::Read(QLocalSocket* socket)
{
    // The mark keeps bytes that arrive after the answer from running the handler a second time.
    if (socket->property("answered").toBool() || socket->bytesAvailable() < kHeaderBytes)
        return;
    char header[kHeaderBytes];
    // Peeking leaves the header in the buffer, so an incomplete frame is simply examined again on
    // the next signal. With cbData 10 the frame needs 18 bytes; at 12 nothing is consumed.
    socket->peek(header, kHeaderBytes);
    const auto dwData = qFromLittleEndian<quint32>(header);
    const auto cbData = qFromLittleEndian<quint32>(header + 4);
    int result = 0;
    if (refused_(cbData)) {
        result = handler_(dwData, cbData, {});
    } else {
        // Never more than the announced bytes are read.
        if (socket->bytesAvailable() < kHeaderBytes + static_cast<qint64>(cbData))
            return;
        socket->read(header, kHeaderBytes);
        const QByteArray text = socket->read(cbData);
        result = handler_(dwData, cbData, std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    }
    socket->setProperty("answered", true);
    Answer(socket, result);
}

// The time-out applies to each wait separately, so a call can block for longer than timeoutMs in
// total.
std::optional<int> SendCopyData(const std::string& path, std::uint32_t dwData, std::string_view bytes, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(path));
    if (!socket.waitForConnected(timeoutMs))
        return std::nullopt;
    char header[kHeaderBytes];
    qToLittleEndian<quint32>(dwData, header);
    qToLittleEndian<quint32>(static_cast<quint32>(bytes.size()), header + 4);
    socket.write(header, kHeaderBytes);
    socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    socket.flush();
    // The four answer bytes may arrive in pieces.
    while (socket.bytesAvailable() < 4) {
        if (!socket.waitForReadyRead(timeoutMs))
            return std::nullopt;
    }
    char answer[4];
    socket.read(answer, 4);
    return qFromLittleEndian<qint32>(answer);
}

} // namespace kastro
