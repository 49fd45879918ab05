// What must hold of a tracker group after any gesture at all, for the tests that play random
// gestures: on the recording backend and, through the real frame, on the Qt backend.
#pragma once

#include <vector>

#include "tracking/tracker_group.h"

// The group's registry is the given one, in that order; every selected control is in the
// selection once, and a control's flag says whether it is.
void ExpectSelectionInStep(const CTrackerGroup& group,
                           const std::vector<CTrackedControl*>& registry);

// One gesture's change: of the controls whose rectangle differs from before (in registry
// order), at most one changed size (a resize); the others kept their size and moved by one
// common offset; and every control that changed is selected.
void ExpectOneGesturesChange(const std::vector<CTrackedControl*>& registry,
                             const std::vector<CRect>& before);
