// Where the track's outline goes to the Wayland compositor's sub-surfaces and where it is
// painted: only on Qt's Wayland platform of a checked version, at a scale of 1, with no native
// window inside the client area and the window's frame drawn by the compositor, unless
// PELLODEX_PAINTED_FEEDBACK=1 asks for the painted one; and only once the compositor has announced
// a sub-compositor and shared memory. Off Wayland (these tests run on the offscreen platform) no
// feedback is made at all.
#include <gtest/gtest.h>

#include <QWidget>
#include <ostream>

#include "platform/qt/track/qt_wayland_feedback.h"

namespace {

struct Decision {
    const char* name;
    WaylandFeedbackConditions conditions;
    bool subSurfaces;
};

void PrintTo(const Decision& decision, std::ostream* out) {
    *out << decision.name;
}

WaylandFeedbackConditions Usable() {
    WaylandFeedbackConditions conditions;
    conditions.platform = "wayland";
    conditions.qtVersion = "6.4.2";
    conditions.hasSurface = true;
    return conditions;
}

template <typename Change> WaylandFeedbackConditions UsableBut(Change change) {
    WaylandFeedbackConditions conditions = Usable();
    change(conditions);
    return conditions;
}

class SubSurfaceDecision : public ::testing::TestWithParam<Decision> {};

TEST_P(SubSurfaceDecision, TakesTheSubSurfacesOnlyWhereTheyShowWhatIsPainted) {
    EXPECT_EQ(SubSurfacesUsable(GetParam().conditions), GetParam().subSurfaces);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Conditions, SubSurfaceDecision, ::testing::Values(
    Decision{"QtsWaylandPlatform", Usable(), true},
    Decision{"ItsEglVariant", UsableBut([](auto& c) { c.platform = "wayland-egl"; }), true},
    Decision{"X11", UsableBut([](auto& c) { c.platform = "xcb"; }), false},
    Decision{"Offscreen", UsableBut([](auto& c) { c.platform = "offscreen"; }), false},
    Decision{"PaintedAskedFor", UsableBut([](auto& c) { c.paintedAsked = true; }), false},
    Decision{"ScaleOfTwo", UsableBut([](auto& c) { c.devicePixelRatio = 2.0; }), false},
    Decision{"FractionalScale", UsableBut([](auto& c) { c.devicePixelRatio = 1.25; }), false},
    Decision{"NativeWindowInside", UsableBut([](auto& c) { c.nativeWindowInside = true; }), false},
    Decision{"FrameDrawnByQt", UsableBut([](auto& c) { c.framedByQt = true; }), false},
    Decision{"NoSurfaceYet", UsableBut([](auto& c) { c.hasSurface = false; }), false},
    Decision{"AnOlderQt", UsableBut([](auto& c) { c.qtVersion = "6.4.1"; }), false},
    Decision{"ANewerQt", UsableBut([](auto& c) { c.qtVersion = "6.5.0"; }), false},
    Decision{"AnotherMajor", UsableBut([](auto& c) { c.qtVersion = "5.15.8"; }), false}),
    [](const auto& each) { return std::string(each.param.name); });
// clang-format on

struct Globals {
    const char* name;
    bool compositor, subcompositor, sharedMemory;
    bool subSurfaces;
};

void PrintTo(const Globals& globals, std::ostream* out) {
    *out << globals.name;
}

class CompositorGlobals : public ::testing::TestWithParam<Globals> {};

TEST_P(CompositorGlobals, TheSubSurfacesNeedAllThree) {
    const Globals& each = GetParam();
    EXPECT_EQ(CompositorOffersSubSurfaces(each.compositor, each.subcompositor, each.sharedMemory),
              each.subSurfaces);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Announced, CompositorGlobals, ::testing::Values(
    Globals{"All", true, true, true, true},
    Globals{"NoSubCompositor", true, false, true, false},
    Globals{"NoSharedMemory", true, true, false, false},
    Globals{"NoCompositor", false, true, true, false},
    Globals{"NoneYet", false, false, false, false}),
    [](const auto& each) { return std::string(each.param.name); });
// clang-format on

TEST(WaylandFeedbackOffWayland, IsNotMadeForAClientArea) {
    QWidget window;
    QWidget client(&window);
    client.resize(200, 100);
    window.show();
    EXPECT_EQ(WaylandFeedback::For(&client), nullptr);
}

} // namespace
