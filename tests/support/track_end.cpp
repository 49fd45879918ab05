/*
 * Gives each TrackEnd its name and its scripted input on the recording backend. Neither switch has
 * a default, so a new enumerator needs a case in both: without one it is named "Unknown" and
 * scripts no input.
 */
#include "tests/support/track_end.h"

#include "tests/support/recording_harness.h"

const char* TrackEndName(TrackEnd end) {
    switch (end) {
    case TrackEnd::Release: return "Release";
    case TrackEnd::Escape: return "Escape";
    case TrackEnd::RightButton: return "RightButton";
    case TrackEnd::CaptureLost: return "CaptureLost";
    }
    return "Unknown";
}

void ScriptTrackEnd(RecordingHarness& backend, TrackEnd end, HWND window, POINT client) {
    switch (end) {
    case TrackEnd::Release: backend.ScriptRelease(window, client); break;
    case TrackEnd::Escape: backend.ScriptKey(window, VK_ESCAPE); break;
    case TrackEnd::RightButton: backend.ScriptRightPress(window, client); break;
    case TrackEnd::CaptureLost: backend.ScriptCaptureLoss(); break;
    }
}
