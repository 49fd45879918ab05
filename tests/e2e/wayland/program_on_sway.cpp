/*
 * Runs one program under a compositor of its own and translates client coordinates into output
 * coordinates for the pointer. Start brings up the compositor, the program and the pointer in that
 * order, then takes screenshots until the client area's origin is found, which MoveTo adds from
 * then on. Settled takes further screenshots until the picture stops changing.
 */
#include "tests/e2e/wayland/program_on_sway.h"

#include <signal.h>

#include <chrono>
#include <optional>
#include <thread>

#include "tests/e2e/screen_layout.h"
#include "tests/e2e/wait_until.h"

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::seconds kStartTimeout{20};

} // namespace

// The pointer disconnects first, while its compositor still runs. The zero wait keeps SIGTERM from
// a process that has already ended, and the last one gives the program ten seconds to end before
// the compositor, declared first, is destroyed last.
ProgramOnSway::~ProgramOnSway() {
    m_pointer.reset();
    if (m_program && m_program->Started() && !m_program->WaitForExit(0ms))
        ::kill(m_program->Pid(), SIGTERM);
    if (m_program) m_program->WaitForExit(10s);
}

std::string ProgramOnSway::Start(const std::vector<std::string>& environment) {
    const std::string problem = m_compositor.WaitUntilReady(kStartTimeout);
    if (!problem.empty()) return problem;
    if (!m_programRuntime.isValid() || !m_shots.isValid()) return "no temporary directory";
    std::vector<std::string> entries{
        "QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=" + m_compositor.WaylandDisplay(),
        "XDG_RUNTIME_DIR=" + m_programRuntime.path().toStdString(), "DISPLAY", "WAYLAND_SOCKET"};
    entries.insert(entries.end(), environment.begin(), environment.end());
    m_program = std::make_unique<ChildProcess>(PELLODEX_BINARY, entries);
    if (!m_program->Started()) return "the program did not start";
    m_pointer = std::make_unique<VirtualPointer>(m_compositor.WaylandDisplay(), kScreenWidth,
                                                 kScreenHeight);
    if (!m_pointer->Problem().empty()) return m_pointer->Problem();
    MoveAway();
    std::optional<QPoint> origin;
    const bool shown = WaitUntil(
        [&] {
            origin = FindClientOrigin(Screenshot());
            return origin.has_value();
        },
        kStartTimeout);
    if (!shown) return "the window never showed its client area\n" + m_compositor.Log();
    m_origin = *origin;
    return "";
}

QImage ProgramOnSway::Screenshot() {
    const std::string path = m_shots.filePath("shot.png").toStdString();
    if (!m_compositor.SaveScreenshot(path)) return {};
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
}

// A failed screenshot is null and never counts as settled, not even after another null one. If
// five seconds pass without two equal pictures, the latest is returned all the same, so the result
// may be null or still changing.
QImage ProgramOnSway::Settled() {
    std::this_thread::sleep_for(300ms);
    QImage last = Screenshot();
    WaitUntil(
        [&] {
            QImage now = Screenshot();
            const bool same = !now.isNull() && now == last;
            last = std::move(now);
            return same;
        },
        5s);
    return last;
}

void ProgramOnSway::MoveTo(QPoint client) {
    m_pointer->MoveTo(client.x() + m_origin.x(), client.y() + m_origin.y());
}

// Output coordinates, here (1004, 748), so Start can call this before the origin is known.
void ProgramOnSway::MoveAway() {
    m_pointer->MoveTo(kScreenWidth - 20, kScreenHeight - 20);
}

std::string ProgramOnSway::ErrorOutput() const {
    return m_program ? m_program->ErrorOutput() : std::string();
}

std::optional<int> ProgramOnSway::WaitForExit(std::chrono::milliseconds timeout) {
    if (!m_program) return std::nullopt;
    return m_program->WaitForExit(timeout);
}
