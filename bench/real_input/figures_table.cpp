/*
 * Keeps the raw figures of the instances by window size, gesture and side, and reduces them to
 * medians, percentiles and ratios only when the table is printed. Add files the results, while
 * Print and Missing only read them, so both belong after the last Add, in either order. Each table
 * row pairs a name with a function that turns all instances of one side into one optional number;
 * a number that is absent passes through the ratios and ends as a dash. The in-process ratios are
 * never stored here: they are read from JSON separately and handed to Print for its last column.
 */
#include "bench/real_input/figures_table.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

const char* SideName(Side side) {
    switch (side) {
    case Side::Pellodex: return "Pellodex";
    case Side::PellodexPainted: return "painted";
    case Side::BareQt: return "bare Qt";
    case Side::BareQtAgain: return "bare Qt 2";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // that warns about unhandled enumerators points here when a side is added.
    return "";
}

// An empty name or a file that cannot be opened gives an empty map, which Print shows as dashes in
// the last column.
InProcessRatios ReadInProcessRatios(const std::string& jsonFile) {
    if (jsonFile.empty()) return {};
    QFile file(QString::fromStdString(jsonFile));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // "track_path/<gesture>/<side>/manual_time", one median over the repetitions each.
    std::map<std::tuple<std::string, std::string, std::string>, double> medians;
    // Text that is not valid JSON parses to a null document, whose "benchmarks" becomes an empty
    // array, so it ends in no ratios as well.
    const QJsonArray runs = QJsonDocument::fromJson(file.readAll())["benchmarks"].toArray();
    for (const QJsonValue& value : runs) {
        const QJsonObject run = value.toObject();
        if (run["aggregate_name"].toString() != "median") continue;
        // "track_path/resize/bare_qt/manual_time" splits into four parts, of which the second and
        // third become the gesture and the side of the key.
        const QStringList name = run["run_name"].toString().split('/');
        if (name.size() < 3 || name[0] != "track_path") continue;
        for (const char* figure :
             {"cpu_us/move", "server_cpu_us/move", "first_press_cpu_us", "press_cpu_us"}) {
            medians[{name[1].toStdString(), name[2].toStdString(), figure}] =
                run[figure].toDouble();
        }
    }
    InProcessRatios ratios;
    for (const auto& [key, pellodex] : medians) {
        const auto& [gesture, side, figure] = key;
        if (side != "pellodex") continue;
        const auto bare = medians.find({gesture, "bare_qt", figure});
        // A counter that the JSON lacks was stored as 0 above, so this also drops figures that
        // have no bare Qt value to divide by.
        if (bare != medians.end() && bare->second > 0)
            ratios[{gesture, figure}] = pellodex / bare->second;
    }
    return ratios;
}

void FiguresTable::Add(QSize size, const std::string& gesture, Side side,
                       const InstanceFigures& figures) {
    // Sizes and gestures are remembered in the order they first arrive, which is the order Print
    // lists them in; the map's keys alone would sort them.
    if (std::find(m_sizes.begin(), m_sizes.end(), size) == m_sizes.end()) m_sizes.push_back(size);
    if (std::find(m_gestures.begin(), m_gestures.end(), gesture) == m_gestures.end())
        m_gestures.push_back(gesture);
    // Failed instances are filed too: Print lists their problems, and Missing needs the key to
    // report the side.
    m_runs[{size.width(), size.height(), gesture, side}].push_back(figures);
}

namespace {

// Takes a copy because it sorts. An even count averages the two middle values: 1, 2, 3, 4 gives
// 2.5.
std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Picks a measured value without interpolating, the index rounded down: for a share of 0.99 and
// 200 values, 0.99 * 199 = 197.01 picks index 197. A share from 0 to 1 keeps the index in range.
std::optional<double> Percentile(std::vector<double> values, double share) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// One figure of a side, in microseconds, from all its instances.
using Figure = std::function<std::optional<double>(const std::vector<InstanceFigures>&)>;

// The median over the instances of a value taken from each.
Figure PerInstance(std::function<std::optional<double>(const InstanceFigures&)> value) {
    return [value](const std::vector<InstanceFigures>& runs) {
        std::vector<double> values;
        for (const InstanceFigures& run : runs) {
            // Because instances without plays stop here, the value functions may use plays.front()
            // unchecked.
            if (!run.problem.empty() || run.plays.empty()) continue;
            // An instance that yields nothing is left out of the median, not counted as zero.
            if (const std::optional<double> one = value(run)) values.push_back(*one * 1e6);
        }
        return Median(values);
    };
}

// Divides the CPU of all plays by the moves of all plays, so longer plays weigh more: 0.002 s over
// 40 moves and 0.004 s over 60 give 60 us. The member pointer chooses between the program's and
// the server's time.
Figure PerMove(double PlayFigures::*cpu) {
    return PerInstance([cpu](const InstanceFigures& run) -> std::optional<double> {
        double spent = 0;
        long moves = 0;
        for (const PlayFigures& play : run.plays) {
            spent += play.*cpu;
            moves += play.moves;
        }
        if (moves == 0) return std::nullopt;
        return spent / static_cast<double>(moves);
    });
}

Figure FirstPress(double PlayFigures::*cpu) {
    return PerInstance([cpu](const InstanceFigures& run) { return run.plays.front().*cpu; });
}

// The mean over the plays after the first: presses of 200, 100 and 120 us give 110. An instance
// with a single play has no such figure.
Figure LaterPresses(double PlayFigures::*cpu) {
    return PerInstance([cpu](const InstanceFigures& run) -> std::optional<double> {
        if (run.plays.size() < 2) return std::nullopt;
        double spent = 0;
        for (std::size_t play = 1; play < run.plays.size(); ++play)
            spent += run.plays[play].*cpu;
        return spent / static_cast<double>(run.plays.size() - 1);
    });
}

// Pools the latencies of all instances before taking the percentile, unlike the CPU figures, which
// take a median of one value per instance. Failed instances add nothing, since RunInstance clears
// their plays.
Figure Latency(double share) {
    return [share](const std::vector<InstanceFigures>& runs) -> std::optional<double> {
        std::vector<double> all;
        for (const InstanceFigures& run : runs) {
            for (const PlayFigures& play : run.plays)
                all.insert(all.end(), play.latencySeconds.begin(), play.latencySeconds.end());
        }
        const std::optional<double> seconds = Percentile(all, share);
        if (!seconds) return std::nullopt;
        return *seconds * 1e6;
    };
}

// The moves after which the server showed no change in time, all instances together.
Figure Unseen() {
    // A plain count, not scaled to microseconds. A side without runs gives 0 here, where the other
    // figures give nothing.
    return [](const std::vector<InstanceFigures>& runs) -> std::optional<double> {
        long unseen = 0;
        for (const InstanceFigures& run : runs) {
            for (const PlayFigures& play : run.plays)
                unseen += play.unseenMoves;
        }
        return static_cast<double>(unseen);
    };
}

struct Row {
    const char* name;
    Figure figure;
    const char* inProcess; // the in-process benchmark's counter of the same figure, if any
};

// Built once, in printing order. The third entry must match a counter name that
// ReadInProcessRatios stores, or the last column stays a dash.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"program cpu us/move", PerMove(&PlayFigures::movesProgramCpu), "cpu_us/move"},
        {"program cpu us/1st press", FirstPress(&PlayFigures::pressProgramCpu),
         "first_press_cpu_us"},
        {"program cpu us/press", LaterPresses(&PlayFigures::pressProgramCpu), "press_cpu_us"},
        {"server cpu us/move", PerMove(&PlayFigures::movesServerCpu), "server_cpu_us/move"},
        {"server cpu us/1st press", FirstPress(&PlayFigures::pressServerCpu), nullptr},
        {"server cpu us/press", LaterPresses(&PlayFigures::pressServerCpu), nullptr},
        {"latency p50 us", Latency(0.5), nullptr},
        {"latency p99 us", Latency(0.99), nullptr},
        {"moves not seen", Unseen(), nullptr},
    };
    return rows;
}

// The format must take exactly one double; text beyond 31 characters is cut off.
std::string Number(std::optional<double> value, const char* format) {
    if (!value) return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, *value);
    return text;
}

// Taking the idle rate away can bring a small CPU figure to zero or below, so such a divisor gives
// no ratio.
std::optional<double> Ratio(std::optional<double> one, std::optional<double> other) {
    if (!one || !other || *other <= 0) return std::nullopt;
    return *one / *other;
}

} // namespace

void FiguresTable::Print(std::ostream& out, const std::string& heading,
                         const std::string& howMeasured, const InProcessRatios& inProcess,
                         QSize inProcessSize) const {
    // Gathered in a pass of its own because the heading already depends on whether any painted run
    // exists. Without one, its two columns print as blanks and keep their width.
    bool painted = false;
    long unseen = 0;
    std::vector<std::string> problems;
    for (const auto& [key, runs] : m_runs) {
        painted = painted || std::get<3>(key) == Side::PellodexPainted;
        for (const InstanceFigures& run : runs) {
            if (!run.problem.empty()) problems.push_back(run.problem);
            for (const PlayFigures& play : run.plays)
                unseen += play.unseenMoves;
        }
    }
    out << "\n" << heading << "\n";
    char line[320];
    std::snprintf(line, sizeof line, "%-10s %-12s %-25s %10s %10s %10s %7s %7s %7s %11s\n", "size",
                  "gesture", "figure", "Pellodex", painted ? "painted" : "", "bare Qt", "P/Qt",
                  painted ? "pnt/Qt" : "", "Qt/Qt", "in-process");
    out << line;
    // A combination that was never added yields an empty list, from which the CPU and latency
    // figures come out as dashes.
    auto find = [this](QSize size, const std::string& gesture, Side side) {
        static const std::vector<InstanceFigures> none;
        const auto found = m_runs.find({size.width(), size.height(), gesture, side});
        return found == m_runs.end() ? none : found->second;
    };
    for (QSize size : m_sizes) {
        for (const std::string& gesture : m_gestures) {
            for (const Row& row : Rows()) {
                const auto pellodex = row.figure(find(size, gesture, Side::Pellodex));
                const auto paintedFigure = row.figure(find(size, gesture, Side::PellodexPainted));
                const auto bare = row.figure(find(size, gesture, Side::BareQt));
                const auto again = row.figure(find(size, gesture, Side::BareQtAgain));
                std::optional<double> inProcessRatio;
                // The in-process figures belong to one window size, so rows of other sizes get no
                // ratio from them.
                if (row.inProcess != nullptr && size == inProcessSize) {
                    const auto found = inProcess.find({gesture, row.inProcess});
                    if (found != inProcess.end()) inProcessRatio = found->second;
                }
                const std::string sizeText =
                    std::to_string(size.width()) + "x" + std::to_string(size.height());
                // The widths must stay equal to those of the heading line. The temporary strings
                // behind c_str() live until this call ends.
                std::snprintf(
                    line, sizeof line, "%-10s %-12s %-25s %10s %10s %10s %7s %7s %7s %11s\n",
                    sizeText.c_str(), gesture.c_str(), row.name, Number(pellodex, "%.1f").c_str(),
                    painted ? Number(paintedFigure, "%.1f").c_str() : "",
                    Number(bare, "%.1f").c_str(), Number(Ratio(pellodex, bare), "%.2f").c_str(),
                    painted ? Number(Ratio(paintedFigure, bare), "%.2f").c_str() : "",
                    Number(Ratio(bare, again), "%.2f").c_str(),
                    Number(inProcessRatio, "%.2f").c_str());
                out << line;
            }
        }
    }
    out << "(cpu: medians over the rounds, all threads, from /proc/PID/task/*/schedstat, with "
           "each\n process's idle rate taken away; 1st press: in a fresh window, press: later "
           "ones; latency:\n all moves measured of all rounds; Qt/Qt: two bare Qt instances of "
           "the same round; painted:\n Pellodex with PELLODEX_PAINTED_FEEDBACK=1; in-process: "
           "Pellodex / bare Qt of bench/track_path,\n input injected with QTest inside one "
           "process, one window of the default size)\n"
        << howMeasured << "\n";
    // The 0.5 s in this text is kMoveSeconds of instance_run.cpp; the two have to change together.
    if (unseen > 0)
        out << unseen << " moves measured showed no change within 0.5 s and have no latency\n";
    for (const std::string& problem : problems)
        out << "failed: " << problem << "\n";
}

// Looks only at keys that were added, so a side that never got an Add is not reported. One
// instance that ran through and one latency are enough to count as present, even if other
// instances failed.
std::vector<std::string> FiguresTable::Missing() const {
    std::vector<std::string> missing;
    for (const auto& [key, runs] : m_runs) {
        const auto& [width, height, gesture, side] = key;
        bool ranThrough = false;
        bool seen = false;
        for (const InstanceFigures& run : runs) {
            ranThrough = ranThrough || (run.problem.empty() && !run.plays.empty());
            for (const PlayFigures& play : run.plays)
                seen = seen || !play.latencySeconds.empty();
        }
        if (!ranThrough || !seen) {
            // Reads like "resize at 800x600, bare Qt: no move seen"; having no instance that ran
            // through takes precedence over unseen moves.
            missing.push_back(gesture + " at " + std::to_string(width) + "x" +
                              std::to_string(height) + ", " + SideName(side) +
                              (ranThrough ? ": no move seen" : ": no instance ran through"));
        }
    }
    return missing;
}
