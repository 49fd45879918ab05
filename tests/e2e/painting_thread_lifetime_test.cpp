// The thread the program paints large areas on lives as long as the program. Qt's thread pool
// ends a thread that has been idle for 30 s, and the next paint that hands it work would start
// another, which a process limit may refuse, leaving the painting waiting for good. So a
// program is started as the suite starts, on the offscreen platform (no window of it on the
// display the other cases read), and looked at once the suite is over and its painting thread
// has been idle for longer than Qt's expiry: the thread is the one it started with.
//
// The check runs beside the other cases, as the suite's environment, in a run of the whole
// suite and in one whose filter names PaintingThread; a run of a few other cases skips it,
// since it would have to wait for the expiry alone.
#include <gtest/gtest.h>

#include <signal.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "tests/e2e/child_process.h"
#include "tests/e2e/wait_until.h"

namespace {

using Clock = std::chrono::steady_clock;

// QThreadPool's default expiry is 30 s; the margin covers a loaded machine's late wake-up.
constexpr std::chrono::seconds kPastTheExpiry{33};
constexpr std::chrono::seconds kStartTimeout{20};
constexpr std::chrono::seconds kExitTimeout{10};

// The pool's thread, as /proc shows it: its id and how often it went to sleep, which counts the
// times it was woken for work.
struct PooledThread {
    int id = 0;
    long wakeups = 0;
    bool operator==(const PooledThread&) const = default;
};

std::string StatusField(const QString& statusFile, const char* field) {
    QFile file(statusFile);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().toStdString();
    }
    return {};
}

// Qt's pool names its threads "Thread (pooled)".
std::optional<PooledThread> PooledThreadOf(pid_t pid) {
    const QString tasks = QString("/proc/%1/task").arg(pid);
    for (const QString& id : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString status = tasks + "/" + id + "/status";
        if (StatusField(status, "Name") == "Thread (pooled)")
            return PooledThread{id.toInt(),
                                std::stol("0" + StatusField(status, "voluntary_ctxt_switches"))};
    }
    return std::nullopt;
}

bool CheckWanted() {
    const std::string filter = GTEST_FLAG_GET(filter);
    return filter == "*" || filter.find("PaintingThread") != std::string::npos;
}

class PaintingThreadLifetime : public ::testing::Environment {
public:
    void SetUp() override {
        if (!CheckWanted()) return;
        m_program = std::make_unique<ChildProcess>(
            PELLODEX_BINARY, std::vector<std::string>{
                                 "QT_QPA_PLATFORM=offscreen", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                                 "XDG_RUNTIME_DIR=" + m_runtimeDirectory.path().toStdString()});
        // Idle from here: the window's first paint is over once the thread's count stands.
        std::optional<PooledThread> seen;
        WaitUntil(
            [&] {
                const std::optional<PooledThread> now = PooledThreadOf(m_program->Pid());
                const bool standing = now && now == seen;
                seen = now;
                if (!standing) std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return standing;
            },
            kStartTimeout);
        m_atStart = seen;
        m_idleSince = Clock::now();
    }

    void TearDown() override {
        if (!m_program) return;
        ASSERT_TRUE(m_atStart.has_value()) << "the program showed no painting thread:\n"
                                           << m_program->ErrorOutput();
        std::this_thread::sleep_until(m_idleSince + kPastTheExpiry);
        const std::optional<PooledThread> now = PooledThreadOf(m_program->Pid());
        EXPECT_TRUE(now.has_value()) << "the painting thread ended while the program was idle";
        if (now) {
            EXPECT_EQ(now->id, m_atStart->id) << "another painting thread took its place";
        }
        ::kill(m_program->Pid(), SIGTERM);
        EXPECT_EQ(m_program->WaitForExit(kExitTimeout), std::optional<int>(0))
            << m_program->ErrorOutput();
    }

private:
    QTemporaryDir m_runtimeDirectory;
    std::unique_ptr<ChildProcess> m_program;
    std::optional<PooledThread> m_atStart;
    Clock::time_point m_idleSince;
};

[[maybe_unused]] ::testing::Environment* const kPaintingThreadLifetime =
    ::testing::AddGlobalTestEnvironment(new PaintingThreadLifetime);

} // namespace
