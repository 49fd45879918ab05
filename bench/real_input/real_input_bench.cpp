// The track feedback's cost as a user meets it: the built program and a bare Qt program that
// shows the same window and draws the same dotted outline, each a fresh process, driven through
// the display server (XTest on an X server, a virtual pointer on a Wayland compositor) at real
// positions of windows of real sizes. Per window size and gesture it gives each program's CPU
// per move and per press, the display server's, and the latency from the input to the
// server's change of the window. The sides take turns in every round (the program, bare Qt,
// a second bare Qt, and with --painted the program with its painted outline in place of the
// server's on X11 or the compositor's sub-surfaces on Wayland), so that a machine whose load
// changes during the run changes every side alike.
//
//   real_input_bench --platform x11|wayland --server-pid PID --program build/pellodex
//                    --peer build/bench/bare_qt_peer [--sizes WxH,...] [--gestures NAME,...]
//                    [--rounds N] [--plays N] [--painted] [--in-process track_path.json]
//                    [--out FILE]
// The defaults: the sizes 480x420, 1920x1080 and 3840x2160, every gesture, one round and two
// plays of the gesture in each instance.
// On X11 the server is the one DISPLAY names; on Wayland the compositor is sway, its socket
// WAYLAND_DISPLAY in XDG_RUNTIME_DIR and its IPC socket SWAYSOCK.
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "bench/real_input/figures_table.h"
#include "bench/real_input/instance_run.h"
#include "bench/real_input/sway_server.h"
#include "bench/real_input/x11_server.h"

namespace {

struct Options {
    std::string platform = "x11";
    pid_t serverPid = 0;
    std::string program;
    std::string peer;
    std::vector<QSize> sizes{{480, 420}, {1920, 1080}, {3840, 2160}};
    std::vector<std::string> gestures;
    int rounds = 1;
    int plays = 2;
    bool painted = false;
    std::string inProcess;
    std::string out;
};

std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--painted") {
            options.painted = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (name == "--platform") {
            options.platform = value;
        } else if (name == "--server-pid") {
            options.serverPid = static_cast<pid_t>(std::atol(value.c_str()));
        } else if (name == "--program") {
            options.program = value;
        } else if (name == "--peer") {
            options.peer = value;
        } else if (name == "--sizes") {
            options.sizes.clear();
            for (const std::string& size : SplitAt(value, ',')) {
                const std::vector<std::string> sides = SplitAt(size, 'x');
                if (sides.size() != 2) return false;
                options.sizes.emplace_back(std::atoi(sides[0].c_str()),
                                           std::atoi(sides[1].c_str()));
            }
        } else if (name == "--gestures") {
            options.gestures = SplitAt(value, ',');
        } else if (name == "--rounds") {
            options.rounds = std::atoi(value.c_str());
        } else if (name == "--plays") {
            options.plays = std::atoi(value.c_str());
        } else if (name == "--in-process") {
            options.inProcess = value;
        } else if (name == "--out") {
            options.out = value;
        } else {
            return false;
        }
    }
    return (options.platform == "x11" || options.platform == "wayland") && options.serverPid > 0 &&
           !options.program.empty() && !options.peer.empty() && !options.sizes.empty() &&
           options.rounds > 0 && options.plays > 0;
}

std::vector<const Gesture*> ChosenGestures(const Options& options) {
    std::vector<const Gesture*> chosen;
    for (const Gesture& gesture : Gestures()) {
        if (options.gestures.empty() || std::find(options.gestures.begin(), options.gestures.end(),
                                                  gesture.name) != options.gestures.end())
            chosen.push_back(&gesture);
    }
    return chosen;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::cerr << "usage: real_input_bench --platform x11|wayland --server-pid PID --program "
                     "PATH --peer PATH [--sizes WxH,...] [--gestures NAME,...] [--rounds N] "
                     "[--plays N] [--painted] [--in-process JSON] [--out FILE]\n";
        return 2;
    }
    std::unique_ptr<DisplayServer> server;
    std::string problem;
    // The measured programs' runtime directory: a private one on X11, the compositor's on
    // Wayland, where the socket lies.
    QTemporaryDir runtime;
    std::vector<std::string> environment;
    if (options.platform == "x11") {
        auto x11 = std::make_unique<X11Server>(options.serverPid);
        problem = x11->Problem();
        server = std::move(x11);
        environment.push_back("XDG_RUNTIME_DIR=" + runtime.path().toStdString());
    } else {
        auto sway = std::make_unique<SwayServer>(options.serverPid);
        problem = sway->Problem();
        server = std::move(sway);
    }
    if (!problem.empty()) {
        std::cerr << "real_input_bench: " << problem << "\n";
        return 1;
    }
    const std::vector<const Gesture*> gestures = ChosenGestures(options);
    std::vector<Side> sides{Side::Pellodex, Side::BareQt, Side::BareQtAgain};
    if (options.painted) sides.push_back(Side::PellodexPainted);
    FiguresTable table;
    bool failed = false;
    for (int round = 0; round < options.rounds; ++round) {
        for (QSize size : options.sizes) {
            for (const Gesture* gesture : gestures) {
                // Each round starts with another side, so that none is always first.
                for (std::size_t turn = 0; turn < sides.size(); ++turn) {
                    const Side side =
                        sides[(turn + static_cast<std::size_t>(round)) % sides.size()];
                    InstanceToRun instance;
                    instance.windowSize = size;
                    instance.gesture = gesture;
                    instance.plays = options.plays;
                    instance.environment = environment;
                    if (side == Side::Pellodex || side == Side::PellodexPainted) {
                        instance.command = {options.program};
                        if (side == Side::PellodexPainted)
                            instance.environment.push_back("PELLODEX_PAINTED_FEEDBACK=1");
                    } else {
                        instance.command = {options.peer, gesture->name};
                    }
                    const InstanceFigures figures = RunInstance(*server, instance);
                    if (!figures.problem.empty()) {
                        std::cerr << "real_input_bench: " << gesture->name << " at " << size.width()
                                  << "x" << size.height() << ", " << SideName(side) << ": "
                                  << figures.problem << "\n";
                        failed = true;
                    }
                    table.Add(size, gesture->name, side, figures);
                }
            }
        }
        std::cerr << "real_input_bench: round " << round + 1 << " of " << options.rounds
                  << " done\n";
    }
    std::ostringstream heading;
    heading << server->Name() << ": " << options.rounds
            << " rounds of fresh instances taking turns, " << options.plays
            << " plays of each gesture in each, " << PointerPath(*gestures.front()).size()
            << " moves a play";
    std::ostringstream text;
    table.Print(text, heading.str(), server->HowMeasured(), ReadInProcessRatios(options.inProcess),
                QSize(480, 420));
    std::cout << text.str();
    if (!options.out.empty()) {
        std::ofstream file(options.out);
        file << text.str();
        if (!file) {
            std::cerr << "real_input_bench: cannot write " << options.out << "\n";
            return 1;
        }
    }
    for (const std::string& missing : table.Missing()) {
        std::cerr << "real_input_bench: no figures for " << missing << "\n";
        failed = true;
    }
    return failed ? 1 : 0;
}
