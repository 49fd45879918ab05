#include "bench/track_path/pointer_script.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

// Delivers what is posted (the paints asked for so far) before a clock stops, so that each
// paint counts to the step that caused it, on both sides alike.
void FinishPaints() {
    QCoreApplication::sendPostedEvents();
}

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

// /proc/PID/schedstat gives the time on a CPU in nanoseconds; stat's ticks are too coarse for
// the few hundred microseconds of a gesture's moves.
double ServerCpuSeconds() {
    static const char* pid = std::getenv("TRACK_PATH_SERVER_PID");
    if (pid == nullptr || *pid == '\0') return 0;
    std::ifstream schedstat(std::string("/proc/") + pid + "/schedstat");
    double nanoseconds = 0;
    schedstat >> nanoseconds;
    return nanoseconds * 1e-9;
}

void WaitForWindowSystem() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform answers too, without a connection.
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return;
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

PointerScript::PointerScript(QWindow* window, QPoint press, const std::vector<QPoint>& path,
                             MoveCost& cost, Step afterPress, Step beforeRelease,
                             bool measureLatency)
    : m_cost(cost) {
    m_steps.push_back([=, this] {
        m_started = Now();
        QTest::mousePress(window, Qt::LeftButton, {}, press);
    });
    m_steps.push_back([this, afterPress = std::move(afterPress)] {
        FinishPaints();
        const Clock now = Now();
        m_cost.pressCpuSeconds += now.cpu - m_started.cpu;
        m_cost.pressWallSeconds += now.wall - m_started.wall;
        ++m_cost.presses;
        afterPress();
    });
    if (measureLatency) {
        for (const QPoint& at : path) {
            m_steps.push_back([=, this] {
                m_started = Now();
                QTest::mouseMove(window, at);
            });
            m_steps.push_back([this] {
                FinishPaints();
                WaitForWindowSystem();
                m_cost.latencySeconds.push_back(Now().wall - m_started.wall);
            });
        }
    } else {
        m_steps.push_back([this] { m_started = Now(); });
        for (const QPoint& at : path)
            m_steps.push_back([=] { QTest::mouseMove(window, at); });
        m_steps.push_back([this, moves = static_cast<long>(path.size())] {
            FinishPaints();
            // What the window system still has to do for the last moves counts too.
            WaitForWindowSystem();
            const Clock now = Now();
            m_cost.cpuSeconds += now.cpu - m_started.cpu;
            m_cost.wallSeconds += now.wall - m_started.wall;
            m_cost.serverCpuSeconds += now.server - m_started.server;
            m_cost.moves += moves;
        });
    }
    m_steps.push_back(std::move(beforeRelease));
    const QPoint releaseAt = path.empty() ? press : path.back();
    m_steps.push_back([=] { QTest::mouseRelease(window, Qt::LeftButton, {}, releaseAt); });

    // A zero interval fires once per pass of the event loop, after the events posted before
    // it: the paint that the previous step asked for comes first.
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (Done()) {
            m_timer.stop();
            return;
        }
        m_steps[m_next++]();
    });
    m_timer.start();
}

PointerScript::Clock PointerScript::Now() {
    return Clock{Seconds(CLOCK_PROCESS_CPUTIME_ID), Seconds(CLOCK_MONOTONIC), ServerCpuSeconds()};
}
