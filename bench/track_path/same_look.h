// The check that keeps the comparison honest: the bare Qt window must show, pixel for pixel,
// what the program shows, at the press and after the last move of each gesture, the
// selection and the feedback included.
#pragma once

#include <string>

#include "bench/track_path/gestures.h"

// Plays the gesture once on each side and compares the client areas as shown. Empty when
// they are the same; otherwise what differs.
std::string DifferenceFromTheProgram(const Gesture& gesture);
