#include "bench/real_input/sway_server.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "bench/real_input/wayland_client.h"

namespace {

// sway's IPC: "i3-ipc", the payload's length and the message type, then the payload.
constexpr char kMagic[] = "i3-ipc";
constexpr std::size_t kMagicLength = 6;
constexpr uint32_t kRunCommand = 0;
constexpr uint32_t kGetTree = 4;

// Nothing tells a client when the compositor is done with what a press or a release set going;
// this is ample for a frame or two and what Qt paints for them.
constexpr double kSettleSeconds = 0.15;

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// The view of the process in the tree, tiled or floating.
std::optional<QJsonObject> FindView(const QJsonObject& node, long long pid) {
    if (node["pid"].toInteger() == pid && node["visible"].toBool()) return node;
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node[children].toArray()) {
            if (auto found = FindView(child.toObject(), pid)) return found;
        }
    }
    return std::nullopt;
}

} // namespace

SwayServer::SwayServer(pid_t compositorPid) : m_compositorPid(compositorPid) {
    const char* socketPath = std::getenv("SWAYSOCK");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath == nullptr || std::strlen(socketPath) >= sizeof address.sun_path) {
        m_problem = "SWAYSOCK names no socket";
        return;
    }
    std::strcpy(address.sun_path, socketPath);
    m_ipc = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_ipc < 0 || ::connect(m_ipc, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        m_problem = std::string("cannot connect to sway's IPC at ") + socketPath;
        return;
    }
    m_client = std::make_unique<WaylandClient>();
    m_problem = m_client->Problem();
}

SwayServer::~SwayServer() {
    if (m_ipc >= 0) ::close(m_ipc);
}

std::string SwayServer::HowMeasured() const {
    return "input through a virtual pointer, a move every 4 ms (the compositor tells a client of "
           "no change);\npress: the 150 ms after it; latency: on a play of its own, every 4th "
           "move followed until a\nframe read through screencopy shows the outline's new pixels "
           "inverted (those away from the\ncursor, which the frames show, and on the client "
           "area's white where some are)";
}

std::vector<std::string> SwayServer::ClientEnvironment() const {
    return {"QT_QPA_PLATFORM=wayland", "DISPLAY"};
}

std::string SwayServer::Ipc(uint32_t type, const std::string& payload) {
    char header[kMagicLength + 8];
    std::memcpy(header, kMagic, kMagicLength);
    const auto length = static_cast<uint32_t>(payload.size());
    std::memcpy(header + kMagicLength, &length, 4);
    std::memcpy(header + kMagicLength + 4, &type, 4);
    if (!WriteAll(m_ipc, header, sizeof header) ||
        !WriteAll(m_ipc, payload.data(), payload.size()) || !ReadAll(m_ipc, header, sizeof header))
        return {};
    uint32_t replyLength = 0;
    std::memcpy(&replyLength, header + kMagicLength, 4);
    std::string reply(replyLength, '\0');
    if (!ReadAll(m_ipc, reply.data(), reply.size())) return {};
    return reply;
}

std::optional<QRect> SwayServer::ViewRect() {
    const std::string tree = Ipc(kGetTree, "");
    const auto view =
        FindView(QJsonDocument::fromJson(QByteArray::fromStdString(tree)).object(), m_clientPid);
    if (!view) return std::nullopt;
    const QJsonObject rect = (*view)["rect"].toObject();
    const QJsonObject content = (*view)["window_rect"].toObject();
    return QRect(rect["x"].toInt() + content["x"].toInt(), rect["y"].toInt() + content["y"].toInt(),
                 content["width"].toInt(), content["height"].toInt());
}

bool SwayServer::FindWindow(pid_t pid, double deadline) {
    m_clientPid = pid;
    while (!ViewRect()) {
        if (Now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string criteria = "[pid=" + std::to_string(pid) + "] ";
    return Ipc(kRunCommand, criteria + "floating enable, border none").find("true") !=
           std::string::npos;
}

bool SwayServer::Resize(QSize size) {
    auto command = [this](QSize to) {
        return "[pid=" + std::to_string(m_clientPid) + "] resize set width " +
               std::to_string(to.width()) + " px height " + std::to_string(to.height()) +
               " px, move position 0 0";
    };
    // Qt's Wayland window was seen to keep its size when asked for one a pixel taller than
    // its own (480x420 for 480x419) right after it was made floating, and to take any size
    // after a larger one: it goes by way of a larger size first.
    if (Ipc(kRunCommand, command(size + QSize(64, 64))).find("false") != std::string::npos)
        return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (Ipc(kRunCommand, command(size)).find("false") != std::string::npos) return false;
    const double deadline = Now() + 10;
    while (Now() < deadline) {
        const std::optional<QRect> rect = ViewRect();
        if (rect && rect->size() == size && rect->topLeft() == QPoint(0, 0)) {
            m_window = *rect;
            // The client takes the size with a later commit; the window is read only once it
            // shows its client area across it.
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

QImage SwayServer::Capture() {
    const std::optional<WaylandClient::Frame> frame = m_client->Copy(m_window, Now() + 2);
    return frame ? frame->image : QImage();
}

void SwayServer::MoveTo(QPoint inWindow) {
    m_client->MoveTo(m_window.topLeft() + inWindow);
}

void SwayServer::Button(bool down) {
    m_client->Button(down);
}

bool SwayServer::WaitUntilQuiet(double, double deadline) {
    std::this_thread::sleep_for(
        std::chrono::duration<double>(std::min(kSettleSeconds, std::max(0.0, deadline - Now()))));
    return true;
}

std::optional<double>
SwayServer::MoveAndWaitForFrame(QPoint inWindow, QRect region,
                                const std::function<bool(const QImage&)>& shows, double deadline) {
    const QRect onOutput = region.translated(m_window.topLeft());
    // The copy is asked for before the move, so that no frame after the move goes unread; each
    // frame that does not show the move yet is followed by a request for the next.
    if (!m_client->StartCopy(onOutput, deadline)) return std::nullopt;
    const double sent = Now();
    MoveTo(inWindow);
    while (Now() < deadline) {
        const std::optional<WaylandClient::Frame> frame = m_client->FinishCopy(deadline);
        if (!frame) return std::nullopt;
        if (shows(frame->image)) return frame->readAt - sent;
        if (!m_client->StartCopy(onOutput, deadline)) return std::nullopt;
    }
    return std::nullopt;
}
