// Thousands of random gestures on the program's own frame through the real Qt backend, from a
// fixed seed: presses anywhere on or near the five controls with any modifiers, drags, and
// every way a track ends (release, Escape, the right button, another widget grabbing the mouse,
// a popup opening). After each gesture the group must be consistent, every window must sit
// at its tracker's rectangle and nothing may hold the pointer; after a warm-up the heap must
// stop growing.
//
// The run in the suite is short. For a long one, from the build folder:
//   PELLODEX_SOAK_GESTURES=100000 QT_QPA_PLATFORM=offscreen tests/integration_tests
//   --gtest_filter='Soak*'
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPixmapCache>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>

#include "platform/qt/track/qt_track_overlay.h"
#include "platform/window_layer/window_layer.h"
#include "tests/integration/qt_harness.h"
#include "tests/support/group_invariants.h"

namespace {

constexpr std::uint32_t kSeed = 20250301;
constexpr int kDefaultGestures = 800;
// Heap growth allowed from the end of the warm-up to the end of the run. The toolkit's caches
// (its pixmap cache is emptied before each reading) may still fill a little after the warm-up:
// a few KiB here. A leak of a widget, a pixmap or a few hundred bytes a gesture shows above it.
constexpr std::size_t kAllowedHeapGrowth = 128 * 1024;

// What the offscreen platform and the test library say about things the run does on purpose:
// at every grab and popup that they cannot grab or raise, at every move beyond the window that
// it lies beyond the window. Thousands of those lines would hide anything else.
QtMessageHandler g_previousHandler = nullptr;
void DropExpectedNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    for (const char* expected : {"does not support grabbing", "does not support raise()",
                                 "occurs outside target window"}) {
        if (text.contains(QLatin1String(expected))) return;
    }
    g_previousHandler(type, context, text);
}

int GestureCount() {
    const char* text = std::getenv("PELLODEX_SOAK_GESTURES");
    const int count = text != nullptr ? std::atoi(text) : 0;
    return count > 0 ? count : kDefaultGestures;
}

std::size_t HeapInUse() {
    QPixmapCache::clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class SoakTest : public ProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
        m_registry = Frame().m_group.m_controls;
        ASSERT_EQ(m_registry.size(), 5u);
        m_popup.addAction("An item");
        g_previousHandler = qInstallMessageHandler(DropExpectedNotes);
    }

    void TearDown() override {
        qInstallMessageHandler(g_previousHandler);
        ProgramTest::TearDown();
    }

    // A point near a random control, mostly, or anywhere, always inside the client area and
    // away from its bottom-right corner, where a widget that takes the grab may stand.
    QPoint RandomPress() {
        QPoint point(Uniform(0, kClient.right()), Uniform(0, kClient.bottom()));
        if (!Chance(4)) {
            const CRect rect = m_registry[Index(m_registry.size())]->m_rect.Normalized();
            point = QPoint(Uniform(rect.left - 8, rect.right + 8),
                           Uniform(rect.top - 8, rect.bottom + 8));
        }
        return QPoint(std::clamp(point.x(), 0, kClient.right() - 30),
                      std::clamp(point.y(), 0, kClient.bottom() - 30));
    }

    // Up to three moves, a little way from the press or to anywhere about the client area (so
    // that the controls wander without leaving it), then one of the ways a track ends.
    std::vector<Step> RandomGesture(QPoint press) {
        const Qt::KeyboardModifiers choices[] = {{},
                                                 {},
                                                 {},
                                                 Qt::ControlModifier,
                                                 Qt::ShiftModifier,
                                                 Qt::ControlModifier | Qt::ShiftModifier};
        const Qt::KeyboardModifiers modifiers = choices[Index(std::size(choices))];
        std::vector<Step> steps{[=, this] { Press(press, modifiers); }};
        QPoint last = press;
        for (int moves = Uniform(0, 3); moves > 0; --moves) {
            last = Chance(2) ? press + QPoint(Uniform(-40, 40), Uniform(-40, 40))
                             : QPoint(Uniform(-20, kClient.right() + 20),
                                      Uniform(-20, kClient.bottom() + 20));
            steps.push_back([=, this] { Move(last); });
        }
        std::vector<Step> ending;
        switch (Uniform(0, 7)) {
        case 0: ending = EndingSteps(TrackEnd::Escape, last); break;
        case 1: ending = EndingSteps(TrackEnd::RightButton, last); break;
        case 2: ending = EndingSteps(TrackEnd::CaptureLost, last, CaptureThief::AnotherGrab); break;
        case 3:
            // Hidden, as a menu hides itself when dismissed: on the offscreen platform each
            // close() costs the heap some 160 bytes that never come back, track or no track.
            ending = {[this] { m_popup.popup(QPoint(60, 60)); }, [this] { m_popup.hide(); },
                      [=, this] { Release(last); }};
            break;
        default: ending = EndingSteps(TrackEnd::Release, last); break;
        }
        steps.insert(steps.end(), ending.begin(), ending.end());
        return steps;
    }

    std::vector<CRect> Rects() const {
        std::vector<CRect> rects;
        for (const CTrackedControl* control : m_registry)
            rects.push_back(control->m_rect);
        return rects;
    }

    void CheckInvariants(const std::vector<CRect>& before) {
        ExpectSelectionInStep(Frame().m_group, m_registry);
        CheckPlacement(before);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(Overlay() == nullptr || !Overlay()->Showing()) << "a track's feedback stays";
    }

    // Every widget shows its tracker's rectangle (a negative size as none), and the
    // rectangles changed as one gesture changes them.
    void CheckPlacement(const std::vector<CRect>& before) {
        for (std::size_t i = 0; i < m_registry.size(); ++i) {
            const CRect& now = m_registry[i]->m_rect;
            const QRect shown(now.left, now.top, std::max(0, now.Width()),
                              std::max(0, now.Height()));
            EXPECT_EQ(WidgetOf(*m_registry[i])->geometry(), shown) << "control " << i;
        }
        ExpectOneGesturesChange(m_registry, before);
    }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
    std::size_t Index(std::size_t size) {
        return static_cast<std::size_t>(Uniform(0, static_cast<int>(size) - 1));
    }
    bool Chance(int oneIn) { return Uniform(1, oneIn) == 1; }

    static constexpr QRect kClient{0, 0, 480, 400};
    std::vector<CTrackedControl*> m_registry;
    QMenu m_popup;
    std::mt19937 m_rng{kSeed};
};

TEST_F(SoakTest, RandomGesturesKeepTheGroupConsistentAndTheHeapFlat) {
    const int gestures = GestureCount();
    const int warmUp = std::max(400, gestures / 10);
    std::size_t heapAfterWarmUp = 0;
    long residentAfterWarmUp = 0;
    QElapsedTimer clock;
    clock.start();
    for (int gesture = 0; gesture < gestures; ++gesture) {
        SCOPED_TRACE(testing::Message() << "seed " << kSeed << ", gesture " << gesture);
        const std::vector<CRect> before = Rects();
        Play(RandomGesture(RandomPress()));
        CheckInvariants(before);
        if (HasFailure()) break; // one broken gesture is enough to report
        if (gesture + 1 == warmUp) {
            heapAfterWarmUp = HeapInUse();
            residentAfterWarmUp = ResidentKilobytes();
        }
    }
    const std::size_t heapAtEnd = HeapInUse();
    std::cout << gestures << " gestures in " << clock.elapsed() << " ms; after " << warmUp
              << " gestures of warm-up: heap " << heapAfterWarmUp / 1024 << " KiB, resident "
              << residentAfterWarmUp << " KiB; at the end: heap " << heapAtEnd / 1024
              << " KiB, resident " << ResidentKilobytes() << " KiB\n";
    EXPECT_LE(heapAtEnd, heapAfterWarmUp + kAllowedHeapGrowth);
}

} // namespace
