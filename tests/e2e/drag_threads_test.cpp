// A drag runs on the threads the idle program has: the press starts none and hands no work to
// Qt's thread pool, whose threads each hold a file descriptor. So the program keeps working
// with few descriptors to spare, here 20 in all, through every kind of drag.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <map>
#include <ostream>
#include <string>
#include <thread>

#include "tests/e2e/pellodex_window.h"

namespace {

// What /proc says about each thread of a process: its name and how often it went to sleep of
// its own accord, which counts its wake-ups.
struct ThreadState {
    std::string name;
    long wakeups = 0;

    bool operator==(const ThreadState&) const = default;
};

void PrintTo(const ThreadState& state, std::ostream* out) {
    *out << state.name << " (" << state.wakeups << " wake-ups)";
}

std::string StatusField(const QString& statusFile, const QString& field) {
    QFile file(statusFile);
    if (!file.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(field.toLatin1() + ':'))
            return line.mid(field.size() + 1).trimmed().toStdString();
    }
    return {};
}

// Qt's pool names its threads "Thread (pooled)"; the wake-ups of the others (the event loop,
// the X connection's reader) follow the input and are left out.
std::map<int, ThreadState> Threads(pid_t pid) {
    std::map<int, ThreadState> threads;
    const QString tasks = QString("/proc/%1/task").arg(pid);
    for (const QString& id : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString status = tasks + "/" + id + "/status";
        ThreadState state{StatusField(status, "Name"), 0};
        if (state.name == "Thread (pooled)") {
            // "0" first, so that a missing field reads as no wake-up; appended rather than
            // added, which GCC 12 warns of as an overlap (-Wrestrict) it cannot have.
            std::string count = "0";
            count += StatusField(status, "voluntary_ctxt_switches");
            state.wakeups = std::stol(count);
        }
        threads[id.toInt()] = state;
    }
    return threads;
}

// The threads once nothing has changed for a while: the repaint after a drag, which may hand
// work to the pool as any repaint of the controls does, is over.
std::map<int, ThreadState> SettledThreads(pid_t pid) {
    std::map<int, ThreadState> threads = Threads(pid);
    const auto deadline = std::chrono::steady_clock::now() + kScreenTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::map<int, ThreadState> again = Threads(pid);
        if (again == threads) break;
        threads = std::move(again);
    }
    return threads;
}

struct DragCase {
    const char* name;
    QPoint from;
    QPoint offset;
};

void PrintTo(const DragCase& drag, std::ostream* out) {
    *out << drag.name;
}

class DragThreads : public PellodexWindow, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragThreads, ADragStartsNoThreadAndWakesNoneOfThePool) {
    const rlimit fewDescriptors{20, 20};
    ASSERT_EQ(::prlimit(m_program->Pid(), RLIMIT_NOFILE, &fewDescriptors, nullptr), 0);
    for (int gesture = 0; gesture < 3; ++gesture) {
        const std::map<int, ThreadState> idle = SettledThreads(m_program->Pid());
        BeginDrag(GetParam().from, GetParam().offset);
        const std::map<int, ThreadState> dragging = Threads(m_program->Pid());
        Xdotool(MoveTo(GetParam().from));
        ReleaseButton();
        EXPECT_EQ(dragging, idle) << "the threads during drag " << gesture + 1;
    }
    // Each drag ended where it began, so the controls stand where they did; the program still
    // answers.
    Click(Layout().rects[kEdit].Center());
    ExpectScreen(Layout().Select(kEdit), "the drags and a press on the edit control");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Drags, DragThreads, ::testing::Values(
    DragCase{"MoveAControl", Layout().rects[kEdit].Center(), QPoint(20, 10)},
    DragCase{"RubberBand", QPoint(320, 20), QPoint(-30, 60)}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
// clang-format on

} // namespace
