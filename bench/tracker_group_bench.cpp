// The tracker group's work over a registry of many controls, on the recording backend: hit
// testing a press, the selection's bounds, drawing the selected trackers, and whole gestures
// (a group move and a rubber band) with their scripted drags.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/class_layer/class_layer.h"
#include "tests/support/recording_harness.h"
#include "tracking/tracked_control.h"
#include "tracking/tracker_group.h"

namespace {

constexpr int kColumns = 16;
constexpr int kPitch = 30;

CPoint CenterOf(const CRect& rect) {
    return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// A frame with n registered controls in a grid of 20 by 15 pixel buttons, 30 pixels apart.
struct Scene {
    explicit Scene(int n) {
        frame.CreateEx(0, nullptr, "Bench", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr);
        group.SetOwner(&frame);
        for (int i = 0; i < n; ++i) {
            const int left = 10 + kPitch * (i % kColumns);
            const int top = 10 + kPitch * (i / kColumns);
            auto control = std::make_unique<CTrackedControl>();
            control->Create(kindButton, "", &frame, WS_DISABLED,
                            CRect(left, top, left + 20, top + 15), 0);
            group.AddControl(control.get());
            controls.push_back(std::move(control));
        }
        backend.ClearRequests();
    }

    void SelectAll() {
        for (const auto& control : controls)
            group.Select(control.get());
    }

    // Declared first so that it outlives every window.
    RecordingHarness backend;
    CWnd frame;
    std::vector<std::unique_ptr<CTrackedControl>> controls;
    CTrackerGroup group;
};

// Ctrl on empty space asks every tracker and then does nothing: the hit test alone.
void BM_HitTestMiss(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    const CPoint empty(5000, 5000);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.group.OnLButtonDown(empty, MK_CONTROL, TRUE));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HitTestMiss)->RangeMultiplier(4)->Range(4, 1024)->Complexity();

// Ctrl on the last registered control: a full hit test, a toggle and a repaint request.
void BM_ToggleLastControl(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    const CPoint last = CenterOf(scene.controls.back()->m_rect);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.group.OnLButtonDown(last, MK_CONTROL, TRUE));
        scene.backend.ClearRequests();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ToggleLastControl)->RangeMultiplier(4)->Range(4, 1024)->Complexity();

void BM_SelectionBounds(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    scene.SelectAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.group.GetSelectionBounds());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SelectionBounds)->RangeMultiplier(4)->Range(4, 1024)->Complexity();

// Every control selected: twelve filled rectangles each (frame and handles).
void BM_DrawSelection(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    scene.SelectAll();
    CDC dc;
    dc.m_hDC = reinterpret_cast<HDC>(0x5150);
    for (auto _ : state) {
        scene.group.DrawSelection(&dc);
        scene.backend.ClearRequests();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrawSelection)->RangeMultiplier(4)->Range(4, 256)->Complexity();

// A press inside the first control with everything selected, dragged in two steps and
// released: one track of the bounds, then a move of every control. The drags go back and
// forth so that the grid stays in place.
void BM_GroupMoveGesture(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    scene.SelectAll();
    const HWND frame = scene.frame.m_hWnd;
    int direction = 1;
    for (auto _ : state) {
        const CPoint press = CenterOf(scene.controls.front()->m_rect);
        scene.backend.ScriptDrag(frame, {POINT{press.x + 4 * direction, press.y + 3 * direction},
                                         POINT{press.x + 8 * direction, press.y + 6 * direction}});
        benchmark::DoNotOptimize(scene.group.OnLButtonDown(press, 0, TRUE));
        scene.backend.ClearRequests();
        direction = -direction;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GroupMoveGesture)->RangeMultiplier(4)->Range(4, 1024)->Complexity();

// A band over the whole grid from empty space above its top-left corner: every control is
// tested against the band and selected.
void BM_RubberBandGesture(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    const HWND frame = scene.frame.m_hWnd;
    const CPoint press(1, 1);
    for (auto _ : state) {
        scene.backend.ScriptDrag(frame, {POINT{300, 300}, POINT{5000, 5000}});
        benchmark::DoNotOptimize(scene.group.OnLButtonDown(press, 0, TRUE));
        scene.backend.ClearRequests();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RubberBandGesture)->RangeMultiplier(4)->Range(4, 1024)->Complexity();

} // namespace
