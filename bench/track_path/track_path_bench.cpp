// The cost of one pointer move while a gesture is held, through the whole path a user feels,
// on the Qt backend: the queued mouse message, the tracker's modal loop, the feedback, what the
// window system does to show it, and the backing store. Each of the four gestures runs on the
// program itself and on a bare Qt window that shows the same controls and moves the same
// outline the same way, in the same process; the summary at the end gives the program's cost
// per move divided by bare Qt's. Before measuring, each gesture is played once on both sides
// and what the window system shows is compared pixel for pixel.
//
// It runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another:
// run_on_x_server.sh runs it on an X server of its own and run_on_sway.sh in a headless
// Wayland compositor, each naming its process in TRACK_PATH_SERVER_PID so that the window
// system's CPU per move is measured too. On X11 the program also runs with its painted
// outline (PELLODEX_PAINTED_FEEDBACK=1), the path it takes where the server does not draw it.
//
// A benchmark iteration is one whole gesture: press, the timed moves, release; and the same
// gesture again with each move waited for until the window system has drawn it, for the
// latency. The reported time is the moves' wall time per gesture; the counters give CPU (all
// threads) and wall time per move, the window system's CPU per move, how many times the
// outline was drawn per move (painted, or drawn by the X server), and the CPU time of the
// press that starts the track (up to the next pass of the loop, its first paint included), the
// first press in a window apart.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

#include "bench/track_path/bare_qt_scene.h"
#include "bench/track_path/cost_summary.h"
#include "bench/track_path/gestures.h"
#include "bench/track_path/pellodex_scene.h"
#include "bench/track_path/pointer_script.h"
#include "bench/track_path/same_look.h"
#include "tests/support/private_runtime_directory.h"

namespace {

std::vector<QPoint> InWindow(const auto& scene, const std::vector<QPoint>& path) {
    std::vector<QPoint> mapped;
    mapped.reserve(path.size());
    for (const QPoint& at : path)
        mapped.push_back(scene.InWindow(at));
    return mapped;
}

// Sets PELLODEX_PAINTED_FEEDBACK for the painted side's runs only.
class PaintedFeedbackSetting {
public:
    explicit PaintedFeedbackSetting(bool painted) : m_painted(painted) {
        if (m_painted) ::setenv("PELLODEX_PAINTED_FEEDBACK", "1", 1);
    }
    ~PaintedFeedbackSetting() {
        if (m_painted) ::unsetenv("PELLODEX_PAINTED_FEEDBACK");
    }
    PaintedFeedbackSetting(const PaintedFeedbackSetting&) = delete;
    PaintedFeedbackSetting& operator=(const PaintedFeedbackSetting&) = delete;

private:
    bool m_painted;
};

template <class Scene>
void BM_MoveDuringGesture(benchmark::State& state, const Gesture* gesture, Side side) {
    const PaintedFeedbackSetting setting(side == Side::PellodexPainted);
    Scene scene(*gesture);
    if (!scene.Problem().empty()) {
        state.SkipWithError(scene.Problem().c_str());
        return;
    }
    const QPoint press = scene.InWindow(gesture->press);
    const std::vector<QPoint> path = InWindow(scene, PointerPath(*gesture));
    MoveCost cost;
    long draws = 0;
    for (auto _ : state) {
        const double wallBefore = cost.wallSeconds;
        const long drawsBefore = scene.FeedbackDraws();
        PointerScript script(scene.NativeWindow(), press, path, cost,
                             [&scene] { scene.WatchFeedback(); });
        if (!scene.Play(script)) {
            state.SkipWithError("the gesture did not come to its end");
            return;
        }
        draws += scene.FeedbackDraws() - drawsBefore;
        if (cost.firstPresses == 0) {
            cost.firstPressCpuSeconds = std::exchange(cost.pressCpuSeconds, 0.0);
            cost.pressWallSeconds = 0;
            cost.firstPresses = std::exchange(cost.presses, 0L);
        }
        state.SetIterationTime(cost.wallSeconds - wallBefore);
        // The same gesture once more, each move waited for, for its latency alone.
        PointerScript timed(
            scene.NativeWindow(), press, path, cost, [&scene] { scene.WatchFeedback(); }, [] {},
            true);
        if (!scene.Play(timed)) {
            state.SkipWithError("the gesture did not come to its end");
            return;
        }
    }
    if (cost.moves == 0) return;
    // Every move must have been drawn, painted or by the window system, or the figures would
    // flatter a path that drops some.
    if (draws < cost.moves) {
        state.SkipWithError("fewer outlines drawn than moves");
        return;
    }
    const double moves = static_cast<double>(cost.moves);
    state.counters["cpu_us/move"] = cost.cpuSeconds * 1e6 / moves;
    state.counters["wall_us/move"] = cost.wallSeconds * 1e6 / moves;
    state.counters["draws/move"] = static_cast<double>(draws) / moves;
    state.counters["server_cpu_us/move"] = cost.serverCpuSeconds * 1e6 / moves;
    state.counters["press_cpu_us"] =
        cost.pressCpuSeconds * 1e6 / static_cast<double>(std::max(cost.presses, 1L));
    state.counters["first_press_cpu_us"] = cost.firstPressCpuSeconds * 1e6;
    RecordCost(gesture->name, side, cost);
}

void RegisterGestures() {
    for (const Gesture& gesture : Gestures()) {
        const std::string name = std::string("track_path/") + gesture.name;
        benchmark::RegisterBenchmark((name + "/pellodex").c_str(),
                                     BM_MoveDuringGesture<PellodexScene>, &gesture, Side::Pellodex)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        // Where the window system draws the outline, the painted one is what runs elsewhere
        // and ran here before.
        if (QGuiApplication::platformName() == "xcb") {
            benchmark::RegisterBenchmark((name + "/pellodex_painted").c_str(),
                                         BM_MoveDuringGesture<PellodexScene>, &gesture,
                                         Side::PellodexPainted)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark((name + "/bare_qt").c_str(), BM_MoveDuringGesture<BareQtScene>,
                                     &gesture, Side::BareQt)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

QtMessageHandler g_writeMessage = nullptr;

// The offscreen platform cannot grab the pointer or the keyboard, or pass size hints to a
// window system, and says so at each track and each frame:
// input reaches the program all the same, and the lines would bury the figures.
void DropOffscreenWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
    g_writeMessage(type, context, text);
}

const char* PlatformName() {
    const QString name = QGuiApplication::platformName();
    return name == "xcb" ? "X11" : name == "wayland" ? "Wayland" : "offscreen";
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // With Qt's default glib dispatcher, events posted before a nested loop starts wait for
    // it to end; the program's track is such a loop.
    ::setenv("QT_NO_GLIB", "1", 0);
    EnsureRuntimeDirectory();
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    g_writeMessage = qInstallMessageHandler(&DropOffscreenWarnings);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (const Gesture& gesture : Gestures()) {
        const std::string difference = DifferenceFromTheProgram(gesture);
        std::cout << gesture.name << ": the bare Qt window shows "
                  << (difference.empty() ? "what the program shows" : "otherwise: " + difference)
                  << "\n";
    }
    RegisterGestures();
    benchmark::RunSpecifiedBenchmarks();
    std::cout << "\nOn " << PlatformName()
              << (ServerCpuSeconds() > 0 ? ", with the window system's process measured" : "")
              << ":";
    PrintCostSummary(std::cout);
    benchmark::Shutdown();
    return 0;
}
