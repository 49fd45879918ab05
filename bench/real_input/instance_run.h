// One fresh instance of a measured program (the program itself or the bare Qt peer) started,
// its window found and made the size under test, the gesture's selection made with real
// clicks and checked on screen, and the gesture played on it a few times through the display
// server, each play measured.
#pragma once

#include <QSize>

#include <string>
#include <vector>

#include "bench/real_input/display_server.h"
#include "bench/track_path/gestures.h"

// One play of the gesture: press, the moves, release. CPU times are in seconds with what the
// process spends idle over the same time taken away.
struct PlayFigures {
    double pressProgramCpu = 0;
    double pressServerCpu = 0;
    double movesProgramCpu = 0; // all the moves together
    double movesServerCpu = 0;
    long moves = 0;
    long unseenMoves = 0;               // moves after which the server showed no change
    std::vector<double> latencySeconds; // per move seen, from the input to the first change
};

struct InstanceFigures {
    std::vector<PlayFigures> plays; // the first is the first press in a fresh window
    std::string problem;            // empty when the instance ran through
};

struct InstanceToRun {
    std::vector<std::string> command;     // the program and its arguments
    std::vector<std::string> environment; // added to the display server's client environment
    QSize windowSize;
    const Gesture* gesture = nullptr;
    int plays = 2;
};

InstanceFigures RunInstance(DisplayServer& server, const InstanceToRun& instance);
