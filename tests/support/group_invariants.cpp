/*
 * Checks a tracker group's bookkeeping and the effect of one gesture with non-fatal expectations,
 * so one call can report several broken rules; the gesture check needs rectangles copied
 * beforehand, one per registered control.
 */
#include "tests/support/group_invariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

void ExpectSelectionInStep(const CTrackerGroup& group,
                           const std::vector<CTrackedControl*>& registry) {
    EXPECT_EQ(group.m_controls, registry);
    for (const CTrackedControl* control : registry) {
        const auto count = std::count(group.m_selection.begin(), group.m_selection.end(), control);
        EXPECT_EQ(count, control->m_bSelected ? 1 : 0);
    }
    // The loop above visits registered controls only, so a stray pointer in the selection would go
    // unnoticed without this one.
    for (const CTrackedControl* selected : group.m_selection) {
        EXPECT_EQ(std::count(registry.begin(), registry.end(), selected), 1)
            << "a selected control that is not registered";
    }
}

void ExpectOneGesturesChange(const std::vector<CTrackedControl*>& registry,
                             const std::vector<CRect>& before) {
    int resized = 0;
    std::optional<CSize> offset;
    for (std::size_t i = 0; i < registry.size(); ++i) {
        const CRect& now = registry[i]->m_rect;
        if (now == before[i]) continue;
        EXPECT_TRUE(registry[i]->m_bSelected) << "control " << i << " changed unselected";
        if (now.Width() != before[i].Width() || now.Height() != before[i].Height()) {
            ++resized;
            continue;
        }
        // Resized controls never get here: dragging a left edge moves the corner too, and would
        // pass for an offset.
        const CSize moved = CPoint(now.left, now.top) - CPoint(before[i].left, before[i].top);
        if (offset) {
            EXPECT_EQ(moved, *offset) << "control " << i;
        }
        offset = moved;
    }
    EXPECT_LE(resized, 1);
    if (resized == 1) {
        EXPECT_FALSE(offset) << "a resize moved other controls";
    }
}
