/*
 * Keeps running totals per gesture and side for the life of the process and prints them as
 * averages. RecordCost adds to a total, and PrintCostSummary pairs the two sides through BothSides
 * and divides at the very end, so a run with many moves weighs more than a short one.
 */
#include "bench/track_path/cost_summary.h"

#include <cstdio>
#include <map>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

namespace {

std::map<std::pair<std::string, Side>, MoveCost>& Costs() {
    static std::map<std::pair<std::string, Side>, MoveCost> costs;
    return costs;
}

double Microseconds(double seconds, long count) {
    // A zero count gives 0 instead of a division by zero; 0.012 s over 240 moves gives 50 us.
    return count > 0 ? seconds * 1e6 / static_cast<double>(count) : 0.0;
}

// The gestures measured on both sides, with the program's figures and bare Qt's.
std::vector<std::tuple<std::string, MoveCost, MoveCost>> BothSides() {
    std::vector<std::tuple<std::string, MoveCost, MoveCost>> rows;
    for (const auto& [key, pellodex] : Costs()) {
        // Starts from the program's entries and looks up the partner, so each pair appears once.
        // Rows follow the map's order, by name: move_five comes before move_one.
        if (key.second != Side::Pellodex) continue;
        auto bare = Costs().find({key.first, Side::BareQt});
        // Without moves on either side there is no average to compare, and the ratio would divide
        // by zero.
        if (bare == Costs().end() || pellodex.moves == 0 || bare->second.moves == 0) continue;
        rows.emplace_back(key.first, pellodex, bare->second);
    }
    return rows;
}

} // namespace

void RecordCost(const std::string& gesture, Side side, const MoveCost& cost) {
    // The first run of a gesture creates its entry with every field at zero.
    MoveCost& total = Costs()[{gesture, side}];
    total.cpuSeconds += cost.cpuSeconds;
    total.wallSeconds += cost.wallSeconds;
    total.moves += cost.moves;
    total.pressCpuSeconds += cost.pressCpuSeconds;
    total.pressWallSeconds += cost.pressWallSeconds;
    total.presses += cost.presses;
}

void PrintCostSummary(std::ostream& out) {
    char line[200];
    std::snprintf(line, sizeof line, "\n%-12s %24s %24s %16s %22s\n", "gesture",
                  "Pellodex cpu/wall us", "bare Qt cpu/wall us", "ratio cpu/wall",
                  "press cpu us P / Qt");
    out << line;
    for (const auto& [gesture, pellodex, bare] : BothSides()) {
        const double pCpu = Microseconds(pellodex.cpuSeconds, pellodex.moves);
        const double pWall = Microseconds(pellodex.wallSeconds, pellodex.moves);
        const double bCpu = Microseconds(bare.cpuSeconds, bare.moves);
        const double bWall = Microseconds(bare.wallSeconds, bare.moves);
        std::snprintf(line, sizeof line,
                      "%-12s %14.1f / %7.1f %14.1f / %7.1f %9.2f / %4.2f %11.0f / %6.0f\n",
                      gesture.c_str(), pCpu, pWall, bCpu, bWall, pCpu / bCpu, pWall / bWall,
                      Microseconds(pellodex.pressCpuSeconds, pellodex.presses),
                      Microseconds(bare.pressCpuSeconds, bare.presses));
        out << line;
    }
    out << "(per move while the button is held; ratio = Pellodex / bare Qt)\n";
}
