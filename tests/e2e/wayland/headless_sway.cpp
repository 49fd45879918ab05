#include "tests/e2e/wayland/headless_sway.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>

#include "tests/e2e/wait_until.h"

using namespace std::chrono_literals;

namespace {

// No X server for the compositor to offer (no Xwayland), and the one virtual output at the
// size of the X tests' screen. Windows get no border, and the cursor is hidden once the
// pointer rests, so that a screenshot shows the window alone.
constexpr const char* kConfig = "xwayland disable\n"
                                "output HEADLESS-1 resolution 1024x768\n"
                                "default_border none\n"
                                "seat * hide_cursor 100\n";

// sway refuses to start as root. Run by root, the tests hand it to the unprivileged user, and
// the program under test, still root, reaches the sockets in that user's directory.
constexpr const char* kCompositorUser = "nobody";

void CollectViews(const QJsonObject& node, std::vector<SwayView>& views) {
    // A view is a container that a client's surface fills; the others only arrange them.
    if (node.contains("app_id") || node.contains("window_properties")) {
        views.push_back(SwayView{node["id"].toInteger(), node["pid"].toInteger(),
                                 node["name"].toString().toStdString(),
                                 node["app_id"].toString().toStdString()});
    }
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue child : node[children].toArray())
            CollectViews(child.toObject(), views);
    }
}

bool IsSocket(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

} // namespace

std::vector<SwayView> ViewsInTree(const std::string& treeJson) {
    std::vector<SwayView> views;
    const QJsonDocument tree = QJsonDocument::fromJson(QByteArray::fromStdString(treeJson));
    if (tree.isObject()) CollectViews(tree.object(), views);
    return views;
}

std::string Describe(const std::vector<SwayView>& views) {
    if (views.empty()) return "no view";
    std::ostringstream text;
    for (const SwayView& view : views) {
        text << "[container " << view.containerId << ", pid " << view.pid << ", title \""
             << view.title << "\", app id \"" << view.appId << "\"] ";
    }
    return text.str();
}

HeadlessSway::HeadlessSway() : m_runtimeDirectory(QDir::tempPath() + "/pellodex-e2e-sway-XXXXXX") {
    m_setupError = PrepareRuntimeDirectory();
    if (!m_setupError.empty()) return;
    const std::string directory = m_runtimeDirectory.path().toStdString();
    m_ipcSocket = directory + "/sway-ipc.sock";
    std::vector<std::string> argv{PELLODEX_SWAY, "--config", directory + "/config"};
    if (::geteuid() == 0) {
        const passwd* user = ::getpwnam(kCompositorUser);
        argv.insert(argv.begin(), {PELLODEX_SETPRIV, "--reuid=" + std::to_string(user->pw_uid),
                                   "--regid=" + std::to_string(user->pw_gid), "--clear-groups"});
    }
    // The compositor's own settings; the X display and any compositor of the session the tests
    // run in are taken away, so that it starts on its headless backend and nothing else.
    const std::vector<std::string> environment{"XDG_RUNTIME_DIR=" + directory,
                                               "HOME=" + directory,
                                               "SWAYSOCK=" + m_ipcSocket,
                                               "WLR_BACKENDS=headless",
                                               "WLR_LIBINPUT_NO_DEVICES=1",
                                               "WLR_RENDERER=pixman",
                                               "DISPLAY",
                                               "WAYLAND_DISPLAY",
                                               "WAYLAND_SOCKET"};
    m_sway = std::make_unique<ChildProcess>(argv, environment);
    if (!m_sway->Started()) m_setupError = "could not start " PELLODEX_SWAY;
}

HeadlessSway::~HeadlessSway() = default;

// The directory is private to the user the compositor runs as: Wayland wants its runtime
// directory so, and nobody else's client may connect.
std::string HeadlessSway::PrepareRuntimeDirectory() {
    if (!m_runtimeDirectory.isValid()) return "could not make the compositor's runtime directory";
    const QString configPath = m_runtimeDirectory.filePath("config");
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly) || config.write(kConfig) < 0) {
        return "could not write " + configPath.toStdString();
    }
    config.close();
    if (::geteuid() != 0) return "";
    const passwd* user = ::getpwnam(kCompositorUser);
    if (user == nullptr) {
        return std::string("sway does not run as root, and there is no user \"") + kCompositorUser +
               "\" to run it as";
    }
    for (const QString& path : {m_runtimeDirectory.path(), configPath}) {
        if (::chown(path.toLocal8Bit().constData(), user->pw_uid, user->pw_gid) != 0) {
            return "could not hand " + path.toStdString() + " to " + kCompositorUser;
        }
    }
    return "";
}

std::string HeadlessSway::WaitUntilReady(std::chrono::milliseconds timeout) {
    if (!m_setupError.empty()) return m_setupError;
    bool ended = false;
    const bool ready = WaitUntil(
        [&] {
            ended = m_sway->WaitForExit(0ms).has_value();
            if (ended) return true;
            // Asked only once its socket is there, swaymsg has no failed connection to report.
            int exitCode = -1;
            if (IsSocket(m_ipcSocket)) Swaymsg({"-t", "get_version"}, &exitCode);
            m_waylandDisplay = FindWaylandSocket();
            return exitCode == 0 && !m_waylandDisplay.empty();
        },
        timeout);
    if (ended) return "sway ended at start-up:\n" + Log();
    if (!ready) return "sway did not open its sockets in time:\n" + Log();
    return "";
}

// wlroots names the socket itself, wayland-1 or the next free name; the directory holds no
// other.
std::string HeadlessSway::FindWaylandSocket() const {
    const QStringList names =
        QDir(m_runtimeDirectory.path()).entryList({"wayland-*"}, QDir::System);
    for (const QString& name : names) {
        const std::string path = m_runtimeDirectory.filePath(name).toStdString();
        if (IsSocket(path)) return path;
    }
    return "";
}

std::vector<SwayView> HeadlessSway::Views() {
    return ViewsInTree(Swaymsg({"--raw", "-t", "get_tree"}));
}

bool HeadlessSway::RequestClose(long long containerId) {
    int exitCode = -1;
    Swaymsg({"[con_id=" + std::to_string(containerId) + "]", "kill"}, &exitCode);
    return exitCode == 0;
}

bool HeadlessSway::Command(const std::string& criteria, const std::string& command) {
    int exitCode = -1;
    if (criteria.empty()) {
        Swaymsg({command}, &exitCode);
    } else {
        Swaymsg({criteria, command}, &exitCode);
    }
    return exitCode == 0;
}

bool HeadlessSway::SaveScreenshot(const std::string& path) {
    const std::vector<std::string> argv{PELLODEX_GRIM, path};
    ChildProcess grim(argv, {"WAYLAND_DISPLAY=" + m_waylandDisplay,
                             "XDG_RUNTIME_DIR=" + m_runtimeDirectory.path().toStdString()});
    return grim.Started() && grim.WaitForExit(10s) == 0;
}

std::string HeadlessSway::Log() const {
    return m_sway ? m_sway->ErrorOutput() : std::string();
}

std::string HeadlessSway::Swaymsg(const std::vector<std::string>& arguments, int* exitCode) {
    std::vector<std::string> argv{PELLODEX_SWAYMSG, "--socket", m_ipcSocket};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const CommandResult result = RunCommand(argv);
    if (exitCode != nullptr) *exitCode = result.exitCode;
    return result.output;
}
