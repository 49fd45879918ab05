/*
 * Adds up measured costs per gesture and side, and prints them as tables that set the program
 * against bare Qt. RecordCost may be called many times for one gesture; its sums and latency
 * samples stay in a map that lives as long as the process. Printing picks the gestures measured on
 * both sides and divides the totals only then, so longer runs weigh more than short ones. Nothing
 * here locks the map, so recording and printing belong on one thread.
 */
#include "bench/track_path/cost_summary.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Built on first use. The map is ordered by gesture name, which is also the order of the printed
// rows.
std::map<std::pair<std::string, Side>, MoveCost>& Costs() {
    static std::map<std::pair<std::string, Side>, MoveCost> costs;
    return costs;
}

// Average per item: 0.003 s over 200 moves gives 15 us. A count of zero gives 0 instead of a
// division by zero.
double Microseconds(double seconds, long count) {
    return count > 0 ? seconds * 1e6 / static_cast<double>(count) : 0.0;
}

// The latency below which the given share of the moves lies, in microseconds.
double Percentile(std::vector<double> seconds, double share) {
    if (seconds.empty()) return 0.0;
    // The vector was taken by value, so sorting leaves the recorded samples in their order.
    std::sort(seconds.begin(), seconds.end());
    // Rounds down to an existing sample, without interpolation: for 200 samples and a share of
    // 0.99, 0.99 * 199 = 197.01 picks index 197.
    const auto index = static_cast<std::size_t>(share * static_cast<double>(seconds.size() - 1));
    return seconds[index] * 1e6;
}

// A printed 0.00 can therefore mean that the other side has no figure, not that the program cost
// nothing.
double Ratio(double one, double other) {
    return other > 0 ? one / other : 0.0;
}

// The gestures measured on both sides, with the program's figures and bare Qt's.
std::vector<std::tuple<std::string, MoveCost, MoveCost>> BothSides(Side program = Side::Pellodex) {
    std::vector<std::tuple<std::string, MoveCost, MoveCost>> rows;
    for (const auto& [key, pellodex] : Costs()) {
        if (key.second != program) continue;
        auto bare = Costs().find({key.first, Side::BareQt});
        // A gesture without a move on either side is left out, so the per-move averages of the
        // returned rows have a nonzero count.
        if (bare == Costs().end() || pellodex.moves == 0 || bare->second.moves == 0) continue;
        rows.emplace_back(key.first, pellodex, bare->second);
    }
    return rows;
}

} // namespace

void RecordCost(const std::string& gesture, Side side, const MoveCost& cost) {
    // The first record for a gesture and side creates its entry; later ones add to it.
    MoveCost& total = Costs()[{gesture, side}];
    total.cpuSeconds += cost.cpuSeconds;
    total.wallSeconds += cost.wallSeconds;
    total.moves += cost.moves;
    total.pressCpuSeconds += cost.pressCpuSeconds;
    total.pressWallSeconds += cost.pressWallSeconds;
    total.presses += cost.presses;
    total.firstPressCpuSeconds += cost.firstPressCpuSeconds;
    total.firstPresses += cost.firstPresses;
    total.serverCpuSeconds += cost.serverCpuSeconds;
    // Samples are kept one by one, since percentiles of separate runs cannot be combined
    // afterwards.
    total.latencySeconds.insert(total.latencySeconds.end(), cost.latencySeconds.begin(),
                                cost.latencySeconds.end());
}

namespace {

// One table of CPU and wall time, for either of the program's two sides; bare Qt is the comparison
// in both cases.
void PrintMoveCosts(std::ostream& out, Side program) {
    char line[240];
    std::snprintf(line, sizeof line, "\n%-12s %24s %24s %16s %22s %22s\n", "gesture",
                  "Pellodex cpu/wall us", "bare Qt cpu/wall us", "ratio cpu/wall",
                  "press cpu us P / Qt", "first press P / Qt");
    out << line;
    for (const auto& [gesture, pellodex, bare] : BothSides(program)) {
        const double pCpu = Microseconds(pellodex.cpuSeconds, pellodex.moves);
        const double pWall = Microseconds(pellodex.wallSeconds, pellodex.moves);
        const double bCpu = Microseconds(bare.cpuSeconds, bare.moves);
        const double bWall = Microseconds(bare.wallSeconds, bare.moves);
        std::snprintf(
            line, sizeof line,
            "%-12s %14.1f / %7.1f %14.1f / %7.1f %9.2f / %4.2f %11.0f / %6.0f %13.0f / %6.0f\n",
            gesture.c_str(), pCpu, pWall, bCpu, bWall, pCpu / bCpu, pWall / bWall,
            Microseconds(pellodex.pressCpuSeconds, pellodex.presses),
            Microseconds(bare.pressCpuSeconds, bare.presses),
            Microseconds(pellodex.firstPressCpuSeconds, pellodex.firstPresses),
            Microseconds(bare.firstPressCpuSeconds, bare.firstPresses));
        out << line;
    }
}

} // namespace

void PrintCostSummary(std::ostream& out) {
    char line[240];
    PrintMoveCosts(out, Side::Pellodex);
    out << "(per move while the button is held; ratio = Pellodex / bare Qt; press: every press\n"
           " but the first in a window, whose CPU is the first press's)\n";
    // The second table appears only when some gesture was measured both with the painted outline
    // and on bare Qt.
    if (!BothSides(Side::PellodexPainted).empty()) {
        out << "\nThe same with the painted outline (PELLODEX_PAINTED_FEEDBACK=1):";
        PrintMoveCosts(out, Side::PellodexPainted);
    }
    std::snprintf(line, sizeof line, "\n%-12s %22s %22s %22s\n", "gesture",
                  "server cpu us P/Qt/ratio", "latency p50 P/Qt/ratio", "latency p99 P/Qt/ratio");
    out << line;
    // Uses the default side, so server time and latency are not shown for the painted outline.
    for (const auto& [gesture, pellodex, bare] : BothSides()) {
        const double pServer = Microseconds(pellodex.serverCpuSeconds, pellodex.moves);
        const double bServer = Microseconds(bare.serverCpuSeconds, bare.moves);
        // A side that recorded no latencies shows 0.0 here, and Ratio then avoids dividing by it.
        const double p50 = Percentile(pellodex.latencySeconds, 0.5);
        const double b50 = Percentile(bare.latencySeconds, 0.5);
        const double p99 = Percentile(pellodex.latencySeconds, 0.99);
        const double b99 = Percentile(bare.latencySeconds, 0.99);
        std::snprintf(line, sizeof line,
                      "%-12s %7.1f/%6.1f/%5.2f %8.1f/%6.1f/%5.2f %8.1f/%6.1f/%5.2f\n",
                      gesture.c_str(), pServer, bServer, Ratio(pServer, bServer), p50, b50,
                      Ratio(p50, b50), p99, b99, Ratio(p99, b99));
        out << line;
    }
    out << "(server: the window system's process named by TRACK_PATH_SERVER_PID, 0 when none;\n"
           " latency: from a move's input to the X server having drawn it, or elsewhere to the "
           "program\n"
           " having handed it over)\n";
}
