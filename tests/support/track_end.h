// How a test ends a modal track. A track is kept only when the left button is released; it is
// abandoned by Escape, by a right-button press and when the window system takes the capture
// away. Every test that ends tracks names the end with TrackEnd, so that the same cases are
// driven on the recording backend (ScriptTrackEnd) and on the real window system.
#pragma once

#include <ostream>

#include "platform/window_layer/win_types.h"

class RecordingHarness;

enum class TrackEnd {
    Release,     // the left button comes up: the track is kept
    Escape,      // Escape is typed with the left button still down
    RightButton, // the right button is pressed with the left one still down
    CaptureLost, // the window system takes the capture away (deactivation, another grab)
};

inline constexpr TrackEnd kEveryTrackEnd[] = {TrackEnd::Release, TrackEnd::Escape,
                                              TrackEnd::RightButton, TrackEnd::CaptureLost};
inline constexpr TrackEnd kEveryAbandon[] = {TrackEnd::Escape, TrackEnd::RightButton,
                                             TrackEnd::CaptureLost};

constexpr bool KeepsTheTrack(TrackEnd end) {
    return end == TrackEnd::Release;
}

// A name fit for a test parameter: letters only.
const char* TrackEndName(TrackEnd end);

inline void PrintTo(TrackEnd end, std::ostream* out) {
    *out << TrackEndName(end);
}

// Scripts the end as the next input of the recording backend, in client coordinates of the
// window: the release or the right-button press happens at the point, Escape and the lost
// capture do not need one.
void ScriptTrackEnd(RecordingHarness& backend, TrackEnd end, HWND window, POINT client);
