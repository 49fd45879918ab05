// The real-input benchmark's table: per window size and gesture, each figure for the program,
// for the program with its painted outline where that ran, for bare Qt, the ratios to bare
// Qt, and bare Qt against a second bare Qt instance of the same round, which shows how far
// two runs of the same code differ here.
#pragma once

#include <QSize>

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "bench/real_input/instance_run.h"

enum class Side { Pellodex, PellodexPainted, BareQt, BareQtAgain };
const char* SideName(Side side);

// The in-process benchmark's figures (bench/track_path, input injected with QTest inside one
// process), as ratios of the program to bare Qt, by gesture and figure ("cpu_us/move",
// "server_cpu_us/move", "first_press_cpu_us", "press_cpu_us"). Read from its JSON output.
using InProcessRatios = std::map<std::pair<std::string, std::string>, double>;
InProcessRatios ReadInProcessRatios(const std::string& jsonFile);

class FiguresTable {
public:
    void Add(QSize size, const std::string& gesture, Side side, const InstanceFigures& figures);
    // inProcessSize: the window size the in-process figures belong to.
    // howMeasured: the display server's own note on how its figures were taken.
    void Print(std::ostream& out, const std::string& heading, const std::string& howMeasured,
               const InProcessRatios& inProcess, QSize inProcessSize) const;

    // The sides of each size and gesture that gave no figures: none of their instances ran
    // through, or none of their moves was seen on the server.
    std::vector<std::string> Missing() const;

private:
    using Key = std::tuple<int, int, std::string, Side>;
    std::map<Key, std::vector<InstanceFigures>> m_runs;
    std::vector<QSize> m_sizes;
    std::vector<std::string> m_gestures;
};
