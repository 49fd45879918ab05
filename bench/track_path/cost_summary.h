// The per-move costs of every run, gathered by gesture and by side (the program or bare Qt),
// and the summary that puts the two sides of each gesture side by side with their ratio.
#pragma once

#include <iosfwd>
#include <string>

#include "bench/track_path/pointer_script.h"

// The program as it runs, the program with its painted outline on every platform
// (PELLODEX_PAINTED_FEEDBACK=1, which is what runs where the window system does not draw it),
// and bare Qt.
enum class Side { Pellodex, PellodexPainted, BareQt };

// Adds what one benchmark run measured; the library runs a benchmark several times while it
// settles on an iteration count, and every run counts.
void RecordCost(const std::string& gesture, Side side, const MoveCost& cost);

// One line per gesture with both sides measured: CPU and wall time per move of each, the
// program's figures divided by bare Qt's, and the CPU time of a press on each side; the same
// for the painted outline where it was measured; the window system's CPU and the latencies.
void PrintCostSummary(std::ostream& out);
