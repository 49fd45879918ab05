// The window layer's rectangle functions and CRect's normalisation.
#include <gtest/gtest.h>

#include "platform/class_layer/afx_geometry.h"

namespace {

// The expected value is compared with EXPECT_EQ, so the function must return exactly TRUE or
// FALSE; another nonzero value would fail.
struct EmptyCase {
    RECT rect;
    BOOL empty;
};

// One bad axis is enough: {70, 10, 10, 70} has height 60 but width -60, so it is empty. Negative
// coordinates alone are not: {-5, -5, -4, -4} is one unit wide and high.
TEST(RectFunctions, EmptyMeansNoPositiveWidthOrHeight) {
    const EmptyCase cases[] = {
        {{10, 10, 70, 70}, FALSE}, {{0, 0, 0, 0}, TRUE},     {{10, 10, 10, 70}, TRUE},
        {{10, 10, 70, 10}, TRUE},  {{70, 10, 10, 70}, TRUE}, {{10, 70, 70, 10}, TRUE},
        {{-5, -5, -4, -4}, FALSE},
    };
    for (const EmptyCase& c : cases) {
        EXPECT_EQ(IsRectEmpty(&c.rect), c.empty)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    }
}

struct IntersectCase {
    RECT a, b;
    BOOL overlaps;
    RECT result;
};

TEST(RectFunctions, IntersectionIsTheCommonPartOrAllZero) {
    // In the first row the larger left and top (50, 60) and the smaller right and bottom (100,
    // 100) bound the overlap.
    const IntersectCase cases[] = {
        {{0, 0, 100, 100}, {50, 60, 150, 160}, TRUE, {50, 60, 100, 100}},
        {{10, 10, 20, 20}, {0, 0, 100, 100}, TRUE, {10, 10, 20, 20}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}},    // edges touch only
        {{0, 0, 10, 10}, {30, 30, 40, 40}, FALSE, {0, 0, 0, 0}},   // far apart
        {{5, 5, 5, 5}, {0, 0, 100, 100}, FALSE, {0, 0, 0, 0}},     // empty operand
        {{50, 50, 10, 10}, {0, 0, 100, 100}, FALSE, {0, 0, 0, 0}}, // inverted operand
    };
    for (const IntersectCase& c : cases) {
        // Starting from -1 proves that a failed intersection writes zeros; an untouched result
        // would not equal the expected rectangle.
        RECT result{-1, -1, -1, -1};
        EXPECT_EQ(IntersectRect(&result, &c.a, &c.b), c.overlaps);
        EXPECT_TRUE(EqualRect(&result, &c.result))
            << result.left << "," << result.top << "," << result.right << "," << result.bottom;
    }
}

TEST(RectFunctions, EqualRectComparesAllFourEdges) {
    const RECT base{1, 2, 3, 4};
    // Each variant differs from base in one edge, so a comparison that skipped that edge would
    // wrongly report equality.
    for (RECT other : {RECT{0, 2, 3, 4}, RECT{1, 0, 3, 4}, RECT{1, 2, 0, 4}, RECT{1, 2, 3, 0}}) {
        EXPECT_FALSE(EqualRect(&base, &other));
    }
    const RECT same{1, 2, 3, 4};
    EXPECT_TRUE(EqualRect(&base, &same));
}

TEST(RectFunctions, SetAndCopyKeepValuesAsGiven) {
    RECT rect{};
    // Left 50 lies beyond right 40 on purpose: a function that normalised would store {40, 60, 50,
    // 100} and fail.
    SetRect(&rect, 50, 60, 40, 100);
    const RECT expected{50, 60, 40, 100};
    EXPECT_TRUE(EqualRect(&rect, &expected));
    RECT copy{};
    CopyRect(&copy, &rect);
    EXPECT_TRUE(EqualRect(&copy, &rect));
}

// The axes are handled independently. In the last row -5 and -10 swap, while the equal top and
// bottom leave the height at zero.
TEST(CRectNormalize, SwapsOnlyTheEdgesThatAreReversed) {
    const struct {
        CRect in, out;
    } cases[] = {
        {{10, 20, 30, 40}, {10, 20, 30, 40}}, {{30, 20, 10, 40}, {10, 20, 30, 40}},
        {{10, 40, 30, 20}, {10, 20, 30, 40}}, {{30, 40, 10, 20}, {10, 20, 30, 40}},
        {{-5, 0, -10, 0}, {-10, 0, -5, 0}},
    };
    for (const auto& c : cases) {
        CRect rect = c.in;
        rect.NormalizeRect();
        EXPECT_EQ(rect, c.out);
    }
}

TEST(CPointFromLParam, ReadsSignedCoordinates) {
    // The low word holds -3 as 0xFFFD, so it must be sign-extended; read as unsigned, x would be
    // 65533.
    const CPoint point(MAKELPARAM(-3, 700));
    EXPECT_EQ(point, CPoint(-3, 700));
}

} // namespace
